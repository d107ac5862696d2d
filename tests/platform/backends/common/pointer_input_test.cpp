#include "platform/backends/common/pointer_input.h"

#include <gtest/gtest.h>

namespace {

using platform::InputState;
using platform::PointerEvent;
using platform::PointerInput;
using platform::TouchPhase;
using platform::Vec2;
using Type = PointerEvent::Type;

constexpr float kWidth = 720, kHeight = 1400; // Screen pixels.

PointerEvent event(Type type, Vec2 at, std::int64_t finger = 0) {
    PointerEvent e;
    e.type = type;
    e.position = at;
    e.finger = finger;
    return e;
}

struct PointerInputTest : ::testing::Test {
    PointerInputTest() { input.setScreen(kWidth, kHeight); }
    InputState frame() {
        now += 1.0 / 60.0;
        return input.nextFrame(now);
    }
    PointerInput input;
    double now = 0;
};

TEST_F(PointerInputTest, ATapWithinOneFrameIsAPressInOneFrameAndTheReleaseInTheNext) {
    input.push(event(Type::TouchDown, {100, 200}, 7));
    input.push(event(Type::TouchUp, {100, 200}, 7));
    const InputState down = frame();
    EXPECT_TRUE(down.pointerDown);
    EXPECT_TRUE(down.pointerHeld);
    EXPECT_FALSE(down.pointerUp);
    ASSERT_EQ(down.touches.size(), 1u);
    EXPECT_EQ(down.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(down.touches[0].id, 0);
    const InputState up = frame();
    EXPECT_TRUE(up.pointerUp);
    EXPECT_FALSE(up.pointerHeld);
    EXPECT_EQ(up.pointerPosition, (Vec2{100, 200}));
    ASSERT_EQ(up.touches.size(), 1u);
    EXPECT_EQ(up.touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(frame().touches.empty());
}

TEST_F(PointerInputTest, TheFirstFingerIsThePointerAndEveryFingerATouch) {
    input.push(event(Type::TouchDown, {100, 200}, 1));
    frame();
    input.push(event(Type::TouchDown, {300, 400}, 2));
    input.push(event(Type::TouchMove, {110, 190}, 1));
    const InputState both = frame();
    EXPECT_FALSE(both.pointerDown); // The second finger is no press of the pointer.
    EXPECT_EQ(both.pointerPosition, (Vec2{110, 190}));
    ASSERT_EQ(both.touches.size(), 2u);
    EXPECT_EQ(both.touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(both.touches[0].deltaPosition, (Vec2{10, -10}));
    EXPECT_EQ(both.touches[1].phase, TouchPhase::Began);
    EXPECT_EQ(both.touches[1].id, 1);
    EXPECT_EQ(frame().touches[1].phase, TouchPhase::Stationary);
    // The pointer's finger lifts: the pointer comes up though the other finger stays.
    input.push(event(Type::TouchUp, {110, 190}, 1));
    const InputState lifted = frame();
    EXPECT_TRUE(lifted.pointerUp);
    EXPECT_EQ(lifted.touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(lifted.touches[1].phase, TouchPhase::Stationary);
}

TEST_F(PointerInputTest, APressOutsideTheScreenIsIgnoredWithItsReleaseAndADragIsClamped) {
    input.push(event(Type::MouseDown, {-5, 100}));
    input.push(event(Type::MouseUp, {50, 100}));
    input.push(event(Type::TouchDown, {100, kHeight + 3}, 4));
    input.push(event(Type::TouchUp, {100, 100}, 4));
    InputState s = frame();
    EXPECT_FALSE(s.pointerDown || s.pointerUp || s.pointerHeld);
    EXPECT_TRUE(s.touches.empty());
    EXPECT_TRUE(frame().touches.empty());

    input.push(event(Type::MouseDown, {50, 100}));
    frame();
    input.push(event(Type::MouseMove, {-40, kHeight + 90}));
    s = frame();
    EXPECT_TRUE(s.pointerHeld);
    EXPECT_EQ(s.pointerPosition, (Vec2{0, kHeight}));
}

TEST_F(PointerInputTest, ATouchSoonAndNearTheLastOneCountsOneMoreTap) {
    for (int tap = 1; tap <= 3; ++tap) {
        input.push(event(Type::TouchDown, {200, 200 + static_cast<float>(tap)}, tap));
        EXPECT_EQ(frame().touches.at(0).tapCount, tap);
        input.push(event(Type::TouchUp, {200, 200}, tap));
        frame();
    }
    now += 1.0; // Too late.
    input.push(event(Type::TouchDown, {200, 200}, 9));
    EXPECT_EQ(frame().touches.at(0).tapCount, 1);
    input.push(event(Type::TouchUp, {200, 200}, 9));
    frame();
    input.push(event(Type::TouchDown, {600, 900}, 10)); // Too far.
    EXPECT_EQ(frame().touches.at(0).tapCount, 1);
}

TEST_F(PointerInputTest, CancelingReleasesThePointerAndCancelsTouches) {
    input.push(event(Type::TouchDown, {100, 200}, 1));
    input.push(event(Type::TouchDown, {300, 200}, 2));
    frame();
    input.push(event(Type::TouchMove, {150, 250}, 1)); // Dropped with the queue.
    input.cancelGestures();
    const InputState s = frame();
    EXPECT_TRUE(s.pointerUp);
    EXPECT_FALSE(s.pointerHeld);
    EXPECT_EQ(s.pointerPosition, (Vec2{100, 200}));
    ASSERT_EQ(s.touches.size(), 2u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Canceled);
    EXPECT_EQ(s.touches[1].phase, TouchPhase::Canceled);
    // Their lifts, when the page comes back, belong to nothing.
    input.push(event(Type::TouchUp, {100, 200}, 1));
    const InputState after = frame();
    EXPECT_FALSE(after.pointerUp);
    EXPECT_TRUE(after.touches.empty());
}

TEST_F(PointerInputTest, WheelNotchesAddUpAndTheBackKeyCountsOncePerFrame) {
    PointerEvent wheel = event(Type::Wheel, {});
    wheel.notches = 1.5f;
    input.push(wheel);
    input.push(wheel);
    input.push(event(Type::Back, {}));
    input.push(event(Type::Back, {}));
    const InputState first = frame();
    EXPECT_FLOAT_EQ(first.scrollWheel, 3 * platform::kWheelAxisPerNotch);
    EXPECT_TRUE(first.backDown);
    const InputState second = frame();
    EXPECT_TRUE(second.backDown);
    EXPECT_EQ(second.scrollWheel, 0.0f);
    EXPECT_FALSE(frame().backDown);
}

TEST_F(PointerInputTest, TheMouseWaitsWhileAFingerHoldsThePointer) {
    input.push(event(Type::TouchDown, {100, 200}, 1));
    input.push(event(Type::MouseDown, {400, 400}));
    input.push(event(Type::MouseMove, {420, 420}));
    InputState s = frame();
    EXPECT_EQ(s.pointerPosition, (Vec2{100, 200}));
    input.push(event(Type::MouseUp, {420, 420}));
    s = frame();
    EXPECT_FALSE(s.pointerUp); // The mouse never held it.
    EXPECT_TRUE(s.pointerHeld);
}

} // namespace
