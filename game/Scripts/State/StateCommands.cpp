// Driver commands on the state table of the loaded main game scene:
//   state NAME               prints "state NAME = VALUE"
//   expect-state NAME VALUE  fails with "state NAME is X, expected VALUE" on a mismatch
//   set-state NAME VALUE     writes through the notifying indexer, as a game write would
#include <charconv>
#include <cstdint>
#include <string>

#include "Scripts/Managers/StateManager.h"
#include "engine/automation/Driver.h"
#include "engine/platform/ParseNumber.h"

namespace Trevalo::Scripts::State {

namespace {

using Managers::StateManager;

// Resolves the manager and the member; "" on success, else the reason.
std::string Lookup(const std::string& name, StateManager*& manager, StateName& member) {
    manager = StateManager::ExistingInstance();
    if (!manager) return "no StateManager in the loaded scenes";
    auto m = eng::EnumFromName<StateName>(name);
    if (!m) return "unknown state name '" + name + "'";
    member = *m;
    if (!manager->allStates.ContainsKey(member))
        return "the state table has no entry '" + name + "' (the StateManager has not restored its table)";
    return "";
}

const bool kRegistered = [] {
    eng::Driver::Register("state", [](eng::Driver& d, const eng::Driver::Args& a) -> std::string {
        if (a.words.size() != 1) return "usage: state NAME";
        StateManager* sm = nullptr;
        StateName member{};
        if (auto err = Lookup(a.words[0], sm, member); !err.empty()) return err;
        d.Print("state " + a.words[0] + " = " + std::to_string(sm->allStates.Get(member)));
        return "";
    });
    eng::Driver::Register("expect-state", [](eng::Driver&, const eng::Driver::Args& a) -> std::string {
        int32_t want = 0;
        if (a.words.size() != 2 || !eng::ParseWholeNumber(a.words[1], want)) return "usage: expect-state NAME VALUE";
        StateManager* sm = nullptr;
        StateName member{};
        if (auto err = Lookup(a.words[0], sm, member); !err.empty()) return err;
        int32_t have = sm->allStates.Get(member);
        if (have == want) return "";
        return "state " + a.words[0] + " is " + std::to_string(have) + ", expected " + a.words[1];
    });
    eng::Driver::Register("set-state", [](eng::Driver&, const eng::Driver::Args& a) -> std::string {
        int32_t value = 0;
        if (a.words.size() != 2 || !eng::ParseWholeNumber(a.words[1], value)) return "usage: set-state NAME VALUE";
        StateManager* sm = nullptr;
        StateName member{};
        if (auto err = Lookup(a.words[0], sm, member); !err.empty()) return err;
        sm->allStates[member] = value;
        return "";
    });
    return true;
}();

}  // namespace

}  // namespace Trevalo::Scripts::State
