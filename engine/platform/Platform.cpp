/*
 * Records and logs an address before trying to open it, so a failed attempt is listed too; without
 * an opener it is only recorded, with no warning.
 */
#include "engine/platform/Platform.h"

#include "engine/platform/Log.h"

namespace eng {

void Platform::OpenURL(const std::string& url) {
    opened_.push_back(url);
    Log::Info("OpenURL: " + url);
    if (opener_ && !opener_(url)) Log::Warning("OpenURL: the platform could not open " + url);
}

NetworkReachability Platform::internetReachability() const {
    if (networkOverride_)
        return *networkOverride_ ? NetworkReachability::ReachableViaLocalAreaNetwork
                                 : NetworkReachability::NotReachable;
    return DeviceReachability();
}

}  // namespace eng
