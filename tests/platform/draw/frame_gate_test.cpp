// Which frames are drawn: an unchanged list is not, any change of what is drawn is, slow motion
// waits until it adds up to a pixel and is drawn at most every other frame.
#include "platform/draw/frame_gate.h"

#include <gtest/gtest.h>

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

} // namespace
