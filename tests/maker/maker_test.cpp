// The maker without any file format: photos it refuses, framing, the fairness checks, and a
// level made from a made-up photo (fair, the same for the same seed in every build).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "maker/analysis.h"
#include "maker/colour.h"
#include "maker/edits.h"
#include "maker/fairness.h"
#include "maker/framing.h"
#include "maker/inpaint.h"
#include "maker/maker.h"
#include "scene.h"

namespace {

using maker::Difference;
using maker::Image;
using maker::Level;

Image filled(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    Image image(w, h);
    for (int i = 0; i < w * h; ++i) {
        std::uint8_t* p = image.rgba.data() + static_cast<std::size_t>(i) * 4;
        p[0] = r;
        p[1] = g;
        p[2] = b;
        p[3] = a;
    }
    return image;
}

/// A photo of `w` x `h` pixels that holds none: what a decoder reports before it would
/// allocate gigabytes.
Image sizeOnly(int w, int h) {
    Image image;
    image.width = w;
    image.height = h;
    return image;
}

struct BadPhoto {
    const char* name;
    Image photo;
    const char* says;
};

TEST(MakerRefuses, EachBadPhotoWithOneLine) {
    Image halfClear = maker_test::scene(800, 600);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 800; ++x)
            halfClear.at(x, y)[3] = 0;
    const BadPhoto cases[] = {
        {"one pixel", filled(1, 1, 200, 10, 10), "1 x 1 pixels"},
        {"40,000 square", sizeOnly(40000, 40000), "40000 x 40000 pixels"},
        {"30,000 square", sizeOnly(30000, 30000), "30000 x 30000 pixels"},
        {"too thin", sizeOnly(5000, 100), "at least 256"},
        {"pixels missing", sizeOnly(800, 600), "do not match"},
        {"grey", filled(800, 600, 128, 128, 128), "one flat colour"},
        {"transparent", filled(800, 600, 10, 200, 10, 0), "transparent in 100 %"},
        {"half transparent", halfClear, "transparent in 5"},
        {"nothing to change", filled(800, 600, 90, 140, 220), "one flat colour"},
    };
    for (const BadPhoto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto made = maker::makeLevel(c.photo, {});
        ASSERT_FALSE(made.ok());
        EXPECT_NE(made.error().find(c.says), std::string::npos) << made.error();
        EXPECT_EQ(made.error().find('\n'), std::string::npos);
    }
}

TEST(MakerRefuses, AGradientWithNothingInItAsTooFewDifferences) {
    Image sky(1200, 900);
    for (int y = 0; y < 900; ++y)
        for (int x = 0; x < 1200; ++x) {
            std::uint8_t* p = sky.at(x, y);
            p[0] = static_cast<std::uint8_t>(60 + y / 20);
            p[1] = static_cast<std::uint8_t>(120 + y / 15);
            p[2] = 230;
            p[3] = 255;
        }
    const auto made = maker::makeLevel(sky, {});
    ASSERT_FALSE(made.ok());
    EXPECT_NE(made.error().find("needs at least 3"), std::string::npos) << made.error();
}

TEST(Framing, OrientationsTurnThePhotoUpright) {
    // A 3 x 2 photo whose pixels are numbered 0..5 in their red channel.
    Image photo(3, 2);
    for (int i = 0; i < 6; ++i)
        photo.rgba[static_cast<std::size_t>(i) * 4] = static_cast<std::uint8_t>(i);
    struct Case {
        maker::Orientation o;
        std::vector<int> seen; // Row by row, upright.
    };
    const Case cases[] = {
        {maker::Orientation::Upright, {0, 1, 2, 3, 4, 5}},
        {maker::Orientation::Mirrored, {2, 1, 0, 5, 4, 3}},
        {maker::Orientation::UpsideDown, {5, 4, 3, 2, 1, 0}},
        {maker::Orientation::MirroredUpsideDown, {3, 4, 5, 0, 1, 2}},
        {maker::Orientation::Transposed, {0, 3, 1, 4, 2, 5}},
        {maker::Orientation::TurnedRight, {3, 0, 4, 1, 5, 2}},
        {maker::Orientation::Transversed, {5, 2, 4, 1, 3, 0}},
        {maker::Orientation::TurnedLeft, {2, 5, 1, 4, 0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.o));
        const Image upright = maker::orient(photo, c.o);
        std::vector<int> seen;
        for (std::size_t i = 0; i < upright.rgba.size(); i += 4)
            seen.push_back(upright.rgba[i]);
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(upright.width, static_cast<int>(c.o) >= 5 ? 2 : 3);
    }
}

