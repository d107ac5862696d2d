// Layer masks: one bit per layer (bit n for layer n, layers 0 to 31), as cameras draw them and
// ray casts filter by them.
#pragma once

#include <cstdint>

#include "platform/core/layers.h"

namespace platform {

constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr std::uint32_t kNoLayers = 0u;

/// The mask bit of `layer`; 0 for a number outside 0..31, which no mask contains.
constexpr std::uint32_t layerBit(int layer) {
    return layer >= 0 && layer < 32 ? std::uint32_t{1} << layer : 0u;
}
constexpr bool maskHasLayer(std::uint32_t mask, int layer) {
    return (mask & layerBit(layer)) != 0;
}
constexpr std::uint32_t layerMaskWith(std::uint32_t mask, int layer) {
    return mask | layerBit(layer);
}
constexpr std::uint32_t layerMaskWithout(std::uint32_t mask, int layer) {
    return mask & ~layerBit(layer);
}

/// Every layer except "Ignore Raycast": what a ray cast "against every layer" means.
constexpr std::uint32_t kDefaultRaycastLayers = layerMaskWithout(kAllLayers, kIgnoreRaycastLayer);

} // namespace platform
