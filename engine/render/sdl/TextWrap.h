#pragma once
// Line breaking for drawn text: explicit newlines first, then greedily at spaces so no line is
// wider than the box; a word wider than the box on its own is broken between characters (which is
// also how text without spaces wraps). Widths come from `measure` (pixels of a UTF-8 string), so
// the rule is the same whatever font draws it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

using TextMeasure = std::function<int(std::string_view)>;

// `maxWidth` <= 0 wraps only at newlines. Blank lines are kept (as empty strings).
std::vector<std::string> WrapText(std::string_view text, int maxWidth, const TextMeasure& measure);

}  // namespace eng
