#include "platform/backends/web/web_device.h"

#include "platform/backends/web/web_bridge.h"

namespace platform::web {

void WebDevice::vibrate() {
    ++vibrations_;
    tw_vibrate(kVibrateMilliseconds);
}

void WebDevice::openUrl(const std::string& url) {
    tw_open_url(url.c_str());
}

void WebDevice::setKeepScreenOn(bool on) {
    tw_keep_screen_on(on ? 1 : 0);
}

bool WebDevice::prefersReducedMotion() const {
    return tw_prefers_reduced_motion() != 0;
}

} // namespace platform::web
