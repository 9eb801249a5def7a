/*
 * Opens the hint or answer for the current topic, either at once or after a rewarded video. A
 * click checks test mode and then the saved release state; a locked topic only requests the video,
 * and the reward event later opens the screen. Both routes end in OpenHintPanel, which creates the
 * screen, records the release and hides the badge. hintButtonType selects the reward type, the
 * release table and the screen, so these choices have to stay in step.
 */
#include "Scripts/UI/MainGame/HintMenu/OpenHintButton.h"

#include <stdexcept>

#include "Scripts/Extension/EventTriggerExtension.h"
#include "Scripts/Hint/HintManager.h"
#include "Scripts/Hint/HintReleaseManager.h"
#include "Scripts/Test/TestManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/rx/Disposable.h"

namespace Trevalo::Scripts::UI::MainGame::HintMenu {

namespace {

using Ads::Admob::AdmobManager;
using Ads::Admob::RewardTargetType;
using Scripts::Hint::HintManager;
using Scripts::Hint::HintName;
using Scripts::Hint::HintReleaseManager;

}  // namespace

void OpenHintButton::Start() {
    ButtonBase::Start();
    eng::Ref<OpenHintButton> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick, [self] {
        if (self) self->OnClick();
    });

    RewardType();  // an unknown type fails here, not on the player's tap
    // The badge shows only while the current topic is locked for this kind of button. Without a
    // HintManager it stays as authored.
    if (auto* hints = HintManager::Instance()) ShowBadge(ReleaseState(hints->GetCurrenHintName()) == 0);

    if (auto* ads = AdmobManager::Instance()) {
        auto subscription = ads->OnCompWatchVideoAd().Subscribe([self](const RewardTargetType& type) {
            if (self) self->OnCompWatchVideoAd(type);
        });
        // Ties the subscription to this component, so it ends when the button is destroyed with
        // its menu.
        eng::AddTo(subscription, this);
    }
}

void OpenHintButton::OnClick() {
    auto* hints = HintManager::Instance();
    if (!hints) return;
    const HintName topic = hints->GetCurrenHintName();
    eng::Log::Info("Target Hint Name : " + eng::EnumName(topic));
    // Test mode skips the release check and the video, but OpenHintPanel still saves the topic as
    // released.
    if (Test::TestManager::IsTestModeOn()) {
        OpenHintPanel();
        return;
    }
    // A topic released earlier opens again without another video.
    if (ReleaseState(topic) != 0) {
        OpenHintPanel();
        return;
    }
    // The screen opens when the reward comes back (OnCompWatchVideoAd); a video that fails or is
    // closed early sends nothing and the record stays locked.
    if (auto* ads = AdmobManager::Instance()) ads->RewardBasedVideoShow(RewardType());
}

void OpenHintButton::OnCompWatchVideoAd(RewardTargetType rewardTargetType) {
    // The reward event reaches hint and answer buttons alike, so each one reacts only to its own
    // type. A WatchHint reward, for example, leaves the answer button untouched.
    if (rewardTargetType != RewardType()) return;
    OpenHintPanel();
}

void OpenHintButton::OpenHintPanel() {
    auto* hints = HintManager::Instance();
    if (!hints) return;
    // The topic is read again here and not carried over from the click, so after a video the
    // screen and the record follow whatever topic is current when the reward arrives.
    const HintName topic = hints->GetCurrenHintName();
    auto* records = HintReleaseManager::Instance();
    switch (hintButtonType) {
        case HintButtonType::Answer:
            eng::Log::Info("OpenAnswerPanel");
            hints->CreateAnswerUI(topic);
            // Without a release manager the screen still opens, but nothing is recorded and the
            // topic counts as locked next time.
            if (records) {
                records->answerReleaseStates[topic] = 1;
                records->SaveAnswerReleaseStates();
            }
            break;
        case HintButtonType::Hint:
            eng::Log::Info("OpenHintPanel");
            hints->CreateHintUI(topic);
            if (records) {
                records->hintReleaseStates[topic] = 1;
                records->SaveHintReleaseStates();
            }
            break;
        default:
            throw std::out_of_range("buttonType");
    }
    ShowBadge(false);
}

RewardTargetType OpenHintButton::RewardType() const {
    switch (hintButtonType) {
        case HintButtonType::Hint:
            return RewardTargetType::WatchHint;
        case HintButtonType::Answer:
            return RewardTargetType::WatchAnswer;
    }
    // Reached only when hintButtonType holds a value outside the two cases, such as a bad number
    // from content.
    throw std::out_of_range("buttonType");
}

int32_t OpenHintButton::ReleaseState(HintName topic) const {
    auto* records = HintReleaseManager::Instance();
    // With no records to consult, the topic counts as locked, so the badge shows and a click goes
    // to the video.
    if (!records) return 0;
    const auto* table = &records->hintReleaseStates;
    switch (hintButtonType) {
        case HintButtonType::Hint:
            break;
        case HintButtonType::Answer:
            table = &records->answerReleaseStates;
            break;
        default:
            throw std::out_of_range("buttonType");
    }
    // A topic with no entry in the table reads as 0, which is locked; OpenHintPanel stores 1.
    // Callers test only for zero or non-zero.
    int32_t value = 0;
    table->TryGetValue(topic, value);
    return value;
}

void OpenHintButton::ShowBadge(bool show) {
    // The badge object is optional; a button without one works the same.
    if (adImageObj) adImageObj->SetActive(show);
}

}  // namespace Trevalo::Scripts::UI::MainGame::HintMenu

XE_COMPONENT(Trevalo::Scripts::UI::MainGame::HintMenu::OpenHintButton,
             "Trevalo.Scripts.UI.MainGame.HintMenu.OpenHintButton")
