/*
 * Supplies the clear step that the base runs after its half-second wait: a log line, then the
 * sequence that leaves the view.
 */
#include "Scripts/Mystery/ChristmasColorMystery.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::Mystery {

void ChristmasColorMystery::ClearMystery() {
    eng::Log::Info("Clear ChristmasColor Mystery");
    ClearAndMoveOn();
}

}  // namespace Trevalo::Scripts::Mystery

XE_COMPONENT(Trevalo::Scripts::Mystery::ChristmasColorMystery,
             "Trevalo.Scripts.Mystery.ChristmasColorMystery")
