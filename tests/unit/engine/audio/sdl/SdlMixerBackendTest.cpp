// Sources and one-shots on SDL_mixer channels, and long clips on the music stream, through the
// AudioSource API, on SDL's dummy audio driver (it plays in real time into nothing, so clips
// several seconds long stay playing for the whole test).
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlAudioDevice.h"
#include "engine/audio/sdl/SdlMixerBackend.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "tools/synth/OggVorbisFile.h"
#include "unit/engine/TestEngine.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// A mono 8-bit PCM WAV of `seconds` of a square wave.
void WriteWav(const fs::path& file, double seconds) {
    const uint32_t rate = 8000, n = static_cast<uint32_t>(rate * seconds);
    auto le = [](std::ofstream& o, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) o.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    std::ofstream o(file, std::ios::binary);
    o << "RIFF";
    le(o, 36 + n, 4);
    o << "WAVEfmt ";
    le(o, 16, 4), le(o, 1, 2), le(o, 1, 2), le(o, rate, 4), le(o, rate, 4), le(o, 1, 2), le(o, 8, 2);
    o << "data";
    le(o, n, 4);
    for (uint32_t i = 0; i < n; ++i) o.put(static_cast<char>((i / 20) % 2 ? 0xA0 : 0x60));
}

// A mono Ogg Vorbis file of `seconds` of a quiet tone, as the build ships music.
AudioClipRef WriteOgg(const fs::path& file, const std::string& path, double seconds) {
    const int rate = 22050;
    std::vector<int16_t> samples(static_cast<size_t>(rate * seconds));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>((i / 25) % 2 ? 3000 : -3000);
    synth::OggVorbisFile::Write(file, samples, rate, 0.0f, 0, path);
    return std::make_shared<AudioClip>(AudioClip{path, file.stem().string(), file, seconds});
}

class SdlMixerBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string error;
        device = SdlAudioDevice::Open(error);
        ASSERT_NE(device, nullptr) << error;
        engine = std::make_unique<test::TestEngine>(dir.path());
        auto b = std::make_unique<SdlMixerBackend>();
        backend = b.get();
        (*engine)->audio().SetBackend(std::move(b));
        // Below the streaming length: a chunk on a channel.
        WriteWav(dir.path() / "effect.wav", 6);
        clip = std::make_shared<AudioClip>(AudioClip{"Audio/effect", "effect", dir.path() / "effect.wav", 6});
    }
    void TearDown() override {
        engine.reset();  // the backend goes with the engine, before the device
        device.reset();
    }

    AudioSource* Source(const char* name) {
        auto* s = (*engine)->CreateObject(name)->AddComponent<AudioSource>();
        s->clip = clip;
        return s;
    }

    test::TempDir dir;
    std::unique_ptr<SdlAudioDevice> device;
    std::unique_ptr<test::TestEngine> engine;
    SdlMixerBackend* backend = nullptr;
    AudioClipRef clip;
};

TEST_F(SdlMixerBackendTest, OwnClipPlaysPausesResumesAndStopsOnItsChannel) {
    AudioSource* bgm = Source("Bgm");
    bgm->loop = true;
    bgm->Play();
    int ch = backend->ChannelOf(*bgm);
    ASSERT_GE(ch, 0);
    EXPECT_TRUE(Mix_Playing(ch));
    EXPECT_FALSE(Mix_Paused(ch));
    bgm->Pause();
    EXPECT_TRUE(Mix_Paused(ch));
    bgm->UnPause();
    EXPECT_FALSE(Mix_Paused(ch));
    EXPECT_TRUE(Mix_Playing(ch));
    bgm->Stop();
    EXPECT_FALSE(Mix_Playing(ch));
    bgm->Play();  // again from the start, on the same channel
    EXPECT_EQ(backend->ChannelOf(*bgm), ch);
    EXPECT_TRUE(Mix_Playing(ch));
    // Another source gets a channel of its own.
    AudioSource* se = Source("Se");
    se->Play();
    EXPECT_NE(backend->ChannelOf(*se), ch);
    EXPECT_TRUE(Mix_Playing(ch));
}

TEST_F(SdlMixerBackendTest, MuteSilencesClipAndOneShotsWhileTheyPlayOn) {
    AudioSource* src = Source("Voice");
    src->volume = 0.5f;
    src->Play();
    src->PlayOneShot(clip, 1.0f);
    int ch = backend->ChannelOf(*src);
    auto shots = backend->OneShotChannelsOf(*src);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NE(shots[0], ch);
    EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_Volume(shots[0], -1), MIX_MAX_VOLUME / 2);  // source volume x scale

    src->SetMute(true);
    EXPECT_EQ(Mix_Volume(ch, -1), 0);
    EXPECT_EQ(Mix_Volume(shots[0], -1), 0);
    EXPECT_TRUE(Mix_Playing(ch));
    EXPECT_TRUE(Mix_Playing(shots[0]));
    src->PlayOneShot(clip, 1.0f);  // started while muted: silent from the start
    auto muted = backend->OneShotChannelsOf(*src);
    ASSERT_EQ(muted.size(), 2u);
    for (int c : muted) EXPECT_EQ(Mix_Volume(c, -1), 0);

    src->SetMute(false);
    EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME / 2);
    for (int c : muted) EXPECT_EQ(Mix_Volume(c, -1), MIX_MAX_VOLUME / 2);
    src->SetVolume(1.0f);
    EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME);
}

