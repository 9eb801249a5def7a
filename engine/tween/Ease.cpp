/*
 * Turns linear progress into eased progress for every curve in the enumeration. The two-argument
 * EaseValue picks each family's usual shape values and hands over to the four-argument form, which
 * checks the ease, replaces Unset and dispatches to one helper per curve family. The helpers are
 * pure functions of their arguments. The only state is the global default, so SetDefaultEase
 * alters what later evaluations of Unset return.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979f;
// Makes InBack dip to about -0.1 (near t = 0.42) and OutBack rise to about 1.1.
constexpr float kBackOvershoot = 1.70158f;

// Never Unset, since SetDefaultEase refuses it; replacing Unset once is therefore enough.
Ease g_default = Ease::OutQuad;

float Pow(float b, int e) {
    float r = 1;
    for (int i = 0; i < e; ++i) r *= b;
    return r;
}

// Polynomial in, out and in-out of degree n (quad 2 ... quint 5).
float InPow(float t, int n) {
    return Pow(t, n);
}
float OutPow(float t, int n) {
    return 1 - Pow(1 - t, n);
}
float InOutPow(float t, int n) {
    // The factor 2^(n-1) makes the halves meet at 0.5: for n = 3, 4 * 0.125 = 0.5 from the left
    // and 1 - 1/2 from the right.
    return t < 0.5f ? Pow(2, n - 1) * Pow(t, n) : 1 - Pow(-2 * t + 2, n) / 2;
}

// Four parabolas of equal steepness. Each later branch shifts t to its arc's centre, so the arc
// starts and ends at 1 and dips to the added constant: at t = 2/2.75 the shift leaves 0.5/2.75,
// and 7.5625 * 0.0331 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic: a sine wave of `period` whose envelope grows (in) or decays (out) exponentially.
// An amplitude below 1 would not reach the end value, so it is raised to 1.
float Elastic(Ease e, float t, float amplitude, float period) {
    const bool inOut = e == Ease::InOutElastic;
    float p = period > 0 ? period : (inOut ? 0.45f : 0.3f);
    float a = amplitude;
    float s;
    if (a < 1) {
        a = 1;
        s = p / 4;
    } else {
        // The shift s makes wave(0) equal -1/a, so the out curve starts at a * (-1/a) + 1 = 0 and
        // the in-out halves meet at 0.5. With a = 1 this is the p / 4 above.
        s = p / (2 * kPi) * std::asin(1 / a);
    }
    auto wave = [&](float x) { return std::sin((x - s) * 2 * kPi / p); };
    if (e == Ease::InElastic) {
        float x = t - 1;
        return -(a * std::exp2(10 * x) * wave(x));
    }
    if (e == Ease::OutElastic) return a * std::exp2(-10 * t) * wave(t) + 1;
    float x = 2 * t - 1;
    if (x < 0) return -0.5f * a * std::exp2(10 * x) * wave(x);
    return a * std::exp2(-10 * x) * wave(x) * 0.5f + 1;
}

float Back(Ease e, float t, float s) {
    if (e == Ease::InBack) return (s + 1) * t * t * t - s * t * t;
    if (e == Ease::OutBack) {
        float x = t - 1;
        return 1 + (s + 1) * x * x * x + s * x * x;
    }
    // Each half is scaled by 1/2, which would also halve the overshoot; the larger c brings it
    // back to about 10% for the usual s.
    float c = s * 1.525f;
    if (t < 0.5f) {
        float x = 2 * t;
        return x * x * ((c + 1) * x - c) / 2;
    }
    float x = 2 * t - 2;
    return (x * x * ((c + 1) * x + c) + 2) / 2;
}

// n + 1 equal parts, alternately up to a peak and down to 0 (see the header).
float FlashCurve(Ease e, float t, float flashes, float decay) {
    // Rounds to whole flashes, 2.4 to 2; negative and NaN counts become 0.
    const int n = static_cast<int>(std::lround(std::max(0.0f, flashes)));
    const int parts = n + 1;
    decay = std::clamp(decay, -1.0f, 1.0f);
    // With 4 flashes there are 5 parts and peaks at points 1, 3 and 5. Decay 0.5 gives heights
    // 0.6, 0.8 and 1; decay -0.5 gives 0.9, 0.7 and 1.
    auto height = [&](int point) -> float {  // value at the end of part point - 1
        if (point % 2 == 0) return 0;
        if (point == parts) return 1;  // ending up: exactly the end value
        float f = static_cast<float>(point) / static_cast<float>(parts);
        return decay >= 0 ? 1 - decay * (1 - f) : 1 + decay * f;
    };
    float scaled = t * static_cast<float>(parts);
    // The product can round up to `parts` when t is just below 1; the cap keeps part + 1 a valid
    // point.
    int part = std::min(parts - 1, static_cast<int>(scaled));
    float u = scaled - static_cast<float>(part);
    switch (e) {
        case Ease::InFlash:
            u = u * u;
            break;
        case Ease::OutFlash:
            u = 1 - (1 - u) * (1 - u);
            break;
        case Ease::InOutFlash:
            u = InOutPow(u, 2);
            break;
        default:
            break;
    }
    // On a falling part `from` is the peak, so the easing of u follows the direction of travel.
    float from = height(part), to = height(part + 1);
    return from + (to - from) * u;
}

}  // namespace

// Relies on Unset being the first enumerator and InOutFlash the last; a curve added outside that
// range would be rejected.
bool IsEase(Ease ease) {
    const int v = static_cast<int>(ease);
    return v >= static_cast<int>(Ease::Unset) && v <= static_cast<int>(Ease::InOutFlash);
}

float EaseValue(Ease ease, float t) {
    // Must come before the shape is chosen: a flash default would otherwise receive 1.70158, which
    // rounds to 2 flashes.
    if (ease == Ease::Unset) ease = g_default;
    const bool flash =
        ease == Ease::Flash || ease == Ease::InFlash || ease == Ease::OutFlash || ease == Ease::InOutFlash;
    const bool elastic = ease == Ease::InElastic || ease == Ease::OutElastic || ease == Ease::InOutElastic;
    return EaseValue(ease, t, flash ? 0.0f : (elastic ? 1.0f : kBackOvershoot), 0.0f);
}

float EaseValue(Ease ease, float t, float overshootOrAmplitude, float period) {
    // Checked before t, so a bad ease throws even at the end points.
    if (!IsEase(ease))
        throw std::out_of_range("EaseValue: ease " + std::to_string(static_cast<int>(ease)) +
                                " is not an ease curve");
    if (ease == Ease::Unset) ease = g_default;
    // Exact end points for every curve (exponential and elastic forms only approach them).
    if (!(t > 0)) return 0;  // also NaN
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Unset:
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            return std::exp2(10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            // 4 * t * t stays below 1 in this half, keeping the square root real; both halves give
            // 0.5 at the middle.
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - Pow(-2 * t + 2, 2)) + 1) / 2;
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic:
            return Elastic(ease, t, overshootOrAmplitude, period);
        case Ease::InBack:
        case Ease::OutBack:
        case Ease::InOutBack:
            return Back(ease, t, overshootOrAmplitude);
        case Ease::InBounce:
            // OutBounce turned half a revolution, so the small bounces come first.
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash:
            return FlashCurve(ease, t, overshootOrAmplitude, period);
    }
    return t;
}

Ease DefaultEase() {
    return g_default;
}

void SetDefaultEase(Ease e) {
    // Throws before assigning, so a rejected value leaves the current default in place.
    if (e == Ease::Unset || !IsEase(e))
        throw std::invalid_argument("SetDefaultEase: e must be an ease curve, got " +
                                    std::to_string(static_cast<int>(e)));
    g_default = e;
}

}  // namespace eng
