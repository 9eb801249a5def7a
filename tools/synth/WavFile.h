// Mono 16-bit PCM WAV files: the synthesizer writes them, the tests read them back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace synth {

struct WavFile {
    int sampleRate = 44100;
    int channels = 1;
    int bitsPerSample = 16;
    std::vector<int16_t> samples;

    // Samples in [-1, 1], rounded to 16 bits. Writes beside the target and renames, so that a
    // failed run never leaves a half-written clip that a later build would take as done. Throws
    // std::runtime_error naming the file when it cannot be written.
    static void Write(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate);
    // Throws std::runtime_error naming the file when it is missing or not a PCM WAV file.
    static WavFile Read(const std::filesystem::path& file);
};

}  // namespace synth
