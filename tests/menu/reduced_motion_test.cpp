// Reduced motion on the real main scene, headless: with the switch on, the menus' sky and band
// rest, entrances keep only their fades and the balloon's glide is a jump; off, all of it moves.
#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "platform/ui/animation.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "view/smooth_move.h"

namespace menu_test {
namespace {

struct Watched {
    Vec3 band, clouds, sparkle;
};

Watched watch(MenuFixture& m) {
    return {m.object("/BGScroll").position(), m.object("Scenery/Clouds").position(),
            m.object("Scenery/Sparkle").position()};
}

TEST(ReducedMotion, TheSwitchStopsTheMenusMotionAndEntrancesKeepOnlyTheirFades) {
    for (const bool reduced : {false, true}) {
        MenuFixture m;
        m.store().setString("ReduceMotion", reduced ? "On" : "Off");
        m.load();
        EXPECT_EQ(reducedMotion(m.fx.engine()), reduced);
        m.game().step();
        const Watched before = watch(m);
        m.game().run(0.1f);
        const Watched after = watch(m);
        const char* how = reduced ? "reduced" : "full motion";
        EXPECT_EQ(before.band == after.band, reduced) << how;
        EXPECT_EQ(before.clouds == after.clouds, reduced) << how;
        EXPECT_EQ(before.sparkle == after.sparkle, reduced) << how;
        // The balloon glides in whenever the start screen comes back; reduced, it jumps.
        auto& balloon = *m.object("Scenery/Balloon").get<SmoothMove>();
        balloon.Init();
        m.game().step();
        EXPECT_EQ((balloon.object().position() - balloon.EndPos).length() < 1e-4f, reduced) << how;

        // The title drops in with full motion; reduced, it stands at its place and fades in.
        m.game().run(0.5f); // The loading animation enables the first entrance.
        SceneObject& title = m.object("StartScreen/bg/Title");
        ASSERT_TRUE(title.get<Animator>()->playing() || title.get<Animator>()->elapsed() > 0);
        title.get<Animator>()->setEnabled(false);
        title.get<Animator>()->setEnabled(true);
        const Vec2 at = title.get<RectTransform>()->anchoredPosition;
        EXPECT_EQ(at == (Vec2{0, 410}), reduced) << how;
        EXPECT_FLOAT_EQ(title.get<Image>()->color.a, 0.0f) << how << ": the fade starts";
    }
}

TEST(ReducedMotion, TheSwitchTakesEffectAtOnceAndSurvivesAReload) {
    MenuFixture m;
    m.load();
    EXPECT_FALSE(reducedMotion(m.fx.engine()));
    m.click("menu");
    m.click("worldList/Panel/Settings");
    m.click("MotionOff");
    EXPECT_TRUE(reducedMotion(m.fx.engine()));
    const Vec3 band = m.object("/BGScroll").position();
    m.game().run(0.1f);
    EXPECT_EQ(m.object("/BGScroll").position(), band);
    m.reload();
    EXPECT_EQ(m.store().getString("ReduceMotion"), "On");
    EXPECT_TRUE(m.object("MotionOn").activeSelf());
    EXPECT_TRUE(reducedMotion(m.fx.engine()));
    m.click("menu");
    m.click("worldList/Panel/Settings");
    m.click("MotionOn");
    EXPECT_FALSE(reducedMotion(m.fx.engine()));
}

TEST(ReducedMotion, TheSystemsWishIsTheDefaultUntilThePlayerChooses) {
    struct Case {
        bool systemAsks;    // A browser's prefers-reduced-motion.
        const char* stored; // "ReduceMotion" before the start; null: never set.
        bool reduced;
    };
    for (const Case& c :
         {Case{false, nullptr, false}, Case{true, nullptr, true}, Case{true, "Off", false},
          Case{false, "On", true}, Case{true, "On", true}}) {
        MenuFixture m;
        m.game().device().reducedMotion = c.systemAsks;
        if (c.stored)
            m.store().setString("ReduceMotion", c.stored);
        m.load();
        const std::string what = std::string("system ") + (c.systemAsks ? "asks" : "does not ask") +
                                 ", stored " + (c.stored ? c.stored : "nothing");
        EXPECT_EQ(reducedMotion(m.fx.engine()), c.reduced) << what;
        EXPECT_EQ(m.object("MotionOn").activeSelf(), c.reduced) << what;
        EXPECT_EQ(m.store().getString("ReduceMotion"), c.reduced ? "On" : "Off") << what;
    }
}

} // namespace
} // namespace menu_test
