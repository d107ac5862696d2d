// The settings store: reading and recovering its file, the folder's lock, saving.
//
// Sections, each under a "// --- name" line:
//   names and limits                  file names, the lock's wait, how much a line names
//   phrases of the diagnostic lines   errno text, counts, keys shown as JSON
//   file primitives                   read, write, copy and sync through StoreFiles
//   reading a store file              StoreParser, readStoreFile: entries or what is wrong
//   damaged files kept aside          settings.json.bad-N: free names, pruning, move, copy
//   the text written                  a store file's JSON, a lock file's holder
//   store text, owners                parseStoreText, storeFileText, busyReason
//   opening                           open, lockFolder, removeStaleTemporaryFiles
//   loading and recovering            load: the file, else the backup, each step one line
//   reads and writes in memory        getInt, getString, setInt, setString
//   saving                            flush, writeOut: temporary file, backup link, rename
//   what the store holds, where       entries, filePath, backupPath
#include "platform/services/settings_store.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <limits>
#include <system_error>
#include <thread>
#include <type_traits>
#include <unordered_set>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/services/text.h"

namespace platform {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// --- names and limits ----------------------------------------------------------------------------

constexpr const char* kFileName = "settings.json";
constexpr const char* kBackupName = "settings.json.bak";
constexpr const char* kLockName = "settings.lock";
// Every temporary file of a flush, and the open's writability probe, start with these; a name
// of their own follows, so that no two writers ever share one.
constexpr std::string_view kTempPrefix = "settings.json.tmp";
constexpr std::string_view kProbePrefix = "settings.json.probe";
constexpr std::string_view kAsideInfix = ".bad-";
// Damaged files kept aside per file name; older ones go.
constexpr std::size_t kKeptAside = 3;
// A writer waits this long for a brief holder of the lock (a prefs command) to let go, seconds.
constexpr auto kBriefHolderWait = std::chrono::seconds(2);
constexpr auto kLockRetry = std::chrono::milliseconds(20);
constexpr std::size_t kMaxHolderBytes = 512;
// A diagnostic line names at most this many keys, each cut to this many bytes.
constexpr std::size_t kMaxKeysNamed = 8;
constexpr std::size_t kMaxKeyShown = 40;
constexpr std::size_t kCopyChunk = 64 * 1024;

const std::string kEmpty;

// --- phrases of the diagnostic lines -------------------------------------------------------------

std::string errorText(int err) {
    return std::generic_category().message(err);
}

std::string settingsCount(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " setting" : " settings");
}

// A key or value as JSON text, so quotes, newlines and control characters cannot break the line.
std::string shownKey(std::string_view key) {
    const bool cut = key.size() > kMaxKeyShown;
    std::string text = Json(std::string(key.substr(0, kMaxKeyShown)))
                           .dump(-1, ' ', false, Json::error_handler_t::replace);
    if (cut)
        text.insert(text.size() - 1, "...");
    return text;
}

std::string namedKeys(const std::vector<std::string>& shown, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < shown.size(); ++i)
        text += (i > 0 ? ", " : "") + shown[i];
    if (count > shown.size())
        text += " and " + std::to_string(count - shown.size()) + " more";
    return text;
}

// --- file primitives -----------------------------------------------------------------------------

class Fd {
public:
    Fd(StoreFiles& files, int fd) : files_(&files), fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0)
            files_->close(fd_);
    }
    int get() const { return fd_; }
    /// Closes now and reports whether the close succeeded (a late write error shows up here).
    bool close() {
        const int fd = std::exchange(fd_, -1);
        return files_->close(fd) == 0;
    }

private:
    StoreFiles* files_;
    int fd_;
};

