// The two pictures as a pair: every copy of a difference finds it on both, a tap on one picture
// never reaches the other where they overlap in the world, and pausing holds the level as it is
// (taps, the clock, pan and zoom, the markers' lives) until play resumes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "game/controller.h"
#include "platform/ui/rect_transform.h"
#include "platform/world/camera.h"
#include "platform/world/physics.h"
#include "support/game_fixture.h"

using namespace platform;
using test_support::GameFixture;
using test_support::LevelArt;

namespace {

Controller& controllerOf(GameFixture& fx) {
    return *fx.find("Controller")->get<Controller>();
}

Camera& cameraOf(GameFixture& fx, std::string_view name) {
    return *fx.find(name)->get<Camera>();
}

Vec2 seenAt(GameFixture& fx, std::string_view camera, Vec3 world) {
    const Vec3 s = cameraOf(fx, camera).worldToScreenPoint(world);
    return {s.x, s.y};
}

BoxCollider2D& colliderOf(const ObjectRef& o) {
    return *o.get()->get<BoxCollider2D>();
}

/// The live clones named `name` (markers are clones at the scene's root).
std::vector<SceneObject*> clonesNamed(GameFixture& fx, std::string_view name) {
    std::vector<SceneObject*> found;
    for (const auto& root : fx.engine().scene().roots())
        if (root->name() == name && !root->destroyed())
            found.push_back(root.get());
    return found;
}

/// A tap in the middle of a widget, as a finger gives it.
void click(GameFixture& fx, std::string_view name) {
    SceneObject* o = fx.find(name);
    ASSERT_NE(o, nullptr) << name << " is not on screen";
    fx.tap(o->get<RectTransform>()->screenRect().center());
}

// --- every copy of a difference ----------------------------------------------------------

TEST(LowerCopies, EachOfTheTwoNCopiesFindsItsDifferenceOnBothPictures) {
    for (const int n : {5, 3}) {
        GameFixture fx(LevelArt{1, n});
        for (int g = 0; g < 2 * n; ++g) {
            SCOPED_TRACE("n = " + std::to_string(n) + ", copy " + std::to_string(g));
            fx.load();
            fx.startLevel(1);
            Controller& c = controllerOf(fx);
            ASSERT_EQ(c.totaObj, n);
            const auto copy = static_cast<std::size_t>(g);
            const auto twin = static_cast<std::size_t>(g < n ? g + n : g - n);

            fx.tap(seenAt(fx, g < n ? "Camera1" : "Camera2", c.obj[copy]->position()));

            EXPECT_EQ(c.foundObj, 1);
            EXPECT_EQ(c.live, c.totalLive);
            EXPECT_FALSE(colliderOf(c.obj[copy]).enabled());
            EXPECT_FALSE(colliderOf(c.obj[twin]).enabled());
            for (std::size_t k = 0; k < static_cast<std::size_t>(2 * n); ++k) {
                if (k != copy && k != twin) {
                    EXPECT_TRUE(colliderOf(c.obj[k]).enabled()) << "copy " << k;
                }
            }
            // One marker on each copy, at the centre of its collider.
            const auto marks = clonesNamed(fx, "correctFound");
            ASSERT_EQ(marks.size(), 2u);
            for (std::size_t at : {copy, twin}) {
                const Vec3 centre = colliderOf(c.obj[at]).bounds().center;
                const bool marked = std::any_of(marks.begin(), marks.end(), [&](SceneObject* m) {
                    return std::abs(m->position().x - centre.x) < 1e-4f &&
                           std::abs(m->position().y - centre.y) < 1e-4f;
                });
                EXPECT_TRUE(marked) << "no marker on copy " << at;
            }
        }
    }
}

// --- the seam where the pictures overlap in the world ------------------------------------

TEST(Seam, ATapOnTheLowerPictureNeverFindsAnUpperDifferenceWhereThePicturesOverlap) {
    // The lower picture lies 6 world units below the upper one and both are 7 tall: they share
    // world y 0 to 1, where the bottom of the upper picture meets the top of the lower one.
    GameFixture fx(LevelArt{100, 5});
    int checked = 0;
    for (int level = 1; level <= 100; ++level) {
        fx.load();
        fx.startLevel(level);
        Controller& c = controllerOf(fx);
        for (int i = 0; i < c.totaObj; ++i) {
            const Vec3 upper = c.obj[static_cast<std::size_t>(i)]->position();
            if (upper.y < 0.0f || upper.y > 1.0f)
                continue;
            // What lies there on the lower picture decides: a lower copy is found, the plain
            // picture costs a life.
            bool onLowerCopy = false;
            for (int k = 0; k < c.totaObj; ++k)
                onLowerCopy |= colliderOf(c.obj[static_cast<std::size_t>(k + c.totaObj)])
                                   .bounds()
                                   .contains2D(upper.xy());
            const int found = c.foundObj;
            const int lives = c.live;
            fx.tap(seenAt(fx, "Camera2", upper));
            SCOPED_TRACE("level " + std::to_string(level) + ", difference " + std::to_string(i));
            EXPECT_TRUE(colliderOf(c.obj[static_cast<std::size_t>(i)]).enabled())
                << "the upper difference was found through the lower picture";
            EXPECT_EQ(c.foundObj, found + (onLowerCopy ? 1 : 0));
            EXPECT_EQ(c.live, lives - (onLowerCopy ? 0 : 1));
            ++checked;
        }
    }
    EXPECT_GT(checked, 10) << "the table should put a good number of differences there";
}

// --- pause and resume --------------------------------------------------------------------

struct PauseTest : ::testing::Test {
    GameFixture fx;
    Controller* c = nullptr;

