#include "engine/platform/App.h"

#include <cstdio>
#include <iostream>

#include "engine/automation/Driver.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"

namespace eng {

namespace {
std::vector<std::function<void(App&)>>& LaunchHooks() {
    static std::vector<std::function<void(App&)>> hooks;
    return hooks;
}
std::function<int(App&)>& WindowRunner() {
    static std::function<int(App&)> runner;
    return runner;
}
std::function<void(App&)>& HeadlessSetup() {
    static std::function<void(App&)> setup;
    return setup;
}
}  // namespace

void App::AddLaunchHook(std::function<void(App&)> hook) { LaunchHooks().push_back(std::move(hook)); }
void App::SetWindowRunner(std::function<int(App&)> runner) { WindowRunner() = std::move(runner); }
void App::SetHeadlessSetup(std::function<void(App&)> setup) { HeadlessSetup() = std::move(setup); }

App::App(AppOptions options) : options_(std::move(options)) {}
App::~App() { engine_.reset(); }

void App::Launch() {
    EngineConfig cfg;
    cfg.contentRoot = options_.contentRoot;
    cfg.dataDir = options_.dataDir;
    cfg.headless = !options_.window && (options_.headless || !options_.script.empty());
    cfg.fixedStep = 1.0 / 60.0;
    engine_.reset();
    engine_ = std::make_unique<Engine>(cfg);
    Json settings;
    std::string err;
    auto settingsFile = options_.contentRoot / "settings.json";
    if (std::filesystem::exists(settingsFile)) {
        if (!engine_->assets().ReadJson(settingsFile, settings, &err)) throw ContentError(err);
    }
    std::vector<std::string> scenes;
    if (settings.contains("scenes") && settings["scenes"].is_array())
        for (auto& s : settings["scenes"])
            if (s.is_string()) scenes.push_back(s.get<std::string>());
    if (scenes.empty()) scenes = {"Title"};
    engine_->SetSceneList(scenes);
    engine_->SetSettings(settings);
    if (cfg.headless && HeadlessSetup()) HeadlessSetup()(*this);
    for (auto& h : LaunchHooks()) h(*this);
    engine_->LoadSceneNow(scenes.front());
}

void App::Relaunch() {
    Log::Info("Relaunch");
    Launch();
}

int App::CheckContent() {
    EngineConfig cfg;
    cfg.contentRoot = options_.contentRoot;
    cfg.dataDir = options_.dataDir;
    Engine checker(cfg);
    std::vector<std::string> errors;
    auto root = options_.contentRoot;
    std::error_code ec;
    auto settingsFile = root / "settings.json";
    Json settings;
    std::string err;
    if (std::filesystem::exists(settingsFile) && !checker.assets().ReadJson(settingsFile, settings, &err))
        errors.push_back(err);
    if (settings.contains("scenes") && settings["scenes"].is_array())
        for (auto& s : settings["scenes"])
            if (!s.is_string() || !std::filesystem::exists(root / "Scenes" / (s.get<std::string>() + ".json")))
                errors.push_back("settings.json: scene list names a scene with no file in Scenes/: " + s.dump());
    int files = 0;
    auto checkFile = [&](const std::filesystem::path& file, bool scene) {
        ++files;
        std::string rel = std::filesystem::relative(file, root).generic_string();
        Json doc;
        std::string e;
        if (!checker.assets().ReadJson(file, doc, &e)) {
            errors.push_back(e);
            return;
        }
        std::vector<const Json*> descs;
        if (scene) {
            if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
                errors.push_back(rel + ": a scene file is {\"objects\": [ ... ]}");
                return;
            }
            for (auto& o : doc["objects"]) descs.push_back(&o);
        } else {
            descs.push_back(&doc);
        }
        ObjectBuilder::Build(descs, rel, checker.assets(), errors);
    };
    for (const char* dir : {"Scenes", "Templates"}) {
        if (!std::filesystem::is_directory(root / dir, ec)) continue;
        for (auto& entry : std::filesystem::recursive_directory_iterator(root / dir, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                checkFile(entry.path(), std::string(dir) == "Scenes");
    }
    for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    std::fprintf(stderr, "content check: %d files, %zu errors\n", files, errors.size());
    return static_cast<int>(errors.size());
}

int App::Run() {
    if (options_.checkContent) return CheckContent() == 0 ? 0 : 1;
    try {
        if (!options_.script.empty()) {
            Launch();
            Driver driver(*this);
            if (options_.window && WindowRunner()) {
                // The window backend runs the script frame by frame in the real window.
                return WindowRunner()(*this);
            }
            if (options_.script == "-") return driver.Run(std::cin, "<stdin>");
            return driver.RunFile(options_.script);
        }
        if (options_.headless) {
            Launch();
            while (!engine_->quitRequested()) engine_->Frame();
            engine_->NotifyQuit();
            return 0;
        }
        if (!WindowRunner()) {
            std::fprintf(stderr, "xmas-escape: this build has no window backend; use --headless or --script\n");
            return 2;
        }
        Launch();
        return WindowRunner()(*this);
    } catch (const ContentError& e) {
        std::fprintf(stderr, "content error: %s\n", e.what());
        Log::Error(std::string("content error: ") + e.what());
        return 3;
    }
}

}  // namespace eng
