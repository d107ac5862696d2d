// The engine's layer table. A scene object sits on one layer; a camera draws a set of layers
// and a tap is judged against the layers of the camera that took it.
#pragma once

#include <array>
#include <string_view>

namespace platform {

constexpr int kDefaultLayer = 0;
constexpr int kTransparentFxLayer = 1;
/// Objects on this layer take no ray casts.
constexpr int kIgnoreRaycastLayer = 2;
constexpr int kWaterLayer = 4;
constexpr int kUiLayer = 5;
/// The upper picture's layer (drawn by "Camera1").
constexpr int kMask1Layer = 8;
/// The lower picture's layer (drawn by "Camera2").
constexpr int kMask2Layer = 9;
/// Drawn only by a camera of its own: the picture viewer's caption strip.
constexpr int kCaptionLayer = 10;

struct LayerEntry {
    std::string_view name;
    int index;
};

inline constexpr std::array<LayerEntry, 8> kLayers{{
    {"Default", kDefaultLayer},
    {"TransparentFX", kTransparentFxLayer},
    {"Ignore Raycast", kIgnoreRaycastLayer},
    {"Water", kWaterLayer},
    {"UI", kUiLayer},
    {"Mask1", kMask1Layer},
    {"Mask2", kMask2Layer},
    {"Caption", kCaptionLayer},
}};

/// The index of a named layer (names are case-sensitive); -1 when there is no such layer.
constexpr int layerByName(std::string_view name) {
    for (const LayerEntry& e : kLayers)
        if (e.name == name)
            return e.index;
    return -1;
}

/// The name of a layer; empty for an index that has no name.
constexpr std::string_view layerName(int index) {
    for (const LayerEntry& e : kLayers)
        if (e.index == index)
            return e.name;
    return {};
}

} // namespace platform
