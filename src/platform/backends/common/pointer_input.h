// Turns pointer, touch, wheel and key events, already in screen pixels, into the engine's
// per-frame InputState. No window system is part of it: a backend converts its own events
// (the browser's, for one) and pushes them here.
//
// - The mouse is the primary pointer. On a touch screen the first finger down drives it too (as
//   a phone reports the first touch as mouse button 0).
// - Fingers are the engine's touches, with phases, per-frame movement and a tap count.
// - Wheel notches are the axis "Mouse ScrollWheel" (kWheelAxisPerNotch each, positive away from
//   the user).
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
        Back
    };
    Type type = Type::MouseMove;
    std::int64_t finger = 0; // The window system's identifier of a touch.
    Vec2 position;           // Screen pixels, origin bottom-left; may lie outside the screen.
    float notches = 0;       // Type::Wheel: positive away from the user.
};

class PointerInput {
public:
    /// The screen's size in pixels, for clamping and the tap distance.
    void setScreen(float width, float height) {
        width_ = width;
        height_ = height;
    }
    void push(const PointerEvent& event) { queue_.push_back(event); }
    /// The input of the next frame, at `now` seconds of real time.
    InputState nextFrame(double now);
    /// Ends every gesture in the next frame (the page went to the background): a held pointer
    /// is released where it is, touches are canceled and queued events dropped.
    void cancelGestures();
    std::size_t queuedEvents() const { return queue_.size(); }

private:
    enum class Owner { None, Mouse, Finger };
    struct Tracked {
        std::int64_t finger = 0;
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
    bool applyMouse(const PointerEvent& e, Frame& frame);
    bool applyTouch(const PointerEvent& e, Frame& frame, double now);
    bool inside(Vec2 p) const;
    Vec2 clamped(Vec2 p) const;
    Tracked* find(std::int64_t finger);
    int freeId() const;

    float width_ = 0, height_ = 0;
    std::deque<PointerEvent> queue_;
    Owner owner_ = Owner::None;
    std::int64_t pointerFinger_ = 0;
    bool ignoredMousePress_ = false;
    Vec2 pointer_;
    std::vector<Tracked> touches_;             // In the order they began.
    std::vector<std::int64_t> ignoredFingers_; // Began outside the screen; ignored until lifted.
    double lastTouchEnd_ = -1e9;
    Vec2 lastTouchEndPosition_;
    int lastTapCount_ = 0;
    bool cancelPending_ = false;
};

} // namespace platform
