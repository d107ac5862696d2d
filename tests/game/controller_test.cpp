// Level play on the real main scene, headless: setup, tap judging, the clock, outcomes, hints
// and the advert dialog, driven through the same input path a player uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/controller.h"
#include "game/picture_layout.h"
#include "platform/core/engine.h"
#include "platform/ui/animation.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "platform/world/audio_source.h"
#include "platform/world/camera.h"
#include "platform/world/physics.h"
#include "platform/world/sprite_renderer.h"
#include "support/game_fixture.h"
#include "support/png_fixture.h"

using namespace platform;
using test_support::GameFixture;
using test_support::LevelArt;

namespace {

struct LevelTest : ::testing::Test {
    explicit LevelTest(LevelArt art = {}, int w = 720, int h = 1400) : fx(art, w, h) {}

    GameFixture fx;
    Controller* controller = nullptr;

    void SetUp() override {
        fx.load();
        fx.startLevel(1);
        controller = fx.find("Controller")->get<Controller>();
        ASSERT_NE(controller, nullptr);
    }

    SceneObject& spot(int index) { return *controller->obj[static_cast<std::size_t>(index)].get(); }
    Camera& camera(std::string_view name) { return *fx.find(name)->get<Camera>(); }

    /// The screen point at which `camera` shows a world point.
    Vec2 seenAt(std::string_view cameraName, Vec3 world) {
        const Vec3 s = camera(cameraName).worldToScreenPoint(world);
        return {s.x, s.y};
    }
    void tapWorld(std::string_view cameraName, Vec3 world) { fx.tap(seenAt(cameraName, world)); }
    /// A point of the upper picture far from level 1's differences.
    Vec3 plainUpper() { return {-3.0f, 6.0f, 0.0f}; }

    int countNamed(std::string_view name) {
        int n = 0;
        for (const auto& root : fx.engine().scene().roots())
            n += root->name() == name && !root->destroyed();
        return n;
    }
    std::string text(std::string_view path) { return fx.find(path)->get<Text>()->text; }
};

TEST_F(LevelTest, OnTheReferenceScreenTheMainCameraSeesEachDifferenceAtItsReferencePoint) {
    ASSERT_EQ(controller->totaObj, 5);
    Camera& main = *mainCamera(fx.engine());
    const Vec3 upper = main.worldToScreenPoint(spot(0).position());
    const Vec3 lower = main.worldToScreenPoint(spot(5).position());
    EXPECT_NEAR(upper.x, 362.0f, 1e-3f);
    EXPECT_NEAR(upper.y, 743.0f, 1e-3f);
    EXPECT_NEAR(lower.x, 362.0f, 1e-3f);
    EXPECT_NEAR(lower.y, 143.0f, 1e-3f);

    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(spot(i).activeSelf());
        EXPECT_EQ(spot(i).layer(), 8);
        EXPECT_EQ(spot(i + 5).layer(), 9);
        EXPECT_FLOAT_EQ(spot(i + 5).get<SpriteRenderer>()->color.a, 0.001f);
        EXPECT_FLOAT_EQ(spot(i).get<SpriteRenderer>()->color.a, 1.0f);
        EXPECT_EQ(spot(i).get<SpriteRenderer>()->sprite->path, "obj/1/" + std::to_string(i + 1));
    }
    EXPECT_EQ(fx.find("BG1")->get<SpriteRenderer>()->sprite->path, "bg/1");
    EXPECT_EQ(fx.find("BG2")->get<SpriteRenderer>()->sprite->path, "bg/1");
}

struct WideScreenTest : LevelTest {
    WideScreenTest() : LevelTest({}, 1080, 1920) {}
};

TEST_F(WideScreenTest, TheTapBandIsTheRowsThePicturesAreDrawnIn) {
    const Rect upper = camera("Camera1").pixelRect();
    const Rect lower = camera("Camera2").pixelRect();
    const float top = upper.y + upper.height, bottom = lower.y;
    EXPECT_GT(bottom, 182.0f) << "above the footer";
    EXPECT_LT(top, 1806.0f) << "below the header";
    struct Case {
        float y;
        bool accepted;
    };
    for (Case c : {Case{top, true}, Case{bottom, true}, Case{top + 1, false},
                   Case{bottom - 1, false}, Case{(top + bottom) / 2, true}}) {
        controller->touchStart = {123, 456, 0};
        // At x 380 no button of the header or the footer lies under the press.
        fx.game().press({380, c.y});
        fx.game().step();
        fx.game().release({380, c.y});
        fx.game().step();
        EXPECT_EQ(controller->touchStart.x != 123, c.accepted) << "press at y " << c.y;
        EXPECT_FLOAT_EQ(controller->Mpos, c.y > top ? top : bottom) << "the last limit";
    }
}

struct ColliderCase {
    int width, height; // Sprite pixels, 200 a world unit.
    Vec2 expected;
};

class ColliderWidening : public ::testing::TestWithParam<ColliderCase> {};

