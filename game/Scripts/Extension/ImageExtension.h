#pragma once
// Changes single colour channels of a UI image; channels given as nullopt keep their value.
// Returns the image it was given (nullptr stays nullptr and changes nothing).
#include <optional>

#include "engine/render/Image.h"

namespace Trevalo::Scripts::Extension {

class ImageExtension {
public:
    static eng::Image* ChangeColor(eng::Image* image, std::optional<float> r = std::nullopt,
                                   std::optional<float> g = std::nullopt,
                                   std::optional<float> b = std::nullopt,
                                   std::optional<float> a = std::nullopt);
};

}  // namespace Trevalo::Scripts::Extension
