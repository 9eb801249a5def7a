#pragma once
// The one place the game plays sound through: a music source (BGM) and an effect source (SE),
// both editor-set audio sources. A singleton that survives scene loads, so music keeps playing and
// mute stays in force across scenes; all its state lives in the two sources and nothing is saved.
//
// Every operation has a clip form and a name form; the name forms load "Audio/BGM/<name>" or
// "Audio/SE/<name>" from the content. The three ways to play an effect differ when one is already
// sounding: SEPlay drops the new one, SEOverPlay cuts the old one off, SEPlayOneShot layers the new
// one on top (leaving the source's own clip alone). The game plays every effect with the clip form
// of SEPlayOneShot.
//
// Empty clips: the clip forms ignore them, except BGMLoadAndPlay, which hands them to the music
// source (which then plays nothing). A name form whose sound does not exist logs a warning naming
// the path and does nothing. An unset source is logged as an error and the operation skipped.
#include <string>

#include "Scripts/Tools/SingletonMonoBehaviour.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Assets.h"
#include "engine/content/Fields.h"

namespace Trevalo::Scripts::Audio {

class AudioManager : public Tools::SingletonMonoBehaviour<AudioManager> {
public:
    // Editor-set. Looping, volume and the first clip are settings of the sources.
    eng::Ref<eng::AudioSource> BGMSource;
    eng::Ref<eng::AudioSource> SESource;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("BGMSource", &C::BGMSource)("SESource", &C::SESource);
    }

    // Creation step: registers, surviving scene loads (a later copy destroys itself).
    void Awake() override;

    // ---- music ----
    // Makes the clip the music source's clip and plays it from the start.
    void BGMLoadAndPlay(const std::string& bgmName);
    void BGMLoadAndPlay(const eng::AudioClipRef& bgmClip);
    // Logs "BGMPlay"; resumes a paused source, otherwise plays its clip from the start.
    void BGMPlay();
    // Logs "BGMPause"; pauses the music source.
    void BGMPause();
    void BGMUnPause();
    void BGMStop();
    // A muted source plays on silently (it keeps its position).
    void BGMMute();
    void BGMUnMute();
    // 0 to 1.
    void BGMVolumeChange(float newVolume);
    bool IsPlayBGM() const;

    // ---- effects ----
    // Nothing while the effect source is playing its own clip; otherwise makes the clip its clip
    // and plays it.
    void SEPlay(const std::string& seName);
    void SEPlay(const eng::AudioClipRef& clip);
    // Makes the clip the effect source's clip and plays it from the start, cutting off its clip.
    void SEOverPlay(const std::string& seName);
    void SEOverPlay(const eng::AudioClipRef& clip);
    // Logs "PlayOneShot"; plays the clip once as an extra voice on the effect source.
    void SEPlayOneShot(const std::string& seName);
    void SEPlayOneShot(const eng::AudioClipRef& clip);
    // Silences the effect source's clip and its one-shot voices alike.
    void SEMute();
    void SEUnMute();
    void SEStop();

private:
    eng::AudioSource* Source(const eng::Ref<eng::AudioSource>& source, const char* field) const;
    static eng::AudioClipRef LoadNamed(const std::string& folder, const std::string& name);
};

}  // namespace Trevalo::Scripts::Audio
