// xe-ogg: encodes one rendered clip (mono 16-bit WAV) into the Ogg Vorbis file the game ships, then
// decodes it again and fails unless it holds exactly the WAV's samples (a music loop that grew or
// lost a sample would click at its seam). Lossy coding rings around sharp edges (square waves,
// bit-crushed clicks) and can lift the loudest sample above the level the clip was normalised to:
// when the decoded peak is more than kMaxOvershootDb above the WAV's, the clip is encoded again
// that much quieter. The content build runs it once per clip.
//   xe-ogg <clip.wav> <clip.ogg> [--quality Q] [--gain dB]
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "tools/synth/OggVorbisFile.h"
#include "tools/synth/WavFile.h"

namespace {

constexpr double kMaxOvershootDb = 0.5;  // tests/unit/tools/SynthTest.cpp checks the same bound

double PeakDb(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return 20 * std::log10(std::max(peak, 1) / 32767.0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: xe-ogg <clip.wav> <clip.ogg> [--quality Q] [--gain dB]\n";
        return 2;
    }
    float quality = 0.3f;
    double gainDb = 0;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--quality" && i + 1 < argc) {
            quality = std::strtof(argv[++i], nullptr);
        } else if (a == "--gain" && i + 1 < argc) {
            gainDb = std::strtod(argv[++i], nullptr);
        } else {
            std::cerr << "xe-ogg: unknown argument '" << a << "'\n";
            return 2;
        }
    }
    const std::filesystem::path wavFile = argv[1], oggFile = argv[2];
    try {
        const synth::WavFile wav = synth::WavFile::Read(wavFile);
        if (wav.channels != 1) throw std::runtime_error(wavFile.string() + ": expected a mono clip");
        const double wavPeak = PeakDb(wav.samples), asked = gainDb;
        double overshoot = 0;
        for (int attempt = 0; attempt < 8; ++attempt) {
            synth::OggVorbisFile::Write(oggFile, wav.samples, wav.sampleRate, quality, gainDb,
                                        oggFile.stem().string());
            const synth::WavFile back = synth::OggVorbisFile::Read(oggFile);
            if (back.samples.size() != wav.samples.size() || back.sampleRate != wav.sampleRate) {
                std::filesystem::remove(oggFile);
                throw std::runtime_error(
                    oggFile.string() + ": decodes to " + std::to_string(back.samples.size()) +
                    " samples at " + std::to_string(back.sampleRate) + " Hz, the clip has " +
                    std::to_string(wav.samples.size()) + " at " + std::to_string(wav.sampleRate));
            }
            overshoot = PeakDb(back.samples) - wavPeak;
            if (overshoot <= kMaxOvershootDb) break;
            // The coding noise does not scale exactly with the level: step down by at least 0.25 dB.
            gainDb -= std::max(0.25, overshoot - kMaxOvershootDb + 0.1);
        }
        if (overshoot > kMaxOvershootDb) {
            std::filesystem::remove(oggFile);
            throw std::runtime_error(oggFile.string() + ": the encoded peak stays " +
                                     std::to_string(overshoot) + " dB above the clip's");
        }
        if (gainDb < asked)
            std::cout << "xe-ogg: " << oggFile.filename().string() << " encoded " << asked - gainDb
                      << " dB quieter to keep its peak\n";
    } catch (const std::exception& e) {
        std::cerr << "xe-ogg: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
