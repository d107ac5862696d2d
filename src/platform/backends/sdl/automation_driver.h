// The test-automation driver: answers the requests of the automation socket (automation.h) by
// driving the game the way a player does. A tap, a drag, a wheel turn or the back key becomes
// SDL input events queued for the frames at their due times, answered once a frame has consumed
// the last of them; `tree` and `click` read what the last frame showed; `screenshot` is
// answered from the next drawn frame, `wait` after the frames it waits for.
//
// The driver sees the game only through AutomatedGame, and the game tells it where the frame
// stands (beforeFrame, drawn, afterFrame), so a new request touches this file alone.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backends/sdl/automation.h"
#include "platform/backends/sdl/screen_mapping.h"

namespace platform {
class Engine;
}

namespace platform::sdl {

/// What the driver needs of the game it drives.
class AutomatedGame {
public:
    virtual Engine& engine() = 0;
    /// The window's present size and how it maps onto the screen.
    virtual const ScreenMapping& mapping() const = 0;
    virtual Uint32 windowId() const = 0;
    /// Seconds of real time, on the clock the frames run by.
    virtual double now() const = 0;
    /// Frames run so far.
    virtual std::int64_t frames() const = 0;
    /// The reply to `stats`.
    virtual nlohmann::json stats() const = 0;
    /// Queues an input event for the next frame; `token` (non-zero) marks it, and
    /// consumedInput() says when a frame has used it.
    virtual void pushInput(const SDL_Event& event, std::uint64_t token) = 0;
    /// The largest token of the events the frames so far have consumed.
    virtual std::uint64_t consumedInput() const = 0;

protected:
    ~AutomatedGame() = default;
};

class AutomationDriver {
public:
    /// Serves `server`'s clients; `game` must outlive the driver.
    AutomationDriver(std::unique_ptr<AutomationServer> server, AutomatedGame& game);
    ~AutomationDriver();
    AutomationDriver(const AutomationDriver&) = delete;
    AutomationDriver& operator=(const AutomationDriver&) = delete;

    /// Reads the requests that came and answers those it can at once; once every turn of the
    /// game's loop, also while no frames run (the window minimized or hidden).
    void serve();
    /// Before a frame's input is built: hands the game the injected events that are due.
    void beforeFrame();
    /// A screenshot waits: the next frame must be drawn whatever its draw list.
    bool wantsDrawnFrame() const { return !pendingScreenshots_.empty(); }
    /// The frame has been drawn into `renderer`'s back buffer and is not presented yet.
    void drawn(SDL_Renderer* renderer);
    /// After a frame: answers the requests it finished (input consumed, frames waited for).
    void afterFrame();

private:
    struct Scheduled {
        double due; // Seconds of real time.
        SDL_Event event;
        std::uint64_t token;
    };
    struct PendingInput {
        std::uint64_t client;
        std::uint64_t token;
    };
    struct PendingWait {
        std::uint64_t client;
        std::int64_t frame;
    };
    struct PendingScreenshot {
        std::uint64_t client;
        std::string file;
    };

    void handleRequest(std::uint64_t client, const std::string& line);
    // One per request kind. Each returns the reply to send at once, or nothing when the reply
    // follows later: after the frames waited for, the screenshot, or once the game has
    // consumed the input it queued.
    using Reply = std::optional<nlohmann::json>;
    nlohmann::json tree();
    nlohmann::json prefs();
    Reply requestWait(std::uint64_t client, std::int64_t frames);
    Reply requestScreenshot(std::uint64_t client, const std::string& file);
    Reply requestTap(std::uint64_t client, float x, float y);
    Reply requestClick(std::uint64_t client, const std::string& path);
    Reply requestDrag(std::uint64_t client, const AutomationRequest& request);
    Reply requestWheel(std::uint64_t client, float x, float y, float steps);
    Reply requestKeyBack(std::uint64_t client);
    Reply requestDrop(const std::string& file);
    std::uint64_t schedule(double due, const SDL_Event& event);
    SDL_Event mouseEvent(Uint32 type, float x, float y) const;
    bool insideWindow(float x, float y, std::string& error) const;

    std::unique_ptr<AutomationServer> server_;
    AutomatedGame* game_;
    std::vector<Scheduled> scheduled_; // In order of due time.
    std::uint64_t nextToken_ = 1;
    std::vector<PendingInput> pendingInput_;
    std::vector<PendingWait> pendingWaits_;
    std::vector<PendingScreenshot> pendingScreenshots_;
};

} // namespace platform::sdl
