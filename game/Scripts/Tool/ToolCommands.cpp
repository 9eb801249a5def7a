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
    eng::Driver::RegisterTask("key", [](eng::Driver& d, eng::Driver::Args a) -> eng::DriverTask {
        static const std::pair<const char*, eng::Key> kKeys[] = {
            {"Q", eng::Key::Q}, {"P", eng::Key::P}, {"F11", eng::Key::F11}, {"Escape", eng::Key::Escape}};
        if (a.words.size() != 1) co_return "usage: key Q|P|F11|Escape";
        for (auto& [name, key] : kKeys)
            if (a.words[0] == name) {
                d.engine().input().PushKey(key, true);
                co_await d.NextFrame();
                d.engine().input().PushKey(key, false);
                co_return "";
            }
        co_return "unknown key '" + a.words[0] + "' (keys: Q, P, F11, Escape)";
    });
    return true;
}();

}  // namespace

}  // namespace Trevalo::Scripts::Tool
