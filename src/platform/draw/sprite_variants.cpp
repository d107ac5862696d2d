#include "platform/draw/sprite_variants.h"

#include <algorithm>

namespace platform {

namespace {

/// Relative slack in the choice of a variant.
constexpr float kScaleSlack = 1e-4f;
/// A copy less than this many times the drawn size (but not exactly it) gives way to the next
/// larger one.
constexpr float kNearIdentityFactor = 1.25f;

} // namespace

int chooseVariant(const SpriteData& sprite, float drawnWidth, float drawnHeight) {
    if (sprite.pixelWidth <= 0 || sprite.pixelHeight <= 0)
        return -1;
    // The fraction of the sprite's pixels that the screen shows on its larger axis; a variant
    // of at least that scale has a pixel for every pixel on screen. A little slack keeps float
    // noise in a size exactly a variant's from passing that variant over.
    const float needed = std::max(drawnWidth / static_cast<float>(sprite.pixelWidth),
                                  drawnHeight / static_cast<float>(sprite.pixelHeight));
    const int count = static_cast<int>(sprite.variants.size());
    for (int k = 0; k < count; ++k) { // Smallest first.
        const float scale = sprite.variants[static_cast<std::size_t>(k)].scale;
        if (scale < needed * (1.0f - kScaleSlack))
            continue;
        // Drawn a little smaller than a copy, linear filtering blurs it (every other pixel
        // becomes the mean of two); from a copy about twice the size it averages each 2 x 2
        // square. Drawn at the copy's own size it is copied pixel for pixel.
        const float factor = needed > 0 ? scale / needed : 1.0f;
        const bool nearlyOwnSize = factor > 1.0f + kScaleSlack && factor < kNearIdentityFactor;
        if (nearlyOwnSize)
            return k + 1 < count ? k + 1 : -1;
        return k;
    }
    return -1;
}

const std::filesystem::path& variantFile(const SpriteData& sprite, int k) {
    return k < 0 ? sprite.file : sprite.variants[static_cast<std::size_t>(k)].file;
}

std::vector<int> variantStandIns(const SpriteData& sprite, int chosen) {
    const int count = static_cast<int>(sprite.variants.size());
    std::vector<int> others;
    for (int k = chosen < 0 ? count : chosen + 1; k < count; ++k)
        others.push_back(k);
    if (chosen >= 0)
        others.push_back(-1);
    for (int k = (chosen < 0 ? count : chosen) - 1; k >= 0; --k)
        others.push_back(k);
    return others;
}

} // namespace platform
