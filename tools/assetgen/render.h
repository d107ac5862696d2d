// Painting a level into files: its picture, the small picture for the level list and its
// difference sprites.
#pragma once

#include <filesystem>
#include <string>

#include <cairo.h>

namespace assetgen {

/// Writes bg/<level>.png and obj/<level>/1..5.png under `out`, and their smaller copies in the
/// variant folders (kVariants). Returns a one-line summary ("meadow: bird added, ...").
std::string renderLevel(int level, const std::filesystem::path& out);

/// Writes a Cairo surface as PNG; throws with the file's name on failure.
void writePng(cairo_surface_t* surface, const std::filesystem::path& file);

/// The smaller copies written beside each picture, each in its own folder under the output
/// (small/bg/7.png): the engine draws a picture from the smallest copy that is still at least
/// its size on screen. The level list's thumbnails use an eighth (180 x 175 of a level's
/// 1440 x 1400), a level at 450 x 875 a half. A difference sprite has the same copies but the
/// eighth, so it is drawn at the resolution of the picture beneath it.
struct Variant {
    const char* folder;
    int divisor; // Each side of the copy is the picture's divided by this.
    bool forDifferences;
};
inline constexpr Variant kVariants[] = {
    {"half", 2, true}, {"quarter", 4, true}, {"small", 8, false}};

} // namespace assetgen
