#include "screen/escaped.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Whatever the text, what comes out is printable ASCII, and reads back
// unambiguously: a backslash in the text is doubled.
TEST(Escaped, OnlyPrintableAsciiComesOut)
{
    struct case_ {
        std::string text;
        std::string shown;
    };
    const case_ cases[] = {
        {"games.mat", "games.mat"},
        {"", ""},
        {"a b~", "a b~"},
        {"\x1b]0;x\x07", "\\x1b]0;x\\x07"},
        {"tab\there\nnew", "tab\\x09here\\x0anew"},
        {"del\x7f", "del\\x7f"},
        {"back\\slash \\x1b", "back\\\\slash \\\\x1b"},
        {"partie-\xc3\xa9", "partie-\\xc3\\xa9"},
        {std::string("nul\0after", 9), "nul\\x00after"},
    };
    for (const case_& c : cases)
        EXPECT_EQ(escaped(c.text), c.shown) << c.shown;
}

}  // namespace
