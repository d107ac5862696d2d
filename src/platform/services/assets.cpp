#include "platform/services/assets.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <iterator>
#include <limits>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/services/text.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr std::string_view kPngEnding = ".png";
// Sets values for the sprites directly in its folder; the sidecar below sets them for one sprite
// and wins key by key.
constexpr std::string_view kFolderMetadata = "_sprites.json";
constexpr std::string_view kSidecarEnding = ".sprite.json";
/// The folders of smaller copies of sprites, with each copy's size as a fraction of the
/// sprite's on each side: "half/bg/7.png" is bg/7 at half its width and height.
struct VariantTree {
    std::string_view folder;
    float scale;
};
// Keep this in ascending scale: makeSprite appends copies in this order, and SpriteData::variants
// promises smallest first.
constexpr VariantTree kVariantTrees[] = {{"small", 0.125f}, {"quarter", 0.25f}, {"half", 0.5f}};
constexpr float kDefaultPixelsPerUnit = 100.0f;
constexpr Vec2 kDefaultPivot{0.5f, 0.5f};

// Signature, then the first chunk's length and type, then the 13 bytes of IHDR data. The CRC
// that follows is not needed for the size.
constexpr std::array<unsigned char, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kHeaderBytes = 8 + 4 + 4 + 13;

// Shifts bytes rather than copying memory, so the result does not depend on the machine's byte
// order: 00 00 01 00 gives 256.
std::uint32_t bigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// The reason a relative asset path is refused, or empty when its form is acceptable.
std::string_view pathFormProblem(std::string_view path) {
    if (path.empty())
        return "the path is empty";
    // System calls end a path at the first NUL, so the name opened would be shorter than the name
    // checked.
    if (path.find('\0') != std::string_view::npos)
        return "it contains a NUL character";
    // Where a backslash separates folders, "a\..\b" would hide a ".." from the split on '/' below.
    if (path.find('\\') != std::string_view::npos)
        return "it contains a backslash";
    if (path.front() == '/')
        return "absolute paths are not allowed";
    std::size_t start = 0;
    while (true) {
        // For the last part find gives npos, which min turns into the path's size. "bg/7" gives
        // "bg" with end 2, then "7" with end 4, the size, and is accepted. "bg/" is refused,
        // because its last part is empty.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty())
            return "it has an empty part";
        if (part == "..")
            return "it has a \"..\" part";
        if (end == path.size())
            return {};
        start = end + 1;
    }
}

// Compares by natural order only: 0 for names that differ only in leading zeros.
int naturalCompare(std::string_view a, std::string_view b) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            // Digit runs compare by value: strip leading zeros, then the longer run is larger
            // and equal lengths compare digit by digit. No conversion, so no overflow.
            while (i < a.size() && a[i] == '0')
                ++i;
            while (j < b.size() && b[j] == '0')
                ++j;
            const std::size_t startA = i, startB = j;
            while (i < a.size() && isDigit(a[i]))
                ++i;
            while (j < b.size() && isDigit(b[j]))
                ++j;
            const std::size_t lengthA = i - startA, lengthB = j - startB;
            if (lengthA != lengthB)
                return lengthA < lengthB ? -1 : 1;
            if (const int c = a.substr(startA, lengthA).compare(b.substr(startB, lengthB)); c != 0)
                return c < 0 ? -1 : 1;
            // Both indexes already stand past their runs; falling through to the increments would
            // skip a character in each name.
            continue;
        }
        // A digit against another character compares as bytes: since no other byte lies
        // between '0' and '9', every digit run sits at the same place among the characters.
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[j]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    // All compared units matched, so the name with text left over is larger: "bg" comes before
    // "bg2".
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

// Works on the text of the paths without touching the disk, so it can also name a file that is
// broken or refused.
std::string relativeName(const fs::path& file, const fs::path& root) {
    return file.lexically_relative(root).generic_string();
}

std::string sizeLimitText(std::int64_t bytes) {
    constexpr std::int64_t kMiB = 1024 * 1024;
    return bytes % kMiB == 0 ? std::to_string(bytes / kMiB) + " MiB"
                             : std::to_string(bytes) + " bytes";
}

