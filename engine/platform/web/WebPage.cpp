/*
 * Forwards the game's static calls to C functions implemented in JavaScript, turning strings into
 * C pointers and int results into bools; it keeps no state.
 */
#include "engine/platform/web/WebPage.h"

#include "engine/platform/Log.h"
#include "engine/platform/sdl/SdlUrlOpener.h"

// Implemented in web/xe_library.js.
extern "C" {
void xe_page_first_frame();
void xe_page_script_ended(int code);
void xe_page_stopped(const char* message);
void xe_page_notice(const char* kind, const char* text);
int xe_page_open_url(const char* url);
int xe_page_online();
void xe_page_pass(double frame, double ms);
}

namespace eng {

void WebPage::FirstFramePresented() {
    xe_page_first_frame();
}

void WebPage::ScriptEnded(int code) {
    xe_page_script_ended(code);
}

void WebPage::Stopped(const std::string& message) {
    // The pointer is good only while the caller's string lives, so the text must be read during
    // the call.
    xe_page_stopped(message.c_str());
}

void WebPage::Notice(const std::string& kind, const std::string& text) {
    xe_page_notice(kind.c_str(), text.c_str());
}

bool WebPage::OpenUrl(const std::string& url) {
    // Checked first, so a refused address never reaches the browser.
    if (!SdlUrlOpener::Allowed(url)) {
        Log::Warning("OpenURL: refused " + url + " (only http, https and mailto addresses are opened)");
        return false;
    }
    if (!xe_page_open_url(url.c_str())) {
        Log::Warning("OpenURL: the browser blocked the new tab for " + url);
        return false;
    }
    return true;
}

void WebPage::PassTimed(long long frame, double ms) {
    // A double crosses to JavaScript as one plain number, unlike a 64-bit integer; whole counts
    // stay exact up to 2^53.
    xe_page_pass(static_cast<double>(frame), ms);
}

bool WebPage::Online() {
    return xe_page_online() != 0;
}

}  // namespace eng
