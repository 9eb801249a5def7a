/*
 * Turns the words of a .synth line into numbers and fields of a VoiceSpec. Number is the base of
 * the grammar: Time and Frequency strip a unit and hand it the rest, and Source and Apply build on
 * all three. Source sets the kind and waves of a voice, then Apply is called once per setting and
 * changes that same spec. Range checks sit next to the values they guard, and a failed one throws
 * through Bad, which words the message.
 */
#include "tools/synth/VoiceSettings.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace synth {

namespace {
// Keeps empty parts: "a,,b" gives three and "" gives one, so a stray separator reaches the value
// parser and is refused there.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == sep) parts.push_back(text.substr(start, i - start)), start = i + 1;
    return parts;
}

[[noreturn]] void Bad(const std::string& what, const std::string& text, const std::string& expected) {
    throw std::invalid_argument("bad " + what + " '" + text + "' (expected " + expected + ")");
}

bool EndsWith(const std::string& s, const std::string& tail) {
    // The size test comes first because the unsigned subtraction would wrap for a short text.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// "a-b" (a range), "a>b" (a sweep) or "a": the two ends.
std::pair<std::string, std::string> Ends(const std::string& text, char sep) {
    // The search starts at index 1, so a leading '-' stays part of the first value. Without a
    // separator both ends are the whole text, which makes freq=440 a sweep from 440 to 440.
    const auto at = text.find(sep, 1);
    if (at == std::string::npos) return {text, text};
    return {text.substr(0, at), text.substr(at + 1)};
}

// The reference points into v.filters and holds only until another filter is added.
FilterSpec& LastFilter(VoiceSpec& v, const std::string& key) {
    if (v.filters.empty())
        throw std::invalid_argument(key + " needs a filter before it (lp, hp, bp or band)");
    return v.filters.back();
}

double Positive(double x, const std::string& what, const std::string& text) {
    // Written as a negation so that NaN is refused too.
    if (!(x > 0)) Bad(what, text, "a value above 0");
    return x;
}
}  // namespace

double VoiceSettings::Number(const std::string& text, const std::string& what) {
    // Needed because strtod on an empty text stops at its end, which the check below would accept
    // as 0.
    if (text.empty()) Bad(what, text, "a number");
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The whole text must be used up, so "12x" fails; isfinite refuses "inf", "nan" and overflows
    // such as 1e999.
    if (end != text.c_str() + text.size() || !std::isfinite(v)) Bad(what, text, "a number");
    return v;
}

double VoiceSettings::Time(const std::string& text, const std::string& what) {
    double t = 0;
    // Tested before "s", since "80ms" ends in both; it gives 0.08.
    if (EndsWith(text, "ms"))
        t = Number(text.substr(0, text.size() - 2), what) / 1000.0;
    else if (EndsWith(text, "s"))
        t = Number(text.substr(0, text.size() - 1), what);
    else
        Bad(what, text, "a time with its unit, e.g. 80ms or 1.5s");
    if (t < 0) Bad(what, text, "a time of 0 or more");
    return t;
}

int VoiceSettings::NoteNumber(const std::string& text) {
    // Semitones above C, indexed by letter from A, because octave numbers change at C and not at
    // A.
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') return -1;
    int note = kSemitone[text[0] - 'A'];
    size_t i = 1;
    if (text[i] == '#')
        ++note, ++i;
    else if (text[i] == 'b')
        --note, ++i;
    // Exactly one octave digit may follow, so "C#" and "C10" are not notes.
    if (i + 1 != text.size() || text[i] < '0' || text[i] > '9') return -1;
    // A4 is 9 + 12 * 5 = 69 and Bb5 is 11 - 1 + 72 = 82. The lowest result, Cb0, is 11, so -1 is
    // free to mean "not a note".
    return note + 12 * (text[i] - '0' + 1);
}

double VoiceSettings::Frequency(const std::string& text, const std::string& what) {
    // Notes are tried first without clashing with numbers, since no decimal number starts with a
    // letter from A to G.
    const int note = NoteNumber(text);
    if (note >= 0) return 440.0 * std::pow(2.0, (note - 69) / 12.0);
    std::string t = text;
    double scale = 1;
    // "Hz" goes before "k", so "2.5kHz" works as well as "2.5k"; both give 2500.
    if (EndsWith(t, "Hz")) t.resize(t.size() - 2);
    if (EndsWith(t, "k")) t.resize(t.size() - 1), scale = 1000;
    double f = 0;
    try {
        f = Number(t, what) * scale;
    } catch (const std::invalid_argument&) {
        // Replaces Number's message with one that shows the forms a frequency can take.
        Bad(what, text, "a frequency such as 880, 2.5k or a note such as E6");
    }
    return Positive(f, what, text);
}

bool VoiceSettings::Source(const std::string& text, VoiceSpec& voice) {
    if (text == "bell") {
        voice.kind = VoiceKind::Bell;
        voice.waves = {{Waveform::Sine, 1}};
        return true;
    }
    if (text == "vowel") {
        // The waves are left alone, since the renderer supplies a vowel's own.
        voice.kind = VoiceKind::Vowel;
        return true;
    }
    std::vector<WaveMix> waves;
    // "saw:0.6+noise:0.2" splits at '+' into two waves, then each at ':' into name and level.
    for (const std::string& part : Split(text, '+')) {
        auto [name, weight] = Ends(part, ':');
        WaveMix w;
        if (name == "sine")
            w.wave = Waveform::Sine;
        else if (name == "triangle")
            w.wave = Waveform::Triangle;
        else if (name == "square")
            w.wave = Waveform::Square;
        else if (name == "saw")
            w.wave = Waveform::Saw;
        else if (name == "noise")
            w.wave = Waveform::Noise;
        else
            return false;
        if (weight != name) w.weight = Number(weight, "wave level");
        waves.push_back(w);
    }
    voice.kind = VoiceKind::Waves;
    voice.waves = waves;
    return true;
}