std::string unreadable(int err) {
    return "it cannot be read (" + std::generic_category().message(err) + ")";
}

// An open file descriptor, closed with it.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    OpenFile(OpenFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    OpenFile& operator=(OpenFile&&) = delete;
    ~OpenFile() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int fd() const { return fd_; }

private:
    int fd_;
};

struct RegularFile {
    OpenFile file;
    std::int64_t size;
};

// `file` opened to read, when it is a regular file; the check is made on the open file.
Result<RegularFile> openRegularFile(const fs::path& file, std::string_view tooLarge) {
    // O_NONBLOCK: a FIFO in the file's place must not hold the game up until a writer comes.
    OpenFile open(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (open.fd() < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return Error{std::string(kNoSuchFile)};
        if (errno == EOVERFLOW) // past 2 GiB on a 32-bit build
            return Error{std::string(tooLarge)};
        return Error{unreadable(errno)};
    }
    struct stat st {};
    if (::fstat(open.fd(), &st) != 0)
        return Error{errno == EOVERFLOW ? std::string(tooLarge) : unreadable(errno)};
    if (!S_ISREG(st.st_mode))
        return Error{"it is not a regular file"};
    return RegularFile{std::move(open), static_cast<std::int64_t>(st.st_size)};
}

// Reads until the end of the file or until `out` holds more than `limit` bytes.
Status readUpTo(int fd, std::int64_t limit, std::string& out) {
    std::array<char, 64 * 1024> chunk{};
    while (static_cast<std::int64_t>(out.size()) <= limit) {
        const std::size_t want = static_cast<std::size_t>(
            std::min<std::int64_t>(static_cast<std::int64_t>(chunk.size()),
                                   limit + 1 - static_cast<std::int64_t>(out.size())));
        const ssize_t n = ::read(fd, chunk.data(), want);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Error{unreadable(errno)};
        }
        if (n == 0)
            break;
        out.append(chunk.data(), static_cast<std::size_t>(n));
    }
    return {};
}

} // namespace

Result<std::string> readWholeFile(const fs::path& file, std::int64_t maxBytes) {
    const std::string tooLarge =
        "it is larger than the " + sizeLimitText(maxBytes) + " it may hold";
    Result<RegularFile> open = openRegularFile(file, tooLarge);
    if (!open)
        return Error{open.error()};
    if (open->size > maxBytes)
        return Error{"it is " + std::to_string(open->size) + " bytes, more than the " +
                     sizeLimitText(maxBytes) + " it may hold"};
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(open->size));
    // The file may grow while it is read: never more than the limit and one byte.
    if (Status read = readUpTo(open->file.fd(), maxBytes, bytes); !read)
        return Error{read.error()};
    if (static_cast<std::int64_t>(bytes.size()) > maxBytes)
        return Error{tooLarge};
    return bytes;
}

Result<std::pair<int, int>> readPngSize(const fs::path& file) {
    Result<RegularFile> open = openRegularFile(file, "it is not a PNG file");
    if (!open)
        return Error{open.error()};
    std::string header;
    if (Status read = readUpTo(open->file.fd(), kHeaderBytes - 1, header); !read)
        return Error{read.error()};
    const std::size_t got = header.size();
    std::array<unsigned char, kHeaderBytes> bytes{};
    std::copy(header.begin(), header.end(), bytes.begin());

    const std::size_t signatureBytes = std::min(got, kPngSignature.size());
    if (!std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(signatureBytes),
                    kPngSignature.begin()))
        return Error{"it is not a PNG file"};
    if (got >= 16 && (bigEndian32(&bytes[8]) != 13 ||
                      std::string_view(reinterpret_cast<const char*>(&bytes[12]), 4) != "IHDR"))
        return Error{"it is not a PNG file (no IHDR chunk first)"};
    if (got < kHeaderBytes)
        return Error{"its PNG header is truncated"};

    // PNG limits both sides to 1 .. 2^31 - 1 pixels, so they fit a 32-bit int.
    const std::uint32_t width = bigEndian32(&bytes[16]);
    const std::uint32_t height = bigEndian32(&bytes[20]);
    constexpr std::uint32_t kMaxSide = 0x7fffffffu;
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
        return Error{"its PNG header gives an invalid size"};
    return std::pair{static_cast<int>(width), static_cast<int>(height)};
}

