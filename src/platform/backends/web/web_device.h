// Device services in the browser: the vibrate call where the browser has one, addresses in a
// new tab, a screen wake lock where the browser grants one, and the page's
// prefers-reduced-motion.
#pragma once

#include <string>

#include "platform/services/device.h"

namespace platform::web {

/// How long one vibration lasts, milliseconds.
constexpr int kVibrateMilliseconds = 200;

class WebDevice final : public Device {
public:
    void vibrate() override;
    void openUrl(const std::string& url) override;
    void setKeepScreenOn(bool on) override;
    bool prefersReducedMotion() const override;
    int vibrations() const { return vibrations_; }

private:
    int vibrations_ = 0;
};

} // namespace platform::web
