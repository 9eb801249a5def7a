#pragma once
// A headless engine on a fixture content root (tests/fixtures/<name>) and a fresh data folder of
// its own, removed afterwards. Fixed step of 1/60 s.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace eng::test {

inline std::filesystem::path FixtureDir(const std::string& name) {
    return std::filesystem::path(XE_FIXTURES_DIR) / name;
}

// A folder of its own under the system temp folder; removed when the object goes.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("xe-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class TestEngine {
public:
    explicit TestEngine(const std::string& fixture = "core") : TestEngine(FixtureDir(fixture)) {}
    explicit TestEngine(const std::filesystem::path& contentRoot) {
        EngineConfig cfg;
        cfg.contentRoot = contentRoot;
        cfg.dataDir = data_.path();
        engine_ = std::make_unique<Engine>(cfg);
    }
    ~TestEngine() { engine_.reset(); }

    Engine& operator*() { return *engine_; }
    Engine* operator->() { return engine_.get(); }
    Engine& get() { return *engine_; }
    const std::filesystem::path& dataDir() const { return data_.path(); }
    // Ends the engine early (as a relaunch would).
    void Reset() { engine_.reset(); }

private:
    TempDir data_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace eng::test
