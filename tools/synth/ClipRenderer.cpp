/*
 * Mixes all voices of a clip into one buffer, folds or fades the end, and scales the result to the
 * stated peak.
 */
#include "tools/synth/ClipRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/synth/VoiceRenderer.h"

namespace synth {

std::vector<float> ClipRenderer::Render(const ClipSpec& clip) {
    const auto length = static_cast<size_t>(std::llround(clip.length * kSampleRate));
    std::vector<double> mix(length, 0.0);
    const VoiceRenderer renderer(kSampleRate);
    for (size_t i = 0; i < clip.voices.size(); ++i) {
        // Each voice gets its own generator, seeded by clip name and position, so renders repeat
        // exactly.
        Rng rng = Rng::FromName(clip.name, i + 1);
        renderer.Render(clip.voices[i], rng, mix);
    }
    // The modulo also wraps tails longer than the loop: with length 100, sample 250 lands on 50.
    if (clip.loop)
        for (size_t n = length; n < mix.size(); ++n) mix[n % length] += mix[n];
    mix.resize(length, 0.0);
    if (!clip.loop) {
        const size_t fade = std::min(length, static_cast<size_t>(0.005 * kSampleRate));
        // Runs backwards from the end, so the last sample is multiplied by 0.
        for (size_t i = 0; i < fade; ++i) mix[length - 1 - i] *= static_cast<double>(i) / fade;
    }

    double peak = 0;
    for (double s : mix) peak = std::max(peak, std::abs(s));
    // This also keeps the division by peak below from blowing up.
    if (peak <= 1e-9) throw std::runtime_error("the clip renders as silence");
    // Just under the target, so that rounding to 16 bits cannot land a step above it.
    const double scale = std::pow(10.0, clip.peakDb / 20.0) * (1.0 - 1.0 / 32767.0) / peak;
    std::vector<float> out(length);
    for (size_t i = 0; i < length; ++i) out[i] = static_cast<float>(mix[i] * scale);
    return out;
}

}  // namespace synth
