// Pictures as textures: decoding off the frame, sharing, variants, byte counts, eviction, and
// pictures made at the size they are drawn.
#include "platform/backends/sdl/texture_cache.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/sdl/shrink.h"
#include "platform/services/diagnostics.h"
#include "support/file_fixture.h"
#include "support/temp_folder.h"

using namespace platform;
using namespace platform::sdl;
namespace fs = std::filesystem;

namespace {

// Gives the cache a software renderer over a 64 × 64 surface, so textures can be made without a
// window. Each test calls make() itself, because the limits differ from test to test and must be
// known when the cache is built; the drawing helpers need it to have run.
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    // Textures belong to their renderer, so the cache lets go of them first; the surface goes last
    // because the renderer draws into it.
    void TearDown() override {
        cache.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }

    // The colour plays no part: the tests tell textures apart by pointer, size and counts. A
    // failed save is an EXPECT because a function that returns a value cannot use ASSERT.
    fs::path picture(const std::string& name, int width, int height) {
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
        const fs::path file = dir / (name + ".png");
        EXPECT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
        return file;
    }
    // The size is given by hand and not read from the file, so it must match the picture: drawAt
    // derives the drawn size from it.
    static SpriteData sprite(const fs::path& file, int width, int height,
                             std::vector<SpriteVariant> variants = {}) {
        SpriteData d;
        d.file = file;
        d.variants = std::move(variants);
        d.pixelWidth = width;
        d.pixelHeight = height;
        return d;
    }
    void make(TextureCache::Limits limits = {}) {
        cache = std::make_unique<TextureCache>(renderer, diagnostics, limits);
    }
    // One frame at `t` seconds that draws `d` at its own size; returns what it got.
    SDL_Texture* drawAt(double t, const SpriteData& d, float scale = 1.0f) {
        cache->beginFrame(t);
        SDL_Texture* got = cache->texture(d, static_cast<float>(d.pixelWidth) * scale,
                                          static_cast<float>(d.pixelHeight) * scale);
        cache->endFrame();
        return got;
    }
    // Moves the cache's clock on without asking for a picture, so those already held grow idle.
    void idleFrame(double t) {
        cache->beginFrame(t);
        cache->endFrame();
    }
    // Draws until the picture is there (the decoders run meanwhile).
    SDL_Texture* drawUntilReady(double t, const SpriteData& d, float scale = 1.0f) {
        for (int k = 0; k < 200; ++k) {
            if (SDL_Texture* got = drawAt(t, d, scale))
                if (cache->frameComplete())
                    return got;
            cache->waitForDecodes();
        }
        return nullptr;
    }

    test_support::TempFolder temp{"twinsight-textures"};
    const fs::path dir = temp.path();
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    RecordingDiagnostics diagnostics;
    std::unique_ptr<TextureCache> cache;
};

TEST_F(TextureCacheTest, TheFirstFrameDoesNotWaitForDecoding) {
    make();
    const SpriteData d = sprite(picture("a", 40, 30), 40, 30);
    cache->beginFrame(0);
    // Null with an incomplete frame means the picture has been asked for but is not yet there; the
    // caller goes on without it.
    EXPECT_EQ(cache->texture(d, 40, 30), nullptr);
    EXPECT_FALSE(cache->frameComplete());
    cache->endFrame();
    EXPECT_NE(drawUntilReady(0.1, d), nullptr);
    // The picture was asked for in several frames, yet it is decoded a single time.
    EXPECT_EQ(cache->stats().decodes, 1u);
}

TEST_F(TextureCacheTest, EverySpriteOfAPictureSharesOneTexture) {
    make();
    const fs::path file = picture("shared", 40, 30);
    const SpriteData a = sprite(file, 40, 30);
    const SpriteData b = sprite(file, 40, 30);
    SDL_Texture* first = drawUntilReady(0, a);
    ASSERT_NE(first, nullptr);
    cache->beginFrame(0.1);
    EXPECT_EQ(cache->texture(a, 40, 30), first);
    // With no variants to choose from, the drawn size makes no difference: even ten times larger,
    // the same texture comes back.
    EXPECT_EQ(cache->texture(b, 400, 300), first);
    cache->endFrame();
    const TextureStats s = cache->stats();
    EXPECT_EQ(s.textures, 1u);
    // Bytes are counted as width × height × 4, here 4800, and once for the two sprites.
    EXPECT_EQ(s.textureBytes, 40u * 30u * 4u);
    EXPECT_EQ(s.surfaceBytes, 0u) << "the decoded surface is freed once it is a texture";
    EXPECT_EQ(s.decodes, 1u);
}

