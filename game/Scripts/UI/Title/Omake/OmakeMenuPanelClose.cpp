/*
 * Finds the panel two parents above a button and passes its destruction to the panel's
 * DOTweenSetting as a callback, or runs that callback directly when there is none.
 */
#include "Scripts/UI/Title/Omake/OmakeMenuPanelClose.h"

#include "Scripts/DoTween/DOTweenSetting.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::UI::Title::Omake {

void OmakeMenuPanelClose::CloseGrandparent(eng::GameObject* button, const std::string& who) {
    eng::GameObject* panel = button && button->parent() ? button->parent()->parent() : nullptr;
    if (!panel) {
        eng::Log::Error(who + ": the button has no menu panel two levels above it");
        return;
    }
    // The callback can run well after this function returns, so it holds a Ref and skips the
    // destruction if the panel has gone meanwhile.
    eng::Ref<eng::GameObject> ref(panel);
    auto destroy = [ref] {
        if (ref) eng::Engine::Get().Destroy(ref.Get());
    };
    if (auto* tween = panel->GetComponent<DoTween::DOTweenSetting>()) {
        tween->StartHidingTweens(destroy);
    } else {
        eng::Log::Error(who + ": '" + panel->Path() + "' has no DOTweenSetting; it is closed without its exit");
        destroy();
    }
}

}  // namespace Trevalo::Scripts::UI::Title::Omake
