// The menu's scrolling background: a fixed drift per frame, the leap-frog of its two strips, and
// the main scene's strips, which must keep the band closed over the whole view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "menu/bg_scroll.h"
#include "menu_fixture.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"

namespace menu_test {
namespace {

struct Strips {
    HeadlessGame game;
    SceneObject* band = nullptr;
    SceneObject* first = nullptr;
    SceneObject* second = nullptr;

    /// A band at world x `x` with strips 20 local units wide at local x `a` and `b`.
    Strips(float x, float a, float b) {
        Scene& scene = game.scene();
        band = &scene.createObject("band");
        band->setPosition({x, 3, 0});
        first = &scene.createObject("first", band);
        second = &scene.createObject("second", band);
        for (auto [strip, at] : {std::pair{first, a}, std::pair{second, b}}) {
            strip->setLocalPosition({at, 0, 0});
            strip->add<SpriteRenderer>().setSize({20, 10});
        }
        band->add<BGScroll>();
    }
};

TEST(BGScroll, DriftsOneHundredthOfAUnitPerFrameWhateverTheFrameTime) {
    Strips s(0, 0, 20);
    s.game.step(60);
    EXPECT_NEAR(s.band->position().x, -0.6f, 1e-4f);
    s.game.step(10, 0.5f);
    EXPECT_NEAR(s.band->position().x, -0.7f, 1e-4f);
    EXPECT_FLOAT_EQ(s.band->position().y, 3.0f);
    s.game.engine().time().timeScale = 0.0f;
    s.game.step(10);
    EXPECT_NEAR(s.band->position().x, -0.8f, 1e-4f) << "not scaled by time";
}

TEST(BGScroll, AStripLeftOfMinusFifteenLeapsHalfADrawWidthPastTheOther) {
    // The band starts at 0.01 so that after one frame's drift it sits at exactly 0.
    Strips at(0.01f, -15.0f, 4.0f);
    at.game.step();
    EXPECT_FLOAT_EQ(at.first->position().x, -15.0f) << "at -15 a strip stays";

    Strips past(0.01f, -15.01f, 4.0f);
    past.game.step();
    EXPECT_FLOAT_EQ(past.first->position().x, 4.0f + 10.0f);
    EXPECT_FLOAT_EQ(past.first->position().y, 0.0f);
    EXPECT_FLOAT_EQ(past.second->position().x, 4.0f);

    Strips second(0.01f, 4.0f, -15.5f);
    second.game.step();
    EXPECT_FLOAT_EQ(second.second->position().x, 14.0f);
    EXPECT_FLOAT_EQ(second.first->position().x, 4.0f);
}

TEST(BGScroll, TheMenuBandStaysClosedOverTheViewThroughSeveralLeaps) {
    MenuFixture m;
    m.load();
    SceneObject& band = m.object("/BGScroll");
    ASSERT_EQ(band.childCount(), 2);
    const Camera& camera = *mainCamera(m.fx.engine());
    const float halfHeight = camera.orthographicSize;
    // The widest view the band is made for: a screen three times as wide as it is tall.
    const float halfWidth = halfHeight * 3.0f;
    int leaps = 0;
    float last[2] = {band.child(0)->position().x, band.child(1)->position().x};
    for (int frame = 0; frame < 5000; ++frame) {
        m.game().step();
        // What is drawn: the tiles of both strips, left to right, must cover the view.
        std::vector<Bounds> tiles;
        for (int k = 0; k < 2; ++k)
            for (int t = 0; t < band.child(k)->childCount(); ++t)
                tiles.push_back(band.child(k)->child(t)->get<SpriteRenderer>()->bounds());
        std::sort(tiles.begin(), tiles.end(),
                  [](const Bounds& a, const Bounds& b) { return a.min().x < b.min().x; });
        ASSERT_GE(tiles.size(), 4u);
        ASSERT_LE(tiles.front().min().x, -halfWidth) << "frame " << frame;
        float reach = tiles.front().max().x; // The band is closed up to here.
        for (std::size_t t = 1; t < tiles.size(); ++t) {
            // Each tile follows on where the band ends, or lies exactly on the tile before it
            // (the two strips overlap on one grid of tiles): no gap, no seam.
            const bool next = std::fabs(tiles[t].min().x - reach) < 1e-3f;
            const bool onTop = std::fabs(tiles[t].min().x - tiles[t - 1].min().x) < 1e-3f;
            ASSERT_TRUE(next || onTop) << "frame " << frame << " tile at " << tiles[t].min().x;
            reach = std::max(reach, tiles[t].max().x);
        }
        ASSERT_GE(reach, halfWidth) << "frame " << frame;
        for (const Bounds& b : tiles) {
            ASSERT_LE(b.min().y, -halfHeight + 1e-3f);
            ASSERT_GE(b.max().y, halfHeight - 1e-3f);
        }
        for (int k = 0; k < 2; ++k) {
            const float x = band.child(k)->position().x;
            leaps += x > last[k];
            last[k] = x;
        }
    }
    EXPECT_GE(leaps, 3);
}

} // namespace
} // namespace menu_test
