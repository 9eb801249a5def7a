#pragma once
// Combination puzzle: the robot's five symbol keys. Its clear logs "Clear Hello Mystery", plays
// the clear clips, writes and saves the clear state, then moves the view on through the
// MoveHandler on its own object.
#include "Scripts/Mystery/MysteryBase/CombinationMysteryBase.h"

namespace Trevalo::Scripts::Mystery {

class HelloMystery : public MysteryBase::CombinationMysteryBase {
protected:
    void ClearMystery() override;
};

}  // namespace Trevalo::Scripts::Mystery
