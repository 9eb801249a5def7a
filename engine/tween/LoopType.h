#pragma once
// How a sequence's next pass starts: Restart jumps back to the start values, Yoyo plays the pass
// backwards (then forwards again), Incremental continues from the end values by the same change.
#include "engine/content/Enum.h"

namespace eng {

enum class LoopType { Restart, Yoyo, Incremental };

}  // namespace eng

XE_ENUM(eng::LoopType, {"Restart", eng::LoopType::Restart}, {"Yoyo", eng::LoopType::Yoyo},
        {"Incremental", eng::LoopType::Incremental})
