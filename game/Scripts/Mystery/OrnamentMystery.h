#pragma once
// Combination puzzle: the tree's six baubles. Its clear logs "Clear Ornament Mystery", plays the
// clear clips, writes and saves the clear state, then moves the view on through the MoveHandler on
// its own object.
#include "Scripts/Mystery/MysteryBase/CombinationMysteryBase.h"

namespace Trevalo::Scripts::Mystery {

class OrnamentMystery : public MysteryBase::CombinationMysteryBase {
protected:
    void ClearMystery() override;
};

}  // namespace Trevalo::Scripts::Mystery
