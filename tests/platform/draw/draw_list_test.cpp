// The draw list of a frame: cameras by depth inside their viewports, then the interface, with
// the textures the backend has at hand, in drawable pixels.
#include "platform/draw/draw_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "platform/backends/headless/headless_backend.h"
#include "platform/core/layer_mask.h"
#include "platform/ui/widgets.h"
#include "platform/world/camera.h"
#include "platform/world/camera_lens.h"
#include "platform/world/sprite_renderer.h"
#include "support/draw_scene.h"

using namespace platform;

namespace {

// Hands out one fake texture per sprite and per text; a sprite in `missing` is not at hand.
class FakeSource final : public DrawSource {
public:
    void* picture(const SpriteData& sprite, float, float) override {
        asked.push_back(sprite.path);
        return missing.count(sprite.path) ? nullptr : handle("picture " + sprite.path);
    }
    Label label(const std::string& text, float lineHeight, bool, int,
                Alignment::Horizontal) override {
        return {handle("label " + text), static_cast<int>(text.size()) * 10,
                static_cast<int>(lineHeight)};
    }
    void* fittedPicture(const SpriteData& sprite, int width, int height) override {
        fitted[sprite.path].insert({width, height});
        return DrawSource::fittedPicture(sprite, width, height);
    }
    std::uint64_t texturesMade() const override { return made; }

    void* handle(const std::string& what) {
        auto [it, added] = handles.try_emplace(what, nullptr);
        if (added)
            it->second = reinterpret_cast<void*>(static_cast<std::uintptr_t>(handles.size()));
        return it->second;
    }

    std::map<std::string, void*> handles;
    std::map<std::string, bool> missing;
    std::vector<std::string> asked;
    std::map<std::string, std::set<std::pair<int, int>>> fitted; // Sizes asked, pixels.
    std::uint64_t made = 7;
};

Sprite spriteOf(const char* path, int w, int h) {
    auto data = std::make_shared<SpriteData>();
    data->path = path;
    data->pixelWidth = w;
    data->pixelHeight = h;
    return data;
}

// A screen of 90 × 175 pixels with bars of 10 pixels left and right: a drawable area 110 wide.
class DrawListTest : public ::testing::Test {
protected:
    static constexpr int kScreenW = test_support::kDrawScreenW;
    static constexpr int kScreenH = test_support::kDrawScreenH;

    DrawListTest() {
        target.drawableWidth = kScreenW + 20;
        target.drawableHeight = kScreenH;
        target.screen = {10, 0, kScreenW, kScreenH};
    }
    // A picture of 100 × 100 pixels, half a world unit square, named after its path.
    SceneObject& sprite(const char* path, Vec3 at, int layer, Color color = {}) {
        return scene.sprite(path, at, layer, spriteOf(path, 100, 100), {0.5f, 0.5f}, color)
            .object();
    }
    SceneObject& widget(const char* name, Vec2 position) {
        return scene.widget(name, position, {160, 80}); // 20 × 10 screen pixels.
    }
    DrawList build() {
        game.step();
        DrawList list;
        buildDrawList(game.engine(), target, source, list);
        return list;
    }

