// Scroll views: the content follows a drag on the enabled axes, never leaves its bounds, and
// glides on after the release with a decaying velocity that stops at a bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/scroll_rect.h"
#include "ui_fixture.h"

using namespace platform;
using platform::testing::InterfaceScene;
using platform::testing::screen;

namespace {

/// A vertical list: a 500 × 400 viewport at (100, 100) whose content hangs from its top edge.
struct ScrollView {
    // The content is pinned to the view's top edge by anchors and pivot, so anchoredPosition.y is
    // how far the list has been pushed up. It runs from 0 to contentHeight - 400, which is 800 for
    // a content of 1200. A frame is stepped at the end, so tests start from a scene that has
    // already run once.
    explicit ScrollView(float contentHeight, HeadlessOptions options = {}) : ui(options) {
        SceneObject& view = ui.image("view", nullptr, {100, 100, 500, 400});
        view.add<RectMask>();
        SceneObject& c = ui.scene().createObject("content", &view);
        content = &c.add<RectTransform>();
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {.5f, 1};
        content->anchoredPosition = {0, 0};
        content->sizeDelta = {0, contentHeight};
        scroll = &view.add<ScrollRect>();
        scroll->content = c.getRef<RectTransform>();
        scroll->horizontal = false;
        ui.game.step();
    }
    /// Presses at `from` and moves to `to` in `frames` steps, without releasing.
    void dragTo(Vec2 from, Vec2 to, int frames) {
        // The press gets a frame of its own, so the first movement is seen as a move of a pointer
        // that is already down.
        ui.game.press(from);
        ui.game.step();
        for (int k = 1; k <= frames; ++k) {
            // Positions are interpolated from the start, not added up, so rounding does not build
            // up and the last step, where k equals frames, lands on `to`.
            ui.game.moveTo(from + (to - from) * (static_cast<float>(k) / frames));
            ui.game.step();
        }
    }
    // `at` should be the point where the drag ended; another point would add a last movement. The
    // step lets the scroll view handle the release before a test reads its state.
    void release(Vec2 at) {
        ui.game.release(at);
        ui.game.step();
    }
    float y() const { return content->anchoredPosition.y; }

    InterfaceScene ui;
    // Both pointers refer to components owned by the scene inside `ui`, so they are valid as long
    // as this struct lives.
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST(InterfaceScroll, ContentFollowsTheDragFromWhereItBeganOnTheEnabledAxisOnly) {
    struct Case {
        int width, height;
        float unitsPerPixel;
    } cases[] = {{720, 1400, 1.0f}, {1080, 2100, 1.0f / 1.5f}};
    // The points are given in canvas units and multiplied by pixels per unit: on the wider screen
    // the drag runs from (525, 450) to (600, 900). The content must move by the same number of
    // units on both screens.
    for (const Case& c : cases) {
        ScrollView v(1200, screen(c.width, c.height));
        const float s = 1.0f / c.unitsPerPixel;
        // Ten steps of 30 units up and 5 across; the drag begins after the first step.
        v.dragTo(Vec2{350, 300} * s, Vec2{400, 600} * s, 10);
        EXPECT_TRUE(v.scroll->dragging());
        // Nine of the ten steps are followed, 9 × 30 = 270, since the step that starts the drag
        // does not move the content.
        EXPECT_NEAR(v.y(), 270, 1e-3) << c.width;
        EXPECT_FLOAT_EQ(v.content->anchoredPosition.x, 0) << "horizontal is off";
        v.release(Vec2{400, 600} * s);
        EXPECT_FALSE(v.scroll->dragging());
    }
}

TEST(InterfaceScroll, ADragCannotTakeTheContentBeyondItsBounds) {
    struct Case {
        const char* name;
        float contentHeight;
        float pointerRise; // Screen pixels, up.
        float expected;    // anchoredPosition.y while held.
    } cases[] = {
        {"pushed up past its end: the bottom edge stays on the view's", 1200, 1000, 800},
        {"pulled down past its start: the top edge stays on the view's", 1200, -300, 0},
        {"within its bounds it follows", 1200, 500, 500},
        {"shorter than the view it stays at its pivot's side", 200, 300, 0},
        {"shorter than the view, pulled down", 200, -300, 0},
    };
    for (const Case& c : cases) {
        ScrollView v(c.contentHeight);
        // With inertia on, the check after the release would mix the bounds with the glide;
        // without it the content must stay where it was held.
        v.scroll->inertia = false; // The glide has tests of its own.
        const Vec2 from{300, 300};
        // The first step of 10 begins the drag; the rest is followed.
        v.dragTo(from, from + Vec2{0, c.pointerRise + c.pointerRise / 9}, 10);
        EXPECT_NEAR(v.y(), c.expected, 1e-2) << c.name;
        v.release(from + Vec2{0, c.pointerRise + c.pointerRise / 9});
        v.ui.game.step(120);
        EXPECT_NEAR(v.y(), c.expected, 1e-2) << c.name << ", after the release";
    }
}

TEST(InterfaceScroll, VelocityDecaysByTheDecelerationRatePerSecondUntilTheGlideStops) {
    // The content is made so long that its bound, 99600, is out of reach, so decay alone ends the
    // glide.
    ScrollView v(100000);
    v.scroll->velocity = {0, 1000};
    v.ui.game.step(60);
    EXPECT_NEAR(v.scroll->velocity.y, 135, 0.5) << "0.135 of it is left after a second";
    const float afterOneSecond = v.y();
    // The distance is the integral of the decaying speed: 1000 × (1 - 0.135) / ln(1 / 0.135),
    // about 432 units. The range leaves room for stepping by frames.
    EXPECT_GT(afterOneSecond, 400);
    EXPECT_LT(afterOneSecond, 450);

    // After five seconds plain decay would leave 1000 × 0.135^5, about 0.04. The speed passes 1
    // after roughly 3.5 seconds, so it must have been set to exactly 0 by now.
    v.ui.game.step(60 * 4);
    EXPECT_EQ(v.scroll->velocity.y, 0) << "below one unit per second it stops";
    const float rest = v.y();
    v.ui.game.step(10);
    EXPECT_EQ(v.y(), rest);
}

TEST(InterfaceScroll, AFlingGlidesOnAfterTheReleaseAndStopsDeadAtTheBound) {
    ScrollView v(1200);
    // 50 units a frame is about 3000 a second at 60 frames. Unchecked, such a glide would run well
    // over 1000 units, so it is sure to meet the bound at 800.
    v.dragTo({300, 200}, {300, 500}, 6);
    v.release({300, 500});
    const float atRelease = v.y();
    EXPECT_GT(v.scroll->velocity.y, 1000);
    v.ui.game.step(3);
    EXPECT_GT(v.y(), atRelease) << "inertia carries it on";
    v.ui.game.step(120);
    EXPECT_FLOAT_EQ(v.y(), 800);
    // The velocity must be cleared at the bound, not just the position held, or the list would go
    // on pushing against its edge.
    EXPECT_EQ(v.scroll->velocity.y, 0);
}

TEST(InterfaceScroll, WithoutInertiaOrWithVelocitySetToZeroTheContentStops) {
    for (bool stopByHand : {false, true}) {
        ScrollView v(5000);
        // The loop variable serves both passes: the first turns inertia off, the second leaves it
        // on and zeroes the velocity after the release. The bound at 4600 is far away, so it
        // cannot be what stops the content.
        v.scroll->inertia = stopByHand;
        v.dragTo({300, 200}, {300, 500}, 6);
        v.release({300, 500});
        if (stopByHand)
            v.scroll->velocity = {};
        const float atRelease = v.y();
        v.ui.game.step(30);
        EXPECT_FLOAT_EQ(v.y(), atRelease) << (stopByHand ? "velocity zeroed" : "no inertia");
    }
}

TEST(InterfaceScroll, TheGlideRunsInRealTimeWhileTheGameClockStands) {
    ScrollView v(100000);
    v.ui.game.engine().time().timeScale = 0;
    v.scroll->velocity = {0, 1000};
    v.ui.game.step(10);
    // Ten frames are a sixth of a second, in which the decaying speed covers about 140 units.
    // Scaled game time would give 0.
    EXPECT_GT(v.y(), 100);
}

TEST(InterfaceScroll, AScrollViewWithoutContentIsReportedOnceAndIgnoresDrags) {
    InterfaceScene ui;
    SceneObject& view = ui.image("view", nullptr, {0, 0, 400, 400});
    view.add<ScrollRect>();
    ui.game.drag({100, 100}, {100, 300}, 4);
    // The second drag checks that the message is not repeated, and that a missing content leaves
    // the view able to take another gesture.
    ui.game.drag({100, 100}, {100, 300}, 4);
    const auto& lines = ui.game.diagnostics().lines;
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("'/Canvas/view' has no content") != std::string::npos;
                            }),
              1);
}

} // namespace

