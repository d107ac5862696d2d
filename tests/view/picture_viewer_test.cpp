// The picture viewer of solved levels on the real main scene, headless: opened from a solved
// level's cell, its differences on their table points, each gesture routed to what it began
// on, a selected difference enlarged alone, the double tap and the back key.
#include <gtest/gtest.h>

#include <string>

#include "game/difference_table.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"
#include "support/game_fixture.h"
#include "view/object_scalling.h"
#include "view/picture_viewer.h"
#include "view/pinch_zoom.h"
#include "view_fixture.h"

namespace view_test {
namespace {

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
        click("/HomeMain/StartScreen/levels");
        fx.game().step();
        click(std::string(kCells) + "1/View");
        fx.game().step();
    }
    PinchZoom& zoom() { return *viewer->picture; }
    SceneObject& picture() { return zoom().object(); }
    float pictureScale() { return zoom().parentObject->localScale().x; }
    Camera& mainCam() { return *mainCamera(fx.engine()); }
    Vec2 screenAt(Vec3 world) { return mainCam().worldToScreenPoint(world).xy(); }
    Vec3 captionCamera() { return object("/HomeMain/Viewer/CaptionCam").position(); }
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
    for (int k = 0; k < 5; ++k) {
        SceneObject& d = *picture().child(k);
        EXPECT_EQ(d.get<SpriteRenderer>()->sprite->path, "obj/2/" + std::to_string(k + 1));
        EXPECT_NEAR(d.position().x, row.x[static_cast<std::size_t>(k)] / 100.0f - 3.6f, 1e-4f);
        EXPECT_NEAR(d.position().y, 3.5f - row.y[static_cast<std::size_t>(k)] / 100.0f, 1e-4f);
    }
    // The caption: the level's differences, and its three stars of five.
    int earned = 0;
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

    const Vec3 caption = captionCamera();
    drag({200, 900}, {60, 0});
    EXPECT_NEAR(picture().position().x, 0.6f, 1e-4f) << "a hundredth of a unit per pixel";
    EXPECT_EQ(captionCamera(), caption) << "the caption stays";
}

TEST_F(ViewerTest, TheCaptionLeftOnTheStarsOpensTheNextLevelOnItsDifferences) {
    fx.store().setString("LevelFinish1", "Finish");
    fx.store().setInt("LevelStart1", 5);
    openLevel2();
    const Vec3 rest = captionCamera();
    drag({360, 100}, {0, 100}); // Up to the stars: the strip stays there, within its range.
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
    EXPECT_FALSE(object("/HomeMain/ExitScreen").activeInHierarchy());
}

TEST_F(ViewerTest, ALevelWithoutAPictureOpensNothingWithOneLine) {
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

} // namespace
} // namespace view_test
