// The picture viewer of solved levels on the real main scene, headless: opened from a solved
// level's cell, its differences on their table points, each gesture routed to what it began
// on, a selected difference enlarged alone, the double tap and the back key.
#include <gtest/gtest.h>

#include <string>

#include "game/difference_table.h"
#include "platform/backends/house_ads/house_ads.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"
#include "support/game_fixture.h"
#include "support/png_fixture.h"
#include "support/screen_shapes.h"
#include "view/object_scalling.h"
#include "view/picture_viewer.h"
#include "view/pinch_zoom.h"
#include "view_fixture.h"

namespace view_test {
namespace {

// Cells count from 0 and levels from 1: this prefix followed by 1/View is the button of level 2.
constexpr const char* kCells = "/HomeMain/HomeScreen/world/bunch/1/Cell";

struct ViewerTest : ::testing::Test {
    test_support::GameFixture fx;
    PictureViewer* viewer = nullptr;

    void SetUp() override {
        fx.store().setInt("once", 1);
        fx.store().setInt("GameButton", 1);
        fx.store().setString("LevelFinish2", "Finish");
        fx.store().setInt("LevelStart2", 3);
        PinchZoom::prevPos = {};
        // The caption's art at its real sizes, where the tests measure what a player sees.
        for (const char* star : {"ui/star", "ui/star_empty"})
            test_support::writePngHeader(fx.assets() / (std::string(star) + ".png"), 128, 128);
        test_support::writePngHeader(fx.assets() / "ui/cell_frame.png", 256, 256);
        fx.load();
        viewer = fx.findAny("/HomeMain/PictureViewer")->get<PictureViewer>();
        ASSERT_NE(viewer, nullptr);
    }
    SceneObject& object(const std::string& path) {
        SceneObject* o = fx.findAny(path);
        if (!o)
            throw std::runtime_error("no object " + path);
        return *o;
    }
    void click(const std::string& path) {
        ASSERT_TRUE(object(path).activeInHierarchy()) << path;
        fx.tap(object(path).get<RectTransform>()->screenRect().center());
    }
    void openLevel2() {
        if (object("/HomeMain/StartScreen/levels").activeInHierarchy()) { // Not yet on the list.
            click("/HomeMain/StartScreen/levels");
            fx.game().step();
        }
        click(std::string(kCells) + "1/View");
        fx.game().step();
    }
    PinchZoom& zoom() { return *viewer->picture; }
    SceneObject& picture() { return zoom().object(); }
    float pictureScale() { return zoom().parentObject->localScale().x; }
    Camera& mainCam() { return *mainCamera(fx.engine()); }
    Vec2 screenAt(Vec3 world) { return mainCam().worldToScreenPoint(world).xy(); }
    Vec3 captionCamera() { return object("/HomeMain/Viewer/CaptionCam").position(); }
    Camera& captionView() { return *object("/HomeMain/Viewer/CaptionCam").get<Camera>(); }
    /// The screen rectangle the caption camera shows a caption object's sprite in.
    Rect onScreen(SceneObject& o) {
        const Bounds b = o.get<SpriteRenderer>()->bounds();
        const Vec2 lo = captionView().worldToScreenPoint(b.min()).xy();
        const Vec2 hi = captionView().worldToScreenPoint(b.max()).xy();
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    /// The sprites of the caption's row: the differences' frames, or the stars.
    std::vector<SceneObject*> row(bool stars) {
        std::vector<SceneObject*> shown;
        SceneObject& r = object(stars ? "/HomeMain/Viewer/Caption/Stars"
                                      : "/HomeMain/Viewer/Caption/Differences");
        for (int k = 0; k < r.childCount(); ++k)
            if (r.entry(k).activeSelf())
                shown.push_back(stars ? &r.entry(k) : &r.entry(k).part<SceneObject>("Frame"));
        return shown;
    }
    /// The caption's panel reaches past the top and the bottom of its view.
    bool panelFillsTheView() {
        const Bounds panel =
            object("/HomeMain/Viewer/Caption/Panel").get<SpriteRenderer>()->bounds();
        const Rect view = captionView().pixelRect();
        const float bottom = captionView().worldToScreenPoint(panel.min()).y;
        const float top = captionView().worldToScreenPoint(panel.max()).y;
        return bottom <= view.y && top >= view.y + view.height;
    }
    /// A drag of the primary pointer in `frames` frames, then a release at its end.
    void pointerDrag(Vec2 from, Vec2 to, int frames, bool panelEachFrame = true) {
        fx.game().press(from);
        fx.game().step();
        for (int k = 1; k <= frames; ++k) {
            fx.game().moveTo(from + (to - from) * (static_cast<float>(k) / frames));
            fx.game().step();
            if (panelEachFrame) {
                EXPECT_TRUE(panelFillsTheView()) << "frame " << k << " of the drag";
            }
        }
        fx.game().release(to);
        fx.game().step();
    }
    void fingers(std::vector<Touch> touches) {
        fx.game().setTouches(std::move(touches));
        fx.game().step();
    }
    /// A press, a move with its touch and a release: a one-finger drag as a phone gives it.
    void drag(Vec2 from, Vec2 by) {
        fx.game().press(from);
        fingers({touch(0, from, {}, TouchPhase::Began)});
        fx.game().moveTo(from + by);
        fingers({touch(0, from + by, by, TouchPhase::Moved)});
        fx.game().release(from + by);
        fingers({touch(0, from + by, {}, TouchPhase::Ended)});
    }
};

TEST_F(ViewerTest, OnlySolvedLevelsHaveAViewButtonAndItOpensTheirPicture) {
    click("/HomeMain/StartScreen/levels");
    fx.game().step();
    EXPECT_FALSE(object(std::string(kCells) + "0/View").activeSelf());
    EXPECT_TRUE(object(std::string(kCells) + "1/View").activeSelf());
    EXPECT_FALSE(object(std::string(kCells) + "2/View").activeSelf());

    click(std::string(kCells) + "1/View");
    fx.game().step();
    EXPECT_EQ(viewer->level, 2);
    EXPECT_FALSE(fx.store().getInt("Level") == 2) << "viewing starts no level";
    EXPECT_TRUE(object("/HomeMain/ViewerScreen").activeInHierarchy());
    EXPECT_FALSE(object("/HomeMain/HomeScreen").activeInHierarchy()) << "its cards would hide it";
    EXPECT_EQ(object("/HomeMain/ViewerScreen/Bar/Title").get<Text>()->text, "LEVEL 2");
    EXPECT_EQ(picture().get<SpriteRenderer>()->sprite->path, "bg/2");
    // The differences on their table points of the picture (7.2 x 7 units around its centre).
    const DifferenceRow& row = *differenceRow(2);
    // Table points are hundredths of a unit from the top-left corner with y downwards: (360, 350)
    // lands on the centre (0, 0), and (0, 0) on (-3.6, 3.5). Children count from 0, their images
    // from 1.
    for (int k = 0; k < 5; ++k) {
        SceneObject& d = *picture().child(k);
        EXPECT_EQ(d.get<SpriteRenderer>()->sprite->path, "obj/2/" + std::to_string(k + 1));
        EXPECT_NEAR(d.position().x, row.x[static_cast<std::size_t>(k)] / 100.0f - 3.6f, 1e-4f);
        EXPECT_NEAR(d.position().y, 3.5f - row.y[static_cast<std::size_t>(k)] / 100.0f, 1e-4f);
    }
    // The caption: the level's differences, and its three stars of five.
    int earned = 0;
    // Each comparison adds 1 for a lit star; the expected three come from LevelStart2 in SetUp.
    for (int k = 0; k < 5; ++k)
        earned += object("/HomeMain/Viewer/Caption/Stars/Star" + std::to_string(k))
                      .get<SpriteRenderer>()
                      ->sprite == viewer->starOn;
    EXPECT_EQ(earned, 3);

    click("/HomeMain/ViewerScreen/Bar/Close");
    EXPECT_EQ(viewer->level, 0);
    EXPECT_TRUE(object("/HomeMain/HomeScreen").activeInHierarchy());
    EXPECT_FALSE(object("/HomeMain/Viewer").activeInHierarchy());
}

TEST_F(ViewerTest, ADragOnTheCaptionMovesOnlyTheCaptionAndOneOnThePictureOnlyThePicture) {
    openLevel2();
    zoom().parentObject->setLocalScale({2, 2, 1}); // Enlarged: a drag pans it.
    const Vec3 rest = captionCamera();
    EXPECT_NEAR(rest.y, 1.495f, 1e-5f);
    drag({360, 100}, {0, 100}); // In the caption strip: the bottom fifth.
    EXPECT_LT(captionCamera().y, rest.y) << "dragged up, the strip shows what lies below";
    EXPECT_EQ(picture().position(), (Vec3{0, 0, 0})) << "the picture stays";

    fx.game().run(0.5f); // Its glide to the stars.
    const Vec3 caption = captionCamera();
    drag({200, 900}, {60, 0});
    EXPECT_NEAR(picture().position().x, 0.6f, 1e-4f) << "a hundredth of a unit per pixel";
    EXPECT_EQ(captionCamera(), caption) << "the caption stays";
}

TEST_F(ViewerTest, TheCaptionLeftOnTheStarsOpensTheNextLevelOnItsDifferences) {
    // Level 1 is marked as solved after loading, so its cell has to read the store when the list
    // opens.
    fx.store().setString("LevelFinish1", "Finish");
    fx.store().setInt("LevelStart1", 5);
    openLevel2();
    const Vec3 rest = captionCamera();
    drag({360, 100}, {0, 100}); // Up to the stars: the strip stays there, within its range.
    // The strip must really have left its rest place, or the last comparison would hold without
    // any reset.
    ASSERT_LT(captionCamera().y, rest.y - 0.5f);
    click("/HomeMain/ViewerScreen/Bar/Close");
    fx.game().step();
    click(std::string(kCells) + "0/View");
    fx.game().step();
    EXPECT_EQ(viewer->level, 1);
    EXPECT_EQ(captionCamera(), rest) << "the strip shows the differences again";
}

TEST_F(ViewerTest, ASelectedDifferenceGrowsAloneAndATapBesideEveryOneLetsItGo) {
    openLevel2();
    SceneObject& d = *picture().child(2);
    const Vec2 on = screenAt(d.position());
    fx.tap(on);
    fingers({touch(0, on, {}, TouchPhase::Began)});
    fingers({touch(0, on, {}, TouchPhase::Ended)});
    EXPECT_EQ(viewer->scaler->selectedObject.get(), &d);
    // Spread: the difference doubles, the picture keeps its scale.
    fingers({touch(0, on, {}, TouchPhase::Stationary),
             touch(1, on + Vec2{200, 0}, {100, 0}, TouchPhase::Moved)});
    EXPECT_NEAR(d.localScale().x, 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(pictureScale(), 1.0f);
    EXPECT_EQ(d.findChild("Ring")->get<SpriteRenderer>()->sprite, viewer->selectedMarker);

    // A tap on the picture beside every difference lets it go; pinches zoom the picture again.
    const Vec2 beside = screenAt({-3.3f, -3.2f, 0});
    fx.tap(beside);
    EXPECT_FALSE(viewer->scaler->selectedObject);
    EXPECT_EQ(d.findChild("Ring")->get<SpriteRenderer>()->sprite, viewer->marker);
    fingers(twoFingers({360, 700}, 300, 50));
    EXPECT_NEAR(pictureScale(), 1.07f, 1e-5f);
    EXPECT_NEAR(d.localScale().x, 2.0f, 1e-4f) << "it keeps its size until a double tap";
}

TEST_F(ViewerTest, ADoubleTapPutsThePictureAndEveryDifferenceBack) {
    openLevel2();
    zoom().parentObject->setLocalScale({1.6f, 1.6f, 1});
    picture().setPosition({0.5f, 0.2f, 0});
    picture().child(1)->setLocalScale({2.5f, 2.5f, 2.5f});
    viewer->scaler->selectedObject = picture().child(1)->ref(); // The zoom does not take taps.
    fx.game().step();
    // The last argument is the tap count, 2 in the frame where the finger lands. It has to reset
    // four things at once: the wrapper's scale, the picture's place, the difference's size and the
    // selection.
    fingers({touch(0, {300, 800}, {}, TouchPhase::Began, 2)});
    EXPECT_FLOAT_EQ(pictureScale(), 1.0f);
    EXPECT_EQ(picture().position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(picture().child(1)->localScale(), (Vec3{1, 1, 1}));
    EXPECT_FALSE(viewer->scaler->selectedObject);
}

TEST_F(ViewerTest, ThePlainWheelZoomsAroundThePointerWithinTheScaleLimits) {
    openLevel2();
    const Vec3 centre = picture().position();
    const Vec2 at = screenAt(centre);
    fx.game().moveTo(at);
    fx.game().step();
    fx.game().wheel(3 * kWheelAxisPerNotch);
    fx.game().step();
    EXPECT_NEAR(pictureScale(), 1.3f, 1e-4f) << "three notches closer";
    fx.game().wheel(50 * kWheelAxisPerNotch);
    fx.game().step();
    EXPECT_FLOAT_EQ(pictureScale(), zoom().MAXSCALE);
    fx.game().wheel(-80 * kWheelAxisPerNotch);
    fx.game().step();
    EXPECT_FLOAT_EQ(pictureScale(), zoom().MIN_SCALE);
}

TEST_F(ViewerTest, TheBackKeyClosesTheViewerOnly) {
    openLevel2();
    fx.game().backKey();
    fx.game().step();
    EXPECT_EQ(viewer->level, 0);
    EXPECT_TRUE(object("/HomeMain/HomeScreen").activeInHierarchy()) << "back on the level list";
    // One key press must not close the viewer and open the exit screen as well.
    EXPECT_FALSE(object("/HomeMain/ExitScreen").activeInHierarchy());
}

TEST_F(ViewerTest, ALevelWithoutAPictureOpensNothingWithOneLine) {
    // Each refused call leaves level at 0 and the viewer hidden, and adds one diagnostic line, so
    // three in the end.
    for (int level : {0, 7, 101}) {
        viewer->ShowPicture(level);
        EXPECT_EQ(viewer->level, 0) << level;
    }
    EXPECT_FALSE(object("/HomeMain/Viewer").activeInHierarchy());
    int lines = 0;
    for (const std::string& line : fx.game().diagnostics().lines)
        lines += line.find("picture viewer has no picture of level") != std::string::npos;
    EXPECT_EQ(lines, 3);
}

TEST_F(ViewerTest, TheCaptionAlwaysComesToRestOnOneOfItsRowsWithItsPanelAroundIt) {
    // The strip is the bottom fifth of the 1400-pixel screen; its rows: the differences at
    // rest, the stars below them.
    struct Case {
        const char* what;
        Vec2 from, to;
        int frames;
        bool onStars;
    };
    const Case cases[] = {
        {"a slow drag far past the stars", {360, 40}, {360, 1300}, 90, true},
        {"a slow drag far past the differences", {360, 260}, {360, 10}, 90, false},
        {"a slow drag a little way up", {360, 100}, {360, 160}, 30, false},
        {"a fling up", {360, 100}, {360, 160}, 2, true},
    };
    for (const Case& c : cases) {
        openLevel2();
        pointerDrag(c.from, c.to, c.frames);
        fx.game().run(0.5f);
        EXPECT_NEAR(std::abs(captionCamera().y), 1.495f, 1e-5f) << c.what;
        EXPECT_EQ(captionCamera().y < 0, c.onStars) << c.what;
        EXPECT_TRUE(panelFillsTheView()) << c.what;
        const Rect view = captionView().pixelRect();
        const std::vector<SceneObject*> shown = row(c.onStars);
        ASSERT_FALSE(shown.empty());
        for (SceneObject* o : shown) {
            const Rect r = onScreen(*o);
            EXPECT_TRUE(view.contains({r.x, r.y}) && view.contains({r.x + r.width, r.y + r.height}))
                << c.what << ": " << o->path() << " is not wholly in the strip";
        }
        click("/HomeMain/ViewerScreen/Bar/Close");
    }
}

TEST_F(ViewerTest, TheCaptionsStarsAreNeverUnderTheBanner) {
    for (const test_support::ScreenShape& shape : test_support::kScreenShapes) {
        fx.resize(shape.pixelWidth(), shape.pixelHeight());
        fx.game().step();
        openLevel2();
        const Rect view = captionView().pixelRect();
        // Flung up to the stars from the middle of the strip.
        const Vec2 from{view.x + view.width / 2, view.y + view.height * 0.4f};
        pointerDrag(from, from + Vec2{0, view.height * 0.3f}, 2, false);
        fx.game().run(0.5f);
        // The banner along the bottom edge: its height in interface units, on a canvas that
        // holds the whole 720 x 1400 reference frame.
        const float units = std::min(static_cast<float>(shape.pixelWidth()) / 720.0f,
                                     static_cast<float>(shape.pixelHeight()) / 1400.0f);
        const float bannerTop = house_ads::kBannerHeight * units;
        for (SceneObject* star : row(true)) {
            const Rect r = onScreen(*star);
            EXPECT_GE(r.y, bannerTop) << shape.name << ": " << star->path();
            EXPECT_TRUE(view.contains({r.x, r.y}) && view.contains({r.x + r.width, r.y + r.height}))
                << shape.name << ": " << star->path() << " is not wholly in the strip";
        }
        click("/HomeMain/ViewerScreen/Bar/Close");
    }
}

TEST_F(ViewerTest, OnAWideScreenThePictureStandsLeftAtTheLargestSizeThatFitsBesideItsColumn) {
    Camera& main = mainCam();
    const float sceneSize = main.orthographicSize;
    const Vec3 scenePosition = main.object().position();
    const Rect sceneStrip = captionView().rect;
    for (const test_support::ScreenShape& shape : test_support::kScreenShapes) {
        if (shape.cssWidth <= shape.cssHeight)
            continue;
        fx.resize(shape.pixelWidth(), shape.pixelHeight());
        fx.engine().device().setPixelsPerMillimetre(shape.pixelsPerMillimetre());
        fx.game().step();
        openLevel2();
        const float w = static_cast<float>(shape.pixelWidth()),
                    h = static_cast<float>(shape.pixelHeight());
        const Bounds b = picture().get<SpriteRenderer>()->bounds();
        const Vec2 lo = screenAt(b.min()), hi = screenAt(b.max());
        const Rect bar = object("/HomeMain/ViewerScreen/Bar").get<RectTransform>()->screenRect();
        const Rect strip = captionView().pixelRect();
        EXPECT_TRUE(lo.x >= 0 && lo.y >= 0 && hi.x <= w && hi.y <= h) << shape.name;
        EXPECT_LE(hi.x, std::min(bar.x, strip.x)) << shape.name << ": the column over it";
        EXPECT_TRUE(strip.y + strip.height <= bar.y && strip.width > 0) << shape.name;
        // As large as fits: the height less the margins, or the width left by the bar.
        const float margin = 0.03f * h;
        EXPECT_TRUE(hi.y - lo.y >= h - 2 * margin - 1 || bar.x - hi.x <= 2 * margin + 1)
            << shape.name << ": the picture is " << hi.y - lo.y << " of " << h << " high";
        EXPECT_GT(hi.y - lo.y, 0.7f * h) << shape.name;
        // What a tap meets moved with it: a difference is selected where it is drawn.
        SceneObject& d = *picture().child(2);
        const Vec2 on = screenAt(d.position());
        fx.tap(on);
        fingers({touch(0, on, {}, TouchPhase::Began)});
        fingers({touch(0, on, {}, TouchPhase::Ended)});
        EXPECT_EQ(viewer->scaler->selectedObject.get(), &d) << shape.name;
        // Turned upright in the middle, it has the scene's layout; closed, the cameras too.
        fx.resize(shape.pixelHeight(), shape.pixelWidth());
        fx.game().step();
        EXPECT_EQ(main.orthographicSize, sceneSize) << shape.name;
        fx.resize(shape.pixelWidth(), shape.pixelHeight());
        fx.game().step();
        click("/HomeMain/ViewerScreen/Bar/Close");
        EXPECT_EQ(main.orthographicSize, sceneSize) << shape.name;
        EXPECT_EQ(main.object().position(), scenePosition) << shape.name;
        const Rect r = captionView().rect;
        EXPECT_TRUE(r.x == sceneStrip.x && r.y == sceneStrip.y && r.width == sceneStrip.width &&
                    r.height == sceneStrip.height)
            << shape.name;
    }
}

TEST_F(ViewerTest, TheHelpLineNamesTheGesturesOfTheDeviceInUse) {
    openLevel2();
    const Text& help = *object("/HomeMain/ViewerScreen/Bar/Hint").get<Text>();
    for (const bool touch : {false, true, false}) {
        fx.game().nextInput().touchScreen = touch;
        fx.game().step();
        EXPECT_EQ(help.text.starts_with("Pinch to zoom"), touch) << help.text;
        EXPECT_EQ(help.text.starts_with("Scroll to zoom"), !touch) << help.text;
    }
}

} // namespace
} // namespace view_test