namespace {

TEST(InterfaceScroll, TheWheelOverTheViewScrollsItANotchAtATimeWithinItsBounds) {
    struct Case {
        int width, height;
    } screens[] = {{720, 1400}, {1080, 2100}};
    for (const Case& c : screens) {
        ScrollView v(1200, screen(c.width, c.height));
        // Pixels per canvas unit, used to keep the pointer over the same spot of the view on both
        // screens. The scroll distances below are in units and need no such factor.
        const float s = static_cast<float>(c.width) / 720.0f;
        const Vec2 over = Vec2{350, 300} * s;
        v.ui.game.moveTo(over);
        v.ui.game.wheel(-2 * kWheelAxisPerNotch); // Two notches towards the user: further down.
        v.ui.game.step();
        // A negative turn raises anchoredPosition.y, which shows lower rows. The turns build on
        // one another: two notches down, one back, then a hundred each way to run into both
        // bounds.
        EXPECT_NEAR(v.y(), 2 * v.scroll->scrollSensitivity, 1e-3) << c.width;
        EXPECT_FLOAT_EQ(v.ui.game.engine().input().getAxis("Mouse ScrollWheel"), 0.0f)
            << "the world does not see a wheel the list took";
        v.ui.game.wheel(kWheelAxisPerNotch);
        v.ui.game.step();
        EXPECT_NEAR(v.y(), v.scroll->scrollSensitivity, 1e-3) << c.width;
        v.ui.game.wheel(-100 * kWheelAxisPerNotch);
        v.ui.game.step();
        EXPECT_NEAR(v.y(), 800, 1e-3) << "its end stays on the view's bottom edge";
        v.ui.game.wheel(100 * kWheelAxisPerNotch);
        v.ui.game.step();
        EXPECT_NEAR(v.y(), 0, 1e-3) << "and its top on the top edge";
    }
}

TEST(InterfaceScroll, AWheelTurnBesideTheViewReachesTheWorld) {
    ScrollView v(1200);
    // The view spans x from 100 to 600, so this point lies 50 units to its right. The list stays
    // still and the axis keeps its full value for the game to read.
    v.ui.game.moveTo({650, 300});
    v.ui.game.wheel(-kWheelAxisPerNotch);
    v.ui.game.step();
    EXPECT_FLOAT_EQ(v.y(), 0);
    EXPECT_FLOAT_EQ(v.ui.game.engine().input().getAxis("Mouse ScrollWheel"), -kWheelAxisPerNotch);
}

} // namespace