TEST(Framing, CropsToThePictureShapeWhereTheOffsetPutsIt) {
    // A wide photo, red on its left third, green in the middle, blue on the right.
    Image photo(2400, 700);
    for (int y = 0; y < 700; ++y)
        for (int x = 0; x < 2400; ++x) {
            std::uint8_t* p = photo.at(x, y);
            p[0] = x < 800 ? 255 : 0;
            p[1] = x >= 800 && x < 1600 ? 255 : 0;
            p[2] = x >= 1600 ? 255 : 0;
            p[3] = 255;
        }
    struct Case {
        float offsetX;
        int channel; // The one lit across the whole picture.
    };
    for (const Case c : {Case{-1.0f, 0}, Case{0.0f, 1}, Case{1.0f, 2}}) {
        SCOPED_TRACE(c.offsetX);
        maker::Framing framing;
        framing.offsetX = c.offsetX;
        const Image picture = maker::frame(photo, framing);
        ASSERT_EQ(picture.width, maker::kPictureWidth);
        ASSERT_EQ(picture.height, maker::kPictureHeight);
        for (const int x : {0, 700, 1439})
            EXPECT_EQ(picture.at(x, 700)[c.channel], 255) << x;
    }
    // Turned a quarter, the same photo is tall: the crop takes its middle rows.
    maker::Framing turned;
    turned.orientation = maker::Orientation::TurnedRight;
    const Image picture = maker::frame(photo, turned);
    EXPECT_EQ(picture.at(720, 0)[1], 255);
    EXPECT_EQ(picture.at(720, 1399)[1], 255);
}

TEST(Framing, ShrinksByAveragingNotPicking) {
    // Fine black and white stripes average to grey; picking pixels would give black or white.
    Image photo(2880, 2800);
    for (int y = 0; y < photo.height; ++y)
        for (int x = 0; x < photo.width; ++x) {
            std::uint8_t* p = photo.at(x, y);
            p[0] = p[1] = p[2] = x % 2 ? 255 : 0;
            p[3] = 255;
        }
    const Image picture = maker::frame(photo, {});
    for (const int x : {0, 333, 1439})
        EXPECT_NEAR(picture.at(x, 500)[0], 128, 1);
}

// --- the fairness checks ----------------------------------------------------------------

/// A difference: a square of `side` units of colour `rgb` centred on (x, y).
Difference square(int x, int y, int side, std::uint8_t grey) {
    Difference d;
    d.x = x;
    d.y = y;
    d.sprite = filled(side * maker::kPixelsPerUnit, side * maker::kPixelsPerUnit, grey, grey, grey);
    return d;
}

TEST(Fairness, JudgesEachRule) {
    const Image grey = filled(maker::kPictureWidth, maker::kPictureHeight, 128, 128, 128);
    const Difference a = square(150, 150, 48, 250), b = square(550, 150, 48, 250),
                     c = square(360, 500, 48, 10);
    struct Case {
        const char* name;
        std::vector<Difference> differences;
        const char* says; // Empty: fair.
    };
    const Case cases[] = {
        {"fair", {a, b, c}, ""},
        {"two only", {a, b}, "has 2 differences"},
        {"too small", {a, b, square(360, 500, 16, 10)}, "less than 0.30 %"},
        {"too large", {a, b, square(360, 500, 136, 10)}, "more than 3.00 %"},
        {"too faint", {a, b, square(360, 500, 48, 140)}, "changes by"},
        {"at an edge", {a, b, square(360, 676, 40, 10)}, "of an edge"},
        {"too close", {a, b, square(150, 222, 48, 10)}, "closer than 5.00 %"},
        {"third in a quarter",
         {square(100, 100, 40, 250), square(260, 100, 40, 250), square(180, 250, 40, 250)},
         "already holds 2"},
        {"outside", {a, b, square(710, 350, 48, 10)}, "outside the picture"},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        Level level;
        level.picture = grey;
        level.differences = t.differences;
        const auto problems = maker::judgeLevel(level);
        if (std::string(t.says).empty()) {
            EXPECT_TRUE(problems.empty()) << problems.front();
            continue;
        }
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(t.says), std::string::npos) << problems[0];
    }
}

