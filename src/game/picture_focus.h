// What level play needs of the pan and zoom of the two pictures (the PanZoom of "Camera1"):
// glides of both picture cameras, in step, so that the player sees what the game marks. The
// pan and zoom lives in the view library, which sits above level play; level play reaches it
// only through this interface.
#pragma once

#include "platform/base/math.h"

class PictureFocus {
public:
    /// Glides both cameras, in step and at their zoom, until the upper camera's view holds
    /// `upper` (world bounds on the upper picture) as far as the picture's edges allow. False,
    /// and no glide, when the view holds it already.
    virtual bool glideToShow(const platform::Bounds& upper) = 0;
    /// Glides both cameras out to the whole pictures; false when they show them already.
    virtual bool glideToWhole() = 0;
    /// Seconds a glide takes.
    static constexpr float kGlideSeconds = 0.4f;

protected:
    ~PictureFocus() = default;
};
