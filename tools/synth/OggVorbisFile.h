// Mono Ogg Vorbis files: the content build encodes every rendered WAV clip into one (what the game
// ships), and reads it back to prove the encode kept the clip whole; the tests decode them too.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/synth/WavFile.h"

namespace synth {

class OggVorbisFile {
public:
    // Encodes 16-bit mono samples at `quality` (Vorbis VBR, -0.1 to 1; 0.3 is "q3") after scaling
    // them by `gainDb`. The stream's last granule position is the sample count, so a decoder gives
    // back exactly samples.size() samples: a loop stays a loop. The stream serial comes from
    // `serialSeed` (the clip's name), so the same clip always encodes to the same bytes. Writes
    // beside the target and renames; throws std::runtime_error naming the file on failure and
    // std::invalid_argument for a quality or rate out of range.
    static void Write(const std::filesystem::path& file, const std::vector<int16_t>& samples, int sampleRate,
                      float quality, double gainDb, const std::string& serialSeed);
    // Decodes a whole file to 16-bit samples (channels interleaved). Throws std::runtime_error
    // naming the file when it is missing or not Ogg Vorbis.
    static WavFile Read(const std::filesystem::path& file);
};

}  // namespace synth
