#include "maker/png.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "maker/zlib_stream.h"

namespace maker {

namespace {

constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
constexpr std::uint32_t kMaxChunk = 0x7fffffffu; // The format's own limit.

std::uint32_t read32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

void put32(std::string& out, std::uint32_t v) {
    const char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 8), static_cast<char>(v)};
    out.append(b, 4);
}

std::uint32_t crcOf(std::string_view typeAndData) {
    return crc32Of(typeAndData);
}

void putChunk(std::string& out, std::string_view type, std::string_view data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.append(type);
    out.append(data);
    put32(out, crcOf(std::string_view(out).substr(start)));
}

int paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

/// Writes row `plain` (`n` bytes, `bpp` a pixel) through filter `f` (1 to 4) against the row
/// above, `up` (zeros for the first row), into `out`. The first pixel has no left neighbour,
/// so it is done apart and each loop below is one plain pass (fast in every build, the
/// sanitizers' too).
void filterRow(int f, const unsigned char* plain, const unsigned char* up, std::size_t n,
               std::size_t bpp, unsigned char* out) {
    const std::size_t first = std::min(bpp, n);
    for (std::size_t i = 0; i < first; ++i) {
        const int predicted = f == 1 ? 0 : f == 2 ? up[i] : f == 3 ? up[i] / 2 : paeth(0, up[i], 0);
        out[i] = static_cast<unsigned char>(plain[i] - predicted);
    }
    switch (f) {
    case 1:
        for (std::size_t i = first; i < n; ++i)
            out[i] = static_cast<unsigned char>(plain[i] - plain[i - bpp]);
        break;
    case 2:
        for (std::size_t i = first; i < n; ++i)
            out[i] = static_cast<unsigned char>(plain[i] - up[i]);
        break;
    case 3:
        for (std::size_t i = first; i < n; ++i)
            out[i] = static_cast<unsigned char>(plain[i] - (plain[i - bpp] + up[i]) / 2);
        break;
    default:
        for (std::size_t i = first; i < n; ++i)
            out[i] =
                static_cast<unsigned char>(plain[i] - paeth(plain[i - bpp], up[i], up[i - bpp]));
        break;
    }
}

/// Undoes the row filters of `raw` (each row a filter byte then `stride` bytes) into `out`;
/// false on an unknown filter. One pass a row for its filter, as filterRow() makes them.
bool unfilter(const std::vector<unsigned char>& raw, int rows, std::size_t stride, int bpp,
              std::vector<unsigned char>& out) {
    out.assign(stride * static_cast<std::size_t>(rows), 0);
    const std::vector<unsigned char> zeros(stride, 0);
    const auto step = static_cast<std::size_t>(bpp);
    for (int y = 0; y < rows; ++y) {
        const unsigned char* in = raw.data() + static_cast<std::size_t>(y) * (stride + 1);
        unsigned char* row = out.data() + static_cast<std::size_t>(y) * stride;
        const unsigned char* up = y ? row - stride : zeros.data();
        const int filter = *in++;
        if (filter > 4)
            return false;
        const std::size_t first = std::min(step, stride);
        for (std::size_t i = 0; i < first; ++i) {
            const int predicted = filter <= 1   ? 0
                                  : filter == 2 ? up[i]
                                  : filter == 3 ? up[i] / 2
                                                : paeth(0, up[i], 0);
            row[i] = static_cast<unsigned char>(in[i] + predicted);
        }
        switch (filter) {
        case 0:
            std::copy(in + first, in + stride, row + first);
            break;
        case 1:
            for (std::size_t i = first; i < stride; ++i)
                row[i] = static_cast<unsigned char>(in[i] + row[i - step]);
            break;
        case 2:
            for (std::size_t i = first; i < stride; ++i)
                row[i] = static_cast<unsigned char>(in[i] + up[i]);
            break;
        case 3:
            for (std::size_t i = first; i < stride; ++i)
                row[i] = static_cast<unsigned char>(in[i] + (row[i - step] + up[i]) / 2);
            break;
        default:
            for (std::size_t i = first; i < stride; ++i)
                row[i] =
                    static_cast<unsigned char>(in[i] + paeth(row[i - step], up[i], up[i - step]));
            break;
        }
    }
    return true;
}

