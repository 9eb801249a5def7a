// One sound event of a clip as the .synth file describes it: what makes the sound (waves mixed,
// an additive bell or a formant vowel), its pitch path, envelope, filters and modulation, and
// when it plays (once, repeated at a rhythm, or scattered at random). docs/audio.md lists the
// settings; all times are seconds, all frequencies Hz, all gains dB.
#pragma once

#include <string>
#include <vector>

#include "tools/synth/Envelope.h"
#include "tools/synth/Oscillator.h"

namespace synth {

enum class VoiceKind { Waves, Bell, Vowel };

struct WaveMix {
    Waveform wave = Waveform::Sine;
    double weight = 1;
};

struct Partial {
    double ratio = 1;  // × the fundamental
    double level = 1;  // linear amplitude
};

struct FilterSpec {
    enum Type { Low, High, Band } type = Band;
    double from = 1000, to = 1000;  // swept from → to over the voice's length
    double q = 0.707;
};

struct VoiceSpec {
    VoiceKind kind = VoiceKind::Waves;
    std::vector<WaveMix> waves;
    std::vector<Partial> partials;  // additive: every partial on every wave (sine default)
    std::vector<double> formants;   // Vowel: formant centres
    double formantWidth = 90;       // Vowel: formant bandwidth in Hz

    double freqFrom = 440, freqTo = 440;  // glide from → to over the voice (exponential)
    bool randomFreq = false;              // pick each instance's frequency in [freqFrom, freqTo]
    double detuneCents = 0;               // spread between several waves of the mix
    double vibratoRate = 0, vibratoCents = 0;
    double jitter = 0, jitterRate = 20;  // random pitch wander, ± fraction of the frequency
    double gurgleRate = 0;               // random amplitude wobble (0.15..1) at this rate
    double tremoloRate = 0;              // sinusoidal beating, full depth
    int crushBits = 0;                   // 0: off
    double crushRate = 0;

    Envelope envelope;
    double gainDb = 0;
    std::vector<FilterSpec> filters;  // applied in order

    double at = 0;       // start of the first instance
    int repeat = 1;      // instances at a rhythm ...
    double every = 0.1;  // ... this far apart, the gap × accel after each
    double accel = 1;
    int scatter = 0;  // or this many instances at random times in [at, at + spread]
    double spread = 0;
    double varyDb = 0;  // random gain per instance, 0..-varyDb

    int line = 0;  // where it was written, for messages
};

}  // namespace synth
