// What the build-time generators share about the folder they write: a lock so that two builds
// sharing the folder never write it at once, a stamp that says what was generated there, and
// whole-file writes that a reader never sees half done.
#pragma once

#include <filesystem>
#include <functional>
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

/// Makes `file` whole or not at all: `write` writes the temporary file it is given, beside
/// `file` (its name plus ".tmp"), which then replaces `file` by a rename. When `write` throws,
/// `file` stays as it was, the temporary file goes and the exception passes on.
void writeAtomically(const std::filesystem::path& file,
                     const std::function<void(const std::filesystem::path& temporary)>& write);

/// writeAtomically() with `text` as the content.
void writeFileAtomically(const std::filesystem::path& file, const std::string& text);

/// True when `stamp` holds exactly `text`: the folder already holds this generator's output.
/// The stamp is touched then, so the build's own record of the step stays older than it.
bool stampMatches(const std::filesystem::path& stamp, const std::string& text);

} // namespace tools
