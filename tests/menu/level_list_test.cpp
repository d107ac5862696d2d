// The level list and the launch of a level on the real main scene with 100 levels: what each
// filter shows, the marks on the cells, taps on locked and unlocked cells.
#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "game/controller.h"
#include "menu/load_all_level.h"
#include "menu_fixture.h"

namespace menu_test {
namespace {

// In the order of the filter numbers: filter 1 is all, 2 is solved, 3 is unsolved. The button of
// the active filter is the one that cannot be pressed, so filter 3 gives {true, true, false}.
constexpr const char* kFilterButtons[] = {"HomeScreen/All", "HomeScreen/Solved",
                                          "HomeScreen/Unsolved"};

/// One level cell as the player sees it.
struct CellView {
    std::string label;
    std::string thumbnail; // The picture's asset path; empty without one.
    bool overlay;          // The overlay image is drawn.
    // Filled from the image even when the overlay is not drawn; look at overlay as well to know
    // what the player sees.
    std::string overlayPicture;
    int starPlaces; // Star images drawn.
    int earned;     // Star images showing the earned star.
};

class LevelList {
public:
    explicit LevelList(MenuFixture& m) : m_(m) {}

    SceneObject& bunch() { return m_.object("world/bunch"); }
    int rows() { return bunch().childCount(); }
    SceneObject& cell(int row, int c) { return *bunch().child(row)->child(c); }
    /// The active cells, row by row.
    std::vector<SceneObject*> cells() {
        std::vector<SceneObject*> out;
        for (int r = 0; r < rows(); ++r)
            for (int c = 0; c < 3; ++c)
                if (cell(r, c).activeSelf())
                    out.push_back(&cell(r, c));
        return out;
    }
    CellView view(SceneObject& cell) {
        CellView v;
        v.label = cell.findChild("Number")->get<Text>()->text;
        const Sprite& thumb = cell.findChild("Frame/Thumbnail")->get<Image>()->sprite;
        v.thumbnail = thumb ? thumb->path : "";
        const Image& overlay = *cell.findChild("Overlay")->get<Image>();
        v.overlay = overlay.enabled();
        v.overlayPicture = overlay.sprite ? overlay.sprite->path : "";
        v.starPlaces = v.earned = 0;
        for (int j = 0; j < 5; ++j) {
            const Image& star = *cell.findChild("Stars")->child(j)->get<Image>();
            v.starPlaces += star.enabled();
            v.earned += star.enabled() && star.sprite == m_.home().SpStar;
        }
        return v;
    }
    std::vector<bool> filterButtonsInteractable() {
        std::vector<bool> out;
        for (const char* b : kFilterButtons)
            out.push_back(m_.object(b).get<Button>()->interactable);
        return out;
    }

private:
    // Not owned: the fixture must outlive this object.
    MenuFixture& m_;
};

/// 100 levels; a returning player with `solved` levels solved and this filter; the list is
/// opened from the start screen's levels button.
struct ListTest : ::testing::Test {
    // Declared before the list, which keeps a reference to it.
    MenuFixture m{100};
    LevelList list{m};

