/*
 * Keeps one journal and one table of actions for the process, which recorders write to and read
 * from. AddRecorded makes an object with a recorder on it, and JournalOf picks lines out by hook.
 * Because the state outlives each test, ClearRecorders has to run between tests.
 */
#include "unit/engine/core/Recorder.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"

namespace eng::test {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

std::map<std::string, RecorderActions>& Actions() {
    static std::map<std::string, RecorderActions> actions;
    return actions;
}

void ClearRecorders() {
    Journal().clear();
    Actions().clear();
}

Recorder* AddRecorded(Engine& e, const std::string& id, GameObject* parent) {
    GameObject* go = e.CreateObject(id, parent);
    auto r = std::make_unique<Recorder>();
    // Set before AddComponent, which can run Awake at once, and that hook already uses the id.
    r->id = id;
    return static_cast<Recorder*>(go->AddComponent(std::move(r)));
}

std::vector<std::string> JournalOf(const std::string& prefix) {
    std::vector<std::string> out;
    // The space after the prefix makes it match whole hook names: "On" does not find "OnEnable A".
    for (auto& l : Journal())
        if (l.rfind(prefix + " ", 0) == 0) out.push_back(l);
    return out;
}

}  // namespace eng::test

XE_COMPONENT(eng::test::Recorder, "Test.Core.Recorder")
