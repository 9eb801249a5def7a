#pragma once
// The menu's way back to the title: after the base button feedback it saves the state table, then
// covers the screen with the loading canvas and loads "Title". It does not touch IsLoadingScene:
// the canvas's own animation holds input while it covers the screen.
#include "Scripts/UI/Base/ButtonBase.h"
#include "engine/content/Assets.h"

namespace Trevalo::Scripts::UI::MainGame::Menu {

class TitleButton : public Base::ButtonBase {
public:
    eng::TemplateRef loadingCanvasPrefab;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        Base::ButtonBase::DeclareFields(f);
        f("loadingCanvasPrefab", &C::loadingCanvasPrefab);
    }

    void Start() override;
    void OnClick();
};

}  // namespace Trevalo::Scripts::UI::MainGame::Menu
