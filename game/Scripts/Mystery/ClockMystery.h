#pragma once
// Combination puzzle: the cuckoo clock's two hands. Its clear logs "Clear Clock Mystery", plays
// the clear clips and writes and saves the clear state. Unlike the other puzzles it stays in its
// view (its object carries no MoveHandler): the solved clock shows its reward in place.
#include "Scripts/Mystery/MysteryBase/CombinationMysteryBase.h"

namespace Trevalo::Scripts::Mystery {

class ClockMystery : public MysteryBase::CombinationMysteryBase {
protected:
    void ClearMystery() override;
};

}  // namespace Trevalo::Scripts::Mystery
