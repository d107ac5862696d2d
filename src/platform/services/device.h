// Device services: vibration, web addresses, quitting, keeping the screen awake, the screen
// size and a pseudo-random generator.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "platform/services/diagnostics.h"

namespace platform {

/// What a backend provides (the desktop program, the headless backend, a phone).
class Device {
public:
    virtual ~Device() = default;
    virtual void vibrate() = 0;
    /// Opens an address that has already been checked to be http or https.
    virtual void openUrl(const std::string& url) = 0;
    virtual void setKeepScreenOn(bool on) = 0;
};

struct ScreenSize {
    int width = 720; // Pixels.
    int height = 1400;
};

/// Returns true for an absolute http:// or https:// address with a host and no control or
/// space characters.
bool isWebAddress(std::string_view url);

/// The services as the game calls them; checks what must be checked before the backend acts.
class DeviceServices {
public:
    DeviceServices(Device& device, Diagnostics& diagnostics, std::uint32_t seed)
        : device_(&device), diagnostics_(&diagnostics), random_(seed) {}

    void vibrate() { device_->vibrate(); }
    /// Opens an http or https address; anything else is refused with a diagnostic line.
    bool openUrl(std::string_view url);
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void keepScreenOn(bool on) { device_->setKeepScreenOn(on); }

    /// The drawing area in pixels (the letterboxed area on the desktop).
    ScreenSize screenSize() const { return screen_; }
    void setScreenSize(ScreenSize size) { screen_ = size; }

    /// A pseudo-random integer from [minInclusive, maxExclusive); minInclusive when the range
    /// is empty. Reproducible for a given seed.
    std::int32_t randomRange(std::int32_t minInclusive, std::int32_t maxExclusive);
    void reseed(std::uint32_t seed) { random_.seed(seed); }

private:
    Device* device_;
    Diagnostics* diagnostics_;
    std::mt19937 random_;
    ScreenSize screen_;
    bool quitRequested_ = false;
};

} // namespace platform