TEST_F(TextureCacheTest, APictureDrawnSmallUsesItsVariantAndTheFullOneStandsInMeanwhile) {
    make();
    const SpriteData d =
        sprite(picture("big", 80, 60), 80, 60, {{picture("small", 20, 15), 0.25f}});
    SDL_Texture* full = drawUntilReady(0, d, 1.0f);
    ASSERT_NE(full, nullptr);
    // While the small variant decodes, the full picture stands in for it.
    EXPECT_EQ(drawAt(0.1, d, 0.25f), full);
    SDL_Texture* small = drawUntilReady(0.2, d, 0.25f);
    ASSERT_NE(small, nullptr);
    EXPECT_NE(small, full);
    // At 0.26 the picture takes 20.8 × 15.6 pixels, so the 20 × 15 variant would have to be
    // stretched.
    EXPECT_EQ(drawAt(0.3, d, 0.26f), full) << "just above a quarter: the full picture";
}

TEST(TextureVariants, NeverAVariantSmallerThanThePictureOnScreen) {
    // A level picture with the copies the asset generator writes: an eighth, a quarter, a half.
    SpriteData level;
    // The choice is made from sizes and scales alone, so these files need not exist. The copies
    // are 180 × 175, 360 × 350 and 720 × 700, at indices 0 to 2.
    level.file = "bg/1.png";
    level.pixelWidth = 1440;
    level.pixelHeight = 1400;
    level.variants = {
        {"small/bg/1.png", 0.125f}, {"quarter/bg/1.png", 0.25f}, {"half/bg/1.png", 0.5f}};
    // A copy must cover the drawn size on both axes. An exact fit is taken, but one that would be
    // shrunk just a little is passed over for the next larger: 345 × 335 skips the 360 × 350 copy
    // and takes the half, while 189 × 184 takes the quarter. When no larger copy is left, the
    // answer is -1, as for 1300 × 1264.
    struct Case {
        float drawnWidth, drawnHeight;
        int variant; // -1: the full picture.
        const char* where;
    } cases[] = {
        {450, 437.5f, 2, "a picture the whole width of a 450 x 875 window"},
        {345, 335, 2, "a level at 450 x 875: a quarter would be shrunk only a little"},
        {720, 700, 2, "a level at 720 x 1400: the half exactly"},
        {720.1f, 700, -1, "a tenth of a pixel above the half"},
        {987, 959.7f, -1, "a level at 1080 x 1920"},
        {2880, 2800, -1, "zoomed in"},
        {1300, 1264, -1, "a little under the full size: nothing larger to take"},
        {360, 350, 1, "a quarter exactly"},
        {361, 350, 2, "above a quarter"},
        {180, 175, 0, "a thumbnail of the eighth's size"},
        {170, 165, 1, "a little under the eighth's size"},
        {181, 175, 1, "a thumbnail a pixel wider"},
        {100, 176, 1, "the taller axis decides"},
        {86, 84, 0, "a thumbnail at 450 x 875"},
        {189, 184, 1, "a thumbnail at 1080 x 1920"},
        {0, 0, 0, "nothing"},
    };
    // The message carries the reason and the size, since one loop checks the whole table.
    for (const Case& c : cases)
        EXPECT_EQ(TextureCache::variantFor(level, c.drawnWidth, c.drawnHeight), c.variant)
            << c.where << ": " << c.drawnWidth << " x " << c.drawnHeight;

    // A difference sprite of 240 pixels comes from the same resolution as the picture beneath
    // it: drawn at the picture's scale, it takes the copy of the same fraction.
    SpriteData difference;
    difference.file = "obj/1/1.png";
    difference.pixelWidth = difference.pixelHeight = 240;
    difference.variants = {{"quarter/obj/1/1.png", 0.25f}, {"half/obj/1/1.png", 0.5f}};
    // The widths fall on both sides of each step. At 345 the level skips its quarter, and the
    // difference, 57.5 pixels wide, skips its own 60-pixel quarter in the same way; at 758 both
    // are above their halves and use the full picture.
    for (float picture : {345.0f, 360.0f, 450.0f, 552.0f, 758.0f}) {
        const int chosen = TextureCache::variantFor(level, picture, picture * 1400 / 1440);
        const float side = 240 * picture / 1440;
        const int its = TextureCache::variantFor(difference, side, side);
        // Scales are compared, not indices: the half is index 2 in the level but 1 in the
        // difference, which has no eighth. -1 stands for the full picture, a scale of 1.
        const auto scaleOf = [](const SpriteData& d, int k) {
            return k < 0 ? 1.0f : d.variants[static_cast<std::size_t>(k)].scale;
        };
        EXPECT_EQ(scaleOf(difference, its), scaleOf(level, chosen)) << "at " << picture;
    }

    SpriteData plain;
    plain.file = "ui/icon.png";
    plain.pixelWidth = plain.pixelHeight = 80;
    EXPECT_EQ(TextureCache::variantFor(plain, 1, 1), -1) << "no variants: the picture itself";
}

