// Scenery shared by the themes: skies and light, hill lines, scattered decoration, ground
// texture and the light that lies over a finished picture. All in reference units.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "scene.h"

namespace assetgen {

constexpr double W = kPictureWidth, H = kPictureHeight;

// Depth bands: everything in a band is painted before the next band.
constexpr double kSkyDepth = 0;      // sky, sun, stars
constexpr double kFarDepth = 100;    // far hills, skylines
constexpr double kGroundDepth = 200; // + foot y: objects standing in the scene
constexpr double kFrontDepth = 1000; // overlays in front of everything

inline double groundDepth(double footY) {
    return kGroundDepth + footY;
}
/// Things in the air fly in front of hills and skylines but behind what stands on the ground.
inline double skyDepth(double) {
    return kFarDepth + 40;
}
inline double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}
/// Which of `n` repeating things the place `i` takes: i modulo n, from 0 to n - 1 for a
/// negative i too (a shop front that starts left of the picture).
inline int cycle(int i, int n) {
    return (i % n + n) % n;
}
/// Size of a thing at height y on the ground, from `far` at the horizon to `near` at the
/// picture's bottom edge.
double sizeAt(double y, double horizon, double far, double near);
/// A difference must be at least 52 units tall, so far from the viewer only things that are
/// big in life may make one: a tree or a house there, not a mushroom.
bool farAway(double y, double horizon);

// --- skies and light ----------------------------------------------------------------------

enum class TimeOfDay { Day, Morning, Sunset, Pastel, Overcast, Night };

struct Sky {
    Color top, bottom;
    Color sun;
    TimeOfDay time;
};

Sky makeSky(Rng& r, TimeOfDay t);
/// A daylight time drawn from `r`: mostly plain day, sometimes morning, sunset, a pastel or
/// an overcast sky.
TimeOfDay dayTime(Rng& r);
/// Sets the scene's light side and colour cast for this sky and a sun at `sunX`.
void applyLight(Scene& sc, const Sky& sky, double sunX);
void paintSky(Scene& sc, const Sky& sky, double bottom);
/// The sun (or the moon) with its halo; under an overcast sky only a pale glow.
void paintSun(Scene& sc, const Sky& sky, double x, double y, double r, bool moon = false);
void paintStars(Scene& sc, Rng& r, double bottom, int count);
/// The top edge of what stands in front of the sky at x (hills, roofs), reference units down.
using SkyFloor = std::function<double(double x)>;
/// Clouds of mixed sizes between y0 and y1, behind everything else in the sky; grey under
/// an overcast sky and tinted at sunset. With a `floor`, each cloud keeps above it along its
/// whole width: a cloud cut off by a hill line reads as a fault of the picture.
void paintClouds(Scene& sc, Rng& r, const Sky& sky, double y0, double y1, int count,
                 const SkyFloor& floor = {});

// --- hill lines ---------------------------------------------------------------------------

/// A hill or mountain line: y(x) = base + sum of sines.
struct Ridge {
    double base, amp;
    double f[3], p[3];
    bool sharp = false; // Mountains: folded sines give peaks.
    double at(double x) const;
};
Ridge makeRidge(Rng& r, double base, double amp, double scale, bool sharp = false);
void ridgePath(cairo_t* cr, const Ridge& g, double bottom);
void paintRidge(Scene& sc, double depth, const Ridge& g, const Color& top, const Color& bottom,
                double to = H, bool snowCaps = false);

// --- decoration ---------------------------------------------------------------------------

using Colours = std::function<void(Kind, Color&, Color&)>;
using DepthOf = std::function<double(double footY)>;

/// One decoration object standing with its foot at (x, footY), `h` tall; added only where it
/// lies over no difference (it may stand behind one). Returns whether it was added.
bool placeDecor(Scene& sc, Rng& r, Kind kind, double x, double footY, double h,
                const DepthOf& depth, const Colours& colours = {}, int variant = -1);

using HeightAt = std::function<double(double y)>;

