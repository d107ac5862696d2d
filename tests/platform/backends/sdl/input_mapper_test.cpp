// SDL events in the shared pointer input's terms (what it makes of them is tested with it), and
// what only SDL does: its mouse events made up from touch, keys, tokens of injected events.
#include "platform/backends/sdl/input_mapper.h"

#include <gtest/gtest.h>

#include <optional>

using namespace platform;
using namespace platform::sdl;

namespace {

// The default window: window, drawable and screen pixels all 450 × 875; screen y is 875 − y.
class InputMapperTest : public ::testing::Test {
protected:
    // Uses the same 450 by 875 size that finger() divides by, so a test can give fingers and mouse
    // the same window pixels.
    void SetUp() override { input.setMapping(ScreenMapping(450, 875, 450, 875)); }

    // SDL_Event is a union, and motion and button events lay out their fields differently, so each
    // type fills its own member. A which of SDL_TOUCH_MOUSEID marks an event that SDL made up from
    // a finger.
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
    // SDL reports fingers as fractions of the window, not in pixels. The point (45, 87.5) is sent
    // as (0.1, 0.1), and the mapper has to scale it back.
    SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x / 450.0f;
        e.tfinger.y = y / 875.0f;
        return e;
    }
    // SDL carries the steps both as a whole number and as a float; both are filled alike, so the
    // result doesn't depend on which one is read.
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
    // Time moves on only here, by a sixtieth of a second, so everything pushed between two calls
    // is waiting for the same frame.
    InputState frame() {
        now += 1.0 / 60.0;
        return input.nextFrame(now);
    }

    InputMapper input;
    double now = 0;
};

// What an event becomes: its type and screen point (origin bottom-left), or nothing.
struct Expected {
    // Left empty when the event must translate to nothing; the other fields are then not looked
    // at.
    std::optional<PointerEvent::Type> type;
    Vec2 at{};
    std::int64_t finger = 0;
    float notches = 0, spread = 0;
};

void expectTranslation(InputMapper& input, const SDL_Event& event, const Expected& want,
                       const char* what) {
    const std::optional<PointerEvent> got = input.translate(event);
    // Fatal on a mismatch, so past this point either both sides have an event or neither has, and
    // the early return below covers the second case.
    ASSERT_EQ(got.has_value(), want.type.has_value()) << what;
    if (!got)
        return;
    EXPECT_EQ(got->type, *want.type) << what;
    EXPECT_FLOAT_EQ(got->position.x, want.at.x) << what;
    EXPECT_FLOAT_EQ(got->position.y, want.at.y) << what;
    EXPECT_EQ(got->finger, want.finger) << what;
    EXPECT_FLOAT_EQ(got->notches, want.notches) << what;
    EXPECT_FLOAT_EQ(got->spread, want.spread) << what;
}

