/*
 * Closes the dialog this button belongs to: a click hands the destruction of the hierarchy's root
 * object to the hiding tweens as their callback, or runs it at once when no tween setting is
 * assigned.
 */
#include "Scripts/UI/Ads/CloseLoadingAdFailed.h"

#include "Scripts/Extension/EventTriggerExtension.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::UI::Ads {

void CloseLoadingAdFailed::Start() {
    Base::ButtonBase::Start();
    eng::Ref<CloseLoadingAdFailed> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick, [self] {
        if (self) self->OnClick();
    });
}

void CloseLoadingAdFailed::OnClick() {
    // Held as a Ref because the callback may run later: if the dialog is already gone by then, Get
    // gives null and nothing is destroyed.
    eng::Ref<eng::GameObject> dialog(gameObject()->root());
    auto destroy = [dialog] {
        if (eng::GameObject* go = dialog.Get()) eng::Engine::Get().Destroy(go);
    };
    DoTween::DOTweenSetting* tween = deleteTargetDOTweenSetting.Get();
    if (!tween) {
        // Content without the preset: the dialog still closes, without its animation.
        eng::Log::Error("CloseLoadingAdFailed on '" + gameObject()->Path() +
                        "': field 'deleteTargetDOTweenSetting' is not set; the dialog closes without its hiding animation");
        destroy();
        return;
    }
    tween->StartHidingTweens(destroy);
}

}  // namespace Trevalo::Scripts::UI::Ads

XE_COMPONENT(Trevalo::Scripts::UI::Ads::CloseLoadingAdFailed, "Trevalo.Scripts.UI.Ads.CloseLoadingAdFailed")
