#pragma once
// Sound through SDL_mixer. Long clips a source plays as its own clip (music: kStreamSeconds and
// longer) are streamed from their file, decoded a little at a time as they play; every other clip
// is loaded on its first play as a mixer chunk (decoded whole into the device format, WAV or OGG)
// and kept for the backend's life. Only one clip streams at a time: while one source's stream is
// playing or paused, another source's long clip is loaded as a chunk instead, so both sound as
// they would have. Each source that plays its own clip from a chunk holds one mixing channel for
// it; either way the source's clip plays from the start, pauses and resumes in place, stops, and
// takes volume and mute (volume 0 while it plays on). One-shots always take any other free channel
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
    // Own clips at least this long (AudioClip::length) stream; shorter ones, and clips of unknown
    // length, are chunks.
    static constexpr double kStreamSeconds = 10;

    SdlMixerBackend();
    // Halts every channel it used and the stream, and frees its chunks.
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

    // The channel of the source's own clip, -1 when it has none (also while its clip streams).
    int ChannelOf(const AudioSource& src) const;
    // Whether the source's own clip is the one streaming (playing or paused).
    bool Streams(const AudioSource& src) const;
    // The channels of the source's one-shots still sounding.
    std::vector<int> OneShotChannelsOf(const AudioSource& src);
    size_t chunkCount() const { return chunks_.size(); }

private:
    struct Voice {
        int source = 0;
        float volume = 1;
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    // Whether the source's clip streams: long enough, and the stream free or already its own.
    bool ShouldStream(const AudioSource& src, const AudioClip& clip) const;
    // Streams the clip for the source in place of what it streamed before. A file that cannot be
    // opened is logged once and stays silent (no chunk either).
    void StartStream(AudioSource& src, const AudioClip& clip, bool loop);
    void EndStream();
    bool StreamTaken() const;
    void ReleaseChannel(int source);
    int FreeChannel();
    void ForgetFinishedVoices();

    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> failed_;
    Mix_Music* music_ = nullptr;             // the one streaming clip
    int musicSource_ = 0;                    // its source's instance id
    std::unordered_map<int, int> own_;       // source id -> channel of its clip
    std::unordered_map<int, Voice> voices_;  // channel -> one-shot
    bool fullWarned_ = false;
};

}  // namespace eng
