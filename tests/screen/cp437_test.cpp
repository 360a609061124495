#include <gtest/gtest.h>

#include <set>

#include "screen/cp437.h"

TEST(Cp437, GlyphsOfTheCodesTheBoardUses)
{
    const struct {
        int code;
        char32_t unicode;
    } cases[] = {
        {0, U' '},      {1, U'\u263A'}, {2, U'\u263B'}, {65, U'A'},     {127, U'\u2302'}, {130, U'\u00E9'},
        {179, U'\u2502'}, {186, U'\u2551'}, {187, U'\u2557'}, {188, U'\u255D'}, {191, U'\u2510'},
        {192, U'\u2514'}, {196, U'\u2500'}, {200, U'\u255A'}, {201, U'\u2554'}, {202, U'\u2569'},
        {203, U'\u2566'}, {205, U'\u2550'}, {217, U'\u2518'}, {218, U'\u250C'}, {219, U'\u2588'},
        {224, U'\u03B1'}, {255, U'\u00A0'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cp437_to_unicode(static_cast<std::uint8_t>(c.code)), c.unicode) << c.code;
}

TEST(Cp437, EveryCodeHasItsOwnGlyph)
{
    std::set<char32_t> seen;
    for (int code = 1; code < 256; ++code)
        EXPECT_TRUE(seen.insert(cp437_to_unicode(static_cast<std::uint8_t>(code))).second) << code;
}

TEST(Cp437, TypedCharactersMapBack)
{
    for (int code = 32; code < 256; ++code) {
        if (code == 127)
            continue;
        EXPECT_EQ(cp437_from_unicode(cp437_to_unicode(static_cast<std::uint8_t>(code))), code) << code;
    }
    const struct {
        char32_t typed;
        int code;
    } cases[] = {
        {U'\u00E9', 130},  // é
        {U'\u00C7', 128},  // Ç
        {U'\u00BD', 171},  // ½
        {U'\u20AC', -1},   // € is not in the code page
        {U'\u263A', -1},   // glyphs of control codes do not act as control keys
        {U'\u25D9', -1},   // the glyph of code 10 (newline)
        {U'\u25D8', -1},   // the glyph of code 8 (backspace)
        {U'\u2302', -1},   // the glyph of code 127 (delete)
        {U'\n', -1},
        {0x110000, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cp437_from_unicode(c.typed), c.code) << static_cast<unsigned>(c.typed);
}

TEST(Cp437, AsciiStandInsArePrintableAndKeepTheCheckersApart)
{
    for (int code = 0; code < 256; ++code) {
        const ascii_glyph g = cp437_to_ascii(static_cast<std::uint8_t>(code));
        EXPECT_GE(g.ascii, 32) << code;
        EXPECT_LT(g.ascii, 127) << code;
        if (code >= 32 && code < 127) {
            EXPECT_EQ(g.ascii, code);
        }
    }
    EXPECT_EQ(cp437_to_ascii(1).ascii, 'X');  // Black's checker
    EXPECT_EQ(cp437_to_ascii(2).ascii, 'O');  // White's checker
    EXPECT_EQ(cp437_to_ascii(0).ascii, ' ');
}

TEST(Cp437, BoxCodesUseTheLineDrawingSetWithDoubleLinesAsSingle)
{
    const struct {
        int code;
        char acs;
    } cases[] = {
        {201, 'l'}, {218, 'l'}, {187, 'k'}, {191, 'k'}, {200, 'm'}, {192, 'm'}, {188, 'j'}, {217, 'j'},
        {205, 'q'}, {196, 'q'}, {186, 'x'}, {179, 'x'}, {203, 'w'}, {202, 'v'}, {206, 'n'}, {197, 'n'},
        {204, 't'}, {185, 'u'}, {65, 0},    {1, 0},     {130, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cp437_to_ascii(static_cast<std::uint8_t>(c.code)).acs, c.acs) << c.code;
}
