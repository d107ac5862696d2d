// The pager: its page layout, fast swipes and slow drags, the glide, buttons and page icons,
// and its two store keys.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/scroll_rect.h"
#include "view/scroll_snap_rect.h"
#include "view_fixture.h"

namespace view_test {
namespace {

using platform::testing::InterfaceScene;

struct PagerSetup {
    int pages = 5;
    float width = 600.0f;
    int icons = -1; // Icon children under pageSelectionIcons; -1: no icon row at all.
    bool iconSprites = false;
    int bareIcon = -1; // The icon at this index has no image.
    bool scrollRectRuns = true;
    bool buttons = false;
    bool vertical = false;
};

/// A pager over a 800-unit-high view at (60, 300): pages hang from the container's right (or
/// top) edge, as the Part's positions need.
struct Pager {
    InterfaceScene ui;
    SceneObject* view = nullptr;
    RectTransform* container = nullptr;
    ScrollRect* scroll = nullptr;
    ScrollSnapRect* pager = nullptr;
    int nextClicks = 0, prevClicks = 0;

    explicit Pager(const PagerSetup& s = {}) {
        const Vec2 page = s.vertical ? Vec2{600, s.width} : Vec2{s.width, 800};
        view = &ui.rect("View", nullptr, {60, 300, page.x, page.y});
        SceneObject& c = ui.scene().createObject("Container", view);
        container = &c.add<RectTransform>();
        container->anchorMin = s.vertical ? Vec2{0, 0} : Vec2{1, 0};
        container->anchorMax = s.vertical ? Vec2{1, 0} : Vec2{1, 1};
        container->pivot = s.vertical ? Vec2{0.5f, 0} : Vec2{1, 0.5f};
        container->sizeDelta = {0, 0};
        for (int k = 0; k < s.pages; ++k) {
            auto& r = ui.scene().createObject("Page" + std::to_string(k), &c).add<RectTransform>();
            r.anchorMin = r.anchorMax = r.pivot = s.vertical ? Vec2{0.5f, 0} : Vec2{1, 0.5f};
            r.sizeDelta = {std::floor(page.x), std::floor(page.y)};
        }
        scroll = &view->add<ScrollRect>();
        scroll->content = c.getRef<RectTransform>();
        scroll->horizontal = !s.vertical;
        scroll->vertical = s.vertical;
        scroll->inertia = false;
        scroll->setEnabled(s.scrollRectRuns);

        pager = &view->add<ScrollSnapRect>();
        if (s.iconSprites) {
            pager->unselectedPage = sprite(0.2f, 0.2f); // 20 × 20 pixels.
            pager->selectedPage = sprite(0.4f, 0.3f);   // 40 × 30 pixels.
        }
        if (s.icons >= 0) {
            SceneObject& row = ui.rect("Icons", nullptr, {60, 200, 300, 40});
            for (int k = 0; k < s.icons; ++k) {
                const std::string name = "Icon" + std::to_string(k);
                // Drawn at the unselected icon's size; the bare one smaller.
                const float x = 40.0f * static_cast<float>(k);
                if (k == s.bareIcon)
                    ui.rect(name, &row, {x, 0, 10, 10});
                else
                    ui.image(name, &row, {x, 0, 20, 20});
            }
            pager->pageSelectionIcons = row.ref();
        }
        if (s.buttons) {
            pager->nextButton = ui.button("Next", nullptr, {500, 100, 100, 80}, nextClicks).ref();
            pager->prevButton = ui.button("Prev", nullptr, {100, 100, 100, 80}, prevClicks).ref();
        }
        ui.game.step();
    }

