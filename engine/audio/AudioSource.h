#pragma once
// A sound source on a scene object: its own clip (play, pause, resume, stop, loop, volume, mute)
// plus one-shot voices layered on top. Mute silences the clip and the one-shots alike and lets
// them play on silently. Playback time advances in game time headless and with the device in a
// window.
#include "engine/content/Assets.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace eng {

class AudioSource : public Component {
public:
    AudioClipRef clip;
    bool loop = false;
    float volume = 1;
    bool mute = false;
    bool playOnAwake = false;

    template <class C>
    static void DeclareFields(Fields<C>& f) {
        f("clip", &C::clip)("loop", &C::loop)("volume", &C::volume)("mute", &C::mute)("playOnAwake", &C::playOnAwake);
    }

    void Play();  // from the start
    void Pause();
    void UnPause();
    void Stop();
    void PlayOneShot(const AudioClipRef& c, float volumeScale = 1);
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the current clip.
    double time() const;
    void SetMute(bool m);
    void SetVolume(float v);

    void Awake() override;
    void OnDestroy() override;
    int channelKey() const { return GetInstanceID(); }

private:
    bool playing_ = false;
    bool paused_ = false;
    double startedAt_ = 0;  // game time when the current play began (adjusted for pauses)
    double pausedAt_ = 0;
};

}  // namespace eng
