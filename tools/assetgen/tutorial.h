// The tutorial pages shown from the home screen.
#pragma once

#include <filesystem>

namespace assetgen {

constexpr int kTutorialPages = 4;
constexpr int kTutorialWidth = 600;  // Pixels.
constexpr int kTutorialHeight = 900; // Pixels.

/// Writes 1.png .. 4.png into `dir`.
void writeTutorial(const std::filesystem::path& dir);

} // namespace assetgen
