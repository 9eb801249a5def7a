#pragma once
// Combination puzzle: the handbell rack (three bells on their rods). Its clear logs "Clear
// Handbell Mystery", plays the clear clips, writes and saves the clear state, then moves the view
// on through the MoveHandler on its own object.
#include "Scripts/Mystery/MysteryBase/CombinationMysteryBase.h"

namespace Trevalo::Scripts::Mystery {

class HandbellMystery : public MysteryBase::CombinationMysteryBase {
protected:
    void ClearMystery() override;
};

}  // namespace Trevalo::Scripts::Mystery
