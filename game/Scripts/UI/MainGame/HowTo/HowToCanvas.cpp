/*
 * Steps through _howToPages with a page number counted from 1, which is therefore also the vector
 * index of the page that comes next. Start sets which page takes taps and shows the first;
 * NextPage swaps two pages or, past the last, hands over to Close. Page and SetTouchable check
 * both index and reference, so an unset page skips its own step and the sequence still advances.
 */
#include "Scripts/UI/MainGame/HowTo/HowToCanvas.h"

#include <string>

#include "Scripts/DoTween/DOTweenSetting.h"
#include "Scripts/Managers/StateManager.h"
#include "Scripts/UI/Common/PanelTransition.h"
#include "Scripts/UI/HowTo/AnimExplainUseItem.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Log.h"
#include "engine/render/Canvas.h"

namespace Trevalo::Scripts::UI::MainGame::HowTo {

using DoTween::DOTweenSetting;

void HowToCanvas::Start() {
    currentPage = 1;
    // With no pages currentPage stays 1 and the count is 0, so the first NextPage finds 1 >= 0 and
    // closes the screen.
    if (_howToPages.empty()) {
        eng::Log::Error("HowToCanvas on '" + gameObject()->Path() +
                        "': _howToPages is empty; OK closes the screen");
        return;
    }
    for (int i = 0; i < static_cast<int>(_howToPages.size()); ++i) SetTouchable(i, i == 0);
    if (DOTweenSetting* first = Page(0)) first->StartShowingTweens();
}

void HowToCanvas::NextPage() {
    // Close sets closing_ and nothing resets it, so further taps while the screen is hiding cannot
    // start a second close.
    if (closing_) return;
    const int count = static_cast<int>(_howToPages.size());
    if (currentPage >= count) {
        Close();
        return;
    }
    // Example: on page 1 of 4, leaving is index 0 and next is index 1; currentPage becomes 2 at
    // the end.
    const int leaving = currentPage - 1;
    const int next = currentPage;
    SetTouchable(leaving, false);
    SetTouchable(next, true);
    if (DOTweenSetting* page = Page(leaving)) page->StartHidingTweens();
    if (DOTweenSetting* page = Page(next)) {
        if (next == kDemoPageIndex) {
            // The callback runs after the showing animation, when the page may already be
            // destroyed, so it holds a Ref and tests it.
            eng::Ref<eng::GameObject> pageObject(page->gameObject());
            page->StartShowingTweens([pageObject] {
                if (!pageObject) return;
                if (auto* demo = pageObject->GetComponent<UI::HowTo::AnimExplainUseItem>())
                    demo->SetEnabled(true);
            });
        } else {
            page->StartShowingTweens();
        }
    }
    ++currentPage;
}

void HowToCanvas::Close() {
    closing_ = true;
    Common::PanelTransition::CloseAndDestroy(gameObject(), "HowToCanvas", [] {
        Managers::StateManager::SaveGameState(State::GameStateName::doWatchHowto, true);
    });
}

// Logs an unset page when it is about to be shown or hidden; SetTouchable passes over the same gap
// silently.
DOTweenSetting* HowToCanvas::Page(int index) const {
    if (index < 0 || index >= static_cast<int>(_howToPages.size())) return nullptr;
    DOTweenSetting* page = _howToPages[static_cast<size_t>(index)].Get();
    if (!page)
        eng::Log::Error("HowToCanvas on '" + gameObject()->Path() + "': page " + std::to_string(index + 1) +
                        " of _howToPages is not set");
    return page;
}

void HowToCanvas::SetTouchable(int index, bool touchable) const {
    if (index < 0 || index >= static_cast<int>(_howToPages.size())) return;
    DOTweenSetting* page = _howToPages[static_cast<size_t>(index)].Get();
    if (!page) return;
    if (auto* group = page->GetComponent<eng::CanvasGroup>()) group->blocksRaycasts = touchable;
}

}  // namespace Trevalo::Scripts::UI::MainGame::HowTo

XE_COMPONENT(Trevalo::Scripts::UI::MainGame::HowTo::HowToCanvas,
             "Trevalo.Scripts.UI.MainGame.HowTo.HowToCanvas")
