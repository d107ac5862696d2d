// The event system: which widget a press lands on, keeping such presses from the world, clicks,
// and drag events. Screens are 720 × 1400 pixels, so screen pixels equal interface units.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/event_system.h"
#include "platform/ui/widgets.h"
#include "ui_fixture.h"

using namespace platform;
using platform::testing::InterfaceScene;
using platform::testing::WorldProbe;

namespace {

// One scene and one press point. The build function fills an empty interface scene, and the
// expected name says which object the raycast must return.
struct HitCase {
    const char* name;
    std::function<void(InterfaceScene&)> build;
    Vec2 press;
    const char* expected; // Object name, or null for none.
};

TEST(InterfaceEvents, PressLandsOnTheTopmostWidgetThatTakesPresses) {
    // Covers 100 to 300 on both axes. Most cases put widgets on this same box, so position cannot
    // decide the hit and only the rule under test can.
    const Rect box{100, 100, 200, 200};
    const HitCase cases[] = {
        {"a later sibling lies over an earlier one",
         [&](InterfaceScene& ui) {
             ui.image("first", nullptr, box);
             ui.image("second", nullptr, box);
         },
         {150, 150},
         "second"},
        {"a child lies over its parent",
         [&](InterfaceScene& ui) {
             SceneObject& parent = ui.image("parent", nullptr, box);
             // Child rectangles are relative to the parent, so this one covers 100 to 150 on
             // screen. The press at (120, 120) is inside both widgets; the next case presses at
             // (250, 250), which only the parent covers.
             ui.image("child", &parent, {0, 0, 50, 50});
             ui.image("sibling", nullptr, {400, 400, 10, 10});
         },
         {120, 120},
         "child"},
        {"outside the child the parent takes it",
         [&](InterfaceScene& ui) {
             SceneObject& parent = ui.image("parent", nullptr, box);
             ui.image("child", &parent, {0, 0, 50, 50});
         },
         {250, 250},
         "parent"},
        {"an image that is no raycast target lets the press through",
         [&](InterfaceScene& ui) {
             ui.image("below", nullptr, box);
             ui.image("glass", nullptr, box).get<Image>()->raycastTarget = false;
         },
         {150, 150},
         "below"},
        {"a disabled image lets it through",
         [&](InterfaceScene& ui) {
             ui.image("below", nullptr, box);
             ui.image("off", nullptr, box).get<Image>()->setEnabled(false);
         },
         {150, 150},
         "below"},
        {"an inactive object lets it through",
         [&](InterfaceScene& ui) {
             ui.image("below", nullptr, box);
             ui.image("hidden", nullptr, box).setActive(false);
         },
         {150, 150},
         "below"},
        {"a label alone lets it through",
         [&](InterfaceScene& ui) {
             ui.image("below", nullptr, box);
             ui.rect("label", nullptr, box).add<Text>().text = "LEVEL : 1";
         },
         {150, 150},
         "below"},
        {"a label with a button takes it",
         [&](InterfaceScene& ui) {
             ui.image("below", nullptr, box);
             SceneObject& label = ui.rect("label", nullptr, box);
             label.add<Text>();
             label.add<Button>();
         },
         {150, 150},
         "label"},
        {"nothing under the point",
         [&](InterfaceScene& ui) { ui.image("only", nullptr, box); },
         {350, 150},
         nullptr},
        {"a button at scale zero takes nothing",
         [&](InterfaceScene& ui) {
             SceneObject& b = ui.image("next", nullptr, box);
             b.add<Button>();
             // The press is at the corner of the unscaled box, so a hit test that ignored the
             // scale would return the button.
             b.setLocalScale({0, 0, 0});
         },
         {100, 100},
         nullptr},
        {"a mask hides what lies outside it",
         [&](InterfaceScene& ui) {
             ui.image("below", nullptr, {0, 0, 720, 1400});
             SceneObject& view = ui.rect("view", nullptr, box);
             view.add<RectMask>();
             // On screen the row spans y 250 to 550 while the view ends at 300. The press at y 350
             // is therefore inside the row but cut off by the mask, and it falls through to the
             // image below. At y 280, in the next case, both contain it.
             ui.image("row", &view, {0, 150, 200, 300}); // Sticks out above the view.
         },
         {150, 350},
         "below"},
        {"inside the mask it is shown and pressed",
         [&](InterfaceScene& ui) {
             SceneObject& view = ui.rect("view", nullptr, box);
             view.add<RectMask>();
             ui.image("row", &view, {0, 150, 200, 300});
         },
         {150, 280},
         "row"},
        {"a canvas of a higher sorting order lies on top, though earlier in the scene",
         [&](InterfaceScene& ui) {
             // The popup is created first, so scene order alone would put the later canvas on top;
             // the sorting order has to win over it.
             ui.canvas.sortingOrder = 1;
             ui.image("popup", nullptr, box);
             SceneObject& later = ui.scene().createObject("Screen");
             later.add<Canvas>();
             ui.image("screen", &later, box);
         },
         {150, 150},
         "popup"},
        {"of equal canvases the later one lies on top",
         [&](InterfaceScene& ui) {
             ui.image("screen", nullptr, box);
             // Both canvases keep their default sorting order, which leaves the order in the scene
             // to decide.
             SceneObject& later = ui.scene().createObject("Later");
             later.add<Canvas>();
             ui.image("over", &later, box);
         },
         {150, 150},
         "over"},
    };
    // A new scene per case keeps widgets and canvas settings from leaking into the next one. The
    // raycast is asked directly, with no press sent and no frame stepped by the test.
    for (const HitCase& c : cases) {
        InterfaceScene ui;
        c.build(ui);
        SceneObject* hit = ui.events().raycast(c.press);
        if (c.expected == nullptr)
            EXPECT_EQ(hit, nullptr) << c.name;
        else
            EXPECT_TRUE(hit && hit->name() == c.expected)
                << c.name << ": hit " << (hit ? hit->name() : "nothing");
    }
}

// A button that counts its clicks and a probe that counts the presses the world gets to see. The
// button covers x 300 to 420 and y 600 to 680, so (350, 640) is on it and (100, 100) is beside it.
struct WorldBlocking : ::testing::Test {
    InterfaceScene ui;
    int clicks = 0;
    WorldProbe* world = nullptr;
    void SetUp() override {
        ui.button("play", nullptr, {300, 600, 120, 80}, clicks);
        world = &ui.worldProbe();
        ui.game.step();
    }
};

TEST_F(WorldBlocking, APressOnAButtonIsNotAPressOfTheWorld) {
    ui.game.press({350, 640});
    // Held for several frames, so a press that leaked to the world on any one of them would show
    // up in helds.
    ui.game.step(3);
    ui.game.release({350, 640});
    ui.game.step(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(world->downs, 0);
    EXPECT_EQ(world->helds, 0);
    EXPECT_EQ(world->ups, 0);
}

TEST_F(WorldBlocking, APressBesideTheButtonReachesTheWorldEvenIfReleasedOnIt) {
    ui.game.press({100, 100});
    ui.game.step(2);
    ui.game.release({350, 640});
    ui.game.step();
    EXPECT_EQ(world->downs, 1);
    // Two frames ran with the pointer down and both count as held, the first one included. The
    // release frame adds to ups alone.
    EXPECT_EQ(world->helds, 2);
    EXPECT_EQ(world->ups, 1);
    EXPECT_EQ(clicks, 0) << "the gesture did not begin on the button";
    EXPECT_FALSE(ui.events().gestureActive());
}

TEST_F(WorldBlocking, ANonInteractableButtonStillKeepsThePressFromTheWorld) {
    // The button still takes the press when it is not interactable: it gives no click, yet the
    // world sees neither the press nor the release.
    ui.scene().find("play")->get<Button>()->interactable = false;
    ui.game.tap({350, 640});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(world->downs + world->ups, 0);
}

TEST_F(WorldBlocking, APointerThatGoesAwayWithoutAReleaseEndsTheGestureWithoutAClick) {
    ui.game.press({350, 640});
    ui.game.step();
    // Clears the held flag for the coming frame without sending a release, which is the difference
    // from an ordinary end of a press.
    ui.game.nextInput().pointerHeld = false; // The window lost the pointer mid-press.
    ui.game.step();
    EXPECT_FALSE(ui.events().gestureActive());
    EXPECT_FALSE(ui.scene().find("play")->get<Button>()->pressed());
    // A gesture left open would still claim the pointer, so a tap on empty space shows that the
    // state was really reset.
    ui.game.tap({100, 100});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(world->downs, 1) << "the next press elsewhere reaches the world";
}

// The press itself is the same in all rows, at (350, 640) on the button; a row varies what happens
// after it.
struct ClickCase {
    const char* name;
    std::vector<Vec2> moves; // Pointer positions between the press and the release.
    Vec2 release;
    int clicks;
};

TEST(InterfaceEvents, AButtonClicksOnlyWhenReleasedInsideIt) {
    // The button spans 300 to 420 by 600 to 680. The far corner (420, 680) still counts as inside,
    // and x 421 is one pixel too far. Leaving the button on the way does not matter as long as the
    // release is inside it.
    const ClickCase cases[] = {
        {"released where pressed", {}, {350, 640}, 1},
        {"released at its edge", {}, {420, 680}, 1},
        {"released just outside", {}, {421, 640}, 0},
        {"moved out and back in", {{500, 640}, {360, 650}}, {360, 650}, 1},
        {"dragged off", {{360, 900}}, {360, 900}, 0},
    };
    for (const ClickCase& c : cases) {
        InterfaceScene ui;
        int clicks = 0;
        ui.button("play", nullptr, {300, 600, 120, 80}, clicks);
        ui.game.press({350, 640});
        ui.game.step();
        // One frame per position, so the event system sees the pointer outside the button before
        // it returns.
        for (Vec2 m : c.moves) {
            ui.game.moveTo(m);
            ui.game.step();
        }
        ui.game.release(c.release);
        ui.game.step();
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

TEST(InterfaceEvents, ClickRunsSceneBindingsThenCodeActionsAndIgnoresDisabledButtons) {
    InterfaceScene ui;
    SceneObject& b = ui.image("cell", nullptr, {0, 0, 100, 100});
    auto& button = b.add<Button>();
    std::vector<std::string> calls;
    button.onClick.push_back([&] { calls.push_back("scene"); });
    // This action adds another listener while the click is being delivered. The new one must wait
    // for the next click, so the first tap logs just "scene" and "code". The second tap runs the
    // one added by the first and adds a further one that again has to wait, which leaves "added
    // during the click" as the last entry.
    button.addListener([&] {
        calls.push_back("code");
        button.addListener([&] { calls.push_back("added during the click"); });
    });
    ui.game.tap({50, 50});
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "code"}));
    ui.game.tap({50, 50});
    EXPECT_EQ(calls.back(), "added during the click");

    calls.clear();
    button.setEnabled(false);
    ui.game.tap({50, 50});
    EXPECT_TRUE(calls.empty());
}

TEST(InterfaceEvents, TheButtonOfAPressIsTheNearestAboveTheHitWidget) {
    InterfaceScene ui;
    int cellClicks = 0;
    SceneObject& cell = ui.button("cell", nullptr, {0, 0, 200, 200}, cellClicks);
    SceneObject& frame = ui.rect("frame", &cell, {10, 10, 100, 100});
    // On screen the thumbnail covers 10 to 110, so the tap at (50, 50) hits it. Neither it nor the
    // frame has a button, and the search goes on two levels up to the cell.
    ui.image("thumbnail", &frame, {0, 0, 100, 100});
    ui.game.tap({50, 50});
    EXPECT_EQ(cellClicks, 1);
}

TEST(InterfaceEvents, PressedShowsWhileThePointerIsHeldOverTheButton) {
    InterfaceScene ui;
    int clicks = 0;
    auto& button = *ui.button("play", nullptr, {300, 600, 120, 80}, clicks).get<Button>();
    ui.game.press({350, 640});
    ui.game.step();
    EXPECT_TRUE(button.pressed());
    // y 800 is outside the button's 600 to 680. The pressed look goes away, but the gesture stays
    // with the button, as the move back shows.
    ui.game.moveTo({350, 800});
    ui.game.step();
    EXPECT_FALSE(button.pressed());
    ui.game.moveTo({350, 640});
    ui.game.step();
    EXPECT_TRUE(button.pressed());
    ui.game.release({350, 640});
    ui.game.step();
    EXPECT_FALSE(button.pressed());
}

/// Writes "<name>:<event> (x,y) d(dx,dy) p(px,py)" for every drag event.
class DragRecorder : public DragHandler {
public:
    std::string name;
    // Not owned, and shared by the recorders of a test so that the order between handlers can be
    // checked. It must be set before the first drag event, since note() writes through it
    // unchecked.
    std::vector<std::string>* log = nullptr;
    void onBeginDrag(const PointerEventData& d) override { note("begin", d); }
    void onDrag(const PointerEventData& d) override { note("drag", d); }
    void onEndDrag(const PointerEventData& d) override { note("end", d); }

private:
    void note(const char* what, const PointerEventData& d) {
        // The cast drops any fraction. The positions in these tests are whole pixels, so the log
        // still shows them in full.
        const auto n = [](float v) { return std::to_string(static_cast<int>(v)); };
        log->push_back(name + ":" + what + " (" + n(d.position.x) + "," + n(d.position.y) + ") d(" +
                       n(d.delta.x) + "," + n(d.delta.y) + ") p(" + n(d.pressPosition.x) + "," +
                       n(d.pressPosition.y) + ")");
    }
};

// A view with two drag handlers and, on it, a button that has none. A press on the button
// therefore has two possible outcomes: a click for the button, or a drag that goes up to the
// view's handlers.
struct Drags : ::testing::Test {
    InterfaceScene ui;
    std::vector<std::string> log;
    int clicks = 0;
    SceneObject* view = nullptr;
    void SetUp() override {
        view = &ui.image("view", nullptr, {0, 0, 720, 700});
        // The order of adding is the order in which the handlers get an event, which the expected
        // logs rely on: A before B.
        for (const char* name : {"A", "B"}) {
            auto& h = view->add<DragRecorder>();
            h.name = name;
            h.log = &log;
        }
        ui.button("cell", view, {100, 100, 200, 200}, clicks);
    }
    // Moves the pointer and runs one frame, so successive calls are separate moves with their own
    // deltas.
    void at(Vec2 p) {
        ui.game.moveTo(p);
        ui.game.step();
    }
};

TEST_F(Drags, EveryHandlerOfTheNearestDragTargetGetsEachEventInOrder) {
    ui.game.press({200, 200});
    ui.game.step();
    at({205, 203}); // Within the tap slop (3 mm, 11.3 pixels at 96 dpi): no drag yet.
    EXPECT_TRUE(log.empty());
    // 15 pixels from the press, beyond the slop, so the drag begins. Begin and the first drag
    // arrive in the same frame with the same delta, measured from the previous pointer position
    // (205, 203) and not from the press: (200 - 205, 215 - 203) = (-5, 12).
    at({200, 215});
    at({200, 215}); // No movement, no event.
    at({200, 240});
    ui.game.release({200, 240});
    ui.game.step();
    EXPECT_EQ(log, (std::vector<std::string>{
                       "A:begin (200,215) d(-5,12) p(200,200)",
                       "B:begin (200,215) d(-5,12) p(200,200)",
                       "A:drag (200,215) d(-5,12) p(200,200)",
                       "B:drag (200,215) d(-5,12) p(200,200)",
                       "A:drag (200,240) d(0,25) p(200,200)",
                       "B:drag (200,240) d(0,25) p(200,200)",
                       "A:end (200,240) d(0,0) p(200,200)",
                       "B:end (200,240) d(0,0) p(200,200)",
                   }));
    EXPECT_EQ(clicks, 0) << "a drag that began cancels the click";
}

TEST_F(Drags, AMoveWithinTheTapSlopStillClicks) {
    ui.game.press({200, 200});
    ui.game.step();
    // 8 across and 6 up make a distance of 10, under the 11.3 pixels of the default density,
    // although the pointer did move.
    at({208, 206}); // 10 pixels.
    ui.game.release({208, 206});
    ui.game.step();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(Drags, TheSlopIsMillimetresOfTheScreen) {
    // Must be set before the move that is judged. The slop is then 3 mm × 10 = 30 pixels: 28 is no
    // drag yet, 32 is one.
    ui.game.engine().device().setPixelsPerMillimetre(10.0f); // A dense phone screen: 30 pixels.
    ui.game.press({200, 200});
    ui.game.step();
    at({200, 228});
    EXPECT_TRUE(log.empty());
    at({200, 232});
    // Two handlers with two events each, because begin is followed by a drag in the same frame.
    EXPECT_EQ(log.size(), 4u) << "both handlers begin and drag";
    ui.game.release({200, 232});
    ui.game.step();
    EXPECT_EQ(clicks, 0);

    ui.game.engine().device().setPixelsPerMillimetre(-1.0f); // Nonsense: the default density.
    // 96 dots per inch over 25.4 mm per inch, times 3 mm, is about 11.34 pixels.
    EXPECT_FLOAT_EQ(ui.game.engine().device().tapSlopPixels(), 3.0f * 96.0f / 25.4f);
}

TEST_F(Drags, ADisabledHandlerIsLeftOutAndAReleaseFarAwayStillEndsTheDrag) {
    // Index 0 is handler A, the first one added. B must still get the full sequence without it.
    view->getAll<DragRecorder>()[0]->setEnabled(false);
    // Two equal moves of (350, 550). The view ends at x 720 and y 700, so both positions are
    // already off it; the drag belongs to the handlers found at the press, wherever the pointer
    // goes.
    ui.game.drag({200, 200}, {900, 1300}, 2);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "B:begin (550,750) d(350,550) p(200,200)",
                       "B:drag (550,750) d(350,550) p(200,200)",
                       "B:drag (900,1300) d(350,550) p(200,200)",
                       "B:end (900,1300) d(0,0) p(200,200)",
                   }));
}

TEST_F(Drags, APressAndAFarReleaseInOneFrameBeginsMovesAndEndsTheDrag) {
    ui.game.press({200, 200});
    ui.game.step();
    // No move frame comes before this, so the 100 pixels first show in the release frame. That one
    // frame must deliver begin, drag and end to both handlers, six entries in all, and drop the
    // click.
    ui.game.release({200, 300});
    ui.game.step();
    ASSERT_EQ(log.size(), 6u);
    // The first and last entries are enough to show that A's begin opens the sequence and B's end
    // closes it.
    EXPECT_EQ(log[0].substr(0, 7), "A:begin");
    EXPECT_EQ(log[5].substr(0, 5), "B:end");
    EXPECT_EQ(clicks, 0);
}

} // namespace