bool writeAll(StoreFiles& files, int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = files.write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// read() into `chunk`, again when a signal interrupts it: the bytes read, 0 at the end of the
// file, or -1 with errno set.
ssize_t readChunk(StoreFiles& files, int fd, std::string& chunk) {
    for (;;) {
        const ssize_t n = files.read(fd, chunk.data(), chunk.size());
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

// Creates `path` (which must not exist: O_EXCL refuses any name taken, a link too), writes
// `bytes` and fsyncs them. Sets errno on failure and leaves no file behind.
bool writeNewFile(StoreFiles& files, const fs::path& path, const std::string& bytes) {
    Fd fd(files, files.open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.get() < 0)
        return false;
    if (!writeAll(files, fd.get(), bytes.data(), bytes.size()) || files.fsync(fd.get()) != 0 ||
        !fd.close()) {
        const int err = errno;
        files.unlink(path);
        errno = err;
        return false;
    }
    return true;
}

// Copies `from` to the new file `to`, following a link at neither.
bool copyFile(StoreFiles& files, const fs::path& from, const fs::path& to) {
    Fd in(files, files.open(from, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (in.get() < 0)
        return false;
    Fd out(files, files.open(to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (out.get() < 0)
        return false;
    std::string chunk(kCopyChunk, '\0');
    for (;;) {
        const ssize_t n = readChunk(files, in.get(), chunk);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (!writeAll(files, out.get(), chunk.data(), static_cast<std::size_t>(n)))
            return false;
    }
    return files.fsync(out.get()) == 0 && out.close();
}

bool pathTaken(StoreFiles& files, const fs::path& path) {
    struct stat st {};
    return files.lstat(path, st) == 0 || errno != ENOENT;
}

// True when `path` itself (not what a link there leads to) is a regular file.
bool isRegularFile(StoreFiles& files, const fs::path& path) {
    struct stat st {};
    return files.lstat(path, st) == 0 && S_ISREG(st.st_mode);
}

bool syncFolder(StoreFiles& files, const fs::path& folder) {
    Fd fd(files, files.open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0)
        return false;
    // Some file systems cannot sync a folder; the rename is then as durable as they make it.
    if (files.fsync(fd.get()) != 0 && errno != EINVAL && errno != ENOTSUP)
        return false;
    return true;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// --- reading a store file ------------------------------------------------------------------------

// Collects the entries of a store file while it is parsed, without building a document: a value
// nested at any depth costs nothing but the parser's own bit per level.
class StoreParser final : public Json::json_sax_t {
public:
    std::vector<std::pair<std::string, SettingsStore::Value>> entries;
    std::vector<std::string> dropped; // the first kMaxKeysNamed, each as `"key" (why)`
    std::size_t droppedCount = 0;
    const char* topLevel = nullptr; // what the file holds when it is not an object
    std::size_t errorPosition = 0;  // 1-based; past the end when the text stops early

    bool null() override { return scalar("null"); }
    bool boolean(bool) override { return scalar("true or false"); }
    bool number_integer(number_integer_t v) override {
        if (v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max())
            return scalar("a number outside the 32-bit range");
        return accept(static_cast<std::int32_t>(v));
    }
    bool number_unsigned(number_unsigned_t v) override {
        if (v > static_cast<number_unsigned_t>(std::numeric_limits<std::int32_t>::max()))
            return scalar("a number outside the 32-bit range");
        return accept(static_cast<std::int32_t>(v));
    }
    bool number_float(number_float_t, const string_t&) override {
        return scalar("a number that is not an integer");
    }
    bool string(string_t& v) override { return accept(std::move(v)); }
    bool binary(binary_t&) override { return scalar("binary data"); }
    bool start_object(std::size_t) override { return open("an object"); }
    bool start_array(std::size_t) override {
        if (depth_ == 0) {
            topLevel = "an array";
            return false;
        }
        return open("an array");
    }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& k) override {
        if (depth_ == 1)
            key_ = std::move(k);
        return true;
    }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception&) override {
        errorPosition = position;
        return false;
    }

private:
    bool scalar(const char* what) {
        if (depth_ == 0) {
            topLevel = what;
            return false;
        }
        if (depth_ == 1)
            drop(what);
        return true;
    }
    template <typename T>
    bool accept(T&& v) {
        if (depth_ == 0) {
            topLevel = std::is_same_v<std::decay_t<T>, std::string> ? "a string" : "a number";
            return false;
        }
        if (depth_ == 1)
            entries.emplace_back(std::move(key_), std::forward<T>(v));
        return true;
    }
    bool open(const char* what) {
        if (depth_ == 1)
            drop(what);
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        return true;
    }
    void drop(const char* what) {
        if (dropped.size() < kMaxKeysNamed)
            dropped.push_back(shownKey(key_) + " (" + what + ")");
        ++droppedCount;
    }

    std::size_t depth_ = 0;
    std::string key_;
};

// A store file as read. An error says what is wrong with a file that is there, worded to follow
// its name ("is not a regular file").
struct StoreFile {
    bool missing = false; // No file at the path; nothing else is set.
    StoreContents contents;
    std::string bytes; // The file's content, for a copy kept aside.
};

std::string tooLarge(std::int64_t size) {
    std::string text = "is ";
    if (size >= 0)
        text += std::to_string(size) + " bytes, ";
    return text + "larger than the " + std::to_string(kMaxStoreFileBytes / (1024 * 1024)) +
           " MiB a store file may hold";
}

Result<StoreFile> readStoreFile(StoreFiles& files, const fs::path& path) {
    // O_NONBLOCK: a FIFO put in the file's place must not hang the start of the game.
    // O_NOFOLLOW: the store reads no file outside its folder (see the header).
    Fd fd(files, files.open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
    if (fd.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return StoreFile{.missing = true, .contents = {}, .bytes = {}};
        if (errno == EOVERFLOW) // past 2 GiB on a 32-bit build
            return Error{tooLarge(-1)};
        if (errno == ELOOP)
            return Error{"is a symbolic link, not a regular file (the store follows no link; "
                         "what it leads to is left as it is)"};
        return Error{"could not be opened (" + errorText(errno) + ")"};
    }
    struct stat st {};
    if (files.fstat(fd.get(), st) != 0)
        return Error{errno == EOVERFLOW ? tooLarge(-1)
                                        : "could not be read (" + errorText(errno) + ")"};
    if (!S_ISREG(st.st_mode))
        return Error{"is not a regular file"};
    if (static_cast<std::int64_t>(st.st_size) > kMaxStoreFileBytes)
        return Error{tooLarge(static_cast<std::int64_t>(st.st_size))};

    std::string bytes;
    // The file may still grow while it is read; never take in more than the limit and one byte.
    std::string chunk(kCopyChunk, '\0');
    for (;;) {
        const ssize_t n = readChunk(files, fd.get(), chunk);
        if (n < 0)
            return Error{"could not be read (" + errorText(errno) + ")"};
        if (n == 0)
            break;
        bytes.append(chunk.data(), static_cast<std::size_t>(n));
        if (static_cast<std::int64_t>(bytes.size()) > kMaxStoreFileBytes)
            return Error{tooLarge(-1)};
    }
    Result<StoreContents> contents = parseStoreText(bytes);
    if (!contents)
        return Error{contents.error()};
    return StoreFile{.missing = false, .contents = std::move(*contents), .bytes = std::move(bytes)};
}

// --- damaged files kept aside --------------------------------------------------------------------

// The numbers N of the files "<name>.bad-N" in `folder`, ascending.
std::vector<long> asideNumbers(StoreFiles& files, const fs::path& folder, const std::string& name) {
    const std::string prefix = name + std::string(kAsideInfix);
    std::vector<long> numbers;
    for (const std::string& entry : files.list(folder)) {
        if (!startsWith(entry, prefix) || entry.size() == prefix.size())
            continue;
        const std::string_view digits = std::string_view(entry).substr(prefix.size());
        if (const auto n = parseNumber<long>(digits); n && *n > 0 && digits.front() != '0')
            numbers.push_back(*n);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

fs::path asidePath(const fs::path& path, long n) {
    fs::path aside = path;
    aside += std::string(kAsideInfix) + std::to_string(n);
    return aside;
}

// A free name after the newest kept copy of `path`, never one already there; empty if none.
fs::path freeAsideName(StoreFiles& files, const fs::path& path) {
    const std::vector<long> numbers =
        asideNumbers(files, path.parent_path(), path.filename().string());
    long next = numbers.empty() ? 1 : numbers.back() + 1;
    for (int tries = 0; tries < 1000; ++tries, ++next)
        if (const fs::path candidate = asidePath(path, next); !pathTaken(files, candidate))
            return candidate;
    return {};
}

// Removes the oldest copies of `path` kept aside beyond the newest kKeptAside.
void pruneAside(StoreFiles& files, const fs::path& path) {
    const std::vector<long> numbers =
        asideNumbers(files, path.parent_path(), path.filename().string());
    for (std::size_t k = 0; k + kKeptAside < numbers.size(); ++k)
        files.unlink(asidePath(path, numbers[k]));
}

/// Moves a damaged file out of the store's way, never over another file: where it went, or
/// why it is still at `path`, as a phrase of the diagnostic line.
Result<fs::path> moveAside(StoreFiles& files, const fs::path& path) {
    const fs::path aside = freeAsideName(files, path);
    if (aside.empty())
        return Error{"left it in place (no free name to move it to)"};
    if (files.rename(path, aside) != 0)
        return Error{"could not move it aside (" + errorText(errno) + "), left it in place"};
    pruneAside(files, path);
    return aside;
}

/// Keeps a copy of a file whose bad entries the next flush will drop: the copy, or why there
/// is none, as a phrase of the diagnostic line.
Result<fs::path> copyAside(StoreFiles& files, const fs::path& path, const std::string& bytes) {
    const fs::path aside = freeAsideName(files, path);
    if (aside.empty())
        return Error{"found no free name to keep a copy of the original"};
    if (!writeNewFile(files, aside, bytes))
        return Error{"could not keep a copy of the original (" + errorText(errno) + ")"};
    pruneAside(files, path);
    return aside;
}

// --- the text written ----------------------------------------------------------------------------

template <class Entries>
Json documentOf(const Entries& entries) {
    Json doc = Json::object();
    for (const auto& [key, value] : entries)
        std::visit([&doc, &key = key](const auto& v) { doc[key] = v; }, value);
    return doc;
}

std::string textOf(const Json& doc) {
    // Bytes that are not UTF-8 cannot be written as JSON; they become U+FFFD rather than making
    // the whole file unreadable.
    std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    if (static_cast<std::int64_t>(text.size()) <= kMaxStoreFileBytes)
        return text;
    // Compact JSON is never longer than any JSON text of the same entries, so a file that
    // loaded can always be written back.
    return doc.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string holderText(const StoreOwner& owner) {
    return Json{{"owner", owner.name}, {"pid", owner.pid}, {"brief", owner.brief}}.dump(
               -1, ' ', false, Json::error_handler_t::replace) +
           "\n";
}

// What a lock file says of its holder. A file being written just now reads as a brief holder
// of no name, so that a writer waits a moment for it.
StoreOwner readHolder(StoreFiles& files, int fd) {
    StoreOwner holder{"another program", true, 0};
    std::string text(kMaxHolderBytes, '\0');
    const ssize_t n = readChunk(files, fd, text);
    if (n <= 0)
        return holder;
    text.resize(static_cast<std::size_t>(n));
    const Json j = Json::parse(text, nullptr, false);
    if (!j.is_object())
        return holder;
    if (const auto it = j.find("owner"); it != j.end() && it->is_string())
        holder.name = it->get<std::string>();
    if (const auto it = j.find("pid"); it != j.end() && it->is_number_integer())
        holder.pid = it->get<long>();
    if (const auto it = j.find("brief"); it != j.end() && it->is_boolean())
        holder.brief = it->get<bool>();
    return holder;
}

} // namespace

// --- store text, owners --------------------------------------------------------------------------

Result<StoreContents> parseStoreText(std::string_view text) {
    if (text.empty())
        return Error{"is empty"};
    StoreParser parser;
    if (!Json::sax_parse(text.begin(), text.end(), &parser)) {
        if (parser.topLevel != nullptr)
            return Error{std::string("holds ") + parser.topLevel + ", not a JSON object"};
        if (parser.errorPosition > text.size())
            return Error{"is truncated (its JSON stops after " + std::to_string(text.size()) +
                         " bytes)"};
        return Error{"is not valid JSON (error near byte " + std::to_string(parser.errorPosition) +
                     " of " + std::to_string(text.size()) + ")"};
    }
    return StoreContents{std::move(parser.entries), std::move(parser.dropped), parser.droppedCount};
}

std::string storeFileText(const std::map<std::string, SettingsStore::Value>& entries) {
    return textOf(documentOf(entries));
}

std::string StoreOwner::describe() const {
    return pid > 0 ? name + " (pid " + std::to_string(pid) + ")" : name;
}

std::string SettingsStore::busyReason() const {
    return "the data folder " + folder_.string() + " is in use by " + holder_.describe();
}

// --- opening -------------------------------------------------------------------------------------

SettingsStore::~SettingsStore() {
    closeLock();
}

void SettingsStore::closeLock() {
    if (lockFd_ >= 0)
        files_->close(std::exchange(lockFd_, -1));
}

Result<StoreState> SettingsStore::open(const fs::path& folder, StoreAccess access,
                                       const StoreOwner& owner) {
    closeLock();
    folder_ = folder;
    values_.clear();
    ++revision_;
    dirty_ = false;
    reportedWriteFailure_ = false;
    tooLargeToSave_ = false;
    mainTrusted_ = true;
    holder_ = {};
    mismatchesSaid_.clear();

    if (access == StoreAccess::Read) {
        state_ = StoreState::ReadOnly;
        load(false);
        return state_;
    }

    // Why this store cannot save, when it cannot.
    std::string reason;
    if (files_->makeFolder(folder_) != 0) {
        reason = errorText(errno);
        state_ = StoreState::MemoryOnly;
    } else if (Result<StoreState> locked = lockFolder(owner)) {
        state_ = *locked;
    } else {
        reason = locked.error();
        state_ = StoreState::MemoryOnly;
    }
    if (state_ == StoreState::Busy)
        return Error{busyReason()}; // The holder writes; this store reads nothing to go stale.
    if (state_ == StoreState::Writable) {
        removeStaleTemporaryFiles();
        // Creating a file is the only sure test: permission bits say nothing to root, and
        // nothing about a read-only mount. The probe has a name no save ever uses.
        const fs::path probe =
            folder_ / (std::string(kProbePrefix) + "-" + std::to_string(::getpid()));
        Fd fd(*files_,
              files_->open(probe, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd.get() < 0) {
            reason = errorText(errno);
            state_ = StoreState::MemoryOnly;
            closeLock();
        } else {
            fd.close();
            files_->unlink(probe);
        }
    }
    if (state_ == StoreState::MemoryOnly)
        diagnostics_->report("settings store: cannot save settings in " + folder_.string() + " (" +
                             reason + "); this run keeps them in memory only");
    load(state_ == StoreState::Writable);
    return state_;
}

Result<StoreState> SettingsStore::lockFolder(const StoreOwner& owner) {
    const fs::path lockFile = folder_ / kLockName;
    const auto deadline = std::chrono::steady_clock::now() + kBriefHolderWait;
    for (;;) {
        // The holder's name is written into the lock file: it must be the store's own, never a
        // link or a second name of a file elsewhere that anyone who can write in the folder
        // could put there.
        const int fd =
            files_->open(lockFile, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd < 0)
            return Error{errno == ELOOP ? lockFile.string() + " is a symbolic link"
                                        : errorText(errno)};
        struct stat st {};
        if (files_->fstat(fd, st) != 0) {
            const int err = errno;
            files_->close(fd);
            return Error{errorText(err)};
        }
        if (!S_ISREG(st.st_mode) || st.st_nlink > 1) {
            files_->close(fd);
            return Error{lockFile.string() + (S_ISREG(st.st_mode)
                                                  ? " has another name (a hard link) elsewhere"
                                                  : " is not a regular file")};
        }
        const int err = files_->lock(fd) == 0 ? 0 : errno;
        if (err != EWOULDBLOCK && err != EAGAIN) {
            // Where locks do not work (some network file systems) this store still writes; a
            // platform without them (ENOSYS) has one program at a time anyway.
            if (err != 0 && err != ENOSYS)
                diagnostics_->report("settings store: cannot lock " + lockFile.string() + " (" +
                                     errorText(err) + "); another program on " + folder_.string() +
                                     " could overwrite these settings");
            lockFd_ = fd;
            StoreOwner me = owner;
            me.pid = static_cast<long>(::getpid());
            const std::string text = holderText(me);
            // Only a name for whoever finds the folder busy: a failure here costs nothing else.
            if (files_->ftruncate(fd, 0) == 0)
                writeAll(*files_, fd, text.data(), text.size());
            return StoreState::Writable;
        }
        holder_ = readHolder(*files_, fd);
        files_->close(fd);
        if (!holder_.brief || std::chrono::steady_clock::now() >= deadline)
            return StoreState::Busy;
        std::this_thread::sleep_for(kLockRetry);
    }
}

void SettingsStore::removeStaleTemporaryFiles() {
    // Under the lock, a temporary file is what a crash left of an unfinished write: never a
    // generation.
    for (const std::string& name : files_->list(folder_))
        if (startsWith(name, kTempPrefix) || startsWith(name, kProbePrefix))
            files_->unlink(folder_ / name);
}

// --- loading and recovering ----------------------------------------------------------------------

void SettingsStore::load(bool mayRepair) {
    const fs::path main = filePath();
    const fs::path backup = backupPath();

    // Takes in a parsed file. Entries of a kind the store cannot hold, and keys written more
    // than once, are said once; a store that repairs also drops them and keeps a copy of the
    // file aside.
    auto adopt = [&](StoreFile& file, const fs::path& path) {
        std::unordered_set<std::string> seen;
        std::unordered_set<std::string> repeatedSet;
        std::vector<std::string> repeated;
        for (auto& [key, value] : file.contents.entries) {
            if (!seen.insert(key).second && repeatedSet.insert(key).second &&
                repeated.size() < kMaxKeysNamed)
                repeated.push_back(shownKey(key));
            values_.insert_or_assign(std::move(key), std::move(value));
        }
        std::vector<std::string> lines;
        const std::size_t dropped = file.contents.droppedCount;
        if (dropped > 0) {
            const bool one = dropped == 1;
            lines.push_back("settings store: " + path.string() + " has " + std::to_string(dropped) +
                            (one ? " entry" : " entries") +
                            " that the store cannot hold (it holds 32-bit integers and "
                            "strings): " +
                            namedKeys(file.contents.dropped, dropped) + "; " +
                            (mayRepair ? std::string("dropped ") + (one ? "it" : "them")
                                       : std::string("ignored ") + (one ? "it" : "them")) +
                            ", kept " + settingsCount(values_.size()));
        }
        if (!repeatedSet.empty()) {
            const bool one = repeatedSet.size() == 1;
            lines.push_back("settings store: " + path.string() + " names " +
                            std::to_string(repeatedSet.size()) + (one ? " key" : " keys") +
                            " more than once: " + namedKeys(repeated, repeatedSet.size()) +
                            "; the last value of each counts");
        }
        if (lines.empty())
            return;
        if (mayRepair) {
            const Result<fs::path> copy = copyAside(*files_, path, file.bytes);
            lines.back() +=
                ", " + (copy ? "kept the original file as " + copy->string() : copy.error());
            dirty_ = true;
        }
        for (const std::string& line : lines)
            diagnostics_->report(line);
    };
    // A damaged file is moved aside when the store repairs, else left alone: where it went, or
    // why it is still there.
    auto setAside = [&](const fs::path& path) -> Result<fs::path> {
        if (!mayRepair)
            return Error{"left it as it is (this run only reads)"};
        return moveAside(*files_, path);
    };
    const auto told = [](const Result<fs::path>& aside) {
        return aside ? "moved it to " + aside->string() : aside.error();
    };

    Result<StoreFile> current = readStoreFile(*files_, main);
    if (current && !current->missing) {
        adopt(*current, main);
        return;
    }

    if (current) { // settings.json is missing
        Result<StoreFile> old = readStoreFile(*files_, backup);
        if (old && old->missing)
            return; // a fresh install
        if (old) {
            diagnostics_->report("settings store: " + main.string() + " is missing; recovered " +
                                 settingsCount(old->contents.entries.size()) + " from the backup " +
                                 backup.string());
            adopt(*old, backup);
            dirty_ = mayRepair;
            return;
        }
        diagnostics_->report("settings store: " + backup.string() + " " + old.error() + "; " +
                             told(setAside(backup)) + "; " + main.string() +
                             " is missing too, so the store starts empty");
        dirty_ = mayRepair;
        return;
    }

    const Result<fs::path> mainAside = setAside(main);
    mainTrusted_ = mainAside.ok();
    Result<StoreFile> old = readStoreFile(*files_, backup);
    std::string outcome;
    if (!old)
        outcome = "the backup is damaged too";
    else if (old->missing)
        outcome = "there is no backup, so the store starts empty";
    else
        outcome = "recovered " + settingsCount(old->contents.entries.size()) + " from the backup " +
                  backup.string();
    diagnostics_->report("settings store: " + main.string() + " " + current.error() + "; " +
                         told(mainAside) + "; " + outcome);
    if (!old) {
        diagnostics_->report("settings store: " + backup.string() + " " + old.error() + "; " +
                             told(setAside(backup)) + "; the store starts empty");
    } else if (!old->missing) {
        adopt(*old, backup);
    }
    // Writes a sound store file at the next flush even if the game changes nothing.
    dirty_ = mayRepair;
}

// --- reads and writes in memory ------------------------------------------------------------------

const SettingsStore::Value* SettingsStore::lookup(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void SettingsStore::reportKindMismatch(std::string_view key, const Value& held) const {
    if (mismatchesSaid_.find(key) != mismatchesSaid_.end())
        return;
    mismatchesSaid_.emplace(key);
    const auto* text = std::get_if<std::string>(&held);
    diagnostics_->report(
        "settings store: the setting " + shownKey(key) + " holds " +
        (text ? "the string " + shownKey(*text) + " where a number is read; it reads as 0"
              : "the number " + std::to_string(std::get<std::int32_t>(held)) +
                    " where a string is read; it reads as \"\""));
}

std::int32_t SettingsStore::getInt(std::string_view key) const {
    if (const Value* v = lookup(key)) {
        if (const auto* i = std::get_if<std::int32_t>(v))
            return *i;
        reportKindMismatch(key, *v);
    }
    return 0;
}

const std::string& SettingsStore::getString(std::string_view key) const {
    if (const Value* v = lookup(key)) {
        if (const auto* s = std::get_if<std::string>(v))
            return *s;
        reportKindMismatch(key, *v);
    }
    return kEmpty;
}

void SettingsStore::setInt(std::string_view key, std::int32_t value) {
    if (onWrite)
        onWrite(key);
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else {
        // Rewriting the same value (the game does it at every start) costs no disk write.
        if (const auto* i = std::get_if<std::int32_t>(&it->second); i != nullptr && *i == value)
            return;
        it->second = value;
    }
    ++revision_;
    dirty_ = true;
}

void SettingsStore::remove(std::string_view key) {
    if (onWrite)
        onWrite(key);
    const auto it = values_.find(key);
    if (it == values_.end())
        return;
    values_.erase(it);
    ++revision_;
    dirty_ = true;
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    if (onWrite)
        onWrite(key);
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::string(value));
    } else if (auto* s = std::get_if<std::string>(&it->second)) {
        if (*s == value)
            return;
        s->assign(value);
    } else {
        it->second.emplace<std::string>(value);
    }
    ++revision_;
    dirty_ = true;
}

// --- saving --------------------------------------------------------------------------------------

Status SettingsStore::flush() {
    if (!dirty_)
        return {};
    // A store that does not write has nothing new to report: memory only was said at open, and
    // the others never meant to write.
    switch (state_) {
    case StoreState::Writable:
        break;
    case StoreState::ReadOnly:
        return Error{"the settings store only reads " + folder_.string()};
    case StoreState::MemoryOnly:
        return Error{"the settings store keeps this run's settings in memory only"};
    case StoreState::Busy:
        return Error{busyReason()};
    case StoreState::Closed:
        return Error{"the settings store is not open on a folder"};
    }
    if (const Status written = writeOut(); !written) {
        const std::string failure =
            "could not save " + filePath().string() + " (" + written.error() + ")";
        if (!reportedWriteFailure_)
            diagnostics_->report(
                "settings store: " + failure + "; the settings stay in memory and are saved " +
                (tooLargeToSave_ ? "once they fit again" : "again at the next flush"));
        reportedWriteFailure_ = true;
        return Error{failure};
    }
    if (reportedWriteFailure_)
        diagnostics_->report("settings store: saved " + filePath().string() +
                             " again after the earlier failure");
    reportedWriteFailure_ = false;
    dirty_ = false;
    return {};
}

Status SettingsStore::writeOut() {
    const std::string text = textOf(documentOf(values_));
    // A file that the next start would refuse must never replace one that it accepts.
    tooLargeToSave_ = static_cast<std::int64_t>(text.size()) > kMaxStoreFileBytes;
    if (tooLargeToSave_)
        return Error{"the settings take " + std::to_string(text.size()) + " bytes, more than the " +
                     std::to_string(kMaxStoreFileBytes / (1024 * 1024)) +
                     " MiB a store file may hold"};

    const fs::path main = filePath();
    const fs::path backup = backupPath();
    fs::path temp;
    // Keeps errno from the failed call, then drops the unfinished temporary file.
    auto fail = [this, &temp](const std::string& what) {
        Error error{what + ": " + errorText(errno)};
        if (!temp.empty())
            files_->unlink(temp);
        return error;
    };

    // A name of this writer's own: nothing else ever creates, renames or removes it.
    const std::string stem = std::string(kTempPrefix) + "-" + std::to_string(::getpid()) + "-";
    for (int serial = 0;; ++serial) {
        const fs::path candidate = folder_ / (stem + std::to_string(serial));
        if (writeNewFile(*files_, candidate, text)) {
            temp = candidate;
            break;
        }
        if (errno != EEXIST || serial >= 100)
            return fail("writing " + candidate.string());
    }

    // The current file becomes the backup by a second link to it, so settings.json itself is
    // never missing: at every instant it holds one whole generation.
    // Only a regular file becomes the backup: a second link to a symbolic link would be one
    // more way out of the folder.
    if (mainTrusted_ && isRegularFile(*files_, main)) {
        if (files_->unlink(backup) != 0 && errno != ENOENT)
            return fail("replacing " + backup.string());
        if (files_->link(main, backup) != 0) {
            const int err = errno;
            // File systems without hard links get a copy; settings.json stays whole meanwhile.
            const bool noLinks = err == EPERM || err == ENOTSUP || err == EOPNOTSUPP ||
                                 err == EXDEV || err == EMLINK || err == ENOSYS;
            if (!noLinks)
                return fail("keeping " + backup.string());
            if (!copyFile(*files_, main, backup))
                return fail("copying " + main.string() + " to " + backup.string());
        }
    }
    if (files_->rename(temp, main) != 0)
        return fail("renaming " + temp.string());
    temp.clear();
    mainTrusted_ = true;
    if (!syncFolder(*files_, folder_))
        return fail("syncing " + folder_.string());
    return {};
}

// --- what the store holds, where -----------------------------------------------------------------

std::map<std::string, SettingsStore::Value> SettingsStore::entries() const {
    return {values_.begin(), values_.end()};
}

fs::path SettingsStore::filePath() const {
    return folder_.empty() ? fs::path{} : folder_ / kFileName;
}

fs::path SettingsStore::backupPath() const {
    return folder_.empty() ? fs::path{} : folder_ / kBackupName;
}

} // namespace platform
