/*
 * Plays a clip and one-shots by keeping its own clock in game time and passing each action on to
 * the audio backend if one is set. State changes and play records come before the backend call, so
 * the playback position works with no backend at all. The backend is not asked for position or
 * completion.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"

namespace eng {

namespace {
double Now() { return Engine::Get().time().time; }
}  // namespace

AudioSystem::AudioSystem() = default;
AudioSystem::~AudioSystem() = default;

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDestroy() {
    if (auto* b = Engine::Get().audio().backend()) b->SourceDestroyed(*this);
}

void AudioSource::Play() {
    playing_ = clip != nullptr;
    paused_ = false;
    startedAt_ = Now();
    if (!clip) return;
    auto& as = Engine::Get().audio();
    as.Record({clip->path, GetInstanceID(), false, mute, Now()});
    if (auto* b = as.backend()) {
        b->SetVolume(*this, volume, mute);
        b->Play(*this, *clip, loop);
    }
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    pausedAt_ = Now();
    if (auto* b = Engine::Get().audio().backend()) b->Pause(*this);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    // Shifts the start by the length of the pause so time() goes on where it stopped: started at
    // 10, paused at 12 and resumed at 15 gives a start of 13 and a time of 2.
    startedAt_ += Now() - pausedAt_;
    if (auto* b = Engine::Get().audio().backend()) b->Resume(*this);
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    if (auto* b = Engine::Get().audio().backend()) b->Stop(*this);
}

void AudioSource::PlayOneShot(const AudioClipRef& c, float volumeScale) {
    if (!c) return;
    auto& as = Engine::Get().audio();
    as.Record({c->path, GetInstanceID(), true, mute, Now()});
    if (auto* b = as.backend()) b->PlayOneShot(*this, *c, volume * volumeScale);
}

bool AudioSource::isPlaying() const {
    if (!playing_ || paused_ || !clip) return false;
    // A clip with a length of zero or less counts as playing until it is paused or stopped.
    if (loop || clip->length <= 0) return true;
    return Now() - startedAt_ < clip->length;
}

double AudioSource::time() const {
    if (!playing_ || !clip) return 0;
    double t = (paused_ ? pausedAt_ : Now()) - startedAt_;
    // Ten seconds into a looping 4 second clip gives 2.
    if (loop && clip->length > 0) t = std::fmod(t, clip->length);
    return t;
}

void AudioSource::SetMute(bool m) {
    mute = m;
    if (auto* b = Engine::Get().audio().backend()) b->SetVolume(*this, volume, mute);
}

void AudioSource::SetVolume(float v) {
    volume = v;
    if (auto* b = Engine::Get().audio().backend()) b->SetVolume(*this, volume, mute);
}

}  // namespace eng

XE_COMPONENT(eng::AudioSource, "AudioSource")
