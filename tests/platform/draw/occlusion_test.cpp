// Occlusion culling of the draw list: what later opaque commands cover is not drawn, what
// they leave is drawn within a smaller clip, and what blends is never taken for a cover.
#include "platform/draw/occlusion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace platform;

namespace {

constexpr PixelBox kScreen{0, 0, 100, 100};

DrawCommand fill(Rect dst, std::uint8_t alpha = 255) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Fill;
    c.dst = dst;
    c.clip = kScreen;
    c.color = {10, 20, 30, alpha};
    if (alpha == 255)
        c.opaque = {0, 0, 1, 1};
    return c;
}

DrawCommand picture(Rect dst, OpaqueArea opaque, int id) {
    DrawCommand c;
    c.dst = dst;
    c.clip = kScreen;
    c.texture = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
    c.opaque = opaque;
    return c;
}

DrawList listOf(std::vector<DrawCommand> commands) {
    DrawList list;
    list.clear(100, 100);
    list.commands = std::move(commands);
    return list;
}

// Pixels of the screen each command of `list` may touch, counted per pixel.
std::vector<int> touches(const DrawList& list) {
    std::vector<int> count(100 * 100, 0);
    for (const DrawCommand& c : list.commands)
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                const bool inClip = x >= c.clip.x && x < c.clip.x + c.clip.width && y >= c.clip.y &&
                                    y < c.clip.y + c.clip.height;
                const bool inDst = x + 1 > c.dst.x && x < c.dst.x + c.dst.width &&
                                   y + 1 > c.dst.y && y < c.dst.y + c.dst.height;
                count[static_cast<std::size_t>(y * 100 + x)] += inClip && inDst;
            }
    return count;
}

TEST(Occlusion, WhatAnOpaqueCommandCoversEntirelyIsLeftOut) {
    // A full-screen backdrop under two opaque pictures that leave no gap between them.
    DrawList list = listOf({fill({0, 0, 100, 100}), picture({0, 0, 100, 50}, {0, 0, 1, 1}, 1),
                            picture({0, 50, 100, 50}, {0, 0, 1, 1}, 2)});
    cullHidden(list);
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].texture, reinterpret_cast<void*>(1));
    EXPECT_DOUBLE_EQ(coveredScreens(list), 1.0);
}

TEST(Occlusion, WhatIsLeftOfACommandIsDrawnInSmallerClipsWithItsOwnRectangle) {
    // A backdrop with a card over its middle: the backdrop keeps the frame around the card.
    const DrawCommand backdrop = picture({0, 0, 100, 100}, {0, 0, 1, 1}, 1);
    DrawList list = listOf({backdrop, fill({20, 30, 60, 40})});
    cullHidden(list);
    ASSERT_GE(list.commands.size(), 2u);
    for (std::size_t k = 0; k + 1 < list.commands.size(); ++k) {
        EXPECT_EQ(list.commands[k].dst, backdrop.dst) << "the picture is not moved or scaled";
        EXPECT_EQ(list.commands[k].texture, backdrop.texture);
    }
    const std::vector<int> count = touches(list);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(count[static_cast<std::size_t>(y * 100 + x)], 1) << x << ", " << y;
}

TEST(Occlusion, OnlyWhatIsOpaqueAndCoversWholePixelsCuts) {
    struct Case {
        const char* what;
        DrawCommand over;
        int keptUnder; // Commands of the backdrop left.
        double screens;
    };
    const Case cases[] = {
        {"a translucent fill", fill({0, 0, 100, 100}, 254), 1, 2.0},
        {"a picture that blends everywhere", picture({0, 0, 100, 100}, {}, 2), 1, 2.0},
        // Its edges lie half-way into pixels: the rows and columns it only half covers
        // stay the backdrop's too, a frame one pixel wide.
        {"a fill on half pixels", fill({0.5f, 0.5f, 99, 99}), 4, 1.0396},
        // The picture's opaque middle cuts; the backdrop stays under its rounded rim.
        {"a card with a translucent rim", picture({0, 0, 100, 100}, {0.1f, 0.1f, 0.9f, 0.9f}, 2), 4,
         2.0 - 0.64},
    };
    for (const Case& c : cases) {
        DrawList list = listOf({picture({0, 0, 100, 100}, {0, 0, 1, 1}, 1), c.over});
        cullHidden(list);
        EXPECT_EQ(static_cast<int>(list.commands.size()) - 1, c.keptUnder) << c.what;
        EXPECT_NEAR(coveredScreens(list), c.screens, 1e-3) << c.what;
    }
}

TEST(Occlusion, APictureMovingUnderOneAtRestKeepsItsClips) {
    // The band drifting behind a card: only its rectangle changes from frame to frame, so the
    // frame gate still sees a move and not a new frame.
    const auto frame = [](float x) {
        DrawList list =
            listOf({picture({x, 0, 100, 100}, {0, 0, 1, 1}, 1),
                    picture({x + 100, 0, 100, 100}, {0, 0, 1, 1}, 1), fill({20, 20, 60, 60})});
        cullHidden(list);
        return list;
    };
    const DrawList a = frame(-30.0f), b = frame(-31.0f);
    ASSERT_EQ(a.commands.size(), b.commands.size());
    for (std::size_t k = 0; k < a.commands.size(); ++k)
        EXPECT_EQ(a.commands[k].clip, b.commands[k].clip) << k;
}

// Pixels as ARGB8888 words' alpha bytes, for opaqueAreaOf.
struct Alpha {
    int width, height;
    std::vector<std::uint8_t> bytes;
    Alpha(int w, int h, std::uint8_t a) : width(w), height(h), bytes(std::size_t(w * h), a) {}
    std::uint8_t& at(int x, int y) { return bytes[static_cast<std::size_t>(y * width + x)]; }
    OpaqueArea area() const { return opaqueAreaOf(bytes.data(), width, height, 1, width); }
};

TEST(Occlusion, APicturesOpaqueAreaKeepsClearOfWhatBlends) {
    EXPECT_TRUE(Alpha(8, 4, 255).area().whole());
    EXPECT_TRUE(Alpha(8, 4, 254).area().empty());
    EXPECT_TRUE(Alpha(8, 4, 0).area().empty());

    // A card: transparent corners, a translucent rim two pixels wide, opaque inside.
    Alpha card(20, 10, 255);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            if (x < 2 || y < 2 || x >= 18 || y >= 8)
                card.at(x, y) = 128;
    const OpaqueArea a = card.area();
    // Opaque from 2 to 18 and 2 to 8, less one pixel on each side for linear filtering.
    EXPECT_FLOAT_EQ(a.x0, 3.0f / 20);
    EXPECT_FLOAT_EQ(a.x1, 17.0f / 20);
    EXPECT_FLOAT_EQ(a.y0, 3.0f / 10);
    EXPECT_FLOAT_EQ(a.y1, 7.0f / 10);

    // A picture opaque to its edges but for one transparent corner: the rows beside it give
    // way or the columns do, whichever leaves more.
    Alpha corner(10, 10, 255);
    corner.at(0, 0) = 0;
    const OpaqueArea c = corner.area();
    EXPECT_FALSE(c.empty());
    EXPECT_NEAR((c.x1 - c.x0) * (c.y1 - c.y0), 0.8 * 1.0, 0.11);
    EXPECT_FALSE(c.x0 <= 0 && c.y0 <= 0) << "the corner is not inside";
}

} // namespace
