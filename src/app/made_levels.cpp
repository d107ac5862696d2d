#include "app/made_levels.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "maker/level_file.h"
#include "maker/png.h"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr const char* kEnding = ".png";
// The mark a discarded level leaves: its id is never given again, so that no new level shows
// progress the store might still hold for the old one.
constexpr const char* kGoneEnding = ".gone";
constexpr int kMostLevels = 100000; // Ids stay short, and a listing of the folder bounded.

std::string why(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

} // namespace

namespace {

// Writes `bytes` to `file`, making its folder; false when any of it fails.
bool writeFile(const fs::path& file, const std::string& bytes) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return !error && out.flush().good();
}

// A world unit is 100 reference units, drawn at kPixelsPerUnit pixels each.
const std::string& pixelsPerUnitJson() {
    static const std::string json =
        "{\"pixelsPerUnit\": " + std::to_string(100 * maker::kPixelsPerUnit) + "}\n";
    return json;
}

int idWithEnding(const std::string& name, const char* ending) {
    const std::size_t digits = name.size() - std::strlen(ending);
    if (name.size() <= std::strlen(ending) || name.compare(digits, std::string::npos, ending) ||
        name[0] == '0' || digits > 6)
        return 0;
    int id = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        if (name[i] < '0' || name[i] > '9')
            return 0;
        id = id * 10 + (name[i] - '0');
    }
    return id <= kMostLevels ? id : 0;
}

} // namespace

int madeLevelId(const std::string& name) {
    return idWithEnding(name, kEnding);
}

MadeLevels::MadeLevels(fs::path dataDir, platform::StoreFiles& files)
    : folder_(std::move(dataDir) / "made"), files_(&files) {}

fs::path MadeLevels::fileOf(int id) const {
    return folder_ / (std::to_string(id) + kEnding);
}

std::vector<int> MadeLevels::ids() const {
    std::vector<int> out;
    for (const std::string& name : files_->list(folder_))
        if (const int id = madeLevelId(name))
            out.push_back(id);
    std::sort(out.begin(), out.end());
    return out;
}

int MadeLevels::lastIdGiven() const {
    int last = 0;
    for (const std::string& name : files_->list(folder_))
        last = std::max({last, madeLevelId(name), idWithEnding(name, kGoneEnding)});
    return last;
}

