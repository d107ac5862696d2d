// The frame loop of every backend, over a host that logs its hooks: their order, the frame's
// length, frames left undrawn, the sound under a full-screen advert, and the background.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backends/common/frame_loop.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/core/ads_system.h"
#include "support/scripted_ads.h"

using namespace platform;
using test_support::ScriptedAds;

namespace {

/// Logs every hook; its clock and its picture are the test's to set.
class LoggingHost final : public FrameHost {
public:
    explicit LoggingHost(Engine& engine) : engine_(&engine) {}

    double now() const override { return clock; }
    InputState beginFrame(double) override {
        log.push_back("begin@" + std::to_string(engine_->time().frameCount));
        return {};
    }
    void pauseAudio(bool paused) override { log.push_back(paused ? "pause" : "resume"); }
    void updateAudio() override {
        log.push_back("audio@" + std::to_string(engine_->time().frameCount));
    }
    void record(double, DrawList& list) override {
        log.push_back("record");
        list.clear(100, 100);
        DrawCommand fill;
        fill.kind = DrawCommand::Kind::Fill;
        fill.color = {shade, 0, 0, 255};
        fill.clip = {0, 0, 100, 100};
        fill.dst = {0, 0, 100, 100};
        list.add(fill);
    }
    bool mustDraw() const override { return drawAnyway; }
    void present(const DrawList&, bool draw) override {
        log.push_back(draw ? "present drawn" : "present undrawn");
    }
    void flushStore() override { log.push_back("flush"); }
    void endFrame(const FrameFacts& facts) override {
        log.push_back("end");
        last = facts;
    }
    void backgroundChanged(bool background) override {
        log.push_back(background ? "away" : "back");
    }

    /// The log since the last call, cleared.
    std::vector<std::string> take() { return std::exchange(log, {}); }

    double clock = 10.0; // Seconds.
    std::uint8_t shade = 0;
    bool drawAnyway = false;
    std::vector<std::string> log;
    std::optional<FrameFacts> last;

private:
    Engine* engine_;
};

struct FrameLoopTest : ::testing::Test {
    HeadlessGame game; // Only its engine: the loop under test runs the frames.
    Engine& engine = game.engine();
    LoggingHost host{engine};
    FrameLoop loop{engine, host};

    /// The real seconds the engine was told the last frame lasted.
    float lastLength() { return engine.time().unscaledDeltaTime; }
};

using Log = std::vector<std::string>;

TEST_F(FrameLoopTest, TheHooksRunInTheFramesOrder) {
    loop.frame();
    EXPECT_EQ(host.take(), (Log{"begin@0", "audio@1", "record", "present drawn", "flush", "end"}))
        << "input before the step, sound after it, then the picture and the store";
    EXPECT_EQ(loop.frames(), 1);
    ASSERT_TRUE(host.last);
    EXPECT_EQ(host.last->frames, 1);
    EXPECT_TRUE(host.last->drawn);
    EXPECT_EQ(host.last->start, 10.0);
}

TEST_F(FrameLoopTest, AFrameLastsAsLongAsTheClockSaysWithinLimits) {
    struct Case {
        const char* what;
        double clockStep; // Seconds the host's clock moves before the frame.
        float length;     // Seconds the engine is told.
    };
    loop.frame();
    EXPECT_FLOAT_EQ(lastLength(), kFirstFrameSeconds) << "a frame with none before it";
    EXPECT_FALSE(host.last->interval);
    for (const Case& c : {Case{"a refresh", 0.02, 0.02f}, Case{"a stall", 5.0, kMaxFrameSeconds},
                          Case{"a clock that went back", -1.0, 0.0f}}) {
        host.clock += c.clockStep;
        loop.frame();
        EXPECT_FLOAT_EQ(lastLength(), c.length) << c.what;
        ASSERT_TRUE(host.last->interval) << c.what;
        EXPECT_NEAR(*host.last->interval, c.clockStep, 1e-9) << c.what << ": as measured";
    }
    loop.frame(0.5f);
    EXPECT_FLOAT_EQ(lastLength(), 0.5f) << "a scripted length stands as given";
}

TEST_F(FrameLoopTest, AFrameWhosePictureIsUnchangedIsNotDrawn) {
    loop.frame();
    host.take();
    loop.frame();
    EXPECT_EQ(host.take()[3], "present undrawn");
    EXPECT_FALSE(host.last->drawn);
    host.drawAnyway = true;
    loop.frame();
    EXPECT_EQ(host.take()[3], "present drawn") << "the host wants it drawn (a screenshot)";
    host.drawAnyway = false;
    loop.invalidate();
    loop.frame();
    EXPECT_EQ(host.take()[3], "present drawn") << "the window lost its pixels";
    host.shade = 200;
    loop.frame();
    EXPECT_EQ(host.take()[3], "present drawn") << "the picture changed";
    EXPECT_EQ(loop.drawnFrames(), 4u);
    EXPECT_EQ(loop.lastList().commands.at(0).color.r, 200);
}

TEST_F(FrameLoopTest, TheSoundPausesWhileAFullScreenAdvertCoversTheGame) {
    ScriptedAds& network = ScriptedAds::installInto(adsOf(engine));
    loop.frame();
    host.take();
    network.covering = true;
    loop.frame();
    EXPECT_EQ(host.take(), (Log{"begin@1", "pause", "record", "present undrawn", "flush", "end"}))
        << "paused in the frame the advert came, and nothing new plays under it";
    loop.frame();
    EXPECT_EQ(host.take(), (Log{"begin@2", "record", "present undrawn", "flush", "end"}));
    network.covering = false;
    loop.frame();
    EXPECT_EQ(host.take(),
              (Log{"begin@3", "resume", "audio@4", "record", "present undrawn", "flush", "end"}));
}

TEST_F(FrameLoopTest, TheBackgroundCoversTheGameSavesAndForgetsTheTimeAway) {
    loop.frame();
    host.take();
    loop.setBackground(true);
    loop.setBackground(true);
    EXPECT_EQ(host.take(), (Log{"pause", "flush", "away"})) << "once, however often it is said";
    EXPECT_TRUE(engine.covered());
    EXPECT_TRUE(loop.background());

    host.clock += 3600;
    loop.setBackground(false);
    EXPECT_EQ(host.take(), (Log{"resume", "back"}));
    EXPECT_FALSE(engine.covered());
    loop.frame();
    EXPECT_FLOAT_EQ(lastLength(), kFirstFrameSeconds) << "the hour away is no frame's length";
    EXPECT_FALSE(host.last->interval);
}

TEST_F(FrameLoopTest, AnAdvertKeepsTheSoundOffAfterTheBackground) {
    ScriptedAds& network = ScriptedAds::installInto(adsOf(engine));
    network.covering = true;
    loop.frame();
    host.take();
    loop.setBackground(true);
    loop.setBackground(false);
    EXPECT_EQ(host.take(), (Log{"flush", "away", "back"})) << "paused throughout";
    EXPECT_TRUE(engine.covered());
    network.covering = false;
    loop.frame();
    EXPECT_EQ(host.take().at(1), "resume");
}

} // namespace
