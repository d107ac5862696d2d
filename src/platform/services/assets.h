// Asset lookup by path. Sprites are PNG files under the asset folder; the core reads only their
// headers (pixel size) and never decodes pixels: the drawing backend does that.
//
// Paths are relative, with '/' between parts and without the ".png" ending ("bg/7",
// "obj/12"). Paths with ".." parts or absolute paths are refused.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/math.h"
#include "platform/base/result.h"
#include "platform/services/diagnostics.h"

namespace platform {

/// A smaller copy of a sprite's picture, for drawing it small.
struct SpriteVariant {
    std::filesystem::path file; // The PNG file on disk.
    float scale = 1.0f;         // Its width and height as a fraction of the sprite's.
};

struct SpriteData {
    std::string path;           // Asset path, as asked for ("bg/7").
    std::filesystem::path file; // The PNG file on disk.
    /// Smaller copies, smallest first; found in the folders small/ (an eighth), quarter/ and
    /// half/ under the asset folder, at the sprite's own path ("half/bg/7.png").
    std::vector<SpriteVariant> variants;
    int pixelWidth = 0;
    int pixelHeight = 0;
    float pixelsPerUnit = 100.0f; // = 100 // Pixels per world unit.
    Vec2 pivot{0.5f, 0.5f};       // = centre // Fraction of the sprite's size.
    /// The bounds of what the sprite shows of its own (a patch may carry some of the picture
    /// around it), in pixels from its top-left corner, when its metadata gives them ("drawn":
    /// [x, y, width, height]); else the whole sprite.
    std::optional<Rect> drawnPixels;

    /// The sprite's own size in world units at scale 1.
    Vec2 worldSize() const { return {pixelWidth / pixelsPerUnit, pixelHeight / pixelsPerUnit}; }
};

/// A shared, immutable sprite; empty (null) when the asset was missing.
using Sprite = std::shared_ptr<const SpriteData>;

/// The width and height that a PNG file's header gives, or why it gives none ("no such file",
/// "it is not a PNG file", "its PNG header is truncated").
Result<std::pair<int, int>> readPngSize(const std::filesystem::path& file);

/// The most a small data file of the assets read whole may hold, bytes (config.json, sprite
/// metadata): the real ones take a few hundred bytes.
inline constexpr std::int64_t kMaxDataFileBytes = 1024 * 1024;
/// The most a picture of the assets read whole may hold, bytes: the largest of the game (a
/// 1440 x 1400 level picture) takes a few MB.
inline constexpr std::int64_t kMaxPictureFileBytes = 64 * 1024 * 1024;

/// readWholeFile()'s error for a path where nothing is.
inline constexpr std::string_view kNoSuchFile = "no such file";

/// The whole content of a file of outside data, read the one checked way: it must be a regular
/// file (a folder, a FIFO or a device is refused, checked on the open file, which is opened
/// without waiting, so that nothing put in its place between a check and the read is read
/// either) of at most `maxBytes`. Never throws. The error follows the file's name: "no such
/// file", "it is not a regular file", "it is 20000000 bytes, more than the 16 MiB it may hold",
/// "it cannot be read (Permission denied)".
Result<std::string> readWholeFile(const std::filesystem::path& file, std::int64_t maxBytes);

/// Compares names so that runs of digits order by their value ("2" before "10").
bool naturalLess(std::string_view a, std::string_view b);

class Assets {
public:
    Assets(std::filesystem::path root, Diagnostics& diagnostics);

    const std::filesystem::path& root() const { return root_; }

    /// One sprite by path; an empty sprite (and one diagnostic line) when it is missing,
    /// unreadable or the path is refused. Loading the same path again returns the same sprite.
    Sprite loadSprite(std::string_view path);
    /// Every sprite directly under the folder `path`, in natural name order. An empty list when
    /// the folder is missing (with one diagnostic line).
    std::vector<Sprite> loadAll(std::string_view path);
    /// How many sprites lie directly under the folder `path`, none loaded; 0 when the folder is
    /// missing. Silent about a missing folder unless `reportMissing`, for a caller that says
    /// what it means itself.
    std::size_t countSprites(std::string_view path, bool reportMissing = false);

    /// Serves the paths under `prefix` ("made/3") from `folder`, a folder laid out as the asset
    /// folder is: "made/3/bg" is folder/bg.png, its smaller copies folder/half/bg.png and so
    /// on, its metadata folder/_sprites.json. For data kept outside the asset folder (the
    /// levels the player made); a later mount of the same prefix replaces the earlier one.
    void mount(std::string prefix, std::filesystem::path folder);

    /// A text or data file's full path, or the line that says why there is none (refused or
    /// missing); the line is reported too, as every lookup reports what it cannot find.
    Result<std::filesystem::path> resolveFile(std::string_view relativePath);

private:
    /// What one metadata file sets; an unset key falls through to the next layer.
    struct SpriteMetadata {
        std::optional<float> pixelsPerUnit;
        std::optional<Vec2> pivot;
        std::optional<Rect> drawn;
    };

    /// Checks `path`: root/path + ending, or the line that refuses it, naming `what` and the
    /// path.
    Result<std::filesystem::path> resolve(std::string_view path, std::string_view ending,
                                          std::string_view what) const;
    /// True when `file`, with its symbolic links followed, lies inside the root or a mounted
    /// folder.
    bool insideRoot(const std::filesystem::path& file) const;
    /// The folder that serves `path` (the root, or a mounted one) and the path inside it.
    std::pair<const std::filesystem::path*, std::string_view> placeOf(std::string_view path) const;

    struct Mount {
        std::string prefix; // With its closing '/'.
        std::filesystem::path folder;
        std::filesystem::path canonical;
    };
    Sprite makeSprite(std::string path, const std::filesystem::path& file);
    /// The sprite names directly under the folder `path`, in natural order; null when it cannot
    /// be listed (reported when `report` is set, a refused path always). A folder is listed
    /// once: the assets do not change while the game runs.
    const std::vector<std::string>* spriteNames(std::string_view path, bool report);
    /// The names of the sprites in `folder` on disk (asset path `path`), or the line that says
    /// why it cannot be listed.
    static Result<std::vector<std::string>> listFolder(const std::filesystem::path& folder,
                                                       std::string_view path);
    /// What a metadata file sets (nothing when there is none), or the line that says why its
    /// values are not used.
    Result<SpriteMetadata> readMetadata(const std::filesystem::path& file) const;
    /// The metadata that `file` sets; a broken file is reported and sets nothing.
    SpriteMetadata metadataOrReport(const std::filesystem::path& file);
    const SpriteMetadata& folderMetadata(const std::filesystem::path& folder);

    std::filesystem::path root_;
    std::filesystem::path canonicalRoot_;
    std::vector<Mount> mounts_;
    Diagnostics* diagnostics_;
    std::unordered_map<std::string, Sprite> cache_;
    std::unordered_map<std::string, SpriteMetadata> folderMetadata_;     // By folder on disk.
    std::unordered_map<std::string, std::vector<std::string>> listings_; // By asset path.
    // Folders with their links followed, by absolute path (insideRoot).
    mutable std::unordered_map<std::string, std::filesystem::path> canonicalFolders_;
};

} // namespace platform
