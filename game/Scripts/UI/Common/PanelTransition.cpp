/*
 * Creates panels from templates and removes them again, finding the tween preset by position: the
 * first child of the root. Opening returns the new root to the caller, who passes it back to be
 * closed. Both paths use the same lookup, and a failed lookup costs only the animation, not the
 * opening or the closing.
 */
#include "Scripts/UI/Common/PanelTransition.h"

#include "Scripts/DoTween/DOTweenSetting.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::UI::Common {

using DoTween::DOTweenSetting;

DOTweenSetting* PanelTransition::FirstChildTween(eng::GameObject* root, const std::string& who) {
    if (!root) {
        eng::Log::Error(who + ": there is no panel to animate");
        return nullptr;
    }
    // The child count is tested first, so an empty root ends in the logged error below instead of
    // a request for a child it lacks.
    DOTweenSetting* tween =
        root->childCount() > 0 ? root->GetChild(0)->GetComponent<DOTweenSetting>() : nullptr;
    if (!tween) eng::Log::Error(who + ": '" + root->Path() + "' has no DOTweenSetting on its first child");
    return tween;
}

eng::GameObject* PanelTransition::Open(const eng::TemplateRef& tmpl, bool playShowing,
                                       const std::string& who) {
    if (!tmpl) {
        eng::Log::Error(who + ": the template to open is not set");
        return nullptr;
    }
    eng::GameObject* root = eng::Engine::Get().Instantiate(tmpl);
    if (!root) {
        eng::Log::Error(who + ": template '" + tmpl.path() + "' could not be created");
        return nullptr;
    }
    if (playShowing)
        if (DOTweenSetting* tween = FirstChildTween(root, who)) tween->StartShowingTweens();
    return root;
}

void PanelTransition::CloseAndDestroy(eng::GameObject* root, const std::string& who,
                                      std::function<void()> beforeDestroy) {
    if (!root) {
        eng::Log::Error(who + ": there is no panel to close");
        return;
    }
    // Hiding takes time and something else may destroy the root meanwhile, so the completion
    // action holds a reference it can test, not the raw pointer.
    eng::Ref<eng::GameObject> ref(root);
    auto finish = [ref, beforeDestroy = std::move(beforeDestroy)] {
        if (beforeDestroy) beforeDestroy();
        // Tested only after beforeDestroy has run, because that callback may itself have destroyed
        // the root. The callback runs even when the root is already gone.
        if (ref) eng::Engine::Get().Destroy(ref.Get());
    };
    // The player asked to close it: without its exit animation it still goes.
    if (DOTweenSetting* tween = FirstChildTween(root, who))
        tween->StartHidingTweens(std::move(finish));
    else
        finish();
}

}  // namespace Trevalo::Scripts::UI::Common
