/*
 * Hooks the game's own checks into the random-input tester through a static initializer, so no
 * other code has to call it. Each check returns an empty string when all is well, or a sentence
 * naming the first problem. The table checks look only at the present moment, while the object
 * check carries its state from one call to the next.
 */
#include "Scripts/State/MonkeyInvariants.h"

#include <map>
#include <memory>
#include <string>

#include "Scripts/Hint/HintReleaseManager.h"
#include "Scripts/Managers/InputManager.h"
#include "Scripts/Managers/StateManager.h"
#include "Scripts/Room/RoomBase.h"
#include "engine/automation/Monkey.h"
#include "engine/content/Enum.h"
#include "engine/core/Engine.h"

namespace Trevalo::Scripts::State {

namespace {

using Hint::HintName;
using Hint::HintReleaseManager;
using Managers::InputManager;
using Managers::StateManager;


// Equal counts together with the presence of each member also rule out foreign keys: a table with
// a stranger in a member's place has the right count but fails the second test.
template <class Table, class E>
std::string CheckTable(const Table& table, const char* what) {
    const auto& members = eng::EnumMembers<E>();
    if (table.Count() != members.size())
        return std::string(what) + " holds " + std::to_string(table.Count()) + " entries, expected " +
               std::to_string(members.size());
    for (auto& [name, value] : members)
        if (!table.ContainsKey(value)) return std::string(what) + " lacks " + name;
    return "";
}

// With no live StateManager the loop has nothing to visit and the check passes.
std::string StateTable(eng::Engine& e) {
    for (auto* sm : e.FindObjectsOfType<StateManager>())
        if (auto why = CheckTable<StateManager::StateTable, StateName>(sm->allStates, "allStates"); !why.empty())
            return why;
    return "";
}

std::string HintRecords(eng::Engine& e) {
    for (auto* hr : e.FindObjectsOfType<HintReleaseManager>()) {
        if (auto why = CheckTable<HintReleaseManager::ReleaseTable, HintName>(hr->hintReleaseStates,
                                                                              "hintReleaseStates");
            !why.empty())
            return why;
        if (auto why = CheckTable<HintReleaseManager::ReleaseTable, HintName>(hr->answerReleaseStates,
                                                                              "answerReleaseStates");
            !why.empty())
            return why;
    }
    return "";
}

// Object counts after settled moves, per view, over the whole run (relaunches included).
struct LeakWatch {
    uint64_t generation = 0;
    bool moving = false;
    std::map<std::string, size_t> first;

    // Works as a small state machine: a raised room flag sets moving, and the first call that
    // finds both flags clear again takes one count. Calls with no move behind them return early,
    // so objects that come and go within a view are not measured.
    std::string Check(eng::Engine& e) {
        if (e.generation() != generation) {  // a relaunch: a move in flight died with the process
            generation = e.generation();
            moving = false;
        }
        auto* input = e.FindObjectOfType<InputManager>();
        if (!input) {
            moving = false;
            return "";
        }
        if (input->IsLoadingRoom() || input->IsDestroyingRoom()) {
            moving = true;
            return "";
        }
        if (!moving) return "";
        moving = false;
        auto* room = e.FindObjectOfType<Room::RoomBase>();
        if (!room) return "";
        const std::string view = room->gameObject()->name();
        const size_t count = e.ObjectCount();
        // emplace leaves an existing entry alone, so the baseline stays the first count and slow
        // growth adds up against it. With a first count of 200, 250 objects pass and 251 fail.
        auto [it, fresh] = first.emplace(view, count);
        if (!fresh && count > it->second + MonkeyInvariants::kLeakBound)
            return "after the move to '" + view + "' the scene holds " + std::to_string(count) +
                   " objects; the first settled visit of that view held " + std::to_string(it->second) +
                   " (allowed growth " + std::to_string(MonkeyInvariants::kLeakBound) + ")";
        return "";
    }
};

std::vector<eng::Monkey::LockExcuse> Excuses(eng::Engine& e) {
    std::vector<eng::Monkey::LockExcuse> out;
    if (auto* input = e.FindObjectOfType<InputManager>()) {
        if (input->IsAnimating()) out.push_back({"isAnimating", MonkeyInvariants::kAnimatingSeconds});
        if (input->IsLoadingScene()) out.push_back({"isLoadingScene", MonkeyInvariants::kLoadingSceneSeconds});
    }
    return out;
}

const bool kRegistered = (eng::Monkey::AddGameHook(&MonkeyInvariants::Install), true);

}  // namespace

void MonkeyInvariants::Install(eng::Monkey& monkey) {
    monkey.AddInvariant("state table", &StateTable);
    monkey.AddInvariant("hint records", &HintRecords);
    // Shared with the lambda so that the watch outlives this call; each monkey gets its own
    // baselines.
    auto leaks = std::make_shared<LeakWatch>();
    monkey.AddInvariant("object leak", [leaks](eng::Engine& e) { return leaks->Check(e); });
    monkey.AddLockExcuses(&Excuses);
}

}  // namespace Trevalo::Scripts::State
