// Pinch zoom of one picture and the scaling of a selected object, headless, on touches.
#include <gtest/gtest.h>

#include "platform/world/physics.h"
#include "view/object_scalling.h"
#include "view/pinch_zoom.h"
#include "view_fixture.h"

namespace view_test {
namespace {

struct PinchZoomTest : ::testing::Test {
    World world;
    SceneObject* picture = nullptr;
    PinchZoom* pz = nullptr;
    const Vec2 centre{360, 700}; // The screen's middle: the world origin.

    void SetUp() override { PinchZoom::prevPos = {}; }

    void make(Vec3 at = {}) {
        SceneObject& holder = world.scene().createObject("Viewer");
        picture = &world.spriteObject("Picture", at, {7.2f, 7.0f}, &holder);
        pz = &picture->add<PinchZoom>();
        world.game.step(); // Starts: the wrapper is made.
    }
    SceneObject& wrapper() { return *pz->parentObject; }
    float scale() { return wrapper().localScale().x; }
    void setScale(float s) { wrapper().setLocalScale({s, s, 1}); }
    void fingers(std::vector<Touch> touches) {
        world.game.setTouches(std::move(touches));
        world.game.step();
    }
    void spread(float pixels, Vec2 at) { fingers(twoFingers(at, 300, pixels)); }
    /// One finger that went down earlier (with the primary pointer) and moves by `delta`.
    void pan(Vec2 delta) {
        world.game.press(centre);
        fingers({touch(0, centre, {}, TouchPhase::Began)});
        world.game.moveTo(centre + delta);
        fingers({touch(0, centre + delta, delta, TouchPhase::Moved)});
        world.game.release(centre + delta);
        fingers({touch(0, centre + delta, {}, TouchPhase::Ended)});
    }
};

TEST_F(PinchZoomTest, StartWrapsThePictureInAParentAtItsMirroredPlace) {
    make({1, 2, 0});
    ASSERT_TRUE(pz->parentObject);
    EXPECT_EQ(wrapper().name(), "ParentObject");
    EXPECT_EQ(wrapper().parent(), world.scene().find("Viewer"));
    EXPECT_EQ(picture->parent(), &wrapper());
    EXPECT_EQ(wrapper().position(), (Vec3{-1, -2, 0}));
    EXPECT_EQ(picture->position(), (Vec3{1, 2, 0})) << "the picture stays where it was";
    EXPECT_EQ(pz->originalPos, (Vec3{1, 2, 0}));
    EXPECT_NEAR(pz->ScreenSize.x, 3.6f, 1e-5f) << "the world point at the top-right corner";
    EXPECT_NEAR(pz->ScreenSize.y, 7.0f, 1e-5f);
}

TEST_F(PinchZoomTest, EachSpreadOrPinchFrameStepsTheScaleByAFixedAmountWithinOneToTwo) {
    make();
    struct Case {
        float from;
        float spreadPixels;
        float to;
    } cases[] = {
        {1.0f, 1.0f, 1.07f},   // However little the fingers spread...
        {1.0f, 400.0f, 1.07f}, // ...or however much.
        {1.96f, 50.0f, 2.0f},  // Clamped.
        {2.0f, 50.0f, 2.0f},   // Nothing beyond.
        {1.0f, -50.0f, 1.0f},  // Pinching at 1.0 does nothing.
        {1.05f, -50.0f, 1.0f}, // Clamped.
        {1.5f, -1.0f, 1.43f},
        {1.5f, 0.0f, 1.5f}, // Fingers that move without changing their distance.
    };
    for (const Case& c : cases) {
        setScale(c.from);
        spread(c.spreadPixels, centre);
        EXPECT_NEAR(scale(), c.to, 1e-5f) << c.from << " spread " << c.spreadPixels;
        EXPECT_FLOAT_EQ(wrapper().localScale().y, scale());
    }
}

TEST_F(PinchZoomTest, FifteenFramesOfSpreadTakeThePictureFromOneToTwo) {
    make();
    for (int k = 0; k < 14; ++k)
        spread(20, centre);
    EXPECT_LT(scale(), 2.0f);
    spread(20, centre);
    EXPECT_FLOAT_EQ(scale(), 2.0f);
}

TEST_F(PinchZoomTest, OnlyTwoMovingFingersScale) {
    make();
    // One finger still: no scaling in that frame.
    fingers({touch(0, {200, 700}, {-30, 0}, TouchPhase::Moved),
             touch(1, {500, 700}, {}, TouchPhase::Stationary)});
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    // A third finger: nothing.
    auto three = twoFingers(centre, 300, 40);
    three.push_back(touch(2, {360, 300}, {0, 5}, TouchPhase::Moved));
    fingers(three);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    // Fingers that land in this frame have not moved.
    fingers(twoFingers(centre, 300, 0, TouchPhase::Began));
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(PinchZoomTest, ScalesAboutThePointBetweenTheFingers) {
    make();
    const Vec2 at = world.screenAt({1, 0, 0}); // The fingers' midpoint: world (1, 0).
    spread(40, at);
    // The picture's centre moves away from the pivot in proportion to the scale.
    EXPECT_NEAR(picture->position().x, 1.0f + (0.0f - 1.0f) * 1.07f, 1e-5f);
    EXPECT_NEAR(pz->midPoint.x, 1.0f, 1e-5f);
    EXPECT_NEAR(PinchZoom::prevPos.x, 1.0f, 1e-5f);
    const Vec3 pivot = wrapper().position();
    spread(40, at);
    EXPECT_EQ(wrapper().position(), pivot) << "the same pivot does not move again";
    EXPECT_NEAR(picture->position().x, 1.0f - 1.14f, 1e-5f);
}

TEST_F(PinchZoomTest, OneFingerPansOnlyAnEnlargedPictureAHundredthOfAUnitPerPixel) {
    make();
    pan({100, 0});
    EXPECT_EQ(picture->position(), (Vec3{0, 0, 0})) << "at 1x a drag does nothing";
    setScale(2.0f);
    pan({100, -50});
    EXPECT_NEAR(picture->position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(picture->position().y, -0.5f, 1e-5f);
    // Limits: one ScreenSize each way at 2x.
    pan({1000, 0});
    EXPECT_NEAR(picture->position().x, 3.6f, 1e-5f);
    pan({0, -2000});
    EXPECT_NEAR(picture->position().y, -7.0f, 1e-5f);
    pan({-5000, 0});
    EXPECT_NEAR(picture->position().x, -3.6f, 1e-5f);
}

TEST_F(PinchZoomTest, AFingerThatIsNotThePrimaryPointersDoesNotPan) {
    make();
    setScale(2.0f);
    // A touch that moves without any press of the primary pointer (it went to a widget).
    fingers({touch(0, centre, {100, 0}, TouchPhase::Moved)});
    EXPECT_EQ(picture->position(), (Vec3{0, 0, 0}));
}

TEST_F(PinchZoomTest, ADoubleTapRestoresScaleAndPlacesAtAnyScale) {
    make({0.5f, -1, 0});
    for (float s : {1.0f, 1.49f, 2.0f}) {
        setScale(s);
        spread(30, world.screenAt({2, 1, 0}));
        picture->setPosition({1.5f, 2.5f, 0});
        fingers({touch(0, centre, {}, TouchPhase::Began, 2)});
        EXPECT_EQ(wrapper().localScale(), (Vec3{1, 1, 1})) << s;
        EXPECT_EQ(wrapper().position(), (Vec3{-0.5f, 1, 0})) << s;
        EXPECT_EQ(picture->position(), (Vec3{0.5f, -1, 0})) << s;
    }
    // A single tap, or a second tap while another finger is down, resets nothing.
    setScale(1.5f);
    fingers({touch(0, centre, {}, TouchPhase::Began, 1)});
    EXPECT_FLOAT_EQ(scale(), 1.5f);
    fingers({touch(0, centre, {}, TouchPhase::Stationary),
             touch(1, {100, 100}, {}, TouchPhase::Began, 2)});
    EXPECT_FLOAT_EQ(scale(), 1.5f);
}

TEST_F(PinchZoomTest, AtTheOriginSetUpAndResetLeaveEverythingInPlace) {
    make();
    EXPECT_EQ(wrapper().position(), (Vec3{0, 0, 0}));
    fingers({touch(0, centre, {}, TouchPhase::Began, 2)});
    EXPECT_EQ(wrapper().position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(picture->position(), (Vec3{0, 0, 0}));
}

TEST_F(PinchZoomTest, LiftingAFingerKeepsThePictureWithinTheLimitsOfItsScale) {
    make();
    for (TouchPhase lifted : {TouchPhase::Ended, TouchPhase::Canceled}) {
        setScale(1.5f);
        picture->setPosition({3, -6, 0});
        fingers(
            {touch(0, {100, 100}, {}, TouchPhase::Stationary), touch(1, {300, 100}, {}, lifted)});
        EXPECT_NEAR(picture->position().x, 1.8f, 1e-5f);
        EXPECT_NEAR(picture->position().y, -3.5f, 1e-5f);
        EXPECT_FLOAT_EQ(scale(), 1.5f);
    }
    // At 1x the limits are 0: the picture goes back to the world origin.
    setScale(1.0f);
    picture->setPosition({1, 1, 0});
    fingers(
        {touch(0, {100, 100}, {}, TouchPhase::Ended), touch(1, {300, 100}, {}, TouchPhase::Moved)});
    EXPECT_EQ(picture->position(), (Vec3{0, 0, 0}));
    // Below 1x, which only the scene can set, a lift starts over.
    setScale(0.8f);
    fingers(
        {touch(0, {100, 100}, {}, TouchPhase::Ended), touch(1, {300, 100}, {}, TouchPhase::Ended)});
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}

// --- object scaling --------------------------------------------------------------------------

struct ObjectScallingTest : ::testing::Test {
    World world;
    ObjectScalling* scaler = nullptr;
    SceneObject* box = nullptr;

    void SetUp() override {
        scaler = &world.scene().createObject("Scaler").add<ObjectScalling>();
        box = &world.scene().createObject("Box");
        box->setPosition({1, 1, 0});
        box->add<BoxCollider>();
        world.game.step();
    }
    void fingers(std::vector<Touch> touches) {
        world.game.setTouches(std::move(touches));
        world.game.step();
    }
    float scale() const { return box->localScale().x; }
};

TEST_F(ObjectScallingTest, WithoutTouchesNothingIsSelectedOrChanged) {
    world.game.step(3);
    EXPECT_FALSE(scaler->selectedObject);
    EXPECT_EQ(box->localScale(), (Vec3{1, 1, 1}));
}

TEST_F(ObjectScallingTest, ATouchSelectsWhatItHitsAndATouchOnNothingKeepsIt) {
    fingers({touch(0, world.screenAt({1, 1, 0}), {}, TouchPhase::Began)});
    EXPECT_EQ(scaler->selectedObject.get(), box);
    fingers({touch(0, world.screenAt({-2, -3, 0}), {}, TouchPhase::Began)});
    EXPECT_EQ(scaler->selectedObject.get(), box);
    // An object that takes no rays is never selected.
    SceneObject& other = world.scene().createObject("Other");
    other.setPosition({-2, -3, 0});
    other.add<BoxCollider>();
    other.setLayer(kIgnoreRaycastLayer);
    fingers({touch(0, world.screenAt({-2, -3, 0}), {}, TouchPhase::Began)});
    EXPECT_EQ(scaler->selectedObject.get(), box);
}

TEST_F(ObjectScallingTest, TheSelectedObjectFollowsTheFingersWithinItsBounds) {
    const Vec2 on = world.screenAt({1, 1, 0});
    fingers({touch(0, on, {}, TouchPhase::Began)});
    struct Case {
        float distanceBefore, distanceNow, from, to;
    } cases[] = {
        {100, 200, 1.0f, 2.0f},                         // Twice the distance: twice the size.
        {200, 300, 2.0f, 3.0f}, {100, 200, 2.0f, 3.0f}, // Clamped at the largest.
        {300, 150, 3.0f, 1.5f},                         // Half the distance: half the size.
        {200, 100, 1.5f, 1.0f},                         // Never below its own size.
        {150, 150, 1.7f, 1.7f},                         // Resting fingers.
        {0, 0, 1.7f, 1.7f},                             // Both fingers on one point.
    };
    for (const Case& c : cases) {
        box->setLocalScale({c.from, c.from, c.from});
        const float moved = c.distanceNow - c.distanceBefore;
        // Touch 0 stays on the box so that the selection does not change.
        fingers({touch(0, on, {}, TouchPhase::Stationary),
                 touch(1, on + Vec2{c.distanceNow, 0}, {moved, 0}, TouchPhase::Moved)});
        EXPECT_NEAR(scale(), c.to, 1e-5f) << c.distanceBefore << " -> " << c.distanceNow;
        EXPECT_FLOAT_EQ(box->localScale().y, scale());
    }
}

TEST_F(ObjectScallingTest, WithNothingSelectedTwoFingersScaleNothing) {
    fingers(twoFingers({100, 100}, 300, 100));
    EXPECT_FALSE(scaler->selectedObject);
    EXPECT_EQ(box->localScale(), (Vec3{1, 1, 1}));
}

} // namespace
} // namespace view_test
