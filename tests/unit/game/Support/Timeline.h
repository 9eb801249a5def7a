#pragma once
// Reading what happened when, for the puzzle and scripted-object tests: game times of log lines
// and of sounds played, and stepping frame by frame until something holds.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Managers/InputManager.h"
#include "Scripts/Managers/StateManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace gametest {

constexpr double kFrame = 1.0 / 60.0;
// Comparing two frame-aligned game times.
constexpr double kSameFrame = 1e-6;

// Game time of the first log line `text` at or after `since`, if any.
inline std::optional<double> LogTime(const std::string& text, double since = -1) {
    for (auto& e : eng::Log::Captured())
        if (e.text == text && e.gameTime >= since - 1e-9) return e.gameTime;
    return std::nullopt;
}

inline size_t LogCount(const std::string& text, double since = -1) {
    size_t n = 0;
    for (auto& e : eng::Log::Captured())
        if (e.text == text && e.gameTime >= since - 1e-9) ++n;
    return n;
}

// Game times at which the clip (content path, e.g. "Audio/SE/se_clip1") was played.
inline std::vector<double> PlayTimes(const std::string& clip) {
    std::vector<double> out;
    for (auto& r : eng::Engine::Get().audio().records())
        if (r.clip == clip) out.push_back(r.time);
    return out;
}

// Runs frames until `done` holds (checked before each frame) or `maxSeconds` have passed;
// returns the game time at which it held, or nullopt.
inline std::optional<double> StepUntil(const std::function<bool()>& done, double maxSeconds = 20) {
    eng::Engine& e = eng::Engine::Get();
    double end = e.time().time + maxSeconds;
    while (!done()) {
        if (e.time().time >= end) return std::nullopt;
        e.Frame();
    }
    return e.time().time;
}

inline int32_t StateOf(Trevalo::Scripts::State::StateName s) {
    return Trevalo::Scripts::Managers::StateManager::ExistingInstance()->allStates.Get(s);
}

inline Trevalo::Scripts::Managers::InputManager& Input() {
    return *Trevalo::Scripts::Managers::InputManager::ExistingInstance();
}

}  // namespace gametest
