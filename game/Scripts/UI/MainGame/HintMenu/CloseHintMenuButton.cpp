/*
 * Closes the menu that contains the button: the click climbs to the topmost object, plays the
 * hiding preset found on its first child and destroys the whole tree at the end. If the preset is
 * missing, the tree is destroyed straight from the click.
 */
#include "Scripts/UI/MainGame/HintMenu/CloseHintMenuButton.h"

#include "Scripts/DoTween/DOTweenSetting.h"
#include "Scripts/Extension/EventTriggerExtension.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::UI::MainGame::HintMenu {

void CloseHintMenuButton::Start() {
    // Attaches the base feedback ahead of the closing action; handlers run in the order they were
    // added.
    ButtonBase::Start();
    eng::Ref<CloseHintMenuButton> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick, [self] {
        if (self) self->OnClick();
    });
}

void CloseHintMenuButton::OnClick() {
    eng::GameObject* canvas = gameObject()->root();
    // Held by the completion action in place of the raw pointer, since the menu can disappear
    // before its hiding animation ends.
    eng::Ref<eng::GameObject> canvasRef(canvas);
    auto* tween = canvas->childCount() > 0 ? canvas->GetChild(0)->GetComponent<DoTween::DOTweenSetting>() : nullptr;
    if (!tween) {
        // Without its hiding animation the menu still has to go: the player asked to close it.
        eng::Log::Error(canvas->Path() + ": the hint menu has no DOTweenSetting on its first child");
        eng::Engine::Get().Destroy(canvas);
        return;
    }
    tween->StartHidingTweens([canvasRef] {
        if (canvasRef) eng::Engine::Get().Destroy(canvasRef.Get());
    });
}

}  // namespace Trevalo::Scripts::UI::MainGame::HintMenu

XE_COMPONENT(Trevalo::Scripts::UI::MainGame::HintMenu::CloseHintMenuButton,
             "Trevalo.Scripts.UI.MainGame.HintMenu.CloseHintMenuButton")
