// The four edits, each of one region of the picture, as a patch of the edited picture at full
// size whose alpha is the edit's feathered extent. Internal to the maker.
#pragma once

#include <functional>
#include <optional>

#include "maker/analysis.h"
#include "maker/fairness.h"
#include "maker/level.h"

namespace maker::detail {

/// Whether a box (reference units) is free for a difference beside those placed already.
using Fits = std::function<bool(const Box&)>;

/// A rectangle of the edited picture at full size (kPixelsPerUnit a unit).
struct Patch {
    int x0 = 0, y0 = 0, w = 0, h = 0;
    std::vector<std::uint8_t> rgba; // w x h; alpha 0 where the picture is unchanged.
};

/// The sprite of `patch`: centred on a whole table point, sides multiples of 8.
Difference toDifference(const Image& picture, const Patch& patch, EditKind kind);

/// The region in another hue, or lighter or darker where it has little colour.
std::optional<Patch> recolour(const Analysis& a, const Region& r, Random& rng);

/// Whether the surroundings of `r` can fill it once removed: its four sides alike, as
/// surroundings of two kinds (a face on one side, a wall on the other) can only fill it with a
/// patchwork. Cheap beside removeRegion().
bool canFill(const Analysis& a, const Region& r);

/// The region painted over from its surroundings; nothing when the fill does not look like
/// the band around it (inpaint.h's fillBlends()).
std::optional<Patch> removeRegion(const Analysis& a, const Region& r, Random& rng);

/// The region copied to the nearby free place whose surroundings match its own best.
std::optional<Patch> copyRegion(const Analysis& a, const Region& r, Random& rng, const Fits& fits);

/// `object` (a cut-out at full size) scaled, tinted to the light of a quiet free place that
/// `rng` picks, and put there.
std::optional<Patch> addObject(const Analysis& a, const Image& object, Random& rng,
                               const Fits& fits);

} // namespace maker::detail