/// Inflates `data` into exactly `size` bytes; an error line when it holds less, more, or is
/// damaged.
std::string inflateExactly(const std::string& data, std::vector<unsigned char>& out,
                           std::size_t size) {
    out.assign(size, 0);
    switch (unpackZlib(data, out.data(), size).status) {
    case InflateStatus::ok:
        return {};
    case InflateStatus::overlong:
        return "its pixel data is larger than its size says";
    case InflateStatus::cutShort:
    case InflateStatus::tooShort:
        return "its pixel data is cut short";
    case InflateStatus::damaged:
        break;
    }
    return "its pixel data is damaged";
}

} // namespace

Result<Png> readPng(std::string_view bytes, const PngLimits& limits) {
    const auto fail = [](const std::string& why) { return Error{why}; };
    if (bytes.size() < kSignature.size() || bytes.substr(0, kSignature.size()) != kSignature)
        return fail("it is not a PNG picture");
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t at = kSignature.size();
    Png png;
    int width = 0, height = 0, channels = 0;
    bool sawHeader = false, sawEnd = false, inData = false, dataDone = false;
    std::string compressed;
    while (!sawEnd) {
        if (bytes.size() - at < 12)
            return fail("it is cut short");
        const std::uint32_t length = read32(data + at);
        if (length > kMaxChunk || length > bytes.size() - at - 12)
            return fail("it is cut short (a chunk runs past its end)");
        const std::string type(bytes.substr(at + 4, 4));
        const std::string_view body = bytes.substr(at + 8, length);
        // The name is judged first: only a name of four letters may be quoted in a message.
        for (const char c : type)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
                return fail("it has a chunk with an invalid name");
        if (crcOf(bytes.substr(at + 4, 4 + length)) != read32(data + at + 8 + length))
            return fail("its chunk \"" + type + "\" is damaged (the checksum does not match)");
        at += 12 + length;
        if (!sawHeader && type != "IHDR")
            return fail("it does not begin with a picture header");
        if (inData && type != "IDAT")
            dataDone = true;
        if (type == "IHDR") {
            if (sawHeader || length != 13)
                return fail("its picture header is malformed");
            sawHeader = true;
            const auto* h = reinterpret_cast<const unsigned char*>(body.data());
            const std::uint32_t w = read32(h), hh = read32(h + 4);
            if (w == 0 || hh == 0)
                return fail("its picture has no pixels");
            if (w > static_cast<std::uint32_t>(limits.maxWidth) ||
                hh > static_cast<std::uint32_t>(limits.maxHeight))
                return fail("its picture is " + std::to_string(w) + " x " + std::to_string(hh) +
                            " pixels, more than the " + std::to_string(limits.maxWidth) + " x " +
                            std::to_string(limits.maxHeight) + " taken");
            if (std::uint64_t{w} * hh * 4 > limits.maxDecodedBytes)
                return fail("its picture is " + std::to_string(w) + " x " + std::to_string(hh) +
                            " pixels, more than the " +
                            std::to_string(limits.maxDecodedBytes >> 20) + " MB taken");
            if (h[8] != 8 || (h[9] != 2 && h[9] != 6) || h[10] != 0 || h[11] != 0 || h[12] != 0)
                return fail("its kind of PNG (bit depth, colour type or interlacing) is not one "
                            "a level is saved in");
            width = static_cast<int>(w);
            height = static_cast<int>(hh);
            channels = h[9] == 6 ? 4 : 3;
        } else if (type == "IDAT") {
            if (dataDone)
                return fail("its pixel data is split by other chunks");
            inData = true;
            if (compressed.size() + length > limits.maxDecodedBytes + (1u << 20))
                return fail("its pixel data is larger than its size allows");
            compressed.append(body);
        } else if (type == "IEND") {
            sawEnd = true;
        } else if (type[0] >= 'A' && type[0] <= 'Z') {
            if (type != "PLTE")
                return fail("it has a critical chunk \"" + type + "\" a level file never has");
        } else if (type[1] >= 'a' && type[1] <= 'z') {
            png.chunks.emplace_back(type, std::string(body));
        }
    }
    if (!inData)
        return fail("it has no pixel data");
    const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    std::vector<unsigned char> raw, pixels;
    if (std::string why =
            inflateExactly(compressed, raw, (stride + 1) * static_cast<std::size_t>(height));
        !why.empty())
        return fail(why);
    if (!unfilter(raw, height, stride, channels, pixels))
        return fail("its pixel data uses an unknown filter");
    if (channels == 4) {
        png.image.width = width;
        png.image.height = height;
        png.image.rgba = std::move(pixels);
    } else {
        png.image = Image(width, height);
        const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        const unsigned char* p = pixels.data();
        std::uint8_t* q = png.image.rgba.data();
        for (std::size_t i = 0; i < n; ++i, p += 3, q += 4) {
            std::copy(p, p + 3, q);
            q[3] = 255;
        }
    }
    return png;
}

