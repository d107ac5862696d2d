/*
 * Converts points and rectangles between window, drawable and screen pixels from two sizes fixed
 * at construction. Each conversion goes through drawable pixels: a scale per axis links them to
 * the window, and a flip of y within box_ links them to the screen. A mapping does not follow the
 * window, so a resize needs a new object.
 */
#include "platform/backends/sdl/screen_mapping.h"

#include <algorithm>

namespace platform::sdl {

ScreenMapping::ScreenMapping(int windowWidth, int windowHeight, int drawableWidth,
                             int drawableHeight)
    : windowWidth_(windowWidth), windowHeight_(windowHeight) {
    // An empty drawable leaves box_ empty and the scales at 1, so screenToWindow() never divides
    // by zero.
    if (drawableWidth > 0 && drawableHeight > 0)
        box_ = {0, 0, drawableWidth, drawableHeight};
    if (windowWidth > 0 && drawableWidth > 0)
        drawablePerWindowX_ = static_cast<float>(drawableWidth) / static_cast<float>(windowWidth);
    if (windowHeight > 0 && drawableHeight > 0)
        drawablePerWindowY_ = static_cast<float>(drawableHeight) / static_cast<float>(windowHeight);
}

Vec2 ScreenMapping::windowToDrawable(Vec2 window) const {
    return {window.x * drawablePerWindowX_, window.y * drawablePerWindowY_};
}

Vec2 ScreenMapping::windowToScreenPoint(Vec2 window) const {
    const Vec2 d = windowToDrawable(window);
    // With an 800x600 window on a 1600x1200 drawable, window (100, 50) is drawable (200, 100) and
    // screen (200, 1100).
    return {d.x - static_cast<float>(box_.x),
            static_cast<float>(box_.height) - (d.y - static_cast<float>(box_.y))};
}

std::optional<Vec2> ScreenMapping::windowToScreen(Vec2 window) const {
    const Vec2 d = windowToDrawable(window);
    const float x = d.x - static_cast<float>(box_.x);
    const float yDown = d.y - static_cast<float>(box_.y);
    const auto w = static_cast<float>(box_.width), h = static_cast<float>(box_.height);
    // The right and bottom edges are already outside: on a width of 1600, x = 1599.5 passes and x
    // = 1600 does not.
    if (box_.width <= 0 || x < 0 || yDown < 0 || x >= w || yDown >= h)
        return std::nullopt;
    return windowToScreenPoint(window);
}

Vec2 ScreenMapping::windowToScreenClamped(Vec2 window) const {
    const Vec2 d = windowToDrawable(window);
    const auto w = static_cast<float>(box_.width), h = static_cast<float>(box_.height);
    // Unlike in windowToScreen(), the far edge itself is a valid result here.
    const float x = std::clamp(d.x - static_cast<float>(box_.x), 0.0f, w);
    const float yDown = std::clamp(d.y - static_cast<float>(box_.y), 0.0f, h);
    return {x, h - yDown};
}

Rect ScreenMapping::screenToDrawable(const Rect& screen) const {
    const auto h = static_cast<float>(box_.height);
    // The flip needs the rectangle's top edge, hence the height as well: on a screen 1200 high, y
    // = 100 with height 200 starts at 1200 - 100 - 200 = 900 from the top.
    return {static_cast<float>(box_.x) + screen.x,
            static_cast<float>(box_.y) + (h - screen.y - screen.height), screen.width,
            screen.height};
}

Rect ScreenMapping::screenToWindow(const Rect& screen) const {
    const Rect d = screenToDrawable(screen);
    return {d.x / drawablePerWindowX_, d.y / drawablePerWindowY_, d.width / drawablePerWindowX_,
            d.height / drawablePerWindowY_};
}

Vec2 ScreenMapping::screenToWindow(Vec2 screen) const {
    const auto h = static_cast<float>(box_.height);
    return {(static_cast<float>(box_.x) + screen.x) / drawablePerWindowX_,
            (static_cast<float>(box_.y) + h - screen.y) / drawablePerWindowY_};
}

} // namespace platform::sdl
