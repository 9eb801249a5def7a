// Turns a clip's description into samples: every voice mixed, cut to the stated length, then
// normalised so that the loudest sample sits at the stated peak. An effect ends with a 5 ms fade so
// that a voice still sounding at the end cannot stop on a step. A loop is rendered past its end
// and what rings beyond the loop point is added onto its start, so that playing it round and
// round sounds like one continuous performance: the seam is as smooth as any other sample step.
#pragma once

#include <vector>

#include "tools/synth/ClipSpec.h"

namespace synth {

class ClipRenderer {
public:
    static constexpr double kSampleRate = 44100;

    // Samples in [-1, 1]. Throws std::runtime_error when the clip comes out silent.
    static std::vector<float> Render(const ClipSpec& clip);
};

}  // namespace synth
