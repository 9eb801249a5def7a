/*
 * Writes the wine puzzle's own log line, then relies on the inherited ClearAndMoveOn for the whole
 * clear sequence.
 */
#include "Scripts/Mystery/WineMystery.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::Mystery {

void WineMystery::ClearMystery() {
    eng::Log::Info("Clear WineMystery Mystery");
    ClearAndMoveOn();
}

}  // namespace Trevalo::Scripts::Mystery

XE_COMPONENT(Trevalo::Scripts::Mystery::WineMystery, "Trevalo.Scripts.Mystery.WineMystery")
