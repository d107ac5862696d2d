// The zlib stream codec of our own against zlib itself: zlib's streams of every block type read
// by ours, ours read by zlib, and truncated, overlong and damaged streams refused as zlib
// refuses them.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <zlib.h>

#include "maker/deflate.h"
#include "maker/image.h"
#include "scene.h"

namespace {

using maker::InflateStatus;

/// zlib's stream of `bytes` at `level` with `strategy`.
std::string zlibDeflate(const std::string& bytes, int level, int strategy = Z_DEFAULT_STRATEGY) {
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, 15, 8, strategy), Z_OK);
    std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

/// What zlib makes of `stream` into exactly `size` bytes: the bytes, or nothing on an error.
std::optional<std::string> zlibInflate(const std::string& stream, std::size_t size) {
    std::string out(size, '\0');
    uLongf length = static_cast<uLongf>(size);
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                   reinterpret_cast<const Bytef*>(stream.data()),
                   static_cast<uLong>(stream.size())) != Z_OK ||
        length != size)
        return std::nullopt;
    return out;
}

maker::Inflated ours(const std::string& stream, std::string& out, std::size_t size) {
    out.assign(size, '\0');
    return maker::inflateZlib(stream, reinterpret_cast<unsigned char*>(out.data()), size);
}

/// The type of the first block of a zlib stream (0 stored, 1 fixed, 2 dynamic).
int firstBlockType(const std::string& stream) {
    return (static_cast<unsigned char>(stream.at(2)) >> 1) & 3;
}

struct Sample {
    const char* name;
    std::string bytes;
};