bool naturalLess(std::string_view a, std::string_view b) {
    if (const int c = naturalCompare(a, b); c != 0)
        return c < 0;
    // "01" and "1" are equal by value; plain byte order keeps the order total.
    return a < b;
}

// Keeps two forms of the root: root_ as given, for building paths and shortening names in
// messages, and canonicalRoot_ with links followed, for insideRoot to compare against. If the
// links cannot be resolved, the absolute path tidied as text stands in.
Assets::Assets(fs::path root, Diagnostics& diagnostics)
    : root_(std::move(root)), diagnostics_(&diagnostics) {
    std::error_code ec;
    canonicalRoot_ = fs::weakly_canonical(fs::absolute(root_, ec), ec);
    if (ec)
        canonicalRoot_ = fs::absolute(root_, ec).lexically_normal();
}

void Assets::mount(std::string prefix, fs::path folder) {
    prefix += '/';
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    if (ec)
        canonical = fs::absolute(folder, ec).lexically_normal();
    std::erase_if(mounts_, [&](const Mount& m) { return m.prefix == prefix; });
    // Cached answers for paths under the prefix were the old folder's.
    std::erase_if(cache_, [&](const auto& e) { return e.first.rfind(prefix, 0) == 0; });
    std::erase_if(listings_, [&](const auto& e) { return (e.first + '/').rfind(prefix, 0) == 0; });
    mounts_.push_back({std::move(prefix), std::move(folder), std::move(canonical)});
}

std::pair<const fs::path*, std::string_view> Assets::placeOf(std::string_view path) const {
    for (const Mount& m : mounts_)
        if (path.substr(0, m.prefix.size()) == m.prefix)
            return {&m.folder, path.substr(m.prefix.size())};
    return {&root_, path};
}

bool Assets::insideRoot(const fs::path& file) const {
    std::error_code ec;
    const fs::path absolute = fs::absolute(file, ec);
    if (ec)
        return false;
    fs::path canonical;
    const fs::path name = absolute.filename();
    const fs::file_status own = fs::symlink_status(absolute, ec);
    if (!name.empty() && name != "." && name != ".." && !fs::is_symlink(own) &&
        (!ec || own.type() == fs::file_type::not_found)) {
        // A file that is not a link lies where its folder lies. Resolving a path component by
        // component costs a system call per component (a level picture and its variant each:
        // 36 ms for the first list of 1,000 levels), so each folder is resolved once: the assets
        // do not change while the game runs. A link is always followed afresh, below.
        const std::string folder = absolute.parent_path().native();
        auto found = canonicalFolders_.find(folder);
        if (found == canonicalFolders_.end()) {
            fs::path resolved = fs::weakly_canonical(absolute.parent_path(), ec);
            if (ec)
                return false;
            found = canonicalFolders_.emplace(folder, std::move(resolved)).first;
        }
        canonical = found->second / name;
    } else {
        canonical = fs::weakly_canonical(absolute, ec);
        if (ec)
            return false;
    }
    const auto within = [&](const fs::path& folder) {
        return std::mismatch(folder.begin(), folder.end(), canonical.begin(), canonical.end())
                   .first == folder.end();
    };
    return within(canonicalRoot_) ||
           std::any_of(mounts_.begin(), mounts_.end(),
                       [&](const Mount& m) { return within(m.canonical); });
}

Result<fs::path> Assets::resolve(std::string_view path, std::string_view ending,
                                 std::string_view what) const {
    std::string_view problem = pathFormProblem(path);
    fs::path file;
    if (problem.empty()) {
        const auto [base, inside] = placeOf(path);
        std::string name(inside);
        name += ending;
        file = *base / name;
        if (!insideRoot(file))
            problem = "it leads outside the asset folder";
    }
    if (!problem.empty())
        return Error{"refused " + std::string(what) + " path " + quotedName(path) + ": " +
                     std::string(problem)};
    return file;
}

