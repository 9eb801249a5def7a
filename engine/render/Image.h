#pragma once
// A UI image: the sprite stretched to the rectangle (or fitted inside it with preserveAspect);
// with no sprite it fills the rectangle with its colour.
#include "engine/content/Assets.h"
#include "engine/render/Graphic.h"

namespace eng {

class Image : public Graphic {
public:
    SpriteRef sprite;
    bool preserveAspect = false;
    template <class C>
    static void DeclareFields(Fields<C>& f) {
        Graphic::DeclareFields(f);
        f("sprite", &C::sprite)("preserveAspect", &C::preserveAspect);
    }
};

}  // namespace eng
