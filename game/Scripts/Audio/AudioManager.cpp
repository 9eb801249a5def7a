/*
 * Plays the game's music and sound effects through two audio sources, one for each, so muting,
 * stopping or replacing a sound on one leaves the other alone. Every operation looks its source up
 * afresh through Source and does nothing but log when it is gone. Calls by name first turn the
 * name into a clip with LoadNamed; a failed load ends the call and leaves the current sound as it
 * was. Effects come in three forms that differ in what happens when one is already playing.
 */
#include "Scripts/Audio/AudioManager.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::Audio {

void AudioManager::Awake() {
    CreateDontDestroyOnLoad();
}

// Returns null after logging an error, so callers must test the result. Even the query IsPlayBGM
// logs when the music source is missing.
eng::AudioSource* AudioManager::Source(const eng::Ref<eng::AudioSource>& source, const char* field) const {
    eng::AudioSource* s = source.Get();
    if (!s)
        eng::Log::Error("AudioManager on '" + gameObject()->Path() + "': field '" + field +
                        "' is not set or its object was destroyed; the sound is skipped");
    return s;
}

// Joins the parts as they are, so the folder must end in a slash: "Audio/SE/" and "tap" give
// "Audio/SE/tap". A failure returns an empty clip and logs a warning.
eng::AudioClipRef AudioManager::LoadNamed(const std::string& folder, const std::string& name) {
    std::string error;
    std::string path = folder + name;
    eng::AudioClipRef clip = eng::Engine::Get().assets().LoadClip(path, &error);
    if (!clip)
        eng::Log::Warning("AudioManager: no sound '" + path + "'" + (error.empty() ? "" : ": " + error));
    return clip;
}

// ---- music ----

void AudioManager::BGMLoadAndPlay(const std::string& bgmName) {
    if (auto clip = LoadNamed("Audio/BGM/", bgmName)) BGMLoadAndPlay(clip);
}

void AudioManager::BGMLoadAndPlay(const eng::AudioClipRef& bgmClip) {
    if (auto* s = Source(BGMSource, "BGMSource")) {
        s->clip = bgmClip;
        s->Play();
    }
}

void AudioManager::BGMPlay() {
    eng::Log::Info("BGMPlay");
    if (auto* s = Source(BGMSource, "BGMSource")) {
        // A paused track resumes where it stopped; otherwise Play starts the source's current
        // clip.
        if (s->isPaused())
            s->UnPause();
        else
            s->Play();
    }
}

void AudioManager::BGMPause() {
    eng::Log::Info("BGMPause");
    if (auto* s = Source(BGMSource, "BGMSource")) s->Pause();
}

void AudioManager::BGMUnPause() {
    if (auto* s = Source(BGMSource, "BGMSource")) s->UnPause();
}

void AudioManager::BGMStop() {
    if (auto* s = Source(BGMSource, "BGMSource")) s->Stop();
}

void AudioManager::BGMMute() {
    if (auto* s = Source(BGMSource, "BGMSource")) s->SetMute(true);
}

void AudioManager::BGMUnMute() {
    if (auto* s = Source(BGMSource, "BGMSource")) s->SetMute(false);
}

void AudioManager::BGMVolumeChange(float newVolume) {
    if (auto* s = Source(BGMSource, "BGMSource")) s->SetVolume(newVolume);
}

bool AudioManager::IsPlayBGM() const {
    auto* s = Source(BGMSource, "BGMSource");
    return s && s->isPlaying();
}

// ---- effects ----

void AudioManager::SEPlay(const std::string& seName) {
    auto* s = Source(SESource, "SESource");
    if (!s || s->isPlaying()) return;  // the name is not even loaded
    if (auto clip = LoadNamed("Audio/SE/", seName)) SEPlay(clip);
}

void AudioManager::SEPlay(const eng::AudioClipRef& clip) {
    if (!clip) return;
    auto* s = Source(SESource, "SESource");
    // Repeats the name overload's test because callers may come here directly. A busy source drops
    // the new effect; it is not queued.
    if (!s || s->isPlaying()) return;
    s->clip = clip;
    s->Play();
}

void AudioManager::SEOverPlay(const std::string& seName) {
    if (auto clip = LoadNamed("Audio/SE/", seName)) SEOverPlay(clip);
}

void AudioManager::SEOverPlay(const eng::AudioClipRef& clip) {
    if (!clip) return;
    if (auto* s = Source(SESource, "SESource")) {
        // Takes over the source's clip even while another effect is playing, unlike SEPlay.
        s->clip = clip;
        s->Play();
    }
}

void AudioManager::SEPlayOneShot(const std::string& seName) {
    eng::Log::Info("PlayOneShot");
    auto clip = LoadNamed("Audio/SE/", seName);
    if (!clip) return;
    // Leaves the source's own clip unchanged, unlike SEPlay and SEOverPlay.
    if (auto* s = Source(SESource, "SESource")) s->PlayOneShot(clip);
}

void AudioManager::SEPlayOneShot(const eng::AudioClipRef& clip) {
    if (!clip) return;
    eng::Log::Info("PlayOneShot");
    if (auto* s = Source(SESource, "SESource")) s->PlayOneShot(clip);
}

void AudioManager::SEMute() {
    if (auto* s = Source(SESource, "SESource")) s->SetMute(true);
}

void AudioManager::SEUnMute() {
    if (auto* s = Source(SESource, "SESource")) s->SetMute(false);
}

void AudioManager::SEStop() {
    if (auto* s = Source(SESource, "SESource")) s->Stop();
}

}  // namespace Trevalo::Scripts::Audio

XE_COMPONENT(Trevalo::Scripts::Audio::AudioManager, "Trevalo.Scripts.Audio.AudioManager")
