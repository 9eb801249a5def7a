// A small deterministic random source: the same .synth file always renders the same samples, so
// builds are reproducible and a clip changes only when its description does.
#pragma once

#include <cstdint>
#include <string_view>

namespace synth {

class Rng {
public:
    explicit Rng(uint64_t seed = 0x9e3779b97f4a7c15ull) : state_(seed ? seed : 1) {}

    // Seeds from a name (the clip's file name), mixed with a number (the voice's index).
    static Rng FromName(std::string_view name, uint64_t salt) {
        uint64_t h = 1469598103934665603ull;
        for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return Rng(h ^ (salt * 0x9e3779b97f4a7c15ull));
    }

    uint64_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    // Uniform in [0, 1).
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    // Uniform in [-1, 1).
    double Bipolar() { return Uniform() * 2.0 - 1.0; }

private:
    uint64_t state_;
};

}  // namespace synth