    // The filter and the solved levels have to be stored before the load, because the load sorts
    // the levels by what the store holds. A failed assertion leaves only this function, and the
    // calling test runs on.
    void open(int filter, int solved) {
        m.returningPlayer(filter);
        m.solve(1, solved);
        m.load();
        m.click("levels");
        ASSERT_TRUE(m.shown("/HomeMain/HomeScreen"));
    }
    /// Scrolls the list so that `cell` lies in the view, as a drag would.
    void scrollTo(SceneObject& cell) {
        auto* content = list.bunch().get<RectTransform>();
        const Rect view = m.object("HomeScreen/world").get<RectTransform>()->screenRect();
        const Rect r = cell.get<RectTransform>()->screenRect();
        // Screen pixels for one unit of layout. Screen distances have to be divided by it before
        // they are added to an anchored position: at a scale of 2, a cell 300 pixels from the
        // centre moves the content by 150.
        const float scale =
            view.height / m.object("HomeScreen/world").get<RectTransform>()->rect().height;
        content->anchoredPosition.y += (view.center().y - r.center().y) / scale;
        m.game().step();
        // Measured again after the step, since the list may not have scrolled as far as asked.
        // Without this check a later tap could miss the cell unnoticed.
        const Rect now = cell.get<RectTransform>()->screenRect();
        ASSERT_TRUE(view.contains(now.center()));
    }
};

TEST_F(ListTest, UnsolvedShowsTheLevelsAfterTheSolvedOnesAndMarksTheFirst) {
    // Filter 3 with ten levels solved leaves 90 levels in 30 full rows.
    open(3, 10);
    EXPECT_EQ(list.rows(), 30);
    const auto cells = list.cells();
    ASSERT_EQ(cells.size(), 90u);
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const CellView v = list.view(*cells[k]);
        // Cell 0 shows level 11 and cell 89 shows level 100.
        const std::string n = std::to_string(11 + k);
        EXPECT_EQ(v.label, n);
        EXPECT_EQ(v.thumbnail, "bg/" + n);
        EXPECT_TRUE(v.overlay) << n;
        // Only the first unsolved level carries the play marker; the rest have the plain overlay.
        EXPECT_EQ(v.overlayPicture, k == 0 ? "ui/level_play" : "ui/level_overlay") << n;
        EXPECT_EQ(v.starPlaces, 0) << n;
    }
    EXPECT_EQ(list.filterButtonsInteractable(), (std::vector<bool>{true, true, false}));
    // Rows are named by their number counted from 1, so index 29 is "30".
    EXPECT_EQ(list.bunch().child(29)->name(), "30");
}

TEST_F(ListTest, AllWithNothingSolvedEndsInARowOfOneAndMarksLevelOne) {
    m.load(); // A fresh install: the first start chooses all levels.
    m.click("levels");
    // 100 levels fill 33 rows of three and leave one over, which makes 34 rows.
    EXPECT_EQ(list.rows(), 34);
    const auto cells = list.cells();
    ASSERT_EQ(cells.size(), 100u);
    // The last row shows level 100 in its first cell and hides the other two.
    EXPECT_TRUE(list.cell(33, 0).activeSelf());
    EXPECT_FALSE(list.cell(33, 1).activeSelf());
    EXPECT_FALSE(list.cell(33, 2).activeSelf());
    EXPECT_EQ(list.view(list.cell(33, 0)).label, "100");
    EXPECT_EQ(list.view(*cells[0]).overlayPicture, "ui/level_play");
    EXPECT_EQ(list.view(*cells[1]).overlayPicture, "ui/level_overlay");
    EXPECT_EQ(list.view(*cells[99]).thumbnail, "bg/100");
    EXPECT_EQ(list.filterButtonsInteractable(), (std::vector<bool>{false, true, true}));
}

TEST_F(ListTest, SolvedShowsFiveStarPlacesWithTheBestCountFilled) {
    m.returningPlayer(2);
    m.solve(1, 4);
    for (int n = 1; n <= 4; ++n)
        m.store().setInt("LevelStart" + std::to_string(n), n == 2 ? 3 : n + 1);
    m.load();
    m.click("levels");
    EXPECT_EQ(list.rows(), 2);
    const auto cells = list.cells();
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[3], &list.cell(1, 0));
    const int earned[] = {2, 3, 4, 5};
    for (int k = 0; k < 4; ++k) {
        const CellView v = list.view(*cells[static_cast<std::size_t>(k)]);
        EXPECT_EQ(v.label, std::to_string(k + 1));
        EXPECT_FALSE(v.overlay);
        EXPECT_EQ(v.starPlaces, 5);
        EXPECT_EQ(v.earned, earned[k]) << "level " << k + 1;
    }
    // Places 0 to 2 of level 2 show the star; the others keep the template's picture.
    for (int j = 0; j < 5; ++j)
        EXPECT_EQ(list.cell(0, 1).findChild("Stars")->child(j)->get<Image>()->sprite->path,
                  j < 3 ? "ui/star" : "ui/star_empty");
    EXPECT_EQ(list.filterButtonsInteractable(), (std::vector<bool>{true, false, true}));
}

// One row of the counts table: a filter and a number of solved levels, and the size of the list
// they must give.
struct CountCase {
    int filter;
    int solved;
    int rows;
    int cells;
    int markedCell; // Index among the active cells carrying the play marker; -1: none.
};

class ListCounts : public ::testing::TestWithParam<CountCase> {};

