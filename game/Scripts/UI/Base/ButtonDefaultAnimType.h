#pragma once
// The press animation a button plays on every click.
#include <cstdint>

#include "engine/content/Enum.h"

namespace Trevalo::Scripts::UI::Base {

enum class ButtonDefaultAnimType : int32_t {
    NONE = 0,    // no press animation, no input lock
    PUNCH1 = 1,  // a 0.3 s scale punch that holds the input lock while it runs
};

}  // namespace Trevalo::Scripts::UI::Base

XE_ENUM(Trevalo::Scripts::UI::Base::ButtonDefaultAnimType,
        {"NONE", Trevalo::Scripts::UI::Base::ButtonDefaultAnimType::NONE},
        {"PUNCH1", Trevalo::Scripts::UI::Base::ButtonDefaultAnimType::PUNCH1})
