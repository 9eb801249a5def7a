/*
 * Splits the work between a click, which only requests the video, and the ad manager's completion
 * event, which grants the reward. Start sets up both listeners, and the reward type passed in
 * OnClick is the one OnCompWatchVideoAd filters on, so the two must stay the same.
 */
#include "Scripts/UI/Title/AdForOmake/WatchAd.h"

#include "Scripts/Ads/Admob/AdmobManager.h"
#include "Scripts/Extension/EventTriggerExtension.h"
#include "Scripts/Managers/StateManager.h"
#include "Scripts/UI/Common/PanelTransition.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/rx/Disposable.h"

namespace Trevalo::Scripts::UI::Title::AdForOmake {

using Ads::Admob::AdmobManager;
using Ads::Admob::RewardTargetType;

void WatchAd::Start() {
    ButtonBase::Start();
    eng::Ref<WatchAd> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick, [self] {
        if (self) self->OnClick();
    });
    if (auto* ads = AdmobManager::Instance()) {
        auto subscription = ads->OnCompWatchVideoAd().Subscribe([self](const RewardTargetType& type) {
            if (self) self->OnCompWatchVideoAd(type);
        });
        // Ties the subscription to this component, so it ends with the button and does not pile up
        // in the manager each time the screen is opened.
        eng::AddTo(subscription, this);
    }
}

void WatchAd::OnClick() {
    if (auto* ads = AdmobManager::Instance()) ads->RewardBasedVideoShow(RewardTargetType::ReleaseOmake);
}

void WatchAd::OnCompWatchVideoAd(RewardTargetType rewardTargetType) {
    if (rewardTargetType != RewardTargetType::ReleaseOmake) return;
    // Saved before the isClosing check and before the animation, so the unlock is kept even if the
    // screen goes away early.
    Managers::StateManager::SaveGameState(State::GameStateName::IsUnlockedOmake, true);
    if (isClosing) return;
    isClosing = true;
    // Template and label are copied into locals because the callback runs when this button's
    // screen is being taken down; it must not reach for members.
    eng::TemplateRef explain = _explainForOmakeCanvasPrefab;
    const std::string who = "WatchAd on '" + gameObject()->Path() + "'";
    Common::PanelTransition::CloseAndDestroy(gameObject()->root(), who,
                                             [explain, who] { Common::PanelTransition::Open(explain, false, who); });
}

}  // namespace Trevalo::Scripts::UI::Title::AdForOmake

XE_COMPONENT(Trevalo::Scripts::UI::Title::AdForOmake::WatchAd, "Trevalo.Scripts.UI.Title.AdForOmake.WatchAd")
