// CIELAB (D65) from and to 8-bit sRGB, computed the same on every platform: only IEEE
// arithmetic and square roots are used (no pow or cbrt from the C library, whose last bits
// differ between libraries), so the browser, ARM and desktop builds make the same level.
#pragma once

#include <cstdint>

namespace maker {

struct Lab {
    float L = 0, a = 0, b = 0;
};

Lab toLab(const std::uint8_t* rgb);

/// The nearest 8-bit sRGB colour of `lab`, clipped into the gamut channel by channel.
void fromLab(Lab lab, std::uint8_t* rgb);

/// CIE76 colour difference.
float deltaE(Lab p, Lab q);

inline float squaredDeltaE(Lab p, Lab q) {
    const float dl = p.L - q.L, da = p.a - q.a, db = p.b - q.b;
    return dl * dl + da * da + db * db;
}

/// The deterministic square root of everything here (IEEE requires it exact).
float squareRoot(float v);

} // namespace maker
