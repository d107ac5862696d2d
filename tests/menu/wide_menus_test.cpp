// The menus on a wide screen. The level list on every shape: as many columns as the width holds
// at cells a thumb and an eye can use, every level once and in order, each number under its own
// picture, the scroll range reaching the last row, and a resize flowing the cells into rows of
// the new width. The start screen: its title beside its buttons, and upright again as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "menu_fixture.h"

namespace menu_test {
namespace {

/// Puts the fixture's screen on a shape of CSS pixels at a device scale (96 dpi per CSS pixel).
void onShape(MenuFixture& m, int cssWidth, int cssHeight, int scale) {
    m.fx.resize(cssWidth * scale, cssHeight * scale);
    m.fx.engine().device().setPixelsPerMillimetre(static_cast<float>(scale) * 96.0f / 25.4f);
}

Rect screenRectOf(const SceneObject& o) {
    return o.get<RectTransform>()->screenRect();
}

struct Grid {
    std::vector<std::vector<SceneObject*>> rows; // The active cells, row by row.
    std::vector<std::string> numbers;            // Their labels, reading row by row.
};

Grid readGrid(MenuFixture& m) {
    Grid g;
    SceneObject& bunch = m.object("HomeScreen/world/bunch");
    for (int r = 0; r < bunch.childCount(); ++r) {
        auto& row = g.rows.emplace_back();
        for (int c = 0; c < bunch.child(r)->childCount(); ++c) {
            SceneObject* cell = bunch.child(r)->child(c);
            if (!cell->activeSelf())
                continue;
            row.push_back(cell);
            g.numbers.push_back(cell->findChild("Number")->get<Text>()->text);
        }
    }
    return g;
}

std::vector<std::string> numbered(int from, int to) {
    std::vector<std::string> out;
    for (int n = from; n <= to; ++n)
        out.push_back(std::to_string(n));
    return out;
}

struct Shape {
    const char* name;
    int cssWidth, cssHeight, scale;
    int leastColumns, mostColumns;
};

const Shape kShapes[] = {
    {"phone 390x844 @3", 390, 844, 3, 3, 3},
    {"small phone 360x640 @2", 360, 640, 2, 3, 3},
    {"tablet 820x1180 @2", 820, 1180, 2, 3, 3},
    {"landscape phone 844x390 @3", 844, 390, 3, 5, 8},
    {"landscape phone 640x360 @2", 640, 360, 2, 5, 8},
    {"desktop 1920x1080", 1920, 1080, 1, 8, 10},
};

TEST(WideList, EachShapeHoldsTheLevelsInOrderInColumnsOfItsWidthWithTheNumbersUnderTheirPictures) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        MenuFixture m{100};
        onShape(m, shape.cssWidth, shape.cssHeight, shape.scale);
        m.load();
        m.click("levels");
        m.game().step();
        const Grid g = readGrid(m);
        ASSERT_FALSE(g.rows.empty());
        const int columns = static_cast<int>(g.rows.front().size());
        EXPECT_GE(columns, shape.leastColumns);
        EXPECT_LE(columns, shape.mostColumns);
        EXPECT_EQ(g.numbers, numbered(1, 100));
        EXPECT_EQ(g.rows.size(), static_cast<std::size_t>((100 + columns - 1) / columns));

        const Rect view = screenRectOf(m.object("HomeScreen/world"));
        const float perMm = static_cast<float>(shape.scale) * 96.0f / 25.4f;
        for (std::size_t r = 0; r + 1 < g.rows.size(); ++r)
            for (std::size_t c = 0; c < g.rows[r].size(); ++c) {
                const Rect cell = screenRectOf(*g.rows[r][c]);
                const Rect frame = screenRectOf(*g.rows[r][c]->findChild("Frame"));
                const Rect number = screenRectOf(*g.rows[r][c]->findChild("Number"));
                const Rect below = screenRectOf(*g.rows[r + 1][0]->findChild("Frame"));
                EXPECT_GE(cell.width / perMm, 20.0f) << "row " << r << ", cell " << c;
                EXPECT_GE(frame.x, view.x - 0.5f) << "inside the list's width";
                EXPECT_LE(frame.x + frame.width, view.x + view.width + 0.5f);
                const float x = number.center().x;
                EXPECT_TRUE(x > frame.x && x < frame.x + frame.width) << "under its own picture";
                // y grows upwards: its own picture's foot is above it, the next row's top below.
                const float toOwn = frame.y - (number.y + number.height);
                const float toNext = number.y - (below.y + below.height);
                EXPECT_GE(toOwn, -0.5f);
                EXPECT_LT(toOwn * 3.0f, toNext) << "row " << r << ", cell " << c;
                if (c + 1 < g.rows[r].size()) {
                    const Rect next = screenRectOf(*g.rows[r][c + 1]->findChild("Frame"));
                    EXPECT_LE(frame.x + frame.width, next.x) << "pictures apart";
                }
            }

