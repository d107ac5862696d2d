// `twinsight import FILE` and `twinsight export ID FILE`: a level of the player's own shared as
// one file (maker/level_file.h), and kept from one.
#pragma once

#include <filesystem>
#include <string>

#include "app/command_line.h"

namespace app {

/// What a share command prints and the program's exit status.
struct ShareOutcome {
    int status = 0;  // 0 on success, 1 otherwise.
    std::string out; // Standard output.
    std::string err; // Standard error: one whole line, starting with "twinsight: ".
};

/// Imports or exports as `o` says, with the levels kept in the data folder `folder`. Import is
/// strict (bounded sizes and counts, positions inside the picture, a fair level): a bad or
/// hostile file is one line and nothing kept. Export writes the kept file as it is, through a
/// temporary file renamed over `FILE` once whole.
ShareOutcome runShare(const Options& o, const std::filesystem::path& folder);

} // namespace app
