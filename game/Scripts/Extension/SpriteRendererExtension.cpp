/*
 * The sprite renderer counterpart of the image recolouring: the colour is read once, merged
 * channel by channel and stored with one assignment.
 */
#include "Scripts/Extension/SpriteRendererExtension.h"

namespace Trevalo::Scripts::Extension {

eng::SpriteRenderer* SpriteRendererExtension::ChangeColor(eng::SpriteRenderer* spriteRenderer,
                                                          std::optional<float> r, std::optional<float> g,
                                                          std::optional<float> b, std::optional<float> a) {
    if (!spriteRenderer) return spriteRenderer;
    eng::Color c = spriteRenderer->color;
    c.r = r.value_or(c.r);
    c.g = g.value_or(c.g);
    c.b = b.value_or(c.b);
    // Passing only a = 0.5 turns (1, 0.2, 0.2, 1) into (1, 0.2, 0.2, 0.5).
    c.a = a.value_or(c.a);
    spriteRenderer->color = c;
    return spriteRenderer;
}

}  // namespace Trevalo::Scripts::Extension
