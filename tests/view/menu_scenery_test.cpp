// The menus' sky on the real main scene, headless: the sun's glow fitted to every screen width,
// the clouds' slowing drift with recycling out of sight, the sparkle's circle around the cards
// and the balloon's glide back when the start screen returns.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "platform/ui/rect_transform.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"
#include "support/game_fixture.h"
#include "support/png_fixture.h"
#include "view/scrolling_script.h"
#include "view/smooth_move.h"

namespace view_test {
namespace {

using namespace platform;

// Runs the real main scene frame by frame and measures where the scenery's objects are, in world
// units. Each test builds its own Menus, which puts sky sprites of realistic size in place before
// the scene loads. Positions are then compared with the main camera's view or with a movement
// script's own end points, so the tests check the motion a player would see.
constexpr const char* kScenery = "/HomeMain/Scenery";

/// The real scene with the menus' sky sprites at their generated sizes.
struct Menus {
    // The fixture has already written 64 × 64 placeholders for the sprites the scene names, so
    // these files must come after it and before load(). At 160 pixels a unit the cloud's sprite is
    // 3 × 1 units.
    explicit Menus(int width = 720, int height = 1400) : fx({}, width, height) {
        const auto ui = fx.assets() / "ui";
        test_support::writePngHeader(ui / "sky_glow.png", 720, 160);
        test_support::writePngHeader(ui / "cloud.png", 480, 160);
        test_support::writeText(ui / "cloud.sprite.json", R"({"pixelsPerUnit": 160})");
        fx.load();
    }
    test_support::GameFixture fx;

