// Driver command on the game's input gate:
//   expect-input locked|free   whether the input lock registry holds the gate closed (any lock
//                              holder or flag); a failure says what holds it
#include <string>

#include "Scripts/Managers/InputManager.h"
#include "engine/automation/Driver.h"

namespace Trevalo::Scripts::Managers {

namespace {

const bool kRegistered = [] {
    eng::Driver::Register("expect-input", [](eng::Driver&, const eng::Driver::Args& a) -> std::string {
        if (a.words.size() != 1 || (a.words[0] != "locked" && a.words[0] != "free"))
            return "usage: expect-input locked|free";
        auto* input = InputManager::ExistingInstance();
        if (!input) return "no InputManager in the loaded scenes";
        const bool locked = !input->CanInput();
        if (locked == (a.words[0] == "locked")) return "";
        return locked ? "input is locked: " + input->DescribeLock()
                      : std::string("input is free, expected locked");
    });
    return true;
}();

}  // namespace

}  // namespace Trevalo::Scripts::Managers
