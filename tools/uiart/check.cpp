/*
 * Verifies a folder of sprites against the table that sprites() returns. checkFolder runs
 * checkSprite on each entry, then checks the folder's own metadata file. checkSprite looks at the
 * PNG header before it decodes the image, then tests the pixels, then the sidecar. Problems travel
 * as strings, with an empty one meaning none, and the first problem found ends the check. The text
 * from pixelsPerUnitJson has the form that metadataProblem accepts.
 */
#include "check.h"

#include <cairo.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace uiart {
namespace {

// colourType starts at -1 because 0 is a real PNG colour type, greyscale.
struct PngHeader {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int colourType = -1;
    int bitDepth = 0;
};

// PNG stores integers with the high byte first, whatever the host's order: bytes 0, 0, 2, 88 give
// 2 * 256 + 88 = 600. Each byte is widened before the shift so that a high byte of 128 or more
// does not run into the sign bit of an int.
std::uint32_t bigEndian(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 |
           std::uint32_t{p[3]};
}

/// Reads the signature and the IHDR chunk; empty `problem` when they are sound.
PngHeader readHeader(const fs::path& file, std::string& problem) {
    std::ifstream in(file, std::ios::binary);
    // The 29 bytes are the 8-byte signature, the chunk's length and type at 4 bytes each, and the
    // 13 bytes of IHDR data. A shorter file makes the read fail and is reported as not a PNG.
    std::array<unsigned char, 29> b{};
    in.read(reinterpret_cast<char*>(b.data()), b.size());
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!in || !std::equal(std::begin(kSignature), std::end(kSignature), b.begin()) ||
        std::string(b.begin() + 12, b.begin() + 16) != "IHDR") {
        problem = "is not a PNG file";
        return {};
    }
    // In the file the bit depth (byte 24) comes before the colour type (byte 25); the struct has
    // them the other way round.
    return {bigEndian(&b[16]), bigEndian(&b[20]), b[25], b[24]};
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

/// Premultiplied ARGB of pixel (x, y).
std::uint32_t at(cairo_surface_t* s, int x, int y) {
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    // Cairo keeps each pixel as a native-endian word, so alpha is the top byte on any host and
    // callers get it with a shift by 24. Nothing checks x and y here; they must lie inside the
    // image.
    return *reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride +
                                                   static_cast<std::ptrdiff_t>(x) * 4);
}

// Adds up the differences of the four channels, alpha included, so the result runs from 0 to 1020.
// For example, 0x99000000 and 0x90000010 differ by 9 + 16 = 25.
int channelDistance(std::uint32_t p, std::uint32_t q) {
    int sum = 0;
    for (int shift = 0; shift < 32; shift += 8)
        sum +=
            std::abs(static_cast<int>((p >> shift) & 255) - static_cast<int>((q >> shift) & 255));
    return sum;
}

/// The mean distance, over all rows, between column `a` and column `b`.
double columnDistance(cairo_surface_t* s, int a, int b) {
    const int h = cairo_image_surface_get_height(s);
    double sum = 0;
    for (int y = 0; y < h; ++y)
        sum += channelDistance(at(s, a, y), at(s, b, y));
    return sum / h;
}

// Visibility is required of every sprite; the remaining tests run only for the bits set in traits.
std::string pixelProblem(cairo_surface_t* s, unsigned traits) {
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    bool visible = false;
    for (int y = 0; y < h && !visible; ++y)
        for (int x = 0; x < w && !visible; ++x)
            visible = (at(s, x, y) >> 24) != 0;
    if (!visible)
        return "is fully transparent";
    if (traits & kClearCorners)
        for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
            if ((at(s, x, y) >> 24) != 0)
                return "has a visible corner pixel at (" + std::to_string(x) + ", " +
                       std::to_string(y) + "); it should be transparent there";
    if ((traits & kClearCentre) && (at(s, w / 2, h / 2) >> 24) != 0)
        return "is not transparent at its centre";
    if (traits & kTilesX) {
        // The last column must lead into the first as smoothly as neighbouring columns do.
        const double seam = columnDistance(s, w - 1, 0);
        // The rougher of the two edge steps sets the limit. If inside is 3 the limit is 8, so a
        // seam of 8 passes and 8.5 fails; if inside is 0, a seam of 2 still passes. Columns 1 and
        // w - 2 exist only when the image is at least two pixels wide.
        const double inside = std::max(columnDistance(s, 0, 1), columnDistance(s, w - 2, w - 1));
        if (seam > 2 * inside + 2) {
            std::ostringstream m;
            m << "does not tile horizontally: its edges differ by " << seam
              << " on average, neighbouring columns by " << inside;
            return m.str();
        }
    }
    // The match is exact: 0x99 is 153, 60 % of 255, and black has zero in its colour bytes.
    if (traits & kFlatShade)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (at(s, x, y) != 0x99000000u)
                    return "is not black at 60 % alpha everywhere (pixel (" + std::to_string(x) +
                           ", " + std::to_string(y) + "))";
    return {};
}

