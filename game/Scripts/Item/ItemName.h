#pragma once
// The inventory items. Values are the keys of the saved "ItemFirstGetStates" record. Each item has
// a get state and a use state in StateName (IsGet.../IsUse...); which states an item panel entry
// watches is content of the item panel. `Cockscrew` is the corkscrew (its states say Corkscrew);
// `Wine` and `HelloSheet_Close` are the closed forms of `Wine_Open` and `HelloSheet`.
#include <cstdint>
#include <vector>

#include "engine/content/Enum.h"

namespace Trevalo::Scripts::Item {

enum class ItemName : int32_t {
    Batch_Raindeer = 0,
    Batch_Santa = 1,
    Batch_Snowman = 2,
    Coin_Bird = 3,
    Coin_Cake = 4,
    Coin_Fireplace = 5,
    Coin_Handbell = 6,
    Cockscrew = 7,
    Driver = 8,
    HelloSheet = 9,
    HelloSheet_Close = 10,
    Key_Blue = 11,
    Key_Fireplace = 12,
    Key_Pink = 13,
    Match = 14,
    OrgelHandle = 15,
    Raindeer = 16,
    Wine = 17,
    Wine_Open = 18,
};

// Every member, in ascending order of value.
const std::vector<ItemName>& ItemNamesAscending();

}  // namespace Trevalo::Scripts::Item

XE_ENUM(Trevalo::Scripts::Item::ItemName,
        {"Batch_Raindeer", Trevalo::Scripts::Item::ItemName::Batch_Raindeer},
        {"Batch_Santa", Trevalo::Scripts::Item::ItemName::Batch_Santa},
        {"Batch_Snowman", Trevalo::Scripts::Item::ItemName::Batch_Snowman},
        {"Coin_Bird", Trevalo::Scripts::Item::ItemName::Coin_Bird},
        {"Coin_Cake", Trevalo::Scripts::Item::ItemName::Coin_Cake},
        {"Coin_Fireplace", Trevalo::Scripts::Item::ItemName::Coin_Fireplace},
        {"Coin_Handbell", Trevalo::Scripts::Item::ItemName::Coin_Handbell},
        {"Cockscrew", Trevalo::Scripts::Item::ItemName::Cockscrew},
        {"Driver", Trevalo::Scripts::Item::ItemName::Driver},
        {"HelloSheet", Trevalo::Scripts::Item::ItemName::HelloSheet},
        {"HelloSheet_Close", Trevalo::Scripts::Item::ItemName::HelloSheet_Close},
        {"Key_Blue", Trevalo::Scripts::Item::ItemName::Key_Blue},
        {"Key_Fireplace", Trevalo::Scripts::Item::ItemName::Key_Fireplace},
        {"Key_Pink", Trevalo::Scripts::Item::ItemName::Key_Pink},
        {"Match", Trevalo::Scripts::Item::ItemName::Match},
        {"OrgelHandle", Trevalo::Scripts::Item::ItemName::OrgelHandle},
        {"Raindeer", Trevalo::Scripts::Item::ItemName::Raindeer},
        {"Wine", Trevalo::Scripts::Item::ItemName::Wine},
        {"Wine_Open", Trevalo::Scripts::Item::ItemName::Wine_Open})
