// The level catalogue and the progress count: one catalogue per run, pictures by number.
#include <filesystem>

#include "menu/load_all_level.h"
#include "menu_fixture.h"
#include "support/png_fixture.h"

namespace menu_test {
namespace {

// Counts the root objects with this name that are not destroyed; each comparison adds 0 or 1.
// Roots already marked destroyed are left out, so a surplus copy that has been removed does not
// count.
int liveRootsNamed(MenuFixture& m, std::string_view name) {
    int n = 0;
    for (const auto& root : m.fx.engine().scene().roots())
        n += root->name() == name && !root->destroyed();
    return n;
}

TEST(Catalogue, PicturesGoByNumberWhateverTheListingHolds) {
    MenuFixture m(12);
    m.addSprite("bg/0"); // Sorts first in the listing; it is no level's picture.
    m.load();
    LoadAllLevel& catalogue = *LoadAllLevel::i;
    // The total is the number of pictures listed, not the highest level number: twelve levels plus
    // "bg/0" give 13.
    ASSERT_EQ(catalogue.totalLevel, 13);
    ASSERT_EQ(catalogue.bgAll.size(), 13u);
    for (int k = 0; k < 12; ++k) {
        // Slot k holds level k + 1. The assertion stops the test before an empty slot is
        // dereferenced on the next line.
        ASSERT_TRUE(catalogue.bgAll[static_cast<std::size_t>(k)]) << k;
        EXPECT_EQ(catalogue.bgAll[static_cast<std::size_t>(k)]->path,
                  "bg/" + std::to_string(k + 1));
    }
    EXPECT_FALSE(catalogue.bgAll[12]) << "bg/13 does not exist";
    EXPECT_EQ(m.home().totalLevel, 13);
}

TEST(Catalogue, OneInstanceLivesAcrossReloadsAndLoadsNoPicturesAgain) {
    MenuFixture m(3);
    m.load();
    LoadAllLevel* first = LoadAllLevel::i.get();
    ASSERT_NE(first, nullptr);
    std::vector<platform::Sprite> pictures;
    // Taken before the folder is removed, so the comparison after the reload is against what the
    // first load held.
    for (std::size_t k = 0; k < first->bgAll.size(); ++k)
        pictures.push_back(first->bgAll[k]);
    std::filesystem::remove_all(m.fx.assets() / "bg"); // A reload must not need them.
    // The reload's own messages start at this index; earlier ones are not searched for "bg".
    const std::size_t reports = m.game().diagnostics().lines.size();

    m.reload();
    EXPECT_EQ(LoadAllLevel::i.get(), first);
    for (std::size_t k = 0; k < pictures.size(); ++k)
        EXPECT_EQ(first->bgAll[k], pictures[k]) << k;
    EXPECT_EQ(liveRootsNamed(m, "LoadAllLevel"), 1);
    EXPECT_EQ(m.home().lOadBG.get(), first);
    EXPECT_EQ(m.home().totalLevel, 3);
    for (std::size_t k = reports; k < m.game().diagnostics().lines.size(); ++k)
        EXPECT_EQ(m.game().diagnostics().lines[k].find("bg"), std::string::npos)
            << m.game().diagnostics().lines[k];
}

TEST(Catalogue, StartingReadsOnlyTheListingAndAPictureIsReadWhenFirstShown) {
    MenuFixture m(4);
    // The bytes are no valid picture, so an attempt to read level 3 leaves a line naming "bg/3".
    // No such line means no attempt.
    test_support::writeBytes(m.fx.assets() / "bg" / "3.png", "not a picture");
    m.load();
    const auto mentionsLevel3 = [&] {
        for (const std::string& line : m.game().diagnostics().lines)
            if (line.find("bg/3") != std::string::npos)
                return true;
        return false;
    };
    // The broken file still counts, since the total comes from the listing.
    EXPECT_EQ(m.home().totalLevel, 4);
    EXPECT_FALSE(mentionsLevel3()) << "no picture is read before one is shown";

    m.click("levels");
    EXPECT_TRUE(mentionsLevel3()) << "the list shows it: it is read, and refused";
    const LevelPictures& pictures = LoadAllLevel::i->bgAll;
    EXPECT_FALSE(pictures[2]);
    ASSERT_TRUE(pictures[3]);
    EXPECT_EQ(pictures[3]->path, "bg/4");
}

TEST(Progress, SolvedLevelSortsByTheFinishKeysOnly) {
    MenuFixture m(6);
    for (int n : {1, 2, 5})
        m.store().setString("LevelFinish" + std::to_string(n), "Finish");
    m.store().setString("LevelFinish3", "finish"); // Not exactly "Finish".
    m.store().setString("LevelUnlock4", "Unlock"); // Unlocks and stars play no part.
    m.store().setInt("LevelStart6", 5);
    m.load();
    Home& home = m.home();
    EXPECT_EQ(home.allSolveLevel, (std::vector<std::int32_t>{1, 2, 5}));
    EXPECT_EQ(home.allUnsloveLevel, (std::vector<std::int32_t>{3, 4, 6}));
    EXPECT_EQ(home.allLevel, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
    // Three levels are complete, so the label names 3 + 1 = 4, although level 3 is the first
    // unsolved one.
    EXPECT_EQ(home.totalComplete, 3);
    EXPECT_EQ(m.text("play/Text"), "LEVEL : 4");
}

// With no level to start, the play button must leave the start screen up and the "Level" key
// unwritten, and the level list must open without rows.
TEST(Progress, NoLevelsMeansEmptyListsAndAPlayButtonThatStartsNothing) {
    MenuFixture m(0);
    m.load();
    EXPECT_EQ(m.home().totalLevel, 0);
    EXPECT_TRUE(m.home().allLevel.empty());
    m.click("play");
    EXPECT_FALSE(m.shown("/GameScreen"));
    EXPECT_TRUE(m.shown("/HomeMain/StartScreen"));
    EXPECT_EQ(m.store().getInt("Level"), 0);
    m.click("levels");
    EXPECT_EQ(m.object("world/bunch").childCount(), 0);
}

} // namespace
} // namespace menu_test
