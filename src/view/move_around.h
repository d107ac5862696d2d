// MoveAround: circles its object around the main camera on an ellipse at a set angular speed.
// The ellipse's horizontal radius is the object's x offset from the camera when it is enabled,
// and its starting angle, in radians, is the object's |y| then.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/type_registry_fwd.h"

class MoveAround : public platform::Behaviour {
public:
    float speed = 0.0f;        // Radians per second of game time.
    float height = 0.0f;       // Vertical radius of the ellipse, world units.
    float s = 0.0f;            // `speed` as it was at start; restored on disable.
    float h = 0.0f;            // `height` as it was at start; restored on disable.
    float t = 0.0f;            // Declared for the scene; no behaviour.
    float width = 0.0f;        // Horizontal radius, world units (signed).
    float timeDuration = 0.0f; // The current angle, radians.

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    static void describe(platform::TypeBuilder<MoveAround>& t);
};
