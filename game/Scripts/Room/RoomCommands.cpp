// Driver commands on the room views of the main game:
//   view                       prints "view NAME" (the root object of the view shown)
//   view TEMPLATE              shows that view instead of the one shown, as a move would (no
//                              sound, no state check): c1_Wall or Templates/Rooms/c1/c1_Wall;
//                              then waits 0.4 s, so the view has started
//   expect-view NAME           fails unless exactly one view is shown and it is NAME
//   tap-move left|right|back   taps that move button (it must be shown and the tap must land),
//                              then waits 0.4 s, so the next view has started
#include <string>
#include <vector>

#include "Scripts/Managers/InputManager.h"
#include "Scripts/Room/RoomBase.h"
#include "engine/automation/Driver.h"
#include "engine/core/Engine.h"

namespace Trevalo::Scripts::Room {

namespace {

// Names of the views shown (destroyed ones no longer count).
std::vector<std::string> ShownViews(eng::Engine& e) {
    std::vector<std::string> names;
    for (RoomBase* r : e.FindObjectsOfType<RoomBase>())
        if (!r->gameObject()->IsDestroyPending()) names.push_back(r->gameObject()->root()->name());
    return names;
}

std::string Describe(const std::vector<std::string>& views) {
    if (views.empty()) return "no view is shown";
    if (views.size() == 1) return "the view shown is '" + views[0] + "'";
    std::string s;
    for (auto& v : views) s += (s.empty() ? "" : ", ") + ("'" + v + "'");
    return "several views are shown: " + s;
}

const bool kRegistered = [] {
    eng::Driver::RegisterTask("view", [](eng::Driver& d, eng::Driver::Args a) -> eng::DriverTask {
        if (a.words.empty()) {
            auto views = ShownViews(d.engine());
            d.Print(views.size() == 1 ? "view " + views[0] : Describe(views));
            co_return "";
        }
        if (a.words.size() != 1) co_return "usage: view [TEMPLATE]";
        std::string path = a.words[0];
        // A bare view name lives in its room's folder: c3_Clock_Zoom is Templates/Rooms/c3/c3_Clock_Zoom.
        if (path.find('/') == std::string::npos) {
            auto room = path.substr(0, path.find('_'));
            path = "Templates/Rooms/" + room + "/" + path;
        }
        std::string err;
        eng::TemplateRef tmpl = d.engine().assets().LoadTemplate(path, &err);
        if (!tmpl) co_return "view: " + err;
        std::vector<eng::GameObject*> old;
        for (RoomBase* r : d.engine().FindObjectsOfType<RoomBase>())
            if (!r->gameObject()->IsDestroyPending()) old.push_back(r->gameObject()->root());
        if (old.empty()) co_return "view: no view is shown to replace (is the main game open?)";
        if (auto* input = Managers::InputManager::Instance()) {
            input->IsDestroyingRoom(true);
            input->IsLoadingRoom(true);
        }
        eng::GameObject* view = d.engine().Instantiate(tmpl);
        RoomBase::CheckCreatedView(view, tmpl);
        for (auto* o : old) d.engine().Destroy(o);
        co_return co_await d.WaitTask(0.4);
    });
    eng::Driver::Register("expect-view", [](eng::Driver& d, const eng::Driver::Args& a) -> std::string {
        if (a.words.size() != 1) return "usage: expect-view NAME";
        auto views = ShownViews(d.engine());
        if (views.size() == 1 && views[0] == a.words[0]) return "";
        return "expected view '" + a.words[0] + "', " + Describe(views);
    });
    eng::Driver::RegisterTask("tap-move", [](eng::Driver& d, eng::Driver::Args a) -> eng::DriverTask {
        static const char* kUsage = "usage: tap-move left|right|back";
        if (a.words.size() != 1) co_return kUsage;
        std::string button;
        if (a.words[0] == "left")
            button = "MovePanel/LeftButton";
        else if (a.words[0] == "right")
            button = "MovePanel/RightButton";
        else if (a.words[0] == "back")
            button = "MovePanel/BackButton";
        else
            co_return kUsage;
        std::string err;
        eng::GameObject* go = d.Resolve(button, err);
        if (!go) co_return err;
        if (!go->activeInHierarchy())
            co_return "the " + a.words[0] + " move button is hidden; " + Describe(ShownViews(d.engine()));
        if (auto failed = co_await d.TapTask(button, true); !failed.empty()) co_return failed;
        co_return co_await d.WaitTask(0.4);
    });
    return true;
}();

}  // namespace

}  // namespace Trevalo::Scripts::Room
