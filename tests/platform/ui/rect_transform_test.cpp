// Layout rectangles: anchors, pivot, sizeDelta, parents, scale, the canvas on screens of other
// sizes, and resizing an image to its sprite.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/widgets.h"
#include "ui_fixture.h"

using namespace platform;
using platform::testing::InterfaceScene;
using platform::testing::screen;

namespace {

// The four checks are non-fatal, so one failure still reports the other three numbers.
// EXPECT_FLOAT_EQ allows a few units in the last place, which absorbs the rounding of anchor
// fractions.
void expectRect(const Rect& actual, const Rect& expected, const char* what = "") {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
    EXPECT_FLOAT_EQ(actual.width, expected.width) << what;
    EXPECT_FLOAT_EQ(actual.height, expected.height) << what;
}

// One row of the placement table: five layout inputs and the world rectangle they must give,
// measured from the canvas's lower-left corner with y upwards.
struct RectCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected; // Canvas units, in the 720 × 1400 canvas.
};

// Size is the anchor span times the parent's size plus sizeDelta. The pivot point sits at that
// same fraction of the anchor span, moved by anchoredPosition. In the last case the anchors span
// 180 to 540 of 720, so the width is 360 + 0. Pivot 0 starts from 180, and 30 more gives x = 210.
TEST(InterfaceRect, AnchorsPivotAndSizeDeltaPlaceARectInTheCanvas) {
    const RectCase cases[] = {
        {"centred by default",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 100},
         {310, 650, 100, 100}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-20, -40},
         {10, 20, 700, 1360}},
        {"top-left corner, pivot at its top-left",
         {0, 1},
         {0, 1},
         {0, 1},
         {10, -20},
         {200, 50},
         {10, 1330, 200, 50}},
        {"band across the top", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 120}, {0, 1280, 720, 120}},
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {50, 60}, {665, 5, 50, 60}},
        {"pivot between stretched anchors",
         {.25f, 0},
         {.75f, 0},
         {0, 0},
         {30, 0},
         {0, 10},
         {210, 0, 360, 10}},
    };
    for (const RectCase& c : cases) {
        InterfaceScene ui;
        auto& r = ui.scene().createObject("w", &ui.canvasObject).add<RectTransform>();
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        r.anchoredPosition = c.anchoredPosition;
        r.sizeDelta = c.sizeDelta;
        expectRect(r.worldRect(), c.expected, c.name);
        // rect() is relative to the pivot, so its corner lies at minus pivot times size. The band
        // across the top, 720 × 120 with pivot (.5, 1), gives (-360, -120).
        const Rect local = r.rect();
        EXPECT_FLOAT_EQ(local.x, -c.pivot.x * c.expected.width) << c.name;
        EXPECT_FLOAT_EQ(local.y, -c.pivot.y * c.expected.height) << c.name;
    }
}

TEST(InterfaceRect, ParentIsTheNearestAncestorWithARect) {
    InterfaceScene ui;
    SceneObject& panel = ui.rect("panel", nullptr, {100, 200, 400, 300});
    // A plain object between them changes nothing at scale 1.
    SceneObject& group = ui.scene().createObject("group", &panel);
    // The anchors cover the right half of the 400-wide panel at full height. With sizeDelta zero
    // that is 200 × 300, starting at 100 + 200 = 300.
    auto& half = ui.scene().createObject("half", &group).add<RectTransform>();
    half.anchorMin = {.5f, 0};
    half.anchorMax = {1, 1};
    half.sizeDelta = {0, 0};
    expectRect(half.worldRect(), {300, 200, 200, 300});
    // 400 is the panel's width, which shows that the search for a parent rect passed over the
    // plain group object.
    EXPECT_FLOAT_EQ(half.parentSize().x, 400);

    // The lower-left corner of `half` lies 200 to the right of the panel's pivot. Doubling that
    // offset moves x from 300 to 100 + 400 = 500, and the size doubles with it.
    group.setLocalScale({2, 2, 1});
    // The group's scale applies about the panel's pivot (its lower-left corner).
    expectRect(half.worldRect(), {500, 200, 400, 600});
}

