#include "platform/backends/sdl/sdl_backend.h"

#include <SDL_image.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include "platform/backends/common/report_json.h"
#include "platform/backends/sdl/allocator.h"
#include "platform/builtins.h"
#include "platform/core/ads_system.h"

namespace platform::sdl {

namespace {

// The one piece of process-wide state: a signal handler can only reach a global. It is set by
// SIGTERM, SIGINT and SIGHUP and read by the frame loop.
volatile std::sig_atomic_t gStopSignal = 0;

// Sets a flag and nothing more, as very little may be done inside a signal handler; run() notices
// it and leaves its loop in the normal way.
extern "C" void onStopSignal(int) {
    gStopSignal = 1;
}

void installSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        sigaction(s, &action, nullptr);
    // A client that goes away must not kill the program when a reply is written to it.
    std::signal(SIGPIPE, SIG_IGN);
}

constexpr std::size_t kMaxFrameSamples = 100000;
// Sound starts after the first frame that shows every picture, or this long after the program
// started (seconds), whichever comes first.
constexpr double kAudioDeadlineSeconds = 2.0;

} // namespace

SdlGame::SdlGame(const SdlOptions& options) : options_(options), store_(diagnostics_) {
    tuneAllocator();
    gStopSignal = 0;
    installSignalHandlers();
    // The store before anything that shows: a second game on one data folder stops here.
    if (options_.dataDir && !store_.open(*options_.dataDir, StoreAccess::Write,
                                         {"twinsight game"})) { // Only a busy folder fails.
        error_ = store_.busyReason() + "; one game at a time may use it";
        return;
    }
    // The automation socket first: its umask change must not race other threads' files.
    if (options_.automation) {
        auto server = AutomationServer::open(*options_.automation, error_);
        if (!server)
            return;
        automation_ = std::make_unique<AutomationDriver>(std::move(server),
                                                         static_cast<AutomatedGame&>(*this));
    }

    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); // Ours flush the store before quitting.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Fingers are the touches and the mouse is the pointer; neither also pretends to be the
    // other (SDL's own mouse events from touch are dropped by the input mapper).
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("cannot start the video system (") + SDL_GetError() +
                 "); use --headless to run without a window";
        return;
    }
    sdlStarted_ = true;
    IMG_Init(IMG_INIT_PNG);

    window_ = SDL_CreateWindow("Twinsight", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.windowWidth, options_.windowHeight,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = std::string("cannot open a window (") + SDL_GetError() +
                 "); use --headless to run without one";
        return;
    }
    SDL_SetWindowMinimumSize(window_, 64, 64);
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error_ = std::string("cannot draw in the window (") + SDL_GetError() + ")";
        return;
    }
    if (const char* unpaced = std::getenv("TWINSIGHT_UNPACED"))
        unpaced_ = std::string_view(unpaced) == "1";
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
        refreshSeconds_ = 1.0 / mode.refresh_rate;

    device_ = std::make_unique<SdlDevice>(diagnostics_);
    textures_ = std::make_unique<TextureCache>(renderer_, diagnostics_, options_.textureLimits);
    text_ = std::make_unique<TextCache>(renderer_, options_.assets / kFontAsset, diagnostics_);
    drawer_ = std::make_unique<SdlRenderer>(renderer_, *textures_, *text_);
    engine_ = std::make_unique<Engine>(EngineServices{
        *device_, store_, diagnostics_, options_.assets, options_.seed, options_.lookup});
    installBuiltins(*engine_);
    loop_ = std::make_unique<FrameLoop>(*engine_, static_cast<FrameHost&>(*this));
    updateMapping();
    SDL_ShowWindow(window_);
}

SdlGame::~SdlGame() {
    automation_.reset();
    loop_.reset();
    engine_.reset(); // The scene's last steps may still write the store.
    store_.flush();
    drawer_.reset();
    text_.reset();
    textures_.reset();
    audio_.reset();
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (window_)
        SDL_DestroyWindow(window_);
    if (sdlStarted_) {
        IMG_Quit();
        SDL_Quit();
    }
}

// Seconds since options_.started on the steady clock, so changing the system time neither
// stretches a frame nor shifts a scheduled event.
double SdlGame::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - options_.started)
        .count();
}

