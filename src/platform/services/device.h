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
    /// The player's system asks for less motion (a browser's prefers-reduced-motion); false
    /// where the system does not say.
    virtual bool prefersReducedMotion() const { return false; }
};

struct ScreenSize {
    int width = 720; // Pixels.
    int height = 1400;
};

/// How far a pointer may move from its press and still make a tap (a click), not a drag:
/// millimetres of screen. Judging taps in the world and clicks in the interface share it.
inline constexpr float kTapSlopMillimetres = 3.0f;
/// The density of a screen that does not tell its own: 96 pixels an inch, the nominal density
/// of desktop displays.
inline constexpr float kDefaultPixelsPerMillimetre = 96.0f / 25.4f;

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
    /// Whether the next back key leaves the game (its exit dialog is showing): a browser then
    /// lets its own back gesture leave the page. The game says so every frame.
    void setBackLeavesGame(bool leaves) { backLeavesGame_ = leaves; }
    bool backLeavesGame() const { return backLeavesGame_; }
    void keepScreenOn(bool on) { device_->setKeepScreenOn(on); }
    /// The default of the reduced-motion switch, until the player sets it.
    bool prefersReducedMotion() const { return device_->prefersReducedMotion(); }

    /// The drawing area in pixels: the whole window's drawable area on the desktop.
    ScreenSize screenSize() const { return screen_; }
    void setScreenSize(ScreenSize size) { screen_ = size; }
    /// Screen pixels per millimetre of the display.
    float pixelsPerMillimetre() const { return pixelsPerMillimetre_; }
    /// A density that is not a positive, finite number keeps kDefaultPixelsPerMillimetre.
    void setPixelsPerMillimetre(float density);
    /// kTapSlopMillimetres in screen pixels.
    float tapSlopPixels() const { return kTapSlopMillimetres * pixelsPerMillimetre_; }

    /// A pseudo-random integer from [minInclusive, maxExclusive); minInclusive when the range
    /// is empty. Reproducible for a given seed.
    std::int32_t randomRange(std::int32_t minInclusive, std::int32_t maxExclusive);
    void reseed(std::uint32_t seed) { random_.seed(seed); }

private:
    Device* device_;
    Diagnostics* diagnostics_;
    std::mt19937 random_;
    ScreenSize screen_;
    float pixelsPerMillimetre_ = kDefaultPixelsPerMillimetre;
    bool quitRequested_ = false;
    bool backLeavesGame_ = false;
};

} // namespace platform
