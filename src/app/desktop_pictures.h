// The desktop's own pictures (menu/own_pictures.h): photos chosen from an in-game list of the
// user's pictures folder or dropped on the window, read and made into a level on a worker
// thread while the frames go on, the level kept in the data folder (app/made_levels.h).
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/photo_file.h"
#include "maker/level.h"
#include "menu/own_pictures.h"

namespace platform {
class Engine;
}

namespace app {

/// The user's pictures folder: $XDG_PICTURES_DIR; else the XDG_PICTURES_DIR line of
/// user-dirs.dirs in $XDG_CONFIG_HOME (or ~/.config) when it is a plain path or one under
/// $HOME; else ~/Pictures. `env` reads the environment.
std::filesystem::path picturesFolder(const std::function<const char*(const char*)>& env);

/// The names of the photo files directly in `folder` that the maker reads (PNG, JPEG, GIF,
/// BMP by their endings, in any case), sorted, at most kMostChoices of them; none for a folder
/// that cannot be listed.
std::vector<std::string> photoNames(const std::filesystem::path& folder);
inline constexpr std::size_t kMostChoices = 500;

/// Whether `file` is a PNG file that carries a level (maker/level_file.h): its chunks are
/// walked, not decoded.
bool isLevelFile(const std::filesystem::path& file);

/// The names among photoNames(`folder`) that are level files.
std::vector<std::string> levelFileNames(const std::filesystem::path& folder);

/// The name level `id` is shared under: "twinsight-level-ID.png" for the first `copy` (1),
/// then "twinsight-level-ID-2.png" and on, for when the first names are taken.
std::string sharedLevelName(std::int32_t id, int copy);

struct DesktopPicturesOptions {
    std::filesystem::path dataDir; // The store's folder; the levels go under "made/".
    /// The game's assets, whose built-in levels lend their objects to the "add" edits; none
    /// makes levels without such edits.
    std::optional<std::filesystem::path> assets;
    std::filesystem::path pictures; // The folder the in-game list shows.
};

class DesktopPictures final : public OwnPictures {
public:
    /// Mounts its pictures in `engine`'s asset lookup and plays through its MadeLevelPlay
    /// system, which must be installed (with `playing` false when none is played yet).
    DesktopPictures(platform::Engine& engine, DesktopPicturesOptions options);
    ~DesktopPictures() override;

    /// A file dropped on the window: a level file is imported (takeNews() says so); any
    /// other is read, decoded and made into a level on the worker.
    void fileDropped(const std::filesystem::path& file);

    std::vector<OwnLevel> kept() override;
    void pickPhoto() override;
    std::vector<std::string> choices() const override { return choices_; }
    void choose(std::size_t index) override;
    void photoPicked(OwnPhoto photo) override;
    void photoRefused(std::string line) override;
    OwnStatus poll() override;
    std::string takeNews() override;
    const OwnDraft* draft() const override;
    platform::Result<std::int32_t> keep() override;
    void newDifferences() override;
    platform::Status discardDraft() override;
    void close() override;
    platform::Status play(std::int32_t id) override;
    /// Writes the level into the pictures folder, never over a file there.
    platform::Result<std::string> exportLevel(std::int32_t id) override;
    /// Lists the level files of the pictures folder in the chooser.
    platform::Status importLevel() override;

    /// Waits for the worker to finish what it is making (tests).
    void waitForWorker();

private:
    struct Job {
        std::uint64_t generation = 0;
        std::filesystem::path file;             // Read first, unless `photo` is given.
        std::shared_ptr<const PhotoFile> photo; // Read already.
        std::uint64_t seed = 1;
    };
    struct Outcome {
        std::uint64_t generation = 0;
        std::shared_ptr<const PhotoFile> photo;
        std::uint64_t seed = 1;
        std::optional<maker::Level> level;
        std::string note;
        std::filesystem::path folder; // Of the draft's pictures.
        std::string line;             // Why nothing was made, when nothing was.
    };

    void start(Job job);
    void work(Job job);
    void apply(Outcome outcome);
    void fail(std::string line);
    void importFile(const std::filesystem::path& file);

    platform::Engine* engine_;
    DesktopPicturesOptions options_;
    /// A folder of this run's own for the drafts' pictures, made with the first and removed at
    /// the end; set before the worker that writes in it starts.
    std::filesystem::path drafts_;

    OwnStage stage_ = OwnStage::Idle;
    std::string line_;
    std::vector<std::string> choices_;
    bool choosingLevels_ = false;  // The chooser lists level files to import, not photos.
    std::string news_;             // Until the menus take it.
    std::uint64_t generation_ = 0; // Of the job whose outcome counts; older ones are dropped.
    std::uint64_t drafted_ = 0;    // Drafts made so far: each has an asset path of its own.
    std::shared_ptr<const PhotoFile> photo_; // The draft's photo, for another seed.
    std::uint64_t seed_ = 1;
    std::optional<maker::Level> level_;
    OwnDraft draft_;

    std::thread worker_;
    std::optional<Job> queued_; // Started when the worker is free.
    std::atomic<float> share_{0.0f};
    std::mutex mutex_; // Guards outcome_.
    std::optional<Outcome> outcome_;
    std::vector<maker::Image> objects_; // Read by the worker on its first job.
    bool objectsRead_ = false;
};

} // namespace app