// Checks the size of the list and the place of the play marker for a filter and a progress.
TEST_P(ListCounts, RowsCellsAndMarker) {
    const CountCase c = GetParam();
    MenuFixture m(100);
    LevelList list(m);
    m.returningPlayer(c.filter);
    m.solve(1, c.solved);
    m.load();
    m.click("levels");
    EXPECT_EQ(list.rows(), c.rows);
    const auto cells = list.cells();
    ASSERT_EQ(static_cast<int>(cells.size()), c.cells);
    // Each cell is compared both ways: the marked one must have the marker and the others must
    // not. With -1 the comparison is false for all cells, so none may have it.
    for (int k = 0; k < c.cells; ++k)
        EXPECT_EQ(list.view(*cells[static_cast<std::size_t>(k)]).overlayPicture == "ui/level_play",
                  k == c.markedCell)
            << "cell " << k;
}

INSTANTIATE_TEST_SUITE_P(
    Filters, ListCounts,
    ::testing::Values(CountCase{1, 57, 34, 100, 57},  // Level 58 is next.
                      CountCase{1, 100, 34, 100, -1}, // Everything solved: nothing is next.
                      CountCase{2, 0, 0, 0, -1},      // An empty list makes no rows.
                      CountCase{3, 100, 0, 0, -1}, CountCase{2, 100, 34, 100, -1},
                      CountCase{7, 3, 34, 100, 3}, // An unknown filter shows every level.
                      CountCase{0, 0, 34, 100, 0}));

// An empty list must explain itself, and the sentence depends on the filter: nothing solved yet,
// or nothing left to solve. A list with rows must not show the label.
TEST(EmptyList, SaysWhyInPlaceOfTheRows) {
    struct Case {
        int filter, solved;
        const char* said; // Empty: nothing is said.
    };
    for (const Case c :
         {Case{2, 0, "No level solved yet."}, Case{3, 100, "Every level is solved. Well done!"},
          Case{2, 3, ""}, Case{1, 0, ""}}) {
        MenuFixture m(100);
        m.returningPlayer(c.filter);
        m.solve(1, c.solved);
        m.load();
        m.click("levels");
        SceneObject& label = m.object("HomeScreen/Empty");
        // An empty string in the case means that the label has to be hidden; its text is then not
        // compared.
        EXPECT_EQ(label.activeInHierarchy(), *c.said != '\0') << c.filter << " " << c.solved;
        if (*c.said) {
            EXPECT_EQ(label.get<Text>()->text, c.said);
        }
    }
}

// With filter 7 no button stands for the current choice, so all three must stay usable.
TEST_F(ListTest, AnUnknownFilterDisablesNoFilterButton) {
    open(7, 0);
    EXPECT_EQ(list.filterButtonsInteractable(), (std::vector<bool>{true, true, true}));
}

// Follows one tap from the click sound through the cell's animation to the launch, which must come
// about half a second later and not at once.
TEST_F(ListTest, ATapOnAnUnlockedLevelLaunchesItAfterTheClick) {
    open(3, 10);
    // Level 57 is far beyond the next level to play, so it is unlocked by hand; a locked cell
    // would not launch.
    m.store().setString("LevelUnlock57", "Unlock");
    // Row 15, column 1 is list index 15 * 3 + 1 = 46. The list starts at level 11, so this is
    // level 57.
    SceneObject& cell = list.cell(15, 1);
    ASSERT_EQ(list.view(cell).label, "57");
    // The cell lies below the part in view after opening, and a tap must land on something
    // visible.
    scrollTo(cell);
    const std::uint32_t clicksBefore = m.clicks();
    m.fx.tap(cell.get<RectTransform>()->screenRect().center());
    EXPECT_EQ(m.clicks(), clicksBefore + 1);
    EXPECT_TRUE(cell.get<Animation>()->isPlaying("ButtonClick"));
    // Counts the animations over all cells: the tapped one must be the only one to play.
    int playing = 0;
    for (int r = 0; r < list.rows(); ++r)
        for (int c = 0; c < 3; ++c)
            playing += list.cell(r, c).get<Animation>()->isPlaying();
    EXPECT_EQ(playing, 1);

    // At 0.45 seconds nothing has been launched; at 0.45 + 0.06 = 0.51 the level is stored and the
    // screens have changed. Changing the launch delay means changing these two times.
    m.game().run(0.45f);
    EXPECT_NE(m.store().getInt("Level"), 57);
    EXPECT_TRUE(m.shown("/HomeMain/HomeScreen"));
    m.game().run(0.06f);
    EXPECT_EQ(m.store().getInt("Level"), 57);
    EXPECT_TRUE(m.shown("/GameScreen"));
    EXPECT_FALSE(m.shown("/HomeMain"));
    EXPECT_FALSE(m.shown("/BGScroll"));
    // The controller takes up the stored level once the game screen has had a frame.
    m.game().step();
    EXPECT_EQ(m.object("/GameScreen/Controller").get<Controller>()->LevelNo, 57);
}

