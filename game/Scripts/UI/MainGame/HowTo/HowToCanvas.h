#pragma once
// The how-to screen's root: pages stepped through with their OK buttons. When it starts, the
// first page shows itself; each NextPage hides the page on screen while the next one appears (both
// at once), and NextPage on the last page hides the whole screen (the preset on the root's first
// child), then records doWatchHowto = true and destroys the screen. Nothing else records the flag,
// so leaving the game midway shows the how-to again next time.
//
// The fourth page's demonstration (AnimExplainUseItem, disabled in the template) is enabled when
// that page has finished appearing, and runs until the screen goes.
//
// Hidden pages keep their place (only their opacity is zero), so only the page on screen takes
// taps: the CanvasGroup of every other page stops blocking raycasts. A page without a CanvasGroup
// is left as it is.
#include <cstdint>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Trevalo::Scripts::DoTween {
class DOTweenSetting;
}

namespace Trevalo::Scripts::UI::MainGame::HowTo {

class HowToCanvas : public eng::Component {
public:
    // Editor-set: the pages in order, each the tween preset of a page panel.
    std::vector<eng::Ref<DoTween::DOTweenSetting>> _howToPages;
    // The page on screen, counted from 1 (0 before the screen has started).
    int32_t currentPage = 0;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("_howToPages", &C::_howToPages);
    }

    // Sets currentPage to 1 and plays the first page's showing preset.
    void Start() override;
    // Advances to the next page, or closes the screen after the last one. Called by OkButton.
    void NextPage();

    // The 0-based page index whose appearance starts the demonstration.
    static constexpr int kDemoPageIndex = 3;

private:
    DoTween::DOTweenSetting* Page(int index) const;
    void SetTouchable(int index, bool touchable) const;
    void Close();

    bool closing_ = false;
};

}  // namespace Trevalo::Scripts::UI::MainGame::HowTo
