#include "platform/backends/web/web_backend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/backends/common/report_json.h"
#include "platform/backends/web/web_bridge.h"
#include "platform/builtins.h"
#include "platform/core/scene_object.h"
#include "platform/draw/shown_objects.h"

namespace platform::web {

namespace {

// The page's calls reach C++ through plain functions, so the one game of the page is kept
// here; set while a WebGame lives.
WebGame* gCurrent = nullptr;

// Bounds the memory of the timing samples: once full, later frames are not sampled until
// resetStats(). At 60 frames a second that is after about 28 minutes.
constexpr std::size_t kMaxFrameSamples = 100000;
constexpr double kCssPixelsPerMillimetre = 96.0 / 25.4;
// Wheel deltas of one notch: in pixels (deltaMode 0) and in lines (deltaMode 1).
constexpr double kWheelPixelsPerNotch = 100.0;
constexpr double kWheelLinesPerNotch = 3.0;

// Gives JSON null instead of an object when spreadOf() has no figures for the samples.
nlohmann::json frameTimes(const std::vector<float>& samples) {
    const std::optional<Spread> spread = spreadOf(samples);
    if (!spread)
        return nullptr;
    return {{"mean", rounded(spread->mean, 2)},
            {"median", rounded(spread->median, 2)},
            {"p95", rounded(spread->p95, 2)}};
}

// One browser event lists several fingers, so each changed one is queued as an event of its own,
// told apart by its identifier. Unchanged fingers are skipped, or a second finger going down would
// press the first one again. A touchmove takes the default branch and keeps TouchMove.
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    auto* game = static_cast<WebGame*>(data);
    PointerEvent::Type kind = PointerEvent::Type::TouchMove;
    switch (type) {
    case EMSCRIPTEN_EVENT_TOUCHSTART:
        kind = PointerEvent::Type::TouchDown;
        break;
    case EMSCRIPTEN_EVENT_TOUCHEND:
        kind = PointerEvent::Type::TouchUp;
        break;
    case EMSCRIPTEN_EVENT_TOUCHCANCEL:
        kind = PointerEvent::Type::TouchCancel;
        break;
    default:
        break;
    }
    for (int k = 0; k < e->numTouches; ++k) {
        const EmscriptenTouchPoint& t = e->touches[k];
        if (!t.isChanged)
            continue;
        game->pushTouch(kind, t.identifier, static_cast<double>(t.clientX),
                        static_cast<double>(t.clientY));
    }
    return EM_TRUE; // No page scrolling or zooming, and no mouse events made up from touches.
}

} // namespace

WebGame* WebGame::current() {
    return gCurrent;
}

WebGame::WebGame(const WebOptions& options) : options_(options), store_(diagnostics_) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.premultipliedAlpha = EM_TRUE;
    // The canvas keeps the last frame's pixels, so a frame draws only what changed in it.
    attributes.preserveDrawingBuffer = EM_TRUE;
    context_ = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context_ <= 0 ||
        emscripten_webgl_make_context_current(context_) != EMSCRIPTEN_RESULT_SUCCESS) {
        error_ = "this browser cannot draw with WebGL 2";
        return;
    }
    renderer_ = std::make_unique<WebRenderer>(diagnostics_);
    if (!renderer_->ok()) {
        error_ = "this browser cannot draw the game with WebGL 2";
        return;
    }

    storeUsable_ = tw_store_usable() != 0;
    if (storeUsable_ && store_.open(options_.dataDir) != StoreState::Writable) {
        storeUsable_ = false;
        tw_store_failed("the saved progress cannot be read");
    }
    engine_ = std::make_unique<Engine>(
        EngineServices{device_, store_, diagnostics_, options_.assets, options_.seed});
    installBuiltins(*engine_);
    loop_ = std::make_unique<FrameLoop>(*engine_, static_cast<FrameHost&>(*this));
    gCurrent = this;
    resize();
}

WebGame::~WebGame() {
    loop_.reset();
    engine_.reset(); // The scene's last steps may still write the store.
    store_.flush();
    renderer_.reset();
    if (context_ > 0)
        emscripten_webgl_destroy_context(context_);
    if (gCurrent == this)
        gCurrent = nullptr;
}