TEST(InterfaceRect, LinksTheFirstWidgetOfEachKindWhetherItCameBeforeOrAfterTheRect) {
    InterfaceScene ui;
    SceneObject& o = ui.scene().createObject("widget", &ui.canvasObject);
    Image& before = o.add<Image>();
    auto& rect = o.add<RectTransform>();
    Button& button = o.add<Button>();
    o.add<Image>(); // A second image is not the one drawn or pressed.
    Text& text = o.add<Text>();
    EXPECT_FALSE(rect.hasDragHandler());
    o.add<ScrollRect>();
    EXPECT_EQ(rect.linkedImage(), &before);
    EXPECT_EQ(rect.linkedButton(), &button);
    EXPECT_EQ(rect.linkedText(), &text);
    EXPECT_TRUE(rect.hasDragHandler());

    // A clone links its own copies, in the same way.
    SceneObject& copy = ui.scene().instantiate(o, {0, 0, 0}, &ui.canvasObject);
    const auto* copied = copy.get<RectTransform>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->linkedImage(), copy.get<Image>());
    EXPECT_EQ(copied->linkedButton(), copy.get<Button>());
    EXPECT_EQ(copied->linkedText(), copy.get<Text>());
    EXPECT_TRUE(copied->hasDragHandler());
}

TEST(InterfaceRect, LocalScaleScalesTheRectAboutItsPivotAndCarriesToChildren) {
    InterfaceScene ui;
    // No layout field is set here, so the expected numbers rest on the defaults: 100 × 100,
    // anchors and pivot in the middle, which puts the pivot at (360, 700).
    auto& box = ui.scene().createObject("box", &ui.canvasObject).add<RectTransform>();
    SceneObject& boxObject = box.object();
    auto& child = ui.scene().createObject("child", &boxObject).add<RectTransform>();
    child.anchoredPosition = {25, 0};
    child.sizeDelta = {10, 10};

    // The box grows evenly round (360, 700). The child's offset of 25 becomes 50 and its size 20,
    // so its centre is at (410, 700) and its corner at (400, 690).
    boxObject.setLocalScale({2, 2, 1});
    expectRect(box.worldRect(), {260, 600, 200, 200});
    expectRect(child.worldRect(), {400, 690, 20, 20});
    EXPECT_FLOAT_EQ(box.rect().width, 100) << "rect() is before scaling";

    // The entrance of the result buttons starts from scale 0: nothing to see, nothing to press.
    boxObject.setLocalScale({0, 0, 0});
    // At scale 0 the rectangle shrinks to its pivot instead of turning invalid. The child's offset
    // is multiplied by 0 too, so it falls on the same point.
    expectRect(box.worldRect(), {360, 700, 0, 0});
    expectRect(child.worldRect(), {360, 700, 0, 0});
}

