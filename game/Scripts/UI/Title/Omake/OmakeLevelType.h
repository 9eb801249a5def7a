#pragma once
// The two levels of the spot-the-mistakes game; each has a game screen template of its own.
#include <cstdint>

#include "engine/content/Enum.h"

namespace Trevalo::Scripts::UI::Title::Omake {

enum class OmakeLevelType : int32_t { Easy = 0, Difficult = 1 };

}  // namespace Trevalo::Scripts::UI::Title::Omake

XE_ENUM(Trevalo::Scripts::UI::Title::Omake::OmakeLevelType,
        {"Easy", Trevalo::Scripts::UI::Title::Omake::OmakeLevelType::Easy},
        {"Difficult", Trevalo::Scripts::UI::Title::Omake::OmakeLevelType::Difficult})