    SceneObject& object(const std::string& path) {
        SceneObject* o = fx.findAny(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    /// The main camera's view, world units.
    Rect view() {
        // The rectangle starts at the lower-left corner, so v.x is the view's left edge and v.x +
        // v.width its right edge.
        const Bounds b = mainCamera(fx.engine())->viewVolume();
        return {b.min().x, b.min().y, b.size().x, b.size().y};
    }
    // A tap takes two frames, the press and the release, so animations move on meanwhile.
    void click(const std::string& path) {
        fx.tap(object(path).get<RectTransform>()->screenRect().center());
    }
};

TEST(MenuScenery, TheSunsGlowSpansTheViewsWidthOnEveryScreenShape) {
    for (auto [w, h] : {std::pair{720, 1400}, {1080, 2400}, {1080, 1920}, {1280, 720}}) {
        Menus m(w, h);
        const Bounds b = m.object(std::string(kScenery) + "/Glow").get<SpriteRenderer>()->bounds();
        const Rect v = m.view();
        EXPECT_NEAR(b.min().x, v.x, 1e-3f) << w << "x" << h;
        EXPECT_NEAR(b.size().x, v.width, 1e-3f) << w << "x" << h;
        // Height over width must stay 160 / 720, about 0.222, so the glow is scaled evenly and not
        // just stretched sideways.
        EXPECT_NEAR(b.size().y / b.size().x, 160.0f / 720.0f, 1e-4f) << "its proportions kept";
    }
}

TEST(MenuScenery, TheCloudsDriftInSlowingDownAndRecycleOnlyOutOfSight) {
    Menus m;
    SceneObject& band = m.object(std::string(kScenery) + "/Clouds");
    const float start = band.position().x;
    const Rect v = m.view();
    std::map<const SceneObject*, float> last;
    for (int k = 0; k < band.childCount(); ++k)
        last[band.child(k)] = band.child(k)->position().x;
    int recycled = 0;
    // Larger than any real step, so the first frame passes.
    float previousStep = 1e9f;
    for (int frame = 0; frame < 5 * 60; ++frame) {
        const float before = band.position().x;
        m.fx.game().step();
        const float moved = before - band.position().x;
        EXPECT_LE(moved, previousStep + 1e-6f) << "the drift only slows, frame " << frame;
        previousStep = moved;
        for (auto& [cloud, x] : last) {
            const float now = cloud->position().x;
            // Clouds otherwise drift left, so a jump of over 5 units to the right within one frame
            // can only be a recycling. x − moved is where the cloud would have been this frame
            // without it.
            if (now > x + 5.0f) {
                ++recycled;
                // The cloud fills the left half of its 3-unit sprite.
                EXPECT_LT(x - moved, v.x) << "left the view before it went";
                // The sprite's left edge is 1.5 units left of its position, and it must not show
                // inside the right edge of the view.
                EXPECT_GE(now - 1.5f, v.x + v.width) << "came back out of sight";
            }
            x = now;
        }
    }
    // A speed of 6 units a second that falls by 1.5 each second ends after 4 seconds, having
    // covered 6 × 4 / 2 = 12 units to the left.
    EXPECT_NEAR(band.position().x - start, -12.0f, 0.2f) << "6 squared over 3 units";
    EXPECT_GE(recycled, 2);
    // Each recycling is expected to log one line reading "0", so the log must agree with the jumps
    // counted above.
    int logged = 0;
    for (const std::string& line : m.fx.engine().log().texts())
        logged += line == "0" ? 1 : 0;
    EXPECT_EQ(logged, recycled);
    const float rest = band.position().x;
    m.fx.game().step(60);
    EXPECT_EQ(band.position().x, rest) << "at rest after four seconds";
    // At rest, clouds still fill the sky above the cards.
    int seen = 0;
    // The visible cloud reaches from x − 1.5 to x, and a part of it in view is enough. In a view
    // from −3.6 to 3.6, a cloud at x = 4 covers 2.5 to 4 and counts.
    for (auto& [cloud, x] : last)
        seen += x - 1.5f < v.x + v.width && x > v.x ? 1 : 0;
    EXPECT_GE(seen, 2);
}

TEST(MenuScenery, TheSparkleCirclesTheCardsThroughTheSkyAboveThem) {
    Menus m;
    SceneObject& sparkle = m.object(std::string(kScenery) + "/Sparkle");
    bool overTheCards = false;
    for (int frame = 0; frame < 25 * 60; frame += 10) {
        m.fx.game().step(10);
        const Vec3 p = sparkle.position();
        // The path is an ellipse around the world's origin, 3.4 units to each side and 6.45 up and
        // down; each sample must lie on it.
        EXPECT_NEAR(std::pow(p.x / 3.4f, 2.0f) + std::pow(p.y / 6.45f, 2.0f), 1.0f, 1e-3f);
        // On that ellipse the arc above y = 5.8 reaches about 1.49 units to either side, so a
        // sample there is over the cards.
        overTheCards = overTheCards || (p.y > 5.8f && std::abs(p.x) < 3.0f);
    }
    EXPECT_TRUE(overTheCards);
}

TEST(MenuScenery, TheBalloonGlidesBackInWhenTheStartScreenReturns) {
    Menus m;
    SceneObject& balloon = m.object(std::string(kScenery) + "/Balloon");
    const auto& glide = *balloon.get<SmoothMove>();
    const auto atEnd = [&] { return (balloon.position() - glide.EndPos).length() < 1e-5f; };
    EXPECT_TRUE(atEnd()) << "at rest from the start";
    m.click("/HomeMain/StartScreen/levels");
    m.fx.game().step();
    m.click("/HomeMain/HomeScreen/Back");
    // A margin and not StartPos itself, as the glide may already have begun during the tap.
    EXPECT_GT(balloon.position().x, glide.EndPos.x + 5.0f) << "back at its start";
    m.fx.game().run(0.7f);
    // After 0.7 seconds the balloon must be strictly between its ends, which rules out a jump
    // straight to the end.
    EXPECT_GT(balloon.position().x, glide.EndPos.x);
    EXPECT_LT(balloon.position().x, glide.StartPos.x);
    m.fx.game().run(1.0f);
    EXPECT_TRUE(atEnd());
}

} // namespace
} // namespace view_test