void WebGame::back() {
    PointerEvent e;
    e.type = PointerEvent::Type::Back;
    input_.push(e);
}

void WebGame::pushTouch(PointerEvent::Type type, long finger, double clientX, double clientY) {
    PointerEvent e;
    e.type = type;
    e.finger = finger;
    e.position = toScreen(clientX, clientY);
    input_.push(e);
}

// Scales from CSS to canvas pixels and turns the y axis round, as the engine counts it from the
// bottom. With a canvas of 800 × 1200 pixels shown at 400 × 600 with its corner at (10, 0), the
// client point (110, 150) becomes x = 100 × 2 = 200 and y = 1200 - 300 = 900. A canvas without a
// size gives the origin, which avoids dividing by zero.
Vec2 WebGame::toScreen(double clientX, double clientY) const {
    if (cssWidth_ <= 0 || cssHeight_ <= 0)
        return {};
    const double x = (clientX - cssLeft_) * width_ / cssWidth_;
    const double yDown = (clientY - cssTop_) * height_ / cssHeight_;
    return {static_cast<float>(x), static_cast<float>(height_ - yDown)};
}

void WebGame::resize() {
    double rect[4] = {0, 0, 0, 0};
    tw_canvas_rect(rect);
    cssLeft_ = rect[0];
    cssTop_ = rect[1];
    cssWidth_ = rect[2];
    cssHeight_ = rect[3];
    const double ratio = tw_device_pixel_ratio();
    const int w = std::max(1, static_cast<int>(std::lround(cssWidth_ * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssHeight_ * ratio)));
    if (w != width_ || h != height_) {
        width_ = w;
        height_ = h;
        emscripten_set_canvas_element_size(kCanvas, w, h); // Which clears it.
        loop_->invalidate();
    }
    input_.setScreen(static_cast<float>(width_), static_cast<float>(height_));
    engine_->device().setScreenSize({width_, height_});
    // A CSS pixel is the browser's 1/96 inch, whatever the display: the tap slop is millimetres
    // of screen as the browser measures them.
    engine_->device().setPixelsPerMillimetre(static_cast<float>(kCssPixelsPerMillimetre * ratio));
}

void WebGame::installEvents() {
    // Until the first event says which, a phone is played by touch.
    input_.setTouchScreen(tw_coarse_pointer() != 0);
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, onTouch);

    // A press on the canvas; its moves and release wherever the mouse goes.
    auto mouse = [](int type, const EmscriptenMouseEvent* e, void* data) -> EM_BOOL {
        auto* game = static_cast<WebGame*>(data);
        if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE)
            return EM_FALSE;
        PointerEvent p;
        p.type = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? PointerEvent::Type::MouseDown
                 : type == EMSCRIPTEN_EVENT_MOUSEUP ? PointerEvent::Type::MouseUp
                                                    : PointerEvent::Type::MouseMove;
        p.position =
            game->toScreen(static_cast<double>(e->clientX), static_cast<double>(e->clientY));
        game->input_.push(p);
        return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
    };
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, mouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, mouse);

    emscripten_set_wheel_callback(
        kCanvas, this, EM_TRUE, [](int, const EmscriptenWheelEvent* e, void* data) -> EM_BOOL {
            auto* game = static_cast<WebGame*>(data);
            const double perNotch = e->deltaMode == DOM_DELTA_PIXEL  ? kWheelPixelsPerNotch
                                    : e->deltaMode == DOM_DELTA_LINE ? kWheelLinesPerNotch
                                                                     : 1.0;
            PointerEvent p;
            p.type = PointerEvent::Type::Wheel;
            p.notches = static_cast<float>(-e->deltaY / perNotch); // Up is away from the user.
            game->input_.push(p);
            return EM_TRUE; // Not the page's zoom (ctrl + wheel) nor its scroll.
        });

    emscripten_set_keydown_callback(
        EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
        [](int, const EmscriptenKeyboardEvent* e, void* data) -> EM_BOOL {
            if (std::strcmp(e->key, "Escape") != 0 && std::strcmp(e->key, "Backspace") != 0)
                return EM_FALSE;
            if (!e->repeat)
                static_cast<WebGame*>(data)->back();
            return EM_TRUE;
        });

    emscripten_set_visibilitychange_callback(
        this, EM_TRUE, [](int, const EmscriptenVisibilityChangeEvent* e, void* data) -> EM_BOOL {
            static_cast<WebGame*>(data)->loop_->setBackground(e->hidden != 0);
            return EM_FALSE;
        });
}

