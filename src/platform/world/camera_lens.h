// CameraLens: a round window in a camera's view through which another camera's view shows,
// blended over it. Put it on a camera's object; while it is enabled with a radius, the frame
// draws, after that camera's own sprites, the sprites of `shows` moved by the offset between
// the two viewports, inside the disc only and at `opacity`, then a rim round the disc. Two
// cameras that show two copies of a picture the same size therefore show, in the disc, the
// other copy at that very place.
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_registry_fwd.h"

namespace platform {

class Camera;

class CameraLens : public Component {
public:
    CameraLens() = default;
    CameraLens(const CameraLens&) = default;

    Ref<Camera> shows;    // The camera whose view shows through the lens.
    Vec2 centre;          // Screen pixels, origin bottom-left.
    float radius = 0.0f;  // Screen pixels; 0 draws nothing.
    float opacity = 0.0f; // 0: only this camera's view, 1: only `shows`'s inside the disc.
    /// Screen pixels of the ring round the disc, which shows where the lens is whatever it
    /// shows: white, with a dark edge half as wide outside it, so that it stands out on light
    /// and dark pictures alike; 0: none.
    float rim = 0.0f;

    /// Takes part in drawing: enabled on an active object, with a camera to show and a radius
    /// (at opacity 0 only its rim is drawn).
    bool isOpen() const;

    static void describe(TypeBuilder<CameraLens>& t);
};

} // namespace platform
