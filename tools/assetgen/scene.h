// One level's picture as a list of painted items in depth order, and its five differences.
//
// Every item paints the same in both pictures except the difference spots, which hold the lower
// picture's object (`base`) and the upper picture's (`altered`); either may be absent (an object
// added or removed). A difference sprite is the altered picture cut out around its spot.
#pragma once

#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <cairo.h>

#include "color.h"
#include "draw.h"
#include "game/difference_table.h"
#include "objects.h"

namespace assetgen {

constexpr int kPictureWidth = 720;    // Reference units.
constexpr int kPictureHeight = 700;   // Reference units.
constexpr int kPixelsPerUnit = 2;     // Picture pixels per reference unit.
constexpr double kMinDifference = 52; // Smallest side of a changed object, reference units.

/// What the checker demands of a difference at table point (X, Y), in picture pixels: the size
/// of the clearly changed area (at least 40 x 40 reference units, or what the picture edge
/// leaves) and the number of clearly changed pixels.
struct ChangeNeed {
    int w, h, area, pixels;
};
ChangeNeed changeNeed(int X, int Y);
constexpr int kChangedLevel = 40; // Channel difference (of 255) that counts as a clear change.

/// The clearly changed area of one difference, picture pixels.
struct ChangeMeasure {
    int w = 0, h = 0, pixels = 0;
    bool enough(int X, int Y) const;
};

struct Spot {
    int x = 0, y = 0;   // The table's point, reference units from the picture's top left.
    int hx = 0, hy = 0; // Largest half size the sprite may have (picture edges, neighbours).
    int bx = 0, by = 0; // The sprite's half size, reference units.
    std::optional<Obj> base, altered;
    double depth = 0;
    std::string what; // What changes, for the log: "bird added".
};

class Scene {
public:
    Scene(int level, const DifferenceRow& row);

    int level;
    Rng rng;
    Style style;
    std::array<Spot, kDifferencesPerLevel> spots;
    std::string theme;
    int layout = 0; // Which of its theme's layouts the level uses (see layoutOf).

    /// Removes the parts of an item that lie in a box (centre, half sizes, reference units).
    using Eraser = std::function<void(double cx, double cy, double hw, double hh)>;
    /// Paints the same in both pictures. An item made of many small marks passes an eraser, so
    /// that marks can be taken out where a difference grows over them.
    void add(double depth, std::function<void(cairo_t*, const Style&)> paint, Eraser erase = {});
    void addObject(double depth, const Obj& o);
    /// An item painted within a known box (centre, size): left out if a difference grows under
    /// it, as decoration objects are. For painted pieces that stand in front of differences.
    void addBoxed(double depth, std::function<void(cairo_t*, const Style&)> paint, double cx,
                  double cy, double w, double h);
    /// True when a box (centre, size) keeps `margin` units away from every difference sprite
    /// that an item painted at `depth` would lie over. A sprite painted after the item (a
    /// greater depth) covers it in both pictures, so the item may sit behind it; with no depth
    /// given the box keeps clear of every sprite. An item of `kind` keeps clear of every
    /// difference made of that kind, in front or behind.
    bool clear(double cx, double cy, double w, double h, double margin = 4,
               double depth = std::numeric_limits<double>::infinity(),
               Kind kind = Kind::Count) const;

    /// Marks an ellipse (centre, radii, reference units) where decoration does not stand,
    /// except things of kind `welcome`: a pond where only ducks swim. Differences are placed
    /// as their themes decide.
    void keepOut(double cx, double cy, double rx, double ry, Kind welcome = Kind::Count);
    /// The same for a rectangle (centre, size): a fridge, a doorway.
    void keepOutBox(double cx, double cy, double w, double h);
    /// True when (x, y) lies in an area kept free of decoration of kind `k` (of every kind
    /// when none is given).
    bool keptOut(double x, double y, Kind k = Kind::Count) const;

    /// Makes difference `i` from one of `kinds` (sized so that its height is about `size`
    /// when it fits) or, where the picture edge leaves too little width, one of `thin`.
    /// `depth(footY)` orders it among the other items. What the scene holds so far is the
    /// ground the change must stand out from: add the backdrop first, decoration after.
    void placeSpot(int i, const std::vector<Kind>& kinds, const std::vector<Kind>& thin,
                   double size, const std::function<double(double footY)>& depth,
                   const std::function<void(Kind, Color&, Color&)>& colours = {});

    /// Makes sure every difference stands out from what lies beneath it, changing the colours
    /// of those that do not. Call once the scene is complete.
    void finalize();
    /// Measures difference `i` against the finished scene.
    ChangeMeasure measure(int i) const;

    /// Paints the whole scene; `altered` selects the upper picture's version of the spots.
    /// With `onTop`, that difference is painted after everything else: nothing may lie over a
    /// difference, so the picture must come out the same.
    void paint(cairo_t* cr, bool altered, int onTop = -1) const;

private:
    static Change changeOf(const Spot& s);
    /// Paints every item; the spot `skip` is left out altogether (the ground beneath it), the
    /// spot `onTop` painted last.
    void paintItems(cairo_t* cr, bool altered, int skip = -1, int onTop = -1) const;
    /// Enlarges difference `i` (both copies, about its point) so its change reaches the size
    /// the checker needs; false when its box leaves no room.
    bool grow(int i, const ChangeMeasure& m, const ChangeNeed& need);
    /// Mean luma (0..1) of what lies under difference `i`'s largest box without it.
    double groundLuma(int i) const;
    struct Item {
        double depth;
        int order;
        int spot; // -1 for an item the same in both pictures.
        std::function<void(cairo_t*, const Style&)> paint;
        bool boxed = false; // A decoration object whose box is known (below), reference units.
        double cx = 0, cy = 0, w = 0, h = 0;
        bool dropped = false; // Left out: a grown difference would lie under it.
        Eraser erase = {};
    };
    std::vector<Item> items_;
    struct Area {
        double cx, cy, rx, ry; // Centre and half sizes, reference units.
        bool box;              // A rectangle, else an ellipse.
        Kind welcome;          // What may stand there after all; Kind::Count for nothing.
    };
    std::vector<Area> keepOut_;
    bool placed_[kDifferencesPerLevel] = {};
};

/// Builds the scene of a level: its theme, layout, decoration and differences.
Scene buildLevel(int level);

/// The names of the themes, in the order levels cycle through them.
const std::vector<std::string>& themeNames();

/// Which of its theme's layouts (backdrop and arrangement) a level uses, and its name. The
/// levels of a theme take its layouts in a shuffled order, each once per round, never the same
/// one twice running.
int layoutOf(int level);
std::string layoutName(int level);

/// One level for each layout of each theme, in level order: what a test of every kind of
/// picture renders.
std::vector<int> levelsOfEveryLayout();

} // namespace assetgen
