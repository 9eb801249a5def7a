#pragma once
// Combination puzzle: the mantel snowmen's hats and buttons. Its clear logs "Clear Snowman
// Mystery", plays the clear clips, writes and saves the clear state, then moves the view on
// through the MoveHandler on its own object.
#include "Scripts/Mystery/MysteryBase/CombinationMysteryBase.h"

namespace Trevalo::Scripts::Mystery {

class SnowmanMystery : public MysteryBase::CombinationMysteryBase {
protected:
    void ClearMystery() override;
};

}  // namespace Trevalo::Scripts::Mystery
