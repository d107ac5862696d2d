// Drawing the engine's model: cameras by depth into their viewports, colour and opacity, the
// interface's button looks, and the objects the automation socket reports.
#include "platform/backends/sdl/sdl_renderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/backends/headless/headless_backend.h"
#include "platform/core/layer_mask.h"
#include "platform/draw/frame_gate.h"
#include "platform/draw/layers.h"
#include "platform/draw/occlusion.h"
#include "platform/ui/widgets.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"
#include "support/draw_scene.h"
#include "support/temp_folder.h"

using namespace platform;
using namespace platform::sdl;
namespace fs = std::filesystem;

namespace {

// The screen is 90 × 175 pixels (the reference shape at 1/8): the whole drawable area, which is
// `perWindowPixel` times the window's size in each direction (2: a high-DPI screen).
class RendererTest : public ::testing::Test {
protected:
    static constexpr int kScreenW = test_support::kDrawScreenW;
    static constexpr int kScreenH = test_support::kDrawScreenH;

    void SetUp() override {
        auto data = std::make_shared<SpriteData>();
        data->file = dir / "white.png";
        data->pixelWidth = data->pixelHeight = 16;
        white = data;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        ASSERT_EQ(IMG_SavePNG(s, data->file.c_str()), 0);
        SDL_FreeSurface(s);
    }
    void TearDown() override {
        drawer.reset();
        text.reset();
        textures.reset();
        if (renderer)
            SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }

    void openTarget(float perWindowPixel = 1) {
        const int w = kScreenW;
        target = SDL_CreateRGBSurfaceWithFormat(0, w, kScreenH, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
        textures = std::make_unique<TextureCache>(renderer, diagnostics);
        text = std::make_unique<TextCache>(renderer, dir / "no-font.ttf", diagnostics);
        drawer = std::make_unique<SdlRenderer>(renderer, *textures, *text);
        mapping = ScreenMapping(static_cast<int>(w / perWindowPixel),
                                static_cast<int>(kScreenH / perWindowPixel), w, kScreenH);
    }
    // Draws until every picture is at hand.
    void draw() {
        for (int k = 0; k < 100; ++k) {
            textures->beginFrame(k * 0.01);
            drawer->draw(game.engine(), mapping, 0.0f);
            textures->endFrame();
            if (textures->frameComplete())
                return;
            textures->waitForDecodes();
        }
        FAIL() << "the pictures never arrived";
    }
    std::array<int, 3> pixel(int x, int y) {
        std::uint32_t p = 0;
        const SDL_Rect r{x, y, 1, 1};
        SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_ARGB8888, &p, 4);
        return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255),
                static_cast<int>(p & 255)};
    }
    std::vector<std::uint32_t> everyPixel() {
        std::vector<std::uint32_t> p(static_cast<std::size_t>(kScreenW * kScreenH));
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, p.data(), kScreenW * 4);
        return p;
    }
    // A texture of `w` × `h` pixels in a pattern of colours, every pixel of opacity `alpha`.
    SDL_Texture* patternedTexture(int w, int h, int alpha) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* p = static_cast<std::uint32_t*>(s->pixels);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                p[y * s->pitch / 4 + x] = SDL_MapRGBA(
                    s->format, static_cast<Uint8>(x * 5), static_cast<Uint8>(y * 3),
                    static_cast<Uint8>((x * 7 + y * 11) % 256), static_cast<Uint8>(alpha));
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        return t;
    }
    SpriteRenderer& sprite(const char* name, Vec3 at, int layer, Vec2 size, Color color,
                           int order = 0) {
        auto& r = scene.sprite(name, at, layer, white, size, color);
        r.sortingOrder = order;
        return r;
    }
    Button& button(const char* name, Vec2 position) {
        SceneObject& o = scene.widget(name, position, {160, 160}); // 20 × 20 screen pixels.
        o.add<Image>().color = {1, 1, 1, 1};
        return o.add<Button>();
    }

    test_support::TempFolder temp{"twinsight-renderer"};
    const fs::path dir = temp.path();
    Sprite white;
    HeadlessGame game{test_support::drawScreen()};
    test_support::DrawScene scene{game.scene()};
    RecordingDiagnostics diagnostics;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<TextCache> text;
    std::unique_ptr<SdlRenderer> drawer;
    ScreenMapping mapping;
};

