#pragma once
// Draws a sprite at its object's transform, centred on the sprite's pivot, at the sprite's natural
// size (reference pixels = world units) times the transform's scale. `size` overrides the natural
// size when set (non-zero).
#include "engine/content/Assets.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace eng {

class SpriteRenderer : public Component {
public:
    SpriteRef sprite;
    Color color{1, 1, 1, 1};
    int sortingOrder = 0;
    Vec2 size{0, 0};

    template <class C>
    static void DeclareFields(Fields<C>& f) {
        f("sprite", &C::sprite)("color", &C::color)("sortingOrder", &C::sortingOrder)("size", &C::size);
    }
    Vec2 DrawSize() const;
    void OnDestroy() override;
};

}  // namespace eng
