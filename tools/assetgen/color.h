// Colours and the seeded random numbers of the generator. Everything here is computed by hand
// (no <random> distributions), so a seed paints the same level with any standard library.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace assetgen {

struct Color {
    double r = 0, g = 0, b = 0, a = 1; // Each 0..1, not premultiplied.
};

inline Color rgb(int hex, double a = 1.0) {
    return {((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0, a};
}

inline Color mix(const Color& x, const Color& y, double t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}

/// Darker (k < 1) or lighter towards white (k > 1), keeping alpha.
inline Color shade(const Color& c, double k) {
    if (k <= 1)
        return {c.r * k, c.g * k, c.b * k, c.a};
    const double t = std::min(1.0, k - 1);
    return mix(c, {1, 1, 1, c.a}, t);
}

/// Lighter by the factor `k` (> 1) without washing out: the channels scale up together, so
/// hue and saturation stay, until the brightest reaches 1; only what is then still wanted mixes
/// towards white, and by a quarter at most.
inline Color brighten(const Color& c, double k) {
    const double top = std::max({c.r, c.g, c.b, 1e-6});
    const double f = std::clamp(k, 1.0, 1 / top);
    const Color up{c.r * f, c.g * f, c.b * f, c.a};
    return mix(up, {1, 1, 1, c.a}, std::min(0.25, k / f - 1));
}

inline Color withAlpha(Color c, double a) {
    c.a = a;
    return c;
}

/// Hue in turns (0..1), saturation and value 0..1.
inline Color hsv(double h, double s, double v, double a = 1.0) {
    h = h - std::floor(h);
    const double i = std::floor(h * 6);
    const double f = h * 6 - i;
    const double p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    switch (static_cast<int>(i) % 6) {
    case 0:
        return {v, t, p, a};
    case 1:
        return {q, v, p, a};
    case 2:
        return {p, v, t, a};
    case 3:
        return {p, q, v, a};
    case 4:
        return {t, p, v, a};
    default:
        return {v, p, q, a};
    }
}

inline double hueOf(const Color& c) {
    const double mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    const double d = mx - mn;
    if (d < 1e-9)
        return 0;
    double h;
    if (mx == c.r)
        h = std::fmod((c.g - c.b) / d, 6.0);
    else if (mx == c.g)
        h = (c.b - c.r) / d + 2;
    else
        h = (c.r - c.g) / d + 4;
    h /= 6;
    return h < 0 ? h + 1 : h;
}

inline double luma(const Color& c) {
    return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
}

/// splitmix64: small, fast and the same on every platform.
class Rng {
public:
    explicit Rng(std::uint64_t seed)
        : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// Uniform in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    /// Uniform integer in [lo, hi].
    int irange(int lo, int hi) {
        return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    bool chance(double p) { return uniform() < p; }
    template <class T>
    const T& pick(const std::vector<T>& v) {
        return v[next() % v.size()];
    }
    /// A new generator whose sequence does not depend on how much of this one is used later.
    Rng fork(std::uint64_t salt) { return Rng(next() ^ (salt * 0xD1B54A32D192ED03ull)); }

private:
    std::uint64_t state_;
};

/// One colour channel drawn from [lo, hi); lo == hi is a fixed value that draws no random
/// number.
struct Channel {
    double lo, hi;
    constexpr Channel(double v) : lo(v), hi(v) {}
    constexpr Channel(double l, double h) : lo(l), hi(h) {}
    double draw(Rng& r) const { return lo == hi ? lo : r.range(lo, hi); }
};

/// A colour drawn in hue (turns), saturation and value, in that order: one statement per draw,
/// so no two draws are arguments of one call, whose order C++ leaves open.
inline Color drawHsv(Rng& r, Channel h, Channel s, Channel v) {
    const double hue = h.draw(r);
    const double sat = s.draw(r);
    const double val = v.draw(r);
    return hsv(hue, sat, val);
}

} // namespace assetgen
