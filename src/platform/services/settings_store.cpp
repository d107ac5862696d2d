#include "platform/services/settings_store.h"

#include <cerrno>
#include <cstddef>
#include <limits>
#include <system_error>
#include <type_traits>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace platform {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* kFileName = "settings.json";
constexpr const char* kBackupName = "settings.json.bak";
constexpr const char* kTempName = "settings.json.tmp";
// Every key the game knows fits in a few KB. A file past this limit is not a store file, and
// reading it whole could exhaust a phone's memory.
constexpr std::int64_t kMaxFileBytes = 4 * 1024 * 1024;
// A diagnostic line names at most this many dropped keys, each cut to this many bytes.
constexpr std::size_t kMaxKeysNamed = 8;
constexpr std::size_t kMaxKeyShown = 40;
constexpr std::size_t kCopyChunk = 64 * 1024;

const std::string kEmpty;

std::string errorText(int err) {
    return std::generic_category().message(err);
}

std::string settingsCount(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " setting" : " settings");
}

// A key as JSON text, so quotes, newlines and control characters cannot break the line.
std::string shownKey(std::string_view key) {
    const bool cut = key.size() > kMaxKeyShown;
    std::string text = Json(std::string(key.substr(0, kMaxKeyShown)))
                           .dump(-1, ' ', false, Json::error_handler_t::replace);
    if (cut)
        text.insert(text.size() - 1, "...");
    return text;
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    /// Closes now and reports whether the close succeeded (a late write error shows up here).
    bool close() {
        const int fd = std::exchange(fd_, -1);
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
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
ssize_t readChunk(int fd, std::string& chunk) {
    for (;;) {
        const ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

// Sets errno on failure.
bool writeNewFile(const fs::path& path, const std::string& bytes, int flags) {
    Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0600));
    if (fd.get() < 0)
        return false;
    if (!writeAll(fd.get(), bytes.data(), bytes.size()) || ::fsync(fd.get()) != 0) {
        const int err = errno;
        ::unlink(path.c_str());
        errno = err;
        return false;
    }
    return fd.close();
}

bool copyFile(const fs::path& from, const fs::path& to) {
    Fd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0)
        return false;
    Fd out(::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (out.get() < 0)
        return false;
    std::string chunk(kCopyChunk, '\0');
    for (;;) {
        const ssize_t n = readChunk(in.get(), chunk);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (!writeAll(out.get(), chunk.data(), static_cast<std::size_t>(n)))
            return false;
    }
    return ::fsync(out.get()) == 0 && out.close();
}

bool pathTaken(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

bool syncFolder(const fs::path& folder) {
    Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0)
        return false;
    // Some file systems cannot sync a folder; the rename is then as durable as they make it.
    if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != ENOTSUP)
        return false;
    return true;
}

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

struct FileRead {
    enum class Status { Missing, Loaded, Damaged } status = Status::Missing;
    std::vector<std::pair<std::string, SettingsStore::Value>> entries;
    std::string problem; // when Damaged: what is wrong, to follow the file's name
    std::vector<std::string> dropped;
    std::size_t droppedCount = 0;
    std::string bytes; // the file's content, for a copy kept aside
};

std::string tooLarge(std::int64_t size) {
    std::string text = "is ";
    if (size >= 0)
        text += std::to_string(size) + " bytes, ";
    return text + "larger than the " + std::to_string(kMaxFileBytes / (1024 * 1024)) +
           " MiB a store file may hold";
}

FileRead damaged(std::string problem) {
    FileRead r;
    r.status = FileRead::Status::Damaged;
    r.problem = std::move(problem);
    return r;
}

FileRead readStoreFile(const fs::path& path) {
    // O_NONBLOCK: a FIFO put in the file's place must not hang the start of the game.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return {};
        if (errno == EOVERFLOW) // past 2 GiB on a 32-bit build
            return damaged(tooLarge(-1));
        return damaged("could not be opened (" + errorText(errno) + ")");
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return damaged(errno == EOVERFLOW ? tooLarge(-1)
                                          : "could not be read (" + errorText(errno) + ")");
    if (!S_ISREG(st.st_mode))
        return damaged("is not a regular file");
    if (static_cast<std::int64_t>(st.st_size) > kMaxFileBytes)
        return damaged(tooLarge(static_cast<std::int64_t>(st.st_size)));

    std::string bytes;
    // The file may still grow while it is read; never take in more than the limit and one byte.
    std::string chunk(kCopyChunk, '\0');
    for (;;) {
        const ssize_t n = readChunk(fd.get(), chunk);
        if (n < 0)
            return damaged("could not be read (" + errorText(errno) + ")");
        if (n == 0)
            break;
        bytes.append(chunk.data(), static_cast<std::size_t>(n));
        if (static_cast<std::int64_t>(bytes.size()) > kMaxFileBytes)
            return damaged(tooLarge(-1));
    }
    if (bytes.empty())
        return damaged("is empty");

    StoreParser parser;
    const char* begin = bytes.data();
    if (!Json::sax_parse(begin, begin + bytes.size(), &parser)) {
        FileRead r;
        if (parser.topLevel != nullptr)
            r = damaged(std::string("holds ") + parser.topLevel + ", not a JSON object");
        else if (parser.errorPosition > bytes.size())
            r = damaged("is truncated (its JSON stops after " + std::to_string(bytes.size()) +
                        " bytes)");
        else
            r = damaged("is not valid JSON (error near byte " +
                        std::to_string(parser.errorPosition) + " of " +
                        std::to_string(bytes.size()) + ")");
        r.bytes = std::move(bytes);
        return r;
    }
    FileRead r;
    r.status = FileRead::Status::Loaded;
    r.entries = std::move(parser.entries);
    r.dropped = std::move(parser.dropped);
    r.droppedCount = parser.droppedCount;
    r.bytes = std::move(bytes);
    return r;
}

fs::path freeAsideName(const fs::path& path) {
    for (int n = 1; n < 100000; ++n) {
        fs::path candidate = path;
        candidate += ".bad-" + std::to_string(n);
        if (!pathTaken(candidate))
            return candidate;
    }
    return {};
}

/// Moves a damaged file out of the store's way, never over another file. Returns the phrase for
/// the diagnostic line; `moved` says whether the file is gone from `path`.
std::string moveAside(const fs::path& path, bool& moved) {
    moved = false;
    const fs::path aside = freeAsideName(path);
    if (aside.empty())
        return "left it in place (no free name to move it to)";
    if (::rename(path.c_str(), aside.c_str()) != 0)
        return "could not move it aside (" + errorText(errno) + "), left it in place";
    moved = true;
    return "moved it to " + aside.string();
}

/// Keeps a copy of a file whose bad entries the next flush will drop.
std::string copyAside(const fs::path& path, const std::string& bytes) {
    const fs::path aside = freeAsideName(path);
    if (aside.empty())
        return "found no free name to keep a copy of the original";
    if (!writeNewFile(aside, bytes, O_EXCL))
        return "could not keep a copy of the original (" + errorText(errno) + ")";
    return "kept the original file as " + aside.string();
}

} // namespace

