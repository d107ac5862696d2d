// How scenes keep their differences in view: decoration may stand behind a difference but never
// over it, areas such as ponds stay free of decoration, and a difference that must stand out
// from its ground keeps the colours its kind has in nature.
#include <cairo.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/difference_table.h"
#include "objects.h"
#include "scene.h"
#include "scenery.h"

using namespace assetgen;

namespace {

constexpr double kNoDepth = std::numeric_limits<double>::infinity();

TEST(SceneTest, DecorationMayStandBehindADifferenceButNeverOverIt) {
    Scene sc(1, *differenceRow(1));
    sc.add(0, [](cairo_t* cr, const Style&) {
        cairo_set_source_rgb(cr, 0.3, 0.6, 0.3);
        cairo_paint(cr);
    });
    constexpr double kSpotDepth = 500;
    sc.placeSpot(0, {Kind::Rock}, {Kind::Rock}, 60, [](double) { return kSpotDepth; });
    const Spot& s = sc.spots[0];
    ASSERT_GT(s.bx, 0);
    struct Case {
        double dx, depth;
        bool clear;
        const char* what;
        Kind kind = Kind::Count;
    };
    const Case cases[] = {
        {0, kSpotDepth - 1, true, "behind it"},
        {0, kSpotDepth, false, "at its depth, painted after it"},
        {0, kSpotDepth + 400, false, "in front of it"},
        {0, kNoDepth, false, "with no depth given"},
        {s.bx + 10.0 + 3, kSpotDepth + 400, false, "in front, within the margin"},
        {s.bx + 10.0 + 5, kSpotDepth + 400, true, "in front, beside it"},
        {0, kSpotDepth - 1, false, "behind it, of its own kind", Kind::Rock},
        {0, kSpotDepth - 1, true, "behind it, of another kind", Kind::Bush},
        {s.bx + 10.0 + 5, kSpotDepth - 1, true, "of its own kind, beside it", Kind::Rock},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sc.clear(s.x + c.dx, s.y, 20, 20, 4, c.depth, c.kind), c.clear) << c.what;
}

/// A scene of level 1's points over a plain day sky, each difference a rock, with `clouds`
/// clouds kept above `floor`; painted at one pixel per reference unit.
std::vector<unsigned char> skyWithClouds(int clouds, const SkyFloor& floor) {
    Scene sc(1, *differenceRow(1));
    const Sky sky = makeSky(sc.rng, TimeOfDay::Day);
    paintSky(sc, sky, H);
    for (int i = 0; i < kDifferencesPerLevel; ++i)
        sc.placeSpot(i, {Kind::Rock}, {Kind::Rock}, 60, groundDepth);
    if (clouds > 0)
        paintClouds(sc, sc.rng, sky, 20, 240, clouds, floor);
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
    cairo_t* cr = cairo_create(surf);
    sc.paint(cr, false);
    cairo_destroy(cr);
    cairo_surface_flush(surf);
    const unsigned char* d = cairo_image_surface_get_data(surf);
    std::vector<unsigned char> out(d,
                                   d + cairo_image_surface_get_stride(surf) * static_cast<int>(H));
    cairo_surface_destroy(surf);
    return out;
}

TEST(SceneTest, CloudsKeepAboveTheHillsInFrontOfThem) {
    // Where clouds change the bare sky, they lie above the floor: none would be cut off by a
    // hill line painted there.
    const auto floor = [](double x) { return 160 + 70 * std::sin(x / 60); };
    const std::vector<unsigned char> bare = skyWithClouds(0, floor);
    const std::vector<unsigned char> cloudy = skyWithClouds(30, floor);
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, static_cast<int>(W));
    int cloudPixels = 0;
    for (int y = 0; y < static_cast<int>(H); ++y)
        for (int x = 0; x < static_cast<int>(W); ++x) {
            const int at = y * stride + 4 * x;
            if (std::memcmp(&bare[at], &cloudy[at], 3) == 0)
                continue;
            ++cloudPixels;
            EXPECT_LT(y, floor(x)) << "a cloud at (" << x << ", " << y << ")";
        }
    EXPECT_GT(cloudPixels, 3000) << "the sky holds clouds";
}

