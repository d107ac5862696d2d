// The slowing, looping background band: its speed, its recycling of parts and its one error.
#include <gtest/gtest.h>

#include "view/is_visible.h"
#include "view/scrolling_script.h"
#include "view_fixture.h"

namespace view_test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A world with one scripted band. The constructor runs no frame, so a test can still set Ltime,
// speed and direction before the script's first step.
struct Band {
    World world;
    SceneObject* band = nullptr;
    ScrollingScript* scroll = nullptr;

    /// A band at the origin with parts of `width` world units at these x positions (none:
    /// no sprite children).
    explicit Band(std::vector<float> parts = {}, bool looping = false, float width = 10.0f) {
        band = &world.scene().createObject("Band");
        // The number in a part's name is its index in the list, not its place from the left: {10,
        // 0, 20} makes Part1 the leftmost.
        for (std::size_t k = 0; k < parts.size(); ++k)
            world.spriteObject("Part" + std::to_string(k), {parts[k], 0, 0}, {width, 2}, band);
        scroll = &band->add<ScrollingScript>();
        scroll->isLooping = looping;
    }
    // Recycling a part adds one text to the log, so the tests below also use the log's size as a
    // count of jumps.
    std::vector<std::string> log() { return world.game.engine().log().texts(); }
};

TEST(ScrollingScript, StartsAtLtimeAndSlowsByOneAndAHalfPerSecondUntilItStops) {
    Band b;
    b.scroll->Ltime = 10.0f;
    b.world.game.step();
    // The first frame takes 1.5 / 60 = 0.025 off Ltime, and the band then moves by the reduced
    // value: 9.975 / 60 = 0.16625. Moving before reducing would give 0.16667 and fail the next
    // check.
    EXPECT_FLOAT_EQ(b.scroll->Ltime, 9.975f);
    EXPECT_NEAR(b.band->position().x, -0.16625f, 1e-6f);
    int movingFrames = 1;
    float last = b.band->position().x;
    for (int k = 0; k < 600; ++k) {
        b.world.game.step();
        if (b.band->position().x != last)
            ++movingFrames;
        last = b.band->position().x;
    }
    // 10 / 1.5 seconds at 60 frames a second, and about 10² / 3 units.
    EXPECT_NEAR(movingFrames, 400, 1);
    // Moving by the already reduced speed loses about half a frame's way, 0.08 units, which the
    // tolerance covers.
    EXPECT_NEAR(last, -100.0f / 3.0f, 0.2f);
    EXPECT_FLOAT_EQ(b.band->position().y, 0.0f) << "speed.y times direction.y, which is 0";
}

TEST(ScrollingScript, WithLtimeLeftAtZeroNothingMoves) {
    Band b;
    b.world.game.step(30);
    // Ltime goes on falling below zero, and a negative value must not turn into motion backwards.
    EXPECT_LT(b.scroll->Ltime, 0.0f);
    EXPECT_EQ(b.band->position(), (Vec3{0, 0, 0}));
}

TEST(ScrollingScript, AStoppedClockStopsTheBand) {
    Band b;
    b.scroll->Ltime = 10.0f;
    b.world.engine().time().timeScale = 0.0f;
    b.world.game.step(30);
    EXPECT_FLOAT_EQ(b.scroll->Ltime, 10.0f);
    EXPECT_EQ(b.band->position(), (Vec3{0, 0, 0}));
}