// The scale is the smaller of width / 720 and height / 1400, and the canvas size is the screen
// size divided by it. For 1080 × 1920 these are 1.5 and about 1.371; the second wins, and 1080 /
// 1.371 gives 787.5 units. The side with room to spare gets more units, so nothing of the
// reference frame is cut off.
TEST(InterfaceRect, CanvasHoldsTheWholeReferenceFrameAndTakesTheScreensShape) {
    struct ScreenCase {
        int width, height;
        float scale;
        Vec2 canvasSize;
    } cases[] = {
        {720, 1400, 1.0f, {720, 1400}},
        {1080, 2100, 1.5f, {720, 1400}},
        {360, 700, 0.5f, {720, 1400}},
        {1080, 2400, 1.5f, {720, 1600}},              // A tall phone: taller than 1400.
        {1080, 1920, 1920.0f / 1400, {787.5f, 1400}}, // Wider than 720:1400: wider.
        {1920, 1080, 1080.0f / 1400, {1920 * 1400.0f / 1080, 1400}}, // Landscape.
        {2000, 150, 150.0f / 1400, {2000 * 1400.0f / 150, 1400}},    // A thin strip.
    };
    for (const ScreenCase& c : cases) {
        InterfaceScene ui(screen(c.width, c.height));
        EXPECT_FLOAT_EQ(ui.canvas.scaleFactor(), c.scale) << c.width << "x" << c.height;
        EXPECT_NEAR(ui.canvas.size().x, c.canvasSize.x, 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(ui.canvas.size().y, c.canvasSize.y, 0.01f) << c.width << "x" << c.height;

        // A widget anchored to the top stays against the top edge of the screen.
        auto& top = ui.scene().createObject("top", &ui.canvasObject).add<RectTransform>();
        top.anchorMin = top.anchorMax = {.5f, 1};
        top.pivot = {.5f, 1};
        // screenRect() is in pixels, so the default width of 100 units appears as 100 times the
        // scale.
        const Rect s = top.screenRect();
        EXPECT_FLOAT_EQ(s.y + s.height, static_cast<float>(c.height));
        EXPECT_FLOAT_EQ(s.width, 100 * c.scale);
        EXPECT_FLOAT_EQ(s.x + s.width / 2, static_cast<float>(c.width) / 2);

        // A bar stretched between the side edges spans the whole width, whatever the shape.
        auto& bar = ui.scene().createObject("bar", &ui.canvasObject).add<RectTransform>();
        bar.anchorMin = {0, 0};
        bar.anchorMax = {1, 0};
        bar.pivot = {.5f, 0};
        // With the anchors at both side edges, sizeDelta.x of 0 means exactly the canvas width.
        // The height has no anchor span and comes from sizeDelta alone.
        bar.sizeDelta = {0, 133};
        const Rect b = bar.screenRect();
        EXPECT_NEAR(b.x, 0.0f, 1e-3f);
        EXPECT_NEAR(b.width, static_cast<float>(c.width), 1e-2f);
        EXPECT_NEAR(b.height, 133 * c.scale, 1e-3f);
    }
}

// The root's rectangle comes from the screen, so sizeDelta and local scale on the canvas object
// must not reach it. At 1080 × 2100 the scale is 1.5, which gives 720 × 1400 units.
TEST(InterfaceRect, CanvasRootRectIsTheWholeCanvasWhateverItsFields) {
    InterfaceScene ui(screen(1080, 2100));
    auto& root = ui.canvasObject.add<RectTransform>();
    root.sizeDelta = {5, 5};
    ui.canvasObject.setLocalScale({3, 3, 1});
    expectRect(root.worldRect(), {0, 0, 720, 1400});
    expectRect(root.screenRect(), {0, 0, 1080, 2100});
}

TEST(InterfaceRect, SetNativeSizeTakesTheSpritePixelSize) {
    InterfaceScene ui;
    SceneObject& o = ui.rect("icon", nullptr, {0, 0, 10, 10});
    auto& rect = *o.get<RectTransform>();
    // Stretched anchors make the later check meaningful: while they are apart, sizeDelta is added
    // to the anchor span and is not the size itself.
    rect.anchorMin = {.2f, .3f};
    rect.anchorMax = {1, 1};
    auto& image = o.add<Image>();

    image.setNativeSize();
    EXPECT_EQ(rect.sizeDelta, (Vec2{10, 10})) << "without a sprite nothing changes";

    auto sprite = std::make_shared<SpriteData>();
    sprite->pixelWidth = 64;
    sprite->pixelHeight = 32;
    image.sprite = sprite;
    image.setNativeSize();
    // The anchors must collapse to one point for the sprite's size to hold. Left at .2 and 1
    // across 720 units, a sizeDelta of 64 would give a width of 576 + 64 = 640.
    EXPECT_EQ(rect.anchorMax, rect.anchorMin);
    EXPECT_EQ(rect.sizeDelta, (Vec2{64, 32}));
    EXPECT_FLOAT_EQ(rect.worldRect().width, 64);
    EXPECT_FLOAT_EQ(rect.worldRect().height, 32);
}

TEST(InterfaceRect, AWidgetWithoutARectIsNeverPressedAndReportedOnce) {
    InterfaceScene ui;
    SceneObject& bare = ui.scene().createObject("bare", &ui.canvasObject);
    bare.add<Image>();
    bare.add<Button>();
    // The widget has an image and a button, but no area that a point could fall in, so the ray
    // finds nothing even at the centre of the screen.
    EXPECT_EQ(ui.events().raycast({360, 700}), nullptr);
    ui.game.tap({360, 700});
    const auto& lines = ui.game.diagnostics().lines;
    // The direct raycast and the tap both meet the bare widget, so a count of exactly 1 proves
    // that the message is not repeated.
    ASSERT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("/Canvas/bare") != std::string::npos &&
                                       l.find("no RectTransform") != std::string::npos;
                            }),
              1);
}

} // namespace