TEST_F(TextureCacheTest, ATextureNotDrawnForAWhileIsDropped) {
    TextureCache::Limits limits;
    // The picture is last drawn at 0, so it is still held at 0.9 and gone at 1.1.
    limits.idleSeconds = 1.0;
    make(limits);
    const SpriteData d = sprite(picture("a", 40, 30), 40, 30);
    ASSERT_NE(drawUntilReady(0, d), nullptr);
    idleFrame(0.9);
    EXPECT_EQ(cache->stats().textures, 1u);
    idleFrame(1.1);
    const TextureStats s = cache->stats();
    EXPECT_EQ(s.textures, 0u);
    EXPECT_EQ(s.decodedBytes(), 0u);
    EXPECT_EQ(s.evictions, 1u);
    // The peak is a high-water mark: it keeps the 4800 bytes after the texture itself is dropped.
    EXPECT_EQ(s.peakBytes, 40u * 30u * 4u);
}

TEST_F(TextureCacheTest, AboveTheSoftLimitWhatIsNotDrawnNowGoesFirst) {
    TextureCache::Limits limits;
    limits.softBytes = 40 * 30 * 4; // Room for one picture.
    make(limits);
    const SpriteData a = sprite(picture("a", 40, 30), 40, 30);
    const SpriteData b = sprite(picture("b", 40, 30), 40, 30);
    ASSERT_NE(drawUntilReady(0, a), nullptr);
    // With the second picture the total would be 9600 bytes against a limit of 4800. The first was
    // last drawn at time 0 and is not part of this frame, so it is the one to go.
    ASSERT_NE(drawUntilReady(0.1, b), nullptr);
    const TextureStats s = cache->stats();
    EXPECT_EQ(s.textures, 1u);
    EXPECT_EQ(s.textureBytes, 40u * 30u * 4u);
    EXPECT_EQ(s.evictions, 1u);
}

TEST_F(TextureCacheTest, APictureBeyondTheHardLimitIsLeftOutWithOneLine) {
    TextureCache::Limits limits;
    // One byte less than the 4800 the picture needs, which puts the test right at the edge of the
    // limit.
    limits.hardBytes = 40 * 30 * 4 - 1;
    make(limits);
    const SpriteData d = sprite(picture("a", 40, 30), 40, 30);
    // Several frames ask for the same picture, to show that the report is written once and not
    // with each request.
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(drawAt(k * 0.1, d), nullptr);
        cache->waitForDecodes();
    }
    // The size is judged before decoding, so no work is spent on a picture that cannot be kept.
    EXPECT_EQ(cache->stats().decodes, 0u);
    ASSERT_EQ(diagnostics.lines.size(), 1u);
    EXPECT_NE(diagnostics.lines[0].find("texture budget"), std::string::npos);
    EXPECT_NE(diagnostics.lines[0].find("picture " + (dir / "a.png").string() + " is left out"),
              std::string::npos)
        << diagnostics.lines[0];
}