bool SettingsStore::open(const fs::path& folder) {
    folder_ = folder;
    values_.clear();
    dirty_ = false;
    reportedWriteFailure_ = false;
    mainTrusted_ = true;

    std::string reason;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        reason = ec.message();
    } else {
        // A temporary file left by a crash holds an unfinished write: never a generation.
        const fs::path temp = folder_ / kTempName;
        if (::unlink(temp.c_str()) != 0 && errno != ENOENT) {
            reason = "cannot remove " + temp.string() + ": " + errorText(errno);
        } else {
            // Creating the file is the only sure test: permission bits say nothing to root, and
            // nothing about a read-only mount.
            const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0) {
                reason = errorText(errno);
            } else {
                ::close(fd);
                ::unlink(temp.c_str());
            }
        }
    }
    usable_ = reason.empty();
    if (!usable_)
        diagnostics_->report("settings store: cannot save settings in " + folder_.string() + " (" +
                             reason + "); this run keeps them in memory only");
    load();
    return usable_;
}

void SettingsStore::load() {
    const fs::path main = filePath();
    const fs::path backup = backupPath();

    // Takes in a parsed file; entries of a kind the store cannot hold are reported, dropped and
    // kept in a copy of the file.
    auto adopt = [&](FileRead& r, const fs::path& path) {
        for (auto& [key, value] : r.entries)
            values_.insert_or_assign(std::move(key), std::move(value));
        if (r.droppedCount == 0)
            return;
        const bool one = r.droppedCount == 1;
        std::string line = "settings store: " + path.string() + " has " +
                           std::to_string(r.droppedCount) + (one ? " entry" : " entries") +
                           " that the store cannot hold (it holds 32-bit integers and strings): ";
        for (std::size_t i = 0; i < r.dropped.size(); ++i)
            line += (i > 0 ? ", " : "") + r.dropped[i];
        if (r.droppedCount > r.dropped.size())
            line += " and " + std::to_string(r.droppedCount - r.dropped.size()) + " more";
        line += std::string("; dropped ") + (one ? "it" : "them") + ", kept " +
                settingsCount(r.entries.size()) + ", " + copyAside(path, r.bytes);
        diagnostics_->report(line);
        dirty_ = true;
    };

    FileRead current = readStoreFile(main);
    if (current.status == FileRead::Status::Loaded) {
        adopt(current, main);
        return;
    }

    if (current.status == FileRead::Status::Missing) {
        FileRead old = readStoreFile(backup);
        if (old.status == FileRead::Status::Missing)
            return; // a fresh install
        if (old.status == FileRead::Status::Loaded) {
            diagnostics_->report("settings store: " + main.string() + " is missing; recovered " +
                                 settingsCount(old.entries.size()) + " from the backup " +
                                 backup.string());
            adopt(old, backup);
            dirty_ = true;
            return;
        }
        bool moved = false;
        const std::string aside = moveAside(backup, moved);
        diagnostics_->report("settings store: " + backup.string() + " " + old.problem + "; " +
                             aside + "; " + main.string() +
                             " is missing too, so the store starts empty");
        dirty_ = true;
        return;
    }

    bool mainMoved = false;
    const std::string mainAside = moveAside(main, mainMoved);
    mainTrusted_ = mainMoved;
    FileRead old = readStoreFile(backup);
    std::string outcome;
    switch (old.status) {
    case FileRead::Status::Loaded:
        outcome = "recovered " + settingsCount(old.entries.size()) + " from the backup " +
                  backup.string();
        break;
    case FileRead::Status::Missing:
        outcome = "there is no backup, so the store starts empty";
        break;
    case FileRead::Status::Damaged:
        outcome = "the backup is damaged too";
        break;
    }
    diagnostics_->report("settings store: " + main.string() + " " + current.problem + "; " +
                         mainAside + "; " + outcome);
    if (old.status == FileRead::Status::Loaded) {
        adopt(old, backup);
    } else if (old.status == FileRead::Status::Damaged) {
        bool moved = false;
        const std::string aside = moveAside(backup, moved);
        diagnostics_->report("settings store: " + backup.string() + " " + old.problem + "; " +
                             aside + "; the store starts empty");
    }
    // Writes a sound store file at the next flush even if the game changes nothing.
    dirty_ = true;
}