TEST(Colour, LabOfKnownColours) {
    const std::uint8_t white[3] = {255, 255, 255}, red[3] = {255, 0, 0};
    const maker::Lab w = maker::toLab(white), r = maker::toLab(red);
    EXPECT_NEAR(w.L, 100.0f, 0.05f);
    EXPECT_NEAR(w.a, 0.0f, 0.05f);
    EXPECT_NEAR(r.L, 53.24f, 0.05f);
    EXPECT_NEAR(r.a, 80.09f, 0.1f);
    EXPECT_NEAR(r.b, 67.20f, 0.1f);
    // Every grey goes there and back exactly.
    for (int v = 0; v < 256; v += 5) {
        const std::uint8_t g[3] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v),
                                   static_cast<std::uint8_t>(v)};
        std::uint8_t back[3];
        maker::fromLab(maker::toLab(g), back);
        EXPECT_EQ(back[0], v);
        EXPECT_EQ(back[2], v);
    }
}

// --- a made level ---------------------------------------------------------------------

/// FNV-1a over everything a level holds.
std::uint64_t fingerprint(const Level& level) {
    std::uint64_t h = 1469598103934665603ull;
    const auto add = [&](std::uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    for (const std::uint8_t b : level.picture.rgba)
        add(b);
    for (const Difference& d : level.differences) {
        add(static_cast<std::uint64_t>(d.kind));
        add(static_cast<std::uint64_t>(d.x));
        add(static_cast<std::uint64_t>(d.y));
        for (const std::uint8_t b : d.sprite.rgba)
            add(b);
    }
    return h;
}

TEST(MakeLevel, FromAMadeUpPhotoIsFairAndTheSameForTheSameSeed) {
    const Image photo = maker_test::scene();
    std::vector<float> progress;
    maker::MakeOptions options;
    options.progress = [&](float done) { progress.push_back(done); };
    const auto first = maker::makeLevel(photo, options);
    ASSERT_TRUE(first.ok()) << first.error();
    const Level& level = first->level;
    EXPECT_EQ(level.differences.size(), 5u) << first->shortfall;
    const auto problems = maker::judgeLevel(level);
    EXPECT_TRUE(problems.empty()) << problems.front();
    for (const Difference& d : level.differences) {
        EXPECT_EQ(d.sprite.width % 8, 0);
        EXPECT_EQ(d.sprite.height % 8, 0);
    }
    ASSERT_GE(progress.size(), 3u);
    EXPECT_EQ(progress.front(), 0.0f);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

    const auto again = maker::makeLevel(photo, {});
    ASSERT_TRUE(again.ok());
    EXPECT_TRUE(again->level == level);

    maker::MakeOptions other;
    other.seed = 2;
    const auto second = maker::makeLevel(photo, other);
    ASSERT_TRUE(second.ok()) << second.error();
    EXPECT_TRUE(maker::judgeLevel(second->level).empty());
    EXPECT_NE(second->level.differences, level.differences);
}

/// A built-in difference over a grass-green picture: its sprite (80 x 80 pixels at table point
/// (100, 100)) shows `spriteDisc` inside a disc, the picture shows `pictureDisc` there, and a
/// ring of `hole` pixels at the centre of the sprite's disc is left as the picture is.
Image objectOf(const std::uint8_t* pictureDisc, const std::uint8_t* spriteDisc, int hole = 0) {
    Image picture = filled(400, 400, 60, 140, 50);
    Difference d;
    d.x = 100;
    d.y = 100;
    d.sprite = filled(80, 80, 60, 140, 50);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) {
            const int r2 = (x - 40) * (x - 40) + (y - 40) * (y - 40);
            if (r2 > 30 * 30)
                continue;
            std::copy(pictureDisc, pictureDisc + 3, picture.at(160 + x, 160 + y));
            if (r2 >= hole * hole)
                std::copy(spriteDisc, spriteDisc + 3, d.sprite.at(x, y));
            else
                std::copy(pictureDisc, pictureDisc + 3, d.sprite.at(x, y));
        }
    return maker::objectFromDifference(picture, d);
}

