// A second-order filter (the audio-EQ cookbook's low-pass, high-pass and band-pass with constant
// 0 dB peak gain). Coefficients may be reset while running, which is how swept filters move.
#pragma once

namespace synth {

enum class FilterType { LowPass, HighPass, BandPass };

class Biquad {
public:
    // `frequency` is clamped into (10 Hz, 0.45 × sample rate) so that a sweep past Nyquist stays
    // stable; `q` must be > 0.
    void Set(FilterType type, double frequency, double q, double sampleRate);
    double Process(double x);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace synth
