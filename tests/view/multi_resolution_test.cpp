// Fitting a sprite to the main camera's view on screens of different shapes.
#include <gtest/gtest.h>

#include "view/multi_resolution.h"
#include "view_fixture.h"

namespace view_test {
namespace {

struct Fit {
    World world;
    SceneObject* sprite = nullptr;
    MultiResolution* fit = nullptr;

    Fit(int screenWidth, int screenHeight, bool x, bool y, Vec2 spriteSize = {7.2f, 12.8f})
        : world(screen(screenWidth, screenHeight), 5.0f) {
        sprite = &world.spriteObject("Backdrop", {}, spriteSize);
        sprite->setLocalScale({2, 3, 4}); // As the scene set it.
        fit = &sprite->add<MultiResolution>();
        fit->Xside = x;
        fit->Yside = y;
        world.game.step();
    }
    Vec3 scale() const { return sprite->localScale(); }
};

TEST(MultiResolution, FitsTheWidthTheHeightOrBothOfTheView) {
    // Camera size 5: the view is 10 units high and 10 / height × width wide.
    struct Case {
        int width, height;
        bool x, y;
        Vec3 scale;
    } cases[] = {
        // 5.625 units wide: the sprite already has the screen's proportions.
        {1080, 1920, true, false, {0.78125f, 0.78125f, 1}},
        {1080, 1920, false, true, {0.78125f, 0.78125f, 1}},
        {1080, 1920, true, true, {0.78125f, 0.78125f, 1}},
        // 4.5 units wide: a taller screen.
        {1080, 2400, true, false, {0.625f, 0.625f, 1}},
        {1080, 2400, false, true, {0.78125f, 0.78125f, 1}},
        {1080, 2400, true, true, {0.625f, 0.78125f, 1}},
        // Landscape: 17.78 units wide.
        {1280, 720, true, true, {17.777779f / 7.2f, 0.78125f, 1}},
        // Neither flag: the scene's scale stays, z included.
        {1080, 2400, false, false, {2, 3, 4}},
    };
    for (const Case& c : cases) {
        Fit f(c.width, c.height, c.x, c.y);
        const Vec3 s = f.scale();
        const auto where = ::testing::Message()
                           << c.width << "x" << c.height << " X " << c.x << " Y " << c.y;
        EXPECT_NEAR(s.x, c.scale.x, 1e-5f) << where;
        EXPECT_NEAR(s.y, c.scale.y, 1e-5f) << where;
        EXPECT_FLOAT_EQ(s.z, c.scale.z) << where;
    }
}

TEST(MultiResolution, FitsOnceWhenItStartsAndNotAgain) {
    Fit f(1080, 1920, true, false);
    f.world.camera->orthographicSize = 10.0f;
    f.world.engine().device().setScreenSize({1080, 2400});
    f.world.game.step(5);
    EXPECT_NEAR(f.scale().x, 0.78125f, 1e-5f);
}

TEST(MultiResolution, ASpriteWithoutSizeKeepsItsScaleWithOneLine) {
    Fit f(1080, 1920, true, true, {0, 12.8f});
    EXPECT_EQ(f.scale(), (Vec3{2, 3, 4}));
    int lines = 0;
    for (const std::string& line : f.world.game.diagnostics().lines)
        lines += line.find("/Backdrop") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(f.world.engine().log().entries().empty()) << "a scene fault, not a game line";
}

} // namespace
} // namespace view_test
