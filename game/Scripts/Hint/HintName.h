/*
 * Defines the topic identifiers shared by the hint selection, the screen lookup and the saved
 * unlock lists, along with the name table that turns them into text and back. The number serves as
 * a list position and the name as the form used in logs and driver commands, so both are part of
 * the contract. The order of the values says nothing about the order of play, which comes from the
 * step list of the hint manager.
 */
#pragma once
// The hint topics. The saved unlock records ("hintReleaseStates", "answerReleaseStates") are lists
// indexed by these values, so members are numbered 0..40 without gaps and a change of the count
// makes every saved record rebuild. NoHint is "no current topic": every step of the game is done.
// Get_ obtain an item, Mystery_ solve a puzzle, Open_ open something, Use_ use an item on an
// object, Rotate_..._Lever turn the capsule machine's knob.
#include <cstdint>
#include <vector>

#include "engine/content/Enum.h"

namespace Trevalo::Scripts::Hint {

// The values run in blocks by prefix: Get_ 1 to 17, Mystery_ 18 to 26, Open_ 27, Use_ 28 to 36,
// Rotate_ 37 to 40. Inserting a member inside a block would shift the later numbers and give
// existing list positions another meaning; the next free value at the end is 41.
enum class HintName : int32_t {
    // Takes position 0 in the ascending list, so Get_Badge_Raindeer sits at index 1 and no offset
    // is needed between value and index. It is also the default topic of a step record, and
    // CreateScreen returns at once for it.
    NoHint = 0,
    Get_Badge_Raindeer = 1,
    Get_Badge_Santa = 2,
    Get_Badge_Snowman = 3,
    Get_Coin_Cake = 4,
    Get_Coin_Clock = 5,
    Get_Coin_Fireplace = 6,
    Get_Coin_Handbell = 7,
    Get_Driver_Capsule = 8,
    Get_Screw_Capsule = 9,
    Get_Match_Capsule = 10,
    Get_Hello_Capsule = 11,
    Get_Key_Blue = 12,
    Get_Key_Fireplace = 13,
    Get_Key_Red = 14,
    Get_OrgelHandle = 15,
    Get_Raindeer = 16,
    Get_Wine = 17,
    Mystery_Cake = 18,
    Mystery_Clock = 19,
    Mystery_Handbell = 20,
    Mystery_Hello = 21,
    Mystery_Orgel = 22,
    Mystery_Ornament = 23,
    Mystery_RMR = 24,
    Mystery_Snowman = 25,
    Mystery_Wine = 26,
    Open_Hello = 27,
    Use_Badges = 28,
    Use_Driver = 29,
    Use_Fireplace = 30,
    Use_Key_PinkBlue = 31,
    Use_Match = 32,
    Use_OrgelHandle = 33,
    Use_Raindeer = 34,
    Use_Screw = 35,
    Use_Wine = 36,
    Rotate_Cake_Lever = 37,
    Rotate_Clock_Lever = 38,
    Rotate_Handbell_Lever = 39,
    // The highest value: with NoHint at 0 there are 41 members, so a list indexed by topic needs
    // 41 entries, not 40.
    Rotate_Hello_Lever = 40,
};

// Every member, in ascending order of value (the order of the saved lists).
const std::vector<HintName>& HintNamesAscending();

}  // namespace Trevalo::Scripts::Hint

