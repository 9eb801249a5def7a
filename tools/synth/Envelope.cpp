/*
 * Computes an envelope's level and total length; At follows Held until the gate ends, then scales
 * the level reached there down to 0.
 */
#include "tools/synth/Envelope.h"

#include <algorithm>
#include <cmath>

namespace synth {

double Envelope::Length() const {
    if (sustain <= 0) {
        const double natural = attack + decay;
        return gate < natural ? gate + release : natural;
    }
    return (std::isinf(gate) ? attack + decay : gate) + release;
}

double Envelope::Held(double t) const {
    if (t < 0) return 0;
    // With attack 0 this branch is never taken, so nothing divides by zero.
    if (t < attack) return t / attack;
    t -= attack;
    if (sustain <= 0) return t < decay ? std::pow(1.0 - t / decay, curve) : 0.0;
    if (t < decay) return 1.0 - (1.0 - sustain) * (t / decay);
    return sustain;
}

double Envelope::At(double t) const {
    if (t < 0) return 0;
    // A sustained envelope with an infinite gate releases right after its decay, which keeps
    // Length finite.
    const double end = sustain > 0 && std::isinf(gate) ? attack + decay : gate;
    if (t < end) return Held(t);
    if (release <= 0) return 0;
    const double r = (t - end) / release;
    return r >= 1 ? 0.0 : Held(end) * std::pow(1.0 - r, curve);
}

}  // namespace synth
