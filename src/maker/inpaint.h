// Filling a hole of a picture from the rest of it: patch-based, PatchMatch nearest-neighbour
// fields refined coarse to fine with voting, so texture continues into the hole instead of
// smearing. Internal to the maker.
#pragma once

#include <cstdint>
#include <vector>

#include "maker/colour.h"
#include "maker/image.h"
#include "maker/random.h"

namespace maker::detail {

/// Repaints the pixels of `image` where `hole` (one byte a pixel, row-major, non-zero = to
/// fill) is set, from the pixels of the rectangle (x0, y0, w, h) outside the hole. The hole
/// must lie inside that rectangle, away from its sides.
void inpaint(Image& image, const std::vector<std::uint8_t>& hole, int x0, int y0, int w, int h,
             Random& rng);

/// What an area of a picture looks like, in CIE76 units.
struct Texture {
    Lab mean;
    float spread = 0; // Mean distance of its pixels from `mean`.
    float grain = 0;  // Mean step between neighbouring pixels both in the area, edges capped.
};

/// The texture of the pixels of `image` where `area` (one byte a pixel, row-major) is set.
Texture textureOf(const Image& image, const std::vector<std::uint8_t>& area);

/// Whether the filled `hole` of `image` looks like the `ring` of pixels around it: of its
/// colour, no more varied, of its grain (neither a smooth smear in a textured ring nor a busy
/// patchwork in a smooth one), and with no more pixels far from the ring's colour than it has.
bool fillBlends(const Image& image, const std::vector<std::uint8_t>& hole,
                const std::vector<std::uint8_t>& ring);

} // namespace maker::detail
