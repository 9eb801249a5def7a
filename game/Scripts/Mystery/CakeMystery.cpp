/*
 * Logs its own clear line, then starts the base's clear sequence, which finishes by moving the
 * view on.
 */
#include "Scripts/Mystery/CakeMystery.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::Mystery {

void CakeMystery::ClearMystery() {
    eng::Log::Info("Clear Cake Mystery");
    ClearAndMoveOn();
}

}  // namespace Trevalo::Scripts::Mystery

XE_COMPONENT(Trevalo::Scripts::Mystery::CakeMystery, "Trevalo.Scripts.Mystery.CakeMystery")
