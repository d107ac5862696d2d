// Layout groups: grid cells, rows under a vertical group that grows with them, and a level list
// whose rows are cloned at run time, laid out, scrolled and tapped with no layout code.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/layout_group.h"
#include "platform/ui/scroll_rect.h"
#include "ui_fixture.h"

using namespace platform;
using platform::testing::InterfaceScene;

namespace {

void expectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
    EXPECT_FLOAT_EQ(actual.width, expected.width) << what;
    EXPECT_FLOAT_EQ(actual.height, expected.height) << what;
}

Rect worldOf(SceneObject& o) {
    return o.get<RectTransform>()->worldRect();
}

TEST(InterfaceLayout, GridPlacesActiveChildrenInRowsOfItsColumnCount) {
    InterfaceScene ui;
    SceneObject& gridObject = ui.rect("grid", nullptr, {0, 0, 720, 1400});
    auto& grid = gridObject.add<GridLayoutGroup>();
    grid.cellSize = {200, 150};
    grid.spacing = {20, 10};
    grid.constraintCount = 3;
    grid.padding = {30, 0, 40, 0};
    std::vector<SceneObject*> cells;
    for (int k = 0; k < 6; ++k)
        cells.push_back(&ui.rect("cell" + std::to_string(k), &gridObject, {1, 2, 3, 4}));
    cells[2]->setActive(false); // Left out: the others close up.
    cells[4]->get<RectTransform>()->pivot = {1, 1};
    ui.game.step();

    const Rect expected[] = {
        {30, 1210, 200, 150},  {250, 1210, 200, 150}, {},
        {470, 1210, 200, 150}, {30, 1050, 200, 150},  {250, 1050, 200, 150},
    };
    for (int k : {0, 1, 3, 4, 5})
        expectRect(worldOf(*cells[static_cast<std::size_t>(k)]),
                   expected[static_cast<std::size_t>(k)], "cell" + std::to_string(k));
    expectRect(worldOf(*cells[2]), {1, 2, 3, 4}, "an inactive cell is not moved");
}

TEST(InterfaceLayout, GridWithoutAColumnCountFillsTheWidthAndAlignsTheBlock) {
    InterfaceScene ui;
    SceneObject& gridObject = ui.rect("grid", nullptr, {0, 0, 720, 1400});
    auto& grid = gridObject.add<GridLayoutGroup>();
    grid.cellSize = {200, 150};
    grid.spacing = {20, 0};
    grid.childAlignment = {Alignment::Horizontal::Center, Alignment::Vertical::Middle};
    for (int k = 0; k < 5; ++k)
        ui.rect("cell" + std::to_string(k), &gridObject, {});
    ui.game.step();
    // (720 + 20) / 220 gives 3 columns; the 640-unit block is centred, two rows high.
    expectRect(worldOf(*gridObject.child(0)), {40, 700, 200, 150}, "first cell");
    expectRect(worldOf(*gridObject.child(2)), {480, 700, 200, 150}, "end of the first row");
    expectRect(worldOf(*gridObject.child(4)), {260, 550, 200, 150}, "last cell");
}

/// The level list of the home screen: a scroll view "world" whose content "bunch" stacks rows
/// of three cells cloned from a template at run time.
struct LevelList : ::testing::Test {
    InterfaceScene ui;
    SceneObject* world = nullptr;
    SceneObject* bunch = nullptr;
    SceneObject* rowTemplate = nullptr;
    std::vector<int> picked;

    void SetUp() override {
        world = &ui.image("world", nullptr, {0, 200, 720, 900});
        world->add<RectMask>();
        bunch = &ui.scene().createObject("bunch", world);
        auto& rect = bunch->add<RectTransform>();
        rect.anchorMin = {0, 1};
        rect.anchorMax = {1, 1};
        rect.pivot = {.5f, 1};
        rect.sizeDelta = {0, 0};
        auto& column = bunch->add<VerticalLayoutGroup>();
        column.spacing = 10;
        column.padding = {0, 0, 20, 20};
        column.fitHeight = true;
        auto& scroll = world->add<ScrollRect>();
        scroll.content = bunch->getRef<RectTransform>();
        scroll.horizontal = false;

        rowTemplate = &ui.scene().createTemplate("LevelPref");
        auto& rowRect = rowTemplate->add<RectTransform>();
        rowRect.sizeDelta = {660, 180};
        auto& cells = rowTemplate->add<GridLayoutGroup>();
        cells.cellSize = {200, 180};
        cells.spacing = {30, 0};
        cells.constraintCount = 3;
        for (int c = 0; c < 3; ++c) {
            SceneObject& cell = ui.scene().createObject("cell", rowTemplate);
            cell.add<RectTransform>();
            cell.add<Image>();
            cell.add<Button>();
            cell.setActive(false);
        }
    }

    /// What the level list does when it opens: a row per three levels, cells filled in order.
    void build(int levels) {
        for (int r = 0; r * 3 < levels; ++r) {
            SceneObject& row = ui.scene().instantiate(*rowTemplate, {}, bunch);
            row.setName(std::to_string(r + 1));
            for (int c = 0; c < 3 && r * 3 + c < levels; ++c) {
                SceneObject& cell = *row.child(c);
                cell.setActive(true);
                const int level = r * 3 + c + 1;
                cell.get<Button>()->addListener([this, level] { picked.push_back(level); });
            }
        }
    }
    SceneObject& cell(int row, int column) { return *bunch->child(row)->child(column); }
};

TEST_F(LevelList, RowsAddedAtRunTimeAreLaidOutByTheEndOfTheFrame) {
    ui.game.step();
    build(13);
    ui.game.step();
    // 5 rows of 180 with 10 between, 20 above and below.
    EXPECT_FLOAT_EQ(bunch->get<RectTransform>()->rect().height, 980);
    for (int r = 0; r < 5; ++r) {
        const float y = 1100 - 20 - static_cast<float>(r) * 190 - 180;
        expectRect(worldOf(*bunch->child(r)), {30, y, 660, 180}, "row " + std::to_string(r));
        for (int c = 0; c < (r < 4 ? 3 : 1); ++c)
            expectRect(worldOf(cell(r, c)), {30 + static_cast<float>(c) * 230, y, 200, 180},
                       "row " + std::to_string(r) + " cell " + std::to_string(c));
    }
}

TEST_F(LevelList, ATapOnACellClicksItsLevelAndADragScrollsTheListInstead) {
    ui.game.step();
    build(13);
    ui.game.step();
    ui.game.tap({130 + 230, 1100 - 20 - 190 - 90}); // Row 1, cell 1.
    EXPECT_EQ(picked, std::vector<int>{5});

    // Dragging from a cell scrolls; the list ends 80 units below the view.
    ui.game.drag({130, 300}, {130, 700}, 8);
    EXPECT_TRUE(picked.size() == 1) << "a drag is no click";
    EXPECT_NEAR(bunch->get<RectTransform>()->anchoredPosition.y, 80, 1e-3);
    ui.game.tap({130, 1100 - 20 - 4 * 190 - 90 + 80}); // Row 4, cell 0, moved up by 80.
    EXPECT_EQ(picked, (std::vector<int>{5, 13}));
}

} // namespace
