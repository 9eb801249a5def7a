#pragma once
// Sound output behind the audio sources. The headless backend plays nothing but keeps a record
// of every play, so tests can check what sounded when; the SDL_mixer backend plays for real.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Assets.h"

namespace eng {

class AudioSource;

struct PlayRecord {
    std::string clip;  // content path
    int source = 0;    // instance id of the source
    bool oneShot = false;
    bool muted = false;
    double time = 0;  // game time
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Play(AudioSource& src, const AudioClip& clip, bool loop) = 0;
    virtual void PlayOneShot(AudioSource& src, const AudioClip& clip, float volume) = 0;
    virtual void Pause(AudioSource& src) = 0;
    virtual void Resume(AudioSource& src) = 0;
    virtual void Stop(AudioSource& src) = 0;
    virtual void SetVolume(AudioSource& src, float volume, bool mute) = 0;
    virtual void SourceDestroyed(AudioSource& src) = 0;
};

class AudioSystem {
public:
    AudioSystem();
    ~AudioSystem();
    void SetBackend(std::unique_ptr<AudioBackend> b) { backend_ = std::move(b); }
    AudioBackend* backend() { return backend_.get(); }

    void Record(PlayRecord r) { records_.push_back(std::move(r)); }
    const std::vector<PlayRecord>& records() const { return records_; }
    void ClearRecords() { records_.clear(); }

private:
    std::unique_ptr<AudioBackend> backend_;
    std::vector<PlayRecord> records_;
};

}  // namespace eng