TEST_F(RendererTest, CamerasDrawByDepthEachInsideItsViewport) {
    openTarget();
    // Drawn first and covered: the full-screen camera of depth 0.
    scene.camera("Back", {0, 0, 1, 1}, {0, 0, -10}, kDefaultLayer, 0);
    sprite("blue", {0, 0, 0}, kDefaultLayer, {10, 10}, {0, 0, 1, 1});
    scene.camera("Camera1", {0, 0.5f, 1, 0.5f}, {0, 0, -10}, kMask1Layer, 1);
    scene.camera("Camera2", {0, 0, 1, 0.5f}, {0, -10, -10}, kMask2Layer, 1);
    // Far larger than the upper viewport: clipped to it.
    sprite("red", {0, 0, 0}, kMask1Layer, {10, 10}, {1, 0, 0, 1});
    sprite("green", {0, -10, 0}, kMask2Layer, {10, 10}, {0, 1, 0, 1});
    game.step();
    draw();

    EXPECT_EQ(pixel(45, 2), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(pixel(45, 86), (std::array<int, 3>{255, 0, 0})) << "last row of the upper half";
    EXPECT_EQ(pixel(45, 89), (std::array<int, 3>{0, 255, 0})) << "first rows of the lower half";
    EXPECT_EQ(pixel(45, 172), (std::array<int, 3>{0, 255, 0}));
}

TEST_F(RendererTest, ColourAndOpacityTintTheSpriteInDrawingOrder) {
    openTarget();
    scene.camera("Camera1", {0, 0, 1, 1}, {0, 0, -10}, kMask1Layer, 0);
    sprite("red", {0, 0, 0}, kMask1Layer, {10, 10}, {1, 0, 0, 1});
    // Drawn on top by its sorting order though it comes first in the tree... and is nearer.
    sprite("veil", {0, 0, -1}, kMask1Layer, {0.5f, 0.5f}, {1, 1, 1, 0.5f}, 1);
    game.step();
    draw();
    const auto centre = pixel(45, 87);
    EXPECT_EQ(centre[0], 255);
    EXPECT_NEAR(centre[1], 128, 2);
    EXPECT_NEAR(centre[2], 128, 2);
    EXPECT_EQ(pixel(5, 5), (std::array<int, 3>{255, 0, 0}));
}

TEST_F(RendererTest, ButtonsLookPressedWhileHeldAndGreyedWhenNotInteractable) {
    openTarget();
    button("plain", {-200, 0});
    button("pressed", {0, 0});
    button("locked", {200, 0}).interactable = false;
    const Vec2 pressedCentre{45, 87.5f};
    game.press(pressedCentre);
    game.step();
    draw();
    const int plainX = 45 - 25, lockedX = 45 + 25, y = 87;
    EXPECT_EQ(pixel(plainX, y), (std::array<int, 3>{255, 255, 255}));
    const int grey = static_cast<int>(kPressedTint.r * 255 + 0.5f);
    EXPECT_EQ(pixel(45, y), (std::array<int, 3>{grey, grey, grey}));
    const auto locked = pixel(lockedX, y); // Half-transparent grey over the black screen.
    EXPECT_NEAR(locked[0], grey / 2, 2);

    game.release(pressedCentre);
    game.step();
    draw();
    EXPECT_EQ(pixel(45, y), (std::array<int, 3>{255, 255, 255})) << "released: plain again";
}

TEST_F(RendererTest, ANotInteractableButtonWithADisabledSpriteShowsItUntinted) {
    // A chosen tab: its own look in place of the greyed one, while a button without such a
    // sprite still greys.
    auto red = std::make_shared<SpriteData>();
    red->file = dir / "red.png";
    red->pixelWidth = red->pixelHeight = 16;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(s, red->file.c_str()), 0);
    SDL_FreeSurface(s);
    openTarget();
    Button& chosen = button("chosen", {-200, 0});
    chosen.disabledSprite = red;
    chosen.interactable = false;
    button("other", {0, 0}).disabledSprite = red;
    game.step();
    draw();
    const int y = 87;
    EXPECT_EQ(pixel(45 - 25, y), (std::array<int, 3>{255, 0, 0})) << "chosen: its own sprite";
    EXPECT_EQ(pixel(45, y), (std::array<int, 3>{255, 255, 255})) << "interactable: its image";

    chosen.interactable = true;
    draw();
    EXPECT_EQ(pixel(45 - 25, y), (std::array<int, 3>{255, 255, 255})) << "interactable again";
}

