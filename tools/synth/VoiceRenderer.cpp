/*
 * Adds one voice's sound to the mix, sample by sample. Render picks the start, gain and pitch of
 * each instance, and RenderInstance builds that instance's oscillators and filters and runs them
 * for the envelope's length. Each sample passes from the oscillators through formants, filters,
 * envelope, gurgle, tremolo and crush before the gain is applied. The random draws share one Rng,
 * so adding, dropping or reordering a draw changes what follows it.
 */
#include "tools/synth/VoiceRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/synth/Biquad.h"

namespace synth {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr int kSweepStep = 16;  // samples between coefficient updates of a swept filter

// Phases that start each waveform at 0, so that an attack ramps from silence without a step.
double StartPhase(Waveform w) {
    switch (w) {
        case Waveform::Triangle:
            return 0.25;
        case Waveform::Saw:
            return 0.5;
        default:
            return 0.0;
    }
}

// A random value that moves smoothly: a new target every 1/rate seconds, linear in between.
class SmoothRandom {
public:
    // At 48000 Hz a rate of 8 gives a step of 6000 samples. The lower bound on the rate keeps a
    // rate of 0 from dividing by zero, and a step is never shorter than one sample.
    SmoothRandom(double rate, double sampleRate, Rng& rng, double lo, double hi)
        : step_(std::max(1.0, sampleRate / std::max(rate, 0.001))), rng_(rng), lo_(lo), hi_(hi) {
        from_ = rng_.Range(lo_, hi_);
        to_ = rng_.Range(lo_, hi_);
    }
    double Next() {
        if (++pos_ >= step_) pos_ = 0, from_ = to_, to_ = rng_.Range(lo_, hi_);
        return from_ + (to_ - from_) * (pos_ / step_);
    }

private:
    double step_, pos_ = 0;
    // A reference, so several of these take turns drawing from the voice's one source.
    Rng& rng_;
    double lo_, hi_, from_ = 0, to_ = 0;
};

FilterType TypeOf(FilterSpec::Type t) {
    switch (t) {
        case FilterSpec::Low:
            return FilterType::LowPass;
        case FilterSpec::High:
            return FilterType::HighPass;
        default:
            return FilterType::BandPass;
    }
}
}  // namespace

void VoiceRenderer::Render(const VoiceSpec& v, Rng& rng, std::vector<double>& mix) const {
    auto one = [&](double start) {
        // varyDb only lowers the level: with gain 0 and vary 6 an instance lies between -6 and 0
        // dB, a factor of about 0.5 to 1.
        const double gain = std::pow(10.0, (v.gainDb - v.varyDb * rng.Uniform()) / 20.0);
        double a = v.freqFrom, b = v.freqTo;
        // Drawn evenly in the logarithm, so each octave is equally likely: 200 to 800 Hz falls
        // below 400 half the time.
        if (v.randomFreq) a = b = std::exp(rng.Range(std::log(v.freqFrom), std::log(v.freqTo)));
        RenderInstance(v, start, gain, a, b, rng, mix);
    };
    // Scatter replaces the regular repeats: repeat, every and accel are not read when it is set.
    if (v.scatter > 0) {
        for (int i = 0; i < v.scatter; ++i) one(v.at + rng.Uniform() * v.spread);
        return;
    }
    // Each gap is the last one times accel: every 100 ms with accel 0.5 starts at 0, 100, 150 and
    // 175 ms.
    double t = v.at, gap = v.every;
    for (int i = 0; i < v.repeat; ++i, t += gap, gap *= v.accel) one(t);
}

