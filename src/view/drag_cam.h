// DragCam: drags its object (a camera at depth −10) up and down with the pointer, in proportion
// to the pointer's travel across the main camera's view. Beyond ±1.5 world units a drag stops
// taking effect, and on release the object snaps back to ±1.495, at x 0 and depth −10.
#pragma once

#include "platform/base/math.h"
#include "platform/core/behaviour.h"

class DragCam : public platform::Behaviour {
public:
    platform::Vec3 oldPos;    // The object's world position at the press.
    platform::Vec3 panOrigin; // The main camera's viewport point of the pointer at the press.
    float panSpeed = 10.0f;   // World units per full view height of pointer travel.

    void update() override;

private:
    platform::Vec3 pointerViewportPoint() const;
};
