/*
 * Carries out two device requests: opening an address and judging whether the network is up.
 * Opened addresses collect in opened_ in call order, whether or not an opener is set.
 */
#include "engine/platform/Platform.h"

#include <ifaddrs.h>
#include <net/if.h>

#include "engine/platform/Log.h"

namespace eng {

void Platform::OpenURL(const std::string& url) {
    opened_.push_back(url);
    Log::Info("OpenURL: " + url);
    if (opener_ && !opener_(url)) Log::Warning("OpenURL: the platform could not open " + url);
}

NetworkReachability Platform::internetReachability() const {
    // An override settles the answer first, so the machine's interfaces are not listed at all.
    if (networkOverride_)
        return *networkOverride_ ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        // getifaddrs can list an interface without an address; such an entry does not count.
        if (!i->ifa_addr) continue;
        unsigned flags = i->ifa_flags;
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) up = true;
    }
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace eng
