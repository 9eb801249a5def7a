/*
 * Fills in the base's clear hook: the log line comes first, then the clips, the saved state and
 * the move.
 */
#include "Scripts/Mystery/HandbellMystery.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::Mystery {

void HandbellMystery::ClearMystery() {
    eng::Log::Info("Clear Handbell Mystery");
    ClearAndMoveOn();
}

}  // namespace Trevalo::Scripts::Mystery

XE_COMPONENT(Trevalo::Scripts::Mystery::HandbellMystery, "Trevalo.Scripts.Mystery.HandbellMystery")
