#pragma once
// Which banner an ad manager operation addresses.
#include <cstdint>

#include "engine/content/Enum.h"

namespace Trevalo::Scripts::Ads::Admob {

enum class BannerPos : int32_t { Top = 0, Bottom = 1 };

}  // namespace Trevalo::Scripts::Ads::Admob

XE_ENUM(Trevalo::Scripts::Ads::Admob::BannerPos, {"Top", Trevalo::Scripts::Ads::Admob::BannerPos::Top},
        {"Bottom", Trevalo::Scripts::Ads::Admob::BannerPos::Bottom})