TEST_F(TextureCacheTest, ADamagedPictureIsReportedOnceAndNeverHoldsUpAFrame) {
    // A whole picture with one byte of its pixel data changed: only its checksum tells.
    std::string corrupted = test_support::readBytes(picture("whole", 40, 30));
    const std::size_t idat = corrupted.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    corrupted[idat + 6] = static_cast<char>(corrupted[idat + 6] ^ 0x10);
    struct Case {
        const char* name;
        std::string bytes;
        const char* damage;
        bool fifo = false; // A FIFO in the picture's place: reading it would wait forever.
    };
    const Case cases[] = {
        {"cut", "\x89PNG\r\n\x1a\n" + std::string(200, 'x'), "truncated"},
        {"flipped", corrupted, "bad checksum in its IDAT chunk"},
        {"fifo", "", "not a regular file", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make();
        diagnostics.lines.clear();
        const fs::path file = dir / (std::string(c.name) + ".png");
        if (c.fifo)
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        else
            std::ofstream(file, std::ios::binary) << c.bytes;
        const SpriteData d = sprite(file, 40, 30);
        for (int k = 0; k < 5; ++k) {
            drawAt(k * 0.1, d);
            cache->waitForDecodes();
        }
        EXPECT_EQ(drawAt(1, d), nullptr);
        EXPECT_TRUE(cache->frameComplete()) << "a picture that never comes is not waited for";
        EXPECT_EQ(cache->stats().failures, 1u);
        ASSERT_EQ(diagnostics.lines.size(), 1u);
        EXPECT_NE(diagnostics.lines[0].find(file.filename().string() + " cannot be decoded"),
                  std::string::npos)
            << diagnostics.lines[0];
        EXPECT_NE(diagnostics.lines[0].find(c.damage), std::string::npos) << diagnostics.lines[0];
    }
}

} // namespace

namespace {

// Fills the surface row by row from ARGB values. A row may take more memory than its pixels, so
// the step between rows is the pitch in bytes divided by 4: with a width of 4, value 5 lands in
// row 1, column 1. The list must not hold more than width × height values, and the caller frees
// the surface.
SDL_Surface* surfaceOf(int width, int height, std::initializer_list<Uint32> pixels) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* p = static_cast<Uint32*>(s->pixels);
    int k = 0;
    for (Uint32 v : pixels) {
        p[(k / width) * (s->pitch / 4) + k % width] = v;
        ++k;
    }
    return s;
}

// Steps by the pitch just as surfaceOf does; x and y must lie inside the surface, which must have
// 32-bit pixels.
Uint32 pixelAt(const SDL_Surface& s, int x, int y) {
    return static_cast<const Uint32*>(s.pixels)[y * (s.pitch / 4) + x];
}

TEST(ShrinkSurface, EachPixelIsTheMeanOfWhatItCoversWeightedByOpacity) {
    // In the halved case the right pixel covers two green and two black ones: 510 / 4 = 127.5,
    // rounded to 0x80. For three into two, each result covers one and a half source pixels, so the
    // right one is a third black and two thirds white: 170, or 0xAA. Opaque red beside clear blue
    // gives half the opacity but pure red, because the blue has no weight; with no opacity
    // anywhere, the result is 0.
    struct Case {
        const char* what;
        int w, h;
        std::initializer_list<Uint32> source;
        int toW, toH;
        std::vector<Uint32> expected;
    } cases[] = {
        {"halved: a mean of 2 x 2",
         4,
         2,
         {0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF000000, 0xFFFF0000, 0xFFFF0000, 0xFF00FF00,
          0xFF000000},
         2,
         1,
         {0xFFFF0000, 0xFF008000}},
        {"three into two: two thirds and one third",
         3,
         1,
         {0xFF000000, 0xFF000000, 0xFFFFFFFF},
         2,
         1,
         {0xFF000000, 0xFFAAAAAA}},
        {"a transparent pixel lends no colour", 2, 1, {0xFFFF0000, 0x000000FF}, 1, 1, {0x80FF0000}},
        {"nothing opaque stays transparent", 2, 1, {0x00123456, 0x00654321}, 1, 1, {0}},
    };
    for (const Case& c : cases) {
        SDL_Surface* source = surfaceOf(c.w, c.h, c.source);
        SDL_Surface* out = shrinkSurface(*source, c.toW, c.toH);
        ASSERT_NE(out, nullptr) << c.what;
        std::vector<Uint32> got;
        for (int y = 0; y < c.toH; ++y)
            for (int x = 0; x < c.toW; ++x)
                got.push_back(pixelAt(*out, x, y));
        EXPECT_EQ(got, c.expected) << c.what;
        SDL_FreeSurface(out);
        SDL_FreeSurface(source);
    }
    // Refused sizes give null, so the source is the one surface left to free here.
    SDL_Surface* source = surfaceOf(2, 2, {0, 0, 0, 0});
    EXPECT_EQ(shrinkSurface(*source, 3, 1), nullptr) << "never larger";
    EXPECT_EQ(shrinkSurface(*source, 0, 1), nullptr);
    SDL_FreeSurface(source);
}