Sprite Assets::loadSprite(std::string_view path) {
    std::string key(path);
    if (const auto found = cache_.find(key); found != cache_.end())
        return found->second;
    Sprite sprite;
    if (const Result<fs::path> file = resolve(path, kPngEnding, "sprite"))
        sprite = makeSprite(key, *file);
    else
        diagnostics_->report(file.error());
    cache_.emplace(std::move(key), sprite);
    return sprite;
}

Sprite Assets::makeSprite(std::string path, const fs::path& file) {
    const Result<std::pair<int, int>> size = readPngSize(file);
    if (!size) {
        diagnostics_->report("cannot load sprite " + quotedName(path) + ": " + size.error() + " (" +
                             quotedName(file.string()) + ")");
        return nullptr;
    }

    auto data = std::make_shared<SpriteData>();
    data->file = file;
    data->pixelWidth = size->first;
    data->pixelHeight = size->second;

    const SpriteMetadata& folder = folderMetadata(file.parent_path());
    const std::string_view baseName = std::string_view(path).substr(path.rfind('/') + 1);
    const SpriteMetadata own = metadataOrReport(
        file.parent_path() / (std::string(baseName) + std::string(kSidecarEnding)));
    data->pixelsPerUnit =
        own.pixelsPerUnit.value_or(folder.pixelsPerUnit.value_or(kDefaultPixelsPerUnit));
    data->pivot = own.pivot.value_or(folder.pivot.value_or(kDefaultPivot));
    // Bounds beyond the picture are the metadata's mistake: the part inside is kept.
    if (const std::optional<Rect> drawn = own.drawn ? own.drawn : folder.drawn) {
        const float x0 = std::clamp(drawn->x, 0.0f, static_cast<float>(size->first));
        const float y0 = std::clamp(drawn->y, 0.0f, static_cast<float>(size->second));
        const float x1 = std::clamp(drawn->x + drawn->width, x0, static_cast<float>(size->first));
        const float y1 = std::clamp(drawn->y + drawn->height, y0, static_cast<float>(size->second));
        if (x1 > x0 && y1 > y0)
            data->drawnPixels = Rect{x0, y0, x1 - x0, y1 - y0};
    }

    const auto [base, inside] = placeOf(path);
    for (const VariantTree& tree : kVariantTrees) { // Smallest first.
        const fs::path copy = *base / tree.folder / (std::string(inside) + std::string(kPngEnding));
        std::error_code ec;
        if (!fs::is_regular_file(copy, ec))
            continue;
        if (insideRoot(copy))
            data->variants.push_back({copy, tree.scale});
        else
            diagnostics_->report("ignored the " + std::string(tree.folder) + " variant of sprite " +
                                 quotedName(path) + ": it leads outside the asset folder");
    }

    data->path = std::move(path);
    return data;
}

const Assets::SpriteMetadata& Assets::folderMetadata(const fs::path& folder) {
    std::string key = folder.generic_string();
    if (const auto found = folderMetadata_.find(key); found != folderMetadata_.end())
        return found->second;
    SpriteMetadata metadata = metadataOrReport(folder / kFolderMetadata);
    return folderMetadata_.emplace(std::move(key), metadata).first->second;
}

Assets::SpriteMetadata Assets::metadataOrReport(const fs::path& file) {
    Result<SpriteMetadata> metadata = readMetadata(file);
    if (metadata)
        return *metadata;
    diagnostics_->report(metadata.error());
    return {};
}

