#pragma once
// Ease curves: t in [0, 1] -> eased progress (0 at 0, 1 at 1; elastic and back overshoot).
// The flash curves blink: they run back and forth `overshoot` times within the tween
// (default 0 flashes = a single linear pass), with `period` shaping the decay (default 0).
namespace eng {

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

float EaseValue(Ease ease, float t, float overshootOrAmplitude = 1.70158f, float period = 0.0f);

// The ease used where none is chosen; OutQuad unless content sets another ("defaultEase" in
// settings.json).
Ease DefaultEase();
void SetDefaultEase(Ease e);

}  // namespace eng
