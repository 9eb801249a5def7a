// The value grammar of .synth files and the `key=value` settings of a voice or instrument.
// Every function throws std::invalid_argument with a message naming the setting and the bad
// value; the parser adds the file and line.
#pragma once

#include <string>

#include "tools/synth/VoiceSpec.h"

namespace synth {

class VoiceSettings {
public:
    // "0.25" or "1e3".
    static double Number(const std::string& text, const std::string& what);
    // "80ms" or "1.5s"; a bare number is refused, since effects are written in ms and music in s.
    static double Time(const std::string& text, const std::string& what);
    // "880", "880Hz", "2.5k" or a note name such as "E6", "Bb4", "F#3" (A4 = 440 Hz).
    static double Frequency(const std::string& text, const std::string& what);
    // The MIDI number of a note name, or -1 when `text` is not one.
    static int NoteNumber(const std::string& text);
    // "sine", "square+triangle", "saw:0.6+noise:0.2", "bell", "vowel": sets kind and waves; false
    // when `text` names no sound source.
    static bool Source(const std::string& text, VoiceSpec& voice);
    // Applies one setting, e.g. ("decay", "70ms") or ("band", "2k-4k").
    static void Apply(VoiceSpec& voice, const std::string& key, const std::string& value);
};

}  // namespace synth
