/*
 * Adds only a log line to the base's clear, then lets the shared sequence play and move on.
 */
#include "Scripts/Mystery/HelloMystery.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::Mystery {

void HelloMystery::ClearMystery() {
    eng::Log::Info("Clear Hello Mystery");
    ClearAndMoveOn();
}

}  // namespace Trevalo::Scripts::Mystery

XE_COMPONENT(Trevalo::Scripts::Mystery::HelloMystery, "Trevalo.Scripts.Mystery.HelloMystery")
