// --dev-tools: the developer template Templates/Dev/DevTools joins every scene as it loads. Its
// root carries the screenshot tool, a singleton that survives scene loads, so the tools created
// with the first scene stay for the whole run; a scene load adds them again only when they are
// gone. A player's run (no flag) never carries them.
#include <string>

#include "Scripts/Tool/ScreenShot.h"
#include "engine/content/Assets.h"
#include "engine/core/Engine.h"
#include "engine/platform/App.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::Tool {

namespace {

constexpr const char* kDevToolsTemplate = "Templates/Dev/DevTools";

void AddDevTools() {
    if (ScreenShot::ExistingInstance()) return;
    eng::Engine& engine = eng::Engine::Get();
    std::string error;
    eng::TemplateRef tools = engine.assets().LoadTemplate(kDevToolsTemplate, &error);
    if (!tools) {
        eng::Log::Error("--dev-tools: the developer tools are not added: " + error);
        return;
    }
    engine.Instantiate(tools);
}

const bool kInstalled = [] {
    eng::App::AddLaunchHook([](eng::App& app) {
        if (!app.options().devTools) return;
        app.engine().AddSceneLoadObserver([](eng::Scene&) { AddDevTools(); });
    });
    return true;
}();

}  // namespace

}  // namespace Trevalo::Scripts::Tool
