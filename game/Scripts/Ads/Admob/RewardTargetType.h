#pragma once
// What a finished rewarded video unlocks: the hint of the current topic, its answer, or the bonus
// mode. The ad manager only passes it back; each requester acts on its own type.
#include <cstdint>

#include "engine/content/Enum.h"

namespace Trevalo::Scripts::Ads::Admob {

enum class RewardTargetType : int32_t { WatchHint = 0, WatchAnswer = 1, ReleaseOmake = 2 };

}  // namespace Trevalo::Scripts::Ads::Admob

XE_ENUM(Trevalo::Scripts::Ads::Admob::RewardTargetType,
        {"WatchHint", Trevalo::Scripts::Ads::Admob::RewardTargetType::WatchHint},
        {"WatchAnswer", Trevalo::Scripts::Ads::Admob::RewardTargetType::WatchAnswer},
        {"ReleaseOmake", Trevalo::Scripts::Ads::Admob::RewardTargetType::ReleaseOmake})
