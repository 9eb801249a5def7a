#pragma once
// The clear scene's way back to the title: after the base button feedback it covers the screen
// with the loading canvas and loads "Title". Nothing is saved here (the exit door saved already).
#include "Scripts/UI/Base/ButtonBase.h"
#include "engine/content/Assets.h"

namespace Trevalo::Scripts::UI::Clear {

class BackToTitleButton : public Base::ButtonBase {
public:
    eng::TemplateRef _loadingCanvasPrefab;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        Base::ButtonBase::DeclareFields(f);
        f("_loadingCanvasPrefab", &C::_loadingCanvasPrefab);
    }

    void Start() override;
    void OnClick();
};

}  // namespace Trevalo::Scripts::UI::Clear
