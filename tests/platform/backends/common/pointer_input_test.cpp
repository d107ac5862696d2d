#include "platform/backends/common/pointer_input.h"

#include <gtest/gtest.h>

namespace {

using platform::InputState;
using platform::kPinchLiftSeconds;
using platform::kPinchMaxDistance;
using platform::kPinchStartDistance;
using platform::PointerEvent;
using platform::PointerInput;
using platform::Touch;
using platform::TouchPhase;
using platform::Vec2;
using Type = PointerEvent::Type;

constexpr float kWidth = 720, kHeight = 1400; // Screen pixels.

// The finger number tells touches apart; the mouse, wheel, back and marker events here leave it at
// 0.
PointerEvent event(Type type, Vec2 at, std::int64_t finger = 0) {
    PointerEvent e;
    e.type = type;
    e.position = at;
    e.finger = finger;
    return e;
}

// A pinch carries only the change in distance, in pixels, and no position: its fingers are
// expected around the place where the mouse last was.
PointerEvent pinch(float spread) {
    PointerEvent e;
    e.type = Type::Pinch;
    e.spread = spread;
    return e;
}

PointerEvent withToken(PointerEvent e, std::uint64_t token) {
    e.token = token;
    return e;
}

struct PointerInputTest : ::testing::Test {
    // The size has to be known before the first event, since presses are judged against the
    // screen's edges and drags are clamped to them.
    PointerInputTest() { input.setScreen(kWidth, kHeight); }
    // Moves the clock on by a sixtieth of a second and reads the queue, so whatever is pushed
    // between two calls belongs to the later one or to frames after it.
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
    // The event's finger number was 7, but touches are numbered from 0 in their own count.
    EXPECT_EQ(down.touches[0].id, 0);
    const InputState up = frame();
    EXPECT_TRUE(up.pointerUp);
    EXPECT_FALSE(up.pointerHeld);
    EXPECT_EQ(up.pointerPosition, (Vec2{100, 200}));
    ASSERT_EQ(up.touches.size(), 1u);
    EXPECT_EQ(up.touches[0].phase, TouchPhase::Ended);
    // An ended touch is reported for exactly one frame and then leaves the list.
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
    // From {100, 200} to {110, 190}: 10 to the right and 10 down, as y counts upwards.
    EXPECT_EQ(both.touches[0].deltaPosition, (Vec2{10, -10}));
    EXPECT_EQ(both.touches[1].phase, TouchPhase::Began);
    EXPECT_EQ(both.touches[1].id, 1);
    // No event came for the second finger in this frame; it stays in the list as long as it is
    // down.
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
    // This release lies on the screen and is still ignored, because the press it belongs to was
    // not accepted.
    input.push(event(Type::MouseUp, {50, 100}));
    input.push(event(Type::TouchDown, {100, kHeight + 3}, 4));
    input.push(event(Type::TouchUp, {100, 100}, 4));
    InputState s = frame();
    EXPECT_FALSE(s.pointerDown || s.pointerUp || s.pointerHeld);
    EXPECT_TRUE(s.touches.empty());
    // A release can be held back for a frame, so a second empty frame shows that none was left in
    // the queue.
    EXPECT_TRUE(frame().touches.empty());

