// What the build-time generators share about the folder they write: a lock so that two builds
// sharing the folder never write it at once, a stamp that says what was generated there, and
// whole-file writes that a reader never sees half done.
#pragma once

#include <filesystem>
#include <string>

namespace tools {

/// Holds an exclusive lock on DIR/NAME while it lives; a second holder waits for the first.
class FolderLock {
public:
    FolderLock(const std::filesystem::path& dir, const std::string& name);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_ = -1;
};

std::string readFile(const std::filesystem::path& file);

/// Writes through a temporary file and a rename.
void writeFileAtomically(const std::filesystem::path& file, const std::string& text);

/// True when `stamp` holds exactly `text`: the folder already holds this generator's output.
/// The stamp is touched then, so the build's own record of the step stays older than it.
bool stampMatches(const std::filesystem::path& stamp, const std::string& text);

} // namespace tools
