/*
 * Starts the game in the way the options ask for and turns the outcome into an exit code.
 * Registration functions fill process-wide lists and slots, which Run and Launch read later, so
 * hooks, modes and backends must be registered before Run. Run tries the content check first, then
 * the option checks, a registered mode, a script, plain headless play and finally the window.
 * Launch replaces the Engine, validates the settings, runs the hooks and loads the first scene;
 * the frame loops then work on that Engine.
 */
#include "engine/platform/App.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "engine/automation/Driver.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/platform/Interrupt.h"
#include "engine/platform/Log.h"

namespace eng {

namespace {
// The registries are function-local statics, constructed on the first call. A registration made
// while another source file's statics are initialised therefore finds its list ready, which a
// namespace-scope variable would not guarantee.
std::vector<std::function<void(App&)>>& LaunchHooks() {
    static std::vector<std::function<void(App&)>> hooks;
    return hooks;
}
// A single slot: a later registration replaces the earlier one, and an empty function means there
// is no window backend, which Run tests before calling it.
std::function<int(App&)>& WindowRunner() {
    static std::function<int(App&)> runner;
    return runner;
}
std::function<void(App&)>& HeadlessSetup() {
    static std::function<void(App&)> setup;
    return setup;
}
// Kept in registration order, the order Run tests them in: when the options of two modes are
// given, the one registered first runs.
std::vector<std::pair<std::string, std::function<int(App&)>>>& Modes() {
    static std::vector<std::pair<std::string, std::function<int(App&)>>> modes;
    return modes;
}
std::vector<std::function<std::string(const AppOptions&)>>& OptionChecks() {
    static std::vector<std::function<std::string(const AppOptions&)>> checks;
    return checks;
}

// The scene list of settings.json: errors for a list of the wrong shape; {"Title"} when absent.
std::vector<std::string> SceneList(const Json& settings, std::vector<std::string>& errors) {
    // Bad entries are reported and skipped while good ones are kept: ["Title", 7, ""] returns
    // {"Title"} with errors for scenes[1] and scenes[2]. The result is empty only when an error
    // was added, so callers must look at errors before taking the first scene.
    std::vector<std::string> scenes;
    if (!settings.is_object() || !settings.contains("scenes")) return {"Title"};
    const Json& list = settings["scenes"];
    if (!list.is_array() || list.empty()) {
        errors.push_back(
            "settings.json: field 'scenes': expected a list of scene names, the first scene first");
        return scenes;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].is_string() && !list[i].get<std::string>().empty())
            scenes.push_back(list[i].get<std::string>());
        else
            errors.push_back("settings.json: field 'scenes[" + std::to_string(i) +
                             "]': expected a scene name, got " + list[i].dump());
    }
    return scenes;
}

// Every listed scene needs its file: checked at launch, so that a scene the player reaches only
// later cannot stop the game half way.
void CheckSceneFiles(const std::filesystem::path& root, const std::vector<std::string>& scenes,
                     std::vector<std::string>& errors) {
    // With the error_code overload a path that cannot be examined counts as a missing file instead
    // of throwing.
    std::error_code ec;
    for (auto& s : scenes)
        if (!std::filesystem::is_regular_file(root / "Scenes" / (s + ".json"), ec))
            errors.push_back("settings.json: field 'scenes': scene '" + s + "' has no file Scenes/" + s +
                             ".json");
}

std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (auto& l : lines) s += (s.empty() ? "" : "\n") + l;
    return s;
}
}  // namespace

bool AppOptions::HasExtra(const std::string& name) const {
    for (auto& e : extra)
        if (e == name) return true;
    return false;
}

std::optional<std::string> AppOptions::ExtraValue(const std::string& name) const {
    // Stops one short of the end, so a name given last, with nothing after it, yields nullopt.
    // Writing the bound as i + 1 < size also keeps an empty list from wrapping around, as size - 1
    // would.
    for (size_t i = 0; i + 1 < extra.size(); ++i)
        if (extra[i] == name) return extra[i + 1];
    return std::nullopt;
}

