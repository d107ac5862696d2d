// Turns SDL's input events into the engine's per-frame InputState: each event is translated
// into screen pixels and the shared PointerInput's terms, which does the rest (pointer,
// touches and their tap count, wheel, pinch, back key; see pointer_input.h).
//
// - The left mouse button is the primary pointer, and while held a touch too (as a phone's
//   first finger is): a double click is a double tap, a drag a moving touch. SDL's own mouse
//   events emulated from touch (which == SDL_TOUCH_MOUSEID) are dropped so a finger never
//   counts twice.
// - Fingers of a direct touch device are the engine's touches. A trackpad (an indirect device)
//   reports fingers on its own surface, not on the screen: only its pinch gesture is used.
// - The wheel is the axis "Mouse ScrollWheel" (kWheelAxisPerStep per notch, positive away from
//   the user). Ctrl + wheel, and the pinch of an indirect device (SDL_MULTIGESTURE), are a
//   two-finger pinch around the pointer.
// - Escape, Backspace and the Android back key are the back key.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "platform/backends/common/pointer_input.h"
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

class InputMapper {
public:
    InputMapper() { input_.setMouseIsTouch(true); }

    /// True for the events this class consumes.
    static bool isInputEvent(const SDL_Event& event);
    /// `event` in the shared input's terms, at the window's present mapping; nullopt for one
    /// that means nothing to the game (a right click, a trackpad's finger, a plain key).
    std::optional<PointerEvent> translate(const SDL_Event& event);

    void setMapping(const ScreenMapping& mapping);
    const ScreenMapping& mapping() const { return mapping_; }

    /// Queues an input event. `token` (non-zero) marks an event injected by test automation;
    /// lastConsumedToken() reports when it has reached a frame.
    void push(const SDL_Event& event, std::uint64_t token = 0);
    /// The input of the next frame, at `now` seconds of real time.
    InputState nextFrame(double now) { return input_.nextFrame(now); }

    /// The largest token of the events the frames built so far have consumed.
    std::uint64_t lastConsumedToken() const { return input_.lastConsumedToken(); }
    std::size_t queuedEvents() const { return input_.queuedEvents(); }
    /// Ends every gesture in the next frame (the window went to the background): a held
    /// pointer is released where it is, touches are canceled and queued events dropped.
    void cancelGestures() { input_.cancelGestures(); }

private:
    ScreenMapping mapping_;
    PointerInput input_;
    bool ctrlHeld_ = false;
};

} // namespace platform::sdl
