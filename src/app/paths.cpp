/*
 * Picks the data and asset folders from the environment and the executable's location, taking the
 * first candidate that fits; it creates nothing.
 */
#include "app/paths.h"

#include <cstdlib>
#include <system_error>

#include <unistd.h>

namespace app {

std::filesystem::path defaultDataDir() {
    // A relative XDG_DATA_HOME is ignored, as it would move with the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "twinsight";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "twinsight";
    return std::filesystem::current_path() / "twinsight-data";
}

namespace {

std::filesystem::path executablePath(const char* argv0) {
    std::error_code ec;
    // The link names the running binary even when argv[0] is a bare command name found through
    // PATH.
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        return self;
    return std::filesystem::absolute(argv0, ec);
}

} // namespace

std::optional<std::filesystem::path> findAssets(const char* argv0) {
    const auto dir = executablePath(argv0).parent_path();
    std::error_code ec;
    // Looking for "scenes" inside passes over an unrelated folder called "assets".
    for (const auto& candidate : {dir / "assets", dir / ".." / "share" / "twinsight" / "assets"})
        if (std::filesystem::is_directory(candidate / "scenes", ec))
            return candidate;
#ifdef TWINSIGHT_BUILD_ASSETS
    if (std::filesystem::is_directory(TWINSIGHT_BUILD_ASSETS, ec))
        return std::filesystem::path(TWINSIGHT_BUILD_ASSETS);
#endif
    return std::nullopt;
}

} // namespace app