// Once a launch is pending the list takes no further taps; otherwise the second tap could change
// the level that is about to start.
TEST_F(ListTest, ASecondTapDuringALaunchIsIgnored) {
    open(1, 5);
    SceneObject& first = list.cell(0, 1);  // Level 2.
    SceneObject& second = list.cell(1, 0); // Level 4.
    const std::uint32_t clicksBefore = m.clicks();
    m.fx.tap(first.get<RectTransform>()->screenRect().center());
    // Still well inside the launch delay of about half a second.
    m.game().run(0.2f);
    m.fx.tap(second.get<RectTransform>()->screenRect().center());
    EXPECT_EQ(m.clicks(), clicksBefore + 1) << "the second tap is not even heard";
    EXPECT_FALSE(second.get<Animation>()->isPlaying());
    // Long enough for the second tap's launch to have come too, had it been accepted.
    m.game().run(1.0f);
    EXPECT_EQ(m.store().getInt("Level"), 2);
    m.game().step();
    EXPECT_EQ(m.object("/GameScreen/Controller").get<Controller>()->LevelNo, 2);
}

TEST_F(ListTest, ATapOnALockedLevelLeavesTheListOpenToTaps) {
    open(1, 0);
    m.fx.tap(list.cell(0, 1).get<RectTransform>()->screenRect().center()); // Level 2: locked.
    m.game().step();
    EXPECT_EQ(m.object("HomeScreen/Notice/Text").get<Text>()->text, "SOLVE LEVEL 1 TO OPEN LEVEL 2")
        << "besides its shake, a locked cell says what opens it";
    m.fx.tap(list.cell(0, 0).get<RectTransform>()->screenRect().center());
    m.game().run(0.6f);
    EXPECT_EQ(m.store().getInt("Level"), 1);
}

/// Levels won out of order: 2, 5 and 9 solved of 12.
struct OutOfOrderCase {
    int filter;
    std::vector<std::string> labels;
    std::string marked; // The label of the cell with the play marker; empty: none.
};

class OutOfOrderWins : public ::testing::TestWithParam<OutOfOrderCase> {};

// With gaps in the progress, the place of a cell no longer gives its level number. Label,
// thumbnail, overlay and stars of each cell must all belong to the same level.
TEST_P(OutOfOrderWins, EachFilterShowsTheLevelsThatReallyAreSo) {
    const OutOfOrderCase c = GetParam();
    MenuFixture m(12);
    LevelList list(m);
    m.returningPlayer(c.filter);
    // Both bounds are the same, so each call solves a single level.
    for (int n : {2, 5, 9})
        m.solve(n, n);
    m.load();
    m.click("levels");
    std::vector<std::string> labels;
    std::string marked;
    for (SceneObject* cell : list.cells()) {
        const CellView v = list.view(*cell);
        labels.push_back(v.label);
        EXPECT_EQ(v.thumbnail, "bg/" + v.label);
        // Repeats the three solved levels by label, independent of the filter, and decides whether
        // the cell must have stars or an overlay.
        const bool solved = v.label == "2" || v.label == "5" || v.label == "9";
        EXPECT_EQ(v.overlay, !solved) << v.label;
        EXPECT_EQ(v.starPlaces, solved ? 5 : 0) << v.label;
        // Left empty when no cell has the marker, which is what the solved filter expects.
        if (v.overlayPicture == "ui/level_play")
            marked = v.label;
    }
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(marked, c.marked);
}

// Under the unsolved filter the marker is on the first cell, level 1. Under the filter for all
// levels it is on level 4, because three solved levels make 3 + 1 the next, even though level 1 is
// still open.
INSTANTIATE_TEST_SUITE_P(
    Filters, OutOfOrderWins,
    ::testing::Values(
        OutOfOrderCase{2, {"2", "5", "9"}, ""},
        OutOfOrderCase{3, {"1", "3", "4", "6", "7", "8", "10", "11", "12"}, "1"},
        OutOfOrderCase{1, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}, "4"}));

