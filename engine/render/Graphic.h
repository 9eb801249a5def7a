#pragma once
// Base of UI elements that draw into their rectangle (images, texts) and can be hit by taps.
#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace eng {

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
    template <class C>
    static void DeclareFields(Fields<C>& f) {
        f("color", &C::color)("raycastTarget", &C::raycastTarget);
    }
    void OnDestroy() override;
};

}  // namespace eng
