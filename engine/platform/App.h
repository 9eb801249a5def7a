#pragma once
// A launch of the game: makes the Engine on the data folder, reads content/settings.json (the
// scene list, "Title" first), loads the first scene of the list, and runs the loop headless, in a
// window, or under an automation script. A relaunch in the same process drops every object
// without its destroy steps (as a killed process would) and launches again on the same data
// folder.
//
// Exit codes of Run: 0 done, 1 the script or the content check failed, 2 the script could not be
// read, an option's value is refused or this build has no window, 3 a content error stopped the
// game (the message names file, object, component and field), 4 an unexpected internal error,
// 5 the display went away while the window was open (what could be saved was saved first). SIGINT
// or SIGTERM (Interrupt.h) end every run as the quit notice does: playing that is 0; a script, a
// game mode (the random-input tester, the save loop) reports "interrupted" and returns
// 128 + the signal.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace eng {

struct AppOptions {
    bool headless = false;
    bool window = false;  // with --script: play the script in the real window
    std::string script;   // file, or "-" for standard input
    bool checkContent = false;
    bool devTools = false;
    std::filesystem::path dataDir;
    std::filesystem::path contentRoot;
    int width = 0, height = 0;  // window size (0: the setting)
    // Options registered by game modes (CommandLine::AddOption), as given: a name, then its value
    // when it takes one.
    std::vector<std::string> extra;

    bool HasExtra(const std::string& name) const;
    // The value given after a registered option that takes one.
    std::optional<std::string> ExtraValue(const std::string& name) const;
};

class App {
public:
    explicit App(AppOptions options);
    ~App();

    // Runs what the options ask for; returns the process exit code (see above).
    int Run();

    // A launch as the player gets it: a new Engine, settings, launch hooks, the first scene
    // loaded and awoken. Throws ContentError for broken content.
    void Launch();
    // Launch, then one frame, so the first scene's start steps have run: how a script run and
    // the driver's `restart` begin.
    void LaunchStarted();
    void Relaunch();
    Engine& engine() { return *engine_; }
    bool launched() const { return engine_ != nullptr; }
    const AppOptions& options() const { return options_; }
    // For the launches still to come (the web page hands a script over after the first).
    AppOptions& options() { return options_; }

    // Plays options().script against the launched game and returns the driver's exit code. The
    // window runner calls this when a script was given with --window (its render backend draws
    // the frames the driver runs; a frame observer of its own pumps events and paces them).
    int RunScript();

    // Steps run at every launch right after the Engine exists, before the first scene loads: the
    // game installs its settings and hooks this way, and backends install themselves so that a
    // relaunch gets them too.
    static void AddLaunchHook(std::function<void(App&)> hook);
    // A window backend installs itself here; without one the game cannot open a window. It is
    // called after Launch and runs until the player quits (or, with a script, until the script
    // ends), returning the exit code.
    static void SetWindowRunner(std::function<int(App&)> runner);
    // Offscreen screenshots headless.
    static void SetHeadlessSetup(std::function<void(App&)> setup);
    // A game mode selected by a registered switch (CommandLine::AddOption), "--monkey" say: Run
    // hands it the unlaunched app, headless on the fixed step, and returns its exit code. Content
    // and unexpected errors escaping it come out as Run's exit codes 3 and 4.
    static void AddMode(const std::string& option, std::function<int(App&)> run);
    // A check of registered options' values that Run makes before anything launches: it returns
    // "" or the reason the run cannot go on, which Run prints ("xmas-escape: reason") and ends
    // with exit code 2. A mode's file registers the checks of its options this way.
    static void AddOptionCheck(std::function<std::string(const AppOptions&)> check);

    // Checks settings.json and every scene and template under the content root; prints each
    // error to standard error; returns the number of errors.
    int CheckContent();

private:
    AppOptions options_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace eng
