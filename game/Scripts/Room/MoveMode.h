#pragma once
// Which move buttons a room view shows.
#include <cstdint>

#include "engine/content/Enum.h"

namespace Trevalo::Scripts::Room {

enum class MoveMode : int32_t {
    LeftAndRight = 0,  // left and right: a wall of the room
    Back = 1,          // back only: a close-up
    None = 2,          // none: a scripted view that leaves by itself
};

}  // namespace Trevalo::Scripts::Room

XE_ENUM(Trevalo::Scripts::Room::MoveMode, {"LeftAndRight", Trevalo::Scripts::Room::MoveMode::LeftAndRight},
        {"Back", Trevalo::Scripts::Room::MoveMode::Back}, {"None", Trevalo::Scripts::Room::MoveMode::None})
