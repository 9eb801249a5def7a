#pragma once
// Combination puzzle: the cake box's picture lock (three toppings). Its clear logs "Clear Cake
// Mystery", plays the clear clips, writes and saves the clear state, then moves the view on
// through the MoveHandler on its own object.
#include "Scripts/Mystery/MysteryBase/CombinationMysteryBase.h"

namespace Trevalo::Scripts::Mystery {

class CakeMystery : public MysteryBase::CombinationMysteryBase {
protected:
    void ClearMystery() override;
};

}  // namespace Trevalo::Scripts::Mystery
