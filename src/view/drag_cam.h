// DragCam: drags its object (a camera at depth −10) up and down with the pointer, in proportion
// to the pointer's travel across the main camera's view, between its two rests at y ±1.495
// world units (a drag past either gives way a little, with resistance). On release it glides to
// a rest, at x 0 and depth −10: the one a fling heads to, else the nearer one, so that what it
// shows is always one of its rows, never the space between or beyond them.
//
// On an object with a camera, only a press inside that camera's view starts a drag.
#pragma once

#include "platform/base/math.h"
#include "platform/core/behaviour.h"

class DragCam : public platform::Behaviour {
public:
    platform::Vec3 oldPos;    // The object's world position at the press.
    platform::Vec3 panOrigin; // The main camera's viewport point of the pointer at the press.
    float panSpeed = 10.0f;   // World units per full view height of pointer travel.

    static constexpr float kRest = 1.495f;        // World y of the two rests: ±kRest.
    static constexpr float kOvershoot = 0.25f;    // World units a drag may give way past a rest.
    static constexpr float kGlideSeconds = 0.25f; // Seconds of real time to a rest.

    void update() override;
    /// Puts the object at rest at `at` at once, ending any drag or glide.
    void settle(platform::Vec3 at);
    /// No drag and no glide goes on.
    bool resting() const { return !dragging_ && !gliding_; }

private:
    platform::Vec3 pointerViewportPoint() const;
    bool pressIsMine() const;
    /// Begins the glide to the rest the release heads to.
    void release();

    bool dragging_ = false;
    bool gliding_ = false;
    float dragY_ = 0.0f;    // The drag's y before resistance, world units.
    float velocity_ = 0.0f; // Of dragY_, world units a second, smoothed over the last frames.
    platform::Vec3 glideFrom_, glideTo_;
    float glideTime_ = 0.0f; // Seconds of the glide so far.
};
