// xmas-escape in a browser page (the web build's main; app/main.cpp is the desktop's). The content
// is preloaded at /content (web/CMakeLists.txt packs it); the data folder is /data, kept in the
// browser's storage and read in before the launch. The page hands its address's options over as
// arguments (web/page.js: ?dev-tools gives --dev-tools).
//
// main returns as soon as it has asked for the storage: the launch runs when the storage is read
// in, and the game's loop is the browser's (WebRunner). Nothing here is on main's stack by then.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/App.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Log.h"
#include "engine/platform/web/WebBackends.h"
#include "engine/platform/web/WebPage.h"
#include "engine/platform/web/WebStorage.h"

namespace {

std::unique_ptr<eng::App> g_app;

// What the log said last at error level: why the launch failed.
std::string LastError() {
    auto lines = eng::Log::Captured();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->level == eng::LogLevel::Error) return it->text;
    return "see the console";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = eng::CommandLine::Parse(args);
    if (!parsed.error.empty()) {
        eng::WebPage::Stopped("The page's options are wrong: " + parsed.error);
        return 2;
    }
    eng::AppOptions opt = std::move(parsed.options);
    opt.contentRoot = "/content";
    opt.dataDir = "/data";
    // A long session must not keep every log line in memory (the driver reads recent ones).
    eng::Log::SetCaptureLimit(20000);
    eng::InstallWebBackends();
    g_app = std::make_unique<eng::App>(std::move(opt));
    eng::WebStorage::Open("/data", [](bool) {
        int rc = g_app->Run();
        if (rc != 0 && rc != 2) eng::WebPage::Stopped("The game could not start: " + LastError());
    });
    return 0;
}
