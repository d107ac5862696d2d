// MY PICTURES' way in and out on the real main scene, with no platform pictures (a build that
// cannot make levels): the back key leaves it for the screen it was opened from and does
// nothing else, and "+" says in one line why nothing happens.
#include <gtest/gtest.h>

#include "keys/store_keys.h"
#include "menu_fixture.h"

namespace menu_test {
namespace {

constexpr const char* kList = "/HomeMain/MyPicturesScreen/List";

TEST(MyPicturesMenu, TheBackKeyLeadsToWhereItWasOpenedFromAndOpensNothingElse) {
    const struct {
        const char* way;
        const char* opener; // Shown before MY PICTURES is opened.
        const char* button;
    } cases[] = {
        {"from the start screen", "/HomeMain/StartScreen", "/HomeMain/StartScreen/own"},
        {"from the level list", "/HomeMain/HomeScreen", "/HomeMain/HomeScreen/Own"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        MenuFixture m;
        m.load();
        if (std::string(c.opener) == "/HomeMain/HomeScreen")
            m.click("levels");
        m.click(c.button);
        ASSERT_TRUE(m.shown(kList));
        EXPECT_FALSE(m.shown(c.opener));
        m.game().backKey();
        m.game().step();
        EXPECT_FALSE(m.shown("/HomeMain/MyPicturesScreen"));
        EXPECT_TRUE(m.shown(c.opener));
        EXPECT_FALSE(m.shown("/HomeMain/ExitScreen")) << "the back key went to one screen";
        EXPECT_FALSE(m.shown("/HomeMain/worldList"));
    }
}

TEST(MyPicturesMenu, WithoutPicturesOfThePlatformPlusSaysWhyInOneLine) {
    MenuFixture m;
    m.load();
    m.click("/HomeMain/StartScreen/own");
    EXPECT_TRUE(m.shown(std::string(kList) + "/Empty"));
    m.click(std::string(kList) + "/world/bunch/1/Cell0");
    m.game().step();
    ASSERT_TRUE(m.shown(std::string(kList) + "/Notice"));
    const std::string line = m.text(std::string(kList) + "/Notice/Text");
    EXPECT_NE(line.find("cannot make levels"), std::string::npos) << line;
    EXPECT_TRUE(m.shown(kList)) << "and the list stays";
}

} // namespace
} // namespace menu_test
