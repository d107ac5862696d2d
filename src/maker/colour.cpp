#include "maker/colour.h"

#include <array>
#include <cmath>

namespace maker {

namespace {

/// x^(1/n) for x > 0 by Newton's method from a power-of-two guess; only for the tables.
double root(double x, int n) {
    int e = 0;
    const double m = std::frexp(x, &e); // Exact: x = m * 2^e.
    double y = std::ldexp(1.0, e / n) * (0.5 + 0.5 * m);
    for (int i = 0; i < 60; ++i) {
        double p = 1.0;
        for (int k = 1; k < n; ++k)
            p *= y;
        y -= (p * y - x) / (n * p);
    }
    return y;
}

/// sRGB decoding, (c + 0.055) / 1.055 raised to 2.4 = x^2 times the fifth root of x^2.
double decode(double c) {
    if (c <= 0.04045)
        return c / 12.92;
    const double x = (c + 0.055) / 1.055;
    return x * x * root(x * x, 5);
}

constexpr double kEpsilon = 216.0 / 24389.0;
constexpr double kKappa = 24389.0 / 27.0;
constexpr float kWhite[3] = {0.95047f, 1.0f, 1.08883f};

// f(t) of CIELAB sampled on [0, kFMax], read with linear interpolation.
constexpr int kFSteps = 8192;
constexpr float kFMax = 1.25f;

struct Tables {
    std::array<float, 256> linear{};
    std::array<float, 255> encodeThreshold{}; // Linear value where byte k+1 starts.
    std::array<float, kFSteps + 2> f{};
    Tables() {
        for (int i = 0; i < 256; ++i)
            linear[static_cast<std::size_t>(i)] = static_cast<float>(decode(i / 255.0));
        for (int i = 0; i < 255; ++i)
            encodeThreshold[static_cast<std::size_t>(i)] =
                static_cast<float>(decode((i + 0.5) / 255.0));
        for (int i = 0; i <= kFSteps + 1; ++i) {
            const double t = static_cast<double>(kFMax) * i / kFSteps;
            f[static_cast<std::size_t>(i)] =
                static_cast<float>(t > kEpsilon ? root(t, 3) : (kKappa * t + 16.0) / 116.0);
        }
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

float labF(float t) {
    const Tables& tb = tables();
    if (t <= 0)
        return static_cast<float>(16.0 / 116.0);
    const float pos = std::fmin(t, kFMax) * (kFSteps / kFMax);
    const int i = static_cast<int>(pos);
    const float frac = pos - static_cast<float>(i);
    return tb.f[static_cast<std::size_t>(i)] +
           frac * (tb.f[static_cast<std::size_t>(i) + 1] - tb.f[static_cast<std::size_t>(i)]);
}

float labFInverse(float f) {
    const float cube = f * f * f;
    return cube > static_cast<float>(kEpsilon) ? cube
                                               : (116.0f * f - 16.0f) / static_cast<float>(kKappa);
}

std::uint8_t encode(float linear) {
    const auto& th = tables().encodeThreshold;
    int lo = 0, hi = 255; // The byte is the count of thresholds at or below `linear`.
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (th[static_cast<std::size_t>(mid)] <= linear)
            lo = mid + 1;
        else
            hi = mid;
    }
    return static_cast<std::uint8_t>(lo);
}

} // namespace

float squareRoot(float v) {
    return std::sqrt(v);
}

Lab toLab(const std::uint8_t* rgb) {
    const auto& lin = tables().linear;
    const float r = lin[rgb[0]], g = lin[rgb[1]], b = lin[rgb[2]];
    const float x = (0.4124564f * r + 0.3575761f * g + 0.1804375f * b) / kWhite[0];
    const float y = (0.2126729f * r + 0.7151522f * g + 0.0721750f * b) / kWhite[1];
    const float z = (0.0193339f * r + 0.1191920f * g + 0.9503041f * b) / kWhite[2];
    const float fx = labF(x), fy = labF(y), fz = labF(z);
    return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

void fromLab(Lab lab, std::uint8_t* rgb) {
    const float fy = (lab.L + 16.0f) / 116.0f;
    const float fx = fy + lab.a / 500.0f, fz = fy - lab.b / 200.0f;
    const float x = labFInverse(fx) * kWhite[0], y = labFInverse(fy) * kWhite[1],
                z = labFInverse(fz) * kWhite[2];
    rgb[0] = encode(3.2404542f * x - 1.5371385f * y - 0.4985314f * z);
    rgb[1] = encode(-0.9692660f * x + 1.8760108f * y + 0.0415560f * z);
    rgb[2] = encode(0.0556434f * x - 0.2040259f * y + 1.0572252f * z);
}

float deltaE(Lab p, Lab q) {
    return squareRoot(squaredDeltaE(p, q));
}

} // namespace maker
