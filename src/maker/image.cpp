#include "maker/image.h"

#include <algorithm>

namespace maker {

namespace {

/// One source pixel's share of a target pixel along one axis.
struct Tap {
    int index;
    float weight;
};

/// For each of `out` target pixels, the source pixels of `in` it takes and their weights
/// (summing to one). Shrinking averages the area each target pixel covers; enlarging
/// interpolates linearly between pixel centres, so a small photo is smooth, not blocky.
std::vector<std::vector<Tap>> taps(int out, int start, int length) {
    std::vector<std::vector<Tap>> all(static_cast<std::size_t>(out));
    const double scale = static_cast<double>(length) / out; // Source pixels a target pixel.
    for (int i = 0; i < out; ++i) {
        std::vector<Tap>& t = all[static_cast<std::size_t>(i)];
        if (scale >= 1.0) {
            const double a = i * scale, b = (i + 1) * scale;
            for (int s = static_cast<int>(a); s < b && s < length; ++s) {
                const double w = std::min<double>(s + 1, b) - std::max<double>(s, a);
                if (w > 0)
                    t.push_back({start + s, static_cast<float>(w / scale)});
            }
        } else {
            const double c = (i + 0.5) * scale - 0.5;
            const int s0 = static_cast<int>(c < 0 ? -1 : c);
            const double f = c - s0;
            const int lo = std::clamp(s0, 0, length - 1), hi = std::clamp(s0 + 1, 0, length - 1);
            t.push_back({start + lo, static_cast<float>(1.0 - f)});
            t.push_back({start + hi, static_cast<float>(f)});
        }
    }
    return all;
}

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
}

} // namespace

Image halve(const Image& image) {
    Image out(image.width / 2, image.height / 2);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                const std::uint8_t* p = image.at(2 * x + (k & 1), 2 * y + (k >> 1));
                for (int c = 0; c < 3; ++c)
                    sum[c] += p[c] * p[3];
                sum[3] += p[3];
            }
            std::uint8_t* q = out.at(x, y);
            for (int c = 0; c < 3; ++c)
                q[c] = sum[3] ? static_cast<std::uint8_t>((sum[c] + sum[3] / 2) / sum[3]) : 0;
            q[3] = static_cast<std::uint8_t>((sum[3] + 2) / 4);
        }
    return out;
}

Image resizeArea(const Image& image, int width, int height) {
    return resizeRegion(image, 0, 0, image.width, image.height, width, height);
}

Image resizeRegion(const Image& image, int x0, int y0, int w, int h, int width, int height) {
    Image out(width, height);
    const auto columns = taps(width, x0, w);
    const auto rows = taps(height, y0, h);
    std::vector<float> line(static_cast<std::size_t>(width) * 4);
    std::vector<float> sum(static_cast<std::size_t>(width) * 4);
    for (int y = 0; y < height; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (const Tap& r : rows[static_cast<std::size_t>(y)]) {
            const std::uint8_t* src = image.at(0, r.index);
            for (int x = 0; x < width; ++x) {
                float acc[4] = {0, 0, 0, 0};
                for (const Tap& c : columns[static_cast<std::size_t>(x)]) {
                    const std::uint8_t* p = src + static_cast<std::size_t>(c.index) * 4;
                    const float wa = c.weight * p[3];
                    acc[0] += wa * p[0];
                    acc[1] += wa * p[1];
                    acc[2] += wa * p[2];
                    acc[3] += wa;
                }
                float* l = line.data() + static_cast<std::size_t>(x) * 4;
                for (int k = 0; k < 4; ++k)
                    l[k] = acc[k];
            }
            for (std::size_t k = 0; k < sum.size(); ++k)
                sum[k] += r.weight * line[k];
        }
        for (int x = 0; x < width; ++x) {
            const float* s = sum.data() + static_cast<std::size_t>(x) * 4;
            std::uint8_t* q = out.at(x, y);
            for (int c = 0; c < 3; ++c)
                q[c] = s[3] > 0 ? toByte(s[c] / s[3]) : 0;
            q[3] = toByte(s[3]);
        }
    }
    return out;
}

} // namespace maker
