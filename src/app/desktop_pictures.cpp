#include "app/desktop_pictures.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "app/made_levels.h"
#include "game/level_source.h"
#include "maker/level_file.h"
#include "maker/maker.h"
#include "maker/png.h"
#include "photo_io.h"
#include "platform/core/engine.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// The shares of the bar: reading the photo, then making the level, then laying out its
// picture.
constexpr float kReadShare = 0.1f;
constexpr float kMakeShare = 0.85f;

std::string lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The path of the XDG_PICTURES_DIR line of a user-dirs.dirs text: "$HOME/..." or an absolute
// path, in double quotes; anything fancier is not read.
std::optional<fs::path> userDirsPictures(const std::string& text, const fs::path& home) {
    std::istringstream lines(text);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=\"";
    while (std::getline(lines, line)) {
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"')
            continue;
        const std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.find_first_of("\"\\`") != std::string::npos)
            return std::nullopt;
        if (value.rfind("$HOME/", 0) == 0)
            return home / value.substr(6);
        if (value == "$HOME")
            return home;
        if (!value.empty() && value[0] == '/')
            return fs::path(value);
        return std::nullopt;
    }
    return std::nullopt;
}

std::vector<OwnRing> ringsOf(const maker::Level& level) {
    std::vector<OwnRing> rings;
    for (const maker::Difference& d : level.differences)
        rings.push_back(
            {d.x, d.y, std::max(d.sprite.width, d.sprite.height) / (2 * maker::kPixelsPerUnit)});
    return rings;
}

} // namespace

fs::path picturesFolder(const std::function<const char*(const char*)>& env) {
    const char* set = env("XDG_PICTURES_DIR");
    if (set && set[0] == '/')
        return set;
    const char* homeText = env("HOME");
    const fs::path home = homeText && homeText[0] ? fs::path(homeText) : fs::path("/");
    const char* config = env("XDG_CONFIG_HOME");
    const fs::path dirs =
        (config && config[0] == '/' ? fs::path(config) : home / ".config") / "user-dirs.dirs";
    // A small file of a few lines; a larger one is not the file we know.
    if (auto text = platform::readWholeFile(dirs, 64 * 1024))
        if (auto found = userDirsPictures(*text, home))
            return *found;
    return home / "Pictures";
}

std::vector<std::string> photoNames(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        const std::string ending = lower(it->path().extension().string());
        const bool photo = ending == ".png" || ending == ".jpg" || ending == ".jpeg" ||
                           ending == ".gif" || ending == ".bmp";
        if (photo && name[0] != '.' && it->is_regular_file(error))
            names.push_back(name);
        if (names.size() > 4 * kMostChoices)
            break; // A folder of many thousands: the first few hundred, sorted, will do.
    }
    std::sort(names.begin(), names.end());
    if (names.size() > kMostChoices)
        names.resize(kMostChoices);
    return names;
}

bool isLevelFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char head[8];
    if (!in.read(head, sizeof head) || std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) != 0)
        return false;
    // A chunk: its length (4 bytes, big-endian), its type, its data and a 4-byte CRC.
    constexpr int kMostChunks = 100000;
    for (int k = 0; k < kMostChunks; ++k) {
        unsigned char chunk[8];
        if (!in.read(reinterpret_cast<char*>(chunk), sizeof chunk))
            return false;
        const std::uint32_t length = (std::uint32_t{chunk[0]} << 24) |
                                     (std::uint32_t{chunk[1]} << 16) |
                                     (std::uint32_t{chunk[2]} << 8) | std::uint32_t{chunk[3]};
        const std::string_view type(reinterpret_cast<const char*>(chunk) + 4, 4);
        if (type == "tsLV")
            return true;
        if (type == "IEND" || length > 0x7fffffffu)
            return false;
        if (!in.seekg(static_cast<std::streamoff>(length) + 4, std::ios::cur))
            return false;
    }
    return false;
}

std::vector<std::string> levelFileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (std::string& name : photoNames(folder))
        if (lower(fs::path(name).extension().string()) == ".png" && isLevelFile(folder / name))
            names.push_back(std::move(name));
    return names;
}