platform::Result<int> MadeLevels::add(const maker::Level& level) {
    if (files_->makeFolder(folder_) != 0)
        return platform::Error{why("cannot make the folder " + folder_.string())};
    const std::string bytes = maker::exportLevel(level);
    // A name of this writer's own, which no listing takes for a level.
    const fs::path temp = folder_ / (".new-" + std::to_string(::getpid()) + kEnding);
    files_->unlink(temp); // A kill during an earlier save of this process id left it.
    const int fd = files_->open(temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return platform::Error{why("cannot write " + temp.string())};
    bool written = true;
    for (std::size_t at = 0; written && at < bytes.size();) {
        const ssize_t n = files_->write(fd, bytes.data() + at, bytes.size() - at);
        if (n < 0 && errno == EINTR)
            continue;
        written = n > 0;
        if (n == 0)
            errno = ENOSPC;
        at += written ? static_cast<std::size_t>(n) : 0;
    }
    written = written && files_->fsync(fd) == 0;
    const int err = errno;
    // A late write error shows up at the close.
    if (files_->close(fd) != 0 && written)
        written = false;
    else
        errno = err;
    if (!written) {
        const std::string line = why("cannot save the level in " + temp.string());
        files_->unlink(temp);
        return platform::Error{line};
    }
    // A second name for the whole file, refused where the name is taken (another game saved a
    // level meanwhile): the next id then. Never a rename, which would replace a kept level.
    int id = lastIdGiven() + 1;
    for (; id <= kMostLevels; ++id) {
        if (files_->link(temp, fileOf(id)) == 0)
            break;
        if (errno == EMLINK || errno == EPERM || errno == ENOSYS || errno == EOPNOTSUPP) {
            // A file system with no second names (the browser's): a free name is taken by a
            // rename, which nothing races there, as the page is the one writer of its folder.
            struct stat taken {};
            if (files_->lstat(fileOf(id), taken) == 0)
                continue;
            if (files_->rename(temp, fileOf(id)) == 0)
                break;
        }
        if (errno != EEXIST) {
            const std::string line = why("cannot name the level " + fileOf(id).string());
            files_->unlink(temp);
            return platform::Error{line};
        }
    }
    files_->unlink(temp);
    if (id > kMostLevels)
        return platform::Error{"there are " + std::to_string(kMostLevels) +
                               " levels of your own already; discard one to make another"};
    syncFolder();
    return id;
}

void MadeLevels::syncFolder() const {
    const int dir = files_->open(folder_, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        // Some file systems cannot sync a folder; the name is then as durable as they make it.
        files_->fsync(dir);
        files_->close(dir);
    }
}

platform::Result<std::string> MadeLevels::exportFile(int id) const {
    std::error_code error;
    const auto size = fs::file_size(fileOf(id), error);
    std::ifstream in(fileOf(id), std::ios::binary);
    if (error || !in)
        return platform::Error{"there is no level " + std::to_string(id) + " of your own (" +
                               fileOf(id).string() + ")"};
    // One byte past the most a level file holds, so the importer refuses a larger one.
    std::string bytes(std::min<std::uintmax_t>(size, maker::kMaxLevelFileBytes + 1), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

platform::Result<maker::Level> MadeLevels::load(int id) const {
    auto bytes = exportFile(id);
    if (!bytes)
        return platform::Error{bytes.error()};
    auto level = maker::importLevel(*bytes);
    if (!level)
        return platform::Error{fileOf(id).string() + ": " + level.error()};
    return level;
}

platform::Result<int> MadeLevels::import(std::string_view bytes) {
    auto level = maker::importLevel(bytes);
    if (!level)
        return platform::Error{level.error()};
    return add(*level);
}

platform::Result<fs::path> MadeLevels::unpack(int id) const {
    auto level = load(id);
    if (!level)
        return platform::Error{level.error()};
    const fs::path target = folder_ / (std::to_string(id) + ".assets");
    const fs::path temp = folder_ / (".unpack-" + std::to_string(::getpid()));
    std::error_code error;
    fs::remove_all(temp, error);
    bool ok = writeLevelPicture(level->picture, temp) &&
              writeFile(temp / "obj" / "_sprites.json", pixelsPerUnitJson());
    for (std::size_t k = 0; k < level->differences.size(); ++k) {
        const maker::Image& sprite = level->differences[k].sprite;
        const std::string name = std::to_string(k + 1) + kEnding;
        ok = ok && writeFile(temp / "obj" / name, maker::writePng(sprite, true));
        for (const maker::Copy& copy : maker::kCopies)
            if (copy.forDifferences)
                ok = ok && writeFile(temp / copy.folder / "obj" / name,
                                     maker::writePng(maker::shrink(sprite, copy.divisor), true));
    }
    if (ok) {
        fs::remove_all(target, error);
        fs::rename(temp, target, error);
        ok = !error;
    }
    if (!ok) {
        const std::string line = "cannot lay out the pictures of level " + std::to_string(id) +
                                 " in " + target.string() + ": " +
                                 (error ? error.message() : "a file could not be written");
        fs::remove_all(temp, error);
        return platform::Error{line};
    }
    return target;
}

platform::Status MadeLevels::remove(int id) {
    // The mark first: a kill between the two leaves the level and its mark, never a level gone
    // whose id could be given again.
    const fs::path mark = folder_ / (std::to_string(id) + kGoneEnding);
    const int fd = files_->open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return platform::Error{
            why("cannot discard level " + std::to_string(id) + ": " + mark.string())};
    files_->close(fd);
    if (files_->unlink(fileOf(id)) != 0)
        return platform::Error{why("cannot discard " + fileOf(id).string())};
    std::error_code error; // Its pictures are made again from the file whenever they are needed.
    fs::remove_all(folder_ / (std::to_string(id) + ".assets"), error);
    syncFolder();
    return {};
}

bool writeLevelPicture(const maker::Image& picture, const fs::path& folder) {
    bool ok = writeFile(folder / "_sprites.json", pixelsPerUnitJson()) &&
              writeFile(folder / "bg.png", maker::writePng(picture, false));
    for (const maker::Copy& copy : maker::kCopies)
        ok = ok && writeFile(folder / copy.folder / "bg.png",
                             maker::writePng(maker::shrink(picture, copy.divisor), false));
    return ok;
}

} // namespace app
