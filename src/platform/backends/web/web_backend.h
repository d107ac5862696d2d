// The browser backend: the engine in a page's canvas, drawn with WebGL 2, with touch, mouse,
// wheel and keys for input, Web Audio for sound and the store on IndexedDB.
//
// - The canvas is the engine's screen, in device pixels (CSS size × devicePixelRatio); the
//   page's style decides its shape and place.
// - Frames follow the browser's display refresh (requestAnimationFrame), each one the shared
//   frame loop's (backends/common/frame_loop.h) with this file's hooks; a frame whose draw list
//   is unchanged is not drawn (FrameGate), and the canvas keeps the last. While the page is
//   hidden the engine is not stepped, so game time stands still; gestures are canceled, sound
//   pauses, and the store is flushed and saved at once.
// - The store lives in a folder that the page keeps in IndexedDB (IDBFS): a frame's writes are
//   flushed into it at the end of the frame, and the page saves the folder at most once a
//   second, and at once when it is hidden or closed. Where the page cannot reach IndexedDB
//   (private browsing, no quota), the game plays on with a store in memory and the page says
//   so once.
// - The browser's back gesture, Escape and Backspace are the back key. The page keeps one
//   history entry of its own, which the back gesture takes away; it puts it back after each
//   back unless the game's exit dialog is showing, so a second back there leaves the page.
// - Quitting stops the frames and saves the store; the page then closes an installed app's
//   window, or shows a goodbye screen in a tab (a page cannot close itself there).
// - A level's pictures and differences are fetched when the level opens: until every one of
//   them is there, the game is covered (Cover::Download: its clock, lives and taps stand
//   still), and a fetch that fails shows the page's retry screen, whose BACK leaves the level.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/common/frame_loop.h"
#include "platform/backends/common/pointer_input.h"
#include "platform/backends/web/web_audio.h"
#include "platform/backends/web/web_device.h"
#include "platform/backends/web/web_renderer.h"
#include "platform/core/engine.h"
#include "platform/services/diagnostics.h"
#include "platform/services/settings_store.h"

namespace platform::web {

/// The canvas the game draws in, as a CSS selector.
constexpr const char* kCanvas = "#canvas";

struct WebOptions {
    std::filesystem::path assets = "/assets"; // The asset tree the page laid out.
    std::filesystem::path dataDir = "/data";  // The store's folder, kept in IndexedDB.
    std::uint32_t seed = 1;
};

class WebGame final : private FrameHost {
public:
    /// Sets up WebGL and the engine; check ok() before going on.
    explicit WebGame(const WebOptions& options);
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    bool ok() const { return engine_ != nullptr; }
    const std::string& error() const { return error_; }
    Engine& engine() { return *engine_; }

    /// Hands the frames to the browser; returns at once, and the page runs the game from then.
    void start();

    // The page's calls (web_bridge.h), passed on.
    WebRenderer& renderer() { return *renderer_; }
    WebAudio& audio() { return audio_; }
    void back();
    void pageHidden();
    /// What the backend asks of the game about its levels.
    struct LevelHooks {
        std::function<bool()> playing; // A level is on screen: its pictures are waited for.
        std::function<void()> leave;   // The retry screen's BACK: to the level list.
    };
    void setLevelHooks(LevelHooks hooks) { levelHooks_ = std::move(hooks); }
    void leaveLevel();
    /// A touch event of the page, at client (CSS) pixels.
    void pushTouch(PointerEvent::Type type, long finger, double clientX, double clientY);

    /// Every object on screen with its rectangle in CSS pixels (origin top-left), as JSON, for
    /// the page's test hooks.
    std::string tree();
    /// The store's entries as a JSON object.
    std::string prefs() const;
    /// Frames, the work of each frame and the time between frames, as JSON.
    std::string stats() const;
    /// Starts the frame figures of stats() afresh (for a measurement of one screen).
    void resetStats();
    /// Draws every frame, changed or not (to measure what drawing costs).
    void drawEveryFrame(bool on) { drawEveryFrame_ = on; }

    /// The one game of the page, for the page's calls; null before one exists.
    static WebGame* current();

private:
    static void frameThunk(void* self);
    void resize();
    void installEvents();
    Vec2 toScreen(double clientX, double clientY) const;

    // The frame loop's hooks.
    double now() const override;
    InputState beginFrame(double now) override;
    void pauseAudio(bool paused) override;
    void updateAudio() override { audio_.update(*engine_); }
    void record(double now, DrawList& list) override;
    bool mustDraw() const override { return drawEveryFrame_; }
    void present(const DrawList& list, bool draw) override;
    void flushStore() override;
    void endFrame(const FrameFacts& facts) override;
    void backgroundChanged(bool background) override;

    std::string error_;
    WebOptions options_;
    StderrDiagnostics diagnostics_;
    SettingsStore store_;
    bool storeUsable_ = false;
    WebDevice device_;
    std::unique_ptr<WebRenderer> renderer_;
    WebAudio audio_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<FrameLoop> loop_;
    PointerInput input_;
    std::intptr_t context_ = 0;

    int width_ = 0, height_ = 0; // Canvas pixels.
    double cssLeft_ = 0, cssTop_ = 0, cssWidth_ = 0, cssHeight_ = 0;
    std::int64_t framesBefore_ = 0; // Frames at the last resetStats().
    std::uint64_t drawnBefore_ = 0; // Drawn frames at the last resetStats().
    bool drawEveryFrame_ = false;
    std::vector<float> workMs_, intervalMs_; // Per frame, for stats().
    LevelHooks levelHooks_;
    bool levelUnavailable_ = false; // The page's retry screen is up.
    bool reportedStoreFailure_ = false;
};

} // namespace platform::web
