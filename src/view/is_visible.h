// IsVisible: asks every frame whether its object's renderer is seen by a camera, and does
// nothing with the answer; its callback for coming into view is empty. It marks a part of a
// scrolling band where a later behaviour may act on the part's visibility.
#pragma once

#include "platform/core/behaviour.h"

class IsVisible : public platform::Behaviour {
public:
    void update() override;
    void onBecameVisible() override {}
};
