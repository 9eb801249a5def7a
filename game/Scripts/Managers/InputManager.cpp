/*
 * Derives a single open or closed input state from a list of lock ids and a set of flags, and
 * applies it to the scene object that delivers pointer events. The flag setters and lock calls
 * store their change first and then run CheckCanInput, which recomputes canInput and hands it to
 * ChangeInputValidation. Scene unloads enter through an observer installed in Awake, which drops
 * whatever the departed objects still held. DescribeLock reads the same state back as text, and a
 * launch hook offers that text to the automation driver.
 */
#include "Scripts/Managers/InputManager.h"

#include <algorithm>

#include "engine/automation/Driver.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::Managers {

void InputManager::Awake() {
    // A duplicate goes on with its setup; it is destroyed at frame end.
    const bool registered = CreateDontDestroyOnLoad();
    lockObjectIDs.clear();
    eng::Engine::Get().input().multiTouchEnabled = false;
    if (!registered) return;
    // The observer may be called after this component is gone, so it captures a reference that is
    // resolved on each call instead of a raw `this`.
    eng::Ref<InputManager> self(this);
    eng::Engine::Get().AddSceneUnloadObserver([self](const std::string& sceneName) {
        if (InputManager* m = self.Get()) m->ReleaseSceneLocks(sceneName);
    });
}

void InputManager::ReleaseSceneLocks(const std::string& sceneName) {
    std::string released;
    auto note = [&](const std::string& what) { released += (released.empty() ? "" : ", ") + what; };
    // The index advances only past a kept id, because an erase moves the next id into slot i. With
    // ids 5, 8, 9 where 5 and 8 are gone, i stays 0 for two erases and then steps over 9.
    for (size_t i = 0; i < lockObjectIDs.size();) {
        if (eng::Object::FindById(lockObjectIDs[i])) {
            ++i;  // a holder that lives on (the loading canvas) releases its own lock
            continue;
        }
        note("the lock of #" + std::to_string(lockObjectIDs[i]));
        lockObjectIDs.erase(lockObjectIDs.begin() + static_cast<long>(i));
    }
    // The free value is a parameter because canMoveRoom rests at true while the others rest at
    // false. Flags are written directly, not through their setters, so the gate is recomputed
    // once, after everything is released.
    auto clear = [&](bool& flag, bool freeValue, const char* name) {
        if (flag == freeValue) return;
        flag = freeValue;
        note(name);
    };
    clear(isAnimating, false, "isAnimating");
    clear(isLoadingRoom, false, "isLoadingRoom");
    clear(isDestroyingRoom, false, "isDestroyingRoom");
    clear(canMoveRoom, true, "canMoveRoom");
    if (released.empty()) return;
    eng::Log::Info("InputManager: scene '" + sceneName + "' went while its objects held " + released +
                   "; released");
    CheckCanInput();
}

void InputManager::IsAnimating(bool value) {
    isAnimating = value;
    CheckCanInput();
}

void InputManager::IsLoadingScene(bool value) {
    isLoadingScene = value;
    CheckCanInput();
}

void InputManager::IsLoadingRoom(bool value) {
    isLoadingRoom = value;
    CheckCanInput();
}

void InputManager::IsDestroyingRoom(bool value) {
    isDestroyingRoom = value;
    CheckCanInput();
}

void InputManager::CanMoveRoom(bool value) {
    canMoveRoom = value;
    CheckCanInput();
}

void InputManager::AddLockID(int lockObjectID) {
    // Keeps ids unique: RemoveLockID erases one entry, so a second copy would keep the gate closed
    // after its holder let go.
    if (std::find(lockObjectIDs.begin(), lockObjectIDs.end(), lockObjectID) != lockObjectIDs.end()) return;
    lockObjectIDs.push_back(lockObjectID);
    CheckCanInput();
}

void InputManager::RemoveLockID(int lockObjectID) {
    auto it = std::find(lockObjectIDs.begin(), lockObjectIDs.end(), lockObjectID);
    if (it != lockObjectIDs.end()) lockObjectIDs.erase(it);
    CheckCanInput();
}

void InputManager::CheckCanInput() {
    // With id 42 listed and no flag set this is false; once 42 is removed it turns true, unless
    // another id or flag remains.
    canInput =
        lockObjectIDs.empty() && !isLoadingScene && !isLoadingRoom && !isDestroyingRoom && !isAnimating;
    ChangeInputValidation();
}

void InputManager::ChangeInputValidation() {
    eng::GameObject* dispatcher = _eventSystemObj.Get();
    // canInput has already changed by this point, so without the object CanInput() reports the new
    // value although no activation took place.
    if (!dispatcher) {
        eng::Log::Error(
            "InputManager on '" + gameObject()->Path() +
            "': field '_eventSystemObj' is not set or its object was destroyed; input cannot be " +
            (canInput ? "opened" : "blocked"));
        return;
    }
    dispatcher->SetActive(canInput);
}

std::string InputManager::DescribeLock() const {
    std::string locks;
    for (int id : lockObjectIDs) {
        auto* go = dynamic_cast<eng::GameObject*>(eng::Object::FindById(id));
        locks += (locks.empty() ? "" : ", ") +
                 (go ? "'" + go->Path() + "'" : std::string("(destroyed object)")) + " #" +
                 std::to_string(id);
    }
    std::string flags;
    auto flag = [&](bool set, const char* name) {
        if (set) flags += (flags.empty() ? "" : ", ") + std::string(name);
    };
    flag(isAnimating, "isAnimating");
    flag(isLoadingScene, "isLoadingScene");
    flag(isLoadingRoom, "isLoadingRoom");
    flag(isDestroyingRoom, "isDestroyingRoom");
    std::string out;
    if (!locks.empty()) out = "locks: " + locks;
    if (!flags.empty()) out += (out.empty() ? "" : "; ") + ("flags: " + flags);
    // canInput is a stored result and the fields are public, so a direct write without
    // CheckCanInput can leave it out of step with the locks and flags; the last wording covers
    // that case.
    if (out.empty()) out = canInput ? "input is free" : "no lock or flag held, but the gate was not reopened";
    if (!canMoveRoom) out += "; canMoveRoom is false";
    return out;
}

namespace {
// The driver names what holds the gate when a tap does not land. Installed at every launch, so a
// tool that replaced the describer meanwhile does not leave the next launch without it.
const bool kLockDescriberInstalled = [] {
    eng::App::AddLaunchHook([](eng::App&) {
        // Captures no manager: the instance is looked up at each call, so the text comes from
        // whichever one exists then.
        eng::Driver::SetLockDescriber([]() -> std::string {
            if (!eng::Engine::Current()) return "";
            InputManager* m = InputManager::ExistingInstance();
            if (!m) return "no InputManager in the loaded scenes";
            return m->DescribeLock();
        });
    });
    return true;
}();
}  // namespace

}  // namespace Trevalo::Scripts::Managers

XE_COMPONENT(Trevalo::Scripts::Managers::InputManager, "Trevalo.Scripts.Managers.InputManager")