TEST_F(RendererTest, ShownObjectsAreInWindowPixelsAsTheWindowShowsThem) {
    openTarget(2.5f); // A window of 36 × 70 pixels with 2.5 drawable pixels to each.
    scene.camera("Camera1", {0, 0.5f, 1, 0.5f}, {0, 0, -10}, kMask1Layer, 0);
    sprite("wide", {0, 0, 0}, kMask1Layer, {10, 0.5f}, {1, 1, 1, 1});
    sprite("hidden", {0, -5, 0}, kMask1Layer, {1, 1}, {1, 1, 1, 1}); // Out of view.
    button("next", {0, -400}).interactable = false;
    game.step();

    const auto shown = SdlRenderer::shownObjects(game.engine(), mapping);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].object->name(), "wide");
    // Clipped to the viewport: the whole width of the screen, a quarter of the upper half; in
    // window pixels, 2.5 times smaller than the drawable ones.
    EXPECT_NEAR(shown[0].rect.x, 0, 1e-3);
    EXPECT_NEAR(shown[0].rect.width, 90 / 2.5f, 1e-3);
    EXPECT_NEAR(shown[0].rect.y, (87.5f / 2 - 87.5f / 8) / 2.5f, 1e-3);
    EXPECT_NEAR(shown[0].rect.height, 87.5f / 4 / 2.5f, 1e-3);
    EXPECT_FALSE(shown[0].interactable);
    EXPECT_EQ(shown[1].object->name(), "next");
    ASSERT_TRUE(shown[1].interactable);
    EXPECT_FALSE(*shown[1].interactable);
    EXPECT_NEAR(shown[1].rect.x, 35 / 2.5f, 1e-3);
    EXPECT_NEAR(shown[1].rect.y, (87.5f + 50 - 10) / 2.5f, 1e-3);
}

// The renderer's own pictures, but nothing known to be opaque: nothing is culled and every
// command blends, as every frame was drawn before culling.
class UnculledSource final : public DrawSource {
public:
    explicit UnculledSource(TextureCache& textures) : textures_(&textures) {}
    void* picture(const SpriteData& sprite, float w, float h) override {
        return textures_->texture(sprite, w, h);
    }
    void* fittedPicture(const SpriteData& sprite, int w, int h) override {
        return textures_->fitted(sprite, w, h);
    }
    Label label(const std::string&, float, bool, int, Alignment::Horizontal) override { return {}; }
    std::uint64_t texturesMade() const override { return textures_->texturesMade(); }

private:
    TextureCache* textures_;
};

// A picture with a pattern that shows where each of its pixels lands, opaque but for a rim
// `rim` pixels wide at 40 % opacity with transparent corners.
Sprite patterned(const fs::path& file, int size, int rim) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* pixels = static_cast<std::uint32_t*>(s->pixels);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool inRim = x < rim || y < rim || x >= size - rim || y >= size - rim;
            const bool corner = (x < rim || x >= size - rim) && (y < rim || y >= size - rim);
            const Uint8 a = corner ? 0 : inRim ? 100 : 255;
            pixels[y * s->pitch / 4 + x] = SDL_MapRGBA(
                s->format, static_cast<Uint8>(x * 255 / size), static_cast<Uint8>(y * 255 / size),
                static_cast<Uint8>((x * 7 + y * 3) % 256), a);
        }
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    auto data = std::make_shared<SpriteData>();
    data->file = file;
    data->pixelWidth = data->pixelHeight = size;
    return data;
}

