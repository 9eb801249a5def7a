/*
 * Logs that the bauble puzzle is solved, then leaves the clips, the saving and the view change to
 * the inherited ClearAndMoveOn.
 */
#include "Scripts/Mystery/OrnamentMystery.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::Mystery {

void OrnamentMystery::ClearMystery() {
    eng::Log::Info("Clear Ornament Mystery");
    ClearAndMoveOn();
}

}  // namespace Trevalo::Scripts::Mystery

XE_COMPONENT(Trevalo::Scripts::Mystery::OrnamentMystery, "Trevalo.Scripts.Mystery.OrnamentMystery")