void App::AddLaunchHook(std::function<void(App&)> hook) {
    LaunchHooks().push_back(std::move(hook));
}
void App::SetWindowRunner(std::function<int(App&)> runner) {
    WindowRunner() = std::move(runner);
}
void App::SetHeadlessSetup(std::function<void(App&)> setup) {
    HeadlessSetup() = std::move(setup);
}
void App::AddMode(const std::string& option, std::function<int(App&)> run) {
    Modes().emplace_back(option, std::move(run));
}
void App::AddOptionCheck(std::function<std::string(const AppOptions&)> check) {
    OptionChecks().push_back(std::move(check));
}

App::App(AppOptions options) : options_(std::move(options)) {}
App::~App() {
    // reset clears the pointer before deleting the Engine, so launched() is already false while
    // the Engine's destructor runs.
    engine_.reset();
}

void App::Launch() {
    EngineConfig cfg;
    cfg.contentRoot = options_.contentRoot;
    cfg.dataDir = options_.dataDir;
    // A window request wins over headless, and a script without a window implies headless. With
    // neither flag and no script this is false, the case of ordinary play in a window.
    cfg.headless = !options_.window && (options_.headless || !options_.script.empty());
    // Played by hand in a window the game runs on real time; scripts and headless runs step fixed.
    cfg.fixedStep = !cfg.headless && options_.script.empty() ? 0.0 : 1.0 / 60.0;
    // Headless there is no window to take the size from: --size is the screen drawn off screen.
    if (cfg.headless && options_.width > 0 && options_.height > 0) {
        // Both sizes must be positive: a width of 800 with a height of 0 leaves the EngineConfig's
        // own screen size.
        cfg.screenWidth = options_.width;
        cfg.screenHeight = options_.height;
    }
    // The old Engine has to go first. Assigning the new one directly would construct it while the
    // old one still existed.
    engine_.reset();
    engine_ = std::make_unique<Engine>(cfg);
    Json settings = Json::object();
    std::string err;
    auto settingsFile = options_.contentRoot / "settings.json";
    std::error_code ec;
    // A missing settings file is no error: settings stays an empty object and the scene list falls
    // back to Title.
    if (std::filesystem::exists(settingsFile, ec) &&
        !engine_->assets().ReadJson(settingsFile, settings, &err))
        throw ContentError("settings.json: " + err);
    std::vector<std::string> errors;
    auto scenes = SceneList(settings, errors);
    CheckSceneFiles(options_.contentRoot, scenes, errors);
    // Problems are gathered first so that one exception lists them all. Past this line scenes has
    // at least one entry, which scenes.front() below relies on. The Engine already exists here, so
    // launched() is true even after this throw.
    if (!errors.empty()) throw ContentError(Join(errors));
    engine_->SetSceneList(scenes);
    engine_->SetSettings(settings);
    // Hooks run after the scene list and settings are in place and before any scene loads, so they
    // can read the settings and still affect the first scene.
    if (cfg.headless && HeadlessSetup()) HeadlessSetup()(*this);
    for (auto& h : LaunchHooks()) h(*this);
    engine_->LoadSceneNow(scenes.front());
}

void App::LaunchStarted() {
    Launch();
    engine_->Frame();
}

void App::Relaunch() {
    // References obtained from engine() before this call dangle afterwards, because Launch
    // destroys that Engine.
    Log::Info("Relaunch");
    LaunchStarted();
}

int App::RunScript() {
    Driver driver(*this);
    if (options_.script == "-") return driver.Run(std::cin, "<stdin>");
    return driver.RunFile(options_.script);
}