// Pairs each member with its text name and must be kept in step with the enum by hand.
// HintNamesAscending collects the registered members, so one left out here would be absent from
// that list and move the later ones down: without Get_Coin_Clock (5), Get_Coin_Fireplace (6) would
// land at index 5. The order of the rows doesn't matter to that list, because it is sorted by
// value.
XE_ENUM(Trevalo::Scripts::Hint::HintName,
        {"NoHint", Trevalo::Scripts::Hint::HintName::NoHint},
        {"Get_Badge_Raindeer", Trevalo::Scripts::Hint::HintName::Get_Badge_Raindeer},
        {"Get_Badge_Santa", Trevalo::Scripts::Hint::HintName::Get_Badge_Santa},
        {"Get_Badge_Snowman", Trevalo::Scripts::Hint::HintName::Get_Badge_Snowman},
        {"Get_Coin_Cake", Trevalo::Scripts::Hint::HintName::Get_Coin_Cake},
        {"Get_Coin_Clock", Trevalo::Scripts::Hint::HintName::Get_Coin_Clock},
        {"Get_Coin_Fireplace", Trevalo::Scripts::Hint::HintName::Get_Coin_Fireplace},
        {"Get_Coin_Handbell", Trevalo::Scripts::Hint::HintName::Get_Coin_Handbell},
        {"Get_Driver_Capsule", Trevalo::Scripts::Hint::HintName::Get_Driver_Capsule},
        {"Get_Screw_Capsule", Trevalo::Scripts::Hint::HintName::Get_Screw_Capsule},
        {"Get_Match_Capsule", Trevalo::Scripts::Hint::HintName::Get_Match_Capsule},
        {"Get_Hello_Capsule", Trevalo::Scripts::Hint::HintName::Get_Hello_Capsule},
        {"Get_Key_Blue", Trevalo::Scripts::Hint::HintName::Get_Key_Blue},
        {"Get_Key_Fireplace", Trevalo::Scripts::Hint::HintName::Get_Key_Fireplace},
        {"Get_Key_Red", Trevalo::Scripts::Hint::HintName::Get_Key_Red},
        {"Get_OrgelHandle", Trevalo::Scripts::Hint::HintName::Get_OrgelHandle},
        {"Get_Raindeer", Trevalo::Scripts::Hint::HintName::Get_Raindeer},
        {"Get_Wine", Trevalo::Scripts::Hint::HintName::Get_Wine},
        {"Mystery_Cake", Trevalo::Scripts::Hint::HintName::Mystery_Cake},
        {"Mystery_Clock", Trevalo::Scripts::Hint::HintName::Mystery_Clock},
        {"Mystery_Handbell", Trevalo::Scripts::Hint::HintName::Mystery_Handbell},
        {"Mystery_Hello", Trevalo::Scripts::Hint::HintName::Mystery_Hello},
        {"Mystery_Orgel", Trevalo::Scripts::Hint::HintName::Mystery_Orgel},
        {"Mystery_Ornament", Trevalo::Scripts::Hint::HintName::Mystery_Ornament},
        {"Mystery_RMR", Trevalo::Scripts::Hint::HintName::Mystery_RMR},
        {"Mystery_Snowman", Trevalo::Scripts::Hint::HintName::Mystery_Snowman},
        {"Mystery_Wine", Trevalo::Scripts::Hint::HintName::Mystery_Wine},
        {"Open_Hello", Trevalo::Scripts::Hint::HintName::Open_Hello},
        {"Use_Badges", Trevalo::Scripts::Hint::HintName::Use_Badges},
        {"Use_Driver", Trevalo::Scripts::Hint::HintName::Use_Driver},
        {"Use_Fireplace", Trevalo::Scripts::Hint::HintName::Use_Fireplace},
        {"Use_Key_PinkBlue", Trevalo::Scripts::Hint::HintName::Use_Key_PinkBlue},
        {"Use_Match", Trevalo::Scripts::Hint::HintName::Use_Match},
        {"Use_OrgelHandle", Trevalo::Scripts::Hint::HintName::Use_OrgelHandle},
        {"Use_Raindeer", Trevalo::Scripts::Hint::HintName::Use_Raindeer},
        {"Use_Screw", Trevalo::Scripts::Hint::HintName::Use_Screw},
        {"Use_Wine", Trevalo::Scripts::Hint::HintName::Use_Wine},
        {"Rotate_Cake_Lever", Trevalo::Scripts::Hint::HintName::Rotate_Cake_Lever},
        {"Rotate_Clock_Lever", Trevalo::Scripts::Hint::HintName::Rotate_Clock_Lever},
        {"Rotate_Handbell_Lever", Trevalo::Scripts::Hint::HintName::Rotate_Handbell_Lever},
        {"Rotate_Hello_Lever", Trevalo::Scripts::Hint::HintName::Rotate_Hello_Lever})