    Vec2 at() const { return container->anchoredPosition; }
    int page() const { return pager->_currentPage; }
    /// Runs frames until the glide is over; the number of frames it took.
    int settle() {
        int frames = 0;
        while (pager->_lerp && frames < 1000) {
            ui.game.step();
            ++frames;
        }
        return frames;
    }
    /// A drag as the event system reports it: begin, first movement, the content moved
    /// `units` to the left over `seconds`, end.
    void swipe(float units, float seconds) {
        pager->onBeginDrag({});
        pager->onDrag({});
        container->anchoredPosition.x -= units;
        ui.game.step(1, seconds);
        pager->onEndDrag({});
    }
    /// The icon objects' sizes: the selected one is 40 units wide.
    std::string icons() {
        std::string out;
        for (int k = 0;; ++k) {
            SceneObject* icon = ui.scene().find("Icons/Icon" + std::to_string(k));
            if (!icon)
                return out;
            const float w = icon->get<RectTransform>()->sizeDelta.x;
            out += w == 40 ? 'X' : w == 20 ? 'o' : '?';
        }
    }
};

TEST(ScrollSnapRect, LaysOutWholePagesAndAlwaysOpensOnTheFirst) {
    PagerSetup s;
    s.width = 600.7f;
    s.scrollRectRuns = false; // The view is 0.7 wider than a page: a running scroll view would
                              // push the content to cover it.
    Pager p(s);
    EXPECT_EQ(p.pager->_pageCount, 5);
    EXPECT_TRUE(p.pager->_horizontal);
    EXPECT_EQ(p.pager->_fastSwipeThresholdMaxLimit, 600);
    EXPECT_EQ(p.container->sizeDelta, (Vec2{3000, 0}));
    const float pageX[] = {-2400, -1800, -1200, -600, 0};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(
            p.ui.scene().find("Page" + std::to_string(k))->get<RectTransform>()->anchoredPosition,
            (Vec2{pageX[k], 0}));
        EXPECT_EQ(p.pager->_pagePositions[static_cast<std::size_t>(k)], (Vec2{-pageX[k], 0}));
    }
    EXPECT_EQ(p.at(), (Vec2{2400, 0}));
    EXPECT_EQ(p.page(), 0);

