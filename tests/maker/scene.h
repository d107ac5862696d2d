// A made-up photo for the maker's tests: a soft gradient with a little grain and twelve discs
// of clear colours, drawn with the maker's own random numbers so it is the same everywhere.
#pragma once

#include <algorithm>
#include <cstdint>

#include "maker/image.h"
#include "maker/random.h"

namespace maker_test {

inline maker::Image scene(int width = 1600, int height = 1200, std::uint64_t seed = 7) {
    maker::Image image(width, height);
    maker::Random rng(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.at(x, y);
            const int grain = rng.between(-3, 3);
            p[0] = static_cast<std::uint8_t>(90 + 60 * y / height + grain);
            p[1] = static_cast<std::uint8_t>(120 + 40 * x / width + grain);
            p[2] = static_cast<std::uint8_t>(150 - 30 * y / height + grain);
            p[3] = 255;
        }
    static const std::uint8_t kColours[12][3] = {{220, 40, 40},   {240, 200, 30},  {30, 160, 60},
                                                 {200, 90, 200},  {250, 140, 20},  {20, 60, 200},
                                                 {240, 240, 240}, {30, 30, 30},    {150, 80, 30},
                                                 {0, 200, 200},   {250, 120, 160}, {120, 200, 40}};
    const int r = height / 14;
    for (int i = 0; i < 12; ++i) {
        const int cx = width * (2 * (i % 4) + 1) / 8 + rng.between(-r / 3, r / 3);
        const int cy = height * (2 * (i / 4) + 1) / 6 + rng.between(-r / 3, r / 3);
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) {
                    std::uint8_t* p = image.at(x, y);
                    const int grain = rng.between(-3, 3);
                    for (int c = 0; c < 3; ++c)
                        p[c] =
                            static_cast<std::uint8_t>(std::clamp(kColours[i][c] + grain, 0, 255));
                }
    }
    return image;
}

} // namespace maker_test