void SdlGame::updateMapping() {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // If the renderer cannot tell its size, one drawable pixel per window pixel is assumed.
    if (SDL_GetRendererOutputSize(renderer_, &dw, &dh) != 0) {
        dw = ww;
        dh = wh;
    }
    mapping_ = ScreenMapping(ww, wh, dw, dh);
    input_.setMapping(mapping_);
    // A window without area leaves the engine at its last real size, so the game is never laid out
    // on an empty screen.
    if (mapping_.screenWidth() > 0 && mapping_.screenHeight() > 0)
        engine_->device().setScreenSize({mapping_.screenWidth(), mapping_.screenHeight()});
    updateDensity(ww, dw);
}

void SdlGame::updateDensity(int windowWidth, int drawableWidth) {
    // The display's density in its own pixels, as drawable (screen) pixels: a tap's slop is
    // millimetres of glass whatever the window's scale.
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0)
        dpi = 0.0f;
    const float drawablePerWindow =
        windowWidth > 0 && drawableWidth > 0
            ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth)
            : 1.0f;
    // Some drivers report nonsense (0, or a figure from a made-up screen size): outside the
    // range of real displays the default density serves.
    const bool plausible = dpi >= kMinPlausibleDpi && dpi <= kMaxPlausibleDpi;
    // 25.4 mm make an inch: a plausible 96 dpi with two drawable pixels per window pixel gives 96
    // / 25.4 * 2, about 7.6 pixels per millimetre. Zero stands for the default density.
    engine_->device().setPixelsPerMillimetre(plausible ? dpi / 25.4f * drawablePerWindow : 0.0f);
}

void SdlGame::handleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        quit_ = true;
        return;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        loop_->setBackground(true);
        return;
    case SDL_APP_DIDENTERFOREGROUND:
        loop_->setBackground(false);
        return;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            loop_->setBackground(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            loop_->setBackground(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            updateMapping();
            loop_->invalidate();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            loop_->invalidate(); // The window system may have lost what was shown.
            break;
        default:
            break;
        }
        return;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        loop_->invalidate();
        return;
    case SDL_DROPFILE:
        if (e.drop.file && fileDropped_)
            fileDropped_(e.drop.file);
        SDL_free(e.drop.file); // The event's own copy, whoever pushed it.
        return;
    default:
        if (isFullScreenKey(e)) {
            toggleFullScreen();
            return;
        }
        if (InputMapper::isInputEvent(e))
            input_.push(e);
        return;
    }
}

bool SdlGame::isFullScreenKey(const SDL_Event& e) {
    // Without the repeat test, holding F11 would flip the window back and forth.
    if (e.type != SDL_KEYDOWN || e.key.repeat)
        return false;
    const SDL_Keycode key = e.key.keysym.sym;
    const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
    return key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER));
}

void SdlGame::toggleFullScreen() {
    // The desktop full-screen mode includes the SDL_WINDOW_FULLSCREEN bit, so this one test
    // recognises both kinds.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        engine_->diagnoseOnce(std::string("cannot switch full screen (") + SDL_GetError() + ")");
    updateMapping();
}