std::string sharedLevelName(std::int32_t id, int copy) {
    return "twinsight-level-" + std::to_string(id) +
           (copy > 1 ? "-" + std::to_string(copy) : std::string()) + ".png";
}

DesktopPictures::DesktopPictures(platform::Engine& engine, DesktopPicturesOptions options)
    : engine_(&engine), options_(std::move(options)) {}

DesktopPictures::~DesktopPictures() {
    if (worker_.joinable())
        worker_.join();
    std::error_code error;
    if (!drafts_.empty())
        fs::remove_all(drafts_, error);
}

void DesktopPictures::waitForWorker() {
    while (worker_.joinable() || queued_) {
        if (worker_.joinable())
            worker_.join();
        poll();
    }
}

// --- kept levels ---------------------------------------------------------------------------

std::vector<OwnLevel> DesktopPictures::kept() {
    MadeLevels levels(options_.dataDir);
    std::vector<OwnLevel> out;
    for (const int id : levels.ids()) {
        OwnLevel level;
        level.id = id;
        fs::path folder = levels.folder() / (std::to_string(id) + ".assets");
        std::error_code error;
        if (!fs::is_directory(folder, error)) {
            auto unpacked = levels.unpack(id);
            if (!unpacked) {
                engine_->diagnoseOnce(unpacked.error());
                out.push_back(level); // Listed all the same, without its picture.
                continue;
            }
            folder = *unpacked;
        }
        const std::string prefix = "made/" + std::to_string(id);
        engine_->assets().mount(prefix, folder);
        level.thumbnail = prefix + "/bg";
        out.push_back(level);
    }
    return out;
}

platform::Status DesktopPictures::play(std::int32_t id) {
    MadeLevels levels(options_.dataDir);
    const auto level = levels.load(id);
    if (!level)
        return platform::Error{level.error()};
    fs::path folder = levels.folder() / (std::to_string(id) + ".assets");
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        auto unpacked = levels.unpack(id);
        if (!unpacked)
            return platform::Error{unpacked.error()};
        folder = *unpacked;
    }
    MadeLevelPlay* made = engine_->system<MadeLevelPlay>();
    if (!made)
        return platform::Error{"this game cannot play levels of your own"};
    made->id = id;
    made->assetPrefix = "made/" + std::to_string(id);
    made->x.clear();
    made->y.clear();
    for (const maker::Difference& d : level->differences) {
        made->x.push_back(d.x);
        made->y.push_back(d.y);
    }
    made->playing = true;
    engine_->assets().mount(made->assetPrefix, folder);
    return {};
}

// --- choosing ------------------------------------------------------------------------------

void DesktopPictures::pickPhoto() {
    close();
    choices_ = photoNames(options_.pictures);
    stage_ = OwnStage::Choosing;
}

void DesktopPictures::choose(std::size_t index) {
    if (stage_ != OwnStage::Choosing || index >= choices_.size())
        return;
    const fs::path file = options_.pictures / choices_[index];
    if (choosingLevels_) {
        close();
        importFile(file);
        return;
    }
    fileDropped(file);
}

void DesktopPictures::fileDropped(const fs::path& file) {
    if (isLevelFile(file)) {
        if (stage_ == OwnStage::Choosing)
            close();
        importFile(file);
        return;
    }
    seed_ = 1; // A photo's first level is the one `twinsight make` makes of it.
    start({0, file, nullptr, seed_});
}

void DesktopPictures::photoPicked(OwnPhoto photo) {
    auto file = std::make_shared<PhotoFile>();
    file->image.width = photo.width;
    file->image.height = photo.height;
    file->image.rgba = std::move(photo.rgba);
    if (file->image.rgba.size() != static_cast<std::size_t>(photo.width) * photo.height * 4) {
        fail(photo.name + ": the picture's pixels do not match its size");
        return;
    }
    seed_ = 1;
    start({0, {}, std::move(file), seed_});
}

void DesktopPictures::photoRefused(std::string line) {
    fail(std::move(line));
}

