// Device services on the desktop: the web browser, the screen saver, and vibration shown as a
// short shake of the view (a desktop has no vibration motor).
#pragma once

#include <string>

#include "platform/services/device.h"
#include "platform/services/diagnostics.h"

namespace platform::sdl {

/// How long a vibration shakes the view, seconds of real time, and how far, drawable pixels.
constexpr double kShakeSeconds = 0.3;
constexpr float kShakePixels = 6.0f;

class SdlDevice final : public Device {
public:
    explicit SdlDevice(Diagnostics& diagnostics) : diagnostics_(&diagnostics) {}

    void vibrate() override;
    void openUrl(const std::string& url) override;
    void setKeepScreenOn(bool on) override;

    /// Sets the clock the shake is timed by: seconds of real time.
    void setNow(double now) { now_ = now; }
    /// The offset of the view at `now` (drawable pixels); zero when it is not shaking.
    float shakeOffset(double now) const;
    int vibrations() const { return vibrations_; }

private:
    Diagnostics* diagnostics_;
    double now_ = 0;
    double shakeUntil_ = -1;
    int vibrations_ = 0;
};

} // namespace platform::sdl
