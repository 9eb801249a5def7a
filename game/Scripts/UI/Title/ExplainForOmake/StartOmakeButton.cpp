/*
 * Swaps the explanation screen for a game screen while black covers both. OnClick gathers all that
 * the second step needs into a callback, and OnBlackShown does the swap when the fade-in ends, or
 * at once when there is no fade. The second step uses no member of the button, since it destroys
 * the screen the button belongs to.
 */
#include "Scripts/UI/Title/ExplainForOmake/StartOmakeButton.h"

#include <stdexcept>

#include "Scripts/DoTween/DOTweenSetting.h"
#include "Scripts/Extension/EventTriggerExtension.h"
#include "Scripts/UI/Common/PanelTransition.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"

namespace Trevalo::Scripts::UI::Title::ExplainForOmake {

using Common::PanelTransition;
using Omake::OmakeLevelType;

void StartOmakeButton::Start() {
    ButtonBase::Start();
    eng::Ref<StartOmakeButton> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick, [self] {
        if (self) self->OnClick();
    });
}

void StartOmakeButton::OnClick() {
    const std::string who = "StartOmakeButton on '" + gameObject()->Path() + "'";
    // Held as a Ref, since the explanation screen could be gone by the time the fade ends.
    eng::Ref<eng::GameObject> explain(gameObject()->root());
    eng::GameObject* black = PanelTransition::Open(_blackCanvasPrefab, false, who);
    DoTween::DOTweenSetting* tween = black ? PanelTransition::FirstChildTween(black, who) : nullptr;
    eng::Ref<eng::GameObject> blackRef(black);
    // The level is read when black is reached, so a bad value fails there, as the fade ends.
    auto onBlack = [blackRef, explain, who, level = _omakeLevel, easy = _easyOmakeCanvasPrefab,
                    difficult = _difficultOmakeCanvasPrefab] {
        // Points into the callback's own copies of the templates, so it stays valid for the call
        // below even if the button is gone.
        const eng::TemplateRef* screen = nullptr;
        switch (level) {
            case OmakeLevelType::Easy:
                screen = &easy;
                break;
            case OmakeLevelType::Difficult:
                screen = &difficult;
                break;
            default:
                throw std::out_of_range("");
        }
        OnBlackShown(*screen, blackRef, explain, who);
    };
    if (tween)
        tween->StartShowingTweens(onBlack);
    else
        onBlack();
}

void StartOmakeButton::OnBlackShown(const eng::TemplateRef& gameScreen, eng::Ref<eng::GameObject> black,
                                    eng::Ref<eng::GameObject> explain, const std::string& who) {
    // The game screen comes first so that something stands behind the black when it starts to fade
    // away.
    PanelTransition::Open(gameScreen, false, who);
    if (black) PanelTransition::CloseAndDestroy(black.Get(), who);
    // Last, because this takes the button down too; black still hides the change at this point.
    if (explain) eng::Engine::Get().Destroy(explain.Get());
}

}  // namespace Trevalo::Scripts::UI::Title::ExplainForOmake

XE_COMPONENT(Trevalo::Scripts::UI::Title::ExplainForOmake::StartOmakeButton,
             "Trevalo.Scripts.UI.Title.ExplainForOmake.StartOmakeButton")
