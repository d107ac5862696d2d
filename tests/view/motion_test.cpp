// The camera and object movers: a vertical drag with snap-back, a circle around the main
// camera, and a straight glide.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ui/animation.h"
#include "view/drag_cam.h"
#include "view/move_around.h"
#include "view/smooth_move.h"
#include "view_fixture.h"

namespace view_test {
namespace {

// --- DragCam ---------------------------------------------------------------------------------

struct DragCamTest : ::testing::Test {
    World world; // The main camera's view is 1400 pixels high.
    SceneObject* cam = nullptr;

    void SetUp() override {
        cam = &world.scene().createObject("Caption");
        cam->setPosition({0, 0, -10});
        cam->add<DragCam>();
        world.game.step();
    }
    void press(float y) {
        world.game.press({360, y});
        world.game.step();
    }
    void moveTo(float y) {
        world.game.moveTo({360, y});
        world.game.step();
    }
    void release(float y) {
        world.game.release({360, y});
        world.game.step();
    }
};

/// Runs frames until the drag's glide has ended (and a little more).
void settle(World& world) {
    world.game.run(DragCam::kGlideSeconds + 0.1f);
}

TEST_F(DragCamTest, ADragEndsOnTheRestItHeadsTo) {
    // The main camera's view is 1400 pixels high: 140 pixels of pointer travel move one world
    // unit. Each drag starts at the upper rest, where the scene puts the strip.
    struct Case {
        const char* what;
        float from, to; // Screen y of the pointer, pixels.
        int frames;     // Over which the pointer goes there, then rests a second.
        float rest;
    };
    const Case cases[] = {
        {"a slow drag past the lower rest", 200, 1200, 120, -1.495f},
        {"a slow drag past the upper rest", 800, 200, 120, 1.495f},
        {"a slow drag short of the middle", 500, 650, 120, 1.495f},
        {"a slow drag past the middle", 500, 800, 120, -1.495f},
    };
    for (const Case& c : cases) {
        cam->setPosition({0, 1.495f, -10});
        press(c.from);
        float farthest = 0;
        for (int k = 1; k <= c.frames; ++k) {
            moveTo(c.from + (c.to - c.from) * static_cast<float>(k) / c.frames);
            farthest = std::max(farthest, std::abs(cam->position().y));
        }
        world.game.run(1.0f); // Held still: no fling left in the release.
        release(c.to);
        settle(world);
        EXPECT_LE(farthest, DragCam::kRest + DragCam::kOvershoot + 1e-4f)
            << c.what << ": a drag gives way only a little past a rest";
        EXPECT_EQ(cam->position(), (Vec3{0, c.rest, -10})) << c.what;
        EXPECT_TRUE(cam->get<DragCam>()->resting()) << c.what;
    }
}

TEST_F(DragCamTest, AFlingCarriesItToTheRestItHeadsFor) {
    // A short quick flick upwards, well short of the middle, from either rest: a slow drag of
    // the same length would settle back.
    struct Case {
        float start, by, rest;
    };
    for (const Case c : {Case{1.495f, 60, -1.495f}, Case{-1.495f, -60, 1.495f}}) {
        cam->setPosition({0, c.start, -10});
        press(600);
        moveTo(600 + c.by / 2);
        moveTo(600 + c.by);
        release(600 + c.by);
        settle(world);
        EXPECT_EQ(cam->position(), (Vec3{0, c.rest, -10})) << c.start;
    }
}

TEST_F(DragCamTest, ADragKeepsXAndDepthAndTheRestPutsThemBack) {
    cam->setPosition({2, 0, -3});
    press(500);
    moveTo(560);
    EXPECT_FLOAT_EQ(cam->position().x, 2.0f);
    EXPECT_FLOAT_EQ(cam->position().z, -3.0f);
    EXPECT_LT(cam->position().y, 0.0f) << "dragging up moves the object down";
    moveTo(440);
    EXPECT_GT(cam->position().y, 0.0f);
    world.game.run(1.0f);
    release(440);
    world.game.step();
    EXPECT_GT(cam->position().y, 0.0f);
    EXPECT_LT(cam->position().y, 1.495f) << "it glides, not jumps";
    settle(world);
    EXPECT_EQ(cam->position(), (Vec3{0, 1.495f, -10}));
}

TEST_F(DragCamTest, UnderReducedMotionTheReleaseJumpsToItsRest) {
    setReducedMotion(world.engine(), true);
    cam->setPosition({0, 1.495f, -10});
    press(500);
    moveTo(600);
    world.game.run(1.0f);
    release(600);
    EXPECT_EQ(cam->position(), (Vec3{0, 1.495f, -10}));
}

TEST_F(DragCamTest, OnACameraOnlyAPressInItsViewDrags) {
    auto& own = cam->add<Camera>();
    own.orthographicSize = 1.4f;
    own.rect = {0, 0, 1, 0.2f}; // The bottom 280 pixels.
    cam->setPosition({0, 1.495f, -10});
    for (const float from : {600.0f, 100.0f}) {
        press(from);
        moveTo(from + 100);
        const bool moved = cam->position().y != 1.495f;
        EXPECT_EQ(moved, from < 280) << from;
        release(from + 100);
        settle(world);
    }
}

// --- MoveAround ------------------------------------------------------------------------------

struct MoveAroundTest : ::testing::Test {
    World world;
    SceneObject* moon = nullptr;
    MoveAround* move = nullptr;

