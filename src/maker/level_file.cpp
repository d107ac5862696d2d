#include "maker/level_file.h"

#include "maker/fairness.h"
#include "maker/png.h"
#include "maker/zlib_stream.h"

namespace maker {

namespace {

// The chunk's layout, big-endian:
//   "TSLV", version (1 byte), seed (8), count (1),
//   count x {kind (1), x (2), y (2), sprite width (2), sprite height (2)},
//   every sprite's RGBA pixels in order, as one zlib stream.
constexpr std::string_view kChunkType = "tsLV"; // Ancillary, private, not safe to copy.
constexpr std::string_view kMagic = "TSLV";
constexpr std::uint8_t kVersion = 1;
constexpr std::size_t kEntryBytes = 9;
constexpr std::size_t kHeadBytes = 4 + 1 + 8 + 1;

void put(std::string& out, std::uint64_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

std::uint64_t get(std::string_view in, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)]);
    return v;
}

Result<Level> refuse(const std::string& why) {
    return Error{"the file is not a level to play: " + why};
}

} // namespace

std::string exportLevel(const Level& level) {
    std::string chunk(kMagic);
    put(chunk, kVersion, 1);
    put(chunk, level.seed, 8);
    put(chunk, level.differences.size(), 1);
    std::string pixels;
    for (const Difference& d : level.differences) {
        put(chunk, static_cast<std::uint8_t>(d.kind), 1);
        put(chunk, static_cast<std::uint64_t>(d.x), 2);
        put(chunk, static_cast<std::uint64_t>(d.y), 2);
        put(chunk, static_cast<std::uint64_t>(d.sprite.width), 2);
        put(chunk, static_cast<std::uint64_t>(d.sprite.height), 2);
        pixels.append(d.sprite.rgba.begin(), d.sprite.rgba.end());
    }
    chunk += packZlib(pixels, 9);
    return writePng(level.picture, false, {{std::string(kChunkType), chunk}});
}

Result<Level> importLevel(std::string_view bytes) {
    if (bytes.size() > kMaxLevelFileBytes)
        return refuse("it is larger than " + std::to_string(kMaxLevelFileBytes >> 20) + " MB");
    PngLimits limits;
    limits.maxWidth = kPictureWidth;
    limits.maxHeight = kPictureHeight;
    limits.maxDecodedBytes = std::uint64_t{kPictureWidth} * kPictureHeight * 4;
    Result<Png> png = readPng(bytes, limits);
    if (!png)
        return refuse(png.error());
    if (png->image.width != kPictureWidth || png->image.height != kPictureHeight)
        return refuse("its picture is " + std::to_string(png->image.width) + " x " +
                      std::to_string(png->image.height) + " pixels, not " +
                      std::to_string(kPictureWidth) + " x " + std::to_string(kPictureHeight));
    const std::string* chunk = nullptr;
    for (const auto& [type, data] : png->chunks)
        if (type == kChunkType) {
            if (chunk)
                return refuse("it carries two levels");
            chunk = &data;
        }
    if (!chunk)
        return refuse("it is a picture that carries no level");
    const std::string_view c(*chunk);
    if (c.size() < kHeadBytes || c.substr(0, 4) != kMagic)
        return refuse("its level data is malformed");
    if (get(c, 4, 1) != kVersion)
        return refuse("its level data is of version " + std::to_string(get(c, 4, 1)) +
                      ", and this game reads version " + std::to_string(kVersion));
    Level level;
    level.seed = get(c, 5, 8);
    const auto count = static_cast<std::size_t>(get(c, 13, 1));
    if (count < static_cast<std::size_t>(kFewestDifferences) || count > kDifferenceCount)
        return refuse("it has " + std::to_string(count) + " differences, not " +
                      std::to_string(kFewestDifferences) + " to " +
                      std::to_string(kDifferenceCount));
    if (c.size() < kHeadBytes + count * kEntryBytes)
        return refuse("its level data is cut short");
    std::size_t total = 0;
    // A sprite no larger than a quarter of the picture: a fair difference covers 3 % at most.
    constexpr std::size_t kMostSpritePixels = std::size_t{kPictureWidth} * kPictureHeight / 4;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = kHeadBytes + i * kEntryBytes;
        Difference d;
        const auto kind = static_cast<std::uint8_t>(get(c, at, 1));
        const auto x = static_cast<int>(get(c, at + 1, 2)), y = static_cast<int>(get(c, at + 3, 2));
        const auto w = static_cast<int>(get(c, at + 5, 2)), h = static_cast<int>(get(c, at + 7, 2));
        const std::string which = "difference " + std::to_string(i + 1);
        if (kind < 1 || kind > kLastEditKind)
            return refuse(which + " is of an unknown kind (" + std::to_string(kind) + ")");
        if (w <= 0 || h <= 0 || w % 8 || h % 8 ||
            static_cast<std::size_t>(w) * static_cast<std::size_t>(h) > kMostSpritePixels)
            return refuse(which + " has a sprite of " + std::to_string(w) + " x " +
                          std::to_string(h) + " pixels");
        const int left = x * kPixelsPerUnit - w / 2, top = y * kPixelsPerUnit - h / 2;
        if (left < 0 || top < 0 || left + w > kPictureWidth || top + h > kPictureHeight)
            return refuse(which + " lies outside the picture");
        d.kind = static_cast<EditKind>(kind);
        d.x = x;
        d.y = y;
        d.sprite.width = w;
        d.sprite.height = h;
        total += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
        level.differences.push_back(std::move(d));
    }
    // Bounded by the checks above: five sprites of a quarter picture each, 10 MB at most.
    std::string pixels(total, '\0');
    const std::string_view packed = c.substr(kHeadBytes + count * kEntryBytes);
    const Inflated unpacked =
        unpackZlib(packed, reinterpret_cast<unsigned char*>(pixels.data()), pixels.size());
    const bool exact = unpacked.status == InflateStatus::ok && unpacked.consumed == packed.size();
    if (!exact)
        return refuse("its sprites are damaged or not the size given");
    std::size_t at = 0;
    for (Difference& d : level.differences) {
        const std::size_t n = static_cast<std::size_t>(d.sprite.width) *
                              static_cast<std::size_t>(d.sprite.height) * 4;
        d.sprite.rgba.assign(pixels.begin() + static_cast<std::ptrdiff_t>(at),
                             pixels.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    }
    level.picture = std::move(png->image);
    if (const auto problems = judgeLevel(level); !problems.empty())
        return refuse("its level is not fair: " + problems.front());
    return level;
}

} // namespace maker
