// Sources and one-shots on SDL_mixer channels, through the AudioSource API, on SDL's dummy audio
// driver (it plays in real time into nothing, so clips several seconds long stay playing for the
// whole test).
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
        WriteWav(dir.path() / "long.wav", 20);
        clip = std::make_shared<AudioClip>(AudioClip{"Audio/long", "long", dir.path() / "long.wav", 20});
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

TEST_F(SdlMixerBackendTest, UnreadableClipIsLoggedOnceAndStaysSilent) {
    std::ofstream(dir.path() / "bad.ogg") << "not a sound";
    auto bad = std::make_shared<AudioClip>(AudioClip{"Audio/bad", "bad", dir.path() / "bad.ogg", 0});
    AudioSource* src = Source("Bad");
    src->clip = bad;
    Log::ClearCapture();
    src->Play();
    src->Play();
    src->PlayOneShot(bad);
    EXPECT_EQ(backend->ChannelOf(*src), -1);
    EXPECT_TRUE(backend->OneShotChannelsOf(*src).empty());
    auto lines = Log::Captured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("bad.ogg"), std::string::npos) << lines[0].text;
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
