// Input as the game reads it. A backend fills one InputState per frame; the engine latches it
// at the start of the frame, so a frame's input does not change within the frame.
// Screen points count pixels from the bottom-left corner of the screen, y upwards.
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/base/math.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = 0;
    Vec2 position;      // Screen pixels.
    Vec2 deltaPosition; // Screen pixels moved since the previous frame.
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

/// The value of the axis "Mouse ScrollWheel" for one notch of a mouse wheel.
inline constexpr float kWheelAxisPerNotch = 0.1f;

struct InputState {
    bool pointerDown = false; // The primary pointer went down in this frame.
    bool pointerHeld = false; // The primary pointer is down (also in its down frame).
    bool pointerUp = false;   // The primary pointer came up in this frame.
    Vec2 pointerPosition;     // Screen pixels.
    std::vector<Touch> touches;
    float scrollWheel = 0.0f; // The axis "Mouse ScrollWheel": positive away from the user.
    bool backDown = false;    // The back key went down in this frame.
    // The device is played by touch: the last pointer event came from a finger (before any, what
    // the backend knows of the device). What help texts name: pinch or wheel, tap or click.
    bool touchScreen = false;
};

/// The primary pointer's gesture from its last press: where it began, how far it went and
/// whether it was part of a zoom.
struct PointerGesture {
    Vec2 pressPosition;  // Screen pixels.
    float travel = 0;    // Screen pixels: the farthest the pointer has been from the press.
    bool zoomed = false; // A second touch or a wheel turn came while the pointer was down.

    /// Still a tap: never farther than `slopPixels` from the press, and no zoom.
    bool isTap(float slopPixels) const { return !zoomed && travel <= slopPixels; }
};

class Input {
public:
    /// Latches the state of a new frame. `worldBlocked` hides the primary pointer's presses and
    /// releases from the world when the interface took them.
    void latch(const InputState& state) {
        state_ = state;
        worldBlocked_ = false;
        withheld_ = false;
        wheelBlocked_ = false;
        if (state.pointerDown)
            gesture_ = PointerGesture{state.pointerPosition};
        if (state.pointerHeld || state.pointerUp) {
            gesture_.travel = std::max(gesture_.travel,
                                       (state.pointerPosition - gesture_.pressPosition).length());
            if (state.touches.size() >= 2 || state.scrollWheel != 0.0f)
                gesture_.zoomed = true;
        }
    }

    const InputState& state() const { return state_; }

    /// The primary pointer (mouse button 0; the first touch on a phone), as the world sees it:
    /// a press or release that the interface took is not reported here.
    bool getMouseButtonDown(int button) const {
        return button == 0 && state_.pointerDown && !worldBlocked_ && !withheld_;
    }
    bool getMouseButton(int button) const {
        return button == 0 && state_.pointerHeld && !worldBlocked_ && !withheld_;
    }
    bool getMouseButtonUp(int button) const {
        return button == 0 && state_.pointerUp && !worldBlocked_ && !withheld_;
    }
    Vec2 mousePosition() const { return state_.pointerPosition; }
    /// The primary pointer's current gesture, or its last one once released (also in the
    /// frame of the release).
    const PointerGesture& pointerGesture() const { return gesture_; }

    int touchCount() const { return withheld_ ? 0 : static_cast<int>(state_.touches.size()); }
    const Touch& getTouch(int index) const { return state_.touches.at(static_cast<size_t>(index)); }

    /// Named axes; only "Mouse ScrollWheel" exists. Any other name reads 0, and so does the
    /// wheel in a frame in which a scroll view of the interface took it.
    float getAxis(std::string_view name) const {
        return name == "Mouse ScrollWheel" && !wheelBlocked_ && !withheld_ ? state_.scrollWheel
                                                                           : 0.0f;
    }
    bool backKeyDown() const { return state_.backDown && !withheld_; }
    /// The player uses a touch screen rather than a mouse (InputState::touchScreen).
    bool touchScreen() const { return state_.touchScreen; }

    /// Called by the interface's event system when the primary pointer's gesture belongs to a
    /// widget for this frame.
    void blockWorldPointer() { worldBlocked_ = true; }
    bool worldPointerBlocked() const { return worldBlocked_; }
    /// Called by the event system when a widget scrolled by this frame's wheel turn.
    void blockWorldWheel() { wheelBlocked_ = true; }
    /// For this frame the game reads no input at all (pointer, touches, wheel, back key): a
    /// full-screen advert drawn by the engine has it. state() still tells the truth.
    void withholdFromGame() { withheld_ = true; }
    bool withheldFromGame() const { return withheld_; }

private:
    InputState state_;
    bool worldBlocked_ = false;
    bool wheelBlocked_ = false;
    PointerGesture gesture_;
    bool withheld_ = false;
};

} // namespace platform