    void SetUp() override {
        fx.load();
        fx.startLevel(1);
        c = &controllerOf(fx);
    }
    void pause() {
        click(fx, "Pause");
        ASSERT_TRUE(c->popUp);
    }
    void resume() { click(fx, "Resume"); }
    /// A plain point of the upper picture, away from level 1's differences.
    Vec3 plainUpper() const { return {-3.0f, 6.0f, 0.0f}; }
};

TEST_F(PauseTest, AfterResumeTapsAreJudgedTheClockRunsAndADragPans) {
    pause();
    fx.game().run(3.0f);
    resume();
    EXPECT_FALSE(c->popUp);

    fx.tap(seenAt(fx, "Camera1", c->obj[2]->position()));
    EXPECT_EQ(c->foundObj, 1) << "a tap after resume finds its difference";

    const float timer = c->timer;
    fx.game().run(1.0f);
    EXPECT_NEAR(c->timer, timer + 1.0f, 1e-3f) << "the clock runs again";

    Camera& upper = cameraOf(fx, "Camera1");
    Camera& lower = cameraOf(fx, "Camera2");
    upper.orthographicSize = lower.orthographicSize = 1.5f; // Zoomed in: a drag pans.
    const Vec3 before = upper.object().position();
    // A plain point that the zoomed-in view still shows.
    const Vec3 plainInView{-1.0f, 4.3f, 0.0f};
    fx.game().drag(seenAt(fx, "Camera1", plainInView),
                   seenAt(fx, "Camera1", plainInView) + Vec2{-40, 20}, 4);
    EXPECT_FALSE(upper.object().position() == before) << "a drag pans again";
}

TEST_F(PauseTest, MarkersLiveTheirGameTimeWhateverPauseFallsInBetween) {
    fx.tap(seenAt(fx, "Camera1", plainUpper())); // A wrong tap: its mark lives 1 s.
    c->HintButton();                             // The hint marks live 2 s.
    ASSERT_EQ(clonesNamed(fx, "WrongTap").size(), 1u);
    ASSERT_EQ(clonesNamed(fx, "HintPref1").size(), 2u);
    const float shown = fx.engine().time().time;

    fx.game().run(0.5f);
    pause();
    fx.game().run(10.0f); // Longer than either life, in real time.
    EXPECT_EQ(clonesNamed(fx, "WrongTap").size(), 1u) << "a paused mark stays";
    EXPECT_EQ(clonesNamed(fx, "HintPref1").size(), 2u);
    resume();

    const auto runUntil = [&](float gameSeconds) {
        fx.game().run(shown + gameSeconds - fx.engine().time().time);
    };
    runUntil(0.95f);
    EXPECT_EQ(clonesNamed(fx, "WrongTap").size(), 1u);
    runUntil(1.05f);
    EXPECT_TRUE(clonesNamed(fx, "WrongTap").empty()) << "gone after 1 s of game time";
    runUntil(1.95f);
    EXPECT_EQ(clonesNamed(fx, "HintPref1").size(), 2u);
    runUntil(2.05f);
    EXPECT_TRUE(clonesNamed(fx, "HintPref1").empty()) << "gone after 2 s of game time";
}

} // namespace
