#pragma once
// Text from outside (a script line, a stored value, a key) made safe to show on a terminal or in
// a log line: control characters (newlines and tabs included) and bytes that are not UTF-8
// become \xNN, and text longer than `maxChars` characters is cut on a character boundary and
// ends in "…". A 50 MB line or a file of binary bytes then shows as one short, readable line.
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace eng {

std::string PrintableText(std::string_view text, size_t maxChars = std::numeric_limits<size_t>::max());

}  // namespace eng
