// Where the game's portrait screen sits in the window, and the conversions between the three
// pixel grids the desktop program deals with:
// - window pixels: what the window system and xdotool count, origin top-left (SDL mouse events);
// - drawable pixels: what the renderer draws, origin top-left; more than window pixels on a
//   high-DPI screen;
// - screen pixels: the engine's screen, the letterboxed area in drawable pixels, origin
//   bottom-left, y up (platform/input.h).
#pragma once

#include <optional>

#include "platform/base/math.h"

namespace platform::sdl {

/// The game's reference frame: the letterbox keeps this shape.
constexpr int kReferenceWidth = 720;
constexpr int kReferenceHeight = 1400;

/// A rectangle of whole pixels, origin top-left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend constexpr bool operator==(PixelRect, PixelRect) = default;
};

/// The largest rectangle of the reference shape centred in a drawable area of the given size
/// (pixels); bars fill the rest. Empty for an empty area.
PixelRect fitLetterbox(int drawableWidth, int drawableHeight);

class ScreenMapping {
public:
    ScreenMapping() = default;
    /// `window` and `drawable` are the window's size in window and in drawable pixels.
    ScreenMapping(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    const PixelRect& letterbox() const { return box_; }
    int screenWidth() const { return box_.width; }
    int screenHeight() const { return box_.height; }
    int windowWidth() const { return windowWidth_; }
    int windowHeight() const { return windowHeight_; }

    /// A window point as a screen point; nullopt when it lies in a bar, outside the screen.
    std::optional<Vec2> windowToScreen(Vec2 window) const;
    /// A window point as a screen point, moved onto the nearest edge of the screen when it lies
    /// outside it: a drag that leaves the screen keeps going along its edge.
    Vec2 windowToScreenClamped(Vec2 window) const;
    /// A window point in drawable pixels.
    Vec2 windowToDrawable(Vec2 window) const;
    /// A rectangle of screen pixels (origin bottom-left) in drawable pixels (origin top-left),
    /// as floats: x, y is the top-left corner.
    Rect screenToDrawable(const Rect& screen) const;
    /// A rectangle of screen pixels in window pixels, origin top-left.
    Rect screenToWindow(const Rect& screen) const;
    /// A screen point in window pixels, origin top-left.
    Vec2 screenToWindow(Vec2 screen) const;

private:
    PixelRect box_;
    int windowWidth_ = 0, windowHeight_ = 0;
    float drawablePerWindowX_ = 1.0f, drawablePerWindowY_ = 1.0f;
};

} // namespace platform::sdl
