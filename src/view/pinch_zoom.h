// PinchZoom: zooms one picture in place. Spreading two fingers scales it between 1× and 2×
// around the point between them, a one-finger drag moves the enlarged picture within limits
// that grow with the scale, and a double tap puts it back as it started. When it starts it wraps
// its object in a new parent, "ParentObject", that carries the scale and serves as the pivot;
// the object itself carries the pan offset.
#pragma once

#include "platform/base/math.h"
#include "platform/core/behaviour.h"
#include "platform/core/object_ref.h"

class PinchZoom : public platform::Behaviour {
public:
    float scale_factor = 0.07f; // Scale change per frame of a spread or pinch.
    float MAXSCALE = 2.0f;      // Largest scale.
    float MIN_SCALE = 1.0f;     // Smallest scale that pinching reaches.
    static constexpr float kWheelScalePerNotch = 0.1f; // Scale change per wheel notch.
    bool isMousePressed = false;
    platform::Vec2 prevDist;    // Between the two touches one frame ago, pixels.
    platform::Vec2 curDist;     // Between the two touches now, pixels.
    platform::Vec2 midPoint;    // World point between the two touches.
    platform::Vec2 ScreenSize;  // World point at the screen's top-right corner, taken at start.
    platform::Vec3 originalPos; // The picture's world position at start.
    platform::ObjectRef parentObject;
    /// The pivot of the last scaling step, shared by every PinchZoom: a pinch that stays on one
    /// world point moves the pivot once.
    static platform::Vec3 prevPos;

    void start() override;
    void update() override;

private:
    void checkForMultiTouch();
    /// Zooms by wheel notches (positive: closer) around the point under the pointer.
    void wheelZoom(float notches);
    void scaleFromPosition(platform::Vec3 scale, platform::Vec3 fromPos);
    /// Scale 1, the wrapper and the picture back where they started.
    void reset();
    /// The picture's world x and y within ±ScreenSize × (scale − 1).
    platform::Vec3 clampedToLimits(platform::Vec3 p) const;
    platform::Vec3 wrapperScale() const;
};
