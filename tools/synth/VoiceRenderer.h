// Renders one voice (every instance of it) into a clip's mix buffer, which grows to fit. The
// voice's own random source makes noise, scattered times, random pitches and wobbles repeatable.
#pragma once

#include <vector>

#include "tools/synth/Rng.h"
#include "tools/synth/VoiceSpec.h"

namespace synth {

class VoiceRenderer {
public:
    explicit VoiceRenderer(double sampleRate) : sampleRate_(sampleRate) {}

    void Render(const VoiceSpec& voice, Rng& rng, std::vector<double>& mix) const;

private:
    void RenderInstance(const VoiceSpec& voice, double start, double gain, double freqFrom, double freqTo,
                        Rng& rng, std::vector<double>& mix) const;

    double sampleRate_;
};

}  // namespace synth
