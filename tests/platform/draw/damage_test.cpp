// What a frame draws again over the last one kept: the pixels of the commands that differ, in
// few boxes, never the pixels of commands alike in both lists; whole when the lists cannot be
// compared or most of the screen changed. And the region's commands: each box from black, with
// everything that touches it, clipped to it.
#include "platform/draw/damage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/draw/occlusion.h"

using namespace platform;

namespace {

int gBand, gCard, gIcon; // Their addresses stand for textures.

DrawCommand command(void* texture, Rect dst) {
    DrawCommand c;
    c.texture = texture;
    c.dst = dst;
    c.clip = {0, 0, 200, 400};
    return c;
}

// A band across the whole screen, an opaque card over its middle, an icon on the card and a
// progress bar: the screens a region redraw is for.
DrawList screen(float bandY = 0, float barWidth = 50, float cardY = 80) {
    DrawList list;
    list.clear(200, 400);
    DrawCommand band = command(&gBand, {0, bandY, 200, 400});
    band.ambient = true;
    list.add(band);
    DrawCommand card = command(&gCard, {20, cardY, 160, 240});
    card.opaque = {0, 0, 1, 1};
    list.add(card);
    list.add(command(&gIcon, {90, 150, 20, 20}));
    DrawCommand bar;
    bar.kind = DrawCommand::Kind::Fill;
    bar.dst = {20, 360, barWidth, 8};
    bar.clip = {0, 0, 200, 400};
    list.add(bar);
    cullHidden(list);
    return list;
}

bool covers(const Damage& d, int x, int y) {
    for (const PixelBox& b : d.boxes)
        if (x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height)
            return true;
    return false;
}

long long pixels(const Damage& d) {
    long long n = 0;
    for (const PixelBox& b : d.boxes)
        n += static_cast<long long>(b.width) * b.height;
    return n;
}

TEST(Damage, IsWhatChangedAndNothingElse) {
    const DrawList base = screen();
    const struct {
        const char* what;
        DrawList now;
        std::function<void(const Damage&)> check;
    } cases[] = {
        {"the same list", screen(),
         [](const Damage& d) {
             EXPECT_FALSE(d.whole);
             EXPECT_TRUE(d.boxes.empty());
         }},
        {"the progress bar grown by two pixels", screen(0, 52),
         [](const Damage& d) {
             ASSERT_FALSE(d.whole);
             EXPECT_TRUE(covers(d, 20, 360) && covers(d, 71, 367));
             EXPECT_LE(pixels(d), 52 * 8) << "only the bar's strip";
         }},
        {"the band moved behind the card", screen(1),
         [](const Damage& d) {
             // The band shows above and below the card and beside it: half the screen, drawn
             // again, but not the card.
             ASSERT_FALSE(d.whole);
             EXPECT_FALSE(covers(d, 100, 200));
             EXPECT_TRUE(covers(d, 5, 5) && covers(d, 5, 390) && covers(d, 195, 200));
         }},
        {"the icon on the card recoloured",
         [&] {
             DrawList l = base;
             l.commands[l.commands.size() - 2].color = {255, 0, 0, 255};
             return l;
         }(),
         [](const Damage& d) {
             ASSERT_FALSE(d.whole);
             EXPECT_TRUE(covers(d, 90, 150) && covers(d, 109, 169));
             EXPECT_EQ(pixels(d), 20 * 20);
         }},
        {"a command more in the middle",
         [&] {
             DrawList l = base;
             l.commands.insert(l.commands.end() - 1, command(&gIcon, {30, 30, 10, 10}));
             return l;
         }(),
         [](const Damage& d) {
             ASSERT_FALSE(d.whole);
             EXPECT_EQ(pixels(d), 10 * 10) << "the commands after it are the same";
         }},
        {"a command less",
         [&] {
             DrawList l = base;
             l.commands.erase(l.commands.end() - 2);
             return l;
         }(),
         [](const Damage& d) {
             ASSERT_FALSE(d.whole);
             EXPECT_EQ(pixels(d), 20 * 20);
         }},
        {"another size",
         [&] {
             DrawList l = base;
             l.width = 201;
             return l;
         }(),
         [](const Damage& d) { EXPECT_TRUE(d.whole); }},
        {"a texture made meanwhile",
         [&] {
             DrawList l = base;
             l.textures = 7;
             return l;
         }(),
         [](const Damage& d) { EXPECT_TRUE(d.whole); }},
        {"the card moved: most of the screen", screen(0, 50, 120),
         [](const Damage& d) { EXPECT_TRUE(d.whole); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.check(damageBetween(base, c.now));
    }
}

TEST(Damage, ManyScatteredChangesBecomeAFewBoxesAroundThemAll) {
    DrawList before, after;
    before.clear(200, 400);
    for (int k = 0; k < 30; ++k)
        before.add(command(&gIcon, {static_cast<float>(k % 6) * 30, k * 12.0f, 4, 4}));
    after = before;
    for (DrawCommand& c : after.commands)
        c.color.g = 0;
    const Damage d = damageBetween(before, after);
    ASSERT_FALSE(d.whole);
    EXPECT_LE(d.boxes.size(), 8u);
    for (const DrawCommand& c : before.commands)
        EXPECT_TRUE(covers(d, static_cast<int>(c.dst.x), static_cast<int>(c.dst.y)) &&
                    covers(d, static_cast<int>(c.dst.x) + 3, static_cast<int>(c.dst.y) + 3));
}

TEST(Damage, TheRegionDrawsEachBoxFromBlackWithWhatTouchesIt) {
    const DrawList list = screen();
    Damage d;
    d.whole = false;
    d.boxes = {{85, 145, 10, 10}, {0, 0, 10, 10}};
    DrawList region;
    regionList(list, d, region);
    EXPECT_EQ(region.width, list.width);
    EXPECT_EQ(region.textures, list.textures);
    // The first box: black, the card and the icon (the band is cut away there); the second:
    // black and the band.
    std::string order;
    for (const DrawCommand& c : region.commands) {
        order += c.kind == DrawCommand::Kind::Fill ? "fill"
                 : c.texture == &gBand             ? "band"
                 : c.texture == &gCard             ? "card"
                                                   : "icon";
        order += ' ';
        const PixelBox& box = c.clip.y < 80 ? d.boxes[1] : d.boxes[0];
        EXPECT_GE(c.clip.x, box.x);
        EXPECT_GE(c.clip.y, box.y);
        EXPECT_LE(c.clip.x + c.clip.width, box.x + box.width);
        EXPECT_LE(c.clip.y + c.clip.height, box.y + box.height);
    }
    EXPECT_EQ(order, "fill card icon fill band ");
    EXPECT_TRUE(region.commands[0].opaque.whole());
    EXPECT_EQ(region.commands[0].color, (Rgba8{0, 0, 0, 255}));
}

} // namespace
