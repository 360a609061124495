// The end of input ends the start-up dialogue and a game by themselves,
// without the match loop around them: every wait throws rather than going
// on with what was typed before.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "engine/random.h"
#include "game/game.h"
#include "game/options.h"
#include "screen/input_end.h"
#include "test_support.h"

namespace {

// A routine that never returns fails the test by the alarm's default action
// (the process ends) rather than hanging the suite.
struct hang_guard {
    hang_guard() { alarm(60); }
    ~hang_guard() { alarm(0); }
    hang_guard(const hang_guard&) = delete;
    hang_guard& operator=(const hang_guard&) = delete;
};

TEST(InputEnd, EndsTheStartUpDialogue)
{
    const hang_guard guard;
    // Before the key, at the colour question, after keys that choose nothing.
    for (const char* keys : {"", "x", "\n", "xq\x1b" "0"}) {
        SCOPED_TRACE(keys);
        fresh_console(keys);
        EXPECT_THROW(start_run(0), end_of_input);
        EXPECT_EQ(scripted_input_left(), 0u);
    }
}

TEST(InputEnd, EndsAGameAtEveryKindOfPrompt)
{
    const hang_guard guard;
    // Both sides human: the first prompt, a command, a move that does not
    // parse, a line cut short by the end, a refused quit, a double offered.
    for (const dice_source dice : {dice_source::rolled, dice_source::typed}) {
        for (const char* lines : {"", "roll\n", "junk\n", "13/", "q\nn", "d\n"}) {
            SCOPED_TRACE(lines);
            fresh_console(lines);
            random_stream stream = seeded_stream(99);
            run_totals totals{0, 0, 0};
            EXPECT_THROW(play(run_settings{0, false, false, false, dice}, totals, stream), end_of_input);
            EXPECT_EQ(scripted_input_left(), 0u);
        }
    }
}

TEST(InputEnd, EndsAGameAgainstTheComputer)
{
    const hang_guard guard;
    fresh_console("xb");
    const run_settings settings = start_run(0);
    random_stream dice = settings.dice_stream;
    run_totals totals{0, 0, 0};
    EXPECT_THROW(play(settings, totals, dice), end_of_input);
}

}  // namespace
