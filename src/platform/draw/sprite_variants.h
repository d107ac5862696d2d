// Which copy of a sprite's picture a drawing backend draws (SpriteData::variants): the smallest
// that has a pixel for every pixel on screen, so a picture drawn small is neither decoded nor
// filtered at its full size. Every drawing backend chooses by this one rule.
#pragma once

#include <string>
#include <vector>

#include "platform/services/assets.h"

namespace platform {

/// The variant to draw `sprite` with at `drawnWidth` × `drawnHeight` pixels: an index into its
/// variants, or -1 for the full picture. A copy that would be drawn a little (less than 1.25
/// times) smaller than its own size gives way to the next larger one, since linear filtering
/// would blur it; one drawn at its own size, or about half of it, is kept.
int chooseVariant(const SpriteData& sprite, float drawnWidth, float drawnHeight);
/// The file of variant `k` (-1: the full picture).
const std::filesystem::path& variantFile(const SpriteData& sprite, int k);
/// The other sizes that may stand in while `chosen` loads, in order: the nearest larger ones
/// first (the full picture last of them), then the nearest smaller.
std::vector<int> variantStandIns(const SpriteData& sprite, int chosen);

} // namespace platform
