// Translucent bars over one opaque command marked as cached layers: which pairs qualify, and
// that marking leaves every pixel drawn by the same commands in the same order.
#include "platform/draw/layers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/draw/occlusion.h"

using namespace platform;

namespace {

constexpr int kSide = 100;
constexpr PixelBox kScreen{0, 0, kSide, kSide};

DrawCommand command(Rect dst, std::uint8_t alpha, int id, OpaqueArea opaque = {0, 0, 1, 1}) {
    DrawCommand c;
    c.dst = dst;
    c.clip = kScreen;
    c.color = {10, 20, 30, alpha};
    c.texture = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
    if (alpha == 255)
        c.opaque = opaque;
    return c;
}

DrawList listOf(std::vector<DrawCommand> commands) {
    DrawList list;
    list.clear(kSide, kSide);
    list.commands = std::move(commands);
    return list;
}

// For each pixel, the commands that draw it, in order, as they would draw it (clip and layer
// marks aside): equal stacks draw equal pixels.
std::vector<std::vector<DrawCommand>> stacks(const DrawList& list) {
    std::vector<std::vector<DrawCommand>> out(kSide * kSide);
    for (const DrawCommand& c : list.commands) {
        const PixelBox b = touchedPixels(c);
        DrawCommand plain = c;
        plain.clip = {};
        plain.layer = DrawCommand::Layer::None;
        plain.layerBox = {};
        for (int y = b.y; y < b.y + b.height; ++y)
            for (int x = b.x; x < b.x + b.width; ++x)
                out[static_cast<std::size_t>(y * kSide + x)].push_back(plain);
    }
    return out;
}

long long countOf(const DrawList& list, DrawCommand::Layer layer) {
    return std::count_if(list.commands.begin(), list.commands.end(),
                         [layer](const DrawCommand& c) { return c.layer == layer; });
}

TEST(Layers, PairsOfATranslucentBarWhollyOverOneOpaqueCommandAreMarked) {
    const DrawCommand backdrop = command({0, 0, 100, 100}, 255, 1);
    const DrawCommand header = command({0, 0.4f, 100, 12.3f}, 211, 2);
    const DrawCommand footer = command({0, 85, 100, 15}, 211, 3);
    const DrawCommand picture = command({5, 20, 90, 60}, 255, 4);
    const struct {
        const char* what;
        std::vector<DrawCommand> commands;
        long long layers;
    } cases[] = {
        {"a header and a footer over one backdrop", {backdrop, picture, header, footer}, 2},
        {"a bar over an opaque picture with a soft rim, over its opaque part",
         {command({0, 0, 100, 40}, 255, 1, {0, 0, 1, 0.5f}), header},
         1},
        {"a bar reaching past the opaque part",
         {command({0, 0, 100, 40}, 255, 1, {0, 0.1f, 1, 1}), header},
         0},
        {"something drawn between them under the bar",
         {backdrop, command({40, 5, 10, 10}, 255, 5), header},
         0},
        {"something between them beside the bar",
         {backdrop, command({40, 50, 10, 10}, 255, 5), header},
         1},
        {"a translucent command under the bar", {command({0, 0, 100, 100}, 200, 1), header}, 0},
        {"a bar too small for a picture of its own",
         {backdrop, command({10, 10, 3, 2}, 211, 2)},
         0},
        {"nothing under the bar", {header}, 0},
    };
    for (const auto& c : cases) {
        const DrawList before = listOf(c.commands);
        DrawList after = before;
        markLayers(after);
        EXPECT_EQ(countOf(after, DrawCommand::Layer::Under), c.layers) << c.what;
        EXPECT_EQ(countOf(after, DrawCommand::Layer::Over), c.layers) << c.what;
        EXPECT_TRUE(stacks(before) == stacks(after)) << c.what << ": pixels drawn differently";
        DrawList twice = after;
        markLayers(twice);
        EXPECT_TRUE(twice == after) << c.what << ": marked again";
        for (std::size_t k = 0; k < after.commands.size(); ++k) {
            const DrawCommand& u = after.commands[k];
            if (u.layer != DrawCommand::Layer::Under)
                continue;
            ASSERT_LT(k + 1, after.commands.size()) << c.what;
            const DrawCommand& o = after.commands[k + 1];
            EXPECT_EQ(o.layer, DrawCommand::Layer::Over) << c.what << ": the pair is split";
            EXPECT_EQ(u.clip, touchedPixels(o)) << c.what;
            EXPECT_EQ(u.layerBox, o.layerBox) << c.what;
        }
    }
}

TEST(Layers, AMarkedPairCountsOnceInTheCoveredPixels) {
    DrawList list = listOf({command({0, 0, 100, 100}, 255, 1), command({0, 0, 100, 20}, 211, 2),
                            command({0, 80, 100, 20}, 211, 3)});
    EXPECT_DOUBLE_EQ(coveredScreens(list), 1.4);
    markLayers(list);
    EXPECT_DOUBLE_EQ(coveredScreens(list), 1.0);
}

TEST(Layers, ThePicturesOfTwoPairsAreTheSameOnlyWhenTheirCommandsAre) {
    DrawList list = listOf({command({0, 0, 100, 100}, 255, 1), command({0, 0, 100, 20}, 211, 2)});
    markLayers(list);
    ASSERT_EQ(list.commands.size(), 3u);
    const DrawCommand& under = list.commands[1];
    const DrawCommand& over = list.commands[2];
    DrawCommand narrower = under; // A region redraw's clip changes nothing drawn.
    narrower.clip = {0, 0, 30, 20};
    EXPECT_TRUE(sameLayer(under, over, narrower, over));
    DrawCommand tinted = under;
    tinted.color.g = 21;
    EXPECT_FALSE(sameLayer(under, over, tinted, over)) << "the backdrop recoloured";
    DrawCommand moved = over;
    moved.dst.y = 0.5f;
    EXPECT_FALSE(sameLayer(under, over, under, moved)) << "the bar moved";
    DrawCommand other = over;
    other.texture = reinterpret_cast<void*>(std::uintptr_t{9});
    EXPECT_FALSE(sameLayer(under, over, under, other)) << "another picture";
}

} // namespace