/// From where to where along one axis, reference units.
struct Span {
    double from, to;
};

/// One row of decoration for `scatter`: `count` objects of `kinds` whose centres fall in the
/// box `x` by `y`, each `size(y)` tall at centre y. In a list of several kinds each is scaled
/// by its life size, so a shell stays smaller than a sunshade; a list of one kind takes the
/// heights as they are.
struct Scatter {
    std::vector<Kind> kinds; // Drawn with equal chance; repeat a kind to make it commoner.
    int count = 0;
    Span x = {0, W}; // The whole width unless given.
    Span y = {0, H};
    HeightAt size;
    DepthOf depth = groundDepth; // Standing on the ground unless given.
    Colours colours = {};
    int tries = 30; // Places tried for each object before it is left out.
    /// Whether an object of box (centre x, foot y, width, height) may stand there, beyond
    /// keeping clear of the differences; anywhere when unset.
    std::function<bool(double x, double footY, double w, double h)> fits = {};
};

/// Adds the objects of one row wherever they lie over no difference.
void scatter(Scene& sc, Rng& r, const Scatter& row);

/// Heights for `Scatter::size`: growing from `far` at the horizon to `near` at the bottom edge,
/// drawn from [lo, hi) for each object, or always `h`.
HeightAt perspective(double horizon, double far, double near);
HeightAt randomHeight(Rng& r, double lo, double hi);
HeightAt fixedHeight(double h);
/// One depth for everything a row places, whatever its foot: things in the air.
DepthOf fixedDepth(double depth);

/// A small mark among many painted as one item: its place, its size and the box it covers
/// (centre, half sizes), reference units.
struct Mark {
    double x, y, s;
    int c = 0; // Which of the item's colours.
    double bx, by, hw, hh;
};

/// Adds an item that paints many marks with `paint(cr, style, marks)`, and lets a difference
/// that grows after it was added erase the marks it would then lie under.
template <class Paint>
void addMarks(Scene& sc, double depth, std::vector<Mark> marks, Paint paint) {
    auto shared = std::make_shared<std::vector<Mark>>(std::move(marks));
    sc.add(
        depth, [shared, paint](cairo_t* cr, const Style& st) { paint(cr, st, *shared); },
        [shared](double cx, double cy, double hw, double hh) {
            std::erase_if(*shared, [&](const Mark& m) {
                return std::abs(m.bx - cx) < m.hw + hw && std::abs(m.by - cy) < m.hh + hh;
            });
        });
}

// --- ground texture -----------------------------------------------------------------------
// Each paints many small marks as one item just behind everything that stands in its band,
// keeping clear of differences that it would lie over.

/// Grass tufts (`blades`) or pebbles, growing towards the viewer, across `x`.
void tufts(Scene& sc, Rng& r, int count, double y0, double y1, const Color& c, double size,
           bool blades = true, Span x = {0, W});
/// Tiny dots of colour: flowers far off in grass, shells in sand.
void specks(Scene& sc, Rng& r, int count, double y0, double y1, const std::vector<Color>& cs,
            double size, Span x = {0, W});
/// Short wind ripples in sand or snow, wider towards the viewer.
void ripples(Scene& sc, Rng& r, int count, double y0, double y1, const Color& c, double size);
/// Four-pointed glints: snow in the sun, light on water.
void sparkles(Scene& sc, Rng& r, int count, double y0, double y1, double size, double alpha);
/// Small wave marks on water.
void waves(Scene& sc, Rng& r, int count, double y0, double y1, double far, double near,
           double depth, double alpha);

// --- patterns painted inside backdrops ----------------------------------------------------

/// Brick courses over a rectangle, `c` the mortar colour.
void bricks(cairo_t* cr, const Style& st, double x0, double y0, double x1, double y1,
            const Color& c, double course = 9);
/// Floor planks from y0 to y1 converging towards a vanishing point at x = vx, with grain.
void planks(cairo_t* cr, const Style& st, Rng r, double y0, double y1, double vx, const Color& c);

} // namespace assetgen
