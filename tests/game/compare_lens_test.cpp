// The compare lens on the real main scene, headless: what a use costs in standard and relaxed
// play, that nothing it takes is judged, and what the frame draws while it is open.
#include "game/compare_lens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/controller.h"
#include "platform/draw/draw_list.h"
#include "platform/draw/frame_gate.h"
#include "platform/ui/animation.h"
#include "platform/ui/rect_transform.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"
#include "support/game_fixture.h"

using namespace platform;
using test_support::GameFixture;

namespace {

// One fake texture per picture file, named by it.
class NamedSource final : public DrawSource {
public:
    void* picture(const SpriteData& sprite, float, float) override {
        auto [it, added] = handles.try_emplace(sprite.path, nullptr);
        if (added)
            it->second = reinterpret_cast<void*>(static_cast<std::uintptr_t>(handles.size()));
        return it->second;
    }
    Label label(const std::string&, float, bool, int, Alignment::Horizontal) override { return {}; }
    std::uint64_t texturesMade() const override { return handles.size(); }
    std::string pathOf(const void* texture) const {
        for (const auto& [path, handle] : handles)
            if (handle == texture)
                return path;
        return {};
    }

    std::map<std::string, void*> handles;
};

struct Level {
    explicit Level(bool relaxed) {
        fx.load();
        fx.store().setString("Relaxed", relaxed ? "On" : "Off");
        fx.startLevel(1);
        controller = fx.find("Controller")->get<Controller>();
    }

    GameFixture fx;
    Controller* controller = nullptr;

    Camera& camera(int picture) {
        return *fx.find(picture == 1 ? "Camera1" : "Camera2")->get<Camera>();
    }
    /// Where difference 0 (or its lower copy) is on screen.
    Vec2 spot(int picture) {
        const int g = picture == 1 ? 0 : controller->totaObj;
        const Vec3 w = camera(picture).worldToScreenPoint(
            controller->obj[static_cast<std::size_t>(g)]->position());
        return {w.x, w.y};
    }
    /// A point of the upper picture far from every difference.
    Vec2 nothing() {
        const Vec3 w = camera(1).worldToScreenPoint({-3.0f, 6.0f, 0.0f});
        return {w.x, w.y};
    }
    /// A press on COMPARE and its release, where the screen shows the button.
    void pressCompare() {
        const Rect r = fx.find("Footer/Compare")->get<RectTransform>()->screenRect();
        fx.tap({r.x + r.width / 2, r.y + r.height / 2});
    }
    /// A press at `at`, held for a few frames while it moves 30 pixels, and the release.
    void hold(Vec2 at) {
        fx.game().press(at);
        fx.game().step();
        for (int k = 1; k <= 6; ++k) {
            fx.game().moveTo({at.x + 5.0f * static_cast<float>(k), at.y});
            fx.game().step();
        }
        fx.game().release({at.x + 30.0f, at.y});
        fx.game().step();
    }
    DrawList frame() {
        DrawTarget target;
        target.drawableWidth = target.screen.width = 720;
        target.drawableHeight = target.screen.height = 1400;
        DrawList list;
        buildDrawList(fx.engine(), target, source, list);
        return list;
    }
    std::vector<DrawCommand> lensCommands() {
        std::vector<DrawCommand> out;
        for (const DrawCommand& c : frame().commands)
            if (!c.disc.none())
                out.push_back(c);
        return out;
    }

