#pragma once
// A puzzle that room objects feed with taps: each tap reports the state the tapped object stands
// for, and the puzzle decides whether its answer is now complete.
#include "Scripts/State/StateName.h"

namespace Trevalo::Scripts::Mystery::MysteryBase {

class IMysteryBase {
public:
    virtual ~IMysteryBase() = default;
    // Called by a room object once its own tap effects are done, with the object's state name.
    virtual void TryClearMystery(State::StateName stateName) = 0;
};

}  // namespace Trevalo::Scripts::Mystery::MysteryBase
