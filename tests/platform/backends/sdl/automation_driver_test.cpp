// The automation driver over a real socket and a stand-in game: what is answered at once, input
// answered once a frame has consumed it, waits counted in frames, screenshots from a drawn frame.
#include "platform/backends/sdl/automation_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/backends/headless/headless_backend.h"
#include "support/temp_folder.h"

using namespace platform;
using namespace platform::sdl;
namespace fs = std::filesystem;

namespace {

constexpr Uint32 kWindow = 7;

/// A 100 × 200 window whose frames the test runs; it keeps the events it is handed.
class StandInGame final : public AutomatedGame {
public:
    explicit StandInGame(Engine& engine) : engine_(&engine) {}

    Engine& engine() override { return *engine_; }
    const ScreenMapping& mapping() const override { return mapping_; }
    Uint32 windowId() const override { return kWindow; }
    double now() const override { return clock; }
    std::int64_t frames() const override { return frameCount; }
    nlohmann::json stats() const override { return {{"frames", frameCount}}; }
    void pushInput(const SDL_Event& event, std::uint64_t token) override {
        events.push_back(event);
        latestToken = std::max(latestToken, token);
    }
    std::uint64_t consumedInput() const override { return consumed; }

    /// One frame as the game runs it: the due events come, and the frame consumes them.
    void frame(AutomationDriver& driver) {
        driver.beforeFrame();
        consumed = latestToken;
        ++frameCount;
        driver.afterFrame();
    }