TEST(ObjectFromDifference, LendsOnlyAThingThatWasAdded) {
    const std::uint8_t grass[3] = {60, 140, 50}, red[3] = {220, 40, 40}, blue[3] = {40, 60, 220};
    // A red disc on bare grass: a thing added, lent whole.
    const Image added = objectOf(grass, red);
    ASSERT_FALSE(added.empty());
    EXPECT_EQ(added.width, 61);
    EXPECT_EQ(added.at(30, 30)[0], 220);
    EXPECT_EQ(added.at(0, 0)[3], 0); // Outside the disc the grass is not lent.
    // A red disc recoloured blue, a red disc removed (grass drawn over it), and a red ring
    // drawn on the grass (a change with a hole in it): none is a thing to lend.
    EXPECT_TRUE(objectOf(red, blue).empty());
    EXPECT_TRUE(objectOf(red, grass).empty());
    EXPECT_TRUE(objectOf(grass, red, 20).empty());
}

// --- where an added object goes -------------------------------------------------------

void paint(Image& image, int x0, int y0, int x1, int y1, const std::uint8_t* rgb) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            std::copy(rgb, rgb + 3, image.at(x, y));
}

// A picture with one plausible place for each kind of thing (full-size pixels): a plain sky
// down to a horizon at row 900, plain grass below it; a dark mast standing in the sky at
// columns 560-572, a face-toned disc and a chequered patch on the grass.
const std::uint8_t kSky[3] = {120, 160, 220}, kGrass[3] = {70, 140, 60};
constexpr int kHorizon = 900, kMastLeft = 560, kMastRight = 572;
constexpr int kFaceX = 1100, kFaceY = 1130, kFaceRadius = 150;
constexpr int kChequerLeft = 80, kChequerRight = 520, kChequerTop = 960;

Image landscape() {
    Image image = filled(maker::kPictureWidth, maker::kPictureHeight, kSky[0], kSky[1], kSky[2]);
    paint(image, 0, kHorizon, image.width, image.height, kGrass);
    const std::uint8_t mast[3] = {40, 40, 50}, skin[3] = {225, 175, 145}, dark[3] = {20, 60, 20};
    paint(image, kMastLeft, 200, kMastRight, kHorizon, mast);
    for (int y = kFaceY - kFaceRadius; y < kFaceY + kFaceRadius; ++y)
        for (int x = kFaceX - kFaceRadius; x < kFaceX + kFaceRadius; ++x)
            if ((x - kFaceX) * (x - kFaceX) + (y - kFaceY) * (y - kFaceY) <
                kFaceRadius * kFaceRadius)
                std::copy(skin, skin + 3, image.at(x, y));
    for (int y = kChequerTop; y < image.height; ++y)
        for (int x = kChequerLeft; x < kChequerRight; ++x)
            if ((x / 16 + y / 16) % 2)
                std::copy(dark, dark + 3, image.at(x, y));
    return image;
}

/// A red tent, as objectFromDifference() lends a thing: opaque in a triangle, its clear pixels
/// the colour of the ground it stood on.
Image redThing(const std::uint8_t* ground) {
    Image thing = filled(80, 80, ground[0], ground[1], ground[2], 0);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x)
            if (2 * std::abs(x - 40) <= y) {
                std::uint8_t* p = thing.at(x, y);
                p[0] = 210;
                p[1] = 30;
                p[2] = 30;
                p[3] = 255;
            }
    return thing;
}

bool overlaps(int l0, int t0, int r0, int b0, int l1, int t1, int r1, int b1) {
    return l0 < r1 && l1 < r0 && t0 < b1 && t1 < b0;
}

