#include "platform/backends/headless/headless_backend.h"

#include <cmath>

#include "platform/builtins.h"

namespace platform {

void HeadlessDiagnostics::report(std::string_view line) {
    lines.emplace_back(line);
    if (echo_)
        stderr_.report(line);
}

bool HeadlessDiagnostics::contains(std::string_view fragment) const {
    for (const auto& l : lines)
        if (l.find(fragment) != std::string::npos)
            return true;
    return false;
}

HeadlessGame::HeadlessGame(const HeadlessOptions& options)
    : diagnostics_(options.echoDiagnostics), store_(diagnostics_) {
    if (options.dataDir)
        store_.open(*options.dataDir, StoreAccess::Write, {"twinsight game"});
    engine_ = std::make_unique<Engine>(EngineServices{device_, store_, diagnostics_, options.assets,
                                                      options.seed, options.lookup});
    installBuiltins(*engine_);
    engine_->device().setScreenSize({options.screenWidth, options.screenHeight});
    loop_ = std::make_unique<FrameLoop>(*engine_, static_cast<FrameHost&>(*this));
}

HeadlessGame::~HeadlessGame() {
    loop_.reset();
    engine_.reset();
    store_.flush();
}

void HeadlessGame::step(int frames, float seconds) {
    for (int k = 0; k < frames; ++k)
        loop_->frame(seconds);
}

InputState HeadlessGame::beginFrame(double) {
    InputState input = next_;
    // Presses, releases, wheel turns and touches last one frame; a held pointer stays held.
    next_.pointerDown = false;
    next_.pointerUp = false;
    next_.backDown = false;
    next_.scrollWheel = 0.0f;
    next_.touches.clear();
    return input;
}

void HeadlessGame::run(float seconds, float frameSeconds) {
    // The small tolerance stops a rounding remainder from adding a tiny extra frame. frameSeconds
    // must be positive, or the loop would not end.
    while (seconds > 1e-6f) {
        const float dt = std::fmin(seconds, frameSeconds);
        step(1, dt);
        seconds -= dt;
    }
}

void HeadlessGame::press(Vec2 screen) {
    next_.pointerDown = true;
    next_.pointerHeld = true;
    next_.pointerPosition = screen;
}

void HeadlessGame::moveTo(Vec2 screen) {
    next_.pointerPosition = screen;
}

void HeadlessGame::release(Vec2 screen) {
    next_.pointerUp = true;
    next_.pointerHeld = false;
    next_.pointerPosition = screen;
}

void HeadlessGame::tap(Vec2 screen) {
    press(screen);
    step();
    release(screen);
    step();
}

void HeadlessGame::drag(Vec2 from, Vec2 to, int frames) {
    press(from);
    step();
    for (int k = 1; k <= frames; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(frames);
        moveTo(from + (to - from) * t);
        step();
    }
    // With 4 frames the moves land at 0.25, 0.5, 0.75 and 1 of the way, so the release adds no
    // movement.
    release(to);
    step();
}

void HeadlessGame::wheel(float steps) {
    next_.scrollWheel = steps;
}

void HeadlessGame::backKey() {
    next_.backDown = true;
}

void HeadlessGame::setTouches(std::vector<Touch> touches) {
    next_.touches = std::move(touches);
}

} // namespace platform
