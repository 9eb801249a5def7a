#pragma once
// What the game asks of the device: screen size and safe area, opening an address, network
// reachability, the data folder. The window backend fills in the real values; headless runs use
// the configured screen and record the addresses they would open.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

// The device's own answer, from the build's platform folder: posix/ (a network interface other
// than loopback is up) or web/ (the browser says it is online).
NetworkReachability DeviceReachability();

class Platform {
public:
    explicit Platform(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

    const std::filesystem::path& dataDir() const { return dataDir_; }

    Rect safeArea() const { return safeArea_; }
    void SetSafeArea(Rect r) { safeArea_ = r; }

    // Hands the address to the platform's opener (the window backend sets one that uses
    // SDL_OpenURL; never a shell). Every address is also recorded and logged.
    void OpenURL(const std::string& url);
    void SetUrlOpener(std::function<bool(const std::string&)> opener) { opener_ = std::move(opener); }
    const std::vector<std::string>& openedUrls() const { return opened_; }

    // DeviceReachability(), unless overridden (tests, settings).
    NetworkReachability internetReachability() const;
    void SetNetworkOverride(std::optional<bool> reachable) { networkOverride_ = reachable; }

private:
    std::filesystem::path dataDir_;
    Rect safeArea_{0, 0, 1080, 1920};
    std::function<bool(const std::string&)> opener_;
    std::vector<std::string> opened_;
    std::optional<bool> networkOverride_;
};

}  // namespace eng
