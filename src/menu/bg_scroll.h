// BGScroll: the menu's endless background. The object drifts left by a fixed step every frame
// and its first two children, two strips side by side, leap-frog: a strip that has passed
// x = −15 is placed after the other one. The scene sizes the strips so that the leap closes
// the band (see tools/scenegen/menu_screens.py).
#pragma once

#include "platform/core/behaviour.h"

class BGScroll : public platform::Behaviour {
public:
    static constexpr float kStep = 0.01f;    // World units per frame, whatever the frame time.
    static constexpr float kLeapAt = -15.0f; // World x left of which a strip moves on.

    void update() override;
};