const SettingsStore::Value* SettingsStore::lookup(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

std::int32_t SettingsStore::getInt(std::string_view key) const {
    if (const Value* v = lookup(key))
        if (const auto* i = std::get_if<std::int32_t>(v))
            return *i;
    return 0;
}

const std::string& SettingsStore::getString(std::string_view key) const {
    if (const Value* v = lookup(key))
        if (const auto* s = std::get_if<std::string>(v))
            return *s;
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
    dirty_ = true;
}

bool SettingsStore::flush() {
    if (!dirty_)
        return true;
    if (!usable_)
        return false; // open() said so once already
    std::string error;
    if (!writeOut(error)) {
        if (!reportedWriteFailure_)
            diagnostics_->report("settings store: could not save " + filePath().string() + " (" +
                                 error + "); the settings stay in memory and are saved again " +
                                 "at the next flush");
        reportedWriteFailure_ = true;
        return false;
    }
    if (reportedWriteFailure_)
        diagnostics_->report("settings store: saved " + filePath().string() +
                             " again after the earlier failure");
    reportedWriteFailure_ = false;
    dirty_ = false;
    return true;
}

bool SettingsStore::writeOut(std::string& error) {
    Json doc = Json::object();
    for (const auto& [key, value] : values_)
        std::visit([&doc, &key = key](const auto& v) { doc[key] = v; }, value);
    // Bytes that are not UTF-8 cannot be written as JSON; they become U+FFFD rather than making
    // the whole file unreadable.
    const std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";

    // A file that the next start would refuse must never replace one that it accepts.
    if (static_cast<std::int64_t>(text.size()) > kMaxFileBytes) {
        error = "the settings take " + std::to_string(text.size()) + " bytes, more than the " +
                std::to_string(kMaxFileBytes / (1024 * 1024)) + " MiB a store file may hold";
        return false;
    }

    const fs::path main = filePath();
    const fs::path backup = backupPath();
    const fs::path temp = folder_ / kTempName;
    // Keeps errno from the failed call, then drops the unfinished temporary file.
    auto fail = [&error, &temp](const std::string& what) {
        error = what + ": " + errorText(errno);
        ::unlink(temp.c_str());
        return false;
    };

    if (!writeNewFile(temp, text, O_TRUNC))
        return fail("writing " + temp.string());

    // The current file becomes the backup by a second link to it, so settings.json itself is
    // never missing: at every instant it holds one whole generation.
    if (mainTrusted_ && pathTaken(main)) {
        if (::unlink(backup.c_str()) != 0 && errno != ENOENT)
            return fail("replacing " + backup.string());
        if (::link(main.c_str(), backup.c_str()) != 0) {
            const int err = errno;
            // File systems without hard links get a copy; settings.json stays whole meanwhile.
            const bool noLinks = err == EPERM || err == ENOTSUP || err == EOPNOTSUPP ||
                                 err == EXDEV || err == EMLINK || err == ENOSYS;
            if (!noLinks)
                return fail("keeping " + backup.string());
            if (!copyFile(main, backup))
                return fail("copying " + main.string() + " to " + backup.string());
        }
    }
    if (::rename(temp.c_str(), main.c_str()) != 0)
        return fail("renaming " + temp.string());
    mainTrusted_ = true;
    if (!syncFolder(folder_))
        return fail("syncing " + folder_.string());
    return true;
}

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
