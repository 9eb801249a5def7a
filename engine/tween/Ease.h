#pragma once
// Ease curves: t in [0, 1] -> eased progress, 0 at 0 and 1 at 1 for every curve (elastic and back
// overshoot in between; t outside [0, 1] is clamped).
//
// Shape parameters: the two-argument form uses each curve's usual shape (back overshoot 1.70158,
// elastic amplitude 1 and period 0.3, or 0.45 for in-out, no flashes). The explicit form takes
// `overshootOrAmplitude` as the back overshoot, the elastic amplitude or the number of flashes,
// and `period` as the elastic period (0: the usual one) or the flash decay (-1 to 1).
//
// The flash curves blink: with n flashes the curve runs up and down n + 1 times in equal parts
// (Flash straight, InFlash speeding up, OutFlash slowing down, InOutFlash both in each part). No
// flashes is a single pass up; an odd number of flashes ends back at 0. A positive decay makes
// the early peaks lower, a negative one the late peaks.
#include "engine/content/Enum.h"

namespace eng {

// clang-format off
enum class Ease {
    Unset,  // use the global default
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
};
// clang-format on

// Unset is evaluated with the global default. A value outside the enumeration throws
// std::out_of_range naming the argument.
float EaseValue(Ease ease, float t);
float EaseValue(Ease ease, float t, float overshootOrAmplitude, float period = 0.0f);

// True for the curve names above (Unset included); false for casts of other numbers.
bool IsEase(Ease ease);

// The ease used where none is chosen; OutQuad unless content sets another ("defaultEase" in
// settings.json, read by the tween facility at its first update). Each new TweenManager starts
// from OutQuad. Setting Unset throws std::invalid_argument naming the argument.
Ease DefaultEase();
void SetDefaultEase(Ease e);

}  // namespace eng

XE_ENUM(eng::Ease, {"Unset", eng::Ease::Unset}, {"Linear", eng::Ease::Linear}, {"InSine", eng::Ease::InSine},
        {"OutSine", eng::Ease::OutSine}, {"InOutSine", eng::Ease::InOutSine}, {"InQuad", eng::Ease::InQuad},
        {"OutQuad", eng::Ease::OutQuad}, {"InOutQuad", eng::Ease::InOutQuad}, {"InCubic", eng::Ease::InCubic},
        {"OutCubic", eng::Ease::OutCubic}, {"InOutCubic", eng::Ease::InOutCubic},
        {"InQuart", eng::Ease::InQuart}, {"OutQuart", eng::Ease::OutQuart},
        {"InOutQuart", eng::Ease::InOutQuart}, {"InQuint", eng::Ease::InQuint},
        {"OutQuint", eng::Ease::OutQuint}, {"InOutQuint", eng::Ease::InOutQuint},
        {"InExpo", eng::Ease::InExpo}, {"OutExpo", eng::Ease::OutExpo}, {"InOutExpo", eng::Ease::InOutExpo},
        {"InCirc", eng::Ease::InCirc}, {"OutCirc", eng::Ease::OutCirc}, {"InOutCirc", eng::Ease::InOutCirc},
        {"InElastic", eng::Ease::InElastic}, {"OutElastic", eng::Ease::OutElastic},
        {"InOutElastic", eng::Ease::InOutElastic}, {"InBack", eng::Ease::InBack},
        {"OutBack", eng::Ease::OutBack}, {"InOutBack", eng::Ease::InOutBack},
        {"InBounce", eng::Ease::InBounce}, {"OutBounce", eng::Ease::OutBounce},
        {"InOutBounce", eng::Ease::InOutBounce}, {"Flash", eng::Ease::Flash}, {"InFlash", eng::Ease::InFlash},
        {"OutFlash", eng::Ease::OutFlash}, {"InOutFlash", eng::Ease::InOutFlash})
