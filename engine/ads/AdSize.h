#pragma once
// Banner geometry: a size in screen pixels and the edge of the window a banner sits on.
namespace eng {

enum class AdPosition { Top = 0, Bottom = 1 };

struct AdSize {
    // Pass as the width to mean "the full width of the screen".
    static constexpr int kFullWidth = -1;
    int width = 0;
    int height = 0;
    bool operator==(const AdSize&) const = default;
};

}  // namespace eng
