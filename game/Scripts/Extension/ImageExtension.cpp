/*
 * Recolours an image by copying its colour, replacing the channels that hold a value and writing
 * the whole colour back once.
 */
#include "Scripts/Extension/ImageExtension.h"

namespace Trevalo::Scripts::Extension {

eng::Image* ImageExtension::ChangeColor(eng::Image* image, std::optional<float> r, std::optional<float> g,
                                        std::optional<float> b, std::optional<float> a) {
    if (!image) return image;
    eng::Color c = image->color;
    // An explicit 0 replaces the channel; only nullopt keeps it.
    c.r = r.value_or(c.r);
    c.g = g.value_or(c.g);
    c.b = b.value_or(c.b);
    c.a = a.value_or(c.a);
    image->color = c;
    return image;
}

}  // namespace Trevalo::Scripts::Extension
