/*
 * Creates the hint menu from its template on each click and starts its entrance by hand. The two
 * things that can be missing are treated differently: without a menu the click ends, without a
 * tween the menu stays open and simply appears.
 */
#include "Scripts/UI/MainGame/Tool/OpenHintMenuButton.h"

#include "Scripts/DoTween/DOTweenSetting.h"
#include "Scripts/Extension/EventTriggerExtension.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::UI::MainGame::Tool {

void OpenHintMenuButton::Start() {
    ButtonBase::Start();
    eng::Ref<OpenHintMenuButton> self(this);
    // The handler goes through a Ref, so a click that arrives after the button is gone is ignored.
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick, [self] {
        if (self) self->OnClick();
    });
}

void OpenHintMenuButton::OnClick() {
    eng::GameObject* menu = eng::Engine::Get().Instantiate(_hintMenuCanvasPrefab);
    if (!menu) {
        eng::Log::Error(gameObject()->Path() + ": OpenHintMenuButton: _hintMenuCanvasPrefab could not be created");
        return;
    }
    // The child count is checked first so that GetChild(0) is not asked for a child on an empty
    // template.
    auto* tween = menu->childCount() > 0 ? menu->GetChild(0)->GetComponent<DoTween::DOTweenSetting>() : nullptr;
    if (!tween) {
        // The menu is usable without its entrance; say what the template lacks.
        eng::Log::Error(menu->Path() + ": the hint menu has no DOTweenSetting on its first child");
        return;
    }
    tween->StartShowingTweens();
}

}  // namespace Trevalo::Scripts::UI::MainGame::Tool

XE_COMPONENT(Trevalo::Scripts::UI::MainGame::Tool::OpenHintMenuButton,
             "Trevalo.Scripts.UI.MainGame.Tool.OpenHintMenuButton")