    void make(Vec3 at, float speed, float height) {
        moon = &world.scene().createObject("Moon");
        moon->setPosition(at);
        move = &moon->add<MoveAround>(); // Enabled at once: its radius and angle come from `at`.
        move->speed = speed;
        move->height = height;
    }
};

TEST_F(MoveAroundTest, CirclesTheMainCameraOnItsEllipse) {
    make({3, 0, 0}, std::numbers::pi_v<float>, 2);
    EXPECT_FLOAT_EQ(move->width, 3.0f);
    EXPECT_FLOAT_EQ(move->timeDuration, 0.0f);
    // Thirty frames are half a second, so the angle is pi / 2: x = 3 * cos = 0 and y = 2 * sin =
    // 2. Thirty more bring it to pi and x to -3.
    world.game.step(30);
    EXPECT_NEAR(moon->position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(moon->position().y, 2.0f, 1e-3f);
    world.game.step(30);
    EXPECT_NEAR(moon->position().x, -3.0f, 1e-3f);
    EXPECT_NEAR(moon->position().y, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(moon->position().z, 0.0f);
}

TEST_F(MoveAroundTest, StartsAtTheAngleOfItsHeightAndFollowsTheCamera) {
    make({1, -0.5f, 4}, 1.0f, 3);
    world.game.step(1, 0.0f); // A frame without time: the angle is |y| = 0.5 radians.
    EXPECT_NEAR(moon->position().x, std::cos(0.5f) * 1.0f, 1e-5f);
    EXPECT_NEAR(moon->position().y, std::sin(0.5f) * 3.0f, 1e-5f);
    // Time stands still from here, so a change of place can come from the camera alone: both move
    // by (5, 1).
    world.engine().time().timeScale = 0.0f;
    const Vec3 before = moon->position();
    world.camera->object().setPosition({5, 1, -10});
    world.game.step(20);
    EXPECT_NEAR(moon->position().x, before.x + 5, 1e-5f) << "the angle stands still";
    EXPECT_NEAR(moon->position().y, before.y + 1, 1e-5f);
}

TEST_F(MoveAroundTest, DisablingRestoresSpeedAndHeightAndEnablingTakesANewCircle) {
    make({3, 0, 0}, 1.0f, 2);
    world.game.step();
    move->speed = 9.0f;
    move->height = 0.1f;
    move->setEnabled(false);
    EXPECT_FLOAT_EQ(move->speed, 1.0f);
    EXPECT_FLOAT_EQ(move->height, 2.0f);
    // The circle is taken on enabling, so the object must be placed first. The width keeps its
    // sign, -2, and 1.25 becomes the starting angle.
    moon->setPosition({-2, 1.25f, 0});
    move->setEnabled(true);
    EXPECT_FLOAT_EQ(move->width, -2.0f);
    EXPECT_FLOAT_EQ(move->timeDuration, 1.25f);
}

// --- SmoothMove ------------------------------------------------------------------------------

struct SmoothMoveTest : ::testing::Test {
    World world;
    SceneObject* card = nullptr;
    SmoothMove* glide = nullptr;

    void SetUp() override {
        card = &world.scene().createObject("Card");
        card->setPosition({0, -3, 0});
        glide = &card->add<SmoothMove>();
        glide->StartPos = {0, 0, 0};
        glide->EndPos = {10, 0, 0};
        world.game.step(7); // Some game time passes before the glide starts.
    }
};

TEST_F(SmoothMoveTest, GlidesAtFiveUnitsASecondFromInitAndThenRests) {
    glide->IsMove = true;
    // Init takes the start time and the distance, so the 7 frames before it do not count. At 5
    // units a second, 60 frames give half of the way.
    glide->Init();
    EXPECT_FLOAT_EQ(glide->journeyLength, 10.0f);
    world.game.step(60);
    EXPECT_NEAR(card->position().x, 5.0f, 1e-3f);
    world.game.step(60);
    EXPECT_NEAR(card->position().x, 10.0f, 1e-5f);
    world.game.step(60);
    EXPECT_EQ(card->position(), (Vec3{10, 0, 0}));
}

TEST_F(SmoothMoveTest, StandsStillWhileIsMoveIsFalse) {
    glide->Init();
    world.game.step(30);
    EXPECT_EQ(card->position(), (Vec3{0, -3, 0}));
    glide->IsMove = true; // Set later: the glide counts from Init.
    world.game.step(1);
    // 30 idle frames and this one make 31 / 60 of a second, so the object appears 2.58 units along
    // at once.
    EXPECT_NEAR(card->position().x, 31.0f / 60.0f * 5.0f, 1e-3f);
}

TEST_F(SmoothMoveTest, WithoutAJourneyTheObjectIsAtTheEnd) {
    glide->IsMove = true;
    world.game.step();
    EXPECT_EQ(card->position(), (Vec3{10, 0, 0})) << "Init never ran";
    // Equal ends give a journey of length 0, where a share of the way cannot be had by division.
    glide->StartPos = glide->EndPos;
    glide->Init();
    world.game.step();
    EXPECT_EQ(card->position(), (Vec3{10, 0, 0}));
}

} // namespace
} // namespace view_test
