#pragma once
// Which properties a tween preset animates: any combination of the four flags, 0 for none.
// The bit of value 1 is not used.
#include <cstdint>

#include "engine/content/Enum.h"

namespace Trevalo::Scripts::DoTween {

enum class TweenType : int32_t {
    MOVE = 2,
    ROTATE = 4,
    SCALE = 8,
    FADE = 16,
};

constexpr TweenType operator|(TweenType a, TweenType b) {
    return static_cast<TweenType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

// True when `set` holds every bit of `flag`.
constexpr bool HasFlag(TweenType set, TweenType flag) {
    return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}

}  // namespace Trevalo::Scripts::DoTween

XE_FLAGS(Trevalo::Scripts::DoTween::TweenType, {"MOVE", Trevalo::Scripts::DoTween::TweenType::MOVE},
         {"ROTATE", Trevalo::Scripts::DoTween::TweenType::ROTATE},
         {"SCALE", Trevalo::Scripts::DoTween::TweenType::SCALE},
         {"FADE", Trevalo::Scripts::DoTween::TweenType::FADE})
