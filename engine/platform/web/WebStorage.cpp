#include "engine/platform/web/WebStorage.h"

#include <emscripten/emscripten.h>

#include "engine/platform/Log.h"
#include "engine/platform/web/WebPage.h"

// Implemented in web/xe_library.js; they call back into the xe_web_storage_* functions below.
extern "C" {
void xe_storage_open(const char* dir);
void xe_storage_flush();
}

namespace eng {

namespace {
std::function<void(bool)>& Ready() {
    static std::function<void(bool)> ready;
    return ready;
}
bool g_persistent = false;
bool g_flushFailed = false;  // said once until a flush succeeds again
}  // namespace

void WebStorage::Open(const std::filesystem::path& dir, std::function<void(bool)> ready) {
    Ready() = std::move(ready);
    xe_storage_open(dir.string().c_str());
}

void WebStorage::Flush() {
    if (g_persistent) xe_storage_flush();
}

bool WebStorage::persistent() {
    return g_persistent;
}

}  // namespace eng

// Called by the page once the folder is read in (ok) or found unusable (why).
extern "C" EMSCRIPTEN_KEEPALIVE void xe_web_storage_opened(int ok, const char* why) {
    using namespace eng;
    g_persistent = ok != 0;
    if (!g_persistent) {
        Log::Warning(std::string("Storage: the browser's storage cannot be used (") + why +
                     "); progress is kept in memory only and will be lost when the page closes");
        // The why is for the log; the player gets what it means.
        WebPage::Notice(
            "storage",
            "This browser does not let the game keep your progress here (a private window, or site "
            "data switched off). You can play, but closing the page loses your progress.");
    }
    if (auto ready = std::move(Ready())) ready(g_persistent);
}

// Called by the page after every flush it ran.
extern "C" EMSCRIPTEN_KEEPALIVE void xe_web_storage_flushed(int ok, const char* why) {
    using namespace eng;
    if (ok) {
        if (g_flushFailed) Log::Info("Storage: progress is written to the browser's storage again");
        g_flushFailed = false;
        return;
    }
    if (g_flushFailed) return;
    g_flushFailed = true;
    Log::Warning(std::string("Storage: progress could not be written to the browser's storage (") + why +
                 "); the next save tries again");
    WebPage::Notice(
        "storage",
        "Your progress could not be saved in this browser (is its storage full?). The game tries again "
        "at the next save.");
}