TEST_F(InputMapperTest, EventsBecomeScreenPointsOrNothing) {
    using Type = PointerEvent::Type;
    // Window y is flipped: a press at y 200 lands at 875 − 200 = 675. Points off the window are
    // kept as they are and not clamped, so a move to y -30 gives 905. A flipped wheel has its sign
    // reversed, so 2 steps become -2 notches.
    struct Case {
        const char* what;
        SDL_Event event;
        Expected want;
    } cases[] = {
        {"left press", mouse(SDL_MOUSEBUTTONDOWN, 100, 200), {Type::MouseDown, {100, 675}}},
        {"left release", mouse(SDL_MOUSEBUTTONUP, 0, 0), {Type::MouseUp, {0, 875}}},
        {"move", mouse(SDL_MOUSEMOTION, 600, -30), {Type::MouseMove, {600, 905}}},
        {"press off the window", mouse(SDL_MOUSEBUTTONDOWN, -4, 400), {Type::MouseDown, {-4, 475}}},
        {"right button", mouse(SDL_MOUSEBUTTONDOWN, 100, 200, 0, SDL_BUTTON_RIGHT), {}},
        {"SDL's press made up from a finger",
         mouse(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_TOUCH_MOUSEID),
         {}},
        {"SDL's move made up from a finger", mouse(SDL_MOUSEMOTION, 1, 2, SDL_TOUCH_MOUSEID), {}},
        {"finger down", finger(SDL_FINGERDOWN, 7, 45, 87.5f), {Type::TouchDown, {45, 787.5f}, 7}},
        {"finger move", finger(SDL_FINGERMOTION, 7, 450, 0), {Type::TouchMove, {450, 875}, 7}},
        {"finger up", finger(SDL_FINGERUP, 9, 225, 875), {Type::TouchUp, {225, 0}, 9}},
        {"wheel away", wheel(1), {Type::Wheel, {}, 0, 1}},
        {"wheel towards", wheel(-3), {Type::Wheel, {}, 0, -3}},
        {"flipped wheel", wheel(2, 0, SDL_MOUSEWHEEL_FLIPPED), {Type::Wheel, {}, 0, -2}},
        {"SDL's wheel made up from touch", wheel(1, SDL_TOUCH_MOUSEID), {}},
        {"Escape", key(SDL_KEYDOWN, SDLK_ESCAPE), {Type::Back}},
        {"Backspace", key(SDL_KEYDOWN, SDLK_BACKSPACE), {Type::Back}},
        {"Android's back", key(SDL_KEYDOWN, SDLK_AC_BACK), {Type::Back}},
        {"a held Escape's repeat", key(SDL_KEYDOWN, SDLK_ESCAPE, KMOD_NONE, 1), {}},
        {"Escape's release", key(SDL_KEYUP, SDLK_ESCAPE), {}},
        {"another key", key(SDL_KEYDOWN, SDLK_a), {}},
        {"Return", key(SDL_KEYDOWN, SDLK_RETURN), {}},
    };
    for (const Case& c : cases)
        expectTranslation(input, c.event, c.want, c.what);
}

TEST_F(InputMapperTest, AHighDpiWindowsPointsAreDrawablePixels) {
    // Two drawable pixels per window pixel: x 100 becomes 200, and y 200 becomes 1750 − 400 =
    // 1350. A finger must land on the same point although it arrives as a fraction.
    input.setMapping(ScreenMapping(450, 875, 900, 1750));
    using Type = PointerEvent::Type;
    expectTranslation(input, mouse(SDL_MOUSEBUTTONDOWN, 100, 200), {Type::MouseDown, {200, 1350}},
                      "mouse");
    expectTranslation(input, finger(SDL_FINGERDOWN, 2, 100, 200), {Type::TouchDown, {200, 1350}, 2},
                      "finger");
}

TEST_F(InputMapperTest, CtrlWheelIsAPinchAndTheWheelAgainOnceCtrlIsUp) {
    using Type = PointerEvent::Type;
    // SDL's wheel event doesn't say which modifiers are held. The mapper has to remember them from
    // key events, so the order of these calls matters.
    expectTranslation(input, key(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL), {}, "ctrl down");
    expectTranslation(input, wheel(1), {Type::Pinch, {}, 0, 0, kPinchPixelsPerStep}, "ctrl wheel");
    expectTranslation(input, wheel(-2), {Type::Pinch, {}, 0, 0, -2 * kPinchPixelsPerStep},
                      "ctrl wheel back");
    // This key means nothing by itself, but its modifier state still names a ctrl key, the right
    // one this time, so the wheel must go on pinching.
    expectTranslation(input, key(SDL_KEYDOWN, SDLK_a, KMOD_RCTRL), {}, "a key while ctrl is held");
    expectTranslation(input, wheel(1), {Type::Pinch, {}, 0, 0, kPinchPixelsPerStep}, "still held");
    expectTranslation(input, key(SDL_KEYUP, SDLK_LCTRL, KMOD_NONE), {}, "ctrl up");
    expectTranslation(input, wheel(1), {Type::Wheel, {}, 0, 1}, "plain wheel");
}

