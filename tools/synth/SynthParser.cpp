/*
 * Turns .synth text into a ClipSpec, one line at a time. A Reader holds the state of one parse:
 * Read splits each line into words, Line stores a header value or adds to the clip, and Finish
 * checks the whole once the text has ended. Music goes through Notes and Play, which expand note
 * tokens into copies of an instrument's voice at absolute times. Instruments, macros, tempo and
 * meter have to stand above the notes that use them. VoiceSettings reports bad values as
 * std::invalid_argument, which Line turns into a SynthError with the current line.
 */
#include "tools/synth/SynthParser.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "tools/synth/VoiceSettings.h"

namespace synth {

namespace {
// A template rather than a sounding voice: Play copies `voice` for each pitch and alters the copy.
struct Instrument {
    VoiceSpec voice;
    double legato = 0.9;  // share of a note's length its gate is held (sustained instruments)
};

// One per instrument name, kept between notes lines, so a second line for the same instrument goes
// on where the first ended.
struct Track {
    double beat = 0;  // the cursor, in beats from the start
    int lastLine = 0;
};

// Good for one Read: nothing resets line_, clip_ or the maps, so Parse makes a new Reader for each
// text.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    ClipSpec Read(const std::string& text);

private:
    // Reports line_ as it stands, which is why Finish moves line_ to the guilty line before
    // calling this.
    [[noreturn]] void Fail(const std::string& message) const { throw SynthError(file_, line_, message); }
    void Line(std::vector<std::string> words);
    VoiceSpec Voice(const std::vector<std::string>& words, size_t first, const std::string& source);
    void Notes(const std::vector<std::string>& words);
    void Play(const std::string& token, const Instrument& inst, Track& track, int transpose, double gainDb,
              int depth);
    void Finish();
    // Needs tempo_ above 0, which Notes and Finish check first; 120 bpm gives 0.5 s.
    double BeatSeconds() const { return 60.0 / tempo_; }

