// Where the program finds its assets and keeps its data.
#pragma once

#include <filesystem>
#include <optional>

namespace app {

/// The folder for progress and settings: $XDG_DATA_HOME/twinsight, else
/// ~/.local/share/twinsight (the same folder the desktop backend's platform layer would pick).
std::filesystem::path defaultDataDir();

/// The asset folder beside the executable ("assets" next to it, or ../share/twinsight/assets),
/// else the build's own asset folder.
std::optional<std::filesystem::path> findAssets(const char* argv0);

} // namespace app
