#pragma once
// A component for lifecycle tests: writes "<Hook> <id>" into a shared journal for every hook, and
// runs the test's action for that hook (looked up by id, so objects loaded from content get them
// too).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace eng::test {

std::vector<std::string>& Journal();

struct RecorderActions {
    std::function<void()> awake, onEnable, start, update, onDisable, onDestroy;
};
// Actions by recorder id; cleared with ClearRecorders.
std::map<std::string, RecorderActions>& Actions();
void ClearRecorders();

class Recorder : public Component {
public:
    std::string id;
    template <class C>
    static void DeclareFields(Fields<C>& f) {
        f("id", &C::id);
    }

    void Awake() override { Hook("Awake", &RecorderActions::awake); }
    void OnEnable() override { Hook("OnEnable", &RecorderActions::onEnable); }
    void Start() override { Hook("Start", &RecorderActions::start); }
    void Update() override { Hook("Update", &RecorderActions::update); }
    void OnDisable() override { Hook("OnDisable", &RecorderActions::onDisable); }
    void OnDestroy() override { Hook("OnDestroy", &RecorderActions::onDestroy); }
    void OnApplicationPause(bool paused) override {
        Journal().push_back(std::string(paused ? "Pause " : "Resume ") + id);
    }
    void OnApplicationQuit() override { Journal().push_back("Quit " + id); }

private:
    void Hook(const char* name, std::function<void()> RecorderActions::*action) {
        Journal().push_back(std::string(name) + " " + id);
        auto it = Actions().find(id);
        if (it != Actions().end() && it->second.*action) (it->second.*action)();
    }
};

// A fresh object with a recorder `id` (top level, or under `parent`).
Recorder* AddRecorded(Engine& e, const std::string& id, GameObject* parent = nullptr);
// The journal lines that start with `prefix` ("Update", "Start"...), in order.
std::vector<std::string> JournalOf(const std::string& prefix);

}  // namespace eng::test
