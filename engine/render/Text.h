#pragma once
// Text drawn into its rectangle (UTF-8, wrapped at word boundaries, aligned). On a UI element it
// draws with the canvas; on a scene object it draws with the sprites, sorted by sortingOrder, in a
// box of `boxSize` world units centred on the object (or its rectangle, if it has one).
#include <string>

#include "engine/content/Assets.h"
#include "engine/render/Graphic.h"

namespace eng {

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    std::string text;
    FontRef font;  // empty: the default font (DejaVu Sans, bold when `bold`)
    float fontSize = 48;
    TextAlign alignment = TextAlign::MiddleCenter;
    bool bold = false;
    int sortingOrder = 0;  // world text only
    Vec2 boxSize{400, 100};  // world text without a rectangle only
    float lineSpacing = 1.0f;

    template <class C>
    static void DeclareFields(Fields<C>& f) {
        Graphic::DeclareFields(f);
        f("text", &C::text)("font", &C::font)("fontSize", &C::fontSize)("alignment", &C::alignment)("bold", &C::bold)(
            "sortingOrder", &C::sortingOrder)("boxSize", &C::boxSize)("lineSpacing", &C::lineSpacing);
    }
};

}  // namespace eng

XE_ENUM(eng::TextAlign, {"UpperLeft", eng::TextAlign::UpperLeft}, {"UpperCenter", eng::TextAlign::UpperCenter},
        {"UpperRight", eng::TextAlign::UpperRight}, {"MiddleLeft", eng::TextAlign::MiddleLeft},
        {"MiddleCenter", eng::TextAlign::MiddleCenter}, {"MiddleRight", eng::TextAlign::MiddleRight},
        {"LowerLeft", eng::TextAlign::LowerLeft}, {"LowerCenter", eng::TextAlign::LowerCenter},
        {"LowerRight", eng::TextAlign::LowerRight})
