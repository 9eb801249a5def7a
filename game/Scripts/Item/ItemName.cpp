/*
 * Builds the item list once, on the first call, sorted by value so its order does not depend on
 * how XE_ENUM lists the members.
 */
#include "Scripts/Item/ItemName.h"

#include <algorithm>

namespace Trevalo::Scripts::Item {

const std::vector<ItemName>& ItemNamesAscending() {
    static const std::vector<ItemName> sorted = [] {
        std::vector<ItemName> v;
        for (const auto& [name, value] : eng::EnumMembers<ItemName>()) v.push_back(value);
        std::sort(v.begin(), v.end());
        return v;
    }();
    return sorted;
}

}  // namespace Trevalo::Scripts::Item
