/*
 * Builds the ascending topic list from the enum's registered members, once, on first use.
 */
#include "Scripts/Hint/HintName.h"

#include <algorithm>

namespace Trevalo::Scripts::Hint {

const std::vector<HintName>& HintNamesAscending() {
    // Callers share this one list by reference; it lives until program exit.
    static const std::vector<HintName> sorted = [] {
        std::vector<HintName> v;
        for (const auto& [name, value] : eng::EnumMembers<HintName>()) v.push_back(value);
        std::sort(v.begin(), v.end());
        return v;
    }();
    return sorted;
}

}  // namespace Trevalo::Scripts::Hint
