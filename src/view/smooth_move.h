// SmoothMove: once `Init` has run (bound to a button in the scene), glides its object in a
// straight line from `StartPos` to `EndPos` at 5 world units per second of game time, for as
// long as `IsMove` is true, and then rests at `EndPos`.
#pragma once

#include <string>

#include "platform/base/math.h"
#include "platform/core/behaviour.h"
#include "platform/core/type_registry_fwd.h"

class SmoothMove : public platform::Behaviour {
public:
    platform::Vec3 StartPos; // World point.
    platform::Vec3 EndPos;   // World point.
    float speed = 5.0f;      // World units per second of game time.
    double startTime = 0.0;  // Game time of the last Init, seconds.
    float journeyLength = 0.0f;
    std::string s1, s2; // Declared for the scene; no behaviour.
    bool IsMove = false;
    bool once = false; // Declared for the scene; no behaviour.

    /// Starts the glide from `StartPos` now.
    void Init();
    void update() override;

    static void describe(platform::TypeBuilder<SmoothMove>& t);
};
