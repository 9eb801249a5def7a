/*
 * Closes the screen the button sits in by working from the button up to its root, then down to the
 * root's first child for the tween preset. Because the root is looked up at click time, the button
 * needs no editor-set reference and may sit at any depth.
 */
#include "Scripts/UI/MainGame/Hint/CloseButton.h"

#include "Scripts/DoTween/DOTweenSetting.h"
#include "Scripts/Extension/EventTriggerExtension.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::UI::MainGame::Hint {

void CloseButton::Start() {
    // The base handler has to be attached first so that the sound and press animation precede the
    // closing.
    ButtonBase::Start();
    eng::Ref<CloseButton> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick, [self] {
        if (self) self->OnClick();
    });
}

void CloseButton::OnClick() {
    eng::GameObject* canvas = gameObject()->root();
    eng::Ref<eng::GameObject> canvasRef(canvas);
    auto* tween = canvas->childCount() > 0 ? canvas->GetChild(0)->GetComponent<DoTween::DOTweenSetting>() : nullptr;
    if (!tween) {
        // Without its hiding animation the screen still has to go: the player asked to close it.
        eng::Log::Error(canvas->Path() + ": the hint screen has no DOTweenSetting on its first child");
        eng::Engine::Get().Destroy(canvas);
        return;
    }
    // The screen may be destroyed by something else while it is hiding, so the reference is tested
    // before the destroy.
    tween->StartHidingTweens([canvasRef] {
        if (canvasRef) eng::Engine::Get().Destroy(canvasRef.Get());
    });
}

}  // namespace Trevalo::Scripts::UI::MainGame::Hint

XE_COMPONENT(Trevalo::Scripts::UI::MainGame::Hint::CloseButton, "Trevalo.Scripts.UI.MainGame.Hint.CloseButton")
