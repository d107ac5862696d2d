// The backend with no window: the same engine and the same frame loop as the others
// (backends/common/frame_loop.h), a device that records what it was asked to do, and input that
// the caller scripts frame by frame. It draws nothing and plays no sound. Tests, scripted runs
// and benchmarks use it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backends/common/frame_loop.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/services/device.h"
#include "platform/services/diagnostics.h"
#include "platform/services/settings_store.h"

namespace platform {

/// Records every request instead of acting on it.
class HeadlessDevice final : public Device {
public:
    void vibrate() override { ++vibrations; }
    void openUrl(const std::string& url) override { openedUrls.push_back(url); }
    void setKeepScreenOn(bool on) override { keepScreenOn = on; }
    bool prefersReducedMotion() const override { return reducedMotion; }

    int vibrations = 0;
    std::vector<std::string> openedUrls;
    bool keepScreenOn = false;
    bool reducedMotion = false; // What the system would say of its motion, set by tests.
};

/// Diagnostics that both keep each line (tests read them) and, optionally, print it.
class HeadlessDiagnostics final : public Diagnostics {
public:
    explicit HeadlessDiagnostics(bool echo) : echo_(echo) {}
    void report(std::string_view line) override;
    bool contains(std::string_view fragment) const;
    std::vector<std::string> lines;

private:
    bool echo_;
    StderrDiagnostics stderr_;
};

struct HeadlessOptions {
    std::filesystem::path assets;                 // The asset folder.
    std::optional<std::filesystem::path> dataDir; // The store's folder; none: memory only.
    int screenWidth = 720;                        // Pixels.
    int screenHeight = 1400;                      // Pixels.
    std::uint32_t seed = 1;
    bool echoDiagnostics = false; // Also print diagnostics to standard error.
    Assets* lookup = nullptr;     // An asset lookup made already (EngineServices::assets).
};

/// A whole game without a window: owns the engine and its services, steps frames and takes
/// scripted input in screen pixels (origin bottom-left, y upwards).
class HeadlessGame final : private FrameHost {
public:
    explicit HeadlessGame(const HeadlessOptions& options = {});
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    Engine& engine() { return *engine_; }
    Scene& scene() { return engine_->scene(); }
    SettingsStore& store() { return store_; }
    HeadlessDevice& device() { return device_; }
    HeadlessDiagnostics& diagnostics() { return diagnostics_; }

    /// Runs `frames` frames of the frame loop, `seconds` each (the store is flushed after each).
    void step(int frames = 1, float seconds = 1.0f / 60.0f);
    /// Steps frames until `seconds` of real time have passed (the last frame may be shorter).
    void run(float seconds, float frameSeconds = 1.0f / 60.0f);

    // Input for the next frame. Presses and releases last one frame; a held pointer stays
    // held until released.
    void press(Vec2 screen);
    void moveTo(Vec2 screen);
    void release(Vec2 screen);
    /// A press in one frame and the release in the next, at the same point.
    void tap(Vec2 screen);
    /// Press at `from`, move in `frames` steps to `to`, release there.
    void drag(Vec2 from, Vec2 to, int frames);
    void wheel(float steps);
    void backKey();
    /// Sets the touches of the next frame (and only that frame).
    void setTouches(std::vector<Touch> touches);
    InputState& nextInput() { return next_; }

private:
    // The frame loop's hooks. The clock is the real time the frames have stepped.
    double now() const override { return engine_->time().realtime; }
    InputState beginFrame(double now) override;
    void pauseAudio(bool) override {}
    void updateAudio() override {}
    void record(double, DrawList&) override {}
    bool mustDraw() const override { return false; }
    void present(const DrawList&, bool) override {}
    void flushStore() override { engine_->flush(); }

    HeadlessDiagnostics diagnostics_;
    HeadlessDevice device_;
    SettingsStore store_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<FrameLoop> loop_;
    InputState next_;
};

} // namespace platform
