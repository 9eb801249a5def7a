// A whole clip as one .synth file describes it: its stated length and peak, and every voice with
// its start time (music notes are already turned into voices by the parser). A loop's length is a
// whole number of bars; what rings past the loop point is folded over its start.
#pragma once

#include <string>
#include <vector>

#include "tools/synth/VoiceSpec.h"

namespace synth {

struct ClipSpec {
    std::string name;    // the file's stem, e.g. "se_button"
    double length = 0;   // seconds, as stated
    double peakDb = -3;  // the normalisation target, dBFS
    bool loop = false;   // music: seamless loop of `length`
    std::vector<VoiceSpec> voices;
};

}  // namespace synth