TEST(SceneTest, KeptOutAreasAreEllipsesOrBoxes) {
    Scene sc(1, *differenceRow(1));
    sc.keepOut(100, 100, 50, 20);
    sc.keepOutBox(400, 100, 100, 40);
    struct Case {
        double x, y;
        bool out;
    };
    const Case cases[] = {
        {100, 100, true},  {145, 100, true},  {100, 118, true}, {140, 115, false},
        {151, 100, false}, {100, 121, false}, {449, 119, true}, {451, 100, false},
        {400, 121, false}, {250, 100, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sc.keptOut(c.x, c.y), c.out) << "(" << c.x << ", " << c.y << ")";
}

TEST(SceneTest, RepeatingThingsCycleFromZeroLeftOfThePictureToo) {
    struct Case {
        int i, want;
    };
    for (const Case& c : {Case{-5, 1}, Case{-3, 0}, Case{-1, 2}, Case{0, 0}, Case{4, 1}})
        EXPECT_EQ(cycle(c.i, 3), c.want) << c.i;
}

TEST(SceneTest, NaturalThingsKeepTheirHueWhenTheyMustStandOut) {
    // A pine that does not stand out from the grass turns a darker or lighter green, never
    // purple; a cloud turns grey, never red.
    struct Case {
        Kind kind;
        double hueLo, hueHi, satMax; // The colours the kind may take.
    };
    const Case cases[] = {
        {Kind::Pine, 0.2, 0.42, 1}, {Kind::Bush, 0.2, 0.42, 1},    {Kind::Tree, 0.2, 0.42, 1},
        {Kind::Fern, 0.2, 0.42, 1}, {Kind::Cactus, 0.25, 0.42, 1}, {Kind::Cloud, 0, 1, 0.02},
        {Kind::Sheep, 0, 1, 0.1},
    };
    for (const Case& c : cases)
        for (double ground : {0.1, 0.5, 0.9})
            for (int attempt = 0; attempt < 10; ++attempt) {
                Rng r(static_cast<std::uint64_t>(attempt * 31 + ground * 1000));
                Color c1, c2;
                contrastColours(c.kind, r, attempt, ground, c1, c2);
                const double mx = std::max({c1.r, c1.g, c1.b}), mn = std::min({c1.r, c1.g, c1.b});
                const double sat = mx > 0 ? (mx - mn) / mx : 0;
                const std::string what = std::string(kindInfo(c.kind).name) + " on ground " +
                                         std::to_string(ground) + ", attempt " +
                                         std::to_string(attempt);
                EXPECT_LE(sat, c.satMax + 1e-9) << what;
                if (sat > 0.05) {
                    EXPECT_GE(hueOf(c1), c.hueLo) << what;
                    EXPECT_LE(hueOf(c1), c.hueHi) << what;
                }
            }
}

TEST(SceneTest, LighterColoursKeepTheirSaturation) {
    auto saturation = [](const Color& c) {
        const double mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
        return mx > 0 ? (mx - mn) / mx : 0;
    };
    for (const Color c : {rgb(0x4f9a36), rgb(0xc83030), rgb(0x3a5ab0), rgb(0xf0d040)})
        for (double k : {1.2, 1.5, 2.0}) {
            const Color b = brighten(c, k);
            EXPECT_GT(luma(b), luma(c)) << k;
            EXPECT_GE(saturation(b), 0.74 * saturation(c)) << k;
        }
}

TEST(SceneTest, LeavesStandOutFromGrassByGoingDarker) {
    // A bush on mid-green grass goes a deeper green, not a pale one; on dark ground, lighter.
    for (int attempt = 0; attempt < 4; ++attempt) {
        Rng a(11 + attempt), b(11 + attempt), c(11 + attempt);
        Color base, accent, onGrass, onDark;
        defaultColours(Kind::Bush, a, base, accent);
        contrastColours(Kind::Bush, b, attempt, 0.45, onGrass, accent);
        contrastColours(Kind::Bush, c, attempt, 0.15, onDark, accent);
        EXPECT_LT(luma(onGrass), luma(base)) << attempt;
        EXPECT_GT(luma(onDark), luma(base)) << attempt;
    }
}

TEST(SceneTest, AThingThatMustStandOutMovesAwayFromTheGroundsLightness) {
    for (Kind kind : {Kind::Pine, Kind::Rock, Kind::Balloon, Kind::Cup})
        for (int attempt = 0; attempt < 2; ++attempt) {
            // The same seed draws the same colour from the kind's palette first.
            Rng a(7 + attempt), b(7 + attempt), c(7 + attempt);
            Color base, accent, onLight, onDark;
            defaultColours(kind, a, base, accent);
            contrastColours(kind, b, attempt, 0.95, onLight, accent);
            contrastColours(kind, c, attempt, 0.05, onDark, accent);
            EXPECT_LT(luma(onLight), luma(base)) << kindInfo(kind).name;
            EXPECT_GT(luma(onDark), luma(base)) << kindInfo(kind).name;
        }
}

TEST(SceneTest, LevelsOfAThemeTakeItsLayoutsInAMixedOrderNeverTheSameTwiceRunning) {
    const int themes = static_cast<int>(themeNames().size());
    std::vector<std::set<int>> used(static_cast<std::size_t>(themes));
    std::set<std::vector<int>> rounds; // Each theme's first three layouts, in order.
    for (int level = 1; level <= kLevelCount; ++level) {
        const std::size_t theme = static_cast<std::size_t>((level - 1) % themes);
        used[theme].insert(layoutOf(level));
        if (level + themes <= kLevelCount) {
            EXPECT_NE(layoutOf(level), layoutOf(level + themes))
                << "levels " << level << " and " << level + themes << ": " << layoutName(level);
        }
    }
    for (int theme = 0; theme < themes; ++theme) {
        EXPECT_GE(used[static_cast<std::size_t>(theme)].size(), 2u) << themeNames()[theme];
        rounds.insert(
            {layoutOf(theme + 1), layoutOf(theme + 1 + themes), layoutOf(theme + 1 + 2 * themes)});
    }
    EXPECT_GT(rounds.size(), 1u) << "every theme starts its layouts in the same order";
    // One level per layout: as many as the themes have layouts, each named.
    std::set<std::pair<int, std::string>> seen;
    for (int level : levelsOfEveryLayout())
        seen.insert({(level - 1) % themes, layoutName(level)});
    std::size_t layouts = 0;
    for (const std::set<int>& u : used)
        layouts += u.size();
    EXPECT_EQ(seen.size(), layouts);
}

/// The picture's pixels in a difference's sprite box, painted normally or with the
/// difference painted after everything else.
std::vector<unsigned char> crop(const Scene& sc, int i, bool altered, bool onTop) {
    const Spot& s = sc.spots[i];
    const int w = 2 * s.bx * kPixelsPerUnit, h = 2 * s.by * kPixelsPerUnit;
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(surf);
    cairo_scale(cr, kPixelsPerUnit, kPixelsPerUnit);
    cairo_translate(cr, -(s.x - s.bx), -(s.y - s.by));
    sc.paint(cr, altered, onTop ? i : -1);
    cairo_destroy(cr);
    cairo_surface_flush(surf);
    const unsigned char* d = cairo_image_surface_get_data(surf);
    std::vector<unsigned char> out(d, d + cairo_image_surface_get_stride(surf) * h);
    cairo_surface_destroy(surf);
    return out;
}

TEST(SceneTest, NothingIsPaintedOverADifference) {
    // A level of every layout of every theme: painting a difference last changes no pixel of
    // its sprite, in either picture, so no decoration hides any part of it.
    for (int level : levelsOfEveryLayout()) {
        const Scene sc = buildLevel(level);
        for (int i = 0; i < kDifferencesPerLevel; ++i)
            for (bool altered : {false, true})
                EXPECT_TRUE(crop(sc, i, altered, false) == crop(sc, i, altered, true))
                    << "level " << level << " (" << sc.theme << "), difference " << i + 1 << " ("
                    << sc.spots[i].what << "), " << (altered ? "upper" : "lower") << " picture";
    }
}

} // namespace