// Settings add up on the same spec: most keys overwrite their field, while lp, hp, bp and band
// each append a filter, which the renderer runs in that order.
void VoiceSettings::Apply(VoiceSpec& v, const std::string& key, const std::string& value) {
    const std::string& what = key;
    // Takes a fixed cutoff or a sweep, so lp=4k>500 closes over the voice's length. The given q
    // stands until a later q= changes it.
    auto filter = [&](FilterSpec::Type type, double q) {
        auto [a, b] = Ends(value, '>');
        v.filters.push_back({type, Frequency(a, what), Frequency(b, what), q});
    };
    if (key == "freq") {
        // '~' picks one pitch at random between the ends for each instance, while '>' glides from
        // the first to the second.
        if (value.find('~') != std::string::npos) {
            auto [a, b] = Ends(value, '~');
            v.freqFrom = Frequency(a, what), v.freqTo = Frequency(b, what), v.randomFreq = true;
        } else {
            auto [a, b] = Ends(value, '>');
            v.freqFrom = Frequency(a, what), v.freqTo = Frequency(b, what), v.randomFreq = false;
        }
    } else if (key == "attack")
        v.envelope.attack = Time(value, what);
    else if (key == "decay")
        v.envelope.decay = Time(value, what);
    else if (key == "release")
        v.envelope.release = Time(value, what);
    else if (key == "dur")
        v.envelope.gate = Positive(Time(value, what), what, value);
    else if (key == "sustain") {
        v.envelope.sustain = Number(value, what);
        if (v.envelope.sustain < 0 || v.envelope.sustain > 1) Bad(what, value, "a level from 0 to 1");
    } else if (key == "curve")
        v.envelope.curve = Positive(Number(value, what), what, value);
    else if (key == "gain")
        v.gainDb = Number(value, what);
    else if (key == "lp")
        filter(FilterSpec::Low, 0.707);
    else if (key == "hp")
        filter(FilterSpec::High, 0.707);
    else if (key == "bp")
        filter(FilterSpec::Band, 1.0);
    else if (key == "band") {
        auto [a, b] = Ends(value, '-');
        const double lo = Frequency(a, what), hi = Frequency(b, what);
        if (!(hi > lo)) Bad(what, value, "low-high with high above low, e.g. 2k-4k");
        // The geometric mean lies midway between the edges in pitch: 2k-4k gives a centre of about
        // 2828 Hz and a Q of 2828 / 2000, about 1.41.
        const double centre = std::sqrt(lo * hi);
        v.filters.push_back({FilterSpec::Band, centre, centre, centre / (hi - lo)});
    } else if (key == "q")
        LastFilter(v, key).q = Positive(Number(value, what), what, value);
    else if (key == "detune")
        v.detuneCents = Number(value, what);
    else if (key == "vib") {
        auto [rate, cents] = Ends(value, ',');
        if (rate == cents) Bad(what, value, "rate,cents e.g. 5,20");
        v.vibratoRate = Positive(Number(rate, what), what, value), v.vibratoCents = Number(cents, what);
    } else if (key == "jitter") {
        auto [amount, rate] = Ends(value, ',');
        // A share of the frequency, not cents: 0.01 lets the pitch wander by up to 1% either way.
        v.jitter = Number(amount, what);
        if (rate != amount) v.jitterRate = Positive(Number(rate, what), what, value);
    } else if (key == "gurgle")
        v.gurgleRate = Positive(Number(value, what), what, value);
    else if (key == "trem")
        v.tremoloRate = Positive(Number(value, what), what, value);
    else if (key == "crush") {
        auto [bits, rate] = Ends(value, ',');
        // The cast drops a fraction before the range check, so 0.5 becomes 0 and is refused.
        v.crushBits = static_cast<int>(Number(bits, what));
        if (v.crushBits < 1 || v.crushBits > 16) Bad(what, value, "bits from 1 to 16, then an optional rate");
        if (rate != bits) v.crushRate = Frequency(rate, what);
    } else if (key == "partials") {
        // Cleared first, so a second partials= replaces the list instead of adding to it;
        // formants= does the same.
        v.partials.clear();
        for (const std::string& p : Split(value, ',')) {
            auto [ratio, level] = Ends(p, ':');
            v.partials.push_back(
                {Positive(Number(ratio, what), what, value), level == ratio ? 1.0 : Number(level, what)});
        }
    } else if (key == "formants") {
        v.formants.clear();
        for (const std::string& f : Split(value, ',')) v.formants.push_back(Frequency(f, what));
    } else if (key == "width")
        v.formantWidth = Positive(Number(value, what), what, value);
    else if (key == "at")
        v.at = Time(value, what);
    else if (key == "repeat") {
        v.repeat = static_cast<int>(Number(value, what));
        // The upper bound limits how many instances one voice can make the renderer produce.
        if (v.repeat < 1 || v.repeat > 1000) Bad(what, value, "a count from 1 to 1000");
    } else if (key == "every")
        v.every = Time(value, what);
    else if (key == "accel")
        v.accel = Positive(Number(value, what), what, value);
    else if (key == "scatter") {
        v.scatter = static_cast<int>(Number(value, what));
        if (v.scatter < 1 || v.scatter > 1000) Bad(what, value, "a count from 1 to 1000");
    } else if (key == "spread")
        v.spread = Time(value, what);
    else if (key == "vary")
        v.varyDb = Number(value, what);
    else
        throw std::invalid_argument("unknown setting '" + key + "'");
}

}  // namespace synth