int App::CheckContent() {
    EngineConfig cfg;
    cfg.contentRoot = options_.contentRoot;
    cfg.dataDir = options_.dataDir;
    // A separate Engine serves the check, so engine_ stays untouched and no launch hooks run.
    Engine checker(cfg);
    std::vector<std::string> errors;
    const auto& root = options_.contentRoot;
    std::error_code ec;
    int files = 0;
    if (!std::filesystem::is_directory(root, ec)) {
        // The folder loops below find nothing either, so a missing root gives this one error and a
        // count of 0 files.
        errors.push_back(root.string() + ": no content folder here");
    } else {
        auto settingsFile = root / "settings.json";
        Json settings = Json::object();
        std::string err;
        if (std::filesystem::exists(settingsFile, ec)) {
            ++files;
            if (!checker.assets().ReadJson(settingsFile, settings, &err))
                errors.push_back("settings.json: " + err);
        }
        CheckSceneFiles(root, SceneList(settings, errors), errors);
        // Without them no text is drawn at all.
        for (bool bold : {false, true})
            if (!checker.assets().DefaultFont(bold))
                errors.push_back(std::string(Assets::DefaultFontPath(bold)) +
                                 ".ttf: missing: the default font every text is drawn with (the build copies "
                                 "it from fonts-dejavu-core)");
    }
    auto checkFile = [&](const std::filesystem::path& file, bool scene) {
        ++files;
        std::string rel = std::filesystem::relative(file, root, ec).generic_string();
        Json doc;
        std::string e;
        if (!checker.assets().ReadJson(file, doc, &e)) {
            errors.push_back(rel + ": " + e);
            return;
        }
        // For a template the list points into doc itself, so doc must outlive the Build call.
        std::vector<const Json*> descs;
        if (scene) {
            ObjectBuilder::SceneObjects(doc, rel, descs, errors);
        } else if (!doc.is_object()) {
            errors.push_back(rel + ": a template is one object description (a JSON object)");
            return;
        } else {
            descs.push_back(&doc);
        }
        ObjectBuilder::Build(descs, rel, checker.assets(), errors);
    };
    for (const char* dir : {"Scenes", "Templates"}) {
        // An absent folder is skipped silently; scenes named in the settings have had their files
        // checked above.
        if (!std::filesystem::is_directory(root / dir, ec)) continue;
        std::vector<std::filesystem::path> found;
        for (auto& entry : std::filesystem::recursive_directory_iterator(root / dir, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".json") found.push_back(entry.path());
        std::sort(found.begin(), found.end());  // a stable report
        for (auto& f : found) checkFile(f, std::string(dir) == "Scenes");
    }
    for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    std::fprintf(stderr, "content check: %d files, %zu errors\n", files, errors.size());
    return static_cast<int>(errors.size());
}

int App::Run() {
    // The count is reduced to 0 or 1 because POSIX keeps only eight bits of an exit status: 256
    // errors returned as they are would read as success.
    if (options_.checkContent) return CheckContent() == 0 ? 0 : 1;
    for (auto& check : OptionChecks())
        if (std::string why = check(options_); !why.empty()) {
            std::fprintf(stderr, "xmas-escape: %s\n", why.c_str());
            return 2;
        }
    // The try spans modes, scripts and the window runner, so an exception during play ends in the
    // same exit codes as one at launch.
    try {
        for (auto& [option, run] : Modes())
            if (options_.HasExtra(option)) {
                // Launch reads these when the mode calls it. Window must be cleared as well, since
                // it would override headless there.
                options_.headless = true;
                options_.window = false;
                return run(*this);
            }
        if (!options_.script.empty()) {
            if (options_.window) {
                // Tested before launching, so a build without a backend refuses without loading
                // anything.
                if (!WindowRunner()) {
                    std::fprintf(stderr, "xmas-escape: this build has no window backend; drop --window\n");
                    return 2;
                }
                LaunchStarted();
                return WindowRunner()(*this);
            }
            LaunchStarted();
            return RunScript();
        }
        if (options_.headless) {
            Launch();
            // Playing, a stop signal is the player quitting: the quit notice, then a normal end.
            while (!engine_->quitRequested() && !Interrupt::Pending()) engine_->Frame();
            if (int signal = Interrupt::Pending())
                Log::Info("Quitting on " + Interrupt::Name(signal) + ", as on the quit notice");
            // Reached both when the game asks to quit and on a signal. The loop tests its
            // conditions between frames, so a frame in progress is completed first.
            engine_->NotifyQuit();
            return 0;
        }
        if (!WindowRunner()) {
            std::fprintf(stderr,
                         "xmas-escape: this build has no window backend; use --headless or --script\n");
            return 2;
        }
        Launch();
        return WindowRunner()(*this);
    } catch (const ContentError& e) {
        Log::Error(std::string("content error: ") + e.what());
        return 3;
    } catch (const std::exception& e) {
        Log::Error(std::string("internal error: ") + e.what());
        return 4;
    }
}

}  // namespace eng
