#pragma once
// The tool bar's "?": after the base button feedback it opens the how-to screen again, creating
// _howToPrefab at the top of the scene. It plays no animation itself: the screen's panel shows
// itself (its preset starts automatically).
#include "Scripts/UI/Base/ButtonBase.h"
#include "engine/content/Assets.h"

namespace Trevalo::Scripts::UI::MainGame::HowTo {

class HelpButton : public Base::ButtonBase {
public:
    eng::TemplateRef _howToPrefab;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        Base::ButtonBase::DeclareFields(f);
        f("_howToPrefab", &C::_howToPrefab);
    }

    void Start() override;
    void OnClick();
};

}  // namespace Trevalo::Scripts::UI::MainGame::HowTo
