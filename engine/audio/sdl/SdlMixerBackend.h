#pragma once
// Sound through SDL_mixer. Clips load once per file as mixer chunks (WAV, OGG). Each source that
// plays its own clip holds one mixing channel for it (play from the start, pause and resume in
// place, stop, volume, mute as volume 0 while it plays on); one-shots take any other free channel
// and are silenced by their source's mute too. Channels grow in blocks when all are busy.
// Needs an open SdlAudioDevice for its whole life.
#include <SDL2/SDL_mixer.h>

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioSystem.h"

namespace eng {

class SdlMixerBackend : public AudioBackend {
public:
    static constexpr int kMaxChannels = 256;

    SdlMixerBackend();
    // Halts every channel it used and frees its chunks.
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    void Play(AudioSource& src, const AudioClip& clip, bool loop) override;
    void PlayOneShot(AudioSource& src, const AudioClip& clip, float volume) override;
    void Pause(AudioSource& src) override;
    void Resume(AudioSource& src) override;
    void Stop(AudioSource& src) override;
    void SetVolume(AudioSource& src, float volume, bool mute) override;
    void SourceDestroyed(AudioSource& src) override;

    // The channel of the source's own clip, -1 when it has none.
    int ChannelOf(const AudioSource& src) const;
    // The channels of the source's one-shots still sounding.
    std::vector<int> OneShotChannelsOf(const AudioSource& src);
    size_t chunkCount() const { return chunks_.size(); }

private:
    struct Voice {
        int source = 0;
        float volume = 1;
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int FreeChannel();
    void ForgetFinishedVoices();

    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> failed_;
    std::unordered_map<int, int> own_;       // source id -> channel of its clip
    std::unordered_map<int, Voice> voices_;  // channel -> one-shot
    bool fullWarned_ = false;
};

}  // namespace eng
