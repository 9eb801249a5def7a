#pragma once
// A launch of the game: makes the Engine on the data folder, loads the first scene of the scene
// list ("Title"), and runs the loop headless or in a window. A relaunch in the same process drops
// every object without its destroy steps (as a killed process would) and launches again on the
// same data folder.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace eng {

struct AppOptions {
    bool headless = false;
    bool window = false;          // with --script: play the script in the real window
    std::string script;           // file, or "-" for standard input
    bool checkContent = false;
    bool devTools = false;
    std::filesystem::path dataDir;
    std::filesystem::path contentRoot;
    int width = 0, height = 0;    // window size (0: the setting)
    std::vector<std::string> extra;  // arguments for game modes
};

class App {
public:
    explicit App(AppOptions options);
    ~App();

    // Runs what the options ask for; returns the process exit code.
    int Run();

    void Launch();
    void Relaunch();
    Engine& engine() { return *engine_; }
    const AppOptions& options() const { return options_; }

    // Steps run at every launch right after the Engine exists, before the first scene loads
    // (the game installs its settings and hooks this way).
    static void AddLaunchHook(std::function<void(App&)> hook);
    // A window backend installs itself here; without one the game cannot open a window.
    static void SetWindowRunner(std::function<int(App&)> runner);
    // Offscreen screenshots headless.
    static void SetHeadlessSetup(std::function<void(App&)> setup);

    // Checks every scene and template under the content root; prints each error; returns the count.
    int CheckContent();

private:
    AppOptions options_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace eng
