// The persistent settings store: integers and strings by case-sensitive key.
//
// Reads come from memory. A write takes effect for every later read at once and marks the store
// dirty; the engine flushes a dirty store at the end of the frame and on quit. A flush writes a
// temporary file, fsyncs it, keeps the current file as the backup generation, renames the
// temporary file over the store and fsyncs the folder, so a crash at any point leaves either the
// old or the new state of a whole frame on disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/services/diagnostics.h"

namespace platform {

class SettingsStore {
public:
    using Value = std::variant<std::int32_t, std::string>;

    explicit SettingsStore(Diagnostics& diagnostics) : diagnostics_(&diagnostics) {}

    /// Binds the store to `folder` (created when missing) and loads what it holds, recovering
    /// from a damaged file through the backup. Returns false when the folder cannot be used:
    /// the store then keeps working in memory and a diagnostic line says so.
    bool open(const std::filesystem::path& folder);

    /// Reads an integer; a missing key, or one that holds a string, reads 0.
    std::int32_t getInt(std::string_view key) const;
    /// Reads a string; a missing key, or one that holds an integer, reads "". The reference stays
    /// valid until the key is next written or the store is opened again.
    const std::string& getString(std::string_view key) const;
    void setInt(std::string_view key, std::int32_t value);
    void setString(std::string_view key, std::string_view value);

    /// Called with the key of every write, in order, also of one that stores the value already
    /// there (tests and tools watch the order of writes with it). Empty by default.
    std::function<void(std::string_view key)> onWrite;

    bool dirty() const { return dirty_; }
    /// Writes the store out when it is dirty and bound to a usable folder. Returns false when a
    /// write failed (reported once); the values stay in memory and the next flush tries again.
    bool flush();

    /// Every key with its value, sorted by key (for `twinsight prefs list` and the automation
    /// socket).
    std::map<std::string, Value> entries() const;

    /// The store file and its backup, for tools and tests; empty before open().
    std::filesystem::path filePath() const;
    std::filesystem::path backupPath() const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept {
            return std::hash<std::string_view>{}(s);
        }
    };
    using Map = std::unordered_map<std::string, Value, Hash, std::equal_to<>>;

    const Value* lookup(std::string_view key) const;
    void load();
    /// Writes the store file; on failure returns false with the reason in `error`.
    bool writeOut(std::string& error);

    Diagnostics* diagnostics_;
    Map values_;
    std::filesystem::path folder_;
    bool usable_ = false;
    bool dirty_ = false;
    bool reportedWriteFailure_ = false;
    // False while settings.json holds no generation worth keeping (it was unreadable and could not
    // be moved aside): the next flush then must not make it the backup in place of a good one.
    bool mainTrusted_ = true;
};

} // namespace platform