void WebGame::start() {
    installEvents();
    // A rate of 0 means requestAnimationFrame, and EM_FALSE makes the call return instead of never
    // coming back. The loop and the handlers hold a plain pointer to this game, so it must outlive
    // them.
    emscripten_set_main_loop_arg(frameThunk, this, 0, EM_FALSE);
}

void WebGame::frameThunk(void* self) {
    auto* game = static_cast<WebGame*>(self);
    if (!game->loop_->background())
        game->loop_->frame();
    if (game->engine_->device().quitRequested()) {
        emscripten_cancel_main_loop();
        game->pageHidden();
        tw_quit();
    }
}

void WebGame::pageHidden() {
    flushStore();
    tw_store_sync_now();
}

void WebGame::leaveLevel() {
    if (levelHooks_.leave)
        levelHooks_.leave();
}

// --- the frame loop's hooks ------------------------------------------------------------------

double WebGame::now() const {
    return emscripten_get_now() / 1000.0;
}

InputState WebGame::beginFrame(double now) {
    resize();
    // What the last frame drew says whether the level's pictures are all there.
    const bool playing = levelHooks_.playing && levelHooks_.playing();
    const bool failed = playing && renderer_->levelPicturesFailed();
    engine_->setCovered(Cover::Download, playing && (failed || renderer_->levelPicturesLoading()));
    if (failed != levelUnavailable_) {
        levelUnavailable_ = failed;
        tw_level_unavailable(failed ? 1 : 0);
    }
    return input_.nextFrame(now);
}

void WebGame::pauseAudio(bool paused) {
    tw_audio_pause(paused ? 1 : 0);
}

void WebGame::record(double now, DrawList& list) {
    renderer_->record(*engine_, width_, height_, now, list);
}

void WebGame::present(const DrawList& list, bool draw) {
    if (draw) // The browser presents the canvas when the frame returns.
        renderer_->submitChanged(list, loop_->damage());
}

void WebGame::flushStore() {
    const bool wrote = store_.dirty();
    if (!store_.flush() && storeUsable_ && !reportedStoreFailure_) {
        reportedStoreFailure_ = true;
        tw_store_failed("progress cannot be saved");
    }
    if (wrote && storeUsable_)
        tw_store_written();
}

void WebGame::endFrame(const FrameFacts& frame) {
    tw_frame_complete(renderer_->frameComplete() ? 1 : 0);
    tw_back_leaves(engine_->device().backLeavesGame() ? 1 : 0);
    if (frame.interval && intervalMs_.size() < kMaxFrameSamples)
        intervalMs_.push_back(static_cast<float>(*frame.interval * 1000.0));
    if (workMs_.size() < kMaxFrameSamples)
        workMs_.push_back(static_cast<float>((now() - frame.start) * 1000.0));
}

void WebGame::backgroundChanged(bool background) {
    if (!background)
        return;
    input_.cancelGestures();
    tw_store_sync_now(); // The loop has flushed the store.
}

