#pragma once
// Changes single colour channels of a sprite renderer; channels given as nullopt keep their value.
// Returns the renderer it was given (nullptr stays nullptr and changes nothing).
#include <optional>

#include "engine/render/SpriteRenderer.h"

namespace Trevalo::Scripts::Extension {

class SpriteRendererExtension {
public:
    static eng::SpriteRenderer* ChangeColor(eng::SpriteRenderer* spriteRenderer,
                                            std::optional<float> r = std::nullopt,
                                            std::optional<float> g = std::nullopt,
                                            std::optional<float> b = std::nullopt,
                                            std::optional<float> a = std::nullopt);
};

}  // namespace Trevalo::Scripts::Extension