    input.push(event(Type::MouseDown, {50, 100}));
    frame();
    // A drag that began on the screen goes on outside it, with each axis clamped by itself: x from
    // -40 to 0, y from 1490 to 1400.
    input.push(event(Type::MouseMove, {-40, kHeight + 90}));
    s = frame();
    EXPECT_TRUE(s.pointerHeld);
    EXPECT_EQ(s.pointerPosition, (Vec2{0, kHeight}));
}

TEST_F(PointerInputTest, ATouchSoonAndNearTheLastOneCountsOneMoreTap) {
    for (int tap = 1; tap <= 3; ++tap) {
        // Every tap has a new finger number and a slightly different height (201, 202, 203), so
        // the count depends on time and distance and not on which finger it is.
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
    // Only two frames after the last press, so the time would allow a second tap; the 400 pixels
    // across and 700 up are what start the count again.
    input.push(event(Type::TouchDown, {600, 900}, 10)); // Too far.
    EXPECT_EQ(frame().touches.at(0).tapCount, 1);
}

TEST_F(PointerInputTest, CancelingReleasesThePointerAndCancelsTouches) {
    input.push(event(Type::TouchDown, {100, 200}, 1));
    input.push(event(Type::TouchDown, {300, 200}, 2));
    frame();
    input.push(event(Type::TouchMove, {150, 250}, 1)); // Dropped with the queue.
    // The cancel shows in the next frame's state: one frame in which the pointer comes up where it
    // was last reported and both touches end as Canceled.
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
    // Two presses of the back key are spread over two frames, so neither is lost, while the
    // wheel's 1.5 + 1.5 notches are summed into one.
    input.push(event(Type::Back, {}));
    input.push(event(Type::Back, {}));
    const InputState first = frame();
    EXPECT_FLOAT_EQ(first.scrollWheel, 3 * platform::kWheelAxisPerNotch);
    EXPECT_TRUE(first.backDown);
    const InputState second = frame();
    EXPECT_TRUE(second.backDown);
    // The wheel value is the movement of one frame and falls back to zero without new notches.
    EXPECT_EQ(second.scrollWheel, 0.0f);
    EXPECT_FALSE(frame().backDown);
}

TEST_F(PointerInputTest, TheMouseWaitsWhileAFingerHoldsThePointer) {
    input.push(event(Type::TouchDown, {100, 200}, 1));
    input.push(event(Type::MouseDown, {400, 400}));
    input.push(event(Type::MouseMove, {420, 420}));
    InputState s = frame();
    EXPECT_EQ(s.pointerPosition, (Vec2{100, 200}));
    // The mouse's press was refused while the finger held the pointer, so its release must not
    // lift the finger's press either.
    input.push(event(Type::MouseUp, {420, 420}));
    s = frame();
    EXPECT_FALSE(s.pointerUp); // The mouse never held it.
    EXPECT_TRUE(s.pointerHeld);
}

TEST_F(PointerInputTest, TheScreenEndsBelowItsTopRowAndAboveItsBottomEdge) {
    // Screen y is counted up from the bottom edge: a window's top row of pixels is y = height.
    struct Case {
        // On the screen means x from 0 up to but not including 720, and y above 0 up to and
        // including 1400: {0, 1400} counts, {100, 0} and {720, 100} do not.
        Vec2 at;
        bool onScreen;
    } cases[] = {
        {{0, kHeight}, true},   {{kWidth - 0.5f, 0.5f}, true}, {{100, 0}, false},
        {{kWidth, 100}, false}, {{-0.5f, 100}, false},         {{100, kHeight + 0.5f}, false},
    };
    for (const Case& c : cases) {
        input.push(event(Type::MouseDown, c.at));
        input.push(event(Type::MouseUp, c.at));
        EXPECT_EQ(frame().pointerDown, c.onScreen) << c.at.x << ", " << c.at.y;
        // Uses up the release, so the next case starts with the pointer up and an empty queue.
        frame();
    }
}

TEST_F(PointerInputTest, TheMouseIsNoTouchUnlessAskedAndThenADoubleClickIsADoubleTap) {
    input.push(event(Type::MouseDown, {100, 675}));
    input.push(event(Type::MouseUp, {100, 675}));
    EXPECT_TRUE(frame().touches.empty()) << "a browser's mouse is the pointer only";
    frame();

    input.setMouseIsTouch(true);
    // Keeps the click above out of the double-tap time, as the count has to start at 1.
    now += 1.0;
    input.push(event(Type::MouseDown, {100, 675}));
    input.push(event(Type::MouseUp, {100, 675}));
    const InputState down = frame();
    ASSERT_EQ(down.touches.size(), 1u);
    EXPECT_EQ(down.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(down.touches[0].tapCount, 1);
    EXPECT_EQ(down.touches[0].position, (Vec2{100, 675}));
    // Pushed while the first click's release is still in the queue: the release and the new press
    // each get a frame, first Ended and then Began.
    input.push(event(Type::MouseDown, {102, 674})); // Within the double-tap time and place.
    const InputState up = frame();
    ASSERT_EQ(up.touches.size(), 1u);
    EXPECT_EQ(up.touches[0].phase, TouchPhase::Ended);
    const InputState again = frame();
    ASSERT_EQ(again.touches.size(), 1u);
    EXPECT_EQ(again.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(again.touches[0].tapCount, 2);
    EXPECT_TRUE(again.pointerDown);

    // Held and moved: a moving touch with its movement in the frame.
    input.push(event(Type::MouseMove, {132, 694}));
    const InputState moved = frame();
    ASSERT_EQ(moved.touches.size(), 1u);
    EXPECT_EQ(moved.touches[0].phase, TouchPhase::Moved);
    // Measured from the second press at {102, 674}: 132 - 102 = 30 and 694 - 674 = 20.
    EXPECT_EQ(moved.touches[0].deltaPosition, (Vec2{30, 20}));
    EXPECT_EQ(frame().touches[0].phase, TouchPhase::Stationary);
    input.push(event(Type::MouseUp, {132, 694}));
    EXPECT_EQ(frame().touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(frame().touches.empty());

    // A finger down meanwhile is a second touch and no press; slow clicks count one tap each.
    now += 1.0;
    input.push(event(Type::MouseDown, {132, 694}));
    input.push(event(Type::TouchDown, {400, 400}, 3));
    const InputState both = frame();
    ASSERT_EQ(both.touches.size(), 2u);
    // The same place as the last release but more than a second later, so this is a first tap
    // again.
    EXPECT_EQ(both.touches[0].tapCount, 1);
    EXPECT_EQ(both.touches[1].id, 1);
    input.cancelGestures();
    const InputState canceled = frame();
    EXPECT_TRUE(canceled.pointerUp);
    ASSERT_EQ(canceled.touches.size(), 2u) << "the mouse's touch and the finger";
    EXPECT_EQ(canceled.touches[0].phase, TouchPhase::Canceled);
    EXPECT_EQ(canceled.touches[1].phase, TouchPhase::Canceled);
}

TEST_F(PointerInputTest, APinchIsTwoFingersAroundThePointerThatLiftAfterItsLastStep) {
    input.push(event(Type::MouseMove, {225, 575}));
    // The step of 100 does not show in the frame in which the fingers land; they begin at the
    // start distance, and the step follows as movement one frame later.
    input.push(pinch(100));
    InputState s = frame();
    EXPECT_FALSE(s.pointerDown) << "a pinch is never judged as a tap";
    ASSERT_EQ(s.touches.size(), 2u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(s.touches[1].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ((s.touches[1].position - s.touches[0].position).x, kPinchStartDistance);
    EXPECT_FLOAT_EQ((s.touches[0].position + s.touches[1].position).x / 2, 225);
    EXPECT_FLOAT_EQ(s.touches[0].position.y, 575);
    EXPECT_FLOAT_EQ(s.touches[1].position.y, 575);

    // The next frame spreads the fingers by the step: what a phone's pinch measures.
    auto spreadOf = [](const InputState& state) {
        const Touch& a = state.touches.at(0);
        const Touch& b = state.touches.at(1);
        const float before =
            ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).length();
        return (a.position - b.position).length() - before;
    };
    s = frame();
    ASSERT_EQ(s.touches.size(), 2u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(spreadOf(s), 100);
    input.push(pinch(-30));
    input.push(pinch(-20)); // The steps of one frame add up.
    // The distance is now the start distance + 100 - 50, which is the start distance + 50 used
    // below.
    EXPECT_FLOAT_EQ(spreadOf(frame()), -50);
    input.push(pinch(1e6f));
    // The huge step is cut at the maximum distance, so only what was left up to that limit shows
    // as movement.
    EXPECT_FLOAT_EQ(spreadOf(frame()), kPinchMaxDistance - (kPinchStartDistance + 50))
        << "no farther apart than a screen could hold";

    EXPECT_EQ(frame().touches.at(0).phase, TouchPhase::Stationary);
    // With no further step the fingers rest until this time has passed; then both lift in the same
    // frame.
    now += kPinchLiftSeconds;
    s = frame();
    ASSERT_EQ(s.touches.size(), 2u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(s.touches[1].phase, TouchPhase::Ended);
    EXPECT_TRUE(frame().touches.empty());

    // A step after the lift is a new pinch, from the start distance again.
    input.push(pinch(10));
    s = frame();
    ASSERT_EQ(s.touches.size(), 2u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ((s.touches[1].position - s.touches[0].position).x, kPinchStartDistance);
}

TEST_F(PointerInputTest, TokensReportWhenTheirEventsReachedAFrameOrWereDropped) {
    input.push(withToken(event(Type::MouseDown, {10, 10}), 1));
    input.push(withToken(event(Type::MouseUp, {10, 10}), 2));
    input.push(withToken(event(Type::Marker, {}), 3)); // No input: reported with the release.
    frame();
    // The release waits for the next frame, so only the press with token 1 has been consumed so
    // far.
    EXPECT_EQ(input.lastConsumedToken(), 1u);
    frame();
    EXPECT_EQ(input.lastConsumedToken(), 3u);
    input.push(withToken(event(Type::MouseMove, {30, 30}), 5));
    input.cancelGestures();
    // No frame is needed here: cancelling itself moves the token on past the events it drops.
    EXPECT_EQ(input.lastConsumedToken(), 5u) << "a dropped event is answered, not left hanging";
}

TEST_F(PointerInputTest, TheLastPointerEventSaysWhetherTheDeviceIsATouchScreen) {
    EXPECT_FALSE(frame().touchScreen) << "a mouse until told otherwise";
    input.setTouchScreen(true); // A browser's coarse pointer.
    EXPECT_TRUE(frame().touchScreen);
    struct Case {
        PointerEvent event;
        bool touch;
    };
    const PointerEvent wheel = [] {
        PointerEvent e;
        e.type = Type::Wheel;
        e.notches = 1;
        return e;
    }();
    for (const Case& c : {Case{event(Type::MouseMove, {10, 10}), false},
                          Case{event(Type::TouchDown, {10, 10}, 3), true},
                          Case{event(Type::TouchUp, {10, 10}, 3), true},
                          Case{event(Type::MouseDown, {10, 10}), false},
                          Case{event(Type::MouseUp, {10, 10}), false},
                          Case{event(Type::TouchDown, {10, 10}, 4), true}, Case{wheel, false}}) {
        input.push(c.event);
        EXPECT_EQ(frame().touchScreen, c.touch) << static_cast<int>(c.event.type);
        EXPECT_EQ(frame().touchScreen, c.touch) << "and it stays so";
    }
}

} // namespace
