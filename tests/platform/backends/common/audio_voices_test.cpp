// The voice bookkeeping the sound backends share, with a backend that writes down what it is
// asked to do.
#include "platform/backends/common/audio_voices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/backends/headless/headless_backend.h"

namespace {

using platform::AudioSource;
using platform::Engine;
using platform::HeadlessGame;

struct LoggedVoice : platform::VoiceBase {
    int starts = 0;
};

// The base class's sync() decides which of the three overrides to call for a source; here they
// only write to the log, so a test can compare the decisions and their order with an expected
// list.
class LoggingAudio final : public platform::AudioVoices<LoggedVoice> {
public:
    void update(Engine& engine) { sync(engine); }
    std::size_t voices() const { return voices_.size(); }
    std::vector<std::string> log;

private:
    void restart(Engine&, AudioSource& source, LoggedVoice& v) override {
        // The source's state goes into the text because a restart can also come for a source that
        // has already been stopped again.
        log.push_back("restart " + std::string(source.isPlaying() ? "playing" : "stopped"));
        ++v.starts;
    }
    void stop(LoggedVoice&) override { log.push_back("stop"); }
    void refresh(AudioSource& source, LoggedVoice&) override {
        // std::to_string writes six decimals, so a volume of 0.5 is "0.500000" and the first three
        // characters, "0.5", are kept.
        log.push_back("volume " + std::to_string(source.effectiveVolume()).substr(0, 3));
    }
};

struct AudioVoicesTest : ::testing::Test {
    AudioSource& source(const char* name) {
        auto& s = game.scene().createObject(name).add<AudioSource>();
        s.clip = "sounds/tick.wav";
        return s;
    }
    std::vector<std::string> frame() {
        game.step();
        // Cleared before the update, so the returned log holds the calls of this frame alone.
        audio.log.clear();
        audio.update(game.engine());
        return audio.log;
    }
    using Log = std::vector<std::string>;
    HeadlessGame game;
    LoggingAudio audio;
};

TEST_F(AudioVoicesTest, APlayRestartsItsVoiceAndAStoppedSourceStopsIt) {
    AudioSource& s = source("fx");
    EXPECT_EQ(frame(), (Log{"stop", "volume 1.0"})) << "not playing yet: silent";
    s.play();
    EXPECT_EQ(frame(), (Log{"restart playing", "volume 1.0"}));
    EXPECT_EQ(frame(), (Log{"volume 1.0"})) << "a frame without play() starts nothing";
    s.volume = 0.5f;
    s.play();
    EXPECT_EQ(frame(), (Log{"restart playing", "volume 0.5"}));
    s.stop();
    EXPECT_EQ(frame(), (Log{"stop", "volume 0.5"}));
    s.play();
    s.stop(); // Within one frame: the new play() still restarts, as a stopped source.
    EXPECT_EQ(frame(), (Log{"restart stopped", "volume 0.5"}));
}

TEST_F(AudioVoicesTest, AVoiceWhoseSourceWentIsStoppedAndForgotten) {
    AudioSource& s = source("fx");
    source("music").play();
    s.play();
    // The voices are made during an update, so one must run before the source is destroyed.
    frame();
    ASSERT_EQ(audio.voices(), 2u);
    game.scene().destroy(s.object());
    const std::vector<std::string> log = frame();
    // The music source plays on and logs only its volume, so a second "stop" would mean that the
    // wrong voice was touched.
    EXPECT_EQ(std::count(log.begin(), log.end(), "stop"), 1) << "the gone source's voice only";
    EXPECT_EQ(audio.voices(), 1u);
}

} // namespace
