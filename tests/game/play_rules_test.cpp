// Standard and relaxed play side by side on the real main scene, headless: the same tap
// sequences played under both rules, and what each leaves (lives, cooldown, differences found).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/controller.h"
#include "platform/ui/widgets.h"
#include "platform/world/camera.h"
#include "platform/world/physics.h"
#include "support/game_fixture.h"

using namespace platform;
using test_support::GameFixture;

namespace {

// The headless screen's density is the default 96 dpi: 3.78 pixels a millimetre.
constexpr float kPixelsPerMm = 96.0f / 25.4f;

struct Play {
    explicit Play(bool relaxed) {
        fx.load();
        fx.store().setString("Relaxed", relaxed ? "On" : "Off");
        fx.startLevel(1);
        controller = fx.find("Controller")->get<Controller>();
    }

    GameFixture fx;
    Controller* controller = nullptr;

    Camera& upper() { return *fx.find("Camera1")->get<Camera>(); }
    SceneObject& spot(int index) { return *controller->obj[static_cast<std::size_t>(index)].get(); }
    /// Difference `index`'s collider on the upper picture, in screen pixels: x0, x1, centre y.
    struct Box {
        float left, right, y;
    };
    Box box(int index) {
        const Bounds b = spot(index).get<BoxCollider2D>()->bounds();
        const Vec3 a = upper().worldToScreenPoint(b.min());
        const Vec3 c = upper().worldToScreenPoint(b.max());
        return {a.x, c.x, (a.y + c.y) / 2};
    }
    int rings() {
        int n = 0;
        for (const auto& root : fx.engine().scene().roots())
            n += root->name() == "CooldownRing" && root->activeSelf() && !root->destroyed();
        return n;
    }
    bool cooling() { return controller->rules().cooldownLeft(fx.engine().time().time) > 0.0f; }
};

enum class Do {
    Miss,       // A tap on the upper picture far from every difference.
    Find0,      // A tap on the middle of difference 0 on the upper picture.
    Find0Lower, // A tap on difference 0's copy on the lower picture.
    Edge0,      // A tap 2 px inside the right edge of difference 0.
    Beside0,    // A tap 3 px outside its right edge: within 3 mm of Edge0.
    Near1,      // A tap 1 mm right of difference 1's collider.
    Far1,       // A tap 4 mm right of difference 1's collider.
    Wait,       // Frames pass for `seconds`.
};

struct Step {
    Do what;
    float seconds = 0.0f;
};

struct Outcome {
    int lives;
    bool cooling;
    int found;
};

struct Row {
    const char* name;
    std::vector<Step> steps;
    Outcome standard;
    Outcome relaxed;
};

void play(Play& p, const Step& s) {
    const Play::Box b0 = p.box(0), b1 = p.box(1);
    switch (s.what) {
    case Do::Miss: {
        const Vec3 w = p.upper().worldToScreenPoint({-3.0f, 6.0f, 0.0f});
        p.fx.tap({w.x, w.y});
        break;
    }
    case Do::Find0: {
        const Vec3 w = p.upper().worldToScreenPoint(p.spot(0).position());
        p.fx.tap({w.x, w.y});
        break;
    }
    case Do::Find0Lower: {
        Camera& lower = *p.fx.find("Camera2")->get<Camera>();
        const Vec3 w = lower.worldToScreenPoint(p.spot(5).position());
        p.fx.tap({w.x, w.y});
        break;
    }
    case Do::Edge0:
        p.fx.tap({b0.right - 2.0f, b0.y});
        break;
    case Do::Beside0:
        p.fx.tap({b0.right + 3.0f, b0.y});
        break;
    case Do::Near1:
        p.fx.tap({b1.right + 1.0f * kPixelsPerMm, b1.y});
        break;
    case Do::Far1:
        p.fx.tap({b1.right + 4.0f * kPixelsPerMm, b1.y});
        break;
    case Do::Wait:
        p.fx.game().run(s.seconds);
        break;
    }
}

const std::vector<Row> kRows = {
    {"a miss", {{Do::Miss}}, {4, false, 0}, {5, true, 0}},
    {"the cooldown ends", {{Do::Miss}, {Do::Wait, 0.7f}}, {4, false, 0}, {5, false, 0}},
    {"a find during the cooldown",
     {{Do::Miss}, {Do::Wait, 0.3f}, {Do::Find0}},
     {4, false, 1},
     {5, true, 0}},
    {"a find after the cooldown",
     {{Do::Miss}, {Do::Wait, 0.7f}, {Do::Find0}},
     {4, false, 1},
     {5, false, 1}},
    {"five misses",
     {{Do::Miss},
      {Do::Wait, 0.7f},
      {Do::Miss},
      {Do::Wait, 0.7f},
      {Do::Miss},
      {Do::Wait, 0.7f},
      {Do::Miss},
      {Do::Wait, 0.7f},
      {Do::Miss}},
     {0, false, 0},
     {5, true, 0}},
    {"a found difference again, on the other copy",
     {{Do::Find0}, {Do::Wait, 0.5f}, {Do::Find0Lower}},
     {4, false, 1},
     {5, false, 1}},
    {"a second release within 0.35 s and 3 mm",
     {{Do::Edge0}, {Do::Wait, 0.1f}, {Do::Beside0}},
     {4, false, 1},
     {5, false, 1}},
    {"a second release after 0.35 s",
     {{Do::Edge0}, {Do::Wait, 0.4f}, {Do::Beside0}},
     {4, false, 1},
     {5, true, 1}},
    {"1 mm beside a difference", {{Do::Near1}}, {4, false, 0}, {5, false, 1}},
    {"4 mm beside a difference", {{Do::Far1}}, {4, false, 0}, {5, true, 0}},
};

TEST(PlayRulesTable, EachTapSequenceLeavesItsLivesCooldownAndFinds) {
    for (const Row& row : kRows) {
        for (const bool relaxed : {false, true}) {
            Play p(relaxed);
            for (const Step& s : row.steps)
                play(p, s);
            const Outcome& want = relaxed ? row.relaxed : row.standard;
            const std::string what = std::string(row.name) + (relaxed ? ", relaxed" : ", standard");
            EXPECT_EQ(p.controller->live, want.lives) << what;
            EXPECT_EQ(p.cooling(), want.cooling) << what;
            EXPECT_EQ(p.controller->foundObj, want.found) << what;
        }
    }
}

TEST(RelaxedPlay, ALevelIsWonAfterTenMissesWithTheClockCountingUp) {
    Play p(true);
    EXPECT_FALSE(p.fx.findAny("LifeNumber")->activeSelf()) << "no lives to show";
    EXPECT_FALSE(p.fx.findAny("MoreTime")->activeSelf()) << "no time to buy";
    for (int k = 0; k < 10; ++k) {
        play(p, {Do::Miss});
        EXPECT_EQ(p.rings(), 1) << "the ring at miss " << k;
        play(p, {Do::Wait, 0.7f});
        EXPECT_EQ(p.rings(), 0) << "gone with the cooldown";
    }
    EXPECT_EQ(p.controller->live, 5);
    // Long past the standard limit, the level goes on and the clock shows the time played.
    p.fx.game().run(125.0f, 0.25f);
    EXPECT_FALSE(p.controller->gameOver);
    const std::string shown = p.fx.findAny("GameTimer")->get<Text>()->text;
    EXPECT_EQ(shown, clockText(p.controller->timer));
    EXPECT_GT(p.controller->timer, 130.0f);
    for (int i = 0; i < 5; ++i) {
        const Vec3 w = p.upper().worldToScreenPoint(p.spot(i).position());
        p.fx.tap({w.x, w.y});
        play(p, {Do::Wait, 0.4f});
    }
    ASSERT_TRUE(p.controller->complete);
    p.fx.game().run(1.2f);
    EXPECT_EQ(p.fx.store().getString("LevelFinish1"), "Finish");
    EXPECT_EQ(p.fx.store().getString("LevelUnlock2"), "Unlock");
    EXPECT_EQ(p.fx.store().getInt("LevelStart1"), 5) << "no hints: five stars, whatever the time";
    EXPECT_EQ(p.fx.findAny("LevelCompleted/Panel/Title")->get<Text>()->text, "RELAXED WIN!");
}

TEST(RelaxedPlay, StarsAreFiveLessOnePerHint) {
    const PlayRules relaxed(true), standard;
    EXPECT_EQ(relaxed.stars(0, 4, 300.0f), 5);
    EXPECT_EQ(relaxed.stars(2, 0, 0.0f), 3);
    EXPECT_EQ(relaxed.stars(9, 0, 0.0f), 1) << "a won level earns at least one star";
    EXPECT_EQ(standard.stars(1, 3, 61.0f), Controller::starCount(1, 3, 61.0f));
}

TEST(RelaxedPlay, TheSwitchIsReadWhenTheLevelStarts) {
    Play p(false);
    p.fx.store().setString("Relaxed", "On");
    EXPECT_FALSE(p.controller->rules().relaxed()) << "a level plays by the rules it began with";
    play(p, {Do::Miss});
    EXPECT_EQ(p.controller->live, 4);
}

} // namespace
