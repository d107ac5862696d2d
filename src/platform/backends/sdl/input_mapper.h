// Turns SDL's input events into the engine's per-frame InputState.
//
// - The left mouse button is the primary pointer. On a touch screen the first finger down
//   also drives it (as a phone reports the first touch as mouse button 0); SDL's own mouse
//   events emulated from touch (which == SDL_TOUCH_MOUSEID) are dropped so a finger never
//   counts twice.
// - Fingers of a direct touch device are the engine's touches, with phases, per-frame movement
//   and a tap count. The left mouse button held is a touch too, as a phone's first finger is,
//   with the same tap count rule: a double click is a double tap, a drag a moving touch.
// - The wheel is the axis "Mouse ScrollWheel" (kWheelAxisPerStep per notch, positive away from
//   the user). Ctrl + wheel, and the pinch of an indirect device (a trackpad's
//   SDL_MULTIGESTURE), become a two-finger pinch around the pointer: two synthetic touches
//   that move apart (zoom in) or together, lifted kPinchLiftSeconds after the last step. They
//   do not drive the primary pointer, so a desktop zoom is never judged as a tap.
// - Escape, Backspace and the Android back key are the back key.
//
// A press that starts outside the screen is ignored (with its release); a pointer or finger
// that leaves the screen during a gesture is clamped to the screen's edge.
//
// Each frame takes queued events in order until one would be a second press or release of the
// same pointer, finger or key; that event and the rest wait for the next frame. So a click
// that arrives within one frame is still a press in one frame and a release in the next.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/backends/sdl/screen_mapping.h"
#include "platform/core/input.h"

namespace platform::sdl {

/// The axis value of one wheel notch; the game subtracts it from the cameras' orthographic
/// size, so one notch zooms by 0.1 world units of half-height.
constexpr float kWheelAxisPerStep = kWheelAxisPerNotch;
/// Finger distance change of one ctrl + wheel notch, screen pixels. The twin-camera zoom turns
/// 100 px into 0.1 of size, so a notch of pinch zooms as far as a notch of wheel.
constexpr float kPinchPixelsPerStep = 100.0f;
/// Finger distance change per unit of a trackpad's SDL_MULTIGESTURE dDist, screen pixels.
constexpr float kPinchPixelsPerGestureUnit = 1000.0f;
/// Distance between the synthetic fingers when a pinch starts, and its limits, screen pixels.
constexpr float kPinchStartDistance = 200.0f;
constexpr float kPinchMinDistance = 20.0f;
constexpr float kPinchMaxDistance = 4000.0f;
/// The synthetic fingers lift this long after the last pinch step, seconds of real time.
constexpr double kPinchLiftSeconds = 0.25;
/// A touch that begins this soon (seconds) and this close (fraction of the screen height) to
/// where the previous one ended counts one more tap.
constexpr double kMultiTapSeconds = 0.3;
constexpr float kMultiTapDistance = 0.04f;

class InputMapper {
public:
    /// True for the events this class consumes.
    static bool isInputEvent(const SDL_Event& event);

    void setMapping(const ScreenMapping& mapping) { mapping_ = mapping; }
    const ScreenMapping& mapping() const { return mapping_; }

    /// Queues an input event. `token` (non-zero) marks an event injected by test automation;
    /// lastConsumedToken() reports when it has reached a frame.
    void push(const SDL_Event& event, std::uint64_t token = 0);
    /// The input of the next frame, at `now` seconds of real time.
    InputState nextFrame(double now);

    /// The largest token of the events the frames built so far have consumed.
    std::uint64_t lastConsumedToken() const { return consumedToken_; }
    std::size_t queuedEvents() const { return queue_.size(); }
    /// Ends every gesture in the next frame (the window went to the background): a held
    /// pointer is released where it is, touches are canceled and queued events dropped.
    void cancelGestures();

private:
    struct Queued {
        SDL_Event event;
        std::uint64_t token;
    };
    enum class PointerOwner { None, Mouse, Finger };
    struct TrackedTouch {
        SDL_FingerID finger = 0;
        int id = 0;
        Vec2 position;
        Vec2 previous;
        TouchPhase phase = TouchPhase::Began;
        int tapCount = 1;
        bool changed = false;   // Began or ended in the frame being built.
        bool synthetic = false; // One of a pinch's two fingers.
        bool mouse = false;     // The left mouse button's touch.
    };
    struct Frame {
        InputState state;
        bool pointerChanged = false;
    };

    /// Applies one event to the frame; false (nothing applied) when it belongs to the next.
    bool apply(const SDL_Event& event, Frame& frame, double now);
    bool applyMouseButton(const SDL_MouseButtonEvent& e, Frame& frame, double now);
    /// Begins a touch at `screen` (a finger's or the mouse's), counting taps.
    TrackedTouch& beginTouch(Vec2 screen, double now);
    /// Ends `touch` at `screen`, remembering it for the next tap count.
    void endTouch(TrackedTouch& touch, Vec2 screen, double now);
    TrackedTouch* mouseTouch();
    bool applyFinger(const SDL_TouchFingerEvent& e, Frame& frame, double now);
    void addPinch(float distanceChange);
    void stepPinch(double now);
    TrackedTouch* findFinger(SDL_FingerID finger);
    int freeTouchId() const;
    Vec2 fingerWindowPoint(const SDL_TouchFingerEvent& e) const;

    ScreenMapping mapping_;
    std::deque<Queued> queue_;
    std::uint64_t consumedToken_ = 0;

    PointerOwner owner_ = PointerOwner::None;
    SDL_FingerID pointerFinger_ = 0;
    bool ignoredMousePress_ = false; // The current left press began in a bar.
    Vec2 pointer_;                   // Screen pixels.
    bool ctrlHeld_ = false;

    std::vector<TrackedTouch> touches_;        // In the order they began.
    std::vector<SDL_FingerID> ignoredFingers_; // Began in a bar; ignored until they lift.
    double lastTouchEnd_ = -1e9;
    Vec2 lastTouchEndPosition_;
    int lastTapCount_ = 0;

    struct Pinch {
        bool active = false;
        Vec2 centre;
        float distance = kPinchStartDistance;
        float pending = 0.0f; // Distance change not yet applied, screen pixels.
        double lastStep = 0.0;
        int ids[2] = {0, 0};
    } pinch_;

    bool cancelPending_ = false;
};

} // namespace platform::sdl
