/*
 * Walks the text one character at a time, copying printable ASCII and well-formed multi-byte
 * sequences and escaping any other byte.
 */
#include "engine/platform/PrintableText.h"

#include <cstdio>

namespace eng {

std::string PrintableText(std::string_view text, size_t maxChars) {
    std::string out;
    size_t i = 0;
    for (size_t chars = 0; i < text.size(); ++chars) {
        // Tested only while text remains, so with a limit of 3 "abc" stays whole and "abcd"
        // becomes "abc…". An escaped byte counts as one character, though it prints as four.
        if (chars >= maxChars) {
            out += "…";
            break;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        size_t len = 0;
        if (c >= 0x20 && c < 0x7f) {
            len = 1;
        } else if (c >= 0xc2 && c <= 0xdf) {
            len = 2;
        } else if (c >= 0xe0 && c <= 0xef) {
            len = 3;
        } else if (c >= 0xf0 && c <= 0xf4) {
            len = 4;
        }
        bool valid = len > 0 && i + len <= text.size();
        for (size_t k = 1; valid && k < len; ++k)
            valid = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
        if (valid) {
            out.append(text.substr(i, len));
            i += len;
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
            // Moves on by one byte only, so a valid character right after a broken sequence is
            // still found.
            ++i;
        }
    }
    return out;
}

}  // namespace eng
