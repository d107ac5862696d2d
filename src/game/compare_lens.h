// CompareLens: the game screen's compare lens. The COMPARE button arms it; the next press on
// either picture opens it there: a round window a quarter of the picture's width across, in
// which the other picture cross-fades with this one, smoothly (a cosine, never a cut),
// kCyclesPerSecond times a second. It follows the finger, over whichever picture the finger
// is on, and the release closes and disarms it. Reduced motion leaves the fade as it is: the
// fade is what the lens shows, not a motion, and it stays under three flashes a second.
//
// The pictures' cameras draw it, each through the CameraLens on its object
// (platform/world/camera_lens.h), which shows the other camera's view. It judges nothing: the
// controller keeps the gesture the lens opens with from its tap judging.
#pragma once

#include "platform/base/math.h"

namespace platform {
class Camera;
class CameraLens;
class Engine;
} // namespace platform

class CompareLens {
public:
    static constexpr float kCyclesPerSecond = 1.5f; // Of the cross-fade, there and back.
    static constexpr float kWidthShare = 0.25f;     // Across, of the picture's width on screen.
    static constexpr float kRimMillimetres = 0.5f;  // The white ring round it.

    /// The other picture's opacity in the lens `seconds` after it opened: 0 at the opening
    /// (the lens shows this picture), 1 half a cycle later, along a cosine.
    static float fade(float seconds);

    bool armed() const { return armed_; }
    void setArmed(bool armed) { armed_ = armed; }
    bool isOpen() const { return over_ != nullptr; }

    /// When armed and screen point `p` (pixels) lies on a picture, opens the lens there; true
    /// then.
    bool open(platform::Engine& engine, platform::Vec2 p);
    /// Each frame it is open: the lens moves to `p`, and onto the other picture when `p` lies
    /// on it, and its fade goes on by `seconds` of real time.
    void follow(platform::Engine& engine, platform::Vec2 p, float seconds);
    /// Closes the lens, if open, and disarms it.
    void close();

private:
    /// Shows the lens over the picture of `camera` at `p`, at the fade's present opacity.
    void place(platform::Camera& camera, platform::Vec2 p);

    bool armed_ = false;
    platform::CameraLens* over_ = nullptr; // The lens drawn, on the camera under the finger.
    float seconds_ = 0.0f;                 // Real seconds since the lens opened.
};
