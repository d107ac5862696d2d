// A small zlib stream codec of our own, for the builds that have no zlib (the browser and the
// ARM cross build): a bounded inflate of every block type (stored, fixed and dynamic Huffman)
// into a buffer of a size known in advance, and a writer of stored or fixed-Huffman blocks.
// zlib_stream.h picks zlib where the build has it and this codec where it does not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace maker {

/// Adler-32 of `bytes`, as a zlib stream ends with it.
std::uint32_t adler32(std::string_view bytes);
/// CRC-32 of `bytes` (the polynomial of PNG's chunks and of gzip).
std::uint32_t crc32Of(std::string_view bytes);

enum class InflateStatus {
    ok,       // The stream ended, its checksum matched and it filled the buffer exactly.
    overlong, // It holds more than the buffer takes.
    cutShort, // The input ends before the stream does.
    tooShort, // The stream ended, whole, before the buffer was full.
    damaged,  // A bad header, block type, code, length, distance or checksum.
};

struct Inflated {
    InflateStatus status = InflateStatus::damaged;
    std::size_t consumed = 0; // Input bytes of the stream, its checksum included (when ok).
};

/// Inflates the zlib stream at the start of `in` into `out`, which must be filled exactly
/// (`size` bytes). Never writes past `out + size` nor reads past `in`; a distance that reaches
/// before the first byte written is damage. Work is linear in the input and the output.
Inflated inflateZlib(std::string_view in, unsigned char* out, std::size_t size);

enum class DeflateBlocks {
    stored, // The bytes as they are, in blocks of up to 65,535.
    fixed,  // One block of the format's fixed Huffman codes over a greedy LZ77 search.
};

/// `bytes` as a zlib stream (no preset dictionary). The same input gives the same bytes.
std::string deflateZlib(std::string_view bytes, DeflateBlocks blocks = DeflateBlocks::fixed);

} // namespace maker
