#include "toolkit/signature.h"

#include <gtest/gtest.h>

#include "../test_support.h"

namespace {

// The computer player's choices over a whole self-play run, pinned: a change
// to the search, the evaluation, the rules or the dice that alters a single
// choice changes this value.
TEST(Signature, PinnedForAHundredGames)
{
    fresh_console();
    const run_signature signature = sign_run(100);
    EXPECT_EQ(signature.summary, "Played 100 game(s), white wins 139, black wins 85");
    EXPECT_EQ(signature_line(signature), "signature 5f70f8a99a637a10: " + signature.summary);
}

TEST(Signature, SameRunSameValueOtherRunOtherValue)
{
    fresh_console();
    const run_signature first = sign_run(20);
    EXPECT_EQ(sign_run(20).hash, first.hash);
    EXPECT_NE(sign_run(21).hash, first.hash);
}

}  // namespace
