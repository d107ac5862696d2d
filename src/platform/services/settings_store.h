// The persistent settings store: integers and strings by case-sensitive key.
//
// Reads come from memory. A write takes effect for every later read at once and marks the store
// dirty; the engine flushes a dirty store at the end of the frame and on quit. A flush writes a
// temporary file of a name of its own, fsyncs it, keeps the current file as the backup
// generation, renames the temporary file over the store and fsyncs the folder, so a crash at any
// point leaves either the old or the new state of a whole frame on disk.
//
// One writer per folder: a store that writes holds an advisory lock on the folder's
// settings.lock for as long as it stays open (the process's life, in the game), and a second
// writer finds the folder busy. A store opened to read takes no lock and changes nothing on disk.
//
// The folder itself may be reached through a symbolic link; nothing the store uses inside it may
// be one. settings.lock must be a regular file with no other name (it is written: a link there
// could make whoever plays overwrite a file elsewhere); anything else is one line and the store
// keeps to memory. settings.json and its backup are read without following a link: one is set
// aside like a damaged file (the link moves to settings.json.bad-N, what it leads to is left as
// it is). Every file a save creates (temporary files, the backup where hard links do not work,
// damaged copies) is created exclusively, so no name taken beforehand is written through.
//
// Keys and values are UTF-8 text, as the file's JSON is: `prefs set` refuses other bytes. Bytes
// that are not UTF-8 and still reach the store through the API are written as U+FFFD.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/base/result.h"
#include "platform/services/diagnostics.h"
#include "platform/services/store_files.h"

namespace platform {

/// The largest store file, bytes: every key the game knows fits in a few KB. A larger file is
/// not a store file, and reading it whole could exhaust a phone's memory. What is written obeys
/// the same limit, so that whatever a store writes, the next start can read.
inline constexpr std::int64_t kMaxStoreFileBytes = 4 * 1024 * 1024;

/// The entries of a store file's text.
struct StoreContents {
    /// The entries in file order; a key written twice appears twice.
    std::vector<std::pair<std::string, std::variant<std::int32_t, std::string>>> entries;
    std::vector<std::string> dropped; // The first few entries it cannot hold: `"key" (why)`.
    std::size_t droppedCount = 0;
};
/// What open() makes of the text of a store file (exposed for tests and fuzzing): its entries,
/// or what is wrong with it, worded to follow the file's name ("is truncated (its JSON stops
/// after 12 bytes)").
[[nodiscard]] Result<StoreContents> parseStoreText(std::string_view text);

/// The text a flush writes for `entries`: indented, or compact when indented it would pass
/// kMaxStoreFileBytes (a compact file never grows on the way through parse and write).
std::string storeFileText(const std::map<std::string, std::variant<std::int32_t, std::string>>&);

/// What a store is opened for.
enum class StoreAccess {
    Write, // Loads, repairs what it must and saves; takes the folder's lock.
    Read,  // Loads and never writes, moves or creates a file (read-only commands).
};

/// What open() made of the folder.
enum class StoreState {
    Closed,     // Not opened: memory only, silently (tests, scratch engines).
    Writable,   // Loaded; flushes save to the folder, whose lock this store holds.
    ReadOnly,   // Opened with StoreAccess::Read: loaded, nothing is ever written.
    Busy,       // Another writer holds the folder's lock: nothing loaded, nothing written.
                // open() fails then, with busyReason() as its error.
    MemoryOnly, // The folder cannot be written: loaded, kept in memory (said in one line).
};

/// Who holds a folder's lock, as its lock file says.
struct StoreOwner {
    std::string name = "twinsight"; // Names the holder to a process that finds the folder busy.
    bool brief = false; // A command that holds the lock for moments: a writer waits for it.
    long pid = 0;       // Filled in by the store.

    /// "twinsight game (pid 4242)".
    std::string describe() const;
};

class SettingsStore {
public:
    using Value = std::variant<std::int32_t, std::string>;

    explicit SettingsStore(Diagnostics& diagnostics, StoreFiles& files = StoreFiles::system())
        : diagnostics_(&diagnostics), files_(&files) {}
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// Binds the store to `folder` and loads what it holds. To write, the folder is created
    /// when missing and locked for `owner` (waiting up to 2 seconds for a brief holder); a
    /// damaged file is recovered through the backup and kept aside. To read, nothing on disk
    /// changes. Returns the state it opened in (Writable, ReadOnly or MemoryOnly; see
    /// StoreState), or, when another writer holds the folder, busyReason() as the error; state()
    /// is Busy then and lockHolder() names the holder.
    Result<StoreState> open(const std::filesystem::path& folder,
                            StoreAccess access = StoreAccess::Write, const StoreOwner& owner = {});
    StoreState state() const { return state_; }
    /// The holder of the folder's lock when open() found it busy.
    const StoreOwner& lockHolder() const { return holder_; }
    /// Why open() found the folder busy: "the data folder DIR is in use by twinsight game
    /// (pid 4242)".
    std::string busyReason() const;

    /// Reads an integer; a missing key, or one that holds a string, reads 0 (the latter said
    /// once per key).
    std::int32_t getInt(std::string_view key) const;
    /// Reads a string; a missing key, or one that holds an integer, reads "" (the latter said
    /// once per key). The reference stays valid until the key is next written or the store is
    /// opened again.
    const std::string& getString(std::string_view key) const;
    void setInt(std::string_view key, std::int32_t value);
    void setString(std::string_view key, std::string_view value);
    /// Drops `key`, which then reads as never written; a key not held changes nothing.
    void remove(std::string_view key);

    /// Called with the key of every write, in order, also of one that stores the value already
    /// there (tests and tools watch the order of writes with it). Empty by default.
    std::function<void(std::string_view key)> onWrite;

    /// Changes with every write that changes a value and with every open: a reader that finds
    /// the revision it saw before has nothing new to read.
    std::uint64_t revision() const { return revision_; }

    bool dirty() const { return dirty_; }
    /// Writes the store out when it is dirty and writable. An error when it cannot: the values
    /// stay in memory and the next flush tries again. A failed write is also reported, once
    /// until a write succeeds; a store that does not write said so at open(), if at all.
    Status flush();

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
    /// Says once per key that it holds the other kind of value than the one read.
    void reportKindMismatch(std::string_view key, const Value& held) const;
    /// Takes the folder's lock for `owner`: the state to open in (Writable, or Busy with holder_
    /// set), or why the folder cannot be written (the store then keeps to memory).
    Result<StoreState> lockFolder(const StoreOwner& owner);
    void removeStaleTemporaryFiles();
    void load(bool mayRepair);
    /// Writes the store file: ok, or what failed ("renaming DIR/settings.json.tmp-1-0: No space
    /// left on device").
    Status writeOut();
    void closeLock();

    Diagnostics* diagnostics_;
    StoreFiles* files_;
    Map values_;
    std::filesystem::path folder_;
    StoreState state_ = StoreState::Closed;
    StoreOwner holder_;
    int lockFd_ = -1; // Open for as long as this store holds the folder's lock.
    std::uint64_t revision_ = 0;
    bool dirty_ = false;
    bool reportedWriteFailure_ = false;
    bool tooLargeToSave_ = false; // The last write failed for the size cap, not the disk.
    // False while settings.json holds no generation worth keeping (it was unreadable and could not
    // be moved aside): the next flush then must not make it the backup in place of a good one.
    bool mainTrusted_ = true;
    mutable std::set<std::string, std::less<>> mismatchesSaid_;
};

} // namespace platform
