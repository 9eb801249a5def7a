/*
 * Tests an address with Allowed and passes it to SDL_OpenURL only if it qualifies; Open logs the
 * reason for either kind of failure.
 */
#include "engine/platform/sdl/SdlUrlOpener.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/platform/Log.h"

namespace eng {

bool SdlUrlOpener::Allowed(const std::string& url) {
    // The unsigned type matters: as signed chars, UTF-8 bytes from 0x80 up would be negative and
    // be refused as control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    auto colon = url.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    std::string rest = url.substr(colon + 1);
    if (scheme == "mailto") return !rest.empty();
    if (scheme != "http" && scheme != "https") return false;
    // A host must follow the slashes.
    return rest.size() > 2 && rest.compare(0, 2, "//") == 0 && rest[2] != '/';
}

bool SdlUrlOpener::Open(const std::string& url) {
    if (!Allowed(url)) {
        Log::Warning("OpenURL: refused " + url + " (only http, https and mailto addresses are opened)");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning(std::string("OpenURL: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace eng
