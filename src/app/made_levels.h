// The levels the player made from photos, kept in the data folder: one level file each
// (maker/level_file.h: a PNG of the picture with the level in its own chunk), "made/ID.png",
// ID from 1 up. A level is written as the settings store writes: a temporary file, fsynced,
// then given its name at once, and the folder fsynced; so a kill while saving leaves every level
// saved before whole, and at most a stray temporary file that no listing sees.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "maker/level.h"
#include "platform/base/result.h"
#include "platform/services/store_files.h"

namespace app {

class MadeLevels {
public:
    explicit MadeLevels(std::filesystem::path dataDir,
                        platform::StoreFiles& files = platform::StoreFiles::system());

    /// The folder of the level files.
    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path fileOf(int id) const;

    /// The ids of the levels kept, smallest first.
    std::vector<int> ids() const;

    /// The largest id a level was ever kept under here, also one discarded since; 0 for none.
    int lastIdGiven() const;

    /// Keeps `level` under the id after lastIdGiven() (the next after it when another game
    /// took that one meanwhile) and gives the id; or the line that says why it is
    /// not kept (the folder cannot be made, the disk is full), with nothing left behind.
    platform::Result<int> add(const maker::Level& level);

    /// Keeps the level of a shared level file (maker/level_file.h) as add() does, and gives its
    /// id; a file that is not a fair level within the importer's bounds is one line and
    /// nothing kept. The kept file is the shared one, byte for byte, when the game wrote it.
    platform::Result<int> import(std::string_view bytes);

    /// The file kept under `id`, to share as it is.
    platform::Result<std::string> exportFile(int id) const;

    /// The level kept under `id`, read as strictly as an imported one.
    platform::Result<maker::Level> load(int id) const;

    /// The pictures of the level kept under `id` laid out as the game's asset folder holds a
    /// built-in level's, in the folder it gives ("made/ID.assets"): "bg.png" the picture and
    /// "obj/1.png" on its difference sprites, with their smaller copies in "half/", "quarter/"
    /// and "small/" and their "_sprites.json". Mounted as asset path "made/ID"
    /// (platform::Assets::mount), the game's lookup serves them as it serves "bg/7" and "obj/7".
    /// Made afresh in a folder of its own, then renamed into place whole.
    platform::Result<std::filesystem::path> unpack(int id) const;

    /// Drops the level kept under `id`, and leaves a mark ("ID.gone") so that its id is never
    /// given again.
    platform::Status remove(int id);

private:
    void syncFolder() const;

    std::filesystem::path folder_;
    platform::StoreFiles* files_;
};

/// Writes `picture` into `folder` as the game's asset lookup reads a level's picture: "bg.png",
/// its smaller copies and the folder's "_sprites.json"; false when any of it cannot be written.
bool writeLevelPicture(const maker::Image& picture, const std::filesystem::path& folder);

/// The id of a level file's name ("12.png" is 12), or 0 for a name that is none.
int madeLevelId(const std::string& name);

} // namespace app
