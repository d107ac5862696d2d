// The desktop backend: a resizable window with the engine inside it.
//
// The screen is the window's whole drawable area, in drawable pixels so it stays sharp on a
// high-DPI screen; the game lays itself out on whatever shape it has, and follows a resize in
// the next frame. F11 or alt+enter switches between the window and the full screen (the
// desktop's own mode, so nothing flickers).
//
// Each frame is the shared frame loop's (backends/common/frame_loop.h); this file supplies its
// hooks. The engine steps once a frame, at the display's refresh rate: presenting waits for the
// display (vsync), and where it does not (SDL_RENDER_VSYNC=0, or a driver without vsync) the
// loop sleeps out the rest of the refresh interval, so the frame rate is capped either way.
// Every frame's draw list is recorded, but a frame is drawn and presented only when its
// FrameGate says the picture changed (platform/draw/frame_gate.h): a still screen costs the
// engine's step and the list, not a redraw. A pending screenshot, a window exposed, resized
// or brought back draws the next frame whatever its list. TWINSIGHT_UNPACED=1 in the
// environment draws and presents every frame without sleeping (benchmarks, with
// SDL_RENDER_VSYNC=0). TWINSIGHT_DRAW_LIST=FILE writes the last frame's draw list to FILE at
// the end, for the bare SDL program of the benchmarks to draw the same frame. The test-automation
// socket's requests are the AutomationDriver's (automation_driver.h).
//
// Pictures decode on other threads, so the first frame does not wait for them; the sound
// device is opened after the first frame that shows every picture (finding none can take half
// a second). While the window is minimized or hidden the engine is not stepped, so game time
// stands still, sound pauses and the store is flushed. The loop ends on a window close, SIGTERM,
// SIGINT or SIGHUP, a quit from the game, or after SdlOptions::frames frames; the store is
// flushed and run() returns 0.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backends/common/frame_loop.h"
#include "platform/backends/sdl/automation_driver.h"
#include "platform/backends/sdl/input_mapper.h"
#include "platform/backends/sdl/screen_mapping.h"
#include "platform/backends/sdl/sdl_audio.h"
#include "platform/backends/sdl/sdl_device.h"
#include "platform/backends/sdl/sdl_renderer.h"
#include "platform/backends/sdl/text_cache.h"
#include "platform/backends/sdl/texture_cache.h"
#include "platform/core/engine.h"
#include "platform/services/diagnostics.h"
#include "platform/services/settings_store.h"

namespace platform::sdl {

constexpr int kDefaultWindowWidth = 450;  // Window pixels.
constexpr int kDefaultWindowHeight = 875; // Window pixels.
/// Display densities outside this range (dots per inch) are taken as unknown.
constexpr float kMinPlausibleDpi = 50.0f;
constexpr float kMaxPlausibleDpi = 1000.0f;
/// The font of every text label, under the asset folder.
constexpr const char* kFontAsset = "fonts/DejaVuSans.ttf";

struct SdlOptions {
    std::filesystem::path assets;
    Assets* lookup = nullptr; // An asset lookup of `assets` made already (EngineServices::assets).
    std::optional<std::filesystem::path> dataDir; // The store's folder; none: memory only.
    int windowWidth = kDefaultWindowWidth;
    int windowHeight = kDefaultWindowHeight;
    std::uint32_t seed = 1;
    std::optional<std::filesystem::path> automation; // Listen for test automation here.
    std::optional<std::int64_t> frames;              // Stop after this many frames.
    TextureCache::Limits textureLimits;
    /// When the program started, for the time to the first frame.
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

/// The game's window. It runs the shared frame loop (backends/common/frame_loop.h) and
/// supplies its hooks; with SdlOptions::automation an AutomationDriver drives it.
class SdlGame final : private FrameHost, private AutomatedGame {
public:
    /// Opens the window and everything in it; check ok() before going on.
    explicit SdlGame(const SdlOptions& options);
    ~SdlGame();
    SdlGame(const SdlGame&) = delete;
    SdlGame& operator=(const SdlGame&) = delete;

    bool ok() const { return engine_ != nullptr; }
    /// Why the window could not be opened.
    const std::string& error() const { return error_; }

    Engine& engine() override { return *engine_; }
    SettingsStore& store() { return store_; }

    /// Runs frames until the program should end; returns the exit status (0).
    int run();
    /// Called with the path of each file dropped on the window, between frames.
    void onFileDropped(std::function<void(const std::filesystem::path&)> handler) {
        fileDropped_ = std::move(handler);
    }
    /// Frame counts, timings and decoded-pixel bytes (for --stats and the automation socket):
    /// "frames" counts engine steps, "drawnFrames" those drawn and presented; the frame times
    /// ("frameMs...", real time between steps) count from the first frame that showed every
    /// picture.
    nlohmann::json stats() const override;

private:
    void handleEvent(const SDL_Event& event);
    /// True for a key press that switches full screen: F11 or alt+enter.
    static bool isFullScreenKey(const SDL_Event& event);
    void toggleFullScreen();
    void updateMapping();
    /// Tells the engine the display's density (screen pixels per millimetre).
    void updateDensity(int windowWidth, int drawableWidth);
    void pace(double frameStart);

    // The frame loop's hooks.
    double now() const override;
    InputState beginFrame(double now) override;
    void pauseAudio(bool paused) override;
    void updateAudio() override;
    void record(double now, DrawList& list) override;
    bool mustDraw() const override;
    void present(const DrawList& list, bool draw) override;
    void flushStore() override { engine_->flush(); }
    void endFrame(const FrameFacts& facts) override;
    void backgroundChanged(bool background) override;

    // What the automation driver sees.
    const ScreenMapping& mapping() const override { return mapping_; }
    Uint32 windowId() const override { return SDL_GetWindowID(window_); }
    std::int64_t frames() const override { return loop_->frames(); }
    void pushInput(const SDL_Event& event, std::uint64_t token) override {
        input_.push(event, token);
    }
    std::uint64_t consumedInput() const override { return input_.lastConsumedToken(); }

    std::string error_;
    SdlOptions options_;
    StderrDiagnostics diagnostics_;
    SettingsStore store_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool sdlStarted_ = false;
    std::unique_ptr<SdlDevice> device_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<FrameLoop> loop_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<SdlRenderer> drawer_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<AutomationDriver> automation_;
    std::function<void(const std::filesystem::path&)> fileDropped_;

    ScreenMapping mapping_;
    InputMapper input_;
    bool quit_ = false;
    bool unpaced_ = false; // Every frame drawn, no sleeping (TWINSIGHT_UNPACED=1).
    double refreshSeconds_ = 1.0 / 60.0;
    std::optional<double> firstFrameMs_, firstCompleteFrameMs_;
    std::vector<float> frameSeconds_; // Wall time of each frame after the first, for stats.
};

} // namespace platform::sdl
