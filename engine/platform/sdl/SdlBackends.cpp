/*
 * Registers callbacks with App that forward launches and windowed runs to one shared
 * SdlWindowRunner and give headless runs an off-screen renderer.
 */
#include "engine/platform/sdl/SdlBackends.h"

#include "engine/core/Engine.h"
#include "engine/platform/App.h"
#include "engine/platform/sdl/SdlWindowRunner.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlRenderBackend.h"

namespace eng {

void InstallSdlBackends() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // Get() is inside the callback, so the runner is looked up when it fires rather than here.
    App::AddLaunchHook([](App& app) { SdlWindowRunner::Get().OnLaunch(app); });
    App::SetWindowRunner([](App& app) { return SdlWindowRunner::Get().Run(app); });
    App::SetHeadlessSetup([](App& app) {
        app.engine().render().SetOffscreenFactory([] { return SdlRenderBackend::CreateOffscreen(); });
    });
}

}  // namespace eng