/// The problem with a pixels-per-unit file, or an empty string.
std::string metadataProblem(const fs::path& file, int want) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return file.string() + " is missing";
    // With exceptions turned off, malformed text yields a discarded value, which the next test
    // reports like any other wrong content.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    // The order matters: indexing a const object needs the key to exist, and get<double> throws on
    // a value that is not a number. Comparing as double lets 100.0 stand for 100.
    if (json.is_discarded() || !json.is_object() || json.size() != 1 ||
        !json.contains("pixelsPerUnit") || !json["pixelsPerUnit"].is_number() ||
        json["pixelsPerUnit"].get<double>() != want)
        return file.string() + " should hold exactly {\"pixelsPerUnit\": " + std::to_string(want) +
               "}";
    return {};
}

} // namespace

std::string pixelsPerUnitJson(int pixelsPerUnit) {
    return "{\"pixelsPerUnit\": " + std::to_string(pixelsPerUnit) + "}\n";
}

std::string sidecarName(const SpriteEntry& entry) {
    return std::string(entry.name) + ".sprite.json";
}

std::string checkSprite(const fs::path& dir, const SpriteEntry& entry) {
    const fs::path file = dir / (std::string(entry.name) + ".png");
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return file.string() + " is missing";
    std::string problem;
    const PngHeader header = readHeader(file, problem);
    if (!problem.empty())
        return file.string() + " " + problem;
    if (header.width != static_cast<std::uint32_t>(entry.width) ||
        header.height != static_cast<std::uint32_t>(entry.height))
        return file.string() + " is " + std::to_string(header.width) + "x" +
               std::to_string(header.height) + ", expected " + std::to_string(entry.width) + "x" +
               std::to_string(entry.height);
    // Types 6 and 4 are colour and greyscale with an alpha channel. The file's own type has to
    // come from the header, since Cairo converts pixels to its own formats while decoding.
    if (header.colourType != 6 && header.colourType != 4)
        return file.string() + " has no alpha channel (PNG colour type " +
               std::to_string(header.colourType) + ")";
    Surface image(cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy);
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS)
        return file.string() +
               " does not decode: " + cairo_status_to_string(cairo_surface_status(image.get()));
    if (cairo_image_surface_get_format(image.get()) != CAIRO_FORMAT_ARGB32)
        return file.string() + " has no alpha channel";
    problem = pixelProblem(image.get(), entry.traits);
    if (!problem.empty())
        return file.string() + " " + problem;

    const fs::path sidecar = dir / sidecarName(entry);
    // A positive pixelsPerUnit demands a sidecar with that value; otherwise a leftover sidecar is
    // itself a problem.
    if (entry.pixelsPerUnit > 0)
        return metadataProblem(sidecar, entry.pixelsPerUnit);
    if (fs::exists(sidecar, ec))
        return sidecar.string() + " should not exist: " + std::string(entry.name) +
               " takes the folder's pixels per unit";
    return {};
}

// Only files named by the table and the folder metadata are examined, so an unrelated extra file
// goes unreported.
std::string checkFolder(const fs::path& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        return dir.string() + " is not a folder";
    for (const SpriteEntry& entry : sprites()) {
        std::string problem = checkSprite(dir, entry);
        if (!problem.empty())
            return problem;
    }
    return metadataProblem(dir / kFolderMetadataName, kFolderPixelsPerUnit);
}

} // namespace uiart
