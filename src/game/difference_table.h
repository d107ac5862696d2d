// The places of the five differences of every level, in the 720 x 1400 reference frame: x from
// the left edge of the screen in 1/720 of its width, y downwards from its top edge in 1/1400 of
// its height, on the upper picture (the lower picture's copy lies kLowerCopyOffset further
// down). Authored together with the level artwork: tools/assetgen paints each level's
// difference objects on these points.
#pragma once

#include <array>
#include <cstdint>

constexpr int kLevelCount = 100;
constexpr int kDifferencesPerLevel = 5;
/// Reference units from a difference on the upper picture down to its copy on the lower one.
constexpr std::int32_t kLowerCopyOffset = 600;

struct DifferenceRow {
    std::array<std::int32_t, kDifferencesPerLevel> x; // Reference units from the left edge.
    std::array<std::int32_t, kDifferencesPerLevel> y; // Reference units from the top edge.
};

/// The row of `level` (1 to kLevelCount); null for any other number. Entry i of both sequences
/// is the place of the level's difference sprite i.
const DifferenceRow* differenceRow(std::int32_t level);
