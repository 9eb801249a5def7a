// Driver command for the keyboard shortcuts of the developer tools:
//   key Q|P|F11|Escape   a key press through the engine's input: down in one frame (run at once),
//                        up in the next
#include <string>

#include "engine/automation/Driver.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace Trevalo::Scripts::Tool {

namespace {

const bool kRegistered = [] {
    eng::Driver::Register("key", [](eng::Driver& d, const eng::Driver::Args& a) -> std::string {
        static const std::pair<const char*, eng::Key> kKeys[] = {
            {"Q", eng::Key::Q}, {"P", eng::Key::P}, {"F11", eng::Key::F11}, {"Escape", eng::Key::Escape}};
        if (a.words.size() != 1) return "usage: key Q|P|F11|Escape";
        for (auto& [name, key] : kKeys)
            if (a.words[0] == name) {
                eng::Input& input = d.engine().input();
                input.PushKey(key, true);
                d.engine().Frame();
                input.PushKey(key, false);
                return "";
            }
        return "unknown key '" + a.words[0] + "' (keys: Q, P, F11, Escape)";
    });
    return true;
}();

}  // namespace

}  // namespace Trevalo::Scripts::Tool
