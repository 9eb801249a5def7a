#pragma once
// The hint menu's "Hint" and "Answer" buttons. A button of type Hint works on the hint records,
// the hint screen and the reward WatchHint; a button of type Answer on the answer records, the
// answer screen and WatchAnswer. Any other type value is a programming error (out_of_range
// "buttonType").
//
// When it starts, the button shows its video badge (`adImageObj`) while its record for the current
// topic is locked, and listens for rewards for as long as it lives. A tap logs
// "Target Hint Name : <topic>"; then, with the test switch on or the record unlocked, the screen
// opens at once; otherwise a rewarded video is asked for and the screen opens when the ad manager
// publishes this button's reward type (other types, the bonus mode's included, are ignored).
// Opening the screen, for the topic current at that moment, records the unlock (1, also when it
// was 1 already, also in test mode), saves that set at once and hides the badge.
#include <cstdint>

#include "Scripts/Ads/Admob/AdmobManager.h"
#include "Scripts/Hint/HintName.h"
#include "Scripts/UI/Base/ButtonBase.h"
#include "engine/content/Enum.h"
#include "engine/core/Object.h"

namespace Trevalo::Scripts::UI::MainGame::HintMenu {

class OpenHintButton : public Base::ButtonBase {
public:
    enum class HintButtonType : int32_t {
        Hint = 0,
        Answer = 1,
    };

    eng::Ref<eng::GameObject> adImageObj;
    HintButtonType hintButtonType = HintButtonType::Hint;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        Base::ButtonBase::DeclareFields(f);
        f("adImageObj", &C::adImageObj)("hintButtonType", &C::hintButtonType);
    }

    void Start() override;
    void OnClick();
    // A reward published by the ad manager; acted on only when it is this button's type.
    void OnCompWatchVideoAd(Ads::Admob::RewardTargetType rewardTargetType);
    // Opens the screen of the current topic and records the unlock.
    void OpenHintPanel();

private:
    Ads::Admob::RewardTargetType RewardType() const;
    // The button's record for the topic: 0 locked, anything else unlocked. A missing record
    // (no record keeper in the scene) counts as locked.
    int32_t ReleaseState(Scripts::Hint::HintName topic) const;
    void ShowBadge(bool show);
};

}  // namespace Trevalo::Scripts::UI::MainGame::HintMenu

XE_ENUM(Trevalo::Scripts::UI::MainGame::HintMenu::OpenHintButton::HintButtonType,
        {"Hint", Trevalo::Scripts::UI::MainGame::HintMenu::OpenHintButton::HintButtonType::Hint},
        {"Answer", Trevalo::Scripts::UI::MainGame::HintMenu::OpenHintButton::HintButtonType::Answer})
