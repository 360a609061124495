#include "screen/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The keys that come out of the bytes; a pause is marked in the input by
// the text "<pause>".
std::vector<int> keys_of(const std::string& bytes, bool utf8 = true)
{
    key_decoder d = make_key_decoder(utf8);
    std::vector<int> keys;
    const std::string pause = "<pause>";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes.compare(i, pause.size(), pause) == 0) {
            const int k = decode_pause(d);
            if (k >= 0)
                keys.push_back(k);
            i += pause.size() - 1;
            continue;
        }
        const decoded_keys out = decode_byte(d, static_cast<std::uint8_t>(bytes[i]));
        for (int n = 0; n < out.count; ++n)
            keys.push_back(out.keys[n]);
    }
    return keys;
}

struct decode_case {
    const char* name;
    std::string bytes;
    std::vector<int> keys;
};

}  // namespace

TEST(KeyDecoder, TurnsBytesIntoKeys)
{
    const decode_case cases[] = {
        {"letters and digits", "ab1", {'a', 'b', '1'}},
        {"Enter as CR or LF", "\r\n", {'\n', '\n'}},
        {"Backspace as DEL or BS", "\x7f\x08", {8, 8}},
        {"control keys as themselves", "\x04\x15", {4, 21}},
        {"UTF-8 letter of the code page", "\xc3\xa9", {130}},
        {"UTF-8 character the code page lacks", "\xe2\x82\xac" "x", {'x'}},
        {"a checker glyph is not a control key", "\xe2\x98\xba" "x", {'x'}},
        {"lone Escape after a pause", "\x1b<pause>x", {27, 'x'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keys_of(c.bytes), c.keys);
    }
}

TEST(KeyDecoder, EscapeSequencesAndAltKeysAreOneKeyWithoutACharacter)
{
    const decode_case cases[] = {
        {"arrows, normal mode", "\x1b[A\x1b[B\x1b[C\x1b[D", {0, 0, 0, 0}},
        {"arrows, application mode", "\x1bOA\x1bOB", {0, 0}},
        {"F1 and F5", "\x1bOP\x1b[15~", {0, 0}},
        {"Linux console F1", "\x1b[[A", {0}},
        {"modified arrow", "\x1b[1;5C", {0}},
        {"cursor position request and report", "\x1b[6n\x1b[12;40R", {0, 0}},
        {"Alt and a letter", "\x1b" "b", {0}},
        {"Alt and a UTF-8 letter", "\x1b\xc3\xa9", {0}},
        {"Alt and an arrow", "\x1b\x1b[A", {0}},
        {"then typing goes on", "\x1b[Ay", {0, 'y'}},
        {"keypad Enter and digits, application mode", "\x1bOM\x1bOp\x1bOy\x1bOm", {'\n', '0', '9', '-'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keys_of(c.bytes), c.keys);
    }
}

TEST(KeyDecoder, BrokenInputLosesNothingThatFollows)
{
    const decode_case cases[] = {
        {"invalid byte inside a paste", "ab\xe9" "cd\r", {'a', 'b', 'c', 'd', '\n'}},
        {"stray continuation bytes", "\x80\xbfx", {'x'}},
        {"overlong form", "\xc0\x80x", {'x'}},
        {"surrogate", "\xed\xa0\x80x", {'x'}},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80x", {'x'}},
        {"character cut by Enter", "\xe2\x82\r", {'\n'}},
        {"Escape then Enter", "\x1b\r", {27, '\n'}},
        {"sequence cut by Enter", "\x1b[12;\r", {0, '\n'}},
        {"SS3 cut by Enter", "\x1bO\r", {0, '\n'}},
        {"sequence cut by a pause", "\x1b[1<pause>x", {0, 'x'}},
        {"half a character waits through a pause", "\xc3<pause>\xa9", {130}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keys_of(c.bytes), c.keys);
    }
}

TEST(KeyDecoder, WithoutUtf8EachByteStandsAlone)
{
    // In the C locale bytes above 127 are no character at all.
    EXPECT_EQ(keys_of("ab\xe9" "cd\r", false), (std::vector<int>{'a', 'b', 'c', 'd', '\n'}));
    EXPECT_EQ(keys_of("\x1b\xe9x", false), (std::vector<int>{'x'}));
}

TEST(KeyDecoder, AwaitsMoreOnlyInsideAnEscapeSequence)
{
    key_decoder d = make_key_decoder(true);
    EXPECT_FALSE(decoder_awaits_more(d));
    decode_byte(d, 0x1b);
    EXPECT_TRUE(decoder_awaits_more(d));
    decode_byte(d, '[');
    EXPECT_TRUE(decoder_awaits_more(d));
    decode_byte(d, 'A');
    EXPECT_FALSE(decoder_awaits_more(d));
    decode_byte(d, 0xc3);
    EXPECT_FALSE(decoder_awaits_more(d));
    EXPECT_EQ(decode_pause(d), -1);
}
