// The one palette of the interface: every sprite takes its colours from here, so buttons,
// panels, icons and markers look like one family.
#pragma once

#include "canvas.h"

namespace uiart {

/// The three tones of a filled shape: the top of its gradient, the bottom, and its outline.
struct Tone {
    Rgba light;
    Rgba base;
    Rgba edge;
};

namespace palette {

inline constexpr Tone kOrange{rgb(0xFFB54A), rgb(0xFF7A1F), rgb(0xB8500C)};
inline constexpr Tone kOrangeLip{rgb(0xE0640F), rgb(0xC9550B), rgb(0xB8500C)};
inline constexpr Tone kTeal{rgb(0x5FE0D4), rgb(0x15A8A3), rgb(0x0A6B6C)};
inline constexpr Tone kTealLip{rgb(0x0F8D8B), rgb(0x0B7A79), rgb(0x0A6B6C)};
inline constexpr Tone kCream{rgb(0xFFFAEE), rgb(0xFCEBCB), rgb(0xD5B07A)};
inline constexpr Tone kWhite{rgb(0xFFFFFF), rgb(0xF2F5F9), rgb(0xB9C4D2)};
inline constexpr Tone kRed{rgb(0xFF6B81), rgb(0xE8284B), rgb(0x95112C)};
inline constexpr Tone kGreen{rgb(0x7BE07F), rgb(0x2EB24C), rgb(0x157030)};
inline constexpr Tone kGold{rgb(0xFFE873), rgb(0xFFB300), rgb(0xB36F00)};
inline constexpr Tone kGrey{rgb(0xE3E7EC), rgb(0xB3BAC4), rgb(0x7C8593)};
inline constexpr Tone kSilver{rgb(0xF2F4F7), rgb(0xA9B2BE), rgb(0x5E6775)};
inline constexpr Tone kNavy{rgb(0x3A4C86), rgb(0x202C57), rgb(0x111833)};
inline constexpr Tone kSun{rgb(0xFFF6A8), rgb(0xFFD21F), rgb(0xD98A00)};

inline constexpr Rgba kInk = rgb(0x1B1F3B);          // Darkest outline, the logo's edge.
inline constexpr Rgba kShadow = rgb(0x1B1F3B, 0.35); // Drop shadows.
inline constexpr Rgba kGlyphShadow = rgb(0x000000, 0.35);
inline constexpr Rgba kWhiteInk = rgb(0xFFFFFF);

} // namespace palette
} // namespace uiart
