// Driver commands on the open how-to screen:
//   expect-howto-page N|none   the screen's currentPage; none: no how-to screen is open
//   expect-demo running|off    whether the item-use demonstration of the screen is enabled
#include <charconv>
#include <string>
#include <vector>

#include "Scripts/UI/HowTo/AnimExplainUseItem.h"
#include "Scripts/UI/MainGame/HowTo/HowToCanvas.h"
#include "engine/automation/Driver.h"
#include "engine/core/Engine.h"

namespace Trevalo::Scripts::UI::MainGame::HowTo {

namespace {

// The screens that are open and not on their way out.
std::vector<HowToCanvas*> OpenScreens(eng::Engine& e) {
    std::vector<HowToCanvas*> out;
    // Objects waiting for destruction can still be found, so they are filtered out; a screen
    // counts as closed from the moment its destruction is requested.
    for (auto* c : e.FindObjectsOfType<HowToCanvas>())
        if (!c->gameObject()->IsDestroyPending()) out.push_back(c);
    return out;
}

// Sets out and returns an empty string only when exactly one screen is open; otherwise it returns
// the reason and leaves out untouched.
std::string One(eng::Engine& e, HowToCanvas*& out) {
    auto open = OpenScreens(e);
    if (open.empty()) return "no how-to screen is open";
    if (open.size() > 1) return std::to_string(open.size()) + " how-to screens are open";
    out = open.front();
    return "";
}

// Initialising this constant runs the lambda, which registers the commands without any explicit
// call; the value true only gives the constant something to hold. Each handler returns an empty
// string for success and a message for failure.
const bool kRegistered = [] {
    eng::Driver::Register("expect-howto-page", [](eng::Driver& d, const eng::Driver::Args& a) -> std::string {
        if (a.words.size() != 1) return "usage: expect-howto-page N|none";
        if (a.words[0] == "none") {
            // This form asks for no screens at all, so it bypasses One, which would report an
            // empty list as an error. If several are open, the message gives the page of the
            // first.
            auto open = OpenScreens(d.engine());
            return open.empty()
                       ? ""
                       : "a how-to screen is open on page " + std::to_string(open.front()->currentPage);
        }
        int want = 0;
        const std::string& w = a.words[0];
        if (std::from_chars(w.data(), w.data() + w.size(), want).ptr != w.data() + w.size())
            return "usage: expect-howto-page N|none";
        HowToCanvas* screen = nullptr;
        if (auto err = One(d.engine(), screen); !err.empty()) return err;
        // A screen whose Start has not run yet still has currentPage 0, so expecting page 1 fails
        // until it has started.
        if (screen->currentPage == want) return "";
        return "the how-to screen is on page " + std::to_string(screen->currentPage) + ", expected " + w;
    });
    eng::Driver::Register("expect-demo", [](eng::Driver& d, const eng::Driver::Args& a) -> std::string {
        if (a.words.size() != 1 || (a.words[0] != "running" && a.words[0] != "off"))
            return "usage: expect-demo running|off";
        HowToCanvas* screen = nullptr;
        if (auto err = One(d.engine(), screen); !err.empty()) return err;
        std::vector<UI::HowTo::AnimExplainUseItem*> demos;
        screen->gameObject()->GetComponentsInChildren(demos, true);
        if (demos.empty()) return "the how-to screen has no demonstration";
        // Reads the enabled flag of the first demonstration found, which HowToCanvas sets once the
        // demo page has finished appearing; it says nothing about how far the animation has got.
        const bool running = demos.front()->enabled();
        // Both sides are booleans: with "off" expected, the right side is false and matches a
        // disabled component.
        if (running == (a.words[0] == "running")) return "";
        return std::string("the demonstration is ") + (running ? "running" : "off") + ", expected " +
               a.words[0];
    });
    return true;
}();

}  // namespace

}  // namespace Trevalo::Scripts::UI::MainGame::HowTo