TEST_F(RendererTest, CullingAndUnblendedOpaquePicturesKeepEveryPixel) {
    openTarget();
    // Pictures larger than they are drawn, so that each is made at its drawn size and drawn
    // pixel for pixel: the software renderer of this test places a picture it scales within
    // a clip a pixel apart from where it places it without one (a GL renderer does not).
    const Sprite opaque = patterned(dir / "opaque.png", 200, 0);
    const Sprite card = patterned(dir / "card.png", 200, 12);
    // A backdrop under everything, a picture camera over part of it, a card with a soft rim
    // and a veil over both, then the interface's opaque and translucent fills.
    scene.camera("Back", {0, 0, 1, 1}, {0, 0, -10}, kDefaultLayer, 0);
    scene.sprite("backdrop", {0, 0, 0}, kDefaultLayer, opaque, {1.3f, 2.1f}, {1, 1, 1, 1});
    scene.sprite("card", {0.13f, 0.31f, 0}, kDefaultLayer, card, {1.1f, 0.77f}, {1, 0.9f, 1, 1})
        .sortingOrder = 1;
    scene.sprite("veil", {-0.2f, -0.4f, 0}, kDefaultLayer, opaque, {0.6f, 0.5f}, {1, 1, 1, 0.6f})
        .sortingOrder = 2;
    scene.camera("Camera1", {0.1f, 0.05f, 0.7f, 0.4f}, {0, -10, -10}, kMask1Layer, 1);
    scene.sprite("picture", {0.05f, -10.1f, 0}, kMask1Layer, opaque, {1.7f, 1.1f}, {0.8f, 1, 1, 1});
    scene.widget("bar", {0, 500}, {720, 170.5f}).add<Image>().color = {0.2f, 0.3f, 0.4f, 1};
    scene.widget("glass", {100, 470}, {300, 300}).add<Image>().color = {1, 0, 0, 0.5f};
    game.step();
    draw();

    DrawTarget at;
    at.drawableWidth = kScreenW;
    at.drawableHeight = kScreenH;
    at.screen = {0, 0, kScreenW, kScreenH};
    DrawList culled, unculled;
    UnculledSource plain(*textures);
    for (int k = 0; k < 20; ++k) { // Until each picture has been made at its drawn size.
        textures->beginFrame(1.0 + k * 0.1);
        buildDrawList(game.engine(), at, plain, unculled);
        drawer->record(game.engine(), mapping, 0.0f, culled);
        textures->endFrame();
        textures->waitForDecodes();
    }
    // The opaque bar cuts both lists; the pictures only the culled one.
    ASSERT_LT(coveredScreens(culled), coveredScreens(unculled) - 0.3) << "nothing was culled";
    ASSERT_TRUE(std::any_of(culled.commands.begin(), culled.commands.end(),
                            [](const DrawCommand& c) { return c.opaque.whole(); }));
    drawer->submit(unculled);
    const auto before = everyPixel();
    drawer->submit(culled);
    const auto after = everyPixel();
    int differ = 0;
    for (std::size_t k = 0; k < before.size(); ++k)
        differ += before[k] != after[k];
    EXPECT_EQ(differ, 0) << "pixels differ between the culled and the whole list";
}

