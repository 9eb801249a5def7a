/*
 * Maps each source's own clip to either the single music stream or a mixing channel held in own_,
 * and each one-shot to a channel in voices_. Play makes that choice and first gives up the other
 * route, so a source's clip does not sound through both; the other calls find the route again by
 * instance id. A channel in own_ stays reserved between plays until ReleaseChannel, while a
 * one-shot's entry is dropped lazily once its channel has finished.
 */
#include "engine/audio/sdl/SdlMixerBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"

namespace eng {

namespace {
constexpr int kGrowBy = 16;

// Volume 0.5 gives 64 of the mixer's 128; values outside 0 to 1 are clamped first.
int MixerVolume(float volume, bool mute) {
    if (mute) return 0;
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

SdlMixerBackend::SdlMixerBackend() = default;

SdlMixerBackend::~SdlMixerBackend() {
    EndStream();
    // A chunk must not be freed while a channel plays it.
    for (auto& [src, ch] : own_) Mix_HaltChannel(ch);
    for (auto& [ch, v] : voices_) Mix_HaltChannel(ch);
    for (auto& [file, chunk] : chunks_) {
        // Asking for -1 channels returns the current count without changing it. This sweep catches
        // channels that neither map lists any more but whose last chunk is this one.
        for (int ch = 0, n = Mix_AllocateChannels(-1); ch < n; ++ch)
            if (Mix_GetChunk(ch) == chunk) Mix_HaltChannel(ch);
        Mix_FreeChunk(chunk);
    }
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const AudioClip& clip) {
    std::string file = clip.file.string();
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    if (failed_.count(file)) return nullptr;
    // The file is closed here: SDL_mixer leaves it open when it cannot tell the format.
    Mix_Chunk* c = nullptr;
    if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
        c = Mix_LoadWAV_RW(rw, 0);
        SDL_RWclose(rw);
    }
    if (!c) {
        // Remembered so a bad file is tried and logged once; StartStream shares the set, so it
        // will not try the file either.
        failed_.insert(file);
        Log::Error("Audio: cannot load clip '" + clip.path + "' from " + file + ": " + Mix_GetError() +
                   "; it stays silent");
        return nullptr;
    }
    chunks_[file] = c;
    return c;
}

bool SdlMixerBackend::StreamTaken() const {
    return music_ && Mix_PlayingMusic();  // a paused stream counts as playing
}

bool SdlMixerBackend::Streams(const AudioSource& src) const {
    return StreamTaken() && musicSource_ == src.GetInstanceID();
}

bool SdlMixerBackend::ShouldStream(const AudioSource& src, const AudioClip& clip) const {
    return clip.length >= kStreamSeconds && (!StreamTaken() || musicSource_ == src.GetInstanceID());
}

void SdlMixerBackend::EndStream() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
    musicSource_ = 0;
}

void SdlMixerBackend::StartStream(AudioSource& src, const AudioClip& clip, bool loop) {
    // The old stream ends before the new file is tried, so a clip that fails to load leaves
    // silence rather than the previous music.
    EndStream();
    std::string file = clip.file.string();
    if (failed_.count(file)) return;
    music_ = Mix_LoadMUS(file.c_str());
    if (!music_) {
        failed_.insert(file);
        Log::Error("Audio: cannot stream clip '" + clip.path + "' from " + file + ": " + Mix_GetError() +
                   "; it stays silent");
        return;
    }
    musicSource_ = src.GetInstanceID();
    Mix_VolumeMusic(MixerVolume(src.volume, src.mute));
    // For music a count of 1 plays once, while Mix_PlayChannel counts extra repeats, so a single
    // play is 0 there.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) < 0) {
        Log::Warning("Audio: cannot play clip '" + clip.path + "': " + Mix_GetError());
        EndStream();
    }
}

void SdlMixerBackend::ReleaseChannel(int source) {
    if (auto it = own_.find(source); it != own_.end()) {
        Mix_HaltChannel(it->second);
        own_.erase(it);
    }
}

// Must run before a channel is handed out or a voice is changed: a stale entry would apply the old
// source's mute to whatever plays on that channel now.
void SdlMixerBackend::ForgetFinishedVoices() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (!Mix_Playing(it->first))
            it = voices_.erase(it);
        else
            ++it;
    }
}