    HeadlessGame game{test_support::drawScreen()};
    test_support::DrawScene scene{game.scene()};
    DrawTarget target;
    FakeSource source;
};

TEST_F(DrawListTest, CamerasGoByDepthEachClippedToItsViewportThenTheInterface) {
    scene.camera("Lower", {0, 0, 1, 0.5f}, {0, -10, -10}, kMask2Layer, 1);
    scene.camera("Upper", {0, 0.5f, 1, 0.5f}, {0, 0, -10}, kMask1Layer, 0);
    sprite("up", {0, 0, 0}, kMask1Layer, {1, 0, 0, 0.5f}).setLocalScale({-1, 1, 1});
    sprite("down", {0, -10, 0}, kMask2Layer);
    widget("fill", {0, 0}).add<Image>().color = {0, 0, 1, 1};
    widget("label", {0, -200}).add<Text>().text = "Go";

    const DrawList list = build();
    EXPECT_EQ(list.width, kScreenW + 20);
    EXPECT_EQ(list.textures, 7u);
    ASSERT_EQ(list.commands.size(), 4u);

    const DrawCommand& up = list.commands[0]; // Depth 0 first.
    EXPECT_EQ(up.texture, source.handles.at("picture up"));
    EXPECT_EQ(up.clip, (PixelBox{10, 0, 90, 88})) << "the upper half, rounded to whole pixels";
    EXPECT_TRUE(up.flipX);
    EXPECT_FALSE(up.flipY);
    EXPECT_EQ(up.color, (Rgba8{255, 0, 0, 128}));
    // Half a world unit square in a view 2 units tall of 87.5 pixels: 21.875 pixels a side,
    // centred in the upper half, 10 pixels of bar to its left; as its camera's largest sprite
    // it lies on whole pixels: 22 pixels a side at (44.0625, 32.8125) rounded.
    EXPECT_FLOAT_EQ(up.dst.width, 22);
    EXPECT_FLOAT_EQ(up.dst.height, 22);
    EXPECT_FLOAT_EQ(up.dst.x, 44);
    EXPECT_FLOAT_EQ(up.dst.y, 33);

    EXPECT_EQ(list.commands[1].texture, source.handles.at("picture down"));
    EXPECT_EQ(list.commands[1].clip, (PixelBox{10, 88, 90, 87}));

    const DrawCommand& fill = list.commands[2];
    EXPECT_EQ(fill.kind, DrawCommand::Kind::Fill);
    EXPECT_EQ(fill.color, (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(fill.clip, (PixelBox{10, 0, 90, 175})) << "the interface: the whole screen";
    EXPECT_NEAR(fill.dst.x, 10 + 35, 1e-3);
    EXPECT_NEAR(fill.dst.width, 20, 1e-3);

    const DrawCommand& label = list.commands[3];
    EXPECT_EQ(label.texture, source.handles.at("label Go"));
    EXPECT_EQ(label.kind, DrawCommand::Kind::Texture);
}

TEST_F(DrawListTest, TwoCamerasShowingOnePictureDrawItOnTheSamePixelGrid) {
    // The same picture and a small sprite on it, seen by two cameras whose views lie at
    // different sub-pixel heights of the screen (87.5 pixels each, the lower one from 0.3).
    scene.camera("Upper", {0, 0.5f, 1, 0.5f}, {0, 0, -10}, kMask1Layer, 0);
    scene.camera("Lower", {0, 0.3f / 175, 1, 0.5f}, {0, -10, -10}, kMask2Layer, 1);
    for (auto [name, y, layer] :
         {std::tuple{"up", 0.0f, kMask1Layer}, std::tuple{"down", -10.0f, kMask2Layer}}) {
        sprite(name, {0, y, 0}, layer).setLocalScale({3, 3, 1});
        SceneObject& spot =
            sprite((std::string(name) + " spot").c_str(), {0.3f, y + 0.2f, 0}, layer);
        spot.setLocalScale({0.5f, 0.5f, 1});
        spot.get<SpriteRenderer>()->sortingOrder = 1; // Over the picture.
    }
    const DrawList list = build();
    ASSERT_EQ(list.commands.size(), 4u);
    const Rect up = list.commands[0].dst, down = list.commands[2].dst;
    for (const Rect& r : {up, down}) {
        EXPECT_FLOAT_EQ(r.x, std::round(r.x));
        EXPECT_FLOAT_EQ(r.y, std::round(r.y));
        EXPECT_FLOAT_EQ(r.width, std::round(r.width));
        EXPECT_FLOAT_EQ(r.height, std::round(r.height));
    }
    EXPECT_EQ(up.width, down.width);
    EXPECT_EQ(up.height, down.height);
    // Each spot keeps its place on its picture, the same on both.
    const Rect upSpot = list.commands[1].dst, downSpot = list.commands[3].dst;
    EXPECT_NEAR(upSpot.x - up.x, downSpot.x - down.x, 1e-3);
    EXPECT_NEAR(upSpot.y - up.y, downSpot.y - down.y, 1e-3);
    EXPECT_NEAR(upSpot.width, up.width / 6, 1e-3) << "scaled with the picture";
}
TEST_F(DrawListTest, ACameraLensShowsTheOtherCamerasSpritesInItsDiscThenItsRim) {
    // Two copies of a picture, the lower one with a spot the upper one lacks; a lens over the
    // upper picture shows the lower camera's view.
    Camera& upper = scene.camera("Upper", {0, 0.5f, 1, 0.5f}, {0, 0, -10}, kMask1Layer, 0);
    Camera& lower = scene.camera("Lower", {0, 0, 1, 0.5f}, {0, -10, -10}, kMask2Layer, 1);
    sprite("up", {0, 0, 0}, kMask1Layer).setLocalScale({3, 3, 1});
    sprite("down", {0, -10, 0}, kMask2Layer).setLocalScale({3, 3, 1});
    SceneObject& spot = sprite("spot", {0.3f, -9.8f, 0}, kMask2Layer);
    spot.setLocalScale({0.5f, 0.5f, 1});
    spot.get<SpriteRenderer>()->sortingOrder = 1;
    const DrawList without = build();

    auto& lens = upper.object().add<CameraLens>();
    lens.shows = lower.object().getRef<Camera>();
    lens.centre = {45, 131.25f}; // Screen pixels: the upper viewport's middle.
    lens.radius = 10;
    lens.opacity = 0.5f;
    lens.rim = 2;
    const DrawList list = build();
    // The upper picture, the lens's two sprites and its two rings, then the lower camera.
    ASSERT_EQ(list.commands.size(), without.commands.size() + 4);
    const DrawCommand& up = list.commands[0];
    EXPECT_EQ(up, without.commands[0]);
    const DrawCommand& shown = list.commands[1];
    const DrawCommand& shownSpot = list.commands[2];
    EXPECT_EQ(shown.texture, source.handles.at("picture down"));
    EXPECT_EQ(shown.dst, up.dst) << "the lower picture where the upper one lies";
    EXPECT_EQ(shown.color.a, 128);
    EXPECT_EQ(shown.disc, (Disc{55, 43.75f, 10, 0})) << "drawable pixels, past the 10-pixel bar";
    EXPECT_TRUE(shown.opaque.empty());
    // Cut to the square round the disc and its rim (13 pixels), in the upper viewport.
    EXPECT_EQ(shown.clip, (PixelBox{42, 31, 26, 26}));
    EXPECT_EQ(shownSpot.texture, source.handles.at("picture spot"));
    const DrawCommand& ownDown = list.commands[5];
    const DrawCommand& ownSpot = list.commands[6];
    EXPECT_NEAR(shownSpot.dst.x - shown.dst.x, ownSpot.dst.x - ownDown.dst.x, 1e-3);
    EXPECT_NEAR(shownSpot.dst.y - shown.dst.y, ownSpot.dst.y - ownDown.dst.y, 1e-3);
    const DrawCommand& edge = list.commands[3];
    const DrawCommand& white = list.commands[4];
    EXPECT_EQ(edge.kind, DrawCommand::Kind::Fill);
    EXPECT_EQ(edge.disc, (Disc{55, 43.75f, 13, 12})) << "dark, just outside the white";
    EXPECT_EQ(white.disc, (Disc{55, 43.75f, 12, 10}));
    EXPECT_EQ(white.color.r, 255);
    EXPECT_EQ(ownDown.texture, source.handles.at("picture down"));
    EXPECT_TRUE(ownDown.disc.none());

    lens.opacity = 0;
    const DrawList rimOnly = build();
    ASSERT_EQ(rimOnly.commands.size(), without.commands.size() + 2) << "the rim stays";
    EXPECT_EQ(rimOnly.commands[1].kind, DrawCommand::Kind::Fill);
    lens.setEnabled(false);
    EXPECT_EQ(build(), without);
}

TEST_F(DrawListTest, SpritesSideBySideOnTheGridMeetWithoutASeam) {
    // A large picture whose size on screen is a fraction of a pixel off the grid, and three
    // tiles edge to edge at fractional pixel places (a band of background tiles, say).
    scene.camera("Camera", {0, 0, 1, 1}, {0, 0, -10}, kDefaultLayer, 0);
    sprite("picture", {0, 0.2f, 0}, kDefaultLayer).setLocalScale({3.1f, 3.1f, 1});
    for (auto [name, x] :
         {std::pair{"left", -0.45f}, std::pair{"middle", -0.15f}, std::pair{"right", 0.15f}})
        sprite(name, {x, -0.6f, 0}, kDefaultLayer).setLocalScale({0.6f, 0.6f, 1});
    const DrawList list = build();
    ASSERT_EQ(list.commands.size(), 4u);
    std::vector<Rect> tiles;
    for (const DrawCommand& c : list.commands) {
        EXPECT_FLOAT_EQ(c.dst.x, std::round(c.dst.x));
        EXPECT_FLOAT_EQ(c.dst.width, std::round(c.dst.width)) << "edges on whole pixels";
        if (c.texture != source.handles.at("picture picture"))
            tiles.push_back(c.dst);
    }
    ASSERT_EQ(tiles.size(), 3u);
    std::sort(tiles.begin(), tiles.end(), [](const Rect& a, const Rect& b) { return a.x < b.x; });
    EXPECT_FLOAT_EQ(tiles[0].x + tiles[0].width, tiles[1].x) << "no gap, no overlap";
    EXPECT_FLOAT_EQ(tiles[1].x + tiles[1].width, tiles[2].x);
}

TEST_F(DrawListTest, TheMainCamerasBandScrollsWithoutMovingWhatRests) {
    // The menus' world: a large band tile scrolling by a quarter of a pixel a frame under a
    // small cloud at rest, both a fraction of a pixel off the grid.
    scene.camera("Main", {0, 0, 1, 1}, {0, 0, -10}, kDefaultLayer, 0).main = true;
    SceneObject& band = sprite("band", {0, 0.2f, 0}, kDefaultLayer);
    band.setLocalScale({3.1f, 3.1f, 1});
    sprite("cloud", {0.31f, 0.53f, 0}, kDefaultLayer).setLocalScale({0.6f, 0.6f, 1});
    std::set<std::tuple<float, float, float, float>> cloudAt, bandSizes;
    for (int frame = 0; frame < 12; ++frame) {
        band.setPosition({0.0029f * static_cast<float>(frame), 0.2f, 0});
        const DrawList list = build();
        ASSERT_EQ(list.commands.size(), 2u);
        for (const DrawCommand& c : list.commands) {
            EXPECT_FLOAT_EQ(c.dst.x, std::round(c.dst.x)) << "on whole pixels";
            EXPECT_FLOAT_EQ(c.dst.width, std::round(c.dst.width));
        }
        const Rect& cloud = list.commands[1].dst;
        cloudAt.insert({cloud.x, cloud.y, cloud.width, cloud.height});
        bandSizes.insert({list.commands[0].dst.width, 0, 0, 0});
    }
    EXPECT_EQ(cloudAt.size(), 1u) << "the cloud at rest stays on its pixels";
    EXPECT_EQ(source.fitted["cloud"].size(), 1u);
    EXPECT_EQ(source.fitted["band"].size(), 1u)
        << "one picture for the band, though its edges round to " << bandSizes.size()
        << " widths as it moves";
}

TEST_F(DrawListTest, APictureNotAtHandOrFullyTransparentIsLeftOutButStillAskedFor) {
    scene.camera("Camera", {0, 0, 1, 1}, {0, 0, -10}, kDefaultLayer, 0);
    sprite("ready", {-0.5f, 0, 0}, kDefaultLayer);
    sprite("decoding", {0.5f, 0, 0}, kDefaultLayer);
    sprite("invisible", {0, 0.5f, 0}, kDefaultLayer, {1, 1, 1, 0.001f}); // Opacity 0 as drawn.
    source.missing["decoding"] = true;

    const DrawList list = build();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, source.handles.at("picture ready"));
    EXPECT_EQ(source.asked, (std::vector<std::string>{"ready", "decoding", "invisible"}))
        << "asking is what keeps a texture in the backend's cache";
}

TEST_F(DrawListTest, WhatLiesOutsideTheScreenOrIsHiddenIsNotInTheList) {
    scene.camera("Camera", {0, 0, 1, 1}, {0, 0, -10}, kDefaultLayer, 0);
    sprite("away", {50, 0, 0}, kDefaultLayer); // Far right of the view.
    widget("off", {0, 5000}).add<Image>();     // Above the screen.
    widget("hidden", {0, 0}).add<Image>().setEnabled(false);
    widget("blank", {0, 0}).add<Text>(); // No text: nothing to draw.

    EXPECT_TRUE(build().commands.empty());
}

TEST_F(DrawListTest, TheShakeMovesEverythingSideways) {
    scene.camera("Camera", {0, 0, 1, 1}, {0, 0, -10}, kDefaultLayer, 0);
    sprite("s", {0, 0, 0}, kDefaultLayer);
    widget("w", {0, 0}).add<Image>();
    const DrawList still = build();
    target.shake = 3;
    const DrawList shaken = build();
    ASSERT_EQ(shaken.commands.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k)
        EXPECT_NEAR(shaken.commands[k].dst.x, still.commands[k].dst.x + 3, 1e-4) << k;
}

} // namespace
