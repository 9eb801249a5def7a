#pragma once
// Which preset of a tween preset component a sequence builder reads.
#include <cstdint>

#include "engine/content/Enum.h"

namespace Trevalo::Scripts::DoTween {

enum class AnimType : int32_t {
    SHOW = 0,
    HIDE = 1,
};

}  // namespace Trevalo::Scripts::DoTween

XE_ENUM(Trevalo::Scripts::DoTween::AnimType, {"SHOW", Trevalo::Scripts::DoTween::AnimType::SHOW},
        {"HIDE", Trevalo::Scripts::DoTween::AnimType::HIDE})
