// Driver commands on the hint selection of the loaded main game scene:
//   hint              prints "hint NAME", the current topic (NoHint when every step is done)
//   expect-hint NAME  fails with "hint is X, expected NAME" on a mismatch
#include <string>

#include "Scripts/Hint/HintManager.h"
#include "engine/automation/Driver.h"

namespace Trevalo::Scripts::Hint {

namespace {

// The current topic's name, or "" and the reason in `error`.
std::string CurrentTopic(std::string& error) {
    HintManager* hints = HintManager::ExistingInstance();
    if (!hints) {
        error = "no HintManager in the loaded scenes";
        return "";
    }
    return eng::EnumName(hints->GetCurrenHintName());
}

const bool kRegistered = [] {
    eng::Driver::Register("hint", [](eng::Driver& d, const eng::Driver::Args& a) -> std::string {
        if (!a.words.empty()) return "usage: hint";
        std::string error;
        std::string topic = CurrentTopic(error);
        if (!error.empty()) return error;
        d.Print("hint " + topic);
        return "";
    });
    eng::Driver::Register("expect-hint", [](eng::Driver&, const eng::Driver::Args& a) -> std::string {
        if (a.words.size() != 1) return "usage: expect-hint NAME";
        if (!eng::EnumFromName<HintName>(a.words[0])) return "unknown hint name '" + a.words[0] + "'";
        std::string error;
        std::string topic = CurrentTopic(error);
        if (!error.empty()) return error;
        if (topic == a.words[0]) return "";
        return "hint is " + topic + ", expected " + a.words[0];
    });
    return true;
}();

}  // namespace

}  // namespace Trevalo::Scripts::Hint