std::string WebGame::tree() {
    nlohmann::json objects = nlohmann::json::object();
    const double perPixelX = width_ > 0 ? cssWidth_ / width_ : 1.0;
    const double perPixelY = height_ > 0 ? cssHeight_ / height_ : 1.0;
    for (const ShownObject& s :
         shownObjects(*engine_, static_cast<float>(width_), static_cast<float>(height_))) {
        // Engine rectangles start at their bottom edge, CSS ones at the top. On a canvas 1200
        // pixels high shown at 600, a rectangle with y 900 and height 200 has its top at 100,
        // which is 50 CSS pixels below the canvas's top.
        const double top = height_ - (s.rect.y + s.rect.height);
        nlohmann::json o{
            {"name", s.object->name()},
            {"rect",
             {rounded(cssLeft_ + s.rect.x * perPixelX, 2), rounded(cssTop_ + top * perPixelY, 2),
              rounded(s.rect.width * perPixelX, 2), rounded(s.rect.height * perPixelY, 2)}}};
        if (s.text)
            o["text"] = *s.text;
        if (s.interactable)
            o["interactable"] = *s.interactable;
        // Keyed by path: of two objects with the same path, the later one stays.
        objects[s.object->path()] = std::move(o);
    }
    return objects.dump();
}

std::string WebGame::prefs() const {
    return storeEntriesJson(store_).dump();
}

void WebGame::resetStats() {
    framesBefore_ = loop_->frames();
    drawnBefore_ = loop_->drawnFrames();
    workMs_.clear();
    intervalMs_.clear();
}

std::string WebGame::stats() const {
    nlohmann::json j{{"frames", loop_->frames() - framesBefore_},
                     {"gameTime", rounded(engine_->time().time, 2)},
                     {"screen", {width_, height_}},
                     {"drawnFrames", loop_->drawnFrames() - drawnBefore_},
                     {"pictures", renderer_->pictures()},
                     {"labels", renderer_->labels()},
                     {"soundsStarted", audio_.started()},
                     {"vibrations", device_.vibrations()},
                     {"storeUsable", storeUsable_},
                     {"covered", engine_->covered()},
                     {"workMs", frameTimes(workMs_)},
                     {"intervalMs", frameTimes(intervalMs_)}};
    return j.dump();
}

} // namespace platform::web

// --- the page's calls ------------------------------------------------------------------------

using platform::web::WebGame;

extern "C" {

EMSCRIPTEN_KEEPALIVE void tw_texture_ready(std::uint32_t texture, int, int) {
    if (WebGame* g = WebGame::current())
        g->renderer().textureReady(texture);
}

EMSCRIPTEN_KEEPALIVE void tw_texture_failed(std::uint32_t texture) {
    if (WebGame* g = WebGame::current())
        g->renderer().textureFailed(texture);
}

EMSCRIPTEN_KEEPALIVE void tw_texture_retried(std::uint32_t texture) {
    if (WebGame* g = WebGame::current())
        g->renderer().textureRetried(texture);
}

EMSCRIPTEN_KEEPALIVE void tw_audio_length(int voice, float seconds) {
    if (WebGame* g = WebGame::current())
        g->audio().clipLength(voice, seconds);
}

EMSCRIPTEN_KEEPALIVE void tw_back() {
    if (WebGame* g = WebGame::current())
        g->back();
}

EMSCRIPTEN_KEEPALIVE void tw_page_hidden() {
    if (WebGame* g = WebGame::current())
        g->pageHidden();
}

EMSCRIPTEN_KEEPALIVE void tw_leave_level() {
    if (WebGame* g = WebGame::current())
        g->leaveLevel();
}

// Test hooks: the page returns these as JSON. The text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* tw_tree() {
    static std::string text;
    text = WebGame::current() ? WebGame::current()->tree() : "{}";
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* tw_prefs() {
    // Each of these functions has its own buffer, so a call to one leaves the text returned by
    // another intact.
    static std::string text;
    text = WebGame::current() ? WebGame::current()->prefs() : "{}";
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE void tw_draw_every_frame(int on) {
    if (WebGame* g = WebGame::current())
        g->drawEveryFrame(on != 0);
}

EMSCRIPTEN_KEEPALIVE void tw_reset_stats() {
    if (WebGame* g = WebGame::current())
        g->resetStats();
}

EMSCRIPTEN_KEEPALIVE const char* tw_stats() {
    static std::string text;
    text = WebGame::current() ? WebGame::current()->stats() : "{}";
    return text.c_str();
}

} // extern "C"