TEST_P(ColliderWidening, SmallCollidersGrowToATappableSize) {
    const ColliderCase c = GetParam();
    GameFixture fx({1, 5, c.width, c.height});
    fx.load();
    fx.startLevel(1);
    auto* controller = fx.find("Controller")->get<Controller>();
    for (int k : {0, 5}) {
        const Vec2 size = controller->obj[static_cast<std::size_t>(k)]->get<BoxCollider2D>()->size;
        EXPECT_NEAR(size.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(size.y, c.expected.y, 1e-6f);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ColliderWidening,
                         ::testing::Values(ColliderCase{60, 100, {0.4f, 0.5f}},
                                           ColliderCase{60, 40, {0.4f, 0.4f}},
                                           ColliderCase{80, 160, {0.4f, 0.8f}},
                                           ColliderCase{160, 200, {0.8f, 1.0f}}));

TEST_F(LevelTest, ATapOnEitherCopyFindsTheDifferenceOnBothPictures) {
    tapWorld("Camera2", spot(6).position()); // The lower copy of difference 1.
    EXPECT_EQ(controller->foundObj, 1);
    EXPECT_FALSE(spot(1).get<BoxCollider2D>()->enabled());
    EXPECT_FALSE(spot(6).get<BoxCollider2D>()->enabled());
    EXPECT_EQ(countNamed("correctFound"), 2);
    EXPECT_EQ(fx.find("FoundTick")->child(0)->get<Image>()->sprite, controller->yesTick);
    EXPECT_EQ(fx.engine().log().texts().back(), spot(6).name());
    EXPECT_EQ(controller->live, 5);

    // A second tap there reaches the picture beneath: a wrong tap.
    tapWorld("Camera1", spot(1).position());
    EXPECT_EQ(controller->foundObj, 1);
    EXPECT_EQ(controller->live, 4);
}

TEST_F(LevelTest, MarkersShowOnTheirOwnPictureOnly) {
    tapWorld("Camera1", spot(2).position());
    for (const auto& root : fx.engine().scene().roots()) {
        if (root->name() == "correctFound") {
            EXPECT_TRUE(root->layer() == 8 || root->layer() == 9);
        }
    }
    tapWorld("Camera1", plainUpper());
    bool sawWrong = false;
    for (const auto& root : fx.engine().scene().roots())
        if (root->name() == "WrongTap") {
            sawWrong = true;
            EXPECT_EQ(root->layer(), 8);
        }
    EXPECT_TRUE(sawWrong);
}

TEST_F(LevelTest, FiveWrongTapsLoseTheLevelInTheFrameOfTheFifth) {
    SceneObject& lives = *fx.find("LifeNumber");
    for (int k = 1; k <= 5; ++k) {
        tapWorld("Camera1", plainUpper());
        EXPECT_EQ(controller->live, 5 - k);
        EXPECT_FALSE(lives.child(5 - k)->get<Image>()->enabled());
        if (k < 5) {
            EXPECT_TRUE(lives.child(4 - k)->get<Image>()->enabled());
            EXPECT_FALSE(controller->gameOver);
        }
    }
    EXPECT_TRUE(controller->gameOver);
    EXPECT_TRUE(controller->sequenceRunning("GameOverMethod"));
    EXPECT_EQ(fx.game().device().vibrations, 5) << "the menu turns vibration on by default";
}

TEST_F(LevelTest, WrongTapsVibrateOnlyWhileTheSwitchIsOn) {
    fx.store().setString("Vibrate", "Off");
    tapWorld("Camera1", plainUpper());
    EXPECT_EQ(fx.game().device().vibrations, 0);
    fx.store().setString("Vibrate", "On");
    tapWorld("Camera1", plainUpper());
    EXPECT_EQ(fx.game().device().vibrations, 1);
}

TEST_F(LevelTest, ADragCostsNothingAndATapOnNothingOnlyGivesFeedback) {
    fx.game().drag(seenAt("Camera1", plainUpper()), seenAt("Camera1", {-2.5f, 5.5f, 0}), 5);
    EXPECT_EQ(controller->live, 5);

    // Beside the picture, in the thin margin the upper camera shows around it: no collider.
    const Vec2 beside = seenAt("Camera1", {-3.63f, 3.5f, 0});
    ASSERT_TRUE(camera("Camera1").pixelRect().contains(beside));
    fx.tap(beside);
    EXPECT_EQ(controller->live, 5);
    SceneObject& miss = *fx.find("Game/Miss");
    const Vec3 at = camera("Camera1").screenToWorldPoint({beside.x, beside.y, 0});
    EXPECT_NEAR(miss.position().x, at.x, 1e-4f);
    EXPECT_NEAR(miss.position().y, at.y, 1e-4f);
    EXPECT_FLOAT_EQ(miss.position().z, -1.1f);
    EXPECT_TRUE(miss.get<Animation>()->isPlaying());
}

TEST_F(LevelTest, ATapOnTheHeaderOrTheFooterOffTheirButtonsDoesNothing) {
    // Points of the two bars (720 x 1400 screen pixels) that no button covers, one above the
    // tap band's limit and one inside it for each bar.
    const Vec2 points[] = {{200, 1390}, {700, 1290}, {380, 1300}, // The header.
                           {60, 100},   {660, 20},   {360, 125}}; // The footer.
    SceneObject& miss = *fx.find("Game/Miss");
    const Vec3 missAt = miss.position();
    auto* buzzer = fx.find("/WrongSounds")->get<AudioSource>();
    const std::uint32_t buzzes = buzzer->playSerial();
    const std::size_t logged = fx.engine().log().texts().size();
    for (Vec2 p : points) {
        fx.tap(p);
        EXPECT_EQ(buzzer->playSerial(), buzzes) << p.x << ", " << p.y;
        EXPECT_EQ(miss.position(), missAt) << p.x << ", " << p.y;
        EXPECT_EQ(controller->live, 5) << p.x << ", " << p.y;
        EXPECT_EQ(fx.engine().log().texts().size(), logged) << "nothing was tapped";
    }
    // Just inside either picture's view (in the margin it shows around the picture) a tap is
    // judged again.
    fx.tap(seenAt("Camera1", {-3.63f, 3.5f, 0}));
    EXPECT_EQ(buzzer->playSerial(), buzzes + 1);
}

/// A press on the upper picture's background, some movements while held, and the release.
struct GestureCase {
    const char* name;
    std::vector<Vec2> moves; // Offsets from the press, screen pixels, one frame each.
    Vec2 release;            // Offset from the press.
    bool secondTouch;        // A second finger comes down while the pointer is held.
    float wheel;             // A wheel turn while the pointer is held.
    bool costsALife;
};

TEST(TapOrDrag, OnlyATapCostsALife) {
    // The headless screen's density is the default 96 dpi: a tap may move 3 mm, 11.3 pixels.
    const GestureCase cases[] = {
        {"still", {}, {0, 0}, false, 0, true},
        {"a one-pixel jitter on both axes", {{1, -1}}, {1, 1}, false, 0, true},
        {"within the slop", {{6, 5}}, {8, -7}, false, 0, true},
        {"a horizontal drag", {{20, 0}, {40, 0}}, {60, 0}, false, 0, false},
        {"a vertical drag", {{0, -20}, {0, -40}}, {0, -60}, false, 0, false},
        {"out and back to the press", {{30, 0}, {60, 0}, {30, 0}}, {0, 0}, false, 0, false},
        {"a pinch in place", {}, {0, 0}, true, 0, false},
        {"a wheel turn", {}, {0, 0}, false, 1, false},
    };
    for (const GestureCase& c : cases) {
        GameFixture fx;
        fx.load();
        fx.startLevel(1);
        auto* controller = fx.find("Controller")->get<Controller>();
        const Vec3 s = fx.find("Camera1")->get<Camera>()->worldToScreenPoint({-3.0f, 6.0f, 0});
        const Vec2 press{s.x, s.y};
        fx.game().press(press);
        fx.game().step();
        for (Vec2 m : c.moves) {
            fx.game().moveTo(press + m);
            fx.game().step();
        }
        if (c.secondTouch) {
            fx.game().setTouches({Touch{0, press, {}, TouchPhase::Stationary},
                                  Touch{1, press + Vec2{200, 0}, {}, TouchPhase::Began}});
            fx.game().step();
        }
        if (c.wheel != 0) {
            fx.game().wheel(c.wheel);
            fx.game().step();
        }
        fx.game().release(press + c.release);
        fx.game().step();
        EXPECT_EQ(controller->live, c.costsALife ? 4 : 5) << c.name;
        EXPECT_EQ(fx.engine().log().texts().back(), "BG1") << c.name << ": judged on the picture";
    }
}

TEST_F(LevelTest, APanWhenZoomedInCostsNoLifeAndATapAfterItDoes) {
    // Zoomed in on the upper left of the pictures, clear of the edges that push the view back.
    camera("Camera1").orthographicSize = camera("Camera2").orthographicSize = 1.5f;
    fx.find("Camera1")->setPosition({-1.6f, 5.4f, -10});
    fx.find("Camera2")->setPosition({-1.6f, -0.6f, -10});
    const Vec3 before = fx.find("Camera1")->position();
    const Vec2 from = seenAt("Camera1", {-3.0f, 6.4f, 0});
    fx.game().drag(from, from + Vec2{0, 80}, 6);
    EXPECT_NE(fx.find("Camera1")->position().y, before.y) << "the drag panned";
    EXPECT_EQ(controller->live, 5);
    fx.tap(from);
    EXPECT_EQ(controller->live, 4);
}

TEST_F(LevelTest, AReleaseOnThePictureAfterAPressOutsideTheBandCostsNothing) {
    const Vec2 p = seenAt("Camera1", plainUpper());
    fx.game().press({p.x, 1390}); // In the header, above the tap band.
    fx.game().step();
    fx.game().release({p.x, 1390});
    fx.game().step();
    fx.game().press({p.x, 1390});
    fx.game().step();
    fx.game().moveTo(p);
    fx.game().step();
    fx.game().release(p);
    fx.game().step();
    EXPECT_EQ(controller->live, 5);
}

TEST_F(LevelTest, ATapOnTheDifferenceIsJudgedThoughThePictureHolderLiesBeneath) {
    // The scene gives the holder no collider, so a tap on the picture reaches what is on it.
    EXPECT_EQ(fx.find("mainBG")->get<BoxCollider2D>(), nullptr);
    tapWorld("Camera1", spot(3).position());
    EXPECT_EQ(controller->foundObj, 1);
}

TEST_F(LevelTest, ATapReportedOnThePictureHolderIsLoggedAndEndsTheFrame) {
    // A holder that takes the upper camera's taps in place of the upper background.
    SceneObject& holder = *fx.find("mainBG");
    holder.setLayer(8);
    auto& box = holder.add<BoxCollider2D>();
    box.size = {40.0f, 40.0f};
    box.offset = {0.0f, 0.0f};
    fx.find("BG1")->get<BoxCollider2D>()->setEnabled(false);

    const Vec2 p = seenAt("Camera1", plainUpper());
    fx.game().press(p);
    fx.game().step();
    const float before = controller->timer;
    const std::string shown = text("GameTimer");
    fx.game().release(p);
    fx.game().step();
    EXPECT_EQ(fx.engine().log().texts().back(), "mainBG");
    EXPECT_EQ(controller->timer, before) << "the frame ends before the clock runs";
    EXPECT_EQ(text("GameTimer"), shown);
    fx.game().step();
    EXPECT_GT(controller->timer, before) << "the next frame runs as usual";
}

TEST(ClockText, RoundsToWholeSecondsBeforeTheSplit) {
    struct Case {
        float left;
        const char* shown;
    };
    for (Case c : {Case{120.0f, "02 : 00"}, Case{119.6f, "02 : 00"}, Case{119.5f, "02 : 00"},
                   Case{119.4f, "01 : 59"}, Case{59.6f, "01 : 00"}, Case{60.4f, "01 : 00"},
                   Case{59.4f, "00 : 59"}, Case{0.9f, "00 : 01"}, Case{75.4f, "01 : 15"}})
        EXPECT_EQ(clockText(c.left), c.shown) << c.left;
}

TEST(Clock, StartsAtTwoMinutes) {
    GameFixture f;
    f.load();
    EXPECT_EQ(f.findAny("GameTimer")->get<Text>()->text, "02 : 00");
    f.store().setInt("Level", 1);
    f.findAny("/GameScreen")->setActive(true);
    f.game().step(1, 0.0f);
    EXPECT_EQ(f.find("GameTimer")->get<Text>()->text, "02 : 00");
}

// The label changes when the rounded second does, not the truncated one: 0.6 s into the level
// 119.4 s are left, which shows as 01 : 59.
TEST_F(LevelTest, TheClockShowsTheRoundedSecondLeft) {
    const float start = controller->timer;
    fx.game().run(0.4f, 0.1f);
    EXPECT_EQ(text("GameTimer"), "02 : 00");
    fx.game().run(0.2f, 0.1f);
    ASSERT_NEAR(controller->timer - start, 0.6f, 1e-3f);
    EXPECT_EQ(text("GameTimer"), "01 : 59");
}

TEST_F(LevelTest, ALevelLostOnTimeEndsWithTheClockAtZeroAndTheWholeTimePlayed) {
    fx.game().run(118.9f, 0.1f);
    EXPECT_FALSE(controller->gameOver);
    // The last seconds' mark stays with the time.
    EXPECT_EQ(text("GameTimer"), "! 00 : 01");
    fx.game().run(0.2f, 0.1f);
    ASSERT_TRUE(controller->gameOver);
    EXPECT_EQ(text("GameTimer"), "00 : 00");
    fx.game().run(3.0f, 0.1f);
    EXPECT_EQ(text("GameTimer"), "00 : 00");
    EXPECT_EQ(text("GameOver/Panel/TimeUsed/Timer"), "02 : 00");
    EXPECT_EQ(text("GameOver/Panel/Reason"), "Time is up!");
}

TEST_F(LevelTest, TheLevelIsLostASecondBeforeItsClockWouldReachZero) {
    controller->totalTimer = 300.0f;
    controller->timer = 298.99f;
    fx.game().step(1, 0.005f);
    EXPECT_FALSE(controller->gameOver);
    fx.game().step(1, 0.01f);
    EXPECT_TRUE(controller->gameOver);
    EXPECT_EQ(text("GameTimer"), "00 : 00");
}

TEST_F(LevelTest, AWinInTheFrameTheTimeRunsOutHoldsAlone) {
    for (int i = 0; i < 4; ++i)
        tapWorld("Camera1", spot(i).position());
    const Vec2 last = seenAt("Camera1", spot(4).position());
    fx.game().press(last);
    fx.game().step();
    controller->timer = 119.2f; // The clock has passed its limit in the frame of the release.
    fx.game().release(last);
    fx.game().step();
    EXPECT_TRUE(controller->complete);
    EXPECT_FALSE(controller->gameOver);
    fx.game().run(5.0f);
    EXPECT_TRUE(fx.findAny("LevelCompleted")->activeSelf());
    EXPECT_FALSE(fx.findAny("GameOver")->activeSelf());
}

TEST(FoundRing, TheColliderAndTheRingsFollowWhatTheDifferenceDraws) {
    // A 120 × 120 pixel sprite (0.6 units at 200 pixels a unit) whose drawn part is its top
    // left 60 × 30 pixels.
    GameFixture f;
    { std::ofstream(f.assets() / "obj" / "1" / "1.sprite.json") << R"({"drawn": [0, 0, 60, 30]})"; }
    f.load();
    f.startLevel(1);
    auto& controller = *f.find("Controller")->get<Controller>();
    for (int g : {0, 5}) {
        SceneObject& spot = *controller.obj[static_cast<std::size_t>(g)];
        const Bounds box = spot.get<BoxCollider2D>()->bounds();
        const Vec3 at = spot.position();
        EXPECT_NEAR(box.center.x, at.x - 0.15f, 1e-4f) << g;
        EXPECT_NEAR(box.center.y, at.y + 0.225f, 1e-4f) << g;
        EXPECT_NEAR(box.size().x, 0.3f + 0.16f, 1e-4f) << "the drawn width and a margin";
        EXPECT_NEAR(box.size().y, 0.4f, 1e-4f) << "the least side a difference keeps";
    }
    const Vec3 s = f.find("Camera2")->get<Camera>()->worldToScreenPoint(
        controller.obj[5]->position() + Vec3{-0.15f, 0.2f, 0.0f});
    f.tap({s.x, s.y}); // On the drawn part, in the lower picture.
    ASSERT_EQ(controller.foundObj, 1);
    int rings = 0;
    for (const auto& root : f.engine().scene().roots()) {
        if (root->name() != "correctFound" || root->destroyed())
            continue;
        ++rings;
        EXPECT_NEAR(root->position().x, controller.obj[0]->position().x - 0.15f, 1e-4f);
        EXPECT_NEAR(root->get<SpriteRenderer>()->size().x, 0.46f, 1e-4f) << "as wide as the box";
    }
    EXPECT_EQ(rings, 2);
}

struct ZoomedTest : LevelTest {
    /// Zoomed in closest on the upper picture's top-left corner, both cameras in step.
    void zoomIntoTheCorner() {
        const Bounds picture = fx.find("BG1")->get<SpriteRenderer>()->bounds();
        for (std::string_view name : {"Camera1", "Camera2"})
            camera(name).orthographicSize = 1.2f;
        const Bounds view = camera("Camera1").viewVolume();
        const Vec3 by{picture.min().x + view.extents.x - view.center.x,
                      picture.max().y - view.extents.y - view.center.y, 0.0f};
        for (std::string_view name : {"Camera1", "Camera2"})
            camera(name).object().translate(by);
    }
    Vec3 offset() {
        return camera("Camera2").object().position() - camera("Camera1").object().position();
    }
    bool inView(const Bounds& b) {
        const Bounds view = camera("Camera1").viewVolume();
        return view.contains2D(b.min().xy()) && view.contains2D(b.max().xy());
    }
};

TEST_F(ZoomedTest, AHintOutsideTheViewGlidesBothPicturesToItWithinThePicture) {
    zoomIntoTheCorner();
    const Vec3 apart = offset();
    // The first difference not found, outside the corner's view.
    int hinted = -1;
    for (int i = 0; i < 5 && hinted < 0; ++i)
        if (!inView(spot(i).get<BoxCollider2D>()->bounds()))
            hinted = i;
    ASSERT_GE(hinted, 0);
    for (int i = 0; i < hinted; ++i)
        tapWorld("Camera1", spot(i).position()); // Found, in view: the hint goes past them.
    controller->HintButton();
    fx.game().run(0.2f);
    EXPECT_FALSE(inView(spot(hinted).get<BoxCollider2D>()->bounds())) << "a glide, not a jump";
    fx.game().run(0.25f);
    EXPECT_TRUE(inView(spot(hinted).get<BoxCollider2D>()->bounds()));
    EXPECT_NEAR((offset() - apart).length(), 0.0f, 1e-4f) << "both cameras in step";
    EXPECT_FLOAT_EQ(camera("Camera1").orthographicSize, 1.2f) << "at the player's zoom";
    const Bounds picture = fx.find("BG1")->get<SpriteRenderer>()->bounds();
    const Bounds view = camera("Camera1").viewVolume();
    const Vec3 lo = view.min() - picture.min(), hi = picture.max() - view.max();
    EXPECT_GE(std::min({lo.x, lo.y, hi.x, hi.y}), -1e-4f)
        << "within the picture's edges: " << lo.x << " " << lo.y << " " << hi.x << " " << hi.y;

    const Vec3 settled = camera("Camera1").object().position();
    controller->HintButton(); // In view now: nothing moves.
    fx.game().run(0.5f);
    EXPECT_EQ(camera("Camera1").object().position(), settled);
}

TEST_F(ZoomedTest, GameOverZoomsOutBeforeRevealingAndTheResultCanBePutAside) {
    const Vec3 rest = camera("Camera1").object().position();
    const float whole = camera("Camera1").orthographicSize;
    zoomIntoTheCorner();
    controller->live = 0;
    fx.game().step();
    ASSERT_TRUE(controller->gameOver);
    EXPECT_EQ(countNamed("MissedPref"), 0) << "not while zoomed in";
    fx.game().run(0.45f);
    EXPECT_FLOAT_EQ(camera("Camera1").orthographicSize, whole);
    EXPECT_FLOAT_EQ(camera("Camera2").orthographicSize, whole);
    EXPECT_NEAR((camera("Camera1").object().position() - rest).length(), 0.0f, 1e-4f);
    EXPECT_EQ(countNamed("MissedPref"), 10);
    fx.game().run(3.0f);

    SceneObject& result = *fx.findAny("GameOver");
    ASSERT_TRUE(result.activeSelf());
    SceneObject* see = fx.find("GameOver/Panel/SeePictures");
    ASSERT_NE(see, nullptr);
    fx.tap(see->get<RectTransform>()->screenRect().center());
    EXPECT_FALSE(result.activeSelf()) << "put aside";
    fx.game().run(1.0f);
    EXPECT_FALSE(result.activeSelf()) << "until a tap";
    fx.tap(seenAt("Camera1", plainUpper()));
    EXPECT_TRUE(result.activeSelf());
    EXPECT_EQ(controller->live, 0);
}

TEST(StarCount, FiveLessOneForEachCost) {
    struct Case {
        int hints, livesLost;
        float seconds;
        int stars;
    };
    for (Case c : {Case{0, 2, 29.9f, 5}, Case{0, 0, 30.0f, 4}, Case{0, 0, 60.0f, 3},
                   Case{1, 3, 61.0f, 1}, Case{0, 3, 10.0f, 4}, Case{2, 0, 0.0f, 4}})
        EXPECT_EQ(Controller::starCount(c.hints, c.livesLost, c.seconds), c.stars)
            << c.hints << " " << c.livesLost << " " << c.seconds;
}

struct WinTest : LevelTest {
    void winAll() {
        for (int i = 0; i < 5; ++i)
            tapWorld("Camera1", spot(i).position());
    }
    /// Leaves the level through the replay button and plays it again, as a player does.
    void replay() {
        const int level = controller->LevelNo;
        controller->ReplayButton();
        fx.game().step(); // The reload takes effect at the end of this frame.
        fx.startLevel(level);
        controller = fx.find("Controller")->get<Controller>();
        ASSERT_NE(controller, nullptr);
    }
};

TEST_F(WinTest, QuickClicksOnNextStartTheNextLevelWithAllItsLives) {
    // NEXT lies over the next level's lower picture: the clicks after the first land on it
    // while the next level opens.
    struct Case {
        int clicks;
        float apart; // Seconds from one click to the next.
    };
    for (Case c : {Case{2, 0.1f}, Case{4, 0.04f}}) {
        const int level = controller->LevelNo;
        winAll();
        fx.game().run(5.0f);
        SceneObject* next = fx.find("LevelCompleted/Panel/box/next");
        ASSERT_NE(next, nullptr);
        const Vec2 at = next->get<RectTransform>()->screenRect().center();
        ASSERT_NE(pictureCameraAt(fx.engine(), at), nullptr) << "the test needs NEXT on a picture";
        for (int k = 0; k < c.clicks; ++k) {
            fx.game().press(at);
            fx.game().step(1, c.apart / 2);
            fx.game().release(at);
            fx.game().step(1, c.apart / 2);
        }
        fx.game().run(1.0f);
        controller = fx.find("Controller")->get<Controller>();
        ASSERT_EQ(controller->LevelNo, level + 1) << c.clicks << " clicks";
        EXPECT_EQ(controller->live, 5) << c.clicks << " clicks";
        EXPECT_EQ(controller->foundObj, 0);

        // A tap once the level has opened is judged as ever.
        fx.tap(at);
        EXPECT_EQ(controller->live, 4) << "a tap after the opening costs its life";
        controller->live = 5;
    }
}

TEST(LevelOpening, OnlyTheTimeTheLevelIsSeenCountsTowardsItsOpening) {
    // Its first frame may last long (the scene's loading goes into it) and its pictures may be
    // covered while they download: a tap just after either is still in the opening 0.3 s.
    struct Case {
        const char* what;
        float firstFrame;     // Seconds.
        float coveredSeconds; // After the first frame.
    };
    for (const Case c : {Case{"a first frame of half a second", 0.5f, 0.0f},
                         Case{"pictures covered for a second", 1.0f / 60, 1.0f}}) {
        GameFixture f;
        f.load();
        f.store().setString("CoachShown", "On");
        f.store().setInt("Level", 1);
        f.findAny("/HomeMain")->setActive(false);
        f.findAny("/GameScreen")->setActive(true);
        f.game().step(1, c.firstFrame);
        f.engine().setCovered(Cover::Download, c.coveredSeconds > 0);
        f.game().run(c.coveredSeconds);
        f.engine().setCovered(Cover::Download, false);
        auto& controller = *f.find("Controller")->get<Controller>();
        const Vec3 s = f.find("Camera1")->get<Camera>()->worldToScreenPoint({-3.0f, 6.0f, 0.0f});
        f.game().step(3);
        f.tap({s.x, s.y});
        EXPECT_EQ(controller.live, 5) << c.what << ": a tap in the opening";
        f.game().run(0.3f);
        f.tap({s.x, s.y});
        EXPECT_EQ(controller.live, 4) << c.what << ": a tap after it";
    }
}

TEST_F(WinTest, AFindBurstsBrieflyAndAWinCelebratesAsItsStarsComeIn) {
    tapWorld("Camera1", spot(0).position());
    EXPECT_EQ(countNamed("FoundBurst"), 2) << "around both rings";
    fx.game().run(0.45f);
    EXPECT_EQ(countNamed("FoundBurst"), 0) << "gone after 0.4 s";
    EXPECT_EQ(countNamed("correctFound"), 2) << "the rings stay";

    for (int i = 1; i < 5; ++i)
        tapWorld("Camera1", spot(i).position());
    auto& celebration = *fx.findAny("LevelCompleted/Panel/Celebration")->get<Animator>();
    fx.game().run(1.0f + 0.2f * 4);
    EXPECT_FALSE(celebration.enabled()) << "not before the last star";
    fx.game().run(0.25f);
    EXPECT_TRUE(celebration.enabled());
    EXPECT_TRUE(celebration.playing());
}

TEST_F(WinTest, AWinStoresProgressBeforeAnyStarAndRevealsThemInTime) {
    fx.store().setInt("LevelStart1", 4);
    controller->timer = 75.4f - 10 * (1.0f / 60.0f); // The taps take ten frames.
    controller->hintUsed = 1;
    controller->live = 3;
    winAll();
    ASSERT_TRUE(controller->complete);
    fx.game().run(1.0f);
    EXPECT_EQ(fx.store().getString("LevelFinish1"), "Finish");
    EXPECT_EQ(fx.store().getString("LevelUnlock2"), "Unlock");
    EXPECT_EQ(fx.store().getInt("LevelStart1"), 4) << "a 2-star win keeps the best of 4";
    EXPECT_EQ(text("LiveUsed/Score"), "2");
    EXPECT_EQ(text("HintUsed/Score"), "1");
    EXPECT_EQ(text("TimeUsed/Timer"), "01 : 15");
    SceneObject& stars = *fx.find("GameStar");
    EXPECT_NE(stars.child(0)->get<Image>()->sprite, controller->gameStar);
    EXPECT_EQ(fx.find("box/home")->localScale(), (Vec3{0, 0, 0}));
    fx.game().run(0.2f * 2 + 0.05f); // A frame of slack for the waits' rounding.
    // One hint and over 60 seconds: 5 − 1 − 2 = 2 stars.
    for (int j = 0; j < 2; ++j)
        EXPECT_EQ(stars.child(j)->get<Image>()->sprite, controller->gameStar) << j;
    EXPECT_NE(stars.child(2)->get<Image>()->sprite, controller->gameStar);
    EXPECT_TRUE(fx.find("box/home")->get<Animator>()->enabled());
    EXPECT_FALSE(fx.find("box/next")->get<Animator>()->enabled());
    fx.game().run(0.45f);
    EXPECT_TRUE(fx.find("box/next")->get<Animator>()->enabled());
    fx.game().run(0.25f);
    EXPECT_TRUE(controller->sequenceRunning("showAds"));
    EXPECT_FALSE(controller->sequenceRunning("LevelCompleteMethod"));
}

TEST_F(WinTest, AWinWritesFinishThenUnlockThenTheBestStars) {
    std::vector<std::string> writes;
    fx.store().onWrite = [&writes](std::string_view key) { writes.emplace_back(key); };
    winAll();
    fx.game().run(1.05f);
    fx.store().onWrite = nullptr;
    const std::vector<std::string> expected{"LevelFinish1", "LevelUnlock2", "LevelStart1"};
    std::vector<std::string> progress;
    for (const auto& key : writes)
        if (key.rfind("Level", 0) == 0 && key != "Level")
            progress.push_back(key);
    EXPECT_EQ(progress, expected);
}

TEST_F(WinTest, BestStarsOnlyRise) {
    struct Case {
        int stored, earnedLivesLost;
        int expected;
    };
    // Lives lost 0: 5 stars (a quick win); 3 lives lost: 4 stars. One level, replayed.
    for (Case c : {Case{4, 3, 4}, Case{5, 3, 5}, Case{0, 0, 5}}) {
        fx.store().setInt("LevelStart1", c.stored);
        controller->live = controller->totalLive - c.earnedLivesLost;
        winAll();
        fx.game().run(1.1f);
        EXPECT_EQ(fx.store().getInt("LevelStart1"), c.expected) << c.stored;
        replay();
    }
}

TEST_F(WinTest, APauseHoldsTheStarReveal) {
    winAll();
    fx.game().run(1.1f);
    controller->PauseButton();
    EXPECT_TRUE(fx.find("PauseScreen")->activeInHierarchy());
    fx.game().run(5.0f);
    EXPECT_NE(fx.find("GameStar")->child(0)->get<Image>()->sprite, controller->gameStar);
    controller->ResumeButton();
    fx.game().run(0.25f);
    EXPECT_EQ(fx.find("GameStar")->child(0)->get<Image>()->sprite, controller->gameStar);
}

TEST_F(LevelTest, WhilePausedTapsAreIgnoredAndTheClockStands) {
    controller->PauseButton();
    const std::string shown = text("GameTimer");
    tapWorld("Camera1", spot(0).position());
    fx.game().run(2.0f);
    EXPECT_EQ(controller->foundObj, 0);
    EXPECT_EQ(text("GameTimer"), shown);
}

TEST_F(LevelTest, HintMarksTheFirstUnfoundDifferenceOnBothPicturesForTwoSeconds) {
    tapWorld("Camera1", spot(0).position());
    tapWorld("Camera1", spot(1).position());
    controller->HintButton();
    EXPECT_EQ(controller->hintUsed, 1);
    std::vector<Vec3> marks;
    for (const auto& root : fx.engine().scene().roots())
        if (root->name() == "HintPref1" && !root->destroyed())
            marks.push_back(root->position());
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_NEAR(marks[0].x, spot(2).get<BoxCollider2D>()->bounds().center.x, 1e-5f);
    EXPECT_NEAR(marks[1].y, spot(7).get<BoxCollider2D>()->bounds().center.y, 1e-5f);
    fx.game().run(1.9f);
    EXPECT_EQ(countNamed("HintPref1"), 2);
    fx.game().run(0.2f);
    EXPECT_EQ(countNamed("HintPref1"), 0);
    EXPECT_EQ(controller->foundObj, 2) << "a hint does not find";
}

TEST_F(WinTest, AHintWithNothingLeftStillCounts) {
    winAll();
    controller->HintButton();
    EXPECT_EQ(countNamed("HintPref1"), 0);
    EXPECT_EQ(controller->hintUsed, 1);
    fx.game().run(1.1f);
    EXPECT_EQ(fx.store().getInt("LevelStart1"), 4) << "the late hint still costs a star";
}

TEST_F(LevelTest, TheAdvertDialogMovesThroughItsThreeStates) {
    SceneObject& offer = *fx.findAny("AdPopUpScreen");
    SceneObject& notice = *fx.findAny("NotLoaded");
    controller->WarchAds();
    EXPECT_TRUE(controller->popUp);
    EXPECT_TRUE(offer.activeSelf());
    controller->YesButton();
    EXPECT_TRUE(controller->popUp);
    EXPECT_FALSE(offer.activeSelf());
    EXPECT_TRUE(notice.activeSelf());
    const float before = controller->timer;
    fx.game().run(1.0f);
    EXPECT_EQ(controller->timer, before) << "the clock stands while the dialog is open";
    controller->ClosePopUp();
    EXPECT_FALSE(controller->popUp);
    EXPECT_FALSE(notice.activeSelf());
    fx.game().run(1.0f);
    EXPECT_GT(controller->timer, before);
}

TEST_F(LevelTest, ExtraTimeUsesTheAllowanceOrOffersTheAdvert) {
    EXPECT_EQ(text("MoreTime/Text"), "0") << "a fresh install has no allowance";
    controller->MoreTime();
    EXPECT_TRUE(controller->popUp);
    EXPECT_TRUE(fx.findAny("AdPopUpScreen")->activeSelf());
    EXPECT_EQ(fx.store().entries().count("MoreTime"), 0u) << "nothing stored on a fresh install";
    controller->ClosePopUp();

    fx.store().setInt("MoreTime", 2);
    controller->timer = 100.0f;
    controller->MoreTime();
    EXPECT_EQ(fx.store().getInt("MoreTime"), 1);
    EXPECT_EQ(text("MoreTime/Text"), "1");
    EXPECT_FLOAT_EQ(controller->timer, 100.0f) << "the seconds played count in full";
    fx.game().step(1, 0.0f);
    EXPECT_EQ(text("GameTimer"), "00 : 50") << "30 seconds more on the clock";
    EXPECT_FALSE(controller->gameOver);

    controller->timer = 3.0f; // 01 : 57 left on the level's first clock.
    controller->totalTimer = 120.0f;
    controller->MoreTime();
    fx.game().step(1, 0.0f);
    EXPECT_EQ(text("GameTimer"), "02 : 27") << "beyond two minutes";
    EXPECT_EQ(text("MoreTime/Text"), "0");
}

TEST(ExtraTime, TheButtonShowsTheAllowanceFromTheLevelsStart) {
    GameFixture f;
    f.load();
    f.store().setInt("MoreTime", 3);
    f.startLevel(1);
    EXPECT_EQ(f.find("MoreTime/Text")->get<Text>()->text, "3");
}

TEST_F(LevelTest, LeavingButtonsWriteTheirFlagsAndReload) {
    for (const char* level : {"7", "100"}) // Levels past the fixture's art need a sprite.
        test_support::writePngHeader(fx.assets() / "obj" / level / "1.png", 120, 120);
    controller->NextButton();
    EXPECT_EQ(fx.store().getInt("Level"), 2);
    EXPECT_EQ(fx.store().getInt("Restart"), 1);
    fx.game().step();
    EXPECT_EQ(fx.find("Controller"), nullptr) << "the reload brings a fresh, hidden game screen";

    fx.store().setInt("Level", 100);
    fx.startLevel(100);
    auto* last = fx.find("Controller")->get<Controller>();
    last->NextButton();
    EXPECT_EQ(fx.store().getInt("Level"), 100);
    fx.game().step();
    fx.startLevel(7);
    auto* replay = fx.find("Controller")->get<Controller>();
    replay->ReplayButton();
    EXPECT_EQ(fx.store().getInt("Level"), 7);
    fx.game().step();
    fx.startLevel(3);
    fx.find("Controller")->get<Controller>()->GotoLevels();
    EXPECT_EQ(fx.store().getInt("ShowLevel"), 1);
}

TEST_F(LevelTest, TheBackKeyPausesClosesTheDialogOnTopAndLeavesTheResult) {
    const auto back = [&] {
        fx.game().backKey();
        fx.game().step();
    };
    back();
    EXPECT_TRUE(controller->popUp);
    EXPECT_TRUE(fx.find("PauseScreen") != nullptr) << "a back during play pauses";
    back();
    EXPECT_FALSE(controller->popUp);
    EXPECT_EQ(fx.find("PauseScreen"), nullptr);

    controller->WarchAds();
    back();
    EXPECT_FALSE(controller->popUp);
    EXPECT_FALSE(fx.findAny("AdPopUpScreen")->activeSelf());
    controller->WarchAds();
    controller->YesButton(); // No advert ready: the notice.
    back();
    EXPECT_FALSE(fx.findAny("NotLoaded")->activeSelf());
    EXPECT_FALSE(controller->popUp);

    for (int k = 0; k < 5; ++k)
        tapWorld("Camera1", plainUpper());
    ASSERT_TRUE(controller->gameOver);
    back();
    EXPECT_FALSE(controller->popUp) << "no pause once the level is decided";
    EXPECT_EQ(fx.store().getInt("ShowLevel"), 0);
    fx.game().run(3.0f);
    ASSERT_TRUE(fx.find("GameOver") != nullptr);
    back();
    EXPECT_EQ(fx.store().getInt("ShowLevel"), 1) << "from the result to the level list";
}

TEST_F(LevelTest, DialogsThatStopTheClockHideThePictures) {
    const auto picturesShown = [&] {
        return camera("Camera1").isActiveAndEnabled() && camera("Camera2").isActiveAndEnabled();
    };
    ASSERT_TRUE(picturesShown());
    controller->PauseButton();
    EXPECT_FALSE(camera("Camera1").isActiveAndEnabled());
    EXPECT_FALSE(camera("Camera2").isActiveAndEnabled());
    controller->ResumeButton();
    EXPECT_TRUE(picturesShown());
    controller->WarchAds();
    EXPECT_FALSE(picturesShown()) << "the advert dialog stops the clock too";
    controller->ClosePopUp();
    EXPECT_TRUE(picturesShown());
    tapWorld("Camera1", spot(0).position());
    EXPECT_EQ(controller->foundObj, 1) << "taps are judged again";
}

TEST_F(LevelTest, InTheLastTenSecondsTheClockTurnsRedBeatsAndTicks) {
    SceneObject& badge = *fx.find("TimerBadge");
    auto& clock = *fx.find("GameTimer")->get<Text>();
    const Color white = clock.color;
    auto* ticks = fx.find("/LowTimeSounds")->get<AudioSource>();
    controller->timer = 109.0f;
    fx.game().run(0.9f, 0.1f);
    EXPECT_EQ(clock.color, white) << "10.1 seconds left";
    EXPECT_FALSE(badge.get<Animator>()->enabled());
    EXPECT_EQ(ticks->playSerial(), 0u);

    fx.game().run(0.2f, 0.1f);
    EXPECT_NE(clock.color, white);
    EXPECT_GT(clock.color.r, 0.9f);
    EXPECT_LT(clock.color.g, 0.6f) << "a light red";
    EXPECT_TRUE(badge.get<Animator>()->playing());
    EXPECT_EQ(ticks->playSerial(), 1u);
    float largest = 0;
    for (int frame = 0; frame < 10; ++frame) { // One second.
        fx.game().step(1, 0.1f);
        largest = std::max(largest, badge.localScale().x);
    }
    EXPECT_GT(largest, 1.1f) << "the badge beats";
    fx.game().run(2.5f, 0.1f);
    EXPECT_EQ(ticks->playSerial(), 4u) << "a tick each second";

    // A dialog stops the clock, and its warning with it; closing the dialog starts both again.
    controller->WarchAds();
    fx.game().run(1.0f, 0.1f);
    EXPECT_FALSE(badge.get<Animator>()->enabled());
    EXPECT_EQ(badge.localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(ticks->playSerial(), 4u);
    controller->ClosePopUp();
    fx.game().step(1, 0.1f);
    EXPECT_TRUE(badge.get<Animator>()->playing());

    // Extra time takes the clock out of its last seconds.
    fx.store().setInt("MoreTime", 1);
    controller->MoreTime();
    fx.game().step(1, 0.0f);
    EXPECT_EQ(clock.color, white);
    EXPECT_FALSE(badge.get<Animator>()->enabled());
    EXPECT_EQ(badge.localScale(), (Vec3{1, 1, 1}));

    // Run out: the beat stops once the level is lost, the red stays.
    fx.game().run(40.0f, 0.1f);
    ASSERT_TRUE(controller->gameOver);
    EXPECT_FALSE(badge.get<Animator>()->enabled());
    EXPECT_NE(clock.color, white);
}

TEST_F(LevelTest, TheLastSecondsTickOnlyWhileTheSoundIsOn) {
    fx.store().setString("Sound", "Off");
    controller->timer = 112.0f;
    fx.game().run(1.0f, 0.1f);
    auto* ticks = fx.find("/LowTimeSounds")->get<AudioSource>();
    EXPECT_TRUE(ticks->mute);
    EXPECT_FLOAT_EQ(ticks->effectiveVolume(), 0.0f);
}

TEST_F(LevelTest, AGameOverShowsTheMissedDifferencesThenSaysWhy) {
    tapWorld("Camera1", spot(1).position()); // Found: no ring on it.
    for (int k = 0; k < 5; ++k)
        tapWorld("Camera1", plainUpper());
    ASSERT_TRUE(controller->gameOver);
    fx.game().step();
    std::vector<SceneObject*> rings;
    for (const auto& root : fx.engine().scene().roots())
        if (root->name() == "MissedPref" && !root->destroyed())
            rings.push_back(root.get());
    ASSERT_EQ(rings.size(), 8u) << "four missed differences, each on both pictures";
    int upper = 0;
    for (SceneObject* r : rings)
        upper += r->layer() == spot(0).layer();
    EXPECT_EQ(upper, 4);
    EXPECT_EQ(fx.find("GameOver"), nullptr) << "the pictures first";
    fx.game().run(1.8f);
    EXPECT_EQ(fx.find("GameOver"), nullptr);
    fx.game().run(0.3f);
    ASSERT_NE(fx.find("GameOver"), nullptr);
    EXPECT_EQ(text("GameOver/Panel/Reason"), "Out of lives!");
    // The buttons come in one by one: one whose entrance has not begun is not seen yet.
    for (const char* b : {"GameOver/Panel/box/replay", "GameOver/Panel/box/next"}) {
        EXPECT_FALSE(fx.find(b)->get<Animator>()->enabled()) << b;
        EXPECT_EQ(fx.find(b)->localScale(), (Vec3{0, 0, 0})) << b;
    }
    fx.game().run(0.8f);
    for (const char* b : {"home", "replay", "next"})
        EXPECT_EQ(fx.find(std::string("GameOver/Panel/box/") + b)->localScale(), (Vec3{1, 1, 1}))
            << b;
}

TEST_F(LevelTest, ALevelLostOnTheClockSaysTheTimeIsUp) {
    controller->timer = 119.5f;
    fx.game().run(2.5f);
    ASSERT_NE(fx.find("GameOver"), nullptr);
    EXPECT_EQ(text("GameOver/Panel/Reason"), "Time is up!");
    // Trying again is the screen's primary button; the level list is secondary.
    EXPECT_EQ(fx.find("GameOver/Panel/box/replay")->get<Image>()->sprite->path, "ui/button_round");
    EXPECT_EQ(fx.find("GameOver/Panel/box/next")->get<Image>()->sprite->path,
              "ui/button_round_secondary");
}

TEST_F(LevelTest, TheBannerShowsTheLevelForAMoment) {
    EXPECT_TRUE(fx.find("BlinkObj") != nullptr);
    EXPECT_EQ(text("LevelNo"), "LEVEL 1");
    fx.game().run(1.6f);
    EXPECT_EQ(fx.find("BlinkObj"), nullptr);
}

TEST(LevelSetup, AStoredLevelOutsideTheTablePlaysTheNearestLevel) {
    for (int stored : {0, -1, 101}) {
        GameFixture f({100, 5});
        f.load();
        f.startLevel(stored);
        auto* c = f.find("Controller")->get<Controller>();
        EXPECT_EQ(c->LevelNo, stored > 100 ? 100 : 1) << stored;
        EXPECT_EQ(c->totaObj, 5);
        EXPECT_FALSE(c->complete);
    }
}

TEST(LevelSetup, MoreSpritesThanPositionsPlaysTheOnesThatFit) {
    GameFixture f({1, 7});
    f.load();
    f.startLevel(1);
    auto* c = f.find("Controller")->get<Controller>();
    EXPECT_EQ(c->totaObj, 5);
    EXPECT_TRUE(f.game().diagnostics().contains("7 difference sprites"));
}

TEST(LevelSetup, ALevelWithoutDifferenceSpritesIsLeftUnwonForTheLevelList) {
    for (const bool folderMissing : {false, true}) {
        GameFixture f({1, 0});
        if (folderMissing)
            std::filesystem::remove_all(f.assets() / "obj" / "1");
        f.load();
        f.startLevel(1); // Its setup asks for the reload at once.
        EXPECT_EQ(f.find("Controller"), nullptr) << "the main scene was reloaded";
        int aboutTheLevel = 0;
        for (const std::string& line : f.game().diagnostics().lines)
            aboutTheLevel += line.find("obj/1") != std::string::npos;
        EXPECT_EQ(aboutTheLevel, 1);
        EXPECT_TRUE(f.game().diagnostics().contains(
            "level 1 cannot be played: there are no difference sprites under obj/1"));
        f.game().run(2.0f); // Past the level-complete sequence's first wait.
        EXPECT_TRUE(f.find("/HomeMain/HomeScreen") != nullptr) << "showing the level list";
        EXPECT_EQ(f.store().getString("LevelFinish1"), "");
        EXPECT_EQ(f.store().getString("LevelUnlock2"), "");
        EXPECT_EQ(f.store().getInt("LevelStart1"), 0);
        EXPECT_EQ(f.store().getInt("AdsToShow"), 0);
    }
}

// --- the first-start coach -------------------------------------------------------------------

struct CoachTest : ::testing::Test {
    GameFixture fx;

    Controller& start(int level) {
        fx.load();
        fx.startLevel(level, true); // Past the level's opening 0.3 s.
        return *fx.find("Controller")->get<Controller>();
    }
    bool coachShown() { return fx.find("/GameScreen/GameCanvas/Coach") != nullptr; }
};

TEST_F(CoachTest, OnTheFirstStartOfLevelOneTheClockWaitsForTheCoachToGoAfterFourSeconds) {
    Controller* c = &start(1);
    ASSERT_TRUE(coachShown());
    EXPECT_EQ(fx.store().getString("CoachShown"), "On");
    fx.game().run(3.55f); // 3.9 s of the level.
    EXPECT_EQ(c->timer, 0.0f) << "the clock waits while the coach shows";
    EXPECT_EQ(fx.find("GameTimer")->get<Text>()->text, "02 : 00");
    fx.game().run(0.2f); // 4.1 s.
    EXPECT_GT(c->timer, 0.0f) << "the clock starts as the coach goes";
    EXPECT_LT(c->timer, 0.15f);
    fx.game().run(0.5f); // Its fade.
    EXPECT_FALSE(coachShown());

    // Level 1 started again, as its replay does: no coach, the clock runs at once.
    c = &start(1);
    EXPECT_FALSE(coachShown());
    fx.game().run(1.0f);
    EXPECT_NEAR(c->timer, 1.0f, 0.02f);
}

TEST_F(CoachTest, TheFirstTapSendsItAwayAndIsJudgedAsAnyOther) {
    struct Case {
        bool onDifference;
        int found, lives;
    };
    for (Case k : {Case{true, 1, 5}, Case{false, 0, 4}}) {
        fx.store().setString("CoachShown", "");
        Controller& first = start(1);
        ASSERT_TRUE(coachShown());
        const Vec3 world = k.onDifference ? first.obj[0]->position() : Vec3{-3.0f, 6.0f, 0.0f};
        const Vec3 s = fx.find("Camera1")->get<Camera>()->worldToScreenPoint(world);
        fx.tap({s.x, s.y});
        EXPECT_EQ(first.foundObj, k.found);
        EXPECT_EQ(first.live, k.lives);
        fx.game().run(1.0f);
        EXPECT_FALSE(coachShown());
        EXPECT_GT(first.timer, 0.9f) << "the clock runs from the tap";
    }
}

TEST_F(CoachTest, AClickLeftFromTheScreenBeforeNeitherSendsItAwayNorCounts) {
    fx.load();
    fx.store().setInt("Level", 1);
    fx.findAny("/HomeMain")->setActive(false);
    fx.findAny("/GameScreen")->setActive(true);
    fx.game().step();
    auto& c = *fx.find("Controller")->get<Controller>();
    const Vec3 s = fx.find("Camera1")->get<Camera>()->worldToScreenPoint({-3.0f, 6.0f, 0.0f});
    fx.game().step(6); // 0.1 s into the level: the second click of a double click on PLAY.
    fx.tap({s.x, s.y});
    EXPECT_TRUE(coachShown());
    EXPECT_EQ(c.live, 5);
    EXPECT_EQ(c.timer, 0.0f);
}

TEST_F(CoachTest, ItIsForLevelOneOnly) {
    start(2);
    EXPECT_FALSE(coachShown());
    EXPECT_EQ(fx.store().getString("CoachShown"), "");
}

TEST_F(CoachTest, UnderReducedMotionItOnlyFades) {
    for (const bool reduced : {false, true}) {
        fx.store().setString("CoachShown", "");
        fx.store().setString("ReduceMotion", reduced ? "On" : "Off");
        start(1); // 0.3 s into its 0.35 s entrance.
        SceneObject* coach = fx.find("/GameScreen/GameCanvas/Coach");
        ASSERT_NE(coach, nullptr);
        EXPECT_GT(coach->part<Text>("Label").color.a, 0.9f) << "faded in";
        if (reduced)
            EXPECT_FLOAT_EQ(coach->localScale().x, 1.0f) << "at rest";
        else
            EXPECT_NE(coach->localScale().x, 1.0f) << "still growing";

        fx.game().run(3.9f); // 4.2 s: half-way through its going.
        ASSERT_TRUE(coachShown());
        EXPECT_LT(coach->part<Text>("Label").color.a, 0.9f) << "fading out";
        EXPECT_FLOAT_EQ(coach->localScale().x, 1.0f);
    }
}

} // namespace
