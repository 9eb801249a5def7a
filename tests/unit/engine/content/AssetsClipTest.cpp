// Sound clips by content path: the file found with either extension, and its length read from the
// file's headers (the audio sources time a clip by it, headless and with sound alike).
#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/Assets.h"
#include "tools/synth/OggVorbisFile.h"
#include "tools/synth/WavFile.h"
#include "unit/engine/TestEngine.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

TEST(AssetsClipTest, ClipsResolveToWavOrOggWithTheirExactLength) {
    test::TempDir dir;
    fs::create_directories(dir.path() / "Audio" / "BGM");
    fs::create_directories(dir.path() / "Audio" / "SE");
    // 1.5 s at 22.05 kHz and 0.25 s at 44.1 kHz: lengths that no rounding to pages or blocks hides.
    synth::OggVorbisFile::Write(dir.path() / "Audio/BGM/tune.ogg", std::vector<int16_t>(33075, 1000), 22050,
                                0.3f, 0, "tune");
    synth::WavFile::Write(dir.path() / "Audio/SE/tick.wav", std::vector<float>(11025, 0.1f), 44100);
    synth::OggVorbisFile::Write(dir.path() / "Audio/SE/tock.ogg", std::vector<int16_t>(11025, -500), 44100,
                                0.2f, 0, "tock");
    Assets assets(dir.path());
    struct Case {
        const char* path;
        const char* file;
        double length;
    };
    for (const Case& c : {Case{"Audio/BGM/tune", "tune.ogg", 1.5}, Case{"Audio/SE/tick", "tick.wav", 0.25},
                          Case{"Audio/SE/tock", "tock.ogg", 0.25}}) {
        SCOPED_TRACE(c.path);
        std::string error;
        AudioClipRef clip = assets.LoadClip(c.path, &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->file.filename(), c.file);
        EXPECT_DOUBLE_EQ(clip->length, c.length);
    }
}

// A file with the right name but the wrong insides is an error naming it, not a clip of unknown
// length (which would count as playing forever).
TEST(AssetsClipTest, UnreadableOggIsAnErrorNamingTheFile) {
    test::TempDir dir;
    fs::create_directories(dir.path() / "Audio");
    const fs::path good = dir.path() / "Audio/good.ogg";
    synth::OggVorbisFile::Write(good, std::vector<int16_t>(4410, 0), 44100, 0.3f, 0, "good");
    std::ifstream in(good, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"text", "not a sound"},
        {"empty", ""},
        {"headers only", bytes.substr(0, 40)},  // the first page cut short
        {"other codec", "OggS" + std::string(23, '\0') + std::string(40, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string("bad_") + std::to_string(&c - cases);
        std::ofstream(dir.path() / "Audio" / (name + ".ogg"), std::ios::binary) << c.bytes;
        Assets assets(dir.path());
        std::string error;
        EXPECT_FALSE(assets.LoadClip("Audio/" + name, &error));
        EXPECT_NE(error.find("not a readable Ogg Vorbis file"), std::string::npos) << error;
        EXPECT_NE(error.find(name + ".ogg"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace eng
