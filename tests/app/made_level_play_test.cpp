// A level of your own played by the real main scene as `twinsight --made ID` sets it up: its
// picture, its sprites and its table points, its progress under its own keys, and the result
// screen's buttons leading back to MY PICTURES, and the menus' levels played after it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/made_levels.h"
#include "app/made_play.h"
#include "game/controller.h"
#include "game/level_source.h"
#include "keys/store_keys.h"
#include "maker/level.h"
#include "platform/ui/widgets.h"
#include "platform/world/sprite_renderer.h"
#include "support/game_fixture.h"
#include "support/temp_folder.h"

namespace {

/// Five pale squares on a picture of one colour, at points that no built-in level of the
/// fixture shares; the importer accepts it.
maker::Level fiveSquares() {
    maker::Level level;
    level.seed = 5;
    level.picture = maker::Image(maker::kPictureWidth, maker::kPictureHeight);
    for (std::size_t i = 0; i < level.picture.rgba.size(); ++i)
        level.picture.rgba[i] = i % 4 == 3 ? 255 : 70;
    const int points[maker::kDifferenceCount][2] = {
        {110, 120}, {600, 130}, {360, 350}, {130, 590}, {590, 600}};
    for (const auto& p : points) {
        maker::Difference d;
        d.x = p[0];
        d.y = p[1];
        d.sprite = maker::Image(96, 96);
        for (std::size_t i = 0; i < d.sprite.rgba.size(); ++i)
            d.sprite.rgba[i] = i % 4 == 0 ? 250 : 255;
        level.differences.push_back(d);
    }
    return level;
}

struct MadeLevelPlayTest : ::testing::Test {
    test_support::TempFolder data{"made-play"};
    app::MadeLevels levels{data.path()};
    test_support::GameFixture fx;
    maker::Level level = fiveSquares();
    Controller* controller = nullptr;

    /// Every progress key of levels 1 to 100 with its value, one line each.
    std::string builtInProgress() {
        std::string all;
        for (int n = 1; n <= 100; ++n)
            all += fx.store().getString(keys::levelKey(keys::kLevelFinishPrefix, n)) + " " +
                   fx.store().getString(keys::levelKey(keys::kLevelUnlockPrefix, n)) + " " +
                   std::to_string(fx.store().getInt(keys::levelKey(keys::kLevelStarsPrefix, n))) +
                   "\n";
        return all;
    }

    void SetUp() override {
        const auto id = levels.add(level);
        ASSERT_TRUE(id.ok()) << id.error();
        ASSERT_EQ(*id, 1);
        auto play = app::prepareMadeLevel(levels, 1, fx.engine().assets());
        ASSERT_TRUE(play.ok()) << play.error();
        fx.engine().addSystem(std::make_unique<MadeLevelPlay>(*play));
        fx.load();
        fx.startLevel(2); // What "Level" holds plays no part while the made level is played.
        controller = fx.find("Controller")->get<Controller>();
        ASSERT_NE(controller, nullptr);
    }
};

TEST_F(MadeLevelPlayTest, IsWonOnItsOwnPointsAndKeepsItsProgressUnderItsOwnKeys) {
    const auto* bg = fx.find("BG1")->get<platform::SpriteRenderer>();
    ASSERT_TRUE(bg->sprite);
    EXPECT_EQ(bg->sprite->path, "made/1/bg");
    ASSERT_EQ(controller->totaObj, maker::kDifferenceCount);
    EXPECT_EQ(controller->BlinkObj->part<platform::Text>("LevelNo").text, "MY LEVEL 1");
    fx.store().setInt(keys::levelKey(keys::kMadeStarsPrefix, 1), 3);
    fx.store().setInt(keys::levelKey(keys::kLevelStarsPrefix, 1), 2);
    const std::string before = builtInProgress();

    // A tap off every point costs a life and finds nothing.
    fx.tap(fx.screenOfPicturePoint(1, 360, 600));
    EXPECT_EQ(controller->live, Controller::kLives - 1);
    EXPECT_EQ(controller->foundObj, 0);
    for (const maker::Difference& d : level.differences)
        fx.tap(fx.screenOfPicturePoint(2, static_cast<float>(d.x), static_cast<float>(d.y)));
    EXPECT_EQ(controller->foundObj, maker::kDifferenceCount);
    ASSERT_TRUE(controller->complete);
    fx.game().run(1.5f);

    EXPECT_EQ(fx.store().getString(keys::levelKey(keys::kMadeFinishPrefix, 1)), keys::kFinish);
    EXPECT_EQ(fx.store().getInt(keys::levelKey(keys::kMadeStarsPrefix, 1)), 5)
        << "a 5-star win betters the best of 3";
    EXPECT_EQ(builtInProgress(), before) << "levels 1 to 100's keys untouched";
    EXPECT_EQ(fx.store().getString(keys::levelKey(keys::kMadeFinishPrefix, 2)), "");
}

TEST_F(MadeLevelPlayTest, ReplayPlaysItAgainAndNextLeavesItForMyPictures) {
    controller->ReplayButton();
    fx.game().step();
    fx.startLevel(2);
    controller = fx.find("Controller")->get<Controller>();
    ASSERT_NE(playedMadeLevel(fx.engine()), nullptr);
    EXPECT_EQ(controller->totaObj, maker::kDifferenceCount);

    controller->NextButton();
    EXPECT_EQ(playedMadeLevel(fx.engine()), nullptr);
    EXPECT_EQ(fx.store().getInt(keys::kShowOwn), 1) << "to MY PICTURES";
    EXPECT_EQ(fx.store().getInt(keys::kShowLevel), 0);
    EXPECT_EQ(fx.store().getInt(keys::kLevel), 2) << "no next level stored";
    fx.game().step();
    fx.startLevel(2);
    // Built-in level 2 again, on the fixture's picture and the difference table's points.
    controller = fx.find("Controller")->get<Controller>();
    EXPECT_EQ(fx.find("BG1")->get<platform::SpriteRenderer>()->sprite->path, "bg/2");
}

TEST(MadeLevelSetup, ALevelThatIsNotKeptIsOneLine) {
    test_support::TempFolder data{"made-none"};
    test_support::GameFixture fx;
    const auto play = app::prepareMadeLevel(app::MadeLevels(data.path()), 4, fx.engine().assets());
    ASSERT_FALSE(play.ok());
    EXPECT_EQ(play.error().find('\n'), std::string::npos);
    EXPECT_FALSE(play.error().empty());
}

} // namespace
