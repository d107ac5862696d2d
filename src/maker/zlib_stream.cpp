#include "maker/zlib_stream.h"

#ifdef TWINSIGHT_MAKER_ZLIB
#include <zlib.h>
#endif

namespace maker {

#ifdef TWINSIGHT_MAKER_ZLIB

std::string packZlib(std::string_view bytes, int level) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string deflated(size, '\0');
    compress2(reinterpret_cast<Bytef*>(deflated.data()), &size,
              reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()),
              level);
    deflated.resize(size);
    return deflated;
}

Inflated unpackZlib(std::string_view in, unsigned char* out, std::size_t size) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return {InflateStatus::damaged, 0};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = out;
    z.avail_out = static_cast<uInt>(size);
    const int status = inflate(&z, Z_FINISH);
    Inflated result{InflateStatus::ok, in.size() - z.avail_in};
    if (status == Z_BUF_ERROR && z.avail_out == 0)
        result.status = InflateStatus::overlong; // Full, and the stream goes on.
    else if (status == Z_BUF_ERROR || (status == Z_OK && z.avail_in == 0))
        result.status = InflateStatus::cutShort;
    else if (status != Z_STREAM_END)
        result.status = InflateStatus::damaged;
    else if (z.avail_out != 0)
        result.status = InflateStatus::tooShort;
    inflateEnd(&z);
    return result;
}

#else

std::string packZlib(std::string_view bytes, int) {
    return deflateZlib(bytes);
}

Inflated unpackZlib(std::string_view in, unsigned char* out, std::size_t size) {
    return inflateZlib(in, out, size);
}

#endif

} // namespace maker
