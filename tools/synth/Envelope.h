// An amplitude envelope. With sustain 0 it is attack/decay: a linear rise over `attack`, then a
// fall to exactly 0 over `decay` (a power curve, close to a struck sound's exponential fall but
// ending at 0 so that a clip never stops on a step). With sustain > 0 it is ADSR: rise, fall to
// the sustain level, hold until the gate ends, then release to 0. A gate shorter than the
// attack/decay shape starts the release early from wherever the level is. Times in seconds.
#pragma once

#include <limits>

namespace synth {

struct Envelope {
    double attack = 0;
    double decay = 0.1;
    double sustain = 0;  // level 0..1
    double release = 0;
    double gate = std::numeric_limits<double>::infinity();  // when the release starts
    double curve = 2;  // decay/release shape: 1 linear, larger falls faster at first

    // Seconds from the start until the level is back at 0 for good.
    double Length() const;
    // The level at `t` seconds after the start, in [0, 1].
    double At(double t) const;

private:
    double Held(double t) const;  // the level ignoring the gate
};

}  // namespace synth
