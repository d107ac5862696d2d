// MultiResolution: stretches a sprite, once when its object starts, so that it fills the main
// camera's view on the screen's shape: across the width, across the height, or both.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/type_registry_fwd.h"

class MultiResolution : public platform::Behaviour {
public:
    bool Xside = false; // Fit the sprite to the visible width.
    bool Yside = false; // Fit the sprite to the visible height.

    void start() override;

    static void describe(platform::TypeBuilder<MultiResolution>& t);

private:
    void ResizeSpriteToScreen();
};
