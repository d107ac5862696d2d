// Twin-camera pan and zoom on the real game screen, headless.
#include <gtest/gtest.h>

#include "game/controller.h"
#include "platform/world/camera.h"
#include "platform/world/physics.h"
#include "support/game_fixture.h"
#include "view/pan_zoom.h"

using namespace platform;
using test_support::GameFixture;

namespace {

// Loads the real scene with level 1 running. One PanZoom on Camera1 drives the cameras of both
// pictures, so the tests compare the two after an input.
struct PanZoomTest : ::testing::Test {
    GameFixture fx;
    PanZoom* pz = nullptr;
    Camera* upper = nullptr;
    Camera* lower = nullptr;

    void SetUp() override {
        fx.load();
        fx.startLevel(1);
        pz = fx.find("Camera1")->get<PanZoom>();
        upper = fx.find("Camera1")->get<Camera>();
        lower = fx.find("Camera2")->get<Camera>();
        ASSERT_TRUE(pz && upper && lower);
    }

    // World points must be turned into pixels by the camera that shows the picture, and after any
    // change of its size or place, since both alter the result.
    Vec2 seen(Camera& c, Vec3 world) {
        const Vec3 s = c.worldToScreenPoint(world);
        return {s.x, s.y};
    }
    void setSizes(float size) {
        upper->orthographicSize = size;
        lower->orthographicSize = size;
    }
    /// Presses on a plain part of the upper (or lower) picture and releases: the gesture's
    /// picture is chosen.
    void pickPicture(bool onUpper) {
        Camera& c = onUpper ? *upper : *lower;
        const Vec3 centre = c.object().position();
        fx.tap(seen(c, {centre.x - 3.0f, centre.y + 2.5f, 0}));
    }
    // A positive spread moves the fingers apart: 100 means 350 and 450 before, 300 and 500 now.
    // Above 200 the earlier places cross, so 300 starts from a distance of 100 and changes it by
    // 100.
    void pinch(float spreadPixels) {
        const float half = spreadPixels / 2; // Each finger moves half the spread.
        fx.game().setTouches({Touch{0, {300, 1000}, {-half, 0}, TouchPhase::Moved, 1},
                              Touch{1, {500, 1000}, {half, 0}, TouchPhase::Moved, 1}});
        fx.game().step();
    }
};

TEST_F(PanZoomTest, PinchCountsReferencePixelsOnADenserScreen) {
    fx.engine().device().setScreenSize({1440, 2800}); // Two pixels per reference pixel.
    fx.game().step();
    pickPicture(true);
    ASSERT_EQ(pz->cam, 1);
    const float start = upper->orthographicSize;
    pinch(200);
    EXPECT_NEAR(upper->orthographicSize, start - 0.1f, 1e-5f);
}

TEST_F(PanZoomTest, RestsAtTheLargestSizeAndBothBoundsComeFromTheScene) {
    EXPECT_FLOAT_EQ(pz->zoomOutMax, upper->orthographicSize);
    EXPECT_LT(pz->zoomOutMin, 2.0f) << "panning needs a closest zoom below 2.0";
    EXPECT_NEAR(pz->zoomOutMax / pz->zoomOutMin, 3.0f, 0.1f);
}

TEST_F(PanZoomTest, PinchZoomsBothCamerasByATenthPerHundredPixels) {
    // A pinch needs a chosen picture: with cam at 0 it zooms nothing.
    pickPicture(true);
    EXPECT_EQ(pz->cam, 1);
    const float start = upper->orthographicSize;
    pinch(100);
    EXPECT_NEAR(upper->orthographicSize, start - 0.1f, 1e-5f);
    EXPECT_NEAR(lower->orthographicSize, start - 0.1f, 1e-5f);
    pinch(-100);
    EXPECT_NEAR(upper->orthographicSize, start, 1e-5f);
    // The size is back at its largest here, so another pinch has no room and the clamp holds it at
    // zoomOutMax.
    pinch(-100);
    EXPECT_FLOAT_EQ(upper->orthographicSize, pz->zoomOutMax) << "clamped";
}

TEST_F(PanZoomTest, WheelZoomsByWholeStepsAndClamps) {
    // Wheel steps are subtracted from the size: 3 - 1 = 2, then 2 - 5 = -3, which is raised to
    // zoomOutMin; a wheel of -50 adds 50 and is cut to zoomOutMax.
    setSizes(3.0f);
    fx.game().wheel(1.0f);
    fx.game().step();
    EXPECT_FLOAT_EQ(upper->orthographicSize, 2.0f);
    EXPECT_FLOAT_EQ(lower->orthographicSize, 2.0f);
    fx.game().wheel(5.0f);
    fx.game().step();
    EXPECT_FLOAT_EQ(upper->orthographicSize, pz->zoomOutMin);
    fx.game().wheel(-50.0f);
    fx.game().step();
    EXPECT_FLOAT_EQ(lower->orthographicSize, pz->zoomOutMax);
}

TEST_F(PanZoomTest, ADialogStopsEverythingEvenOutOfBounds) {
    auto* controller = fx.find("Controller")->get<Controller>();
    pickPicture(true);
    controller->WarchAds();
    // Size 10 is above zoomOutMax, which stays under 6.2 by the bounds test (a minimum below 2.0,
    // a ratio of at most 3.1). A frame that still clamped would pull it back, so the unchanged 10
    // shows that the dialog halts this step too.
    setSizes(10.0f);
    const Vec3 before = upper->object().position();
    pinch(300);
    fx.game().wheel(1.0f);
    fx.game().drag({360, 1000}, {300, 900}, 4);
    EXPECT_FLOAT_EQ(upper->orthographicSize, 10.0f);
    EXPECT_FLOAT_EQ(lower->orthographicSize, 10.0f);
    EXPECT_EQ(upper->object().position(), before);
}

TEST_F(PanZoomTest, DragPansOnlyWhenZoomedBelowTwo) {
    // The bound is exclusive: at 2.0 the drag leaves the camera where it is, at 1.99 it pans. The
    // release ends one drag before the next size is tried.
    for (float size : {2.0f, 1.99f}) {
        setSizes(size);
        const Vec3 before = upper->object().position();
        const Vec2 from = seen(*upper, {-0.5f, 3.5f, 0});
        fx.game().press(from);
        fx.game().step();
        fx.game().moveTo(from + Vec2{-30, 12});
        fx.game().step();
        fx.game().release(from + Vec2{-30, 12});
        fx.game().step();
        const bool moved = !(upper->object().position() == before);
        EXPECT_EQ(moved, size < 2.0f) << size;
    }
}

TEST_F(PanZoomTest, ADragOnTheLowerPictureMovesBothCamerasByOneVector) {
    setSizes(1.5f);
    const Vec3 up0 = upper->object().position();
    const Vec3 low0 = lower->object().position();
    const Vec2 from = seen(*lower, {0.5f, -2.5f, 0});
    fx.game().press(from);
    fx.game().step();
    EXPECT_EQ(pz->cam, 2);
    const Vec3 pressed = lower->screenToWorldPoint({from.x, from.y, 0});
    fx.game().moveTo(from + Vec2{40, -25});
    fx.game().step();
    const Vec3 dUp = upper->object().position() - up0;
    const Vec3 dLow = lower->object().position() - low0;
    EXPECT_NEAR(dUp.x, dLow.x, 1e-5f);
    EXPECT_NEAR(dUp.y, dLow.y, 1e-5f);
    // Two cameras that stood still would also have equal vectors, so a real shift is required.
    EXPECT_GT(std::abs(dUp.x), 0.01f);
    // The point first pressed stays under the finger.
    const Vec3 under = lower->screenToWorldPoint({from.x + 40, from.y - 25, 0});
    EXPECT_NEAR(under.x, pressed.x, 1e-4f);
    EXPECT_NEAR(under.y, pressed.y, 1e-4f);
}

TEST_F(PanZoomTest, APressAloneMovesNoCameraAndADragMovesBothUnderTheFingerOfEitherPicture) {
    setSizes(1.5f);
    for (Camera* pressed : {upper, lower}) {
        SCOPED_TRACE(pressed == upper ? "upper picture" : "lower picture");
        const Vec3 centre = pressed->object().position();
        const Vec2 from = seen(*pressed, {centre.x - 0.5f, centre.y + 0.5f, 0});
        // Read before the press frame: a camera that jumps on the press shows here.
        const Vec3 grabbed = pressed->screenToWorldPoint({from.x, from.y, 0});
        // Read anew on each pass, because the drag on the upper picture has already shifted both
        // cameras.
        const Vec3 up0 = upper->object().position();
        const Vec3 low0 = lower->object().position();
        fx.game().press(from);
        fx.game().step();
        EXPECT_TRUE(upper->object().position() == up0) << "the press alone moved Camera1";
        EXPECT_TRUE(lower->object().position() == low0) << "the press alone moved Camera2";

        const Vec2 to = from + Vec2{40, -25};
        fx.game().moveTo(to);
        fx.game().step();
        const Vec3 dUp = upper->object().position() - up0;
        const Vec3 dLow = lower->object().position() - low0;
        EXPECT_NEAR(dUp.x, dLow.x, 1e-5f);
        EXPECT_NEAR(dUp.y, dLow.y, 1e-5f);
        const Vec3 under = pressed->screenToWorldPoint({to.x, to.y, 0});
        EXPECT_NEAR(under.x, grabbed.x, 1e-4f) << "the grabbed point follows the finger";
        EXPECT_NEAR(under.y, grabbed.y, 1e-4f);
        fx.game().release(to);
        fx.game().step();
    }
}

TEST_F(PanZoomTest, APressOnADifferenceEndsTheGestureAndAPressOnNothingKeepsIt) {
    pickPicture(true);
    // Were cam not 1 here, the check that a press on nothing keeps it would prove little.
    ASSERT_EQ(pz->cam, 1);
    // Beside the picture, in the margin its camera shows around it: nothing there.
    fx.tap(seen(*upper, {-3.63f, 3.5f, 0}));
    EXPECT_EQ(pz->cam, 1);
    auto* controller = fx.find("Controller")->get<Controller>();
    // A difference takes the press for itself: cam falls to 0, and the pinch below finds no
    // picture to zoom.
    fx.tap(seen(*upper, controller->obj[0]->position()));
    EXPECT_EQ(pz->cam, 0);
    const float size = upper->orthographicSize;
    pinch(200);
    EXPECT_FLOAT_EQ(upper->orthographicSize, size) << "no gesture, no zoom";
}

TEST_F(PanZoomTest, EdgesPushBothCamerasBackEveryFrame) {
    setSizes(1.5f);
    upper->object().setPosition({-3.0f, 3.5f, -10});
    lower->object().setPosition({-3.0f, -2.5f, -10});
    fx.game().step();
    // One frame pushes x by 0.3, from -3.0 to -2.7, and both cameras get the same push. oldPos
    // still holds the -3.0 from before it.
    EXPECT_NEAR(upper->object().position().x, -2.7f, 1e-5f);
    EXPECT_NEAR(lower->object().position().x, -2.7f, 1e-5f);
    EXPECT_NEAR(pz->oldPos.x, -3.0f, 1e-5f);
    EXPECT_NEAR(pz->oldPos2.y, -2.5f, 1e-5f);

    // In a corner two edges show: two pushes in one frame.
    upper->object().setPosition({-3.0f, 6.5f, -10});
    lower->object().setPosition({-3.0f, 0.5f, -10});
    // The left edge pushes x to -2.7 and the top edge pushes y from 6.5 to 6.2 in the same frame;
    // the lower camera goes from 0.5 to 0.2, so the two stay 6 units apart.
    fx.game().step();
    EXPECT_NEAR(upper->object().position().x, -2.7f, 1e-5f);
    EXPECT_NEAR(upper->object().position().y, 6.2f, 1e-5f);
    EXPECT_NEAR(lower->object().position().y, 0.2f, 1e-5f);
}

// However little an edge overlaps the view (here the left, the first seen, by less than one
// push), it pushes, and in a corner the other edge (the top) pushes in the same frame: each
// once, and then the view is clear of both.
TEST_F(PanZoomTest, InACornerBothEdgesPushInOneFrameHoweverLittleTheFirstOverlaps) {
    setSizes(1.5f);
    fx.game().step();
    const Bounds left = fx.find("/GameScreen/Game/Edges/Left")->get<BoxCollider2D>()->bounds();
    const Bounds top = fx.find("/GameScreen/Game/Edges/Top")->get<BoxCollider2D>()->bounds();
    const Vec3 half = upper->viewVolume().extents;
    const float overlap = 0.1f; // less than the push of 0.3
    const Vec3 start{left.max().x - overlap + half.x, top.min().y + overlap - half.y, -10};
    const Vec3 below{0, -6.0f, 0}; // the lower picture's camera, six units down
    upper->object().setPosition(start);
    lower->object().setPosition(start + below);
    fx.game().step();
    for (Camera* c : {upper, lower}) {
        const Vec3 at = c->object().position() - (c == lower ? below : Vec3{});
        EXPECT_NEAR(at.x, start.x + 0.3f, 1e-4f) << "the left edge pushes right";
        EXPECT_NEAR(at.y, start.y - 0.3f, 1e-4f) << "and the top edge down, in the same frame";
    }
    fx.game().step();
    EXPECT_NEAR(upper->object().position().x, start.x + 0.3f, 1e-4f) << "clear of both edges";
    EXPECT_NEAR(upper->object().position().y, start.y - 0.3f, 1e-4f);
}

TEST(PanZoomSideBySide, ADragOnTheRightHandPictureMovesBothCamerasByOneVector) {
    // A landscape screen puts the pictures next to each other, so this test builds its own game
    // instead of using the fixture's.
    GameFixture fx({}, 1920, 1080);
    fx.load();
    fx.startLevel(1);
    Camera& upper = *fx.find("Camera1")->get<Camera>();
    Camera& lower = *fx.find("Camera2")->get<Camera>();
    ASSERT_GT(lower.pixelRect().x, upper.pixelRect().x + upper.pixelRect().width)
        << "the lower picture on the right";
    auto* pz = fx.find("Camera1")->get<PanZoom>();
    upper.orthographicSize = lower.orthographicSize = 1.5f;
    const Vec3 up0 = upper.object().position();
    const Vec3 low0 = lower.object().position();
    const Vec3 s = lower.worldToScreenPoint({0.5f, -2.5f, 0});
    const Vec2 from{s.x, s.y};
    fx.game().press(from);
    fx.game().step();
    EXPECT_EQ(pz->cam, 2);
    fx.game().moveTo(from + Vec2{-40, 25});
    fx.game().step();
    // The picture follows the finger to the left, so the camera itself goes right and its x grows.
    const Vec3 dUp = upper.object().position() - up0;
    const Vec3 dLow = lower.object().position() - low0;
    EXPECT_GT(dLow.x, 0.01f) << "a drag to the left shows more of the right";
    EXPECT_NEAR(dUp.x, dLow.x, 1e-5f);
    EXPECT_NEAR(dUp.y, dLow.y, 1e-5f);
    EXPECT_FLOAT_EQ(upper.orthographicSize, lower.orthographicSize);
}

TEST_F(PanZoomTest, BoundsLeftAtZeroShrinkBothCamerasToNothing) {
    // The clamp runs in a frame without any input: limits of 0 and 0 leave 0 as the one allowed
    // size, so the scene has to supply both bounds.
    pz->zoomOutMin = 0.0f;
    pz->zoomOutMax = 0.0f;
    fx.game().step();
    EXPECT_FLOAT_EQ(upper->orthographicSize, 0.0f);
    EXPECT_FLOAT_EQ(lower->orthographicSize, 0.0f);
}

} // namespace
