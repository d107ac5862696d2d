// A made level as one file to share: a PNG of its picture, which any viewer shows, carrying the
// level (each difference's sprite, table point and kind of edit, and the seed) in a private
// ancillary chunk, "tsLV". Importing is strict: any file that is not such a level, or whose
// level is out of bounds or unfair, is one error line and no level.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "maker/level.h"

namespace maker {

inline constexpr std::size_t kMaxLevelFileBytes = 64u << 20;

/// The file's bytes. Exporting an imported level gives the same bytes again.
std::string exportLevel(const Level& level);

/// The level in `bytes`, or one line saying why there is none ("the file ... ").
Result<Level> importLevel(std::string_view bytes);

} // namespace maker