int SdlGame::run() {
    while (!quit_ && !gStopSignal && !engine_->device().quitRequested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            handleEvent(e);
        if (quit_ || gStopSignal)
            break;
        if (automation_)
            automation_->serve();
        const Uint32 flags = SDL_GetWindowFlags(window_);
        loop_->setBackground((flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0);
        if (loop_->background()) {
            SDL_WaitEventTimeout(nullptr, 50); // Wakes for events, or to serve the socket.
            continue;
        }
        loop_->frame();
        if (options_.frames && loop_->frames() >= *options_.frames)
            break;
    }
    engine_->flush();
    if (const char* file = std::getenv("TWINSIGHT_DRAW_LIST")) {
        std::ofstream out(file);
        out << drawer_->describe(loop_->lastList());
        if (!out)
            diagnostics_.report(std::string("cannot write the draw list to ") + file);
    }
    return 0;
}

// --- the frame loop's hooks ------------------------------------------------------------------

InputState SdlGame::beginFrame(double now) {
    updateMapping();
    if (automation_)
        automation_->beforeFrame();
    return input_.nextFrame(now);
}

void SdlGame::pauseAudio(bool paused) {
    if (audio_)
        audio_->setPaused(paused);
}

void SdlGame::updateAudio() {
    if (audio_)
        audio_->update(*engine_);
}

void SdlGame::record(double now, DrawList& list) {
    textures_->beginFrame(now);
    text_->beginFrame(now);
    device_->setNow(now);
    drawer_->record(*engine_, mapping_, device_->shakeOffset(now), list);
}

bool SdlGame::mustDraw() const {
    // A screenshot reads the back buffer, which only a drawn frame fills.
    return unpaced_ || (automation_ && automation_->wantsDrawnFrame());
}

void SdlGame::present(const DrawList& list, bool draw) {
    // Every frame drawn to measure drawing is drawn whole; any other only where it changed.
    if (draw && unpaced_)
        drawer_->submit(list);
    else if (draw)
        drawer_->submitChanged(list, loop_->damage());
    textures_->endFrame();
    text_->endFrame();
    if (!draw)
        return;
    if (automation_)
        automation_->drawn(renderer_);
    drawer_->present();
    if (drawer_->takeWholeRedraw())
        loop_->invalidate();
}

void SdlGame::backgroundChanged(bool background) {
    if (background)
        input_.cancelGestures();
    else
        loop_->invalidate(); // The window system may have dropped what was shown.
}

void SdlGame::endFrame(const FrameFacts& frame) {
    if (firstCompleteFrameMs_ && frame.interval && frameSeconds_.size() < kMaxFrameSamples)
        frameSeconds_.push_back(static_cast<float>(*frame.interval));
    const double shown = now() * 1000.0;
    if (!firstFrameMs_ && frame.drawn)
        firstFrameMs_ = shown;
    // A frame left undrawn shows what the last drawn one did.
    if (!firstCompleteFrameMs_ && textures_->frameComplete())
        firstCompleteFrameMs_ = shown;
    // Looking for a sound device can take half a second where there is none; the first
    // picture comes first.
    if (!audio_ && (firstCompleteFrameMs_ || frame.start > kAudioDeadlineSeconds)) {
        audio_ = std::make_unique<SdlAudio>(diagnostics_);
        if (loop_->audioPaused()) // Covered already: the sound starts paused.
            audio_->setPaused(true);
    }
    if (automation_)
        automation_->afterFrame();
    pace(frame.start);
}

void SdlGame::pace(double frameStart) {
    if (unpaced_)
        return;
    // An undrawn frame presents nothing and so is not held back by vertical sync; the sleep keeps
    // the loop from spinning. At 60 Hz, a frame that took 5 ms leaves 11.67 ms, of which 11 are
    // slept, and the fraction is given up.
    const double left = frameStart + refreshSeconds_ - now();
    if (left > 0.001)
        SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

nlohmann::json SdlGame::stats() const {
    const TextureStats t = textures_->stats();
    nlohmann::json j{
        {"frames", loop_->frames()},
        {"drawnFrames", loop_->drawnFrames()},
        {"gameTime", rounded(engine_->time().time, 2)},
        {"decodedBytes", t.decodedBytes() + text_->bytes()},
        {"textureBytes", t.textureBytes},
        {"surfaceBytes", t.surfaceBytes},
        {"textBytes", text_->bytes()},
        {"peakPictureBytes", t.peakBytes},
        {"textures", t.textures},
        {"labels", text_->labels()},
        {"pendingDecodes", t.pendingDecodes},
        {"decodes", t.decodes},
        {"evictions", t.evictions},
        {"failures", t.failures},
        {"screen", {mapping_.screenWidth(), mapping_.screenHeight()}},
        {"window", {mapping_.windowWidth(), mapping_.windowHeight()}},
        {"fullScreen", (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0},
        {"audio", audio_ && audio_->available()},
        {"soundsStarted", audio_ ? audio_->started() : 0},
        {"vibrations", device_->vibrations()},
        {"ads", adStatsJson(adsOf(*engine_))},
    };
    j["firstFrameMs"] =
        firstFrameMs_ ? nlohmann::json(rounded(*firstFrameMs_, 2)) : nlohmann::json();
    j["firstCompleteFrameMs"] = firstCompleteFrameMs_
                                    ? nlohmann::json(rounded(*firstCompleteFrameMs_, 2))
                                    : nlohmann::json();
    if (const std::optional<Spread> spread = spreadOf(frameSeconds_)) {
        j["frameMsMean"] = rounded(spread->mean * 1000.0, 3);
        j["frameMsMedian"] = rounded(spread->median * 1000.0, 3);
        j["frameMsP95"] = rounded(spread->p95 * 1000.0, 3);
    }
    return j;
}

} // namespace platform::sdl
