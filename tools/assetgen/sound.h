// The game's sounds, synthesised: five short effects and a seamless music loop.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace assetgen {

constexpr int kEffectRate = 22050; // Hz, mono: the short effects.
constexpr int kMusicRate = 44100;  // Hz, stereo: the music loop.

/// Samples of one channel, -1..1.
using Samples = std::vector<float>;

/// The music loop, one buffer per channel (left, right) of the same length: 32 bars at 120
/// beats a minute, 64 seconds at kMusicRate. The last sample runs on into the first.
struct Stereo {
    Samples left, right;
};
Stereo music();

/// Writes 16-bit PCM (each sample -1..1, clipped) as a WAV file: one channel, or two of the
/// same length interleaved.
void writeWav(const std::filesystem::path& file, int rate,
              const std::vector<const Samples*>& channels);

/// Writes click, found, wrong, complete, gameover and music (.wav) into `dir`.
void writeSounds(const std::filesystem::path& dir);

} // namespace assetgen
