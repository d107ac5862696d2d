// What the edits know of the picture: its half-size copy (one pixel a reference unit) in
// CIELAB with its edges, and regions of it found by growing from seed points. Internal to the
// maker.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "maker/colour.h"
#include "maker/image.h"
#include "maker/random.h"

namespace maker::detail {

/// A summed-area table over a picture of `width` x `height`: any rectangle's sum in four reads.
template <class T>
struct Sums {
    int width = 0;
    std::vector<T> table; // (width + 1) x (height + 1), row 0 and column 0 zero.

    template <class F>
    void build(int w, int h, F value) {
        width = w;
        table.assign(static_cast<std::size_t>(w + 1) * static_cast<std::size_t>(h + 1), T{});
        for (int y = 0; y < h; ++y) {
            T row{};
            for (int x = 0; x < w; ++x) {
                row += value(x, y);
                at(x + 1, y + 1) = at(x + 1, y) + row;
            }
        }
    }
    /// The sum over [x0, x1) x [y0, y1).
    T over(int x0, int y0, int x1, int y1) const {
        return at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0);
    }

private:
    T& at(int x, int y) {
        return table[static_cast<std::size_t>(y) * static_cast<std::size_t>(width + 1) +
                     static_cast<std::size_t>(x)];
    }
    const T& at(int x, int y) const {
        return table[static_cast<std::size_t>(y) * static_cast<std::size_t>(width + 1) +
                     static_cast<std::size_t>(x)];
    }
};

// A step of at least this much (CIE76) between neighbours is the outline of a thing, not the
// grain of a surface.
inline constexpr float kStrongEdge = 15.0f;

/// Whether a colour could be skin (or fur of its tones): a warm hue of moderate chroma. Added
/// objects keep off it, as they would off a face.
bool skinToned(const Lab& c);

struct Analysis {
    Image picture;             // The level's picture, full size.
    Image half;                // Its half-size copy: one pixel a reference unit.
    int width = 0, height = 0; // Of `half`.
    std::vector<Lab> lab;      // Of `half`, row-major.
    std::vector<float> edge;   // Largest CIE76 step to a right or lower neighbour.
    // Over `half`: the edge map, the pixels on a line of strong edge, the skin-toned pixels, and
    // the colour's three coordinates, for the mean of any rectangle.
    Sums<double> edgeSums, lSums, aSums, bSums;
    Sums<int> strongSums, skinSums;

    const Lab& labAt(int x, int y) const {
        return lab[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)];
    }
};

Analysis analyse(const Image& picture);

/// A region of `half`: a mask over its bounding box.
struct Region {
    int x0 = 0, y0 = 0, w = 0, h = 0;
    std::vector<std::uint8_t> mask; // w x h, 1 inside.
    int area = 0;                   // Pixels inside.
    Lab mean;                       // Mean colour inside.
    Lab ringMean;                   // Mean colour of a band around it.
    float ringSpread = 0;           // Mean CIE76 distance of the band's pixels from ringMean.
    float chroma = 0;               // Of `mean`.

    bool inside(int x, int y) const {
        return x >= x0 && y >= y0 && x < x0 + w && y < y0 + h &&
               mask[static_cast<std::size_t>(y - y0) * static_cast<std::size_t>(w) +
                    static_cast<std::size_t>(x - x0)] != 0;
    }
    float compactness() const { return static_cast<float>(area) / (static_cast<float>(w) * h); }
    float elongation() const {
        return static_cast<float>(std::max(w, h)) / static_cast<float>(std::min(w, h));
    }
};

/// Regions of one colour that stop at edges, grown from seeds in an order drawn from `rng`,
/// each between `minArea` and `maxArea` pixels of `half`, holes filled, away from the edges.
std::vector<Region> growRegions(const Analysis& a, Random& rng, int minArea, int maxArea);

/// Pieces of a long region `r` (a mast, a rocket's body), each cut straight across it about
/// 2.5 times as long as the region is wide, with at least `minArea` pixels: a band of a long
/// thing recoloured reads as a painted stripe, where the whole thing would be too large or too
/// thin to tap.
std::vector<Region> cutAcross(const Analysis& a, const Region& r, int minArea);

/// The band statistics of `r` (ringMean, ringSpread) measured in `a`.
void measureRing(const Analysis& a, Region& r);

/// `r` with its mask grown by `pixels` each way (clipped to the picture of `a`).
Region dilate(const Region& r, int pixels, int width, int height);

} // namespace maker::detail
