#pragma once
// The store addresses of the menu's review link and the title's other-apps link: settings of the
// content (settings.json, "store": {"appPage": "...", "makerPage": "..."}), handed to the
// platform's address opener as they are. A missing or empty setting is logged and opens nothing.
#include <string>

namespace Trevalo::Scripts::UI::MainGame::Menu {

class StoreLink {
public:
    static constexpr const char* kAppPage = "appPage";      // the game's own store page
    static constexpr const char* kMakerPage = "makerPage";  // the maker's page with its other apps

    // The address under settings "store"/`key`; "" when it is not set.
    static std::string Address(const std::string& key);
    // Opens that address; false (logged) when it is not set.
    static bool Open(const std::string& key);
};

}  // namespace Trevalo::Scripts::UI::MainGame::Menu
