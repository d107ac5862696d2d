// The conversions between the three pixel grids the desktop program deals with:
// - window pixels: what the window system and xdotool count, origin top-left (SDL mouse events);
// - drawable pixels: what the renderer draws, origin top-left; more than window pixels on a
//   high-DPI screen;
// - screen pixels: the engine's screen, the whole drawable area, origin bottom-left, y up
//   (platform/input.h). The game lays itself out on any shape: there are no bars.
#pragma once

#include <optional>

#include "platform/base/math.h"

namespace platform::sdl {

/// A rectangle of whole pixels, origin top-left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend constexpr bool operator==(PixelRect, PixelRect) = default;
};

class ScreenMapping {
public:
    ScreenMapping() = default;
    /// `window` and `drawable` are the window's size in window and in drawable pixels.
    ScreenMapping(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    /// The screen in drawable pixels: the whole drawable area; empty for an empty one.
    const PixelRect& screen() const { return box_; }
    int screenWidth() const { return box_.width; }
    int screenHeight() const { return box_.height; }
    int windowWidth() const { return windowWidth_; }
    int windowHeight() const { return windowHeight_; }

    /// A window point as a screen point, wherever it lies (left of the window: negative x).
    Vec2 windowToScreenPoint(Vec2 window) const;
    /// A window point as a screen point; nullopt when it lies outside the screen.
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