        // Scrolled as far as it goes, the last row lies in the view; back up, the first does.
        auto& content = *m.object("HomeScreen/world/bunch").get<RectTransform>();
        const auto rowIn = [&](SceneObject& cell) {
            const Rect r = screenRectOf(cell);
            return r.y >= view.y - 0.5f && r.y + r.height <= view.y + view.height + 0.5f;
        };
        content.anchoredPosition.y = 1e6f;
        m.game().step();
        EXPECT_TRUE(rowIn(*g.rows.back().front())) << "the last row can be reached";
        content.anchoredPosition.y = -1e6f;
        m.game().step();
        EXPECT_TRUE(rowIn(*g.rows.front().front())) << "the first row can be reached";
    }
}

TEST(WideList, AFilterOnAWideScreenShowsItsLevelsInTheWideRows) {
    MenuFixture m{100};
    onShape(m, 844, 390, 3);
    m.solve(1, 12);
    m.returningPlayer(1);
    m.load();
    m.click("levels");
    m.click("HomeScreen/Solved");
    m.game().step();
    ASSERT_TRUE(m.shown("/HomeMain/HomeScreen"));
    const Grid g = readGrid(m);
    EXPECT_EQ(g.numbers, numbered(1, 12));
    EXPECT_GT(g.rows.front().size(), 3u);
    EXPECT_FALSE(m.object("HomeScreen/Solved").get<Button>()->interactable) << "the tab chosen";
    m.click("HomeScreen/Unsolved");
    m.game().step();
    EXPECT_EQ(readGrid(m).numbers, numbered(13, 100));
}

TEST(WideList, TurningTheScreenFlowsTheCellsIntoRowsOfTheNewWidthAndBack) {
    MenuFixture m{100};
    onShape(m, 390, 844, 3);
    m.solve(1, 5);
    m.load();
    m.click("levels");
    ASSERT_EQ(readGrid(m).rows.front().size(), 3u);
    const Rect upright = screenRectOf(*readGrid(m).rows.front().front());

    onShape(m, 844, 390, 3);
    m.game().step();
    m.game().step();
    Grid g = readGrid(m);
    EXPECT_GT(g.rows.front().size(), 3u);
    EXPECT_EQ(g.numbers, numbered(1, 100));
    // A solved level's cell keeps its viewer button and its stars through the flow.
    SceneObject& solved = *g.rows.front().front();
    EXPECT_TRUE(solved.findChild("View")->activeSelf());

    onShape(m, 390, 844, 3);
    m.game().step();
    m.game().step();
    g = readGrid(m);
    EXPECT_EQ(g.rows.front().size(), 3u);
    EXPECT_EQ(g.numbers, numbered(1, 100));
    const Rect back = screenRectOf(*g.rows.front().front());
    EXPECT_NEAR(back.width, upright.width, 0.01f) << "the upright cell again";
    EXPECT_NEAR(back.x, upright.x, 0.01f);
}

TEST(WideStart, OnItsSideTheTitleStandsLeftOfAColumnOfButtonsAndUprightAgainAllIsAsBefore) {
    const char* parts[] = {"StartScreen/Card", "StartScreen/bg/Title", "StartScreen/play",
                           "StartScreen/levels", "StartScreen/menu"};
    MenuFixture m;
    onShape(m, 390, 844, 3);
    m.load();
    m.game().step();
    std::vector<Rect> upright;
    for (const char* part : parts)
        upright.push_back(screenRectOf(m.object(part)));

    for (const auto& [w, h, scale] : {std::tuple{844, 390, 3}, {640, 360, 2}, {1920, 1080, 1}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        onShape(m, w, h, scale);
        m.game().step();
        const Rect card = screenRectOf(m.object("StartScreen/Card"));
        const Rect title = screenRectOf(m.object("StartScreen/bg/Title"));
        EXPECT_GT(card.width, card.height) << "a card laid out for the width";
        EXPECT_LT(title.x + title.width, card.center().x + 1.0f) << "the title on the left half";
        float above = card.y + card.height; // The foot of the button above, y upwards.
        for (const char* button : {"StartScreen/play", "StartScreen/levels", "StartScreen/menu"}) {
            const Rect r = screenRectOf(m.object(button));
            EXPECT_GT(r.x, card.center().x) << button << " on the right half";
            EXPECT_LE(r.x + r.width, card.x + card.width) << button;
            EXPECT_LE(r.y + r.height, above) << button << " below the one above it";
            EXPECT_GE(r.y, card.y) << button;
            above = r.y;
        }
    }

    onShape(m, 390, 844, 3);
    m.game().step();
    for (std::size_t k = 0; k < std::size(parts); ++k) {
        const Rect r = screenRectOf(m.object(parts[k]));
        EXPECT_EQ(r.x, upright[k].x) << parts[k];
        EXPECT_EQ(r.y, upright[k].y) << parts[k];
        EXPECT_EQ(r.width, upright[k].width) << parts[k];
        EXPECT_EQ(r.height, upright[k].height) << parts[k];
    }
}

} // namespace
} // namespace menu_test
