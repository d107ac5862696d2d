// The game's sounds, synthesised: five short effects and a seamless music loop.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 22050; // Hz, mono.

/// Writes 16-bit mono PCM samples (-1..1, clipped) as a WAV file.
void writeWav(const std::filesystem::path& file, const std::vector<float>& samples);

/// Writes click, found, wrong, complete, gameover and music (.wav) into `dir`.
void writeSounds(const std::filesystem::path& dir);

} // namespace assetgen