void DesktopPictures::fail(std::string line) {
    ++generation_;
    queued_.reset();
    level_.reset();
    photo_.reset();
    line_ = std::move(line);
    stage_ = OwnStage::Failed;
}

// --- sharing -------------------------------------------------------------------------------

platform::Result<std::string> DesktopPictures::exportLevel(std::int32_t id) {
    auto bytes = MadeLevels(options_.dataDir).exportFile(id);
    if (!bytes)
        return platform::Error{"MY " + std::to_string(id) + " was not shared: " + bytes.error()};
    std::error_code error;
    fs::create_directories(options_.pictures, error);
    // O_EXCL: a file of the player's own under the name is never written over, not even one
    // made between a check and the write.
    constexpr int kMostCopies = 1000;
    for (int copy = 1; copy <= kMostCopies; ++copy) {
        const fs::path file = options_.pictures / sharedLevelName(id, copy);
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return platform::Error{"MY " + std::to_string(id) + " was not shared: cannot write " +
                                   file.string() + " (" + std::strerror(errno) + ")"};
        std::size_t written = 0;
        while (written < bytes->size()) {
            const ssize_t n = ::write(fd, bytes->data() + written, bytes->size() - written);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            written += static_cast<std::size_t>(n);
        }
        const int saved = errno;
        const bool closed = ::close(fd) == 0;
        if (written < bytes->size() || !closed) {
            fs::remove(file, error); // Half a level is no file to share.
            return platform::Error{"MY " + std::to_string(id) + " was not shared: cannot write " +
                                   file.string() + " (" + std::strerror(saved) + ")"};
        }
        return "MY " + std::to_string(id) + " shared as " + file.string();
    }
    return platform::Error{"MY " + std::to_string(id) +
                           " was not shared: " + options_.pictures.string() + " holds " +
                           std::to_string(kMostCopies) + " copies of it already"};
}

platform::Status DesktopPictures::importLevel() {
    close();
    choices_ = levelFileNames(options_.pictures);
    choosingLevels_ = true;
    stage_ = OwnStage::Choosing;
    return {};
}

void DesktopPictures::importFile(const fs::path& file) {
    const std::string name = file.filename().string();
    const auto bytes =
        platform::readWholeFile(file, static_cast<std::int64_t>(maker::kMaxLevelFileBytes));
    if (!bytes) {
        news_ = name + " was not imported: " + bytes.error();
        return;
    }
    const auto id = MadeLevels(options_.dataDir).import(*bytes);
    news_ = id ? name + " kept as MY " + std::to_string(*id)
               : name + " was not imported: " + id.error();
}

// --- making --------------------------------------------------------------------------------

