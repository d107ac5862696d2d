// Draws the levels made from photos into one PNG, a row a photo: the picture and the changed
// picture side by side, each difference outlined on both, so a person can judge whether the
// differences are fair and visible.
//
//   maker_sheet OUT.png [--assets DIR] [--seed N] [--why] [--large] PHOTO...
//
// --assets names the built-in levels' asset folder, whose difference art the "add" edits use.
// --large draws each picture at half size (720 x 700) instead of a quarter, to zoom in.
// --why prints each candidate edit the maker dropped, and the check it failed.
#include <cstdlib>
#include <iostream>
#include <string>

#include "maker/fairness.h"
#include "maker/maker.h"
#include "photo_io.h"

namespace {

constexpr int kGap = 8;

void outline(maker::Image& sheet, int x0, int y0, const maker::Box& b, const std::uint8_t* colour,
             int divisor) {
    const int l = x0 + static_cast<int>(b.left * maker::kPixelsPerUnit / divisor) - 2;
    const int t = y0 + static_cast<int>(b.top * maker::kPixelsPerUnit / divisor) - 2;
    const int r = x0 + static_cast<int>(b.right * maker::kPixelsPerUnit / divisor) + 2;
    const int btm = y0 + static_cast<int>(b.bottom * maker::kPixelsPerUnit / divisor) + 2;
    for (int y = t; y <= btm; ++y)
        for (int x = l; x <= r; ++x) {
            const bool edge = x - l < 2 || r - x < 2 || y - t < 2 || btm - y < 2;
            if (edge && x >= 0 && y >= 0 && x < sheet.width && y < sheet.height)
                std::copy(colour, colour + 4, sheet.at(x, y));
        }
}

void paste(maker::Image& sheet, const maker::Image& image, int x0, int y0) {
    for (int y = 0; y < image.height; ++y)
        std::copy(image.at(0, y), image.at(0, y) + image.width * 4, sheet.at(x0, y0 + y));
}

} // namespace

int main(int argc, char** argv) {
    std::string out, assets;
    std::uint64_t seed = 1;
    std::vector<std::string> photos;
    bool why = false;
    int divisor = 4; // Each picture at a quarter (360 x 350) unless --large.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--assets" && i + 1 < argc)
            assets = argv[++i];
        else if (arg == "--seed" && i + 1 < argc)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--why")
            why = true;
        else if (arg == "--large")
            divisor = 2;
        else if (out.empty())
            out = arg;
        else
            photos.push_back(arg);
    }
    if (out.empty() || photos.empty()) {
        std::cerr
            << "usage: maker_sheet OUT.png [--assets DIR] [--seed N] [--why] [--large] PHOTO...\n";
        return 2;
    }
    maker::MakeOptions options;
    options.seed = seed;
    if (!assets.empty())
        options.objects = maker_tools::builtInObjects(assets, maker_tools::kLendingLevels);

    const int cellW = maker::kPictureWidth / divisor, cellH = maker::kPictureHeight / divisor;
    maker::Image sheet(2 * cellW + 3 * kGap,
                       static_cast<int>(photos.size()) * (cellH + kGap) + kGap);
    for (std::size_t i = 0; i < sheet.rgba.size(); ++i)
        sheet.rgba[i] = i % 4 == 3 ? 255 : 40;
    int failures = 0;
    for (std::size_t i = 0; i < photos.size(); ++i) {
        const int y0 = kGap + static_cast<int>(i) * (cellH + kGap);
        auto photo = maker_tools::readPicture(photos[i]);
        if (!photo) {
            std::cerr << photo.error() << "\n";
            ++failures;
            continue;
        }
        if (why)
            options.refused = [&](const std::string& line) {
                std::cout << photos[i] << ": dropped " << line << "\n";
            };
        auto made = maker::makeLevel(*photo, options);
        if (!made) {
            std::cerr << photos[i] << ": " << made.error() << "\n";
            ++failures;
            continue;
        }
        const maker::Level& level = made->level;
        paste(sheet, maker::shrink(level.picture, divisor), kGap, y0);
        paste(sheet, maker::shrink(maker::editedPicture(level), divisor), 2 * kGap + cellW, y0);
        std::cout << photos[i] << ":";
        for (const maker::Difference& d : level.differences) {
            const maker::Facts f = maker::measure(level.picture, d);
            static const std::uint8_t kColours[5][4] = {{255, 40, 40, 255},
                                                        {255, 220, 0, 255},
                                                        {40, 200, 255, 255},
                                                        {60, 255, 60, 255},
                                                        {255, 60, 255, 255}};
            const std::uint8_t* colour = kColours[static_cast<int>(d.kind) % 5];
            outline(sheet, kGap, y0, f.box, colour, divisor);
            outline(sheet, 2 * kGap + cellW, y0, f.box, colour, divisor);
            std::cout << " " << maker::editName(d.kind) << " (" << d.x << ", " << d.y << ") "
                      << f.areaShare * 100 << " % dE " << f.meanDeltaE << ";";
        }
        std::cout << (made->shortfall.empty() ? "" : " " + made->shortfall) << "\n";
    }
    std::string error;
    if (!maker_tools::writePicture(sheet, out, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    return failures ? 1 : 0;
}
