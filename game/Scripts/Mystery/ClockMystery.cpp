/*
 * Logs its clear line, then runs the base's clear sequence in the variant that requests no room
 * move.
 */
#include "Scripts/Mystery/ClockMystery.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::Mystery {

void ClockMystery::ClearMystery() {
    eng::Log::Info("Clear Clock Mystery");
    ClearAndStay();
}

}  // namespace Trevalo::Scripts::Mystery

XE_COMPONENT(Trevalo::Scripts::Mystery::ClockMystery, "Trevalo.Scripts.Mystery.ClockMystery")