    std::string file_;
    int line_ = 0;
    ClipSpec clip_;
    // Flags of their own, since a peak of 0 is a legal value and could not mark a missing line.
    bool haveLength_ = false, havePeak_ = false;
    double tempo_ = 0;
    int meter_ = 0, bars_ = 0, lengthLine_ = 0;
    std::map<std::string, Instrument> instruments_;
    std::map<std::string, std::vector<std::string>> macros_;
    std::map<std::string, Track> tracks_;
};

// A comment starts at a '#' that begins a word, so that sharps (F#4) stay notes.
std::string Num(double v) {
    // Stream formatting keeps messages short: 7.5 prints as 7.5, where std::to_string would give
    // 7.500000.
    std::ostringstream out;
    out << v;
    return out.str();
}

// "F#4/1 # end" gives the single word F#4/1: the first '#' follows a letter and stays, the second
// follows a space and cuts the line.
std::vector<std::string> Words(const std::string& line) {
    size_t end = 0;
    while (end < line.size() &&
           !(line[end] == '#' && (end == 0 || std::isspace(static_cast<unsigned char>(line[end - 1])))))
        ++end;
    std::istringstream in(line.substr(0, end));
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

ClipSpec Reader::Read(const std::string& text) {
    clip_.name = std::filesystem::path(file_).stem().string();
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Counted before the empty check, so blank and comment lines keep the numbers in messages
        // right.
        ++line_;
        auto words = Words(line);
        if (!words.empty()) Line(std::move(words));
    }
    Finish();
    return clip_;
}

void Reader::Line(std::vector<std::string> words) {
    const std::string& key = words[0];
    // Checks the word count only when called, so the keys that take several words are not held to
    // it.
    auto one = [&]() -> const std::string& {
        if (words.size() != 2) Fail("'" + key + "' takes one value");
        return words[1];
    };
    // Fail throws a SynthError, which is a runtime_error and so passes the handler below
    // untouched; only VoiceSettings' errors get the file and line added there.
    try {
        if (key == "length") {
            clip_.length = VoiceSettings::Time(one(), "length");
            if (clip_.length <= 0 || clip_.length > 600) Fail("length must be above 0 s and at most 600 s");
            haveLength_ = true, lengthLine_ = line_;
        } else if (key == "peak") {
            clip_.peakDb = VoiceSettings::Number(one(), "peak");
            if (clip_.peakDb > 0 || clip_.peakDb < -40) Fail("peak is in dBFS, from -40 to 0");
            havePeak_ = true;
        } else if (key == "tempo") {
            tempo_ = VoiceSettings::Number(one(), "tempo");
            if (tempo_ < 20 || tempo_ > 400) Fail("tempo is in beats per minute, from 20 to 400");
        } else if (key == "meter") {
            meter_ = static_cast<int>(VoiceSettings::Number(one(), "meter"));
            if (meter_ < 1 || meter_ > 16) Fail("meter is the number of beats per bar, from 1 to 16");
        } else if (key == "bars") {
            bars_ = static_cast<int>(VoiceSettings::Number(one(), "bars"));
            if (bars_ < 1 || bars_ > 1000) Fail("bars is the loop's length in bars, from 1 to 1000");
            // Turns on the loop checks in Finish; without a bars line the length stands as
            // written.
            clip_.loop = true;
        } else if (key == "instrument") {
            if (words.size() < 3)
                Fail("instrument needs a name and a sound source, e.g. 'instrument lead sine decay=300ms'");
            if (instruments_.count(words[1])) Fail("instrument '" + words[1] + "' is already defined");
            Instrument inst;
            std::vector<std::string> rest;
            for (size_t i = 3; i < words.size(); ++i) {
                // Taken out here because VoiceSettings::Apply would refuse legato as an unknown
                // setting.
                if (words[i].rfind("legato=", 0) == 0) {
                    inst.legato = VoiceSettings::Number(words[i].substr(7), "legato");
                    if (inst.legato <= 0 || inst.legato > 1)
                        Fail("legato is a share of the note, above 0 and at most 1");
                } else {
                    rest.push_back(words[i]);
                }
            }
            // Puts the three leading words back, so that the settings start at index 3 as the call
            // to Voice says.
            rest.insert(rest.begin(), {words[0], words[1], words[2]});
            inst.voice = Voice(rest, 3, words[2]);
            instruments_[words[1]] = inst;
        } else if (key == "macro") {
            if (words.size() < 3) Fail("macro needs a name and notes, e.g. 'macro verse C4/1 D4/1'");
            // A second macro line with the same name appends to the body. The tokens are not
            // checked until a notes line plays them.
            auto& body = macros_[words[1]];
            body.insert(body.end(), words.begin() + 2, words.end());
        } else if (key == "notes") {
            Notes(words);
        } else {
            // Any other first word is taken as the sound source of a plain voice, so a misspelt
            // keyword ends in Voice's message, which lists the keywords too.
            clip_.voices.push_back(Voice(words, 1, key));
        }
    } catch (const std::invalid_argument& e) {
        Fail(e.what());
    }
}

VoiceSpec Reader::Voice(const std::vector<std::string>& words, size_t first, const std::string& source) {
    VoiceSpec v;
    v.line = line_;
    if (!VoiceSettings::Source(source, v))
        Fail("unknown line or sound source '" + source +
             "' (expected length, peak, tempo, meter, bars, instrument, macro, notes, or a source: sine, "
             "triangle, "
             "square, saw, noise, a mix such as square+triangle, bell, vowel)");
    // Applied from left to right, and the order counts: q= changes the filter added last before
    // it.
    for (size_t i = first; i < words.size(); ++i) {
        const auto eq = words[i].find('=');
        if (eq == std::string::npos || eq == 0) Fail("expected key=value, got '" + words[i] + "'");
        VoiceSettings::Apply(v, words[i].substr(0, eq), words[i].substr(eq + 1));
    }
    // Checked after the loop, since formants= may stand anywhere among the settings.
    if (v.kind == VoiceKind::Vowel && v.formants.empty())
        Fail("a vowel needs formants=, e.g. formants=450,800");
    return v;
}

void Reader::Notes(const std::vector<std::string>& words) {
    if (tempo_ <= 0 || meter_ <= 0) Fail("notes need a tempo and a meter first");
    if (words.size() < 2) Fail("notes needs an instrument, e.g. 'notes lead C4/1 D4/1 |'");
    auto inst = instruments_.find(words[1]);
    if (inst == instruments_.end())
        Fail("no instrument '" + words[1] + "' (define it with an instrument line first)");
    Track& track = tracks_[words[1]];
    int transpose = 0;
    double gainDb = 0;
    size_t i = 2;
    // Settings must come before the first note: the loop stops at the first word without '=', and
    // the rest goes to Play.
    for (; i < words.size() && words[i].find('=') != std::string::npos; ++i) {
        const auto eq = words[i].find('=');
        const std::string k = words[i].substr(0, eq), value = words[i].substr(eq + 1);
        if (k == "transpose")
            transpose = static_cast<int>(VoiceSettings::Number(value, k));
        else if (k == "gain")
            gainDb = VoiceSettings::Number(value, k);
        else if (k == "bar") {
            const int bar = static_cast<int>(VoiceSettings::Number(value, k));
            if (bar < 1) Fail("bar counts from 1");
            // With 4 beats per bar, bar=3 puts the cursor at beat (3 - 1) * 4 = 8. It may also
            // move back, to lay notes over earlier ones.
            track.beat = (bar - 1) * meter_;
        } else
            Fail("unknown notes setting '" + k + "' (expected transpose, gain or bar)");
    }
    for (; i < words.size(); ++i) Play(words[i], inst->second, track, transpose, gainDb, 0);
    track.lastLine = line_;
}

void Reader::Play(const std::string& token, const Instrument& inst, Track& track, int transpose,
                  double gainDb, int depth) {
    if (token == "|") {
        // A bar line only checks and never moves the cursor: in a meter of 4, beat 8 passes as bar
        // 2, while beat 7 gives 1.75 and fails. The tolerance absorbs the rounding of added
        // fractions.
        const double bar = track.beat / meter_;
        if (std::abs(bar - std::round(bar)) > 1e-6)
            Fail("bar line at beat " + Num(track.beat) + " is not on a bar boundary (" + Num(meter_) +
                 " beats per bar)");
        return;
    }
    if (token[0] == '$') {
        auto m = macros_.find(token.substr(1));
        if (m == macros_.end()) Fail("no macro '" + token.substr(1) + "'");
        // Notes starts at depth 0, so macros may nest nine levels; the limit also ends a macro
        // that plays itself.
        if (depth > 8) Fail("macro '" + token.substr(1) + "' nests too deep (does it use itself?)");
        for (const std::string& t : m->second) Play(t, inst, track, transpose, gainDb, depth + 1);
        return;
    }
    const auto slash = token.rfind('/');
    if (slash == std::string::npos || slash == 0)
        Fail(
            "expected a note such as C4/1, a chord such as C3,E3,G3/3, a rest -/1, a hit x/1, '|' or $macro; "
            "got '" +
            token + "'");
    const double beats = VoiceSettings::Number(token.substr(slash + 1), "note length");
    if (beats <= 0) Fail("note length must be above 0 beats: '" + token + "'");
    const std::string pitches = token.substr(0, slash);
    if (pitches != "-") {
        std::vector<double> freqs;
        if (pitches == "x") {
            // Frequency 0 marks a hit: the voice keeps the instrument's own pitch, and transpose
            // has no effect.
            freqs.push_back(0);
        } else {
            size_t start = 0;
            // Runs one step past the end so that the last pitch is handled like one before a
            // comma. An empty name, as in "C3,,E3", fails as a bad note.
            for (size_t i = 0; i <= pitches.size(); ++i) {
                if (i < pitches.size() && pitches[i] != ',') continue;
                const std::string name = pitches.substr(start, i - start);
                const int note = VoiceSettings::NoteNumber(name);
                if (note < 0) Fail("bad note '" + name + "' in '" + token + "' (expected e.g. C4, F#3, Bb5)");
                // Note 69 is A4 at 440 Hz, so A4 with transpose=12 gives 880 Hz.
                freqs.push_back(440.0 * std::pow(2.0, (note + transpose - 69) / 12.0));
                start = i + 1;
            }
        }
        for (double f : freqs) {
            VoiceSpec v = inst.voice;
            v.line = line_;
            // Added rather than assigned, so an instrument's own at= delays each of its notes.
            v.at += track.beat * BeatSeconds();
            v.gainDb += gainDb;
            if (f > 0) {
                // An instrument with freq=800>400 has ratio 0.5, so A4 glides from 440 to 220 Hz.
                const double ratio = v.freqTo / v.freqFrom;  // an instrument's glide moves with the note
                v.freqFrom = f, v.freqTo = f * ratio, v.randomFreq = false;
            }
            // Two beats at 120 bpm with legato 0.9 hold the gate for 0.9 s. With neither sustain
            // nor release the instrument's own gate stays, whatever the note's length.
            if (v.envelope.sustain > 0 || v.envelope.release > 0)
                v.envelope.gate = beats * BeatSeconds() * inst.legato;
            clip_.voices.push_back(v);
        }
    }
    // Once per token, after all its pitches, so a chord's notes start together and a rest only
    // moves the cursor.
    track.beat += beats;
}

void Reader::Finish() {
    // Empty text leaves line_ at 0, and messages count lines from 1.
    line_ = std::max(line_, 1);
    if (!haveLength_) Fail("missing 'length' (e.g. 'length 0.3s')");
    if (!havePeak_) Fail("missing 'peak' (e.g. 'peak -3')");
    if (clip_.loop) {
        if (tempo_ <= 0 || meter_ <= 0) Fail("a loop ('bars') needs a tempo and a meter");
        const double loop = bars_ * meter_ * BeatSeconds();
        // A length within 1% is accepted and then replaced by the exact loop: 8 bars of 4 at 120
        // bpm are 16 s, so 15.9 s becomes 16 s, while 15.8 s fails.
        if (std::abs(loop - clip_.length) > 0.01 * loop) {
            line_ = lengthLine_;
            Fail("length " + Num(clip_.length) + " s does not match the loop: " + Num(bars_) + " bars of " +
                 Num(meter_) + " at " + Num(tempo_) + " bpm is " + Num(loop) + " s");
        }
        clip_.length = loop;
        for (const auto& [name, track] : tracks_)
            if (track.beat > bars_ * meter_ + 1e-6) {
                line_ = track.lastLine;
                Fail("track '" + name + "' runs to beat " + Num(track.beat) + ", past the loop's " +
                     Num(bars_ * meter_) + " beats");
            }
    }
    if (clip_.voices.empty()) Fail("the clip has no voices");
}
}  // namespace

ClipSpec SynthParser::Parse(const std::string& text, const std::string& file) {
    return Reader(file).Read(text);
}

ClipSpec SynthParser::ParseFile(const std::filesystem::path& file) {
    // Binary mode leaves "\r\n" as it is; the '\r' disappears as white space when Words splits the
    // line.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SynthError(file.string(), 0, "cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

}  // namespace synth
