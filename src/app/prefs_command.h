// The `twinsight prefs` commands: list, get and set over the settings store of a data folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "platform/services/diagnostics.h"
#include "platform/services/settings_store.h"

namespace app {

/// What a prefs command prints and the program's exit status.
struct PrefsOutcome {
    int status = 0;  // 0; 1 when the command failed, 2 for a key or value it refuses.
    std::string out; // Standard output.
    std::string err; // Standard error: whole lines, each starting with "twinsight: ".
};

/// Runs the prefs command of `o` on the data folder `folder`. `list` and `get` only read: they
/// take no lock and change nothing on disk, also when the store is damaged. `set` writes under
/// the folder's lock, waiting a moment for another prefs command; while a game holds the lock it
/// saves nothing and says which game (status 1). A key or value that is not UTF-8 text is
/// refused (status 2): the store's file is JSON, and keeps only UTF-8. A `folder` that is a file
/// is one line and status 1 (`list` and `get` say so; `set` cannot save there). The store's own
/// lines go to `diagnostics`.
PrefsOutcome runPrefs(const Options& o, const std::filesystem::path& folder,
                      platform::Diagnostics& diagnostics);

/// One line of `prefs list`, without its newline: `Level = 5` or `Sound = "On"`. Control bytes
/// and backslashes in the key and in a text value, and quotes in a text value, are escaped
/// (\n, \t, \0, \x1b, \\, \"), so that one setting is always one line.
std::string prefsListLine(std::string_view key, const platform::SettingsStore::Value& value);

} // namespace app
