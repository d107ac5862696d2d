// The command line of `twinsight`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

/// The sides `--window` accepts, pixels. The largest is a 4K display's width, and holds every
/// phone's screen in either orientation; a larger window only costs memory (a 16384-pixel square
/// took 2.29 GB under Xvfb) and fits no display. Full screen (F11) takes the display's own size.
inline constexpr int kMinWindowSide = 64;
inline constexpr int kMaxWindowSide = 4096;

struct Options {
    enum class Mode { Play, Help, Version, PrefsList, PrefsGet, PrefsSet, Make, Import, Export };
    Mode mode = Mode::Play;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assets;
    std::optional<std::uint32_t> seed;
    bool headless = false;
    std::optional<std::int64_t> frames;              // Stop after this many frames.
    std::optional<std::int32_t> level;               // Go straight to this level.
    std::optional<std::int32_t> made;                // Go straight to this level of your own.
    std::optional<std::pair<int, int>> window;       // Window size in pixels.
    std::optional<std::filesystem::path> automation; // Unix socket for test automation.
    bool stats = false;
    bool log = false;   // The debug log's lines on standard error.
    bool noAds = false; // No adverts at all, whatever the build's settings say.
    std::string prefsKey;
    std::string prefsValue;
    std::optional<std::filesystem::path> photo;     // What `make` makes a level from.
    std::optional<std::filesystem::path> levelFile; // What `import` reads, `export` writes.
    std::int32_t madeLevel = 0;                     // The level of your own `export` shares.
    /// Where `make` crops the photo: the crop's place in the room the photo leaves, across and
    /// down, each from 0 (left or top edge) to 1 (right or bottom edge); centred by default.
    std::optional<std::pair<float, float>> crop;
};

struct ParseResult {
    std::optional<Options> options; // Empty when the arguments were refused.
    std::string error;              // Why they were refused.
};

ParseResult parseCommandLine(const std::vector<std::string>& args);

/// The usage text printed by --help and after a refused command line.
std::string usage();

/// A whole decimal 32-bit integer ("-12"); nullopt for anything else. `prefs set` stores a
/// value that this accepts as an integer.
std::optional<std::int32_t> parseInt32(std::string_view text);

} // namespace app
