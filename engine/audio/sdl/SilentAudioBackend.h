#pragma once
// The backend of a window session without a sound device: nothing sounds. Sources keep their
// own time in game time, so the game runs on exactly as with sound.
#include "engine/audio/AudioSystem.h"

namespace eng {

class SilentAudioBackend : public AudioBackend {
public:
    void Play(AudioSource&, const AudioClip&, bool) override {}
    void PlayOneShot(AudioSource&, const AudioClip&, float) override {}
    void Pause(AudioSource&) override {}
    void Resume(AudioSource&) override {}
    void Stop(AudioSource&) override {}
    void SetVolume(AudioSource&, float, bool) override {}
    void SourceDestroyed(AudioSource&) override {}
};

}  // namespace eng