TEST(ScrollingScript, OnlyTheVerticalSpeedIsUsedAndItIsConstantWhileLtimeLasts) {
    Band b;
    b.scroll->Ltime = 3.0f; // Two seconds of motion.
    b.scroll->speed = {500, 2};
    b.scroll->direction = {0, -1};
    b.world.game.step(60);
    EXPECT_NEAR(b.band->position().y, -2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(b.band->position().x, 0.0f) << "direction.x is 0: speed.x plays no part";
    b.world.game.step(120);
    // Ltime lasts 3 / 1.5 = 2 seconds, so the third second adds nothing. The tolerance leaves room
    // for one frame's way, 2 / 60 = 0.033.
    EXPECT_NEAR(b.band->position().y, -4.0f, 0.05f) << "stops with Ltime";
}

TEST(ScrollingScript, ALinkedCameraMovesWithTheBand) {
    Band b;
    b.scroll->Ltime = 6.0f;
    b.scroll->isLinkedToCamera = true;
    b.world.game.step(10);
    EXPECT_NEAR(b.world.camera->object().position().x, b.band->position().x, 1e-6f);
    // The camera is given the band's movement, not its position: copying the position would bring
    // z to 0.
    EXPECT_FLOAT_EQ(b.world.camera->object().position().z, -10.0f);
}

TEST(ScrollingScript, APartPastTheLeftEdgeJumpsBehindTheLastOne) {
    // The view's left edge is at x -3.6.
    Band b({10, 0, 20}, true);
    b.world.game.step();
    EXPECT_FLOAT_EQ(b.scroll->repeatableSize.x, 20.0f);
    ASSERT_EQ(b.scroll->backgroundPart.size(), 3u);
    EXPECT_EQ(b.scroll->backgroundPart[0]->object().name(), "Part1") << "leftmost first";
    EXPECT_TRUE(b.log().empty());

    // Ltime is 0 here, so only setPosition moves the band. The part's position is what has to pass
    // the edge, although the part is 10 units wide.
    b.band->setPosition({-3.59f, 0, 0});
    b.world.game.step();
    EXPECT_TRUE(b.log().empty()) << "not yet past";
    b.band->setPosition({-3.61f, 0, 0});
    b.world.game.step();
    EXPECT_EQ(b.log(), (std::vector<std::string>{"0"}));
    // The last part is at 20 within the band and the parts are 10 apart, so Part1 lands at 30 and
    // the row keeps its spacing.
    EXPECT_NEAR(b.world.scene().find("Part1")->position().x, -3.61f + 30.0f, 1e-5f);
    EXPECT_EQ(b.scroll->backgroundPart.back()->object().name(), "Part1");
    EXPECT_EQ(b.scroll->backgroundPart.front()->object().name(), "Part0");
}

TEST(ScrollingScript, AtMostOnePartIsRecycledAFrame) {
    Band b({0, 10, 20}, true);
    b.world.game.step();
    // The parts are now at -40, -30 and -20, so three frames are needed to move all of them.
    b.band->setPosition({-40, 0, 0}); // Every part is past the edge.
    b.world.game.step();
    EXPECT_EQ(b.log().size(), 1u);
    b.world.game.step(2);
    EXPECT_EQ(b.log().size(), 3u);
}

TEST(ScrollingScript, AMotionToTheRightRecyclesThePartPastTheRightEdge) {
    Band b({0, -10, -20}, true);
    // Set before the first step, because the order of backgroundPart checked after it depends on
    // the direction.
    b.scroll->direction = {1, 0};
    b.world.game.step();
    EXPECT_EQ(b.scroll->backgroundPart.front()->object().name(), "Part0") << "rightmost first";
    b.band->setPosition({3.61f, 0, 0});
    b.world.game.step();
    EXPECT_NEAR(b.world.scene().find("Part0")->position().x, 3.61f - 30.0f, 1e-5f);
}

TEST(ScrollingScript, ALoopingBandWithoutSpritesSaysSoOnceAndOnlyMoves) {
    Band b({}, true);
    b.world.scene().createObject("NotASprite", b.band);
    b.scroll->Ltime = 3.0f;
    b.world.game.step(30);
    EXPECT_EQ(b.log(), (std::vector<std::string>{"Nothing to scroll!"}));
    EXPECT_EQ(b.world.engine().log().entries()[0].level, LogLevel::Error);
    EXPECT_LT(b.band->position().x, 0.0f);
}

TEST(ScrollingScript, APartMarkedIsVisibleScrollsLikeTheOthers) {
    Band b({0, 10, 20}, true);
    b.world.scene().find("Part0")->add<IsVisible>();
    b.scroll->Ltime = 9.0f;
    b.world.game.run(6.0f, kFrame);
    // The parts pass the edge after 3.6, 13.6 and 23.6 units. Part0, by then at 30 within the
    // band, would need 33.6 to jump a second time.
    EXPECT_EQ(b.log().size(), 3u) << "the band moved 27 units: each part once";
    EXPECT_NEAR(b.world.scene().find("Part0")->localPosition().x, 30.0f, 1e-4f);
}

} // namespace
} // namespace view_test
