#pragma once
// The reset panel's confirmation: after the base button feedback it covers the screen with the
// loading canvas and, once covered, rebuilds the state table and the first-acquisition flags with
// their initial values (both saved), saves doWatchHowto = false so that the how-to is shown again,
// and reloads "MainGame" at once. The new scene restores the fresh tables, removes the canvas and
// shows the how-to.
//
// Kept: the hint and answer unlock records, the bonus unlock (IsUnlockedOmake) and the sound
// mute. IsLoadingScene is not touched: the canvas's own animation holds input while it covers the
// screen. Without a state table in the loaded scenes the saved tables are removed instead, so the
// next main game starts from the defaults all the same.
#include "Scripts/UI/Base/ButtonBase.h"
#include "engine/content/Assets.h"

namespace Trevalo::Scripts::UI::MainGame::Menu {

class ResetButton : public Base::ButtonBase {
public:
    eng::TemplateRef _loadingCanvasPrefab;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        Base::ButtonBase::DeclareFields(f);
        f("_loadingCanvasPrefab", &C::_loadingCanvasPrefab);
    }

    void Start() override;
    void OnClick();

    // Steps 2 to 5 of the reset: what happens once the screen is covered.
    static void ResetAndReload();
};

}  // namespace Trevalo::Scripts::UI::MainGame::Menu
