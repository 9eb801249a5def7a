#pragma once
// Combination puzzle: the cabinet's colour lock (three digits). Its clear logs "Clear
// ChristmasColor Mystery", plays the clear clips, writes and saves the clear state, then moves the
// view on through the MoveHandler on its own object.
#include "Scripts/Mystery/MysteryBase/CombinationMysteryBase.h"

namespace Trevalo::Scripts::Mystery {

class ChristmasColorMystery : public MysteryBase::CombinationMysteryBase {
protected:
    void ClearMystery() override;
};

}  // namespace Trevalo::Scripts::Mystery
