// Painting a level into files: its picture, the small picture for the level list and its
// difference sprites.
#pragma once

#include <filesystem>
#include <string>

#include <cairo.h>

namespace assetgen {

/// Writes bg/<level>.png, small/bg/<level>.png and obj/<level>/1..5.png under `out`. Returns a
/// one-line summary ("meadow: bird added, ...").
std::string renderLevel(int level, const std::filesystem::path& out);

/// Writes a Cairo surface as PNG; throws with the file's name on failure.
void writePng(cairo_surface_t* surface, const std::filesystem::path& file);

/// Size of the small level-list pictures, pixels.
constexpr int kSmallWidth = 180;
constexpr int kSmallHeight = 175;

} // namespace assetgen
