/*
 * Registers with App a launch hook and a window runner that both forward to WebRunner, guarded by
 * a static flag.
 */
#include "engine/platform/web/WebBackends.h"

#include "engine/platform/App.h"
#include "engine/platform/web/WebRunner.h"

namespace eng {

void InstallWebBackends() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    App::AddLaunchHook([](App& app) { WebRunner::Get().OnLaunch(app); });
    App::SetWindowRunner([](App& app) { return WebRunner::Get().Run(app); });
}

}  // namespace eng
