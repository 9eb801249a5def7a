// One band-limited oscillator: a phase that advances by frequency / sample rate per sample and a
// waveform read at that phase. Square and saw use polyBLEP corrections so that high notes do not
// alias into audible whistles; noise is white and ignores the frequency.
#pragma once

#include "tools/synth/Rng.h"

namespace synth {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };

class Oscillator {
public:
    explicit Oscillator(Waveform wave, double startPhase = 0, Rng rng = Rng())
        : wave_(wave), phase_(startPhase), rng_(rng) {}

    // The next sample in [-1, 1] at `frequency` Hz; the frequency may change on every call.
    double Next(double frequency, double sampleRate);

private:
    Waveform wave_;
    double phase_;  // [0, 1)
    Rng rng_;
};

}  // namespace synth
