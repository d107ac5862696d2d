// Level files: a made level goes out and comes back byte for byte, and the importer refuses a
// table of bad and hostile files with one line each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maker/deflate.h"
#include "maker/level_file.h"
#include "maker/maker.h"
#include "maker/png.h"
#include "scene.h"

namespace {

using maker::Level;

const Level& madeLevel() {
    static const Level level = [] {
        auto made = maker::makeLevel(maker_test::scene(), {});
        return made.ok() ? made->level : Level{};
    }();
    return level;
}

std::string put32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

std::string chunk(const std::string& type, const std::string& data) {
    const std::string body = type + data;
    const auto crc = maker::crc32Of(body);
    return put32(static_cast<std::uint32_t>(data.size())) + body + put32(crc);
}

/// A PNG signature and a well-formed header of `w` x `h` RGB pixels, then `rest`.
std::string headerOnly(std::uint32_t w, std::uint32_t h, const std::string& rest = "") {
    return std::string("\x89PNG\r\n\x1a\n", 8) +
           chunk("IHDR", put32(w) + put32(h) + std::string("\x08\x02\0\0\0", 5)) + rest;
}

const std::string& goodFile() {
    static const std::string file = maker::exportLevel(madeLevel());
    return file;
}

/// The level's file with its level chunk (written right after the 33 bytes of signature and
/// header) changed by `edit`; the picture's pixels stay as they are.
template <class Edit>
std::string withChunk(Edit edit) {
    const std::string& file = goodFile();
    constexpr std::size_t kAt = 33;
    const auto length =
        static_cast<std::size_t>((static_cast<unsigned char>(file.at(kAt)) << 24) |
                                 (static_cast<unsigned char>(file.at(kAt + 1)) << 16) |
                                 (static_cast<unsigned char>(file.at(kAt + 2)) << 8) |
                                 static_cast<unsigned char>(file.at(kAt + 3)));
    std::string data = file.substr(kAt + 8, length);
    edit(data);
    return file.substr(0, kAt) + chunk("tsLV", data) + file.substr(kAt + 12 + length);
}

TEST(LevelFile, RoundTripsByteForByte) {
    const Level& level = madeLevel();
    ASSERT_GE(level.differences.size(), 3u);
    const std::string& file = goodFile();
    const auto back = maker::importLevel(file);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_TRUE(*back == level);
    EXPECT_EQ(maker::exportLevel(*back), file);
    // To anything else it is the picture.
    const auto png = maker::readPng(file);
    ASSERT_TRUE(png.ok());
    EXPECT_TRUE(png->image == level.picture);
}

TEST(LevelFile, PngRoundTripsWithAlpha) {
    maker::Image image = maker_test::scene(300, 200);
    image.at(5, 5)[3] = 17;
    const auto back = maker::readPng(maker::writePng(image, true));
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_TRUE(back->image == image);
}

TEST(LevelFile, RefusesBadAndHostileFilesWithOneLine) {
    const std::string& good = goodFile();
    std::string flipped = good;
    flipped.at(flipped.size() / 2) = static_cast<char>(flipped[flipped.size() / 2] ^ 0x40);
    // The first chunk's name (after the signature and its length) with a line break in it.
    std::string brokenName = good;
    brokenName.replace(12, 4, "IH\r\n");
    const auto setByte = [](std::size_t at, char v) {
        return [=](std::string& d) { d.at(at) = v; };
    };
    struct Case {
        const char* name;
        std::string file;
        const char* says;
    };
    const Case cases[] = {
        {"empty", "", "not a PNG"},
        {"text", "hello, this is no picture", "not a PNG"},
        {"signature only", good.substr(0, 8), "cut short"},
        {"cut in half", good.substr(0, good.size() / 2), "cut short"},
        {"a byte flipped", flipped, "damaged"},
        {"a chunk name with a line break", brokenName, "invalid name"},
        {"30,000 square header", headerOnly(30000, 30000), "more than the 1440 x 1400"},
        {"40,000 square header", headerOnly(40000, 40000), "more than the 1440 x 1400"},
        {"no pixels", headerOnly(0, 5), "no pixels"},
        {"header only", headerOnly(1440, 1400, chunk("IEND", "")), "no pixel data"},
        {"a plain picture", maker::writePng(madeLevel().picture, false), "carries no level"},
        {"a small picture", maker::writePng(maker_test::scene(64, 64), false, {{"tsLV", "TSLV"}}),
         "64 x 64"},
        {"two levels", maker::writePng(madeLevel().picture, false, {{"tsLV", "x"}, {"tsLV", "y"}}),
         "two levels"},
        {"bad magic", withChunk(setByte(0, 'X')), "malformed"},
        {"newer version", withChunk(setByte(4, 9)), "version 9"},
        {"nine differences", withChunk(setByte(13, 9)), "has 9 differences"},
        {"one difference", withChunk(setByte(13, 1)), "has 1 differences"},
        {"unknown kind", withChunk(setByte(14, 7)), "unknown kind (7)"},
        {"outside the picture", withChunk([](std::string& d) { d.at(15) = 0x7f; }), "outside"},
        {"sprite not in eighths", withChunk(setByte(20, 9)), "has a sprite of"},
        {"huge sprite", withChunk([](std::string& d) {
             d.at(19) = 0x05;
             d.at(20) = static_cast<char>(0xa0);
             d.at(21) = 0x05;
             d.at(22) = 0x78;
         }),
         "has a sprite of"},
        {"sprites cut short", withChunk([](std::string& d) { d.resize(d.size() - 40); }),
         "sprites are damaged"},
        {"entries cut short", withChunk([](std::string& d) { d.resize(20); }), "cut short"},
        {"unfair: two on one place", withChunk([](std::string& d) {
             // The second difference's point set to the first's.
             for (int k = 0; k < 4; ++k)
                 d.at(static_cast<std::size_t>(24 + k)) = d.at(static_cast<std::size_t>(15 + k));
         }),
         "not fair"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto level = maker::importLevel(c.file);
        ASSERT_FALSE(level.ok());
        EXPECT_NE(level.error().find(c.says), std::string::npos) << level.error();
        EXPECT_EQ(level.error().find('\n'), std::string::npos);
    }
}

} // namespace
