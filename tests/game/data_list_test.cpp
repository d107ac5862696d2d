// DataList: the single reachable instance and the fill from the stored level.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/data_list.h"
#include "game/register.h"
#include "platform/backends/headless/headless_backend.h"

using platform::HeadlessGame;

namespace {

using Ints = std::vector<std::int32_t>;

// GoogleTest builds a new fixture for each test, so every test starts with its own game, scene and
// store.
struct DataListTest : ::testing::Test {
    HeadlessGame game;

    DataList& make(const char* name = "DataList") {
        return game.scene().createObject(name).add<DataList>();
    }
    void storeLevel(std::int32_t level) { game.store().setInt("Level", level); }
};

// The newer list takes over Instance() while the first still exists. Destroying the newer one
// gives null: there is no falling back to the first, which this test never destroys.
TEST_F(DataListTest, InstanceIsTheLastCreatedAndReadsEmptyOnceDestroyed) {
    EXPECT_EQ(DataList::Instance(), nullptr);
    DataList& first = make();
    EXPECT_EQ(DataList::Instance(), &first);
    DataList& second = make("DataList (reloaded)");
    EXPECT_EQ(DataList::Instance(), &second);
    second.destroy(second.object());
    EXPECT_EQ(DataList::Instance(), nullptr);
}

TEST_F(DataListTest, FillsTheRowOfTheStoredLevel) {
    struct Case {
        std::int32_t level;
        Ints x, y;
    };
    // Levels 1 and 100 are the two ends of the table, so an index off by one would show here.
    const Case cases[] = {
        {1, {362, 216, 422, 170, 560}, {657, 566, 399, 206, 181}},
        {100, {217, 59, 278, 503, 654}, {548, 385, 292, 301, 204}},
    };
    DataList& list = make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // SetData takes the level from the store, so the store has to be written first.
        storeLevel(c.level);
        list.SetData();
        EXPECT_EQ(list.levelX, c.x);
        EXPECT_EQ(list.levelY, c.y);
        EXPECT_EQ(list.levelNumber(), c.level);
    }
}

TEST_F(DataListTest, LevelOutsideTheTableKeepsTheArraysButTakesTheNumber) {
    DataList& list = make();
    list.levelX = {7, 8}; // As a scene may give them.
    list.levelY = {9};
    list.SetData(); // No "Level" key yet: it reads 0.
    EXPECT_EQ(list.levelX, (Ints{7, 8}));
    EXPECT_EQ(list.levelY, (Ints{9}));
    EXPECT_EQ(list.levelNumber(), 0);

    // Level 1 puts a known row in place. The levels 101, -1 and 0 must then each leave it there,
    // while levelNumber() still follows the store.
    storeLevel(1);
    list.SetData();
    for (std::int32_t level : {101, -1, 0}) {
        SCOPED_TRACE(level);
        storeLevel(level);
        list.SetData();
        EXPECT_EQ(list.levelX, (Ints{362, 216, 422, 170, 560}));
        EXPECT_EQ(list.levelY, (Ints{657, 566, 399, 206, 181}));
        EXPECT_EQ(list.levelNumber(), level);
    }
}

TEST_F(DataListTest, EachFillHandsOutNewArraysAndLeavesEarlierCopiesAlone) {
    DataList& list = make();
    storeLevel(2);
    list.SetData();
    // Copied by value, so they can be compared after the list is filled again.
    const Ints firstX = list.levelX, firstY = list.levelY;
    list.SetData();
    EXPECT_EQ(list.levelX, firstX);
    EXPECT_EQ(list.levelY, firstY);

    storeLevel(53);
    list.SetData();
    // The list has moved on to level 53, but the copies still hold the row of level 2.
    EXPECT_EQ(firstX, (Ints{89, 496, 399, 480, 629}));
    EXPECT_EQ(firstY, (Ints{576, 366, 257, 159, 269}));
    EXPECT_EQ(list.levelX, (Ints{28, 160, 79, 541, 710}));
}

TEST_F(DataListTest, SceneMaySetBothArrays) {
    registerGameTypes(game.engine().types());
    const platform::TypeInfo* info = game.engine().types().find("DataList");
    // Stops the test here on null, since the lines below dereference info.
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->fields.contains("levelX"));
    EXPECT_TRUE(info->fields.contains("levelY"));
    // The level number comes from the store through SetData, so it is not offered as a scene
    // field.
    EXPECT_FALSE(info->fields.contains("levelNo"));
}

} // namespace
