// Filling a hole of a picture from the rest of it: patch-based, PatchMatch nearest-neighbour
// fields refined coarse to fine with voting, so texture continues into the hole instead of
// smearing. Internal to the maker.
#pragma once

#include <cstdint>
#include <vector>

#include "maker/image.h"
#include "maker/random.h"

namespace maker::detail {

/// Repaints the pixels of `image` where `hole` (one byte a pixel, row-major, non-zero = to
/// fill) is set, from the pixels of the rectangle (x0, y0, w, h) outside the hole. The hole
/// must lie inside that rectangle, away from its sides.
void inpaint(Image& image, const std::vector<std::uint8_t>& hole, int x0, int y0, int w, int h,
             Random& rng);

} // namespace maker::detail
