#pragma once
// Why a load or a show failed: the network's own text (may be empty).
#include <string>

namespace eng {

struct AdError {
    std::string message;
};

}  // namespace eng