TEST_F(RendererTest, EveryChangeUnderAStaticLayerReachesTheScreen) {
    // A sprite under a translucent veil and beside an opaque card, both at rest, drawn as the
    // frame loop draws: each frame recorded, submitted only when the gate lets it through and
    // then only where it changed, the screen keeping the last frame otherwise. After each
    // change the screen must show what a whole new frame shows.
    openTarget();
    scene.camera("Camera1", {0, 0, 1, 1}, {0, 0, -10}, kMask1Layer, 0);
    sprite("back", {0, 0, 0}, kMask1Layer, {10, 10}, {0.2f, 0.2f, 0.2f, 1});
    SpriteRenderer& moving =
        sprite("sprite", {-0.2f, 0.1f, 0}, kMask1Layer, {0.3f, 0.3f}, {1, 0, 0, 1}, 1);
    sprite("veil", {0, 0, 0}, kMask1Layer, {0.8f, 0.8f}, {1, 1, 1, 0.5f}, 2);
    sprite("card", {0.3f, -0.3f, 0}, kMask1Layer, {0.4f, 0.4f}, {0, 0, 1, 1}, 3);
    FrameGate gate;
    DrawList list;
    const auto frames = [&](int n) {
        for (int k = 0; k < n; ++k) {
            game.step();
            textures->beginFrame(k * 0.01);
            drawer->record(game.engine(), mapping, 0.0f, list);
            if (gate.shouldDraw(list))
                drawer->submitChanged(list, gate.damage());
            textures->endFrame();
            textures->waitForDecodes();
        }
    };
    const auto screen = [this] { return everyPixel(); };
    const auto expectCurrent = [&](const char* what) {
        frames(3); // Slow motion may wait a frame or two.
        const auto shown = screen();
        draw(); // A whole frame of the same scene, as a reference.
        EXPECT_EQ(shown, screen()) << what;
    };
    frames(5);
    const std::uint64_t settled = gate.drawn();
    frames(5);
    EXPECT_EQ(gate.drawn(), settled) << "a scene at rest is not drawn again";

    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"recoloured under the veil",
         [&] {
             moving.color = {0, 1, 0, 1};
         }},
        {"faded under the veil", [&] { moving.color.a = 0.4f; }},
        {"moved a few pixels",
         [&] {
             moving.object().setPosition({-0.15f, 0.12f, 0});
         }},
        {"moved a single pixel",
         [&] {
             moving.object().setPosition({-0.15f, 0.1314f, 0});
         }},
        {"moved behind the card",
         [&] {
             moving.object().setPosition({0.3f, -0.3f, 0});
         }},
        {"out again",
         [&] {
             moving.object().setPosition({-0.3f, -0.3f, 0});
         }},
        {"hidden", [&] { moving.object().setActive(false); }},
    };
    for (const auto& c : changes) {
        c.change();
        expectCurrent(c.what);
    }
}

TEST_F(RendererTest, ARegionRedrawGivesThePixelsOfAWholeFrame) {
    // A start screen in small: a patterned band in two tiles that creeps down now and then, an
    // opaque card at rest over it with a translucent icon, below the band a translucent bar
    // over nothing (the cleared screen) and on it a translucent progress bar that grows by a
    // fraction of a pixel each frame. Each frame is drawn
    // where it changed over the kept frame, then whole, and the two read back alike.
    openTarget();
    SDL_Texture* tile = patternedTexture(kScreenW, 74, 255);
    SDL_Texture* card = patternedTexture(60, 90, 255);
    SDL_Texture* icon = patternedTexture(12, 12, 150);
    const auto frame = [&](float bandY, float progress) {
        DrawList l;
        l.clear(kScreenW, kScreenH);
        DrawCommand c;
        c.clip = {0, 0, kScreenW, kScreenH};
        c.ambient = true;
        c.texture = tile;
        c.opaque = {0, 0, 1, 1};
        for (int k = 0; k < 2; ++k) {
            c.dst = {0, bandY - 4 + static_cast<float>(k) * 74, kScreenW, 74};
            l.add(c);
        }
        c.ambient = false;
        c.texture = card;
        c.dst = {15, 40, 60, 90};
        l.add(c);
        c.texture = icon;
        c.opaque = {};
        c.dst = {39.5f, 70.25f, 12, 12};
        l.add(c);
        c.kind = DrawCommand::Kind::Fill;
        c.texture = nullptr;
        c.color = {20, 30, 60, 170};
        c.dst = {0, 150, kScreenW, 25};
        l.add(c);
        c.color = {250, 200, 40, 200};
        c.dst = {10, 160, progress, 6};
        l.add(c);
        cullHidden(l);
        return l;
    };
    DrawList drawn = frame(0, 5);
    drawer->submitChanged(drawn, Damage::everything());
    int regions = 0;
    for (int k = 1; k <= 16; ++k) {
        const DrawList now =
            frame(static_cast<float>(k / 4) * 0.7f, 5 + static_cast<float>(k) * 1.35f);
        const Damage damage = damageBetween(drawn, now);
        regions += !damage.whole;
        drawer->submitChanged(now, damage);
        const auto changed = everyPixel();
        drawer->submit(now);
        EXPECT_EQ(changed, everyPixel()) << "frame " << k;
        drawn = now;
    }
    EXPECT_EQ(regions, 16) << "each frame changes a part of the screen only";
    SDL_DestroyTexture(tile);
    SDL_DestroyTexture(card);
    SDL_DestroyTexture(icon);
}

} // namespace

