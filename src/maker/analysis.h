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

struct Analysis {
    Image picture;             // The level's picture, full size.
    Image half;                // Its half-size copy: one pixel a reference unit.
    int width = 0, height = 0; // Of `half`.
    std::vector<Lab> lab;      // Of `half`, row-major.
    std::vector<float> edge;   // Largest CIE76 step to a right or lower neighbour.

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

/// The band statistics of `r` (ringMean, ringSpread) measured in `a`.
void measureRing(const Analysis& a, Region& r);

/// `r` with its mask grown by `pixels` each way (clipped to the picture of `a`).
Region dilate(const Region& r, int pixels, int width, int height);

} // namespace maker::detail
