// The zlib stream codec of our own against zlib: the first four bytes are the size to inflate
// to (at most 1 MiB), the rest a stream. Ours gives a whole output exactly when zlib does, and
// the same bytes; it never reads or writes out of bounds. What it writes, it reads back.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <zlib.h>

#include "maker/deflate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    const std::size_t out =
        (std::size_t{data[0]} | (std::size_t{data[1]} << 8) | (std::size_t{data[2]} << 16)) &
        ((std::size_t{1} << 20) - 1);
    const std::string_view stream(reinterpret_cast<const char*>(data) + 4, size - 4);

    std::string ours(out, '\0');
    const maker::Inflated r =
        maker::inflateZlib(stream, reinterpret_cast<unsigned char*>(ours.data()), out);
    if (r.consumed > stream.size())
        std::abort();
    std::string theirs(out, '\0');
    uLongf length = static_cast<uLongf>(out);
    const bool zlibWhole = uncompress(reinterpret_cast<Bytef*>(theirs.data()), &length,
                                      reinterpret_cast<const Bytef*>(stream.data()),
                                      static_cast<uLong>(stream.size())) == Z_OK &&
                           length == out;
    if ((r.status == maker::InflateStatus::ok) != zlibWhole || (zlibWhole && ours != theirs))
        std::abort();

    for (const auto blocks : {maker::DeflateBlocks::stored, maker::DeflateBlocks::fixed}) {
        const std::string packed = maker::deflateZlib(stream, blocks);
        std::string back(stream.size(), '\0');
        if (maker::inflateZlib(packed, reinterpret_cast<unsigned char*>(back.data()), back.size())
                    .status != maker::InflateStatus::ok ||
            back != stream)
            std::abort();
    }
    return 0;
}
