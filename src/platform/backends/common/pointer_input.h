// Turns pointer, touch, wheel, pinch and key events, already in screen pixels, into the engine's
// per-frame InputState. No window system is part of it: each backend converts its own events
// (SDL's, the browser's) and pushes them here.
//
// - The mouse is the primary pointer. On a touch screen the first finger down drives it too (as
//   a phone reports the first touch as mouse button 0).
// - Fingers are the engine's touches, with phases, per-frame movement and a tap count. Where
//   setMouseIsTouch() asks for it, the held mouse button is a touch too, as a phone's first
//   finger is, with the same tap count rule: a double click is a double tap, a drag a moving
//   touch.
// - Wheel notches are the axis "Mouse ScrollWheel" (kWheelAxisPerNotch each, positive away from
//   the user).
// - A pinch event is a two-finger pinch around the pointer: two made-up touches on a horizontal
//   line that move apart (zoom in) or together, lifted kPinchLiftSeconds after the last step.
//   They do not drive the primary pointer, so a desktop zoom is never judged as a tap.
// - A press outside the screen is ignored, and so is its release; a pointer or finger that
//   leaves the screen during a gesture is clamped to its edge.
//
// Each frame takes queued events in order until one would be a second press or release of the
// same pointer or finger, or a second back key; that event and the rest wait for the next
// frame. So a tap that arrives within one frame is still a press in one frame and a release in
// the next.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/core/input.h"

namespace platform {

/// A touch that begins this soon (seconds) and this close (fraction of the screen height) to
/// where the previous one ended counts one more tap.
constexpr double kMultiTapSeconds = 0.3;
constexpr float kMultiTapDistance = 0.04f;
/// Distance between a pinch's two fingers when it starts, and its limits, screen pixels.
constexpr float kPinchStartDistance = 200.0f;
constexpr float kPinchMinDistance = 20.0f;
constexpr float kPinchMaxDistance = 4000.0f;
/// A pinch's fingers lift this long after its last step, seconds of real time.
constexpr double kPinchLiftSeconds = 0.25;

struct PointerEvent {
    enum class Type {
        MouseDown,
        MouseMove,
        MouseUp,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        Wheel,
        Pinch,
        Back,
        Marker // No input: carries `token` only (a window system's event that means nothing).
    };
    Type type = Type::MouseMove;
    std::int64_t finger = 0; // The window system's identifier of a touch.
    Vec2 position;           // Screen pixels, origin bottom-left; may lie outside the screen.
    float notches = 0;       // Type::Wheel: positive away from the user.
    float spread = 0;        // Type::Pinch: how far the fingers move apart, screen pixels.
    /// Non-zero marks an event injected by test automation; lastConsumedToken() reports when it
    /// has reached a frame.
    std::uint64_t token = 0;
};

class PointerInput {
public:
    /// The screen's size in pixels, for clamping and the tap distance.
    void setScreen(float width, float height) {
        width_ = width;
        height_ = height;
    }
    /// The held mouse button is also a touch (the desktop, where the mouse stands for a finger).
    void setMouseIsTouch(bool on) { mouseIsTouch_ = on; }
    /// What the device is before its first pointer event (a browser's coarse pointer); every
    /// finger's event then says touch, and every mouse event or wheel turn says mouse.
    void setTouchScreen(bool on) { touchScreen_ = on; }
    void push(const PointerEvent& event) { queue_.push_back(event); }
    /// The input of the next frame, at `now` seconds of real time.
    InputState nextFrame(double now);
    /// Ends every gesture in the next frame (the window or page went to the background): a held
    /// pointer is released where it is, touches are canceled and queued events dropped.
    void cancelGestures();
    std::size_t queuedEvents() const { return queue_.size(); }
    /// The largest token of the events the frames built so far have consumed (or dropped).
    std::uint64_t lastConsumedToken() const { return consumedToken_; }

private:
    enum class Owner { None, Mouse, Finger };
    enum class Source { Finger, Mouse, Pinch };
    struct Tracked {
        Source source = Source::Finger;
        std::int64_t finger = 0; // Source::Finger.
        int id = 0;
        Vec2 position, previous;
        TouchPhase phase = TouchPhase::Began;
        int tapCount = 1;
        bool changed = false; // Began or ended in the frame being built.
    };
    struct Frame {
        InputState state;
        bool pointerChanged = false;
    };

    bool apply(const PointerEvent& e, Frame& frame, double now);
    bool applyMouse(const PointerEvent& e, Frame& frame, double now);
    bool applyTouch(const PointerEvent& e, Frame& frame, double now);
    /// Begins a touch at `at` (a finger's or the mouse's), counting taps.
    Tracked& beginTouch(Source source, Vec2 at, double now);
    /// Ends `touch` at `at`; a lift (not a cancel) is remembered for the next tap count.
    void endTouch(Tracked& touch, Vec2 at, TouchPhase phase, double now);
    void stepPinch(double now);
    bool inside(Vec2 p) const;
    Vec2 clamped(Vec2 p) const;
    Tracked* find(std::int64_t finger);
    Tracked* mouseTouch();
    int freeId() const;

    float width_ = 0, height_ = 0;
    bool mouseIsTouch_ = false;
    bool touchScreen_ = false;
    std::deque<PointerEvent> queue_;
    std::uint64_t consumedToken_ = 0;
    Owner owner_ = Owner::None;
    std::int64_t pointerFinger_ = 0;
    bool ignoredMousePress_ = false;
    Vec2 pointer_;
    std::vector<Tracked> touches_;             // In the order they began.
    std::vector<std::int64_t> ignoredFingers_; // Began outside the screen; ignored until lifted.
    double lastTouchEnd_ = -1e9;
    Vec2 lastTouchEndPosition_;
    int lastTapCount_ = 0;

    struct Pinch {
        bool active = false;
        Vec2 centre;
        float distance = kPinchStartDistance;
        float pending = 0.0f; // Spread not yet applied, screen pixels.
        double lastStep = 0.0;
    } pinch_;

    bool cancelPending_ = false;
};

} // namespace platform
