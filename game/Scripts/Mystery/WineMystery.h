#pragma once
// Combination puzzle: the three wine glasses. Its clear logs "Clear WineMystery Mystery", plays
// the clear clips, writes and saves the clear state, then moves the view on through the
// MoveHandler on its own object.
#include "Scripts/Mystery/MysteryBase/CombinationMysteryBase.h"

namespace Trevalo::Scripts::Mystery {

class WineMystery : public MysteryBase::CombinationMysteryBase {
protected:
    void ClearMystery() override;
};

}  // namespace Trevalo::Scripts::Mystery