std::string writePng(const Image& image, bool alpha,
                     const std::vector<std::pair<std::string, std::string>>& chunks) {
    const int channels = alpha ? 4 : 3;
    const std::size_t stride =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(channels);
    std::vector<unsigned char> rows(static_cast<std::size_t>(image.height) * (stride + 1));
    std::vector<unsigned char> plain(stride), prev(stride, 0), trial(stride);
    const auto bpp = static_cast<std::size_t>(channels);
    const auto magnitude = [](const unsigned char* bytes, std::size_t n) {
        long sum = 0;
        for (std::size_t i = 0; i < n; ++i)
            sum += bytes[i] < 128 ? bytes[i] : 256 - bytes[i];
        return sum;
    };
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* pixels = image.at(0, y);
        if (alpha)
            std::copy(pixels, pixels + stride, plain.begin());
        else
            for (std::size_t x = 0; x < static_cast<std::size_t>(image.width); ++x)
                std::copy(pixels + x * 4, pixels + x * 4 + 3,
                          plain.begin() + static_cast<std::ptrdiff_t>(x * 3));
        // Each row takes the filter whose output has the least sum of magnitudes (the first
        // of equals).
        unsigned char* out = rows.data() + static_cast<std::size_t>(y) * (stride + 1);
        std::copy(plain.begin(), plain.end(), out + 1);
        long bestScore = magnitude(plain.data(), stride);
        out[0] = 0;
        for (int f = 1; f <= 4; ++f) {
            filterRow(f, plain.data(), prev.data(), stride, bpp, trial.data());
            const long score = magnitude(trial.data(), stride);
            if (score < bestScore) {
                bestScore = score;
                out[0] = static_cast<unsigned char>(f);
                std::copy(trial.begin(), trial.end(), out + 1);
            }
        }
        std::swap(prev, plain);
    }
    const std::string deflated =
        packZlib({reinterpret_cast<const char*>(rows.data()), rows.size()}, 6);

    std::string out(kSignature);
    std::string header;
    put32(header, static_cast<std::uint32_t>(image.width));
    put32(header, static_cast<std::uint32_t>(image.height));
    header += std::string{'\x08', static_cast<char>(alpha ? 6 : 2), '\0', '\0', '\0'};
    putChunk(out, "IHDR", header);
    for (const auto& [type, data] : chunks)
        putChunk(out, type, data);
    putChunk(out, "IDAT", deflated);
    putChunk(out, "IEND", "");
    return out;
}

} // namespace maker