int SdlMixerBackend::FreeChannel() {
    ForgetFinishedVoices();
    std::vector<bool> taken(static_cast<size_t>(Mix_AllocateChannels(-1)), false);
    // A source's channel counts as taken even while silent, since its next Play reuses it.
    for (auto& [src, ch] : own_)
        if (ch < static_cast<int>(taken.size())) taken[static_cast<size_t>(ch)] = true;
    for (size_t ch = 0; ch < taken.size(); ++ch)
        if (!taken[ch] && !Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
    int n = static_cast<int>(taken.size());
    if (n >= kMaxChannels) {
        if (!fullWarned_)
            Log::Warning("Audio: all " + std::to_string(n) + " channels are busy; a sound was dropped");
        fullWarned_ = true;
        return -1;
    }
    // With 32 channels all busy the mixer grows to 48 and channel 32, the first new one, is
    // returned; the min keeps the total within kMaxChannels.
    Mix_AllocateChannels(std::min(kMaxChannels, n + kGrowBy));
    return n;
}

int SdlMixerBackend::ChannelOf(const AudioSource& src) const {
    auto it = own_.find(src.GetInstanceID());
    return it == own_.end() ? -1 : it->second;
}

std::vector<int> SdlMixerBackend::OneShotChannelsOf(const AudioSource& src) {
    ForgetFinishedVoices();
    std::vector<int> out;
    for (auto& [ch, v] : voices_)
        if (v.source == src.GetInstanceID()) out.push_back(ch);
    std::sort(out.begin(), out.end());
    return out;
}

void SdlMixerBackend::Play(AudioSource& src, const AudioClip& clip, bool loop) {
    if (ShouldStream(src, clip)) {
        ReleaseChannel(src.GetInstanceID());
        StartStream(src, clip, loop);
        return;
    }
    if (music_ && musicSource_ == src.GetInstanceID()) EndStream();
    Mix_Chunk* chunk = ChunkFor(clip);
    int ch = ChannelOf(src);
    // Halted before the chunk is checked, so a clip that cannot load still ends the one before.
    if (ch >= 0) Mix_HaltChannel(ch);
    if (!chunk) return;
    if (ch < 0) {
        ch = FreeChannel();
        if (ch < 0) return;
        own_[src.GetInstanceID()] = ch;
    }
    Mix_Volume(ch, MixerVolume(src.volume, src.mute));
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0)
        Log::Warning("Audio: cannot play clip '" + clip.path + "': " + Mix_GetError());
}

void SdlMixerBackend::PlayOneShot(AudioSource& src, const AudioClip& clip, float volume) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    int ch = FreeChannel();
    if (ch < 0) return;
    Mix_Volume(ch, MixerVolume(volume, src.mute));
    if (Mix_PlayChannel(ch, chunk, 0) < 0) {
        Log::Warning("Audio: cannot play clip '" + clip.path + "': " + Mix_GetError());
        return;
    }
    // The volume is stored unmuted, so SetVolume can bring the voice back to its own level when
    // the mute ends.
    voices_[ch] = {src.GetInstanceID(), volume};
}

void SdlMixerBackend::Pause(AudioSource& src) {
    if (Streams(src)) Mix_PauseMusic();
    if (int ch = ChannelOf(src); ch >= 0) Mix_Pause(ch);
}

void SdlMixerBackend::Resume(AudioSource& src) {
    if (Streams(src)) Mix_ResumeMusic();
    if (int ch = ChannelOf(src); ch >= 0) Mix_Resume(ch);
}

void SdlMixerBackend::Stop(AudioSource& src) {
    if (music_ && musicSource_ == src.GetInstanceID()) EndStream();  // frees the decoder and closes the file
    // The channel stays in own_, ready for the next Play; one-shots keep sounding.
    if (int ch = ChannelOf(src); ch >= 0) Mix_HaltChannel(ch);
}

void SdlMixerBackend::SetVolume(AudioSource& src, float volume, bool mute) {
    if (Streams(src)) Mix_VolumeMusic(MixerVolume(volume, mute));
    if (int ch = ChannelOf(src); ch >= 0) Mix_Volume(ch, MixerVolume(volume, mute));
    // One-shots keep the volume they were started with; only the mute reaches them.
    ForgetFinishedVoices();
    for (auto& [ch, v] : voices_)
        if (v.source == src.GetInstanceID()) Mix_Volume(ch, MixerVolume(v.volume, mute));
}

void SdlMixerBackend::SourceDestroyed(AudioSource& src) {
    // One-shots are cut off here too, unlike in Stop, so nothing stays listed under the id of a
    // source that is gone. Chunks stay cached for other sources.
    int id = src.GetInstanceID();
    if (music_ && musicSource_ == id) EndStream();
    ReleaseChannel(id);
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->second.source == id) {
            Mix_HaltChannel(it->first);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
