// xe-synth: renders one .synth description into a WAV file. The content build runs it once per
// clip; any mistake in the description fails the build with "file:line: message".
#include <exception>
#include <iostream>

#include "tools/synth/ClipRenderer.h"
#include "tools/synth/SynthParser.h"
#include "tools/synth/WavFile.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: xe-synth <clip.synth> <clip.wav>\n";
        return 2;
    }
    try {
        const synth::ClipSpec clip = synth::SynthParser::ParseFile(argv[1]);
        synth::WavFile::Write(argv[2], synth::ClipRenderer::Render(clip),
                              static_cast<int>(synth::ClipRenderer::kSampleRate));
    } catch (const synth::SynthError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << argv[1] << ":1: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
