#pragma once
// The ad-offer screen's "watch video": after the base button feedback it asks the ad manager for
// a rewarded video that unlocks the bonus mode. For as long as the button lives it listens to the
// manager's finished videos; a video for a hint or an answer does nothing here. On the bonus
// mode's reward it saves "IsUnlockedOmake" = true at once, then hides the ad-offer screen (the
// preset on its root's first child) and, when the hiding has ended, creates the explanation
// screen and destroys the ad-offer screen. A failed or interrupted video sends nothing: the
// screen simply stays.
#include "Scripts/Ads/Admob/RewardTargetType.h"
#include "Scripts/UI/Base/ButtonBase.h"
#include "engine/content/Assets.h"

namespace Trevalo::Scripts::UI::Title::AdForOmake {

class WatchAd : public Base::ButtonBase {
public:
    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        Base::ButtonBase::DeclareFields(f);
        f("_explainForOmakeCanvasPrefab", &C::_explainForOmakeCanvasPrefab);
    }

    void Start() override;
    void OnClick();
    void OnCompWatchVideoAd(Ads::Admob::RewardTargetType rewardTargetType);

private:
    eng::TemplateRef _explainForOmakeCanvasPrefab;
    // The screen is on its way out: a second reward must not open a second explanation screen.
    bool isClosing = false;
};

}  // namespace Trevalo::Scripts::UI::Title::AdForOmake
