#pragma once
// What the game tells the page it runs in (web/xe_library.js does the telling; web/page.js shows
// it to the player and keeps it where tests and benchmarks read it, on `window.xe`).
//
// LIMITATIONS: only in the web build; the page shows at most one notice of each kind at a time.
#include <string>

namespace eng {

class WebPage {
public:
    // The game has presented its first frame: the page drops its loading screen and notes the
    // time since navigation start (xe.firstFrameMs).
    static void FirstFramePresented();
    // A script handed over by xe.runScript has ended with the driver's exit code.
    static void ScriptEnded(int code);
    // The game has stopped for good (a content error, an unexpected error): the page says so.
    static void Stopped(const std::string& message);
    // Something the player should know that does not stop the game ("storage", "webgl"): shown
    // as a notice over the game until dismissed.
    static void Notice(const std::string& kind, const std::string& text);
    // Opens an address in a new tab (http, https and mailto only; see SdlUrlOpener::Allowed).
    static bool OpenUrl(const std::string& url);
    // How long the pass that ended with this frame took (WebRunner::RecordPasses).
    static void PassTimed(long long frame, double ms);
    // Whether the browser says it is online.
    static bool Online();
};

}  // namespace eng
