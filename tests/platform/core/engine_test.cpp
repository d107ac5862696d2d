// The engine's frame: what covers the game, and where a system's frame start runs in it.
#include <gtest/gtest.h>

#include <memory>

#include "platform/backends/headless/headless_backend.h"
#include "platform/core/engine.h"
#include "platform/core/engine_system.h"

using namespace platform;

namespace {

/// Covers the game from its frame start while `covering`, and notes what it was told.
class CoveringSystem final : public EngineSystem {
public:
    void beginFrame(Engine& engine, float realSeconds) override {
        seconds = realSeconds;
        gameTimeAtStart = engine.time().time;
        engine.setCovered(Cover::Overlay, covering);
    }
    bool covering = false;
    float seconds = -1;
    double gameTimeAtStart = -1;
};

InputState pressAndBack() {
    InputState input;
    input.pointerDown = input.pointerHeld = true;
    input.backDown = true;
    return input;
}

TEST(EngineCover, EachHolderLiftsOnlyItsOwnCover) {
    HeadlessGame game;
    Engine& engine = game.engine();
    EXPECT_FALSE(engine.covered());
    engine.setCovered(Cover::Background, true);
    engine.setCovered(Cover::Overlay, true);
    engine.setCovered(Cover::Overlay, false);
    EXPECT_TRUE(engine.covered()) << "the background still covers it";
    engine.step(0.25f, pressAndBack());
    EXPECT_EQ(engine.time().time, 0.0) << "game time stands under any cover";
    EXPECT_FALSE(engine.input().backKeyDown());
    engine.setCovered(Cover::Background, false);
    EXPECT_FALSE(engine.covered());
    engine.step(0.25f, pressAndBack());
    EXPECT_DOUBLE_EQ(engine.time().time, 0.25);
    EXPECT_TRUE(engine.input().backKeyDown());
}

TEST(EngineCover, ASystemsFrameStartDecidesThatFramesCover) {
    HeadlessGame game;
    Engine& engine = game.engine();
    auto owned = std::make_unique<CoveringSystem>();
    CoveringSystem& system = *owned;
    engine.addSystem(std::move(owned));

    engine.step(-1.0f, {});
    EXPECT_EQ(system.seconds, 0.0f) << "a negative frame length reaches no system";
    system.covering = true;
    engine.step(0.5f, pressAndBack());
    EXPECT_EQ(system.seconds, 0.5f);
    EXPECT_EQ(system.gameTimeAtStart, 0.0) << "before the clock advances";
    EXPECT_EQ(engine.time().time, 0.0) << "covered from this very frame";
    EXPECT_EQ(engine.time().unscaledDeltaTime, 0.5f) << "real time still passes";
    EXPECT_FALSE(engine.input().getMouseButtonDown(0));
    EXPECT_TRUE(engine.input().state().pointerDown) << "what covers the game still sees it";
    system.covering = false;
    engine.step(0.5f, pressAndBack());
    EXPECT_DOUBLE_EQ(engine.time().time, 0.5);
    EXPECT_TRUE(engine.input().getMouseButtonDown(0));
}

} // namespace
