#pragma once
// Whole numbers from command-line values and driver arguments: the entire text must be the number
// ("12x", " 12", "" and out-of-range values are refused), so a typo is a usage error rather than
// a silently different run.
#include <charconv>
#include <string_view>
#include <system_error>

namespace eng {

template <class T>
bool ParseWholeNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace eng
