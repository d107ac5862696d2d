// The places of the five differences of every level: points of the level's 720 x 700 picture,
// x from its left edge and y downwards from its top edge, in reference units (the numbers of
// the 720 x 1400 reference frame, whose top half the upper picture fills). The same point of
// the lower picture holds each difference's copy. Authored together with the level artwork:
// tools/assetgen paints each level's difference objects on these points.
#pragma once

#include <array>
#include <cstdint>

constexpr int kLevelCount = 100;
constexpr int kDifferencesPerLevel = 5;

struct DifferenceRow {
    std::array<std::int32_t, kDifferencesPerLevel> x; // Reference units from the left edge.
    std::array<std::int32_t, kDifferencesPerLevel> y; // Reference units from the top edge.
};

/// The row of `level` (1 to kLevelCount); null for any other number. Entry i of both sequences
/// is the place of the level's difference sprite i.
const DifferenceRow* differenceRow(std::int32_t level);
