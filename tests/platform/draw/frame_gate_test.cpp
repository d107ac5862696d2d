// Which frames are drawn: an unchanged list is not, any change of what is drawn is, slow motion
// waits until it adds up to a pixel and is drawn at most every other frame.
#include "platform/draw/frame_gate.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace platform;

namespace {

int gTexture; // Its address stands for a texture.

DrawList listWith(Rect dst) {
    DrawList list;
    list.clear(100, 200);
    DrawCommand c;
    c.texture = &gTexture;
    c.dst = dst;
    c.clip = {0, 0, 100, 200};
    list.add(c);
    return list;
}

TEST(FrameGate, TheSameListIsNotDrawnAgainUntilInvalidatedOrForced) {
    FrameGate gate;
    const DrawList list = listWith({10, 10, 20, 20});
    EXPECT_TRUE(gate.shouldDraw(list)) << "the first frame";
    EXPECT_FALSE(gate.shouldDraw(list));
    EXPECT_FALSE(gate.shouldDraw(list));
    EXPECT_TRUE(gate.shouldDraw(list, true)) << "forced (a screenshot)";
    gate.invalidate(); // The window was exposed.
    EXPECT_TRUE(gate.shouldDraw(list));
    EXPECT_FALSE(gate.shouldDraw(list));
    EXPECT_EQ(gate.frames(), 6u);
    EXPECT_EQ(gate.drawn(), 3u);
}

TEST(FrameGate, AnyChangeButAMoveIsDrawnAtOnce) {
    const DrawList base = listWith({10, 10, 20, 20});
    int other = 0;
    const auto changed = [&](auto change) {
        DrawList list = base;
        change(list);
        return list;
    };
    const DrawList cases[] = {
        changed([&](DrawList& l) { l.commands[0].texture = &other; }),
        changed([](DrawList& l) { l.commands[0].color.a = 254; }),
        changed([](DrawList& l) { l.commands[0].clip.width = 99; }),
        changed([](DrawList& l) { l.commands[0].flipY = true; }),
        changed([](DrawList& l) { l.commands[0].kind = DrawCommand::Kind::Fill; }),
        changed([](DrawList& l) { l.commands.push_back(l.commands[0]); }),
        changed([](DrawList& l) { l.commands.clear(); }),
        changed([](DrawList& l) { l.width = 101; }),
        changed([](DrawList& l) { l.textures = 1; }), // A texture was made meanwhile.
    };
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        FrameGate gate;
        gate.shouldDraw(base);
        EXPECT_TRUE(gate.shouldDraw(cases[k])) << k;
    }
}

TEST(FrameGate, SlowMotionIsDrawnEachWholePixelAtMostEveryOtherFrameFastMotionEveryFrame) {
    // Pixels a frame to the left, and which of the next six frames are drawn.
    const std::pair<float, std::vector<bool>> cases[] = {
        {0.4f, {false, false, true, false, false, true}}, // Each time it adds up to a pixel.
        {1.0f, {false, true, false, true, false, true}},  // Every other frame.
        {3.0f, {true, true, true, true, true, true}},     // A drag: every frame.
    };
    for (const auto& [speed, expected] : cases) {
        FrameGate gate;
        EXPECT_TRUE(gate.shouldDraw(listWith({10, 10, 20, 20})));
        std::vector<bool> drawn;
        for (int frame = 1; frame <= 6; ++frame)
            drawn.push_back(gate.shouldDraw(listWith({10 - speed * frame, 10, 20, 20})));
        EXPECT_EQ(drawn, expected) << speed << " pixels a frame";
    }

    FrameGate gate;
    gate.shouldDraw(listWith({10, 10, 20, 20}));
    EXPECT_FALSE(gate.shouldDraw(listWith({10, 10, 20.9f, 20})));
    EXPECT_TRUE(gate.shouldDraw(listWith({10, 10, 22, 20}))) << "grown by two pixels";

    FrameGate exact(0.0f);
    exact.shouldDraw(listWith({10, 10, 20, 20}));
    EXPECT_TRUE(exact.shouldDraw(listWith({10.1f, 10, 20, 20}))) << "no motion allowance";
    EXPECT_TRUE(exact.shouldDraw(listWith({10.2f, 10, 20, 20}))) << "nor a frame's wait";
}

TEST(FrameGate, AmbientMotionIsDrawnAtMost12TimesASecondFasterMotionEveryFrame) {
    // A band drifting behind a card that rests: which of the next twelve frames are drawn.
    const auto frame = [](float bandX, float cardX, bool ambient) {
        DrawList list = listWith({bandX, 0, 100, 200});
        list.commands[0].ambient = ambient;
        DrawCommand card = list.commands[0];
        card.ambient = false;
        card.dst = {cardX, 20, 60, 60};
        list.add(card);
        return list;
    };
    struct Case {
        const char* what;
        float band, card; // Pixels a frame.
        bool ambient;
        double frameSeconds;
        const char* drawn; // One letter a frame: x drawn, . not.
    };
    constexpr double k60 = 1.0 / 60, k18 = 1.0 / 18;
    const Case cases[] = {
        {"the band at 0.6 pixels a frame", 0.6f, 0, true, k60, "....x....x.."},
        {"the band at 1.7 pixels a frame", 1.7f, 0, true, k60, "....x....x.."},
        {"the band at 0.3 pixels a frame: a whole pixel first", 0.3f, 0, true, k60, "....x....x.."},
        {"the band at 3.5 pixels a frame", 3.5f, 0, true, k60, "....x....x.."},
        {"on a page of 18 frames a second", 1.8f, 0, true, k18, ".x.x.x.x.x.x"},
        {"the sky faster than 240 pixels a second", 4.5f, 0, true, k60, "xxxxxxxxxxxx"},
        {"the card sliding in over it", 0.6f, 3.0f, true, k60, "xxxxxxxxxxxx"},
        {"the same motion, not ambient", 0.6f, 0, false, k60, ".x.x.x.x.x.x"},
    };
    for (const Case& c : cases) {
        double now = 100;
        FrameGate gate(1.0f, [&now] { return now; });
        gate.shouldDraw(frame(0, 0, c.ambient));
        std::string drawn;
        for (int k = 1; k <= 12; ++k) {
            now += c.frameSeconds;
            drawn += gate.shouldDraw(frame(-c.band * k, c.card * k, c.ambient)) ? 'x' : '.';
        }
        EXPECT_EQ(drawn, c.drawn) << c.what;
    }

    // Anything else that changes is drawn at once, ambient or not.
    FrameGate gate;
    DrawList list = frame(0, 0, true);
    gate.shouldDraw(list);
    list.commands[0].color.g = 10;
    EXPECT_TRUE(gate.shouldDraw(list)) << "the band recoloured";
}

} // namespace
