#pragma once
// The game's one input gate. Touches reach buttons and room objects only while `canInput` is
// true, and `canInput` is true exactly when no object holds a lock (`lockObjectIDs` is empty) and
// none of isAnimating, isLoadingScene, isLoadingRoom, isDestroyingRoom is set. The gate is applied
// by activating or deactivating `_eventSystemObj`, the object carrying the engine's pointer-event
// dispatcher: while it is inactive no pointer event is delivered at all. No button tests the gate
// itself.
//
// Lock holders are identified by the instance id of their scene object; a holder is held once
// however often it adds itself, and released by one removal. `canMoveRoom` does not close the
// gate: the move buttons test it.
//
// A singleton that survives scene loads; it is expected in the first scene that loads. Its
// creation step also switches multi-touch off, so a second finger is ignored while one is down.
//
// A scene that goes takes its lock holders with it: once its objects are destroyed (before the
// next scene's objects exist), the locks they held are released, since nothing left could ever
// release them. That is the lock ids of objects no longer alive, isAnimating (a clear or scripted
// sequence whose timers went with the scene), the room flags and canMoveRoom. isLoadingScene stays:
// it is held across the change on purpose and cleared by the arriving scene.
#include <string>
#include <vector>

#include "Scripts/Tools/SingletonMonoBehaviour.h"
#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"

namespace Trevalo::Scripts::Managers {

class InputManager : public Tools::SingletonMonoBehaviour<InputManager> {
public:
    bool canInput = true;
    bool isAnimating = false;       // a scripted or puzzle-clear sequence plays
    bool isLoadingScene = false;    // a scene change is under way
    bool isLoadingRoom = false;     // a new room view is being created
    bool isDestroyingRoom = false;  // the previous room view is being removed
    bool canMoveRoom = true;        // the room move buttons may act (not part of canInput)
    std::vector<int> lockObjectIDs;
    // Editor-set: the object carrying the EventSystem.
    eng::Ref<eng::GameObject> _eventSystemObj;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("_eventSystemObj", &C::_eventSystemObj);
    }

    bool CanInput() const { return canInput; }
    // Each write stores the value and recomputes the gate (CheckCanInput).
    bool IsAnimating() const { return isAnimating; }
    void IsAnimating(bool value);
    bool IsLoadingScene() const { return isLoadingScene; }
    void IsLoadingScene(bool value);
    bool IsLoadingRoom() const { return isLoadingRoom; }
    void IsLoadingRoom(bool value);
    bool IsDestroyingRoom() const { return isDestroyingRoom; }
    void IsDestroyingRoom(bool value);
    bool CanMoveRoom() const { return canMoveRoom; }
    void CanMoveRoom(bool value);

    // Adds a lock holder (the instance id of its scene object); nothing when it already holds one.
    void AddLockID(int lockObjectID);
    // Removes a lock holder if present, and recomputes the gate in every case.
    void RemoveLockID(int lockObjectID);
    // Recomputes canInput from the lock list and the flags, then applies it.
    void CheckCanInput();
    // Activates _eventSystemObj when canInput is true, deactivates it otherwise. An unset or
    // destroyed _eventSystemObj is logged as an error (the gate cannot close without it).
    void ChangeInputValidation();

    // Creation step: registers (surviving scene loads; a duplicate goes on but is destroyed at the
    // end of the frame), starts with an empty lock list, switches multi-touch off. The registered
    // copy also hooks the engine's scene switches (ReleaseSceneLocks).
    void Awake() override;

    // Releases what the objects of the scene that went held (see above), logs what it released
    // and recomputes the gate. Run by the scene switch; `sceneName` names the scene that went.
    void ReleaseSceneLocks(const std::string& sceneName);

    // What holds the gate closed, in words ("locks: 'Canvas/OkButton' #42; flags: isLoadingScene"),
    // or "input is free". Used by the automation driver's failure messages.
    std::string DescribeLock() const;
};

}  // namespace Trevalo::Scripts::Managers
