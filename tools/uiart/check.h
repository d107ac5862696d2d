// Verifies a folder of interface artwork: every sprite present, with its size, an alpha
// channel and the pixel traits it promises, and the pixels-per-unit files beside them.
#pragma once

#include <filesystem>
#include <string>

#include "sprites.h"

namespace uiart {

/// The first problem with `entry`'s PNG in `dir`, or an empty string when it is right.
std::string checkSprite(const std::filesystem::path& dir, const SpriteEntry& entry);

/// The first problem in the folder `dir`, or an empty string when all is right.
std::string checkFolder(const std::filesystem::path& dir);

/// The text of a pixels-per-unit file.
std::string pixelsPerUnitJson(int pixelsPerUnit);

/// The name of a sprite's own metadata file beside its PNG ("found.sprite.json").
std::string sidecarName(const SpriteEntry& entry);

inline constexpr const char* kFolderMetadataName = "_sprites.json";

} // namespace uiart
