/*
 * Produces one sample per call from a phase in [0, 1) and then advances it; the jumps of saw and
 * square are smoothed by PolyBlep to reduce aliasing.
 */
#include "tools/synth/Oscillator.h"

#include <cmath>
#include <numbers>

namespace synth {

namespace {
// The polyBLEP residual around a discontinuity at phase 0, for a step of height 2.
double PolyBlep(double t, double dt) {
    // Runs from -1 at the jump to 0 one step later; the branch below mirrors this before the jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
}  // namespace

double Oscillator::Next(double frequency, double sampleRate) {
    const double dt = std::min(0.5, std::abs(frequency) / sampleRate);
    double out = 0;
    switch (wave_) {
        case Waveform::Sine:
            out = std::sin(2.0 * std::numbers::pi * phase_);
            break;
        case Waveform::Triangle:
            out = 1.0 - 4.0 * std::abs(phase_ - 0.5);
            break;
        case Waveform::Saw:
            // At phase 0 this gives -1 - (-1) = 0, the middle of the jump.
            out = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt);
            break;
        case Waveform::Square: {
            out = phase_ < 0.5 ? 1.0 : -1.0;
            out += PolyBlep(phase_, dt);
            // Moves the falling edge at 0.5 to phase 0, where PolyBlep expects it.
            double shifted = phase_ + 0.5;
            if (shifted >= 1.0) shifted -= 1.0;
            out -= PolyBlep(shifted, dt);
            break;
        }
        case Waveform::Noise:
            out = rng_.Bipolar();
            break;
    }
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= std::floor(phase_);
    return out;
}

}  // namespace synth
