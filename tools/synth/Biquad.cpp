/*
 * Derives the coefficients of a second-order filter and runs it sample by sample. Set leaves the
 * stored inputs and outputs alone, so a sweep can call it between Process calls without restarting
 * the filter.
 */
#include "tools/synth/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

void Biquad::Set(FilterType type, double frequency, double q, double sampleRate) {
    const double f = std::clamp(frequency, 10.0, 0.45 * sampleRate);
    const double w = 2.0 * std::numbers::pi * f / sampleRate;
    const double cw = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (type) {
        case FilterType::LowPass:
            b0 = b2 = (1 - cw) / 2, b1 = 1 - cw;
            break;
        case FilterType::HighPass:
            b0 = b2 = (1 + cw) / 2, b1 = -(1 + cw);
            break;
        case FilterType::BandPass:
            b0 = alpha, b1 = 0, b2 = -alpha;
            break;
    }
    const double a0 = 1 + alpha;
    // Dividing by a0 here spares Process that division on every sample.
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0;
    a1_ = -2 * cw / a0, a2_ = (1 - alpha) / a0;
}

double Biquad::Process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older slots are filled first; otherwise both would hold the newest value.
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
}

}  // namespace synth
