#pragma once
// A loading canvas element that bobs for as long as it exists: from where it stands to the local
// position _toMove in _animTime seconds and back, endlessly.
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Trevalo::Scripts::UI::Loading {

class LoadingAnim : public eng::Component {
public:
    eng::Vec3 _toMove{};
    float _animTime = 0;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("_toMove", &C::_toMove)("_animTime", &C::_animTime);
    }

    void Start() override;
};

}  // namespace Trevalo::Scripts::UI::Loading