void VoiceRenderer::RenderInstance(const VoiceSpec& v, double start, double gain, double freqFrom,
                                   double freqTo, Rng& rng, std::vector<double>& mix) const {
    const double length = v.envelope.Length();
    const auto first = static_cast<size_t>(std::llround(std::max(0.0, start) * sampleRate_));
    const auto count = static_cast<size_t>(std::ceil(length * sampleRate_));
    // Leaves before the mix grows and before `t / length` could divide by a zero length.
    if (count == 0) return;
    if (mix.size() < first + count) mix.resize(first + count, 0.0);

    // Sources: every wave of the mix at every partial, each with the envelope its partial needs
    // (a bell's upper partials die away sooner, as a struck bell's do).
    struct Source {
        Oscillator osc;
        double ratio, level;
        Envelope env;
    };
    std::vector<Source> sources;
    const std::vector<Partial> single{{1, 1}};
    const auto& partials = v.partials.empty() ? single : v.partials;
    std::vector<WaveMix> waves = v.waves;
    // A vowel brings its own source, a saw with a little noise, and ignores the waves of the spec.
    if (v.kind == VoiceKind::Vowel) waves = {{Waveform::Saw, 1}, {Waveform::Noise, 0.08}};
    if (waves.empty()) waves = {{Waveform::Sine, 1}};
    for (size_t w = 0; w < waves.size(); ++w) {
        // Spreads the waves evenly around the pitch, detuneCents apart: two waves at 10 cents sit
        // at -5 and +5, and a single wave stays in tune.
        const double detune = std::pow(2.0, (w - (waves.size() - 1) / 2.0) * v.detuneCents / 1200.0);
        for (const Partial& p : partials) {
            Envelope env = v.envelope;
            // A partial at ratio 4 decays in half the time.
            if (v.kind == VoiceKind::Bell && p.ratio > 1) env.decay /= std::sqrt(p.ratio);
            // A fresh seed for each oscillator, so that two noise sources do not run in step.
            sources.push_back({Oscillator(waves[w].wave, StartPhase(waves[w].wave), Rng(rng.Next())),
                               p.ratio * detune, p.level * waves[w].weight, env});
        }
    }
    std::vector<Biquad> formants(v.formants.size());
    // Q is centre over width: 800 Hz with a width of 100 gives 8.
    for (size_t i = 0; i < formants.size(); ++i)
        formants[i].Set(FilterType::BandPass, v.formants[i], v.formants[i] / v.formantWidth, sampleRate_);
    // Not set up here: the loop's first pass, i = 0, sets them before any sample goes through.
    std::vector<Biquad> filters(v.filters.size());

    SmoothRandom jitter(v.jitterRate, sampleRate_, rng, -v.jitter, v.jitter);
    SmoothRandom gurgle(v.gurgleRate, sampleRate_, rng, 0.15, 1.0);
    const double crushHold = v.crushRate > 0 ? sampleRate_ / v.crushRate : 1.0;
    const double crushSteps = v.crushBits > 0 ? std::pow(2.0, v.crushBits - 1) : 0.0;
    // Starts full, so that the very first sample is taken instead of holding silence.
    double held = 0, holdPos = crushHold;

    for (size_t i = 0; i < count; ++i) {
        const double t = i / sampleRate_;
        const double x = t / length;
        if (i % kSweepStep == 0)
            for (size_t f = 0; f < filters.size(); ++f) {
                const FilterSpec& fs = v.filters[f];
                // Sweeps by equal ratios: 1600 to 400 Hz is at 800 halfway through.
                const double freq = fs.from == fs.to ? fs.from : fs.from * std::pow(fs.to / fs.from, x);
                filters[f].Set(TypeOf(fs.type), freq, fs.q, sampleRate_);
            }
        double freq = freqFrom == freqTo ? freqFrom : freqFrom * std::pow(freqTo / freqFrom, x);
        if (v.vibratoCents > 0)
            freq *= std::pow(2.0, v.vibratoCents * std::sin(kTwoPi * v.vibratoRate * t) / 1200.0);
        if (v.jitter > 0) freq *= 1.0 + jitter.Next();

        double s = 0;
        // A bell's envelope is per partial; anything else is shaped after its filters, so that a
        // resonant filter's ringing ends with the voice instead of being cut off.
        const bool bell = v.kind == VoiceKind::Bell;
        for (Source& src : sources)
            s += src.osc.Next(freq * src.ratio, sampleRate_) * src.level * (bell ? src.env.At(t) : 1.0);
        if (!formants.empty()) {
            double sum = 0, weight = 1;
            // The formants work side by side on the same input, weighted 1, 0.6, 0.36 and so on;
            // the filters below run one after another.
            for (Biquad& f : formants) sum += f.Process(s) * weight, weight *= 0.6;
            s = sum * 3.0;
        }
        for (Biquad& f : filters) s = f.Process(s);
        if (!bell) s *= v.envelope.At(t);
        if (v.gurgleRate > 0) s *= gurgle.Next();
        if (v.tremoloRate > 0) s *= 0.5 + 0.5 * std::cos(kTwoPi * v.tremoloRate * t);
        if (crushSteps > 0 || v.crushRate > 0) {
            if (++holdPos >= crushHold) {
                // Subtracting keeps the fraction, so a hold of 5.5 samples averages out right.
                holdPos -= crushHold;
                // 4 bits give steps of 1/8. As the envelope is already applied, a tail below 1/16
                // rounds to silence.
                held = crushSteps > 0 ? std::round(std::clamp(s, -1.0, 1.0) * crushSteps) / crushSteps : s;
            }
            s = held;
        }
        mix[first + i] += s * gain;
    }
}

}  // namespace synth
