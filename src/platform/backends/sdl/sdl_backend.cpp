#include "platform/backends/sdl/sdl_backend.h"

#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

#include "platform/backends/common/report_json.h"
#include "platform/backends/sdl/allocator.h"
#include "platform/builtins.h"
#include "platform/core/ads_system.h"

#include "platform/core/scene_object.h"

namespace platform::sdl {

namespace {

// The one piece of process-wide state: a signal handler can only reach a global. It is set by
// SIGTERM, SIGINT and SIGHUP and read by the frame loop.
volatile std::sig_atomic_t gStopSignal = 0;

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
// A drag sends a pointer move this often, seconds.
constexpr double kDragStepSeconds = 1.0 / 60.0;

nlohmann::json failed(std::string why) {
    return {{"error", std::move(why)}};
}

// Writes `shot` as a PNG to a new temporary file beside `file` and renames it into place, so
// that the target never holds half a picture and a FIFO or device found there is never opened
// (the game would wait on it). Why it could not, or empty.
std::string saveScreenshot(SDL_Surface* shot, const std::string& file) {
    // Asked again: the file system may have changed since the request came.
    if (std::string problem = screenshotPathProblem(file); !problem.empty())
        return problem;
    const std::filesystem::path target(file);
    const std::string stem =
        "." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-";
    for (int serial = 0; serial < 100; ++serial) {
        const std::filesystem::path temp = target.parent_path() / (stem + std::to_string(serial));
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return std::strerror(errno);
        std::FILE* out = ::fdopen(fd, "wb");
        if (!out) {
            const int err = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            return std::strerror(err);
        }
        // Closes `out` whatever happens.
        if (IMG_SavePNG_RW(shot, SDL_RWFromFP(out, SDL_TRUE), 1) != 0) {
            ::unlink(temp.c_str());
            return IMG_GetError();
        }
        if (::rename(temp.c_str(), target.c_str()) != 0) {
            const int err = errno;
            ::unlink(temp.c_str());
            return std::strerror(err);
        }
        return {};
    }
    return "no free name for a temporary file beside it";
}

} // namespace

SdlGame::SdlGame(const SdlOptions& options) : options_(options), store_(diagnostics_) {
    tuneAllocator();
    gStopSignal = 0;
    installSignalHandlers();
    // The store before anything that shows: a second game on one data folder stops here.
    if (options_.dataDir && store_.open(*options_.dataDir, StoreAccess::Write,
                                        {"twinsight game"}) == StoreState::Busy) {
        error_ = store_.busyReason() + "; one game at a time may use it";
        return;
    }
    // The automation socket first: its umask change must not race other threads' files.
    if (options_.automation) {
        automation_ = AutomationServer::open(*options_.automation, error_);
        if (!automation_)
            return;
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
    updateMapping();
    SDL_ShowWindow(window_);
}

SdlGame::~SdlGame() {
    automation_.reset();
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

double SdlGame::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - options_.started)
        .count();
}

void SdlGame::updateMapping() {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (SDL_GetRendererOutputSize(renderer_, &dw, &dh) != 0) {
        dw = ww;
        dh = wh;
    }
    mapping_ = ScreenMapping(ww, wh, dw, dh);
    input_.setMapping(mapping_);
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
    engine_->device().setPixelsPerMillimetre(plausible ? dpi / 25.4f * drawablePerWindow : 0.0f);
}

void SdlGame::setBackground(bool background) {
    if (background == background_)
        return;
    background_ = background;
    if (audio_)
        audio_->setPaused(background || audioCovered_);
    if (background) {
        input_.cancelGestures();
        engine_->flush();
    } else {
        lastFrame_ = now(); // The time away is no frame time.
        gate_.invalidate();
    }
}

void SdlGame::handleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        quit_ = true;
        return;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        setBackground(true);
        return;
    case SDL_APP_DIDENTERFOREGROUND:
        setBackground(false);
        return;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            setBackground(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            setBackground(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            updateMapping();
            gate_.invalidate();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            gate_.invalidate(); // The window system may have lost what was shown.
            break;
        default:
            break;
        }
        return;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        gate_.invalidate();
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
    if (e.type != SDL_KEYDOWN || e.key.repeat)
        return false;
    const SDL_Keycode key = e.key.keysym.sym;
    const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
    return key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER));
}

