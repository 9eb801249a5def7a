/*
 * Writes each position under a heading that carries the object's name, so the output of several
 * such components can be told apart; the transform is read anew every frame.
 */
#include "Scripts/Tools/Log/TransformLog.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::Tools::Log {

void TransformLog::Update() {
    const std::string& n = gameObject()->name();
    eng::Log::Info("-- " + n + " : transform.position --");
    eng::Log::Info(transform()->position().ToString());
    eng::Log::Info("-- " + n + " : transform.localPosition --");
    eng::Log::Info(transform()->localPosition().ToString());
}

}  // namespace Trevalo::Scripts::Tools::Log

XE_COMPONENT(Trevalo::Scripts::Tools::Log::TransformLog, "Trevalo.Scripts.Tools.Log.TransformLog")
