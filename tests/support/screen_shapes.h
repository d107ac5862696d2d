// The screen shapes the layout tests measure on: phones upright and on their side, a small
// phone, tablets and the desktop window, each at its own density (96 dpi per CSS pixel times
// the device scale).
#pragma once

#include <vector>

namespace test_support {

struct ScreenShape {
    const char* name;
    int cssWidth, cssHeight; // CSS pixels.
    int scale;               // Device pixels per CSS pixel.

    int pixelWidth() const { return cssWidth * scale; }
    int pixelHeight() const { return cssHeight * scale; }
    float pixelsPerMillimetre() const { return static_cast<float>(scale) * 96.0f / 25.4f; }
};

inline const std::vector<ScreenShape> kScreenShapes = {
    {"desktop window 450x875", 450, 875, 1},
    {"phone 390x844 @3", 390, 844, 3},
    {"small phone 360x640 @2", 360, 640, 2},
    {"tablet 820x1180 @2", 820, 1180, 2},
    {"desktop 1920x1080", 1920, 1080, 1},
    // On its side a phone shows the game screen with its bars as rails beside the pictures,
    // its dialogs grown to fit the height and the start screen and the level list laid out
    // for the width.
    {"landscape phone 844x390 @3", 844, 390, 3},
    {"landscape phone 640x360 @2", 640, 360, 2},
};

} // namespace test_support