// Level 5 is the second cell of the solved list. Looking up the cell by its level number would
// play the animation on the wrong cell or on none; it has to go by the place in the list.
TEST(OutOfOrderLaunch, ATapInTheSolvedListPlaysItsOwnCellsClick) {
    MenuFixture m(12);
    LevelList list(m);
    m.returningPlayer(2);
    for (int n : {2, 5, 9})
        m.solve(n, n);
    m.load();
    m.click("levels");
    SceneObject& cell = list.cell(0, 1); // Level 5.
    ASSERT_EQ(list.view(cell).label, "5");
    m.store().setString("LevelUnlock5", "Unlock");
    m.fx.tap(cell.get<RectTransform>()->screenRect().center());
    EXPECT_TRUE(cell.get<Animation>()->isPlaying("ButtonClick"));
    m.game().run(0.6f);
    EXPECT_EQ(m.store().getInt("Level"), 5);
}

TEST_F(ListTest, ATapOnALockedLevelClicksAndShakesItsLock) {
    open(1, 0);
    SceneObject& cell = list.cell(0, 1); // Level 2: "LevelUnlock2" was never written.
    const std::uint32_t clicksBefore = m.clicks();
    m.fx.tap(cell.get<RectTransform>()->screenRect().center());
    EXPECT_EQ(m.clicks(), clicksBefore + 1);
    EXPECT_FALSE(cell.get<Animation>()->isPlaying());
    SceneObject& lock = *cell.findChild("Overlay");
    EXPECT_TRUE(lock.get<Animation>()->isPlaying("LockShake"));
    const Vec2 rest = lock.get<RectTransform>()->anchoredPosition;
    m.game().run(0.1f);
    EXPECT_NE(lock.get<RectTransform>()->anchoredPosition, rest) << "it moves";
    m.game().run(0.4f);
    EXPECT_EQ(lock.get<RectTransform>()->anchoredPosition, rest) << "and settles where it was";
    m.game().run(1.0f);
    EXPECT_EQ(m.store().getInt("Level"), 0);
    EXPECT_TRUE(m.shown("/HomeMain/HomeScreen"));
    EXPECT_FALSE(m.shown("/GameScreen"));
}

// Opening the list twice without a reload must replace the rows, not add to them: 34 again and not
// 68, with names that start over from 1.
TEST_F(ListTest, OpeningTheListAgainInOneLoadRebuildsItInPlace) {
    open(1, 0);
    m.click("HomeScreen/Back");
    m.click("levels");
    EXPECT_EQ(list.rows(), 34);
    EXPECT_EQ(list.cells().size(), 100u);
    for (int r = 0; r < list.rows(); ++r)
        EXPECT_EQ(list.bunch().child(r)->name(), std::to_string(r + 1));
    // Each cell calls once: its own level, at its own place in the rebuilt list.
    SceneObject& first = list.cell(0, 0);
    const std::uint32_t clicksBefore = m.clicks();
    m.fx.tap(first.get<RectTransform>()->screenRect().center());
    EXPECT_EQ(m.clicks(), clicksBefore + 1);
    // The click animation must run on the new cell; a handler bound to the old rows would not
    // reach it.
    EXPECT_TRUE(first.get<Animation>()->isPlaying("ButtonClick"));
    m.game().run(0.6f);
    EXPECT_EQ(m.store().getInt("Level"), 1);
    EXPECT_TRUE(m.shown("/GameScreen"));
}

TEST_F(ListTest, ASecondOpeningKeepsTheRowsAndPutsBackWhatATapChanged) {
    open(1, 2);
    auto views = [&] {
        std::vector<std::tuple<std::string, std::string, bool, std::string, int, int>> out;
        for (SceneObject* c : list.cells()) {
            const CellView v = list.view(*c);
            out.emplace_back(v.label, v.thumbnail, v.overlay, v.overlayPicture, v.starPlaces,
                             v.earned);
        }
        return out;
    };
    const auto first = views();
    SceneObject* firstRow = list.bunch().child(0);
    // Level 5 is locked: its lock is left halfway through its shake when the list goes.
    SceneObject& locked = list.cell(1, 1);
    SceneObject& lock = *locked.findChild("Overlay");
    const Vec2 rest = lock.get<RectTransform>()->anchoredPosition;
    m.fx.tap(locked.get<RectTransform>()->screenRect().center());
    m.game().run(0.1f);
    ASSERT_NE(lock.get<RectTransform>()->anchoredPosition, rest);
    m.click("HomeScreen/Back");
    m.click("levels");

    EXPECT_EQ(list.bunch().child(0), firstRow) << "the rows are kept, not made again";
    EXPECT_EQ(list.rows(), 34);
    EXPECT_EQ(views(), first);
    EXPECT_EQ(lock.get<RectTransform>()->anchoredPosition, rest);
    EXPECT_EQ(list.cell(0, 2).child(3)->get<Image>()->sprite, m.home().spPlay) << "level 3";
    // A solved level still opens its picture once, and every cell calls only its own level.
    SceneObject& solved = list.cell(0, 0);
    EXPECT_TRUE(solved.child(4)->activeSelf());
    EXPECT_FALSE(list.cell(0, 2).child(4)->activeSelf());
    const std::uint32_t clicksBefore = m.clicks();
    m.fx.tap(list.cell(0, 1).get<RectTransform>()->screenRect().center());
    EXPECT_EQ(m.clicks(), clicksBefore + 1);
    m.game().run(0.6f);
    EXPECT_EQ(m.store().getInt("Level"), 2);
}