TEST(AddObject, StandsOnItsKindOfGroundOffEdgesFacesAndTexture) {
    const maker::detail::Analysis a = maker::detail::analyse(landscape());
    const maker::detail::Fits anywhere = [](const maker::Box&) { return true; };
    struct Case {
        const char* name;
        const std::uint8_t* ground;
        bool onGrass; // Otherwise in the sky, resting on the horizon.
    };
    for (const Case c : {Case{"from grass", kGrass, true}, Case{"from the sky", kSky, false}})
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            maker::Random rng(seed);
            const auto patch = maker::detail::addObject(a, redThing(c.ground), rng, anywhere);
            ASSERT_TRUE(patch.has_value());
            const int l = patch->x0, t = patch->y0, r = l + patch->w, b = t + patch->h;
            EXPECT_FALSE(overlaps(l, t, r, b, kMastLeft, 0, kMastRight, kHorizon)) << l << "-" << r;
            EXPECT_FALSE(overlaps(l, t, r, b, kFaceX - kFaceRadius, kFaceY - kFaceRadius,
                                  kFaceX + kFaceRadius, kFaceY + kFaceRadius));
            EXPECT_FALSE(overlaps(l, t, r, b, kChequerLeft, kChequerTop, kChequerRight,
                                  maker::kPictureHeight));
            if (c.onGrass) {
                EXPECT_GT(t, kHorizon);
            } else {
                // Standing on the horizon: its foot within a quarter of its height above it.
                EXPECT_LE(b, kHorizon);
                EXPECT_GT(b + patch->h / 4, kHorizon) << "floats at " << b;
            }
        }
    // A picture busy all over has no place for anything.
    Image busy(maker::kPictureWidth, maker::kPictureHeight);
    for (int y = 0; y < busy.height; ++y)
        for (int x = 0; x < busy.width; ++x) {
            std::uint8_t* p = busy.at(x, y);
            p[0] = p[1] = p[2] = (x / 6 + y / 6) % 2 ? 230 : 30;
            p[3] = 255;
        }
    maker::Random rng(1);
    EXPECT_FALSE(
        maker::detail::addObject(maker::detail::analyse(busy), redThing(kGrass), rng, anywhere));
}

// --- removal ----------------------------------------------------------------------------

/// Grain: the mean step in lightness between horizontal neighbours where `inside` holds.
template <class Inside>
double grain(const Image& image, int x0, int y0, int x1, int y1, Inside inside) {
    double sum = 0;
    long n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x + 1 < x1; ++x)
            if (inside(x, y) && inside(x + 1, y)) {
                sum +=
                    std::abs(maker::toLab(image.at(x, y)).L - maker::toLab(image.at(x + 1, y)).L);
                ++n;
            }
    return sum / static_cast<double>(std::max(1L, n));
}

/// Sand: a beige with grain in every pixel (an even spread of 24 levels).
Image sand(int w, int h) {
    Image image(w, h);
    maker::Random rng(3);
    for (int i = 0; i < w * h; ++i) {
        std::uint8_t* p = image.rgba.data() + static_cast<std::size_t>(i) * 4;
        const int g = rng.between(-12, 12);
        p[0] = static_cast<std::uint8_t>(200 + g);
        p[1] = static_cast<std::uint8_t>(175 + g);
        p[2] = static_cast<std::uint8_t>(130 + g);
        p[3] = 255;
    }
    return image;
}

