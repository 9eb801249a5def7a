#pragma once
// Game time. Headless runs advance by a fixed step (deterministic); a window advances by real
// time, capped so that a stall does not skip a whole scripted sequence at once.
#include <cstdint>

namespace eng {

struct Time {
    double time = 0.0;        // game seconds since launch
    float deltaTime = 0.0f;   // seconds of the frame being run
    int64_t frameCount = 0;   // frames completed since launch
    double realtimeSinceStartup = 0.0;
};

}  // namespace eng