    NamedSource source;
};

enum class Do {
    Compare,     // A tap on COMPARE.
    HoldSpot,    // A press held on difference 0 of the upper picture, moved and released.
    HoldLower,   // The same on its lower copy.
    HoldNothing, // The same far from every difference.
    TapSpot,     // A tap on difference 0.
    TapNothing,  // A tap far from every difference.
    TapFooter,   // A tap on the footer between its buttons.
    Wait,        // 0.7 s: past relaxed play's cooldown and the same-tap window.
};

struct Outcome {
    int hints, lives, found;
};

struct Row {
    const char* name;
    std::vector<Do> steps;
    Outcome standard;
    Outcome relaxed;
};

void play(Level& l, Do what) {
    switch (what) {
    case Do::Compare:
        l.pressCompare();
        break;
    case Do::HoldSpot:
        l.hold(l.spot(1));
        break;
    case Do::HoldLower:
        l.hold(l.spot(2));
        break;
    case Do::HoldNothing:
        l.hold(l.nothing());
        break;
    case Do::TapSpot:
        l.fx.tap(l.spot(1));
        break;
    case Do::TapNothing:
        l.fx.tap(l.nothing());
        break;
    case Do::TapFooter: {
        const Rect r = l.fx.find("Footer")->get<RectTransform>()->screenRect();
        l.fx.tap({r.x + r.width / 2, r.y + r.height - 8.0f});
        break;
    }
    case Do::Wait:
        l.fx.game().run(0.7f);
        break;
    }
}

const std::vector<Row> kRows = {
    {"no lens: a find and a miss", {Do::TapSpot, Do::Wait, Do::TapNothing}, {0, 4, 1}, {0, 5, 1}},
    {"the lens held on a difference", {Do::Compare, Do::HoldSpot}, {1, 5, 0}, {0, 5, 0}},
    {"the lens held on its lower copy", {Do::Compare, Do::HoldLower}, {1, 5, 0}, {0, 5, 0}},
    {"the lens held on nothing", {Do::Compare, Do::HoldNothing}, {1, 5, 0}, {0, 5, 0}},
    {"two uses", {Do::Compare, Do::HoldSpot, Do::Compare, Do::HoldNothing}, {2, 5, 0}, {0, 5, 0}},
    {"a tap after the lens is judged",
     {Do::Compare, Do::HoldNothing, Do::Wait, Do::TapSpot, Do::Wait, Do::TapNothing},
     {1, 4, 1},
     {0, 5, 1}},
    {"armed twice is disarmed", {Do::Compare, Do::Compare, Do::TapSpot}, {0, 5, 1}, {0, 5, 1}},
    {"a tap on the footer keeps it armed",
     {Do::Compare, Do::TapFooter, Do::HoldSpot},
     {1, 5, 0},
     {0, 5, 0}},
    {"armed, not used", {Do::Compare, Do::Wait}, {0, 5, 0}, {0, 5, 0}},
};

TEST(CompareLensRules, EachSequenceLeavesItsHintsLivesAndFinds) {
    for (const Row& row : kRows) {
        for (const bool relaxed : {false, true}) {
            Level l(relaxed);
            for (Do step : row.steps)
                play(l, step);
            const Outcome& want = relaxed ? row.relaxed : row.standard;
            const std::string what = std::string(row.name) + (relaxed ? ", relaxed" : ", standard");
            EXPECT_EQ(l.controller->hintUsed, want.hints) << what;
            EXPECT_EQ(l.controller->live, want.lives) << what;
            EXPECT_EQ(l.controller->foundObj, want.found) << what;
            EXPECT_FALSE(l.controller->lens().isOpen()) << what;
        }
    }
}

TEST(CompareLensRules, AUseCostsAStarInStandardPlayOnly) {
    for (const bool relaxed : {false, true}) {
        Level l(relaxed);
        play(l, Do::Compare);
        play(l, Do::HoldSpot);
        l.fx.game().run(0.5f);
        for (int i = 0; i < l.controller->totaObj; ++i) {
            const Vec3 w = l.camera(1).worldToScreenPoint(
                l.controller->obj[static_cast<std::size_t>(i)]->position());
            l.fx.tap({w.x, w.y});
        }
        ASSERT_TRUE(l.controller->complete);
        l.fx.game().run(1.2f);
        EXPECT_EQ(l.fx.store().getInt("LevelStart1"), 4 + (relaxed ? 1 : 0))
            << (relaxed ? "relaxed" : "standard");
    }
}

TEST(CompareLensRules, ArmedItShowsATickUntilTheLensCloses) {
    Level l(false);
    SceneObject& tick = *l.fx.findAny("Footer/Compare/Armed");
    EXPECT_FALSE(tick.activeSelf());
    play(l, Do::Compare);
    EXPECT_TRUE(tick.activeSelf());
    l.fx.game().press(l.spot(1));
    l.fx.game().step(3);
    EXPECT_TRUE(l.controller->lens().isOpen());
    EXPECT_TRUE(tick.activeSelf());
    l.fx.game().release(l.spot(1));
    l.fx.game().step();
    EXPECT_FALSE(l.controller->lens().isOpen());
    EXPECT_FALSE(tick.activeSelf()) << "a release disarms it";
}

TEST(CompareLensRules, APauseWhileHeldClosesTheLens) {
    Level l(false);
    play(l, Do::Compare);
    l.fx.game().press(l.spot(1));
    l.fx.game().step(3);
    l.fx.game().backKey();
    l.fx.game().step();
    EXPECT_TRUE(l.controller->popUp);
    EXPECT_FALSE(l.controller->lens().isOpen());
    EXPECT_TRUE(l.lensCommands().empty());
}

TEST(CompareLensRules, ItsDragNeitherPansNorZooms) {
    Level l(false);
    l.fx.game().wheel(10.0f); // Zoomed in: a drag on a picture would pan both.
    l.fx.game().step();
    l.fx.game().run(0.5f);
    const Vec3 before = l.camera(1).object().position();
    const float size = l.camera(1).orthographicSize;
    play(l, Do::Compare);
    l.fx.game().press(l.spot(1));
    l.fx.game().step();
    for (int k = 1; k <= 10; ++k) {
        l.fx.game().moveTo({l.spot(1).x + 8.0f * static_cast<float>(k), l.spot(1).y});
        if (k == 5)
            l.fx.game().wheel(-5.0f);
        l.fx.game().step();
    }
    EXPECT_TRUE(l.controller->lens().isOpen());
    EXPECT_EQ(l.camera(1).object().position(), before);
    EXPECT_EQ(l.camera(1).orthographicSize, size);
}

TEST(CompareLensFade, ASmoothCrossFadeAtOneAndAHalfCyclesASecond) {
    EXPECT_FLOAT_EQ(CompareLens::fade(0.0f), 0.0f) << "it opens on this picture: no cut";
    EXPECT_NEAR(CompareLens::fade(1.0f / 3.0f), 1.0f, 1e-5f) << "the other, half a cycle on";
    EXPECT_NEAR(CompareLens::fade(2.0f / 3.0f), 0.0f, 1e-5f) << "a whole cycle";
    EXPECT_NEAR(CompareLens::fade(1.0f / 6.0f), 0.5f, 1e-5f);
    // No step between two frames at 60 a second larger than a cosine's steepest.
    const float steepest = 3.14159265f * CompareLens::kCyclesPerSecond / 60.0f;
    for (int k = 0; k < 240; ++k) {
        const float a = CompareLens::fade(static_cast<float>(k) / 60.0f);
        const float b = CompareLens::fade(static_cast<float>(k + 1) / 60.0f);
        EXPECT_LE(std::fabs(b - a), steepest + 1e-5f) << "frame " << k;
    }
}

// What the frame draws with the lens open over each picture: the other camera's sprites, at
// the finger, inside a disc a quarter of the picture's width across, at the fade's opacity.
TEST(CompareLensDrawing, TheLensShowsTheOtherPictureInADiscAtTheFinger) {
    Level l(false);
    const DrawList without = l.frame();
    play(l, Do::Compare); // Its tick is a picture of the interface, drawn from here on.
    std::set<const void*> texturesWithout;
    for (const DrawCommand& c : l.frame().commands)
        texturesWithout.insert(c.texture);
    const std::uint64_t made = l.source.texturesMade();
    for (const int picture : {1, 2}) {
        const Vec2 at = l.spot(picture);
        if (picture == 1)
            l.fx.game().press(at);
        else
            l.fx.game().moveTo(at); // The finger went over to the lower picture.
        // 20 frames of 1/60 s after the press, and 40 more after the move: the fade at its
        // peak, where the lens shows the other picture alone.
        l.fx.game().step(picture == 1 ? 20 : 40);
        const std::vector<DrawCommand> drawn = l.lensCommands();
        std::vector<DrawCommand> lens, rim;
        for (const DrawCommand& c : drawn)
            (c.kind == DrawCommand::Kind::Fill ? rim : lens).push_back(c);
        ASSERT_FALSE(lens.empty()) << "picture " << picture;
        const Rect viewport = l.camera(picture).pixelRect();
        const float radius = viewport.width / 8.0f;
        std::set<std::string> shown;
        for (const DrawCommand& c : lens) {
            shown.insert(l.source.pathOf(c.texture));
            EXPECT_NEAR(c.disc.x, at.x, 0.5f);
            EXPECT_NEAR(c.disc.y, 1400.0f - at.y, 0.5f);
            EXPECT_NEAR(c.disc.radius, radius, 0.5f);
            // Cut to the square round the disc and its rim, inside this picture's viewport.
            EXPECT_GE(c.clip.x, std::floor(at.x - radius) - 4);
            EXPECT_LE(c.clip.x + c.clip.width, std::ceil(at.x + radius) + 4);
            EXPECT_GE(static_cast<float>(c.clip.y), 1400.0f - viewport.y - viewport.height - 1);
            EXPECT_TRUE(c.opaque.empty()) << "it covers nothing beneath it";
            EXPECT_TRUE(texturesWithout.count(c.texture)) << "no texture of its own";
        }
        // After what it shows, its rim: a white ring on the disc's edge, edged dark outside,
        // steady while the fade goes on.
        ASSERT_EQ(rim.size(), 2u) << "picture " << picture;
        EXPECT_EQ(drawn.back().kind, DrawCommand::Kind::Fill);
        const DrawCommand& white = rim[1];
        const DrawCommand& edge = rim[0];
        EXPECT_EQ(white.color, (Rgba8{255, 255, 255, 235}));
        EXPECT_NEAR(white.disc.hole, radius, 0.5f);
        EXPECT_NEAR(white.disc.radius - white.disc.hole, 0.5f * 96.0f / 25.4f, 0.05f);
        EXPECT_FLOAT_EQ(edge.disc.hole, white.disc.radius);
        EXPECT_LT(edge.color.r, 60);
        // The upper picture shows its differences; the lower one shows none (its copies are
        // invisible), so the lens over the lower picture brings them in, and over the upper
        // one only the lower picture's background.
        EXPECT_TRUE(shown.count("bg/1")) << "picture " << picture;
        EXPECT_EQ(shown.count("obj/1/1"), picture == 2 ? 1u : 0u) << "picture " << picture;
        EXPECT_GT(lens.front().color.a, 250) << "picture " << picture;
    }
    EXPECT_EQ(l.source.texturesMade(), made);
    l.fx.game().release(l.spot(2));
    l.fx.game().step();
    EXPECT_TRUE(l.lensCommands().empty()) << "the release closes it";
    EXPECT_EQ(l.frame().commands, without.commands) << "and the frame is as before";
}

TEST(CompareLensDrawing, EveryFrameIsDrawnWhileItFadesAlsoWithReducedMotion) {
    for (const bool reduced : {false, true}) {
        Level l(false);
        setReducedMotion(l.fx.engine(), reduced);
        play(l, Do::Compare);
        l.fx.game().press(l.spot(1));
        l.fx.game().step();
        FrameGate gate;
        int drawn = 0;
        std::set<int> opacities;
        for (int k = 0; k < 40; ++k) { // Two-thirds of a second: a whole cycle.
            l.fx.game().step();
            const DrawList list = l.frame();
            drawn += gate.shouldDraw(list);
            for (const DrawCommand& c : list.commands)
                if (!c.disc.none() && c.kind == DrawCommand::Kind::Texture)
                    opacities.insert(c.color.a);
        }
        // The finger rests: only the fade changes the frame, every frame but at its turns.
        EXPECT_GE(drawn, 36) << (reduced ? "reduced motion" : "motion");
        // The fall passes the rise's opacities again.
        EXPECT_GE(opacities.size(), 18u) << "a smooth fade, not a blink";
    }
}

} // namespace
