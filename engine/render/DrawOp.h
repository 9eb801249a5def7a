#pragma once
// One drawing call a backend made for a frame, as the frame trace writes it out: what was drawn,
// at which picture size and where, so a program outside the game can draw exactly the same frame.
#include <cstdint>
#include <string>

namespace eng {

struct DrawOp {
    enum class Kind { Clear, Sprite, Text, Fill };
    Kind kind = Kind::Fill;
    std::string file;      // Sprite: the picture's file; Text: the text itself
    int texW = 0, texH = 0;  // the picture's pixel size (Sprite, Text)
    float x = 0, y = 0, w = 0, h = 0;  // where it landed, in target pixels (Clear: the viewport)
    float angle = 0;         // degrees, clockwise
    int flip = 0;            // 1 horizontal, 2 vertical
    uint8_t r = 255, g = 255, b = 255, a = 255;  // tint, fill or background colour
    bool blend = true;       // drawn blending (false: copied over)
    bool clipped = false;    // clipped to the camera's viewport (the world items)
};

}  // namespace eng