TEST(RemoveRegion, FillsWithTheGrainAndColourAroundIt) {
    // A blue stone on sand, removed: the fill must be sand, grain and all, not a smooth smear.
    Image picture = sand(maker::kPictureWidth, maker::kPictureHeight);
    constexpr int kCx = 360, kCy = 350, kR = 30; // Half-size pixels.
    const auto inStone = [&](int x, int y) {
        return (x - kCx) * (x - kCx) + (y - kCy) * (y - kCy) < kR * kR;
    };
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (inStone(x / 2, y / 2)) {
                std::uint8_t* p = picture.at(x, y);
                p[0] = 40;
                p[1] = 70;
                p[2] = 200;
            }
    const maker::detail::Analysis a = maker::detail::analyse(picture);
    maker::detail::Region stone;
    stone.x0 = kCx - kR;
    stone.y0 = kCy - kR;
    stone.w = stone.h = 2 * kR;
    stone.mask.assign(static_cast<std::size_t>(stone.w) * stone.h, 0);
    for (int y = 0; y < stone.h; ++y)
        for (int x = 0; x < stone.w; ++x)
            if (inStone(stone.x0 + x, stone.y0 + y)) {
                stone.mask[static_cast<std::size_t>(y) * stone.w + x] = 1;
                ++stone.area;
            }
    maker::Random rng(5);
    const auto patch = maker::detail::removeRegion(a, stone, rng);
    ASSERT_TRUE(patch.has_value());
    Image edited = picture;
    for (int y = 0; y < patch->h; ++y)
        for (int x = 0; x < patch->w; ++x) {
            const std::uint8_t* q =
                patch->rgba.data() + (static_cast<std::size_t>(y) * patch->w + x) * 4;
            if (q[3] == 255)
                std::copy(q, q + 3, edited.at(patch->x0 + x, patch->y0 + y));
        }
    const int x0 = 2 * (kCx - kR), x1 = 2 * (kCx + kR), y0 = 2 * (kCy - kR), y1 = 2 * (kCy + kR);
    const double sandGrain = grain(picture, 0, 0, 600, 600, [](int, int) { return true; });
    const double fillGrain =
        grain(edited, x0, y0, x1, y1, [&](int x, int y) { return inStone(x / 2, y / 2); });
    EXPECT_GT(fillGrain, 0.6 * sandGrain);
    EXPECT_LT(fillGrain, 1.6 * sandGrain);
    const std::uint8_t sandColour[3] = {200, 175, 130};
    double off = 0;
    long n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (inStone(x / 2, y / 2)) {
                off += maker::deltaE(maker::toLab(edited.at(x, y)), maker::toLab(sandColour));
                ++n;
            }
    EXPECT_LT(off / static_cast<double>(n), 12.0); // The grain itself is about 7 from the mean.
}

TEST(FillBlends, OnlyAFillLikeItsRing) {
    // A 64 x 64 window of sand whose middle 32 x 32 is the fill, the rest its ring.
    const Image grained = sand(64, 64);
    std::vector<std::uint8_t> hole(64 * 64, 0), ring(64 * 64, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool mid = x >= 16 && x < 48 && y >= 16 && y < 48;
            hole[static_cast<std::size_t>(y) * 64 + x] = mid ? 1 : 0;
            ring[static_cast<std::size_t>(y) * 64 + x] = mid ? 0 : 1;
        }
    const auto withFill = [&](auto colour) {
        Image image = grained;
        for (int y = 16; y < 48; ++y)
            for (int x = 16; x < 48; ++x)
                colour(image.at(x, y), x, y);
        return image;
    };
    struct Case {
        const char* name;
        Image image;
        bool blends;
    };
    const Case cases[] = {
        {"sand filled with sand", grained, true},
        {"a smooth smear of its mean", withFill([](std::uint8_t* p, int, int) {
             p[0] = 200;
             p[1] = 175;
             p[2] = 130;
         }),
         false},
        {"sand of another colour", withFill([](std::uint8_t* p, int, int) {
             p[0] = static_cast<std::uint8_t>(p[0] - 60);
             p[2] = static_cast<std::uint8_t>(p[2] + 40);
         }),
         false},
        {"sand with a piece of something else", withFill([](std::uint8_t* p, int x, int y) {
             if (x >= 40 && y >= 40) { // An 8 x 8 corner of a dark green thing.
                 p[0] = 30;
                 p[1] = 90;
                 p[2] = 40;
             }
         }),
         false},
        {"a coarse patchwork", withFill([](std::uint8_t* p, int x, int y) {
             const int g = (x / 2 + y / 2) % 2 ? 40 : -40;
             p[0] = static_cast<std::uint8_t>(200 + g);
             p[1] = static_cast<std::uint8_t>(175 + g);
             p[2] = static_cast<std::uint8_t>(130 + g);
         }),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(maker::detail::fillBlends(c.image, hole, ring), c.blends);
    }
}

TEST(MakeLevel, IsTheSameLevelInEveryBuild) {
    // Pinned on x86-64; the ARM and browser builds must make these very pixels too.
    const auto made = maker::makeLevel(maker_test::scene(), {});
    ASSERT_TRUE(made.ok()) << made.error();
    EXPECT_EQ(fingerprint(made->level), 6686021965653644720ull);
}

} // namespace
