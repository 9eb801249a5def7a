#pragma once
// Opens web and mail addresses with the desktop's handler (SDL_OpenURL, never a shell). Only
// http, https and mailto addresses without spaces or control characters are handed on: content
// and network data must not be able to start programs or open local files.
#include <string>

namespace eng {

class SdlUrlOpener {
public:
    static bool Allowed(const std::string& url);
    // False (logged) when refused or when the desktop could not open it.
    static bool Open(const std::string& url);
};

}  // namespace eng
