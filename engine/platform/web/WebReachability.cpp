// Reachability in a browser: what navigator.onLine says (a phone's browser knows whether it has a
// network; it cannot tell the carrier's from a local one, so online counts as the local network).
#include "engine/platform/Platform.h"
#include "engine/platform/web/WebPage.h"

namespace eng {

NetworkReachability DeviceReachability() {
    return WebPage::Online() ? NetworkReachability::ReachableViaLocalAreaNetwork
                             : NetworkReachability::NotReachable;
}

}  // namespace eng
