// SDL events as the engine's per-frame input: pointer, touches, wheel, pinch and back key.
#include "platform/backends/sdl/input_mapper.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;
using namespace platform::sdl;

namespace {

// The default window: window, drawable and screen pixels all 450 × 875; screen y is 875 − y.
class InputMapperTest : public ::testing::Test {
protected:
    void SetUp() override { input.setMapping(ScreenMapping(450, 875, 450, 875)); }

    SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x / 450.0f;
        e.tfinger.y = y / 875.0f;
        return e;
    }
    SDL_Event wheel(int steps, Uint32 which = 0, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.which = which;
        e.wheel.y = steps;
        e.wheel.preciseY = static_cast<float>(steps);
        e.wheel.direction = direction;
        return e;
    }
    SDL_Event key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        return e;
    }
    InputState frame() {
        now += 1.0 / 60.0;
        return input.nextFrame(now);
    }

    InputMapper input;
    double now = 0;
};

TEST_F(InputMapperTest, AClickWithinOneFrameIsAPressFrameAndAReleaseFrame) {
    input.push(mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    input.push(mouse(SDL_MOUSEBUTTONUP, 100, 200));
    const InputState first = frame();
    EXPECT_TRUE(first.pointerDown);
    EXPECT_TRUE(first.pointerHeld);
    EXPECT_FALSE(first.pointerUp);
    EXPECT_FLOAT_EQ(first.pointerPosition.x, 100);
    EXPECT_FLOAT_EQ(first.pointerPosition.y, 675);
    const InputState second = frame();
    EXPECT_FALSE(second.pointerDown);
    EXPECT_FALSE(second.pointerHeld);
    EXPECT_TRUE(second.pointerUp);
    const InputState third = frame();
    EXPECT_FALSE(third.pointerDown || third.pointerHeld || third.pointerUp);
}

TEST_F(InputMapperTest, OnlyTheLeftButtonIsThePointer) {
    input.push(mouse(SDL_MOUSEBUTTONDOWN, 100, 200, 0, SDL_BUTTON_RIGHT));
    EXPECT_FALSE(frame().pointerDown);
}

TEST_F(InputMapperTest, MovesOfAHeldPointerLeaveTheScreenAlongItsEdge) {
    input.push(mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    frame();
    input.push(mouse(SDL_MOUSEMOTION, 600, -30));
    const InputState held = frame();
    EXPECT_TRUE(held.pointerHeld);
    EXPECT_FLOAT_EQ(held.pointerPosition.x, 450);
    EXPECT_FLOAT_EQ(held.pointerPosition.y, 875);
}

TEST_F(InputMapperTest, APressOutsideTheScreenIsIgnoredWithItsRelease) {
    input.setMapping(ScreenMapping(600, 875, 600, 875));
    input.push(mouse(SDL_MOUSEBUTTONDOWN, -4, 400)); // A window system may report such a press.
    input.push(mouse(SDL_MOUSEBUTTONUP, 300, 400));
    const InputState a = frame();
    const InputState b = frame();
    EXPECT_FALSE(a.pointerDown || a.pointerHeld || b.pointerUp || b.pointerDown);
}

TEST_F(InputMapperTest, TouchIsTouchesAndTheFirstFingerIsThePointerButNeverTwice) {
    // SDL sends its own mouse events for a finger too; they must not count.
    input.push(finger(SDL_FINGERDOWN, 7, 100, 200));
    input.push(mouse(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_TOUCH_MOUSEID));
    InputState s = frame();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(s.touches[0].id, 0);
    EXPECT_TRUE(s.pointerDown);

    input.push(finger(SDL_FINGERDOWN, 9, 300, 200)); // A second finger: a touch only.
    input.push(finger(SDL_FINGERMOTION, 7, 110, 180));
    input.push(mouse(SDL_MOUSEMOTION, 110, 180, SDL_TOUCH_MOUSEID));
    s = frame();
    ASSERT_EQ(s.touches.size(), 2u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(s.touches[0].deltaPosition.x, 10);
    EXPECT_FLOAT_EQ(s.touches[0].deltaPosition.y, 20);
    EXPECT_EQ(s.touches[1].phase, TouchPhase::Began);
    EXPECT_EQ(s.touches[1].id, 1);
    EXPECT_FALSE(s.pointerDown);
    EXPECT_FLOAT_EQ(s.pointerPosition.x, 110);

    input.push(finger(SDL_FINGERUP, 7, 110, 180));
    input.push(mouse(SDL_MOUSEBUTTONUP, 110, 180, SDL_TOUCH_MOUSEID));
    s = frame();
    ASSERT_EQ(s.touches.size(), 2u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(s.touches[1].phase, TouchPhase::Stationary);
    EXPECT_TRUE(s.pointerUp);
    s = frame();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].id, 1);
}

TEST_F(InputMapperTest, AFingerThatLiftsInItsFirstFrameStillHasAFrameOfItsOwn) {
    input.push(finger(SDL_FINGERDOWN, 3, 100, 100));
    input.push(finger(SDL_FINGERUP, 3, 100, 100));
    EXPECT_EQ(frame().touches.at(0).phase, TouchPhase::Began);
    EXPECT_EQ(frame().touches.at(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(frame().touches.empty());
}

TEST_F(InputMapperTest, QuickTapsAtOnePlaceCountUp) {
    for (int tap = 1; tap <= 2; ++tap) {
        input.push(finger(SDL_FINGERDOWN, tap, 200, 300));
        EXPECT_EQ(frame().touches.at(0).tapCount, tap);
        input.push(finger(SDL_FINGERUP, tap, 200, 300));
        frame();
    }
    now += 1.0; // Too late for a third.
    input.push(finger(SDL_FINGERDOWN, 3, 200, 300));
    EXPECT_EQ(frame().touches.at(0).tapCount, 1);
}

TEST_F(InputMapperTest, TheWheelIsTheScrollAxisPositiveAwayFromTheUser) {
    struct Case {
        SDL_Event event;
        float axis;
    } cases[] = {
        {wheel(1), kWheelAxisPerStep},
        {wheel(-3), -3 * kWheelAxisPerStep},
        {wheel(2, 0, SDL_MOUSEWHEEL_FLIPPED), -2 * kWheelAxisPerStep},
        {wheel(1, SDL_TOUCH_MOUSEID), 0.0f},
    };
    for (const Case& c : cases) {
        input.push(c.event);
        EXPECT_FLOAT_EQ(frame().scrollWheel, c.axis);
    }
    input.push(wheel(1));
    input.push(wheel(1));
    EXPECT_FLOAT_EQ(frame().scrollWheel, 2 * kWheelAxisPerStep) << "notches of one frame add up";
}

TEST_F(InputMapperTest, CtrlWheelIsATwoFingerPinchAroundThePointer) {
    input.push(mouse(SDL_MOUSEMOTION, 225, 300));
    input.push(key(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL));
    input.push(wheel(1));
    InputState s = frame();
    EXPECT_FLOAT_EQ(s.scrollWheel, 0.0f) << "a pinch is no wheel turn";
    EXPECT_FALSE(s.pointerDown) << "a pinch is never judged as a tap";
    ASSERT_EQ(s.touches.size(), 2u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ((s.touches[1].position - s.touches[0].position).length(), kPinchStartDistance);
    EXPECT_FLOAT_EQ((s.touches[0].position + s.touches[1].position).x / 2, 225);
    EXPECT_FLOAT_EQ(s.touches[0].position.y, 875 - 300);

    // The next frame spreads the fingers: what a phone's pinch measures.
    s = frame();
    ASSERT_EQ(s.touches.size(), 2u);
    const Touch& a = s.touches[0];
    const Touch& b = s.touches[1];
    EXPECT_EQ(a.phase, TouchPhase::Moved);
    const float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).length();
    const float after = (a.position - b.position).length();
    EXPECT_FLOAT_EQ(after - before, kPinchPixelsPerStep);

    input.push(key(SDL_KEYUP, SDLK_LCTRL, KMOD_NONE));
    input.push(wheel(-1)); // Ctrl is up: a plain wheel turn while the fingers rest.
    s = frame();
    EXPECT_FLOAT_EQ(s.scrollWheel, -kWheelAxisPerStep);
    EXPECT_EQ(s.touches.at(0).phase, TouchPhase::Stationary);

    now += kPinchLiftSeconds;
    s = frame();
    ASSERT_EQ(s.touches.size(), 2u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(frame().touches.empty());
}

TEST_F(InputMapperTest, BackKeys) {
    struct Case {
        SDL_Keycode key;
        Uint8 repeat;
        bool back;
    } cases[] = {
        {SDLK_ESCAPE, 0, true},  {SDLK_BACKSPACE, 0, true}, {SDLK_AC_BACK, 0, true},
        {SDLK_ESCAPE, 1, false}, // A held key's repeats are not new presses.
        {SDLK_a, 0, false},      {SDLK_RETURN, 0, false},
    };
    for (const Case& c : cases) {
        input.push(key(SDL_KEYDOWN, c.key, KMOD_NONE, c.repeat));
        EXPECT_EQ(frame().backDown, c.back) << SDL_GetKeyName(c.key);
    }
    input.push(key(SDL_KEYDOWN, SDLK_ESCAPE));
    input.push(key(SDL_KEYDOWN, SDLK_ESCAPE));
    EXPECT_TRUE(frame().backDown);
    EXPECT_TRUE(frame().backDown) << "two presses in one frame are two frames of presses";
    EXPECT_FALSE(frame().backDown);
}

TEST_F(InputMapperTest, TokensReportWhenInjectedEventsHaveReachedAFrame) {
    input.push(mouse(SDL_MOUSEBUTTONDOWN, 10, 10), 1);
    input.push(mouse(SDL_MOUSEBUTTONUP, 10, 10), 2);
    frame();
    EXPECT_EQ(input.lastConsumedToken(), 1u);
    frame();
    EXPECT_EQ(input.lastConsumedToken(), 2u);
}

TEST_F(InputMapperTest, GoingToTheBackgroundEndsEveryGesture) {
    input.push(mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    input.push(finger(SDL_FINGERDOWN, 4, 50, 50));
    frame();
    input.push(mouse(SDL_MOUSEMOTION, 30, 30), 5);
    input.cancelGestures();
    EXPECT_EQ(input.lastConsumedToken(), 5u) << "a dropped event is answered, not left hanging";
    const InputState s = frame();
    EXPECT_TRUE(s.pointerUp);
    EXPECT_FALSE(s.pointerHeld);
    ASSERT_EQ(s.touches.size(), 2u) << "the mouse's touch and the finger";
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Canceled);
    EXPECT_EQ(s.touches[1].phase, TouchPhase::Canceled);
    EXPECT_TRUE(frame().touches.empty());
}

TEST_F(InputMapperTest, TheHeldLeftButtonIsATouchAndADoubleClickADoubleTap) {
    input.push(mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    input.push(mouse(SDL_MOUSEBUTTONUP, 100, 200));
    const InputState down = frame();
    ASSERT_EQ(down.touches.size(), 1u);
    EXPECT_EQ(down.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(down.touches[0].tapCount, 1);
    EXPECT_FLOAT_EQ(down.touches[0].position.y, 675);
    input.push(mouse(SDL_MOUSEBUTTONDOWN, 102, 201)); // Within the double-tap time and place.
    const InputState up = frame();
    ASSERT_EQ(up.touches.size(), 1u);
    EXPECT_EQ(up.touches[0].phase, TouchPhase::Ended);
    const InputState again = frame();
    ASSERT_EQ(again.touches.size(), 1u);
    EXPECT_EQ(again.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(again.touches[0].tapCount, 2);
    EXPECT_TRUE(again.pointerDown);

    // Held and moved: a moving touch with its movement in the frame.
    input.push(mouse(SDL_MOUSEMOTION, 132, 181));
    const InputState moved = frame();
    ASSERT_EQ(moved.touches.size(), 1u);
    EXPECT_EQ(moved.touches[0].phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(moved.touches[0].deltaPosition.x, 30);
    EXPECT_FLOAT_EQ(moved.touches[0].deltaPosition.y, 20);
    EXPECT_EQ(frame().touches[0].phase, TouchPhase::Stationary);
    input.push(mouse(SDL_MOUSEBUTTONUP, 132, 181));
    EXPECT_EQ(frame().touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(frame().touches.empty());

    // Slow clicks count one tap each.
    now += 1.0;
    input.push(mouse(SDL_MOUSEBUTTONDOWN, 132, 181));
    EXPECT_EQ(frame().touches[0].tapCount, 1);
}

} // namespace
