#include "platform/backends/sdl/automation_driver.h"

#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

#include "platform/backends/common/report_json.h"
#include "platform/backends/sdl/sdl_renderer.h"
#include "platform/core/ads_system.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/widgets.h"

namespace platform::sdl {

namespace {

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

AutomationDriver::AutomationDriver(std::unique_ptr<AutomationServer> server, AutomatedGame& game)
    : server_(std::move(server)), game_(&game) {}

AutomationDriver::~AutomationDriver() = default;

void AutomationDriver::serve() {
    server_->poll();
    while (auto request = server_->nextRequest())
        handleRequest(request->client, request->line);
    server_->poll(); // Sends what was answered at once.
}

void AutomationDriver::handleRequest(std::uint64_t client, const std::string& line) {
    using Kind = AutomationRequest::Kind;
    const ParsedRequest parsed = parseAutomationRequest(line);
    if (!parsed.request) {
        server_->reply(client, failed(parsed.error));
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
        reply = game_->stats();
        break;
    case Kind::Ads:
        reply = adStatsJson(adsOf(game_->engine()));
        break;
    case Kind::Log:
        reply = nlohmann::json{{"log", game_->engine().log().texts()}};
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
    case Kind::Drop:
        reply = requestDrop(r.argument);
        break;
    }
    if (reply)
        server_->reply(client, *reply);
}

nlohmann::json AutomationDriver::tree() {
    nlohmann::json objects = nlohmann::json::array();
    for (const ShownObject& s : SdlRenderer::shownObjects(game_->engine(), game_->mapping())) {
        nlohmann::json o{{"path", s.object->path()},
                         {"name", s.object->name()},
                         {"active", s.object->activeInHierarchy()},
                         {"rect",
                          {rounded(s.rect.x, 2), rounded(s.rect.y, 2), rounded(s.rect.width, 2),
                           rounded(s.rect.height, 2)}}};
        if (s.text) {
            o["text"] = *s.text;
            // The contrast check reads it against the screenshot's pixels.
            if (const Text* t = s.object->get<Text>())
                o["color"] = {rounded(t->color.r, 3), rounded(t->color.g, 3),
                              rounded(t->color.b, 3), rounded(t->color.a, 3)};
        }
        if (s.interactable)
            o["interactable"] = *s.interactable;
        objects.push_back(std::move(o));
    }
    return {{"objects", std::move(objects)}};
}

nlohmann::json AutomationDriver::prefs() {
    return {{"prefs", storeEntriesJson(game_->engine().store())}};
}

AutomationDriver::Reply AutomationDriver::requestWait(std::uint64_t client, std::int64_t frames) {
    if (frames == 0)
        return nlohmann::json{{"ok", true}, {"frame", game_->frames()}};
    pendingWaits_.push_back({client, game_->frames() + frames});
    return std::nullopt;
}

AutomationDriver::Reply AutomationDriver::requestScreenshot(std::uint64_t client,
                                                            const std::string& file) {
    pendingScreenshots_.push_back({client, file});
    return std::nullopt;
}

AutomationDriver::Reply AutomationDriver::requestTap(std::uint64_t client, float x, float y) {
    std::string error;
    if (!insideWindow(x, y, error))
        return failed(std::move(error));
    const double t = game_->now();
    schedule(t, mouseEvent(SDL_MOUSEMOTION, x, y));
    schedule(t, mouseEvent(SDL_MOUSEBUTTONDOWN, x, y));
    pendingInput_.push_back({client, schedule(t, mouseEvent(SDL_MOUSEBUTTONUP, x, y))});
    return std::nullopt;
}

AutomationDriver::Reply AutomationDriver::requestClick(std::uint64_t client,
                                                       const std::string& path) {
    for (const ShownObject& s : SdlRenderer::shownObjects(game_->engine(), game_->mapping())) {
        if (s.object->path() != path)
            continue;
        // The centre, kept inside the window for an object that reaches past its edge.
        const ScreenMapping& window = game_->mapping();
        const float maxX = static_cast<float>(window.windowWidth()) - 1;
        const float maxY = static_cast<float>(window.windowHeight()) - 1;
        const float x = std::clamp(s.rect.x + s.rect.width / 2, 0.0f, maxX);
        const float y = std::clamp(s.rect.y + s.rect.height / 2, 0.0f, maxY);
        return requestTap(client, x, y);
    }
    return failed("no object '" + path.substr(0, 256) + "' on screen");
}

AutomationDriver::Reply AutomationDriver::requestDrag(std::uint64_t client,
                                                      const AutomationRequest& r) {
    std::string error;
    if (!insideWindow(r.x1, r.y1, error) || !insideWindow(r.x2, r.y2, error))
        return failed(std::move(error));
    const double t = game_->now();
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

AutomationDriver::Reply AutomationDriver::requestWheel(std::uint64_t client, float x, float y,
                                                       float steps) {
    std::string error;
    if (!insideWindow(x, y, error))
        return failed(std::move(error));
    const double t = game_->now();
    schedule(t, mouseEvent(SDL_MOUSEMOTION, x, y));
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = game_->windowId();
    e.wheel.y = static_cast<Sint32>(std::lround(steps));
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
#if SDL_VERSION_ATLEAST(2, 0, 18)
    e.wheel.preciseY = steps;
#endif
    pendingInput_.push_back({client, schedule(t, e)});
    return std::nullopt;
}

AutomationDriver::Reply AutomationDriver::requestDrop(const std::string& file) {
    // Through SDL's own queue, as a file manager's drop arrives; the game frees the copy.
    SDL_Event e{};
    e.type = SDL_DROPFILE;
    e.drop.windowID = game_->windowId();
    e.drop.file = SDL_strdup(file.c_str());
    if (!e.drop.file || SDL_PushEvent(&e) != 1) {
        SDL_free(e.drop.file);
        return nlohmann::json{{"error", std::string("cannot drop the file: ") + SDL_GetError()}};
    }
    return nlohmann::json{{"ok", true}};
}

AutomationDriver::Reply AutomationDriver::requestKeyBack(std::uint64_t client) {
    const double t = game_->now();
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = game_->windowId();
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    schedule(t, e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    pendingInput_.push_back({client, schedule(t, e)});
    return std::nullopt;
}

bool AutomationDriver::insideWindow(float x, float y, std::string& error) const {
    const ScreenMapping& window = game_->mapping();
    if (x >= 0 && y >= 0 && x < static_cast<float>(window.windowWidth()) &&
        y < static_cast<float>(window.windowHeight()))
        return true;
    error = "the point is outside the window (" + std::to_string(window.windowWidth()) + "x" +
            std::to_string(window.windowHeight()) + ")";
    return false;
}

SDL_Event AutomationDriver::mouseEvent(Uint32 type, float x, float y) const {
    SDL_Event e{};
    e.type = type;
    const auto ix = static_cast<Sint32>(std::lround(x));
    const auto iy = static_cast<Sint32>(std::lround(y));
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = game_->windowId();
        e.motion.x = ix;
        e.motion.y = iy;
    } else {
        e.button.windowID = game_->windowId();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = ix;
        e.button.y = iy;
    }
    return e;
}

std::uint64_t AutomationDriver::schedule(double due, const SDL_Event& event) {
    const std::uint64_t token = nextToken_++;
    Scheduled s{due, event, token};
    s.event.common.timestamp = SDL_GetTicks();
    // Kept in order of due time; equal times keep the order they were given in.
    auto at = std::upper_bound(scheduled_.begin(), scheduled_.end(), due,
                               [](double d, const Scheduled& x) { return d < x.due; });
    scheduled_.insert(at, s);
    return token;
}

// --- where the game's frame stands ---------------------------------------------------------

void AutomationDriver::beforeFrame() {
    const double t = game_->now();
    std::size_t k = 0;
    for (; k < scheduled_.size() && scheduled_[k].due <= t; ++k)
        game_->pushInput(scheduled_[k].event, scheduled_[k].token);
    scheduled_.erase(scheduled_.begin(), scheduled_.begin() + static_cast<std::ptrdiff_t>(k));
}

void AutomationDriver::drawn(SDL_Renderer* renderer) {
    if (pendingScreenshots_.empty())
        return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    std::string error;
    if (!shot)
        error = SDL_GetError();
    else if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels,
                                  shot->pitch) != 0)
        error = SDL_GetError();
    for (const PendingScreenshot& p : pendingScreenshots_) {
        const std::string problem = error.empty() ? saveScreenshot(shot, p.file) : error;
        if (problem.empty())
            server_->reply(p.client, {{"ok", true},
                                      {"file", p.file},
                                      {"width", w},
                                      {"height", h},
                                      {"frame", game_->frames() + 1}});
        else
            server_->reply(p.client, {{"error", "cannot write the screenshot: " + problem}});
    }
    pendingScreenshots_.clear();
    SDL_FreeSurface(shot);
}

void AutomationDriver::afterFrame() {
    const std::uint64_t consumed = game_->consumedInput();
    std::erase_if(pendingInput_, [&](const PendingInput& p) {
        if (p.token > consumed)
            return false;
        server_->reply(p.client, {{"ok", true}, {"frame", game_->frames()}});
        return true;
    });
    std::erase_if(pendingWaits_, [&](const PendingWait& p) {
        if (p.frame > game_->frames())
            return false;
        server_->reply(p.client, {{"ok", true}, {"frame", game_->frames()}});
        return true;
    });
    server_->poll();
}

} // namespace platform::sdl
