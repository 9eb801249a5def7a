#pragma once
// Choosing puzzle: the reindeer noses, pressed in the order the light show blinked them. Its clear
// logs "Clear RaindeerNose Mystery", plays the clear clips, writes and saves the clear state, then
// moves the view on through the MoveHandler on its own object.
#include "Scripts/Mystery/MysteryBase/ChoosingMysteryBase.h"

namespace Trevalo::Scripts::Mystery {

class RaindeerNoseMystery : public MysteryBase::ChoosingMysteryBase {
protected:
    void ClearMystery() override;
};

}  // namespace Trevalo::Scripts::Mystery
