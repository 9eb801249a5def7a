/*
 * Brings the explanation screen in over the game screen and removes the game screen only when the
 * entrance has finished, so no gap shows between them. The removal is one callback shared by the
 * animated and the plain path.
 */
#include "Scripts/UI/Title/Omake/BackToExplainButton.h"

#include "Scripts/DoTween/DOTweenSetting.h"
#include "Scripts/Extension/EventTriggerExtension.h"
#include "Scripts/UI/Common/PanelTransition.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"

namespace Trevalo::Scripts::UI::Title::Omake {

void BackToExplainButton::Start() {
    ButtonBase::Start();
    eng::Ref<BackToExplainButton> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick, [self] {
        if (self) self->OnClick();
    });
}

void BackToExplainButton::OnClick() {
    const std::string who = "BackToExplainButton on '" + gameObject()->Path() + "'";
    eng::GameObject* explain = Common::PanelTransition::Open(_explainForOmakeCanvasPrefab, false, who);
    if (!explain) return;
    // The callback keeps a Ref to the root and not the button itself, so it does nothing if the
    // game screen has already been destroyed in the meantime.
    eng::Ref<eng::GameObject> gameScreen(gameObject()->root());
    auto destroyGameScreen = [gameScreen] {
        if (gameScreen) eng::Engine::Get().Destroy(gameScreen.Get());
    };
    if (DoTween::DOTweenSetting* tween = Common::PanelTransition::FirstChildTween(explain, who)) {
        // Must come before the manual start: left on, auto start would play the entrance a second
        // time, without the callback.
        tween->ChangeToNotAutoStart();
        tween->StartShowingTweens(destroyGameScreen);
    } else {
        destroyGameScreen();
    }
}

}  // namespace Trevalo::Scripts::UI::Title::Omake

XE_COMPONENT(Trevalo::Scripts::UI::Title::Omake::BackToExplainButton,
             "Trevalo.Scripts.UI.Title.Omake.BackToExplainButton")
