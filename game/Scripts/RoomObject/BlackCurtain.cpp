/*
 * Creates, animates and removes the curtain for a scripted sequence, and keeps that sequence going
 * when the curtain is missing or incomplete. The caller holds the object that Create returns and
 * passes it to Show, Hide and finally Remove. Show and Hide both run through Play, which hands the
 * completion action to the tween or, without one, to a next-frame timer.
 */
#include "Scripts/RoomObject/BlackCurtain.h"

#include "Scripts/DoTween/DOTweenSetting.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::RoomObject {

eng::GameObject* BlackCurtain::Create(const eng::TemplateRef& prefab, const eng::Component& owner,
                                      const char* field) {
    // Built before the checks because both failure logs name the same owner and field.
    const std::string where = owner.gameObject()->Path() + ": " + owner.TypeName() + "." + field;
    if (!prefab) {
        eng::Log::Error(where + " is not set; the sequence plays without a curtain");
        return nullptr;
    }
    eng::GameObject* curtain = eng::Engine::Get().Instantiate(prefab);
    if (!curtain)
        eng::Log::Error(where + ": template '" + prefab.path() + "' could not be created; no curtain");
    return curtain;
}

void BlackCurtain::Show(eng::GameObject* curtain, std::function<void()> onCompedAction) {
    Play(curtain, true, std::move(onCompedAction));
}

void BlackCurtain::Hide(eng::GameObject* curtain, std::function<void()> onCompedAction) {
    Play(curtain, false, std::move(onCompedAction));
}

void BlackCurtain::Play(eng::GameObject* curtain, bool show, std::function<void()> onCompedAction) {
    DoTween::DOTweenSetting* tween = nullptr;
    if (curtain && curtain->childCount() > 0)
        tween = curtain->GetChild(0)->GetComponent<DoTween::DOTweenSetting>();
    if (!tween) {
        if (curtain)
            eng::Log::Error(curtain->Path() + ": the curtain has no DOTweenSetting on its first child; it " +
                            (show ? "covers" : "uncovers") + " the view without its animation");
        // A null curtain also ends here, with no second log, so a caller can pass on Create's
        // result unchecked. Waiting a frame keeps the action from running inside the caller's own
        // Show or Hide call.
        if (onCompedAction) eng::Engine::Get().timers().NextFrame(std::move(onCompedAction));
        return;
    }
    if (show)
        tween->StartShowingTweens(std::move(onCompedAction));
    else
        tween->StartHidingTweens(std::move(onCompedAction));
}

void BlackCurtain::Remove(const eng::Ref<eng::GameObject>& curtain) {
    if (eng::GameObject* go = curtain.Get()) eng::Engine::Get().Destroy(go);
}

}  // namespace Trevalo::Scripts::RoomObject
