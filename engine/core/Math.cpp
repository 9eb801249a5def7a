/*
 * Formats a vector with two decimals per component, truncating at 95 characters.
 */
#include "engine/core/Math.h"

#include <cstdio>

namespace eng {

std::string Vec3::ToString() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", x, y, z);
    return buf;
}

}  // namespace eng