TEST_F(SdlMixerBackendTest, ChannelsGrowWhenAllAreBusyAndADestroyedSourceFallsSilent) {
    AudioSource* src = Source("Crowd");
    for (int i = 0; i < SdlAudioDevice::kChannels + 8; ++i) src->PlayOneShot(clip);
    EXPECT_GT(Mix_AllocateChannels(-1), SdlAudioDevice::kChannels);
    auto shots = backend->OneShotChannelsOf(*src);
    EXPECT_EQ(shots.size(), static_cast<size_t>(SdlAudioDevice::kChannels + 8));
    src->Play();
    int ch = backend->ChannelOf(*src);
    ASSERT_GE(ch, 0);
    Destroy(src->gameObject());
    (*engine)->Frame();
    EXPECT_FALSE(Mix_Playing(ch));
    for (int c : shots) EXPECT_FALSE(Mix_Playing(c));
    EXPECT_EQ(backend->chunkCount(), 1u);  // one file, one chunk
}

// A long clip streams from its file; only one at a time, so a second long clip playing meanwhile
// is a chunk on a channel of its own. Pause, volume and mute reach the stream as they reach a
// channel; stopping ends it, and the stream is free for the next long clip.
TEST_F(SdlMixerBackendTest, LongClipsStreamOneAtATimeWithPauseVolumeAndMute) {
    AudioClipRef title = WriteOgg(dir.path() / "title.ogg", "Audio/BGM/title", 30);
    AudioClipRef orgel = WriteOgg(dir.path() / "orgel.ogg", "Audio/BGM/orgel", 30);
    AudioSource* bgm = Source("Bgm");
    bgm->clip = title;
    bgm->loop = true;
    bgm->volume = 0.5f;
    bgm->Play();
    EXPECT_TRUE(backend->Streams(*bgm));
    EXPECT_EQ(backend->ChannelOf(*bgm), -1);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(backend->chunkCount(), 0u) << "a streamed clip is not decoded whole";

    bgm->Pause();
    EXPECT_TRUE(Mix_PausedMusic());
    EXPECT_TRUE(backend->Streams(*bgm)) << "a paused stream stays its source's";
    bgm->UnPause();
    EXPECT_FALSE(Mix_PausedMusic());
    bgm->SetMute(true);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_TRUE(Mix_PlayingMusic());
    bgm->SetMute(false);
    bgm->SetVolume(1.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);

    // A second long clip while the first streams: a chunk, and the stream is left alone.
    AudioSource* box = Source("MusicBox");
    box->clip = orgel;
    box->loop = true;
    box->volume = 0.5f;
    box->Play();
    EXPECT_FALSE(backend->Streams(*box));
    int ch = backend->ChannelOf(*box);
    ASSERT_GE(ch, 0);
    EXPECT_TRUE(Mix_Playing(ch));
    EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME / 2);
    EXPECT_TRUE(backend->Streams(*bgm));
    EXPECT_EQ(backend->chunkCount(), 1u);

    bgm->Stop();
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_FALSE(backend->Streams(*bgm));
    box->Play();  // the stream is free again: it moves there and gives its channel up
    EXPECT_TRUE(backend->Streams(*box));
    EXPECT_EQ(backend->ChannelOf(*box), -1);
    EXPECT_FALSE(Mix_Playing(ch));
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
}

// The music source changes its clip (scene music, the music box) and is destroyed at last.
TEST_F(SdlMixerBackendTest, ASourceSwitchingClipsKeepsOneStreamAndDestroyEndsIt) {
    AudioClipRef title = WriteOgg(dir.path() / "title.ogg", "Audio/BGM/title", 30);
    AudioClipRef main = WriteOgg(dir.path() / "main.ogg", "Audio/BGM/main", 30);
    AudioSource* bgm = Source("Bgm");
    bgm->loop = true;
    bgm->clip = title;
    bgm->Play();
    bgm->Pause();
    bgm->clip = main;
    bgm->Play();  // from a paused stream to a new one, playing
    EXPECT_TRUE(backend->Streams(*bgm));
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_FALSE(Mix_PausedMusic());
    bgm->clip = clip;  // a short clip: back to a channel, the stream ends
    bgm->Play();
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_GE(backend->ChannelOf(*bgm), 0);
    bgm->clip = main;
    bgm->Play();
    EXPECT_EQ(backend->ChannelOf(*bgm), -1);
    Destroy(bgm->gameObject());
    (*engine)->Frame();
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(SdlMixerBackendTest, UnreadableClipIsLoggedOnceAndStaysSilent) {
    std::ofstream(dir.path() / "bad.ogg") << "not a sound";
    for (double length : {0.0, 60.0}) {  // unknown length: a chunk; long: the stream
        SCOPED_TRACE(length);
        backend = nullptr;
        auto b = std::make_unique<SdlMixerBackend>();
        backend = b.get();
        (*engine)->audio().SetBackend(std::move(b));
        auto bad = std::make_shared<AudioClip>(AudioClip{"Audio/bad", "bad", dir.path() / "bad.ogg", length});
        AudioSource* src = Source("Bad");
        src->clip = bad;
        src->loop = true;
        Log::ClearCapture();
        src->Play();
        src->Play();
        src->PlayOneShot(bad);
        EXPECT_EQ(backend->ChannelOf(*src), -1);
        EXPECT_FALSE(backend->Streams(*src));
        EXPECT_FALSE(Mix_PlayingMusic());
        EXPECT_TRUE(backend->OneShotChannelsOf(*src).empty());
        auto lines = Log::Captured();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].text.find("bad.ogg"), std::string::npos) << lines[0].text;
    }
}

TEST(SdlAudioDeviceTest, NoUsableDriverIsAnErrorNotACrash) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string error;
    auto device = SdlAudioDevice::Open(error);
    EXPECT_EQ(device, nullptr);
    EXPECT_FALSE(error.empty());
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace eng
