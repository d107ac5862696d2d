// Sound: sources start, restart, mute and stop their clips on SDL's dummy audio device.
#include "platform/backends/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/backends/headless/headless_backend.h"
#include "platform/world/audio_source.h"
#include "support/temp_folder.h"

using namespace platform;
using namespace platform::sdl;
namespace fs = std::filesystem;

namespace {

// One second of 16-bit mono silence at 22050 Hz.
void writeWav(const fs::path& file) {
    // Two bytes for each sample make 44100 bytes of sound data.
    const std::uint32_t samples = 22050, bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    // Writes the number as it lies in memory. WAV files are little-endian, so this relies on a
    // little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The size of all that follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for
    // the data chunk's header and then the samples, 44136 in total.
    u32(36 + bytes);
    out << "WAVEfmt ";
    // The format chunk has 16 bytes: plain PCM, one channel, samples per second, bytes per second,
    // bytes per sample frame and bits per sample. The fields must agree with each other, 22050 × 2
    // = 44100.
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    out << "data";
    u32(bytes);
    out << std::string(bytes, '\0');
}

class AudioTest : public ::testing::Test {
protected:
    // The driver has to be chosen before SdlAudio is created, because SDL reads the variable when
    // it opens its audio. The clip is written before the game that uses the folder as its assets.
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        fs::create_directories(dir / "sounds");
        writeWav(dir / "sounds" / "tick.wav");
        HeadlessOptions o;
        o.assets = dir;
        game = std::make_unique<HeadlessGame>(o);
        audio = std::make_unique<SdlAudio>(diagnostics);
        ASSERT_TRUE(audio->available()) << (diagnostics.lines.empty() ? "" : diagnostics.lines[0]);
    }
    // The audio goes first, while the game and the sources it was playing for still exist.
    void TearDown() override {
        audio.reset();
        game.reset();
    }
    // The scene owns the source; the reference is good only until its object is destroyed. The
    // clip is a path below the assets folder.
    AudioSource& source(const char* name, const char* clip, bool loop) {
        auto& s = game->scene().createObject(name).add<AudioSource>();
        s.clip = clip;
        s.loop = loop;
        return s;
    }
    // play(), stop() and mute only change the source. SDL hears of them in update(), so a test has
    // to run a frame before it looks at the mixer.
    void frame() {
        game->step();
        audio->update(game->engine());
    }

    test_support::TempFolder temp{"twinsight-audio"};
    const fs::path dir = temp.path();
    RecordingDiagnostics diagnostics;
    std::unique_ptr<HeadlessGame> game;
    std::unique_ptr<SdlAudio> audio;
};

TEST_F(AudioTest, EffectsPlayOnChannelsAndAPlayRestartsThem) {
    AudioSource& s = source("fx", "sounds/tick.wav", false);
    frame();
    EXPECT_EQ(audio->started(), 0u) << "nothing plays before play()";
    s.play();
    frame();
    EXPECT_EQ(audio->started(), 1u);
    // With -1, Mix_Playing counts the busy channels among all of them; music isn't included.
    EXPECT_EQ(Mix_Playing(-1), 1);
    ASSERT_TRUE(s.clipSeconds);
    EXPECT_NEAR(*s.clipSeconds, 1.0f, 0.01f) << "the backend tells the model the clip's length";
    frame();
    EXPECT_EQ(audio->started(), 1u) << "a frame without play() starts nothing";
    s.play();
    frame();
    EXPECT_EQ(audio->started(), 2u);
    EXPECT_EQ(Mix_Playing(-1), 1) << "a restart, not a second voice";
    s.stop();
    frame();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioTest, MusicLoopsOnTheStreamAndMutesWithoutStopping) {
    AudioSource& music = source("music", "sounds/tick.wav", true);
    music.play();
    frame();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    music.mute = true;
    frame();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // A volume of -1 asks for the current value without changing it.
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    music.mute = false;
    frame();
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);

    // A second looping source while the stream is taken loops on a channel.
    source("hum", "sounds/tick.wav", true).play();
    // There is just one music stream, and the first source keeps it, so this one needs a channel,
    // which Mix_Playing can count.
    frame();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(AudioTest, ADestroyedSourceFallsSilent) {
    AudioSource& s = source("fx", "sounds/tick.wav", false);
    s.play();
    frame();
    ASSERT_EQ(Mix_Playing(-1), 1);
    // From here on s refers to a destroyed source and must not be used; the next update has to
    // notice that it is gone and stop its channel.
    game->scene().destroy(s.object());
    frame();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioTest, AMissingClipIsReportedOnceAndPlaysNothing) {
    AudioSource& s = source("fx", "sounds/missing.wav", false);
    // Three attempts must leave one line. It goes to the game's own diagnostics, not to the
    // fixture's, which SdlAudio was created with.
    for (int k = 0; k < 3; ++k) {
        s.play();
        frame();
    }
    EXPECT_EQ(audio->started(), 0u);
    EXPECT_EQ(game->diagnostics().lines.size(), 1u);
}

TEST(AudioWithoutDevice, RunsSilentWithOneLine) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Lives outside the block below, so the single line is counted after the audio is destroyed
    // and a second message at shutdown would show up too.
    RecordingDiagnostics diagnostics;
    {
        SdlAudio audio(diagnostics);
        EXPECT_FALSE(audio.available());
        HeadlessGame game;
        auto& s = game.scene().createObject("fx").add<AudioSource>();
        s.clip = "sounds/tick.wav";
        s.play();
        game.step();
        audio.update(game.engine()); // Nothing to play on; nothing breaks.
    }
    ASSERT_EQ(diagnostics.lines.size(), 1u);
    EXPECT_NE(diagnostics.lines[0].find("no audio device"), std::string::npos);
    EXPECT_NE(diagnostics.lines[0].find("runs silent"), std::string::npos);
}

} // namespace
