#pragma once
// A headless engine on a fresh temporary folder for tween tests: objects to animate, and frame
// stepping at the fixed 1/60 s step.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace eng::tweentest {

class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ =
            std::filesystem::temp_directory_path() / ("xe-tween-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_ / "content");
        std::filesystem::create_directories(dir_ / "data");
        EngineConfig cfg;
        cfg.contentRoot = dir_ / "content";
        cfg.dataDir = dir_ / "data";
        engine_ = std::make_unique<Engine>(cfg);
    }
    void TearDown() override {
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    Engine& engine() { return *engine_; }
    TweenManager& tweens() { return engine_->tweens(); }
    GameObject* Object(const std::string& name, GameObject* parent = nullptr, bool rect = false) {
        return engine_->CreateObject(name, parent, rect);
    }
    SpriteRenderer* Sprite(const std::string& name) { return Object(name)->AddComponent<SpriteRenderer>(); }

    // Frames completed since the engine started (the frame a result was observed on).
    int frame() const { return static_cast<int>(engine_->time().frameCount); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Frame();
    }
    // Runs frames until `done` holds after one; returns that frame's number, or -1 past `limit`.
    int FrameWhen(const std::function<bool()>& done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            engine_->Frame();
            if (done()) return frame();
        }
        return -1;
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace eng::tweentest
