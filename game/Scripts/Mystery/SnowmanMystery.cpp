/*
 * Reports the solved snowman puzzle in the log before the inherited ClearAndMoveOn runs the clear
 * steps common to these puzzles.
 */
#include "Scripts/Mystery/SnowmanMystery.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::Mystery {

void SnowmanMystery::ClearMystery() {
    eng::Log::Info("Clear Snowman Mystery");
    ClearAndMoveOn();
}

}  // namespace Trevalo::Scripts::Mystery

XE_COMPONENT(Trevalo::Scripts::Mystery::SnowmanMystery, "Trevalo.Scripts.Mystery.SnowmanMystery")
