// Device services on the desktop: vibration as a shake of the view, the screen saver.
#include "platform/backends/sdl/sdl_device.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace platform;
using namespace platform::sdl;

namespace {

TEST(SdlDevice, AVibrationShakesTheViewBrieflyAndSaysSo) {
    RecordingDiagnostics diagnostics;
    SdlDevice device(diagnostics);
    // The clock is set by hand to 10.0, so the shake starts at a known time and the times passed
    // to shakeOffset run on the same scale.
    device.setNow(10.0);
    EXPECT_EQ(device.shakeOffset(10.0), 0.0f);
    device.vibrate();
    ASSERT_EQ(diagnostics.lines.size(), 1u);
    EXPECT_NE(diagnostics.lines[0].find("vibrate"), std::string::npos);
    EXPECT_EQ(device.vibrations(), 1);

    // The offset may swing to either side, so the peak of its absolute value is gathered in 4 ms
    // steps instead of trusting one reading.
    float most = 0;
    for (double t = 10.0; t < 10.0 + kShakeSeconds; t += 0.004)
        most = std::max(most, std::fabs(device.shakeOffset(t)));
    EXPECT_GT(most, kShakePixels / 2);
    EXPECT_LE(most, kShakePixels);
    EXPECT_EQ(device.shakeOffset(10.0 + kShakeSeconds + 0.01), 0.0f) << "it ends";
}

TEST(SdlDevice, KeepingTheScreenOnTurnsTheScreenSaverOff) {
    // SDL picks its video driver during SDL_InitSubSystem, so the variable must be set first; the
    // dummy driver needs no display.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    RecordingDiagnostics diagnostics;
    SdlDevice device(diagnostics);
    // SDL disables the screen saver by default, so it is enabled first; otherwise the second check
    // would pass without the call having done anything.
    device.setKeepScreenOn(false);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    device.setKeepScreenOn(true);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