std::vector<Sample> samples() {
    std::mt19937 random(7);
    std::string noise(200000, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    // A run-free block repeated from far back: distances near the window's 32 KiB.
    std::string far(30000, '\0');
    for (char& c : far)
        c = static_cast<char>(random() % 7);
    far += far + far;
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "the cat sat on the mat " + std::to_string(i % 37) + "\n";
    const maker::Image picture = maker_test::scene(300, 200);
    const std::string pixels(picture.rgba.begin(), picture.rgba.end());
    return {{"empty", ""},
            {"one byte", "x"},
            {"a run", std::string(100000, 'a')},
            {"noise", noise},
            {"far repeats", far},
            {"text", text},
            {"a picture's pixels", pixels}};
}

TEST(Deflate, ReadsZlibStreamsOfEveryBlockType) {
    struct Way {
        int level, strategy, blockType;
    };
    const Way ways[] = {{0, Z_DEFAULT_STRATEGY, 0},
                        {9, Z_FIXED, 1},
                        {1, Z_DEFAULT_STRATEGY, 2},
                        {6, Z_DEFAULT_STRATEGY, 2},
                        {9, Z_DEFAULT_STRATEGY, 2},
                        {6, Z_HUFFMAN_ONLY, 2},
                        {6, Z_RLE, 2}};
    for (const Sample& s : samples())
        for (const Way& w : ways) {
            SCOPED_TRACE(std::string(s.name) + ", level " + std::to_string(w.level) +
                         ", strategy " + std::to_string(w.strategy));
            const std::string stream = zlibDeflate(s.bytes, w.level, w.strategy);
            // zlib stores noise whatever it is asked.
            if (s.bytes.size() > 1000 && std::string(s.name) != "noise") {
                EXPECT_EQ(firstBlockType(stream), w.blockType);
            }
            std::string out;
            const maker::Inflated r = ours(stream, out, s.bytes.size());
            EXPECT_EQ(r.status, InflateStatus::ok);
            EXPECT_EQ(r.consumed, stream.size());
            EXPECT_TRUE(out == s.bytes);
        }
}

TEST(Deflate, WritesStreamsZlibReads) {
    for (const Sample& s : samples())
        for (const auto blocks : {maker::DeflateBlocks::stored, maker::DeflateBlocks::fixed}) {
            SCOPED_TRACE(s.name);
            const std::string stream = maker::deflateZlib(s.bytes, blocks);
            EXPECT_EQ(firstBlockType(stream), blocks == maker::DeflateBlocks::stored ? 0 : 1);
            EXPECT_EQ(zlibInflate(stream, s.bytes.size()), s.bytes);
            std::string out;
            EXPECT_EQ(ours(stream, out, s.bytes.size()).status, InflateStatus::ok);
            EXPECT_TRUE(out == s.bytes);
        }
    // Repeats compress: the fixed codes with matches, not literals alone.
    EXPECT_LT(maker::deflateZlib(std::string(100000, 'a')).size(), 1000u);
    EXPECT_EQ(maker::adler32("Wikipedia"), 0x11e60398u);
    EXPECT_EQ(maker::crc32Of("123456789"), 0xcbf43926u);
}

TEST(Deflate, RefusesTruncatedAndMissizedStreams) {
    const std::string text = samples()[5].bytes;
    for (const std::string& stream : {zlibDeflate(text, 0), zlibDeflate(text, 9, Z_FIXED),
                                      zlibDeflate(text, 9), maker::deflateZlib(text)}) {
        SCOPED_TRACE(firstBlockType(stream));
        std::string out;
        // Every prefix is cut short: a stream shorter by any amount never reads as whole.
        for (std::size_t n = 0; n < stream.size(); n += 1 + n / 64)
            ASSERT_EQ(ours(stream.substr(0, n), out, text.size()).status, InflateStatus::cutShort)
                << n << " of " << stream.size() << " bytes";
        EXPECT_EQ(ours(stream.substr(0, stream.size() - 1), out, text.size()).status,
                  InflateStatus::cutShort);
        // Room for one byte less refuses, with nothing written past it (the sanitizers see).
        EXPECT_EQ(ours(stream, out, text.size() - 1).status, InflateStatus::overlong);
        EXPECT_EQ(ours(stream, out, text.size() + 1).status, InflateStatus::tooShort);
        // What follows a whole stream is the caller's to judge.
        const maker::Inflated r = ours(stream + "tail", out, text.size());
        EXPECT_EQ(r.status, InflateStatus::ok);
        EXPECT_EQ(r.consumed, stream.size());
    }
}

/// Bits of a hand-made stream, least significant first, after a zlib header; Huffman codes are
/// given as the format writes them, most significant bit first.
class Bits {
public:
    Bits& put(std::uint32_t value, int bits) {
        for (int i = 0; i < bits; ++i)
            bit((value >> i) & 1);
        return *this;
    }
    Bits& code(std::uint32_t code, int bits) {
        for (int i = bits - 1; i >= 0; --i)
            bit((code >> i) & 1);
        return *this;
    }
    std::string bytes(const std::string& tail = "") const { return "\x78\x01" + out_ + tail; }

private:
    void bit(unsigned b) {
        if (n_ % 8 == 0)
            out_.push_back('\0');
        out_.back() = static_cast<char>(out_.back() | (b << (n_ % 8)));
        ++n_;
    }
    std::string out_;
    int n_ = 0;
};

TEST(Deflate, RefusesDamagedStreamsAsZlibDoes) {
    std::string badChecksum = maker::deflateZlib("hello hello hello");
    badChecksum.back() = static_cast<char>(badChecksum.back() ^ 1);
    const Bits fixed = Bits().put(1, 1).put(1, 2); // The last block, of fixed codes.
    struct Case {
        const char* name;
        std::string stream;
        std::size_t size;
    };
    const Case cases[] = {
        {"not deflate", std::string("\x77\x09", 2) + maker::deflateZlib("a").substr(2), 1},
        {"a header check that fails",
         std::string("\x78\x02", 2) + maker::deflateZlib("a").substr(2), 1},
        {"a preset dictionary",
         std::string("\x78\x20", 2) + "\0\0\0\0" + maker::deflateZlib("a").substr(2), 1},
        {"a window over 32 KiB", std::string("\x88\x1c", 2) + maker::deflateZlib("a").substr(2), 1},
        {"block type 3", Bits().put(1, 1).put(3, 2).bytes(), 1},
        {"a stored length not matching its complement",
         Bits().put(1, 1).put(0, 2).bytes(std::string("\x01\x00\x00\x00x", 5)), 1},
        {"a distance before the start", Bits(fixed).code(1, 7).code(0, 5).code(0, 7).bytes(), 3},
        {"length symbol 286", Bits(fixed).code(0xc6, 8).bytes(), 1},
        {"distance symbol 30",
         Bits(fixed).code(0x30 + 'a', 8).code(1, 7).code(30, 5).code(0, 7).bytes(), 4},
        {"a checksum that does not match", badChecksum, 17},
        // Dynamic blocks: 257 literal/length and one distance lengths, then four code-length
        // lengths (for 16, 17, 18 and 0), each of one bit: four codes of one bit.
        {"an over-subscribed code",
         Bits()
             .put(1, 1)
             .put(2, 2)
             .put(0, 5)
             .put(0, 5)
             .put(0, 4)
             .put(1, 3)
             .put(1, 3)
             .put(1, 3)
             .put(1, 3)
             .bytes(),
         1},
        // Codes of one bit for 0 and 16: the first length repeats the one before it.
        {"a repeat with nothing before it",
         Bits()
             .put(1, 1)
             .put(2, 2)
             .put(0, 5)
             .put(0, 5)
             .put(0, 4)
             .put(1, 3)
             .put(0, 3)
             .put(0, 3)
             .put(1, 3)
             .code(1, 1)
             .put(0, 2)
             .bytes(),
         1},
        // Codes of one bit for 0 and 18: 138 + 120 zeros, past the 258 lengths asked for.
        {"lengths that run past their count",
         Bits()
             .put(1, 1)
             .put(2, 2)
             .put(0, 5)
             .put(0, 5)
             .put(0, 4)
             .put(0, 3)
             .put(0, 3)
             .put(1, 3)
             .put(1, 3)
             .code(1, 1)
             .put(127, 7)
             .code(1, 1)
             .put(110, 7)
             .bytes(),
         1},
        // Codes of one bit for 0 and 18: every length zero, the end of block's too.
        {"no end-of-block code",
         Bits()
             .put(1, 1)
             .put(2, 2)
             .put(0, 5)
             .put(0, 5)
             .put(0, 4)
             .put(0, 3)
             .put(0, 3)
             .put(1, 3)
             .put(1, 3)
             .code(1, 1)
             .put(127, 7)
             .code(1, 1)
             .put(109, 7)
             .bytes(),
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out;
        EXPECT_EQ(ours(c.stream, out, c.size).status, InflateStatus::damaged);
        EXPECT_FALSE(zlibInflate(c.stream, c.size).has_value());
    }
}

} // namespace
