// Nothing is told by colour alone: the clock's last seconds carry a mark besides their red,
// also with reduced motion on and the sound off (no beat, no tick), and the level list's
// filter on show differs from the others by the weight of its label and by its sprite.
#include <gtest/gtest.h>

#include <string>

#include "game/controller.h"
#include "menu_fixture.h"
#include "platform/ui/animation.h"
#include "platform/world/audio_source.h"

namespace menu_test {
namespace {

TEST(NotColourAlone, TheClocksLastSecondsCarryAMarkWithoutMotionOrSound) {
    struct Case {
        const char* name;
        const char* relaxed;
        bool marked; // In the last seconds.
    };
    for (const Case& c : {Case{"standard play", "Off", true}, Case{"relaxed play", "On", false}}) {
        MenuFixture m;
        m.store().setString("ReduceMotion", "On");
        m.store().setString("Sound", "Off");
        m.store().setString("Relaxed", c.relaxed);
        m.load();
        ASSERT_TRUE(reducedMotion(m.fx.engine()));
        m.fx.startLevel(1);
        auto& controller = *m.object("/GameScreen/Controller").get<Controller>();
        SceneObject& badge = m.object("/GameScreen/GameCanvas/Header/TimerBadge");
        const auto clock = [&] {
            return m.text("/GameScreen/GameCanvas/Header/TimerBadge/GameTimer");
        };
        controller.timer = 109.0f;
        m.game().run(0.9f, 0.1f);
        EXPECT_EQ(clock().find('!'), std::string::npos) << c.name << ", 10.1 s left: " << clock();

        m.game().run(0.2f, 0.1f); // 9.9 s left: the mark comes with the red at once.
        EXPECT_EQ(clock().starts_with("! "), c.marked) << c.name << ": " << clock();
        for (int frame = 0; frame < 10; ++frame) {
            m.game().step(1, 0.1f);
            EXPECT_EQ(badge.localScale(), (Vec3{1, 1, 1})) << c.name << ": the beat rests";
        }
        EXPECT_EQ(clock().starts_with("! "), c.marked) << c.name << ": " << clock();
        EXPECT_TRUE(m.object("/LowTimeSounds").get<AudioSource>()->mute) << c.name;
    }
}

TEST(NotColourAlone, TheFilterOnShowHasItsLabelInBoldAndItsOwnSprite) {
    const char* const tabs[] = {"All", "Solved", "Unsolved"};
    for (int filter = 1; filter <= 3; ++filter) {
        MenuFixture m;
        m.solve(1, 1);
        m.returningPlayer(filter);
        m.load();
        m.click("levels");
        m.game().step();
        for (int k = 0; k < 3; ++k) {
            const std::string tab = std::string("/HomeMain/HomeScreen/") + tabs[k];
            const bool chosen = k + 1 == filter;
            const auto& button = *m.object(tab).get<Button>();
            EXPECT_EQ(button.interactable, !chosen) << tab << " with filter " << filter;
            EXPECT_EQ(m.object(tab + "/Label").get<Text>()->bold, chosen)
                << tab << " with filter " << filter;
            EXPECT_NE(button.disabledSprite, nullptr) << tab << ": shown when chosen";
            EXPECT_NE(button.disabledSprite, m.object(tab).get<Image>()->sprite) << tab;
        }
    }
}

} // namespace
} // namespace menu_test
