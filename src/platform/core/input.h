// Input as the game reads it. A backend fills one InputState per frame; the engine latches it
// at the start of the frame, so a frame's input does not change within the frame.
// Screen points count pixels from the bottom-left corner of the screen, y upwards.
#pragma once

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

struct InputState {
    bool pointerDown = false; // The primary pointer went down in this frame.
    bool pointerHeld = false; // The primary pointer is down (also in its down frame).
    bool pointerUp = false;   // The primary pointer came up in this frame.
    Vec2 pointerPosition;     // Screen pixels.
    std::vector<Touch> touches;
    float scrollWheel = 0.0f; // The axis "Mouse ScrollWheel": positive away from the user.
    bool backDown = false;    // The back key went down in this frame.
};

class Input {
public:
    /// Latches the state of a new frame. `worldBlocked` hides the primary pointer's presses and
    /// releases from the world when the interface took them.
    void latch(const InputState& state) {
        state_ = state;
        worldBlocked_ = false;
    }

    const InputState& state() const { return state_; }

    /// The primary pointer (mouse button 0; the first touch on a phone), as the world sees it:
    /// a press or release that the interface took is not reported here.
    bool getMouseButtonDown(int button) const {
        return button == 0 && state_.pointerDown && !worldBlocked_;
    }
    bool getMouseButton(int button) const {
        return button == 0 && state_.pointerHeld && !worldBlocked_;
    }
    bool getMouseButtonUp(int button) const {
        return button == 0 && state_.pointerUp && !worldBlocked_;
    }
    Vec2 mousePosition() const { return state_.pointerPosition; }

    int touchCount() const { return static_cast<int>(state_.touches.size()); }
    const Touch& getTouch(int index) const { return state_.touches.at(static_cast<size_t>(index)); }

    /// Named axes; only "Mouse ScrollWheel" exists. Any other name reads 0.
    float getAxis(std::string_view name) const {
        return name == "Mouse ScrollWheel" ? state_.scrollWheel : 0.0f;
    }
    bool backKeyDown() const { return state_.backDown; }

    /// Called by the interface's event system when the primary pointer's gesture belongs to a
    /// widget for this frame.
    void blockWorldPointer() { worldBlocked_ = true; }
    bool worldPointerBlocked() const { return worldBlocked_; }

private:
    InputState state_;
    bool worldBlocked_ = false;
};

} // namespace platform
