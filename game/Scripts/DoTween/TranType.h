#pragma once
// The kind of object a tween preset sits on: an ordinary scene object (a sprite with a plain
// transform) or a UI element with a rectangle transform.
#include <cstdint>

#include "engine/content/Enum.h"

namespace Trevalo::Scripts::DoTween {

enum class TranType : int32_t {
    TRAN = 0,
    RECT_TRAN = 1,
};

}  // namespace Trevalo::Scripts::DoTween

XE_ENUM(Trevalo::Scripts::DoTween::TranType, {"TRAN", Trevalo::Scripts::DoTween::TranType::TRAN},
        {"RECT_TRAN", Trevalo::Scripts::DoTween::TranType::RECT_TRAN})