    double clock = 1.0; // Seconds.
    std::int64_t frameCount = 0;
    std::vector<SDL_Event> events;

private:
    Engine* engine_;
    ScreenMapping mapping_{100, 200, 100, 200};
    std::uint64_t latestToken = 0, consumed = 0;
};

class AutomationDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto server = AutomationServer::open(temp.path() / "driver.sock", error);
        ASSERT_TRUE(server) << error;
        driver = std::make_unique<AutomationDriver>(std::move(server), game);
        client = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::snprintf(a.sun_path, sizeof(a.sun_path), "%s", (temp.path() / "driver.sock").c_str());
        ASSERT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&a), sizeof(a)), 0);
    }
    void TearDown() override { ::close(client); }

    void send(const std::string& request) {
        const std::string line = request + "\n";
        ASSERT_EQ(::send(client, line.data(), line.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(line.size()));
    }
    /// The next reply, serving the socket for up to `tries` milliseconds; none if none came.
    std::optional<nlohmann::json> reply(int tries = 2000) {
        for (int k = 0; k < tries; ++k) {
            driver->serve();
            char c;
            while (::recv(client, &c, 1, MSG_DONTWAIT) == 1) {
                if (c != '\n') {
                    pending += c;
                    continue;
                }
                auto j = nlohmann::json::parse(pending);
                pending.clear();
                return j;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return std::nullopt;
    }
    nlohmann::json ask(const std::string& request) {
        send(request);
        auto j = reply();
        EXPECT_TRUE(j) << "no reply to " << request;
        return j.value_or(nlohmann::json());
    }
    /// True when nothing is answered within a short while.
    bool noReplyYet() { return !reply(10); }

    test_support::TempFolder temp{"twinsight-driver"};
    HeadlessGame headless;
    StandInGame game{headless.engine()};
    std::unique_ptr<AutomationDriver> driver;
    int client = -1;
    std::string pending;
};

TEST_F(AutomationDriverTest, WhatNeedsNoFrameIsAnsweredAtOnce) {
    headless.store().setInt("Level", 3);
    EXPECT_EQ(ask("prefs")["prefs"]["Level"], 3);
    EXPECT_EQ(ask("stats"), (nlohmann::json{{"frames", 0}})) << "the game's own figures";
    EXPECT_EQ(ask("ads")["covering"], false);
    EXPECT_TRUE(ask("tree")["objects"].is_array());
    EXPECT_EQ(ask("wait 0"), (nlohmann::json{{"ok", true}, {"frame", 0}}));

    struct Refusal {
        const char* request;
        const char* says;
    };
    for (const Refusal& r :
         {Refusal{"tap 100 5", "outside the window (100x200)"},
          Refusal{"drag 1 1 1 250 100", "outside the window"},
          Refusal{"wheel -1 5 1", "outside the window"},
          Refusal{"click /Nowhere", "no object '/Nowhere' on screen"}, Refusal{"fly away", ""}}) {
        const nlohmann::json j = ask(r.request);
        ASSERT_TRUE(j.contains("error")) << r.request << ": " << j;
        EXPECT_NE(j["error"].get<std::string>().find(r.says), std::string::npos) << j;
    }
    EXPECT_TRUE(game.events.empty()) << "a refused request queues nothing";
}

TEST_F(AutomationDriverTest, ATapIsAnsweredOnceAFrameHasConsumedIt) {
    send("tap 10 20");
    EXPECT_TRUE(noReplyYet());
    game.frame(*driver);
    const auto j = reply();
    ASSERT_TRUE(j);
    EXPECT_EQ(*j, (nlohmann::json{{"ok", true}, {"frame", 1}}));
    ASSERT_EQ(game.events.size(), 3u);
    EXPECT_EQ(game.events[0].type, SDL_MOUSEMOTION);
    EXPECT_EQ(game.events[1].type, SDL_MOUSEBUTTONDOWN);
    EXPECT_EQ(game.events[2].type, SDL_MOUSEBUTTONUP);
    EXPECT_EQ(game.events[2].button.windowID, kWindow);
    EXPECT_EQ(game.events[2].button.x, 10);
    EXPECT_EQ(game.events[2].button.y, 20);
}

TEST_F(AutomationDriverTest, ADragMovesOverItsMillisecondsAndTheBackKeyPressesAndReleases) {
    send("drag 0 0 60 0 100");
    EXPECT_TRUE(noReplyYet());
    game.frame(*driver);
    ASSERT_EQ(game.events.size(), 2u) << "the press, where the drag begins";
    EXPECT_EQ(game.events[1].type, SDL_MOUSEBUTTONDOWN);
    game.clock += 0.05;
    game.frame(*driver);
    EXPECT_TRUE(noReplyYet()) << "half way";
    EXPECT_EQ(game.events.back().type, SDL_MOUSEMOTION);
    EXPECT_GT(game.events.back().motion.x, 0);
    EXPECT_LT(game.events.back().motion.x, 60);
    game.clock += 0.05;
    game.frame(*driver);
    EXPECT_EQ(reply(), (nlohmann::json{{"ok", true}, {"frame", 3}}));
    EXPECT_EQ(game.events.back().type, SDL_MOUSEBUTTONUP);
    EXPECT_EQ(game.events.back().button.x, 60);

    game.events.clear();
    send("key back");
    EXPECT_TRUE(noReplyYet());
    game.frame(*driver);
    EXPECT_TRUE(reply());
    ASSERT_EQ(game.events.size(), 2u);
    EXPECT_EQ(game.events[0].type, SDL_KEYDOWN);
    EXPECT_EQ(game.events[1].type, SDL_KEYUP);
    EXPECT_EQ(game.events[1].key.keysym.sym, SDLK_ESCAPE);
}

TEST_F(AutomationDriverTest, AWaitIsAnsweredAfterItsFrames) {
    send("wait 2");
    EXPECT_TRUE(noReplyYet());
    game.frame(*driver);
    EXPECT_TRUE(noReplyYet());
    game.frame(*driver);
    EXPECT_EQ(reply(), (nlohmann::json{{"ok", true}, {"frame", 2}}));
}

TEST_F(AutomationDriverTest, AScreenshotComesFromTheNextDrawnFrame) {
    const fs::path file = temp.path() / "shot.png";
    EXPECT_FALSE(driver->wantsDrawnFrame());
    send("screenshot " + file.string());
    EXPECT_TRUE(noReplyYet());
    EXPECT_TRUE(driver->wantsDrawnFrame()) << "the next frame is drawn whatever its list";

    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 100, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(renderer) << SDL_GetError();
    driver->drawn(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);

    EXPECT_EQ(
        reply(),
        (nlohmann::json{
            {"ok", true}, {"file", file.string()}, {"width", 100}, {"height", 200}, {"frame", 1}}))
        << "the frame about to be presented";
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_FALSE(driver->wantsDrawnFrame());
}

} // namespace
