// `twinsight make PHOTO [--seed N] [--crop X,Y]`: a level of the player's own made from a photo and
// kept in the data folder (app/made_levels.h), without a window.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/command_line.h"

namespace app {

/// What the make command prints and the program's exit status.
struct MakeOutcome {
    int status = 0;  // 0 when a level was made and kept, 1 otherwise.
    std::string out; // Standard output: the level made, and why it has fewer differences.
    std::string err; // Standard error: one whole line, starting with "twinsight: ".
};

/// Makes a level from the photo of `o` and keeps it in the data folder `folder`. The built-in
/// levels in `assets`, when given, lend their added objects to the "add" edits. A photo that
/// is not a picture, is damaged, too small or too large (told from its header, before decoding),
/// flat or see-through, or gives too few differences is one line and nothing kept.
MakeOutcome runMake(const Options& o, const std::filesystem::path& folder,
                    const std::optional<std::filesystem::path>& assets);

} // namespace app
