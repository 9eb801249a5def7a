#pragma once
// A scene of tests/fixtures/scripted opened on a fresh game, and the readings the scripted-object
// tests share. Curtain and loading-canvas animations run in the tween facility, whose first update
// may fall in the frame they were started in or the next, so times measured across them are
// compared within two frames; plain timers are compared to the frame.
#include <gtest/gtest.h>

#include <string>

#include "Scripts/Managers/InputManager.h"
#include "Scripts/Managers/StateManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/save/SaveStore.h"
#include "unit/game/Support/GameHarness.h"
#include "unit/game/Support/Timeline.h"

namespace gametest {

constexpr double kAcrossTween = 2.0 / 60.0 + 1e-6;

class ScriptedFixture : public ::testing::Test {
protected:
    GameHarness h{"scripted"};

    void Open(const std::string& scene) {
        ASSERT_EQ("", h.driver().Execute("load-scene " + scene));
        h.engine().Frame();  // the view starts
    }
    double Now() { return h.engine().time().time; }
    Trevalo::Scripts::Managers::StateManager& States() {
        return *Trevalo::Scripts::Managers::StateManager::ExistingInstance();
    }
    void Set(Trevalo::Scripts::State::StateName s, int32_t v) { States().allStates[s] = v; }
    int32_t SavedState(Trevalo::Scripts::State::StateName s) {
        auto saved = h.engine().save().LoadIntDict("AllStates");
        if (!saved) return -1;
        for (auto& [k, v] : *saved)
            if (k == static_cast<int32_t>(s)) return v;
        return -1;
    }
    // No object holds an input lock (the curtain's and the loading canvas's presets hold one while
    // they play).
    static bool NoLockHeld() { return Input().lockObjectIDs.empty(); }
    eng::SpriteRenderer* Renderer(const std::string& path) {
        eng::GameObject* go = h.Find(path);
        return go ? go->GetComponent<eng::SpriteRenderer>() : nullptr;
    }
};

}  // namespace gametest
