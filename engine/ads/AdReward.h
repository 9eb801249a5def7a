#pragma once
// What the network grants when a rewarded video has been watched to the end.
#include <string>

namespace eng {

struct AdReward {
    std::string type = "reward";
    double amount = 1;
};

}  // namespace eng