Result<Assets::SpriteMetadata> Assets::readMetadata(const fs::path& file) const {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec)))
        return SpriteMetadata{};

    const auto broken = [&](std::string_view reason) {
        return Error{"ignored sprite metadata " + quotedName(relativeName(file, root_)) + ": " +
                     std::string(reason) + "; its values are not used"};
    };
    if (!insideRoot(file))
        return broken("it leads outside the asset folder");
    const Result<std::string> text = readWholeFile(file, kMaxDataFileBytes);
    if (!text)
        return broken(text.error());

    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded())
        return broken("it is not valid JSON");
    if (!json.is_object())
        return broken("it is not a JSON object");

    // Read as double and range-checked before narrowing: a double beyond float's range does not
    // convert to float.
    const auto asFloat = [](const nlohmann::json& value) -> std::optional<float> {
        if (!value.is_number())
            return std::nullopt;
        const double number = value.get<double>();
        if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
            return std::nullopt;
        return static_cast<float>(number);
    };
    SpriteMetadata metadata;
    for (const auto& [key, value] : json.items()) {
        if (key == "pixelsPerUnit") {
            const std::optional<float> ppu = asFloat(value);
            if (!ppu || *ppu <= 0.0f)
                return broken("\"pixelsPerUnit\" must be a positive number");
            metadata.pixelsPerUnit = ppu;
        } else if (key == "pivot") {
            const bool pair = value.is_array() && value.size() == 2;
            const std::optional<float> x = pair ? asFloat(value[0]) : std::nullopt;
            const std::optional<float> y = pair ? asFloat(value[1]) : std::nullopt;
            if (!x || !y)
                return broken("\"pivot\" must be an array of two numbers");
            metadata.pivot = Vec2{*x, *y};
        } else if (key == "drawn") {
            std::optional<float> v[4];
            if (value.is_array() && value.size() == 4)
                for (std::size_t k = 0; k < 4; ++k)
                    v[k] = asFloat(value[k]);
            if (!v[0] || !v[1] || !v[2] || !v[3] || *v[2] <= 0.0f || *v[3] <= 0.0f)
                return broken("\"drawn\" must be an array of four numbers: x, y and a positive "
                              "width and height");
            metadata.drawn = Rect{*v[0], *v[1], *v[2], *v[3]};
        } else {
            return broken("unknown key " + quotedName(key));
        }
    }
    return metadata;
}

const std::vector<std::string>* Assets::spriteNames(std::string_view path, bool report) {
    if (const auto listed = listings_.find(std::string(path)); listed != listings_.end())
        return &listed->second;
    const Result<fs::path> folder = resolve(path, {}, "folder");
    if (!folder) {
        diagnostics_->report(folder.error());
        return nullptr;
    }
    Result<std::vector<std::string>> names = listFolder(*folder, path);
    if (!names) {
        if (report)
            diagnostics_->report(names.error());
        return nullptr;
    }
    // A map's values stay where they are as it grows: the pointer lasts as long as the lookup.
    return &listings_.emplace(std::string(path), std::move(*names)).first->second;
}

Result<std::vector<std::string>> Assets::listFolder(const fs::path& folder, std::string_view path) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return Error{"cannot list sprites in " + quotedName(path) + ": no such folder (" +
                     quotedName(folder.string()) + ")"};

    std::vector<std::string> names;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path name = it->path().filename();
        std::error_code entryError;
        if (name.extension() != kPngEnding || it->is_directory(entryError))
            continue;
        names.push_back(name.stem().string());
    }
    if (ec)
        return Error{"cannot list sprites in " + quotedName(path) + ": " + ec.message()};
    std::sort(names.begin(), names.end(), naturalLess);
    return names;
}

std::vector<Sprite> Assets::loadAll(std::string_view path) {
    const std::vector<std::string>* names = spriteNames(path, true);
    if (!names)
        return {};
    // Failed entries stay in the list as empty sprites, so that entry i still pairs with the
    // i-th name (difference sprites pair with table rows by position).
    std::vector<Sprite> sprites;
    sprites.reserve(names->size());
    for (const auto& name : *names)
        sprites.push_back(loadSprite(std::string(path) + "/" + name));
    return sprites;
}

// An empty folder and one that cannot be listed both give 0. The names stay cached, so a later
// loadAll does not read the folder again.
std::size_t Assets::countSprites(std::string_view path, bool reportMissing) {
    const auto names = spriteNames(path, reportMissing);
    return names ? names->size() : 0;
}

Result<fs::path> Assets::resolveFile(std::string_view relativePath) {
    Result<fs::path> file = resolve(relativePath, {}, "file");
    if (file) {
        std::error_code ec;
        const fs::file_status status = fs::status(*file, ec);
        if (!fs::is_regular_file(status))
            file = Error{"cannot find file " + quotedName(relativePath) + ": " +
                         (fs::exists(status) ? "it is not a regular file" : "no such file") + " (" +
                         quotedName(file->string()) + ")"};
    }
    if (!file)
        diagnostics_->report(file.error());
    return file;
}

} // namespace platform