TEST_F(ListTest, ASecondOpeningShowsWhatTheStoreSaysNowIfItChanged) {
    open(1, 2);
    ASSERT_TRUE(list.view(list.cell(0, 2)).overlay) << "level 3 is not solved yet";
    m.click("HomeScreen/Back");
    m.solve(3, 3, 4);
    m.click("levels");
    const CellView v = list.view(list.cell(0, 2));
    EXPECT_FALSE(v.overlay);
    EXPECT_EQ(v.starPlaces, 5);
    EXPECT_EQ(v.earned, 4);
    EXPECT_TRUE(list.cell(0, 2).child(4)->activeSelf()) << "its picture can be opened";
}

// Turns the wheel three notches down and one up, at 120 layout units for each notch.
TEST_F(ListTest, TheWheelOverTheListScrollsIt) {
    open(1, 0);
    auto* content = list.bunch().get<RectTransform>();
    const float top = content->anchoredPosition.y;
    const Rect view = m.object("HomeScreen/world").get<RectTransform>()->screenRect();
    // The wheel acts on what lies under the pointer, so the pointer is moved over the list first.
    m.game().moveTo(view.center());
    m.game().wheel(-3 * kWheelAxisPerNotch);
    m.game().step();
    // A negative wheel value moves the content up by 3 * 120 = 360; one notch back leaves 240.
    EXPECT_NEAR(content->anchoredPosition.y - top, 3 * 120.0f, 1e-3f) << "three notches down";
    m.game().wheel(kWheelAxisPerNotch);
    m.game().step();
    EXPECT_NEAR(content->anchoredPosition.y - top, 2 * 120.0f, 1e-3f);
}

// Changing the filter stores the new number and reloads. The ShowLevel flag brings the player back
// to the list instead of the start screen, and that same reload clears it.
TEST_F(ListTest, AFilterButtonReopensTheListThroughAReload) {
    open(1, 4);
    m.click("HomeScreen/Solved");
    m.game().step();
    EXPECT_EQ(m.store().getInt("GameButton"), 2);
    EXPECT_EQ(m.store().getInt("ShowLevel"), 0);
    EXPECT_TRUE(m.shown("/HomeMain/HomeScreen"));
    EXPECT_FALSE(m.shown("/HomeMain/StartScreen"));
    // Four solved levels take two rows.
    EXPECT_EQ(list.rows(), 2);
    EXPECT_EQ(list.cells().size(), 4u);
}

// Loads without open(), so this is a first start: the filter is all levels and the hidden list has
// 34 rows.
TEST_F(ListTest, TheMenuButtonShowsThePanelOverTheStartScreen) {
    m.load();
    m.click("menu");
    EXPECT_TRUE(m.shown("/HomeMain/worldList"));
    EXPECT_TRUE(m.shown("/HomeMain/StartScreen"));
    EXPECT_FALSE(m.shown("/HomeMain/HomeScreen"));
    // The list is built too, ready in its hidden screen.
    EXPECT_EQ(list.rows(), 34);
}

// A level whose folder of difference sprites is empty or missing is never started, whichever
// way it is asked for: one line says so, the level list opens with its notice, and nothing is
// stored (a level with nothing to find would otherwise count as won, with five stars).
enum class Way { ListTap, PlayButton, RestartFlag };

// One row of the unplayable level table: the way in which level 2 is asked for and the state of
// its sprite folder.
struct UnplayableCase {
    const char* name;
    Way way;
    bool folderMissing; // Else the folder is there, empty.
};