    PagerSetup again;
    Pager q(again);
    q.pager->startingPage = 3; // Set in the scene: overwritten when the view starts.
    EXPECT_EQ(q.page(), 0);
}

TEST(ScrollSnapRect, AVerticalPagerStacksItsPagesTopToBottom) {
    PagerSetup s;
    s.pages = 3;
    s.width = 400; // The page height here.
    s.vertical = true;
    Pager p(s);
    EXPECT_FALSE(p.pager->_horizontal);
    EXPECT_EQ(p.container->sizeDelta, (Vec2{0, 1200}));
    EXPECT_EQ(p.ui.scene().find("Page0")->get<RectTransform>()->anchoredPosition, (Vec2{0, 800}));
    EXPECT_EQ(p.at(), (Vec2{0, -800}));
}

TEST(ScrollSnapRect, AQuickSwipeTurnsOnePageAndASlowDragSettlesOnTheNearest) {
    struct Case {
        float units; // Content moved to the left; negative to the right.
        float seconds;
        int page; // From page 2.
    } cases[] = {
        {150, 0.2f, 3},  {150, 0.3f, 2},  {150, 0.5f, 2},  {350, 1.0f, 3},
        {-150, 0.2f, 1}, {100, 0.1f, 2},  {101, 0.1f, 3},  {599, 0.1f, 3},
        {600, 0.1f, 3},  {-650, 0.1f, 1}, {-950, 0.1f, 0}, {-250, 1.0f, 2},
    };
    for (const Case& c : cases) {
        Pager p;
        p.pager->NextScreen();
        p.pager->NextScreen();
        p.settle();
        ASSERT_EQ(p.at(), (Vec2{1200, 0}));
        p.swipe(c.units, c.seconds);
        EXPECT_EQ(p.page(), c.page) << c.units << " units in " << c.seconds << " s";
        p.settle();
        EXPECT_EQ(p.at(), p.pager->_pagePositions[static_cast<std::size_t>(c.page)]);
    }
}

TEST(ScrollSnapRect, NothingTurnsPastTheLastOrTheFirstPage) {
    Pager p;
    for (int k = 0; k < 6; ++k)
        p.pager->NextScreen();
    EXPECT_EQ(p.page(), 4);
    p.settle();
    p.swipe(150, 0.1f);
    EXPECT_EQ(p.page(), 4);
    p.pager->NextScreen();
    EXPECT_EQ(p.page(), 4);
    for (int k = 0; k < 6; ++k)
        p.pager->PreviousScreen();
    EXPECT_EQ(p.page(), 0);
    p.settle();
    EXPECT_EQ(p.at(), (Vec2{2400, 0}));
}

TEST(ScrollSnapRect, AGlideOfAPageAtSixtyFramesASecondSnapsInItsThirtyNinthFrame) {
    Pager p;
    p.pager->NextScreen();
    EXPECT_EQ(p.settle(), 39);
    EXPECT_EQ(p.at(), (Vec2{1800, 0}));
    EXPECT_EQ(p.scroll->velocity, (Vec2{0, 0}));
}

TEST(ScrollSnapRect, ANotchOfTheWheelTurnsOnePage) {
    Pager p;
    p.ui.game.nextInput().pointerPosition = {360, 700}; // Over the view.
    p.ui.game.wheel(-1.0f);
    p.ui.game.step();
    EXPECT_EQ(p.page(), 1) << "towards the user: the next page";
    p.settle();
    EXPECT_EQ(p.at(), (Vec2{1800, 0}));
    p.ui.game.wheel(1.0f);
    p.ui.game.step();
    EXPECT_EQ(p.page(), 0);
    p.settle();
    EXPECT_EQ(p.at(), (Vec2{2400, 0}));
}

TEST(ScrollSnapRect, ADragStopsAGlideWhereItIs) {
    Pager p;
    p.pager->NextScreen();
    p.ui.game.step(5);
    p.pager->onBeginDrag({});
    const Vec2 held = p.at();
    p.ui.game.step(5);
    EXPECT_EQ(p.at(), held);
    EXPECT_FALSE(p.pager->_lerp);
}

TEST(ScrollSnapRect, ASwipeThroughTheEventSystemTurnsAPage) {
    Pager p;
    const Vec2 from{400, 700};
    p.ui.game.press(from);
    p.ui.game.step();
    for (int k = 1; k <= 6; ++k) {
        p.ui.game.moveTo(from + Vec2{-40.0f * k, 0});
        p.ui.game.step();
    }
    p.ui.game.release(from + Vec2{-240, 0});
    p.ui.game.step();
    EXPECT_EQ(p.page(), 1);
    p.settle();
    EXPECT_EQ(p.at(), (Vec2{1800, 0}));
}

// On a busy device a frame comes only every 50 ms or so: a quick swipe of 210 units is seen in
// two steps, and the drag begins (past the tap slop) where the first of them ended. The swipe
// is the finger's way from the press, not the 84 units left after the drag began.
TEST(ScrollSnapRect, AQuickSwipeSeenInTwoFramesTurnsAPage) {
    for (const bool vertical : {false, true}) {
        PagerSetup s;
        s.vertical = vertical;
        Pager p(s);
        const Vec2 from{300, 600};
        const Vec2 way = vertical ? Vec2{0, 210} : Vec2{-210, 0};
        p.ui.game.press(from);
        p.ui.game.step();
        p.ui.game.moveTo(from + way * 0.6f);
        p.ui.game.step();
        p.ui.game.release(from + way);
        p.ui.game.step();
        EXPECT_EQ(p.page(), 1) << (vertical ? "vertical" : "horizontal");
    }
}

TEST(ScrollSnapRect, ItsButtonsTurnFromThePageCurrentAtTheClick) {
    PagerSetup s;
    s.buttons = true;
    Pager p(s);
    p.pager->NextScreen(); // Gliding to page 1.
    p.ui.game.tap({550, 140});
    EXPECT_EQ(p.nextClicks, 1);
    EXPECT_EQ(p.page(), 2);
    p.ui.game.tap({150, 140});
    EXPECT_EQ(p.page(), 1);
    EXPECT_EQ(p.prevClicks, 1);
}

TEST(ScrollSnapRect, ThePreviousButtonTakesNoClickOnTheFirstPage) {
    PagerSetup s;
    s.buttons = true;
    Pager p(s);
    Button& previous = *p.pager->prevButton.get()->get<Button>();
    EXPECT_FALSE(previous.interactable);
    p.ui.game.tap({150, 140});
    EXPECT_EQ(p.prevClicks, 0);
    p.ui.game.tap({550, 140}); // To page 1: there is a page before it now.
    EXPECT_TRUE(previous.interactable);
    p.ui.game.tap({150, 140});
    EXPECT_EQ(p.prevClicks, 1);
    EXPECT_EQ(p.page(), 0);
    EXPECT_FALSE(previous.interactable);
}

TEST(ScrollSnapRect, TheSelectedIconFollowsTheNearestPage) {
    PagerSetup s;
    s.icons = 5;
    s.iconSprites = true;
    Pager p(s);
    EXPECT_TRUE(p.pager->_showPageSelection);
    EXPECT_EQ(p.icons(), "Xoooo") << "the selected icon takes its sprite's own size";
    EXPECT_EQ(p.ui.scene().find("Icons/Icon0")->get<Image>()->sprite, p.pager->selectedPage);
    // During a drag, from its second movement on.
    p.pager->onBeginDrag({});
    p.container->anchoredPosition.x -= 400;
    p.pager->onDrag({});
    EXPECT_EQ(p.icons(), "Xoooo") << "the first movement only starts the clock";
    p.pager->onDrag({});
    EXPECT_EQ(p.icons(), "oXooo");
    p.pager->onEndDrag({});
    // During a glide: from page 1 to page 3, through page 2.
    p.settle();
    p.pager->NextScreen();
    p.pager->NextScreen();
    std::string seen = "1";
    while (p.pager->_lerp) {
        p.ui.game.step();
        const char now = static_cast<char>('0' + p.icons().find('X'));
        if (seen.back() != now)
            seen += now;
    }
    EXPECT_EQ(seen, "123");
}

TEST(ScrollSnapRect, IconsThatDoNotMatchThePagesAreLeftAloneWithOneWarning) {
    PagerSetup s;
    s.pages = 3;
    s.icons = 2;
    s.iconSprites = true;
    Pager p(s);
    p.pager->NextScreen();
    p.settle();
    EXPECT_EQ(p.icons(), "oo");
    EXPECT_FALSE(p.pager->_showPageSelection);
    const auto& log = p.ui.game.engine().log().entries();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text,
              "Different count of pages and selection icons - will not show page selection");
    EXPECT_EQ(log[0].level, LogLevel::Warning);

