// Reads the line-based .synth description of one clip (docs/audio.md): plain voices for effects,
// and for music a tempo, a meter, a loop length in bars, instruments and note lines. Every mistake
// throws SynthError naming the file and line; nothing is guessed.
#pragma once

#include <filesystem>
#include <string>

#include "tools/synth/ClipSpec.h"
#include "tools/synth/SynthError.h"

namespace synth {

class SynthParser {
public:
    // `file` names the text in messages; its stem names the clip (and seeds its randomness).
    static ClipSpec Parse(const std::string& text, const std::string& file);
    static ClipSpec ParseFile(const std::filesystem::path& file);
};

}  // namespace synth
