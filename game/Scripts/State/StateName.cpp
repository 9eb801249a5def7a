/*
 * Builds the list of StateName values once, sorted by number and not by declaration, and returns
 * that same list on later calls.
 */
#include "Scripts/State/StateName.h"

#include <algorithm>

namespace Trevalo::Scripts::State {

const std::vector<StateName>& StateNamesAscending() {
    static const std::vector<StateName> sorted = [] {
        std::vector<StateName> v;
        for (const auto& [name, value] : eng::EnumMembers<StateName>()) v.push_back(value);
        std::sort(v.begin(), v.end());
        return v;
    }();
    return sorted;
}

}  // namespace Trevalo::Scripts::State