    PagerSetup none;
    none.iconSprites = true; // Sprites set but no icon row: the same warning.
    Pager q(none);
    EXPECT_EQ(q.ui.game.engine().log().entries().size(), 1u);

    PagerSetup bare; // Without sprites the icons are simply not used.
    bare.icons = 2;
    Pager r(bare);
    EXPECT_TRUE(r.ui.game.engine().log().entries().empty());
}

TEST(ScrollSnapRect, AnIconWithoutAnImageIsNamedAndNeverChanged) {
    PagerSetup s;
    s.pages = 3;
    s.icons = 3;
    s.iconSprites = true;
    s.bareIcon = 1;
    Pager p(s);
    EXPECT_EQ(
        p.ui.game.engine().log().texts(),
        (std::vector<std::string>{"Page selection icon at position 1 is missing Image component"}));
    EXPECT_EQ(p.ui.game.engine().log().entries()[0].level, LogLevel::Warning);
    p.pager->NextScreen();
    p.settle();
    EXPECT_EQ(p.icons(), "o?o") << "page 1's icon keeps its size";
    p.pager->NextScreen();
    p.settle();
    EXPECT_EQ(p.icons(), "o?X");
}

TEST(ScrollSnapRect, ViewsWithNoPageOrOnePageStayPut) {
    PagerSetup none;
    none.pages = 0;
    Pager p(none);
    p.pager->NextScreen();
    p.swipe(150, 0.1f);
    p.ui.game.step(10);
    EXPECT_FALSE(p.pager->_lerp);
    EXPECT_EQ(p.page(), 0);

    PagerSetup one;
    one.pages = 1;
    one.icons = 1;
    one.iconSprites = true;
    Pager q(one);
    q.swipe(150, 0.1f);
    q.settle();
    EXPECT_EQ(q.at(), (Vec2{0, 0}));
    EXPECT_EQ(q.icons(), "X");
}

TEST(ScrollSnapRect, EachStartReadsTheCoinsAndStoresGame1) {
    Pager p;
    EXPECT_EQ(p.ui.game.store().getString("Game1"), "yes");
    p.ui.game.store().setString("Game1", "no");
    p.ui.game.store().setInt("Coin", 7);
    p.pager->start();
    EXPECT_EQ(p.ui.game.store().getString("Game1"), "yes");
    EXPECT_EQ(p.pager->coins, 7);
    p.pager->GoCarButton();
    EXPECT_EQ(p.pager->gameNo, 1);
}

} // namespace
} // namespace view_test
