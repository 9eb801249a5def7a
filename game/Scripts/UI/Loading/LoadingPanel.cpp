/*
 * Covers the screen for a scene change and uncovers it afterwards, passing the caller's next step
 * on as the animation's completion action. Showing works on a canvas it has just created; hiding
 * finds the canvas by tag, so the two sides share no pointer. When content is missing, the next
 * step is put on the next-frame timer instead, so callers get their callback after the call has
 * returned.
 */
#include "Scripts/UI/Loading/LoadingPanel.h"

#include "Scripts/DoTween/DOTweenSetting.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::UI::Loading {

using DoTween::DOTweenSetting;

void LoadingPanel::Start() { CreateDontDestroyOnLoad(); }

eng::GameObject* LoadingPanel::ShowLoadingCanvas(const eng::TemplateRef& canvasTemplate,
                                                 std::function<void()> onCovered) {
    eng::Engine& engine = eng::Engine::Get();
    // Captures onCovered by reference and moves it away, so it may run once at most; each caller
    // below returns straight after it.
    auto fallBack = [&](const std::string& why) {
        eng::Log::Error("loading canvas: " + why + "; the scene changes without it");
        if (onCovered) engine.timers().NextFrame(std::move(onCovered));
    };
    if (!canvasTemplate) {
        fallBack("the template is not set");
        return nullptr;
    }
    eng::GameObject* canvas = engine.Instantiate(canvasTemplate);
    if (!canvas) {
        fallBack("template '" + canvasTemplate.path() + "' could not be created");
        return nullptr;
    }
    DOTweenSetting* tween = canvas->childCount() > 0 ? canvas->GetChild(0)->GetComponent<DOTweenSetting>() : nullptr;
    if (!tween) {
        fallBack("template '" + canvasTemplate.path() + "' has no DOTweenSetting on its root's first child");
        // The canvas was created and stays on screen without its animation, so it is still
        // returned.
        return canvas;
    }
    tween->StartShowingTweens(std::move(onCovered));
    return canvas;
}

bool LoadingPanel::HideLoadingCanvas(std::function<void(eng::GameObject*)> onHidden) {
    eng::Engine& engine = eng::Engine::Get();
    eng::GameObject* canvas = engine.FindWithTag(kTag);
    if (!canvas) return false;
    eng::Ref<eng::GameObject> ref(canvas);
    auto done = [ref, onHidden = std::move(onHidden)] {
        // If the canvas was destroyed before the hiding ended, onHidden is not called at all.
        // Otherwise it receives the live canvas, and destroying it is left to that callback.
        if (ref && onHidden) onHidden(ref.Get());
    };
    auto* tween = canvas->GetComponentInChildren<DOTweenSetting>();
    if (!tween) {
        eng::Log::Error("loading canvas '" + canvas->Path() + "' has no DOTweenSetting; it is removed at once");
        engine.timers().NextFrame(done);
        return true;
    }
    tween->StartHidingTweens(done);
    return true;
}

}  // namespace Trevalo::Scripts::UI::Loading

XE_COMPONENT(Trevalo::Scripts::UI::Loading::LoadingPanel, "Trevalo.Scripts.UI.Loading.LoadingPanel")