void SdlGame::toggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        engine_->diagnoseOnce(std::string("cannot switch full screen (") + SDL_GetError() + ")");
    updateMapping();
}

int SdlGame::run() {
    lastFrame_ = now();
    while (!quit_ && !gStopSignal && !engine_->device().quitRequested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            handleEvent(e);
        if (quit_ || gStopSignal)
            break;
        if (automation_)
            serviceAutomation();
        const Uint32 flags = SDL_GetWindowFlags(window_);
        setBackground((flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0);
        if (background_) {
            SDL_WaitEventTimeout(nullptr, 50); // Wakes for events, or to serve the socket.
            continue;
        }
        frame();
        if (options_.frames && frames_ >= *options_.frames)
            break;
    }
    engine_->flush();
    if (const char* file = std::getenv("TWINSIGHT_DRAW_LIST")) {
        std::ofstream out(file);
        out << drawer_->describe(frameList_);
        if (!out)
            diagnostics_.report(std::string("cannot write the draw list to ") + file);
    }
    return 0;
}

void SdlGame::frame() {
    const double start = now();
    const auto dt =
        static_cast<float>(std::clamp(start - lastFrame_, 0.0, double{kMaxFrameSeconds}));
    if (firstCompleteFrameMs_ && frameSeconds_.size() < kMaxFrameSamples)
        frameSeconds_.push_back(static_cast<float>(start - lastFrame_));
    lastFrame_ = start;

    updateMapping();
    releaseScheduled();
    const InputState input = input_.nextFrame(start);
    engine_->step(dt, input);
    if (audio_) {
        // Under a full-screen advert the game is as good as in the background: silent, and
        // what it asks to play waits until the advert has gone.
        const bool covered = engine_->covered();
        if (covered != audioCovered_) {
            audioCovered_ = covered;
            audio_->setPaused(covered);
        }
        if (!covered)
            audio_->update(*engine_);
    }

    textures_->beginFrame(start);
    text_->beginFrame(start);
    device_->setNow(start);
    drawer_->record(*engine_, mapping_, device_->shakeOffset(start), frameList_);
    // A screenshot reads the back buffer, which only a drawn frame fills.
    const bool draw = gate_.shouldDraw(frameList_, unpaced_ || !pendingScreenshots_.empty());
    if (draw)
        drawer_->submit(frameList_);
    textures_->endFrame();
    text_->endFrame();
    if (draw) {
        takeScreenshots();
        SDL_RenderPresent(renderer_);
    }
    engine_->flush();

    ++frames_;
    const double shown = (now()) * 1000.0;
    if (!firstFrameMs_ && draw)
        firstFrameMs_ = shown;
    // A frame left undrawn shows what the last drawn one did.
    if (!firstCompleteFrameMs_ && textures_->frameComplete())
        firstCompleteFrameMs_ = shown;
    // Looking for a sound device can take half a second where there is none; the first
    // picture comes first.
    if (!audio_ && (firstCompleteFrameMs_ || start > kAudioDeadlineSeconds))
        audio_ = std::make_unique<SdlAudio>(diagnostics_);
    answerFinished();
    pace(start);
}

void SdlGame::pace(double frameStart) {
    if (unpaced_)
        return;
    const double left = frameStart + refreshSeconds_ - now();
    if (left > 0.001)
        SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

nlohmann::json SdlGame::stats() const {
    const TextureStats t = textures_->stats();
    nlohmann::json j{
        {"frames", frames_},
        {"drawnFrames", gate_.drawn()},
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

// --- automation ---------------------------------------------------------------------------

void SdlGame::serviceAutomation() {
    automation_->poll();
    while (auto request = automation_->nextRequest())
        handleRequest(request->client, request->line);
    automation_->poll(); // Sends what was answered at once.
}

bool SdlGame::insideWindow(float x, float y, std::string& error) const {
    if (x >= 0 && y >= 0 && x < static_cast<float>(mapping_.windowWidth()) &&
        y < static_cast<float>(mapping_.windowHeight()))
        return true;
    error = "the point is outside the window (" + std::to_string(mapping_.windowWidth()) + "x" +
            std::to_string(mapping_.windowHeight()) + ")";
    return false;
}

SDL_Event SdlGame::mouseEvent(Uint32 type, float x, float y) const {
    SDL_Event e{};
    e.type = type;
    const auto ix = static_cast<Sint32>(std::lround(x));
    const auto iy = static_cast<Sint32>(std::lround(y));
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = SDL_GetWindowID(window_);
        e.motion.x = ix;
        e.motion.y = iy;
    } else {
        e.button.windowID = SDL_GetWindowID(window_);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = ix;
        e.button.y = iy;
    }
    return e;
}

std::uint64_t SdlGame::schedule(double due, const SDL_Event& event) {
    const std::uint64_t token = nextToken_++;
    Scheduled s{due, event, token};
    s.event.common.timestamp = SDL_GetTicks();
    // Kept in order of due time; equal times keep the order they were given in.
    auto at = std::upper_bound(scheduled_.begin(), scheduled_.end(), due,
                               [](double d, const Scheduled& x) { return d < x.due; });
    scheduled_.insert(at, s);
    return token;
}

void SdlGame::releaseScheduled() {
    const double t = now();
    std::size_t k = 0;
    for (; k < scheduled_.size() && scheduled_[k].due <= t; ++k)
        input_.push(scheduled_[k].event, scheduled_[k].token);
    scheduled_.erase(scheduled_.begin(), scheduled_.begin() + static_cast<std::ptrdiff_t>(k));
}

nlohmann::json SdlGame::tree() {
    nlohmann::json objects = nlohmann::json::array();
    for (const ShownObject& s : SdlRenderer::shownObjects(*engine_, mapping_)) {
        nlohmann::json o{{"path", s.object->path()},
                         {"name", s.object->name()},
                         {"active", s.object->activeInHierarchy()},
                         {"rect",
                          {rounded(s.rect.x, 2), rounded(s.rect.y, 2), rounded(s.rect.width, 2),
                           rounded(s.rect.height, 2)}}};
        if (s.text)
            o["text"] = *s.text;
        if (s.interactable)
            o["interactable"] = *s.interactable;
        objects.push_back(std::move(o));
    }
    return {{"objects", std::move(objects)}};
}

void SdlGame::handleRequest(std::uint64_t client, const std::string& line) {
    using Kind = AutomationRequest::Kind;
    const ParsedRequest parsed = parseAutomationRequest(line);
    if (!parsed.request) {
        automation_->reply(client, failed(parsed.error));
        return;
    }
    const AutomationRequest& r = *parsed.request;
    Reply reply;
    switch (r.kind) {
    case Kind::Tree:
        reply = tree();
        break;
    case Kind::Prefs:
        reply = prefs();
        break;
    case Kind::Stats:
        reply = stats();
        break;
    case Kind::Ads:
        reply = adStatsJson(adsOf(*engine_));
        break;
    case Kind::Wait:
        reply = requestWait(client, r.frames);
        break;
    case Kind::Screenshot:
        reply = requestScreenshot(client, r.argument);
        break;
    case Kind::Tap:
        reply = requestTap(client, r.x1, r.y1);
        break;
    case Kind::Click:
        reply = requestClick(client, r.argument);
        break;
    case Kind::Drag:
        reply = requestDrag(client, r);
        break;
    case Kind::Wheel:
        reply = requestWheel(client, r.x1, r.y1, r.steps);
        break;
    case Kind::KeyBack:
        reply = requestKeyBack(client);
        break;
    }
    if (reply)
        automation_->reply(client, *reply);
}

nlohmann::json SdlGame::prefs() const {
    return {{"prefs", storeEntriesJson(store_)}};
}

SdlGame::Reply SdlGame::requestWait(std::uint64_t client, std::int64_t frames) {
    if (frames == 0)
        return nlohmann::json{{"ok", true}, {"frame", frames_}};
    pendingWaits_.push_back({client, frames_ + frames});
    return std::nullopt;
}

SdlGame::Reply SdlGame::requestScreenshot(std::uint64_t client, const std::string& file) {
    pendingScreenshots_.push_back({client, file});
    return std::nullopt;
}

SdlGame::Reply SdlGame::requestTap(std::uint64_t client, float x, float y) {
    std::string error;
    if (!insideWindow(x, y, error))
        return failed(std::move(error));
    const double t = now();
    schedule(t, mouseEvent(SDL_MOUSEMOTION, x, y));
    schedule(t, mouseEvent(SDL_MOUSEBUTTONDOWN, x, y));
    pendingInput_.push_back({client, schedule(t, mouseEvent(SDL_MOUSEBUTTONUP, x, y))});
    return std::nullopt;
}

SdlGame::Reply SdlGame::requestClick(std::uint64_t client, const std::string& path) {
    for (const ShownObject& s : SdlRenderer::shownObjects(*engine_, mapping_)) {
        if (s.object->path() != path)
            continue;
        // The centre, kept inside the window for an object that reaches past its edge.
        const float maxX = static_cast<float>(mapping_.windowWidth()) - 1;
        const float maxY = static_cast<float>(mapping_.windowHeight()) - 1;
        const float x = std::clamp(s.rect.x + s.rect.width / 2, 0.0f, maxX);
        const float y = std::clamp(s.rect.y + s.rect.height / 2, 0.0f, maxY);
        return requestTap(client, x, y);
    }
    return failed("no object '" + path.substr(0, 256) + "' on screen");
}

SdlGame::Reply SdlGame::requestDrag(std::uint64_t client, const AutomationRequest& r) {
    std::string error;
    if (!insideWindow(r.x1, r.y1, error) || !insideWindow(r.x2, r.y2, error))
        return failed(std::move(error));
    const double t = now();
    const double seconds = r.milliseconds / 1000.0;
    schedule(t, mouseEvent(SDL_MOUSEMOTION, r.x1, r.y1));
    schedule(t, mouseEvent(SDL_MOUSEBUTTONDOWN, r.x1, r.y1));
    const int steps = std::max(1, static_cast<int>(std::ceil(seconds / kDragStepSeconds)));
    for (int k = 1; k <= steps; ++k) {
        const float f = static_cast<float>(k) / static_cast<float>(steps);
        schedule(t + seconds * f,
                 mouseEvent(SDL_MOUSEMOTION, r.x1 + (r.x2 - r.x1) * f, r.y1 + (r.y2 - r.y1) * f));
    }
    pendingInput_.push_back(
        {client, schedule(t + seconds, mouseEvent(SDL_MOUSEBUTTONUP, r.x2, r.y2))});
    return std::nullopt;
}

SdlGame::Reply SdlGame::requestWheel(std::uint64_t client, float x, float y, float steps) {
    std::string error;
    if (!insideWindow(x, y, error))
        return failed(std::move(error));
    const double t = now();
    schedule(t, mouseEvent(SDL_MOUSEMOTION, x, y));
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = SDL_GetWindowID(window_);
    e.wheel.y = static_cast<Sint32>(std::lround(steps));
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
#if SDL_VERSION_ATLEAST(2, 0, 18)
    e.wheel.preciseY = steps;
#endif
    pendingInput_.push_back({client, schedule(t, e)});
    return std::nullopt;
}

SdlGame::Reply SdlGame::requestKeyBack(std::uint64_t client) {
    const double t = now();
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(window_);
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    schedule(t, e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    pendingInput_.push_back({client, schedule(t, e)});
    return std::nullopt;
}

void SdlGame::takeScreenshots() {
    if (pendingScreenshots_.empty())
        return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    std::string error;
    if (!shot)
        error = SDL_GetError();
    else if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels,
                                  shot->pitch) != 0)
        error = SDL_GetError();
    for (const PendingScreenshot& p : pendingScreenshots_) {
        const std::string problem = error.empty() ? saveScreenshot(shot, p.file) : error;
        if (problem.empty())
            automation_->reply(p.client, {{"ok", true},
                                          {"file", p.file},
                                          {"width", w},
                                          {"height", h},
                                          {"frame", frames_ + 1}});
        else
            automation_->reply(p.client, {{"error", "cannot write the screenshot: " + problem}});
    }
    pendingScreenshots_.clear();
    SDL_FreeSurface(shot);
}

void SdlGame::answerFinished() {
    if (!automation_)
        return;
    const std::uint64_t consumed = input_.lastConsumedToken();
    std::erase_if(pendingInput_, [&](const PendingInput& p) {
        if (p.token > consumed)
            return false;
        automation_->reply(p.client, {{"ok", true}, {"frame", frames_}});
        return true;
    });
    std::erase_if(pendingWaits_, [&](const PendingWait& p) {
        if (p.frame > frames_)
            return false;
        automation_->reply(p.client, {{"ok", true}, {"frame", frames_}});
        return true;
    });
    automation_->poll();
}

} // namespace platform::sdl
