// Whether a level's differences are fair to a player: large enough to see, changed enough to
// tell, apart from each other and the edges, spread over the picture. Judged from the picture
// and the sprites alone, so any level (made here or imported) can be judged the same way.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "maker/level.h"

namespace maker {

inline constexpr float kMinAreaShare = 0.003f; // Of the picture's area.
inline constexpr float kMaxAreaShare = 0.03f;
inline constexpr float kMinMeanDeltaE = 15.0f; // CIE76, over the changed region.
inline constexpr float kMinGapShare = 0.05f;   // Between boxes, of the picture's width.
inline constexpr float kMinEdgeShare = 0.03f;  // From each edge, of that side's length.
inline constexpr int kMostInOneQuarter = 2;

/// A box in reference units: [left, right) x [top, bottom).
struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;
};

/// What the checks read of one difference.
struct Facts {
    Box box;              // Of the sprite's pixels that are at least half opaque.
    float areaShare = 0;  // Those pixels' share of the picture's area.
    float meanDeltaE = 0; // Mean change of those pixels, sprite drawn over picture.
    bool inside = true;   // The whole sprite lies on the picture.
};

Facts measure(const Image& picture, const Difference& difference);

/// Why one difference alone is unfair (too small, too large, too faint, at an edge, or its
/// sprite outside the picture); nothing when it is fair.
std::optional<std::string> judgeAlone(const Facts& facts);

/// Why `candidate` cannot join `placed` (too close to one, or a third in a quarter).
std::optional<std::string> judgeBeside(const Facts& candidate, const std::vector<Facts>& placed);

/// Every reason the level is unfair, one line each ("difference 2: ..."); empty when fair.
/// A level needs at least kFewestDifferences and at most kDifferenceCount differences.
std::vector<std::string> judgeLevel(const Level& level);

} // namespace maker
