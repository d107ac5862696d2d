// One level's picture as a list of painted items in depth order, and its five differences.
//
// Every item paints the same in both pictures except the difference spots, which hold the lower
// picture's object (`base`) and the upper picture's (`altered`); either may be absent (an object
// added or removed). A difference sprite is the altered picture cut out around its spot.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <cairo.h>

#include "color.h"
#include "draw.h"
#include "game/difference_table.h"
#include "objects.h"

namespace assetgen {

constexpr int kPictureWidth = 720;  // Reference units.
constexpr int kPictureHeight = 700; // Reference units.
constexpr int kPixelsPerUnit = 2;   // Picture pixels per reference unit.
constexpr double kMinDifference = 52; // Smallest side of a changed object, reference units.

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

    /// Paints the same in both pictures.
    void add(double depth, std::function<void(cairo_t*, const Style&)> paint);
    void addObject(double depth, const Obj& o);
    /// True when a box (centre, size) keeps `margin` units away from every difference sprite.
    bool clear(double cx, double cy, double w, double h, double margin = 4) const;

    /// Makes difference `i` from one of `kinds` (sized so that its height is about `size`
    /// when it fits) or, where the picture edge leaves too little width or height, one of
    /// `thin`. `depth(footY)` orders it among the other items.
    void placeSpot(int i, const std::vector<Kind>& kinds, const std::vector<Kind>& thin,
                   double size, const std::function<double(double footY)>& depth,
                   const std::function<void(Kind, Color&, Color&)>& colours = {});

    /// Paints the whole scene; `altered` selects the upper picture's version of the spots.
    void paint(cairo_t* cr, bool altered) const;

private:
    struct Item {
        double depth;
        int order;
        int spot; // -1 for an item the same in both pictures.
        std::function<void(cairo_t*, const Style&)> paint;
    };
    std::vector<Item> items_;
    bool placed_[kDifferencesPerLevel] = {};
};

/// Builds the scene of a level: its theme, layout, decoration and differences.
Scene buildLevel(int level);

/// The names of the themes, in the order levels cycle through them.
const std::vector<std::string>& themeNames();

} // namespace assetgen
