/*
 * Looks an address up in the engine's settings on each call and passes it to the platform. Open
 * relies on Address turning every unusable entry into an empty string.
 */
#include "Scripts/UI/MainGame/Menu/StoreLink.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

namespace Trevalo::Scripts::UI::MainGame::Menu {

std::string StoreLink::Address(const std::string& key) {
    const auto& settings = eng::Engine::Get().settings();
    auto store = settings.find("store");
    if (store == settings.end() || !store->is_object()) return "";
    auto value = store->find(key);
    // A value of another type counts as unset: "appPage": 5 gives "" just as a missing key does,
    // so the get below only ever sees a string.
    if (value == store->end() || !value->is_string()) return "";
    return value->get<std::string>();
}

bool StoreLink::Open(const std::string& key) {
    std::string address = Address(key);
    if (address.empty()) {
        eng::Log::Error("settings.json: \"store\": \"" + key +
                        "\" is not set to an address; nothing is opened");
        return false;
    }
    eng::Engine::Get().platform().OpenURL(address);
    return true;
}

}  // namespace Trevalo::Scripts::UI::MainGame::Menu
