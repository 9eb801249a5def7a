#pragma once
// A launched game on a fixture content folder (tests/fixtures/<name>) and a fresh data folder,
// driven headless like the automation driver does: taps go through the real pointer path.
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/automation/Driver.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderSystem.h"

namespace gametest {

class GameHarness {
public:
    explicit GameHarness(const std::string& fixture) {
        std::random_device rd;
        data_ = std::filesystem::temp_directory_path() /
                ("xe-game-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(data_);
        eng::Log::SetEchoToStderr(false);
        eng::Log::ClearCapture();
        eng::AppOptions opt;
        opt.headless = true;
        opt.contentRoot = std::filesystem::path(XE_FIXTURES_DIR) / fixture;
        opt.dataDir = data_;
        app_ = std::make_unique<eng::App>(opt);
        app_->LaunchStarted();  // the first scene loaded and its start steps run
        driver_ = std::make_unique<eng::Driver>(*app_);
    }
    ~GameHarness() {
        driver_.reset();
        app_.reset();
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
        eng::Log::SetEchoToStderr(true);
    }

    eng::Engine& engine() { return app_->engine(); }
    eng::App& app() { return *app_; }
    eng::Driver& driver() { return *driver_; }
    const std::filesystem::path& dataDir() const { return data_; }

    // As a killed process restarting: no destroy steps, same data folder; the first scene started.
    void Relaunch() { app_->Relaunch(); }

    eng::GameObject* Find(const std::string& path) { return engine().FindByPath(path); }

    // Press and release on the object's centre (one frame each); true when neither was dropped by
    // the input gate.
    bool Tap(const std::string& path) {
        eng::Vec2 p = Point(path);
        bool down = driver_->PointerDown(p);
        bool up = driver_->PointerUp(p);
        return down && up;
    }
    eng::Vec2 Point(const std::string& path) {
        eng::GameObject* go = Find(path);
        eng::Rect r;
        if (!go || !engine().render().ScreenRectOf(go, r)) throw std::runtime_error("cannot tap " + path);
        return r.Center();
    }

    // Lines captured since the last eng::Log::ClearCapture().
    static size_t CapturedLines() { return eng::Log::Captured().size(); }
    static size_t CountLog(const std::string& text, eng::LogLevel level) {
        size_t n = 0;
        for (auto& e : eng::Log::Captured())
            if (e.level == level && e.text == text) ++n;
        return n;
    }
    static size_t CountLog(const std::string& text) {
        size_t n = 0;
        for (auto& e : eng::Log::Captured())
            if (e.text == text) ++n;
        return n;
    }
    static size_t CountLogPrefix(const std::string& prefix) {
        size_t n = 0;
        for (auto& e : eng::Log::Captured())
            if (e.text.rfind(prefix, 0) == 0) ++n;
        return n;
    }

private:
    std::filesystem::path data_;
    std::unique_ptr<eng::App> app_;
    std::unique_ptr<eng::Driver> driver_;
};

}  // namespace gametest
