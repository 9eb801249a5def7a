#pragma once
// The title's start button: after the base button feedback it closes input for the scene change
// (IsLoadingScene), covers the screen with the loading canvas and then loads "MainGame". The main
// game's manager reopens input once the canvas is gone.
#include "Scripts/UI/Base/ButtonBase.h"
#include "engine/content/Assets.h"

namespace Trevalo::Scripts::UI::Title {

class StartGameButton : public Base::ButtonBase {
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

}  // namespace Trevalo::Scripts::UI::Title