TEST_F(InputMapperTest, TouchIsTouchesAndTheFirstFingerIsThePointerButNeverTwice) {
    // SDL sends its own mouse events for a finger too; they must not count.
    input.push(finger(SDL_FINGERDOWN, 7, 100, 200));
    // If this one counted, the frame would show two touches for one finger.
    input.push(mouse(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_TOUCH_MOUSEID));
    InputState s = frame();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Began);
    // Ids are the mapper's own small numbers and not SDL's finger ids: finger 7 becomes 0, and
    // finger 9 becomes 1 below.
    EXPECT_EQ(s.touches[0].id, 0);
    EXPECT_TRUE(s.pointerDown);

    input.push(finger(SDL_FINGERDOWN, 9, 300, 200)); // A second finger: a touch only.
    input.push(finger(SDL_FINGERMOTION, 7, 110, 180));
    input.push(mouse(SDL_MOUSEMOTION, 110, 180, SDL_TOUCH_MOUSEID));
    s = frame();
    ASSERT_EQ(s.touches.size(), 2u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Moved);
    // From window (100, 200) to (110, 180) the finger goes right by 10 and up by 20, which is
    // positive because screen y grows upwards.
    EXPECT_FLOAT_EQ(s.touches[0].deltaPosition.x, 10);
    EXPECT_FLOAT_EQ(s.touches[0].deltaPosition.y, 20);
    EXPECT_EQ(s.touches[1].phase, TouchPhase::Began);
    EXPECT_EQ(s.touches[1].id, 1);
    // The first finger's press belonged to the frame before, and a second finger doesn't press the
    // pointer again.
    EXPECT_FALSE(s.pointerDown);
    EXPECT_FLOAT_EQ(s.pointerPosition.x, 110);

    input.push(finger(SDL_FINGERUP, 7, 110, 180));
    input.push(mouse(SDL_MOUSEBUTTONUP, 110, 180, SDL_TOUCH_MOUSEID));
    s = frame();
    ASSERT_EQ(s.touches.size(), 2u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Ended);
    // The second finger sent no event for this frame but is still held, so it has to be listed.
    EXPECT_EQ(s.touches[1].phase, TouchPhase::Stationary);
    EXPECT_TRUE(s.pointerUp);
    // An ended touch is reported for one frame and then gone; the finger that stays keeps its id 1
    // and doesn't move up to 0.
    s = frame();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].id, 1);
}

TEST_F(InputMapperTest, TheLeftButtonIsATouchSoADoubleClickIsADoubleTap) {
    for (int click = 1; click <= 2; ++click) {
        input.push(mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
        input.push(mouse(SDL_MOUSEBUTTONUP, 100, 200));
        // Press and release were both pushed, but a frame that delivers the press holds the
        // release back for the next one, so a quick click isn't lost. The second press comes two
        // frames after the first, about 0.03 s, and counts as tap 2.
        const InputState down = frame();
        EXPECT_TRUE(down.pointerDown);
        ASSERT_EQ(down.touches.size(), 1u);
        EXPECT_EQ(down.touches[0].tapCount, click);
        EXPECT_EQ(down.touches[0].position, (Vec2{100, 675}));
        EXPECT_TRUE(frame().pointerUp);
    }
}

TEST_F(InputMapperTest, TokensOfInjectedEventsAreReportedEvenForEventsThatMeanNothing) {
    // Injected Escape: its press is the back key, its release (which the reply waits for)
    // means nothing to the game but must still be answered.
    input.push(key(SDL_KEYDOWN, SDLK_ESCAPE), 1);
    input.push(key(SDL_KEYUP, SDLK_ESCAPE), 2);
    input.push(mouse(SDL_MOUSEBUTTONDOWN, 10, 10), 3);
    input.push(mouse(SDL_MOUSEBUTTONUP, 10, 10), 4);
    const InputState first = frame();
    EXPECT_TRUE(first.backDown);
    // The frame takes Escape's press and release and the mouse press, then stops before the
    // release of the same button, hence 3 and not 4.
    EXPECT_EQ(input.lastConsumedToken(), 3u);
    frame();
    EXPECT_EQ(input.lastConsumedToken(), 4u);
    input.push(key(SDL_KEYDOWN, SDLK_a)); // Neither queued nor answered: no token.
    EXPECT_EQ(input.queuedEvents(), 0u);
}

} // namespace