TEST_F(RendererTest, ACachedLayerGivesThePixelsOfItsTwoCommands) {
    // A game screen in small: a backdrop made at the screen's size, a picture over its
    // middle, a translucent header picture stretched over the top on part pixels, a
    // translucent footer fill, and an icon on the header that moves. Each frame is drawn with
    // its bars as cached layers, as the frame loop draws (where it changed, over the
    // kept frame), then whole by a renderer that has kept no layer, and the two read back
    // alike.
    openTarget();
    SDL_Texture* backdrop = patternedTexture(kScreenW, kScreenH, 255);
    SDL_Texture* picture = patternedTexture(70, 100, 255);
    SDL_Texture* header = patternedTexture(30, 7, 211);
    SDL_Texture* icon = patternedTexture(8, 8, 150);
    struct Scene {
        Rgba8 backdrop{255, 255, 255, 255};
        Rgba8 footer{20, 30, 60, 211};
        float iconX = 10;
    };
    const auto frame = [&](const Scene& s) {
        DrawList l;
        l.clear(kScreenW, kScreenH);
        DrawCommand c;
        c.clip = {0, 0, kScreenW, kScreenH};
        c.texture = backdrop;
        c.color = s.backdrop;
        c.opaque = {0, 0, 1, 1};
        c.dst = {0, 0, kScreenW, kScreenH};
        l.add(c);
        c.texture = picture;
        c.color = {255, 255, 255, 255};
        c.dst = {10, 35, 70, 100};
        l.add(c);
        c.texture = header;
        c.opaque = {};
        c.dst = {0, 0.3f, kScreenW, 26.4f};
        l.add(c);
        c.texture = icon;
        c.dst = {s.iconX, 9.5f, 8, 8};
        l.add(c);
        c.kind = DrawCommand::Kind::Fill;
        c.texture = nullptr;
        c.color = s.footer;
        c.dst = {0, 150, kScreenW, 25};
        l.add(c);
        cullHidden(l);
        return l;
    };
    Scene s;
    DrawList marked = frame(s);
    markLayers(marked);
    ASSERT_EQ(
        std::count_if(marked.commands.begin(), marked.commands.end(),
                      [](const DrawCommand& c) { return c.layer == DrawCommand::Layer::Under; }),
        2);
    // A whole frame draws every layer; one drawn where it changed draws a layer only where
    // the change meets it, and keeps none it has not drawn whole.
    const struct {
        const char* what;
        std::function<void()> change;
        bool whole;
        std::size_t kept; // Layers kept as pictures after the frame.
    } frames[] = {
        {"the first frame", [] {}, true, 0},
        {"the same frame again: its layers are kept", [] {}, true, 2},
        {"drawn from the kept layers", [] {}, false, 2},
        {"the icon on the header moved: the kept header drawn in part", [&] { s.iconX = 31.5f; },
         false, 2},
        {"the backdrop recoloured: new layers",
         [&] {
             s.backdrop = {200, 230, 255, 255};
         },
         false, 2},
        {"the recoloured frame again", [] {}, true, 4},
        {"the footer faded", [&] { s.footer.a = 120; }, false, 4},
        {"the footer faded more, where it changed", [&] { s.footer.a = 90; }, false, 4},
        {"back as it was: the first layers again", [&] { s = Scene{}; }, false, 4},
    };
    DrawList drawn;
    for (const auto& f : frames) {
        f.change();
        const DrawList now = frame(s);
        drawer->submitChanged(now, f.whole ? Damage::everything() : damageBetween(drawn, now));
        const auto shown = everyPixel();
        SdlRenderer{renderer, *textures, *text}.submit(now);
        EXPECT_EQ(shown, everyPixel()) << f.what;
        EXPECT_EQ(drawer->layersKept(), f.kept) << f.what;
        drawn = now;
    }
    for (SDL_Texture* t : {backdrop, picture, header, icon})
        SDL_DestroyTexture(t);
}
