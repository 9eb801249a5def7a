/*
 * Logs that the nose order was solved, then passes control to the inherited ClearAndMoveOn, which
 * carries out the rest of the clear.
 */
#include "Scripts/Mystery/RaindeerNoseMystery.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::Mystery {

void RaindeerNoseMystery::ClearMystery() {
    eng::Log::Info("Clear RaindeerNose Mystery");
    ClearAndMoveOn();
}

}  // namespace Trevalo::Scripts::Mystery

XE_COMPONENT(Trevalo::Scripts::Mystery::RaindeerNoseMystery, "Trevalo.Scripts.Mystery.RaindeerNoseMystery")
