#pragma once
// Game-wide flags kept in the save store outside the state table. A boolean flag is stored under
// the member's name ("doWatchHowto", "IsUnlockedOmake") and reads false while its key is missing;
// StateManager::LoadGameState / SaveGameState are the one way to read and write them.
#include <cstdint>

#include "engine/content/Enum.h"

namespace Trevalo::Scripts::State {

enum class GameStateName : int32_t {
    doWatchHowto = 0,       // the how-to screen was read to its end
    IsUnlockedOmake = 1,    // the bonus mode was unlocked by a rewarded video
    IsRequestedReview = 2,  // declared only; nothing reads or writes it
};

}  // namespace Trevalo::Scripts::State

XE_ENUM(Trevalo::Scripts::State::GameStateName,
        {"doWatchHowto", Trevalo::Scripts::State::GameStateName::doWatchHowto},
        {"IsUnlockedOmake", Trevalo::Scripts::State::GameStateName::IsUnlockedOmake},
        {"IsRequestedReview", Trevalo::Scripts::State::GameStateName::IsRequestedReview})