class UnplayableLevelTest : public ::testing::TestWithParam<UnplayableCase> {};

// Asks for level 2 in one of three ways and expects the same refusal each time. Afterwards it
// waits for the notice to go and launches level 1 to show that the list still works.
TEST_P(UnplayableLevelTest, IsNotStartedAndTheListSaysWhy) {
    const UnplayableCase& c = GetParam();
    MenuFixture m(3);
    const std::filesystem::path folder = m.fx.assets() / "obj" / "2";
    // Removed in every case and created again without files when the case wants an empty folder.
    std::filesystem::remove_all(folder);
    if (!c.folderMissing)
        std::filesystem::create_directories(folder);
    m.returningPlayer(1);
    m.solve(1, 1); // Level 2 is unlocked and the next to play.
    // With the flag set the level is asked for during the load itself, so there is nothing to
    // click afterwards.
    if (c.way == Way::RestartFlag) {
        m.store().setInt("Level", 2);
        m.store().setInt("Restart", 1);
    }
    m.load();
    // Taken after the load, because a load writes keys of its own; any difference later comes from
    // the refused start.
    const auto storedBefore = m.store().entries();
    const std::size_t linesBefore = m.game().diagnostics().lines.size();
    if (c.way == Way::ListTap) {
        m.click("levels");
        LevelList list(m);
        m.fx.tap(list.cell(0, 1).get<RectTransform>()->screenRect().center());
        // Outlasts the launch delay, since a tap in the list is refused only when the launch comes
        // due.
        m.game().run(0.6f);
    } else if (c.way == Way::PlayButton) {
        m.click("play");
    }
    m.game().step();

    EXPECT_FALSE(m.shown("/GameScreen"));
    EXPECT_TRUE(m.shown("/HomeMain/HomeScreen"));
    EXPECT_TRUE(m.shown("HomeScreen/Notice"));
    // The space after the number keeps "LEVEL 2" from matching a longer number such as "LEVEL 20".
    EXPECT_NE(m.text("HomeScreen/Notice/Text").find("LEVEL 2 "), std::string::npos);
    const auto& lines = m.game().diagnostics().lines;
    // On this way the refusal happened before the two snapshots were taken, so comparing with them
    // would prove nothing. The report is counted over all lines and single keys are checked
    // instead.
    if (c.way == Way::RestartFlag) {
        EXPECT_EQ(std::count_if(
                      lines.begin(), lines.end(),
                      [](const std::string& l) { return l.find("obj/2") != std::string::npos; }),
                  1);
        EXPECT_EQ(m.store().getInt("Restart"), 0);
        EXPECT_EQ(m.store().getInt("AdsToShow"), 0) << "the level never set up";
    } else {
        // Exactly one new line and an unchanged store: the refused level must not even be
        // remembered as the current one.
        ASSERT_EQ(lines.size(), linesBefore + 1);
        EXPECT_EQ(m.store().entries(), storedBefore);
    }
    EXPECT_EQ(lines.back(),
              "level 2 cannot be played: there are no difference sprites under obj/2");
    // Neither a win on level 2 nor the unlocking of level 3 may have been recorded.
    for (const char* key : {"LevelFinish2", "LevelUnlock3"})
        EXPECT_EQ(m.store().getString(key), "") << key;
    EXPECT_EQ(m.store().getInt("LevelStart2"), 0);

    m.game().run(4.0f);
    EXPECT_FALSE(m.shown("HomeScreen/Notice")) << "the notice goes after a few seconds";
    // The list still launches a level that can be played.
    LevelList list(m);
    // Level 1 still has its sprites, so this launch must go through; the refusal may not leave the
    // list blocked.
    m.fx.tap(list.cell(0, 0).get<RectTransform>()->screenRect().center());
    m.game().run(0.6f);
    EXPECT_TRUE(m.shown("/GameScreen"));
    EXPECT_EQ(m.store().getInt("Level"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    EmptyOrMissing, UnplayableLevelTest,
    ::testing::Values(UnplayableCase{"TappedInTheList", Way::ListTap, false},
                      UnplayableCase{"TappedInTheListFolderMissing", Way::ListTap, true},
                      UnplayableCase{"PlayButton", Way::PlayButton, false},
                      UnplayableCase{"RestartFlagFolderMissing", Way::RestartFlag, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace menu_test
