// The zlib streams of level files: zlib's own where the build has it (the desktop), and
// deflate.h's codec where it does not (the browser, the ARM cross build). Both read every
// valid stream; what they write differs in size, not in what it inflates to.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "maker/deflate.h"

namespace maker {

/// `bytes` as a zlib stream; `level` is zlib's (1 to 9), and the codec of our own writes
/// fixed-Huffman blocks whatever it is.
std::string packZlib(std::string_view bytes, int level);

/// As inflateZlib(): the stream at the start of `in` into exactly `size` bytes at `out`.
Inflated unpackZlib(std::string_view in, unsigned char* out, std::size_t size);

} // namespace maker
