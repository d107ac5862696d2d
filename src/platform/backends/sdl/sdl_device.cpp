/*
 * Hands links and screen-saver requests to SDL, and stands in for a vibration by storing an end
 * time, counted from the clock last given to setNow(), from which shakeOffset() works out a fading
 * swing.
 */
#include "platform/backends/sdl/sdl_device.h"

#include <SDL.h>

#include <cmath>

namespace platform::sdl {

void SdlDevice::vibrate() {
    ++vibrations_;
    shakeUntil_ = now_ + kShakeSeconds;
    diagnostics_->report("vibrate (shown as a shake of the view)");
}

void SdlDevice::openUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0)
        diagnostics_->report("cannot open " + url + " (" + SDL_GetError() + ")");
}

void SdlDevice::setKeepScreenOn(bool on) {
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

float SdlDevice::shakeOffset(double now) const {
    const double left = shakeUntil_ - now;
    if (left <= 0)
        return 0.0f;
    // About 25 swings a second, fading out.
    constexpr double kRadiansPerSecond = 2 * 3.14159265358979 * 25;
    // With 0.15 of the 0.3 seconds left, the swing reaches at most 3 pixels.
    return static_cast<float>(kShakePixels * (left / kShakeSeconds) *
                              std::sin(now * kRadiansPerSecond));
}

} // namespace platform::sdl
