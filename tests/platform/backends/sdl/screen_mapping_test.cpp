// The screen and the conversions between window, drawable and screen pixels.
#include "platform/backends/sdl/screen_mapping.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::sdl;

namespace {

TEST(ScreenMapping, TheScreenIsTheWholeDrawableAreaWhateverItsShape) {
    struct Case {
        int windowWidth, windowHeight, drawableWidth, drawableHeight;
        PixelRect expected;
    };
    // The screen takes its size from the drawable area alone. An area with a zero or negative side
    // gives the empty rect, not one with a negative size.
    const Case cases[] = {
        {450, 875, 450, 875, {0, 0, 450, 875}},       // The default window.
        {600, 875, 600, 875, {0, 0, 600, 875}},       // Wider: no bars.
        {1920, 1080, 1920, 1080, {0, 0, 1920, 1080}}, // Landscape.
        {450, 875, 900, 1750, {0, 0, 900, 1750}},     // High DPI: drawable pixels.
        {120, 120, 120, 120, {0, 0, 120, 120}},
        {0, 875, 0, 875, {}}, // An empty area has no screen.
        {450, -5, 450, -5, {}},
    };
    for (const Case& c : cases) {
        const ScreenMapping m(c.windowWidth, c.windowHeight, c.drawableWidth, c.drawableHeight);
        EXPECT_EQ(m.screen(), c.expected) << c.drawableWidth << "x" << c.drawableHeight;
    }
}

TEST(ScreenMapping, WindowPointsBecomeScreenPointsFromTheBottomLeft) {
    const ScreenMapping m(600, 875, 600, 875);
    auto centre = m.windowToScreen({300, 437.5f});
    ASSERT_TRUE(centre);
    EXPECT_FLOAT_EQ(centre->x, 300);
    EXPECT_FLOAT_EQ(centre->y, 437.5f);
    auto topLeft = m.windowToScreen({0, 0});
    ASSERT_TRUE(topLeft);
    EXPECT_FLOAT_EQ(topLeft->x, 0);
    EXPECT_FLOAT_EQ(topLeft->y, 875);
    EXPECT_FALSE(m.windowToScreen({-1, 400})) << "left of the window";
    // The range is half open: in a window 600 wide, x runs from 0 up to but not including 600.
    EXPECT_FALSE(m.windowToScreen({600, 400})) << "right of it";
    EXPECT_FALSE(ScreenMapping(0, 0, 0, 0).windowToScreen({0, 0})) << "no screen at all";
}

TEST(ScreenMapping, PointsOutsideTheScreenClampToItsEdge) {
    const ScreenMapping m(600, 875, 600, 875);
    // Clamping happens on each axis: x -10 becomes 0, and y -40, which would be 915, becomes 875.
    // At the other corner 690 becomes 600 and 900 becomes 0. The far edge itself is a possible
    // result here, although windowToScreen() refuses it.
    const Vec2 left = m.windowToScreenClamped({-10, -40});
    EXPECT_FLOAT_EQ(left.x, 0);
    EXPECT_FLOAT_EQ(left.y, 875);
    const Vec2 right = m.windowToScreenClamped({690, 900});
    EXPECT_FLOAT_EQ(right.x, 600);
    EXPECT_FLOAT_EQ(right.y, 0);
}

TEST(ScreenMapping, HighDpiDrawsInDrawablePixelsAndReportsWindowPixels) {
    const ScreenMapping m(450, 875, 900, 1750);
    EXPECT_EQ(m.screenWidth(), 900);
    EXPECT_EQ(m.screenHeight(), 1750);
    auto p = m.windowToScreen({100, 200});
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(p->x, 200);
    EXPECT_FLOAT_EQ(p->y, 1750 - 400);

    // A rect of the screen's lower-left quarter, as the window shows it.
    const Rect window = m.screenToWindow(Rect{0, 0, 450, 875});
    EXPECT_FLOAT_EQ(window.x, 0);
    EXPECT_FLOAT_EQ(window.y, 437.5f);
    EXPECT_FLOAT_EQ(window.width, 225);
    EXPECT_FLOAT_EQ(window.height, 437.5f);
    // The drawable has the screen's pixel size, so only the y axis turns: 1750 − 875 = 875, and
    // the width stays 450.
    const Rect drawable = m.screenToDrawable(Rect{0, 0, 450, 875});
    EXPECT_FLOAT_EQ(drawable.y, 875);
    EXPECT_FLOAT_EQ(drawable.width, 450);
}

TEST(ScreenMapping, ScreenToWindowUndoesWindowToScreen) {
    const ScreenMapping m(450, 1000, 450, 1000);
    // The second point maps to itself, so the first and last do the real work: y 62 becomes 938 on
    // the way out and must come back as 62. The small tolerance allows for float rounding.
    for (Vec2 w : {Vec2{0, 62}, Vec2{225, 500}, Vec2{449, 999}}) {
        auto s = m.windowToScreen(w);
        ASSERT_TRUE(s) << w.x << "," << w.y;
        const Vec2 back = m.screenToWindow(*s);
        EXPECT_NEAR(back.x, w.x, 1e-3f);
        EXPECT_NEAR(back.y, w.y, 1e-3f);
    }
}

} // namespace