void DesktopPictures::start(Job job) {
    if (drafts_.empty()) { // Made on the first photo: most runs make no level.
        std::error_code error;
        const fs::path temp = fs::temp_directory_path(error); // $TMPDIR, which may be wrong.
        std::string pattern =
            ((error ? fs::path("/tmp") : temp) / "twinsight-drafts-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            drafts_ = pattern;
    }
    job.generation = ++generation_;
    level_.reset();
    draft_ = {};
    line_.clear();
    stage_ = OwnStage::Making;
    share_ = 0.0f;
    // One worker at a time: a job asked for while another runs waits for it, and the one it
    // replaces is dropped unmade.
    queued_ = std::move(job);
    poll();
}

void DesktopPictures::work(Job job) {
    Outcome outcome;
    outcome.generation = job.generation;
    outcome.seed = job.seed;
    const auto finish = [&] {
        std::lock_guard lock(mutex_);
        outcome_ = std::move(outcome);
    };
    if (!job.photo) {
        // On screen the file's name says enough; its folder is the one the player chose from.
        auto read = readPhotoFile(job.file, false, job.file.filename().string());
        if (!read) {
            outcome.line = read.error();
            return finish();
        }
        job.photo = std::make_shared<const PhotoFile>(std::move(*read));
    }
    outcome.photo = job.photo;
    share_ = kReadShare;
    if (!objectsRead_ && options_.assets) {
        objects_ = maker_tools::builtInObjects(*options_.assets, maker_tools::kLendingLevels);
        objectsRead_ = true;
    }
    maker::MakeOptions make;
    make.seed = job.seed;
    make.framing.orientation = job.photo->orientation;
    make.objects = objects_;
    make.progress = [this](float done) { share_ = kReadShare + kMakeShare * done; };
    const std::string name = job.file.empty() ? "the photo" : job.file.filename().string();
    auto made = maker::makeLevel(job.photo->image, make);
    if (!made) {
        outcome.line = name + ": " + made.error();
        return finish();
    }
    // The picture as play's upper copy shows it, with its smaller copies, in a folder of its
    // own: the asset lookup keeps what it read from a path, so each draft has a new one.
    const maker::Image edited = maker::editedPicture(made->level);
    const fs::path folder = drafts_ / std::to_string(job.generation);
    if (drafts_.empty() || !writeLevelPicture(edited, folder)) {
        outcome.line = "cannot lay out the level's picture in " + folder.string();
        return finish();
    }
    outcome.level = std::move(made->level);
    outcome.note = std::move(made->shortfall);
    outcome.folder = folder;
    share_ = 1.0f;
    finish();
}

OwnStatus DesktopPictures::poll() {
    std::optional<Outcome> done;
    {
        std::lock_guard lock(mutex_);
        done.swap(outcome_);
    }
    if (done) {
        if (worker_.joinable()) // The worker has handed its outcome over: it is ending.
            worker_.join();
        if (done->generation == generation_)
            apply(std::move(*done));
    }
    if (queued_ && !worker_.joinable()) {
        Job job = std::move(*queued_);
        queued_.reset();
        worker_ = std::thread([this, job = std::move(job)]() mutable {
            work(std::move(job));
            maker_tools::endDecodingOnThisThread();
        });
    }
    OwnStatus status;
    status.stage = stage_;
    status.done = stage_ == OwnStage::Making ? share_.load() : 0.0f;
    status.line = line_;
    return status;
}

void DesktopPictures::apply(Outcome outcome) {
    if (!outcome.level) {
        fail(std::move(outcome.line));
        return;
    }
    photo_ = std::move(outcome.photo);
    seed_ = outcome.seed;
    level_ = std::move(outcome.level);
    const std::string prefix = "made/draft-" + std::to_string(++drafted_);
    engine_->assets().mount(prefix, outcome.folder);
    draft_ = {};
    draft_.picture = prefix + "/bg";
    draft_.rings = ringsOf(*level_);
    draft_.note = std::move(outcome.note);
    stage_ = OwnStage::Made;
}

std::string DesktopPictures::takeNews() {
    return std::exchange(news_, {});
}

const OwnDraft* DesktopPictures::draft() const {
    return stage_ == OwnStage::Made ? &draft_ : nullptr;
}

platform::Result<std::int32_t> DesktopPictures::keep() {
    if (stage_ != OwnStage::Made || !level_)
        return platform::Error{"there is no level made to keep"};
    if (draft_.keptId > 0)
        return draft_.keptId;
    auto id = MadeLevels(options_.dataDir).add(*level_);
    if (!id)
        return platform::Error{"the level was not kept: " + id.error()};
    draft_.keptId = *id;
    return *id;
}

void DesktopPictures::newDifferences() {
    if (stage_ != OwnStage::Made || !photo_)
        return;
    start({0, {}, photo_, seed_ + 1});
}

platform::Status DesktopPictures::discardDraft() {
    const std::int32_t kept = stage_ == OwnStage::Made ? draft_.keptId : 0;
    close();
    if (kept > 0)
        return MadeLevels(options_.dataDir).remove(kept);
    return {};
}

void DesktopPictures::close() {
    ++generation_; // What the worker is making now is dropped when it is done.
    queued_.reset();
    level_.reset();
    photo_.reset();
    draft_ = {};
    line_.clear();
    choices_.clear();
    choosingLevels_ = false;
    stage_ = OwnStage::Idle;
}

} // namespace app