TEST_F(TextureCacheTest, ASizeThatHoldsGetsATextureMadeAtThatSize) {
    TextureCache::Limits limits;
    // How long a size has to stay the same before a copy is made for a picture that is already on
    // screen.
    limits.fitAfterSeconds = 0.2;
    make(limits);
    const SpriteData d = sprite(picture("level", 80, 60), 80, 60);
    const auto sizeOf = [](SDL_Texture* t) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        return std::pair{w, h};
    };
    // The wait comes after the frame, so a copy asked for in one call can be used by the next; the
    // returned texture is what was at hand before the wait.
    const auto drawFitted = [&](double t, int w, int h) {
        cache->beginFrame(t);
        SDL_Texture* got = cache->fitted(d, w, h);
        cache->endFrame();
        cache->waitForDecodes();
        return got;
    };
    // A picture that nothing shows yet waits for its copy at the size it is drawn.
    cache->beginFrame(0);
    EXPECT_EQ(cache->fitted(d, 40, 30), nullptr);
    EXPECT_FALSE(cache->frameComplete());
    cache->endFrame();
    cache->waitForDecodes();
    drawFitted(0, 40, 30); // The frame that makes the texture.
    EXPECT_EQ(sizeOf(drawFitted(0, 40, 30)), (std::pair{40, 30})) << "made at once";

    // On screen, a zoom: the size changes every frame, so the picture is drawn as it is.
    for (int k = 0; k < 20; ++k)
        drawFitted(k * 0.05, 30 + k, 20 + k);
    // The zoom ended at 49 × 39 at 0.95 s, so 30 × 20 is new in this frame and has not been held
    // yet.
    EXPECT_EQ(sizeOf(drawFitted(1.0, 30, 20)), (std::pair{80, 60})) << "a size just reached";
    SDL_Texture* made = nullptr;
    // Ten frames of 50 ms reach 1.5 s, which leaves room for the 0.2 s hold and for the frames
    // that decode the copy and make the texture. The loop stops as soon as the width is 30.
    for (int k = 1; k <= 10 && (!made || sizeOf(made).first != 30); ++k)
        made = drawFitted(1.0 + 0.05 * k, 30, 20);
    EXPECT_EQ(sizeOf(made), (std::pair{30, 20})) << "held a moment: made at that size";
    EXPECT_EQ(sizeOf(drawFitted(2.0, 80, 60)), (std::pair{80, 60})) << "its own size: as it is";
    EXPECT_EQ(sizeOf(drawFitted(2.1, 160, 120)), (std::pair{80, 60})) << "never made larger";
}

// A new size whose request evicts the copy made at the old size: the picture is not stretched
// from the evicted copy (it was used after it was freed).
TEST_F(TextureCacheTest, ACopyEvictedForANewSizeIsNotDrawn) {
    TextureCache::Limits limits;
    // No hold time, so a new size is asked for in the very frame it first appears.
    limits.fitAfterSeconds = 0;
    // Room for the full picture and one copy of it, so the new copy's request evicts the old.
    limits.hardBytes = 80 * 60 * 4 + 40 * 30 * 4 + 1000;
    make(limits);
    const SpriteData d = sprite(picture("level", 80, 60), 80, 60);
    SDL_Texture* old = nullptr;
    // The first frames return null while the copy is being made; the loop ends with the 40 × 30
    // copy on screen.
    for (int k = 0; k < 20 && !old; ++k) {
        cache->beginFrame(0);
        old = cache->fitted(d, 40, 30);
        cache->endFrame();
        cache->waitForDecodes();
    }
    ASSERT_NE(old, nullptr);
    cache->beginFrame(0.1);
    EXPECT_EQ(cache->fitted(d, 30, 20), nullptr) << "nothing is at hand yet";
    cache->endFrame();
    cache->waitForDecodes();
}

} // namespace
