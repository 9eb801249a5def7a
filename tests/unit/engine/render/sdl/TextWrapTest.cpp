/*
 * Checks line wrapping with a made-up measuring function instead of a font, so each expected break
 * can be worked out by counting characters. Every case runs through the same call and is named in
 * a failure.
 */
#include <gtest/gtest.h>

#include "engine/render/sdl/TextWrap.h"

namespace eng {
namespace {

// 10 pixels per character (UTF-8 continuation bytes take no room).
int Measure(std::string_view s) {
    int n = 0;
    // Continuation bytes have the form 10xxxxxx, so only the first byte of each character is
    // counted.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n * 10;
}

using Lines = std::vector<std::string>;

struct WrapCase {
    const char* name;
    const char* text;
    int width;
    Lines lines;
};

TEST(TextWrapTest, BreaksAtNewlinesSpacesAndInsideOverlongWords) {
    // At width 90, "open the" takes 80 and fits, while adding " door" would take 130. At width 40,
    // "ij kl" would take 50, so "kl" gets its own line.
    const WrapCase cases[] = {
        {"fits", "open the door", 200, {"open the door"}},
        {"at spaces", "open the door now", 90, {"open the", "door now"}},
        {"exact width fits", "abc def", 70, {"abc def"}},
        {"newlines first", "one\ntwo three", 200, {"one", "two three"}},
        {"blank line kept", "a\n\nb", 200, {"a", "", "b"}},
        {"windows newlines", "a\r\nb", 200, {"a", "b"}},
        {"overlong word", "abcdefghij kl", 40, {"abcd", "efgh", "ij", "kl"}},
        {"multibyte characters stay whole",
         "\xe3\x81\x82\xe3\x81\x84\xe3\x81\x86",
         20,
         {"\xe3\x81\x82\xe3\x81\x84", "\xe3\x81\x86"}},
        {"narrower than one character", "ab", 5, {"a", "b"}},
        {"extra spaces collapse", "a   b", 200, {"a b"}},
        {"no width: newlines only", "a long line\nb", 0, {"a long line", "b"}},
        {"empty", "", 100, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WrapText(c.text, c.width, Measure), c.lines);
    }
}

}  // namespace
}  // namespace eng
