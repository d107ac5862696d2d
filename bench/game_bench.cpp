// Frames of level play on the real main scene: every behaviour while a level runs. A level is
// lost after 119 s of game time, so the benchmarks restart it (a reload of the main scene with
// the restart flag, as the replay button does) every 100 s of game time, outside the timing,
// and stop with an error if a timed frame ever belonged to a finished level. The frames after
// game over, which judge nothing, are timed on their own.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "ads/vid_ads.h"
#include "app/ad_setup.h"
#include "game/controller.h"
#include "platform/core/ads_system.h"
#include "platform/core/engine.h"
#include "support/game_fixture.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kFramesPerLevel = 100 * 60; // 100 s of game time: well before the end.

Controller* controllerOf(test_support::GameFixture& fx) {
    platform::SceneObject* o = fx.find("Controller");
    return o ? o->get<Controller>() : nullptr;
}

/// Level 1 from its start, past its banner.
void startLevel(test_support::GameFixture& fx) {
    fx.store().setInt("Level", 1);
    fx.store().setInt("Restart", 1);
    fx.engine().loadScene(0);
    fx.game().run(2.0f);
}

void step(test_support::GameFixture& fx, const platform::InputState& input) {
    fx.engine().step(kFrameSeconds, input);
    fx.engine().flush();
}

/// Times `frame` in a level that is always in play; `setUp` prepares the engine before the
/// main scene is first loaded.
void levelInPlay(benchmark::State& state,
                 const std::function<void(test_support::GameFixture&)>& frame,
                 const std::function<void(test_support::GameFixture&)>& setUp = {}) {
    test_support::GameFixture fx;
    if (setUp)
        setUp(fx);
    fx.load();
    startLevel(fx);
    const auto inPlay = [&] {
        const Controller* c = controllerOf(fx);
        return c && !c->gameOver && !c->complete;
    };
    int left = kFramesPerLevel;
    for (auto _ : state) {
        if (left-- == 0) {
            state.PauseTiming();
            if (!inPlay()) {
                state.SkipWithError("a timed frame was not in a level in play");
                return;
            }
            startLevel(fx);
            left = kFramesPerLevel - 1;
            state.ResumeTiming();
        }
        frame(fx);
    }
    if (!inPlay())
        state.SkipWithError("a timed frame was not in a level in play");
}

void BM_FrameOfLevelPlay(benchmark::State& state) {
    const platform::InputState idle;
    levelInPlay(state, [&](test_support::GameFixture& fx) { step(fx, idle); });
}
BENCHMARK(BM_FrameOfLevelPlay);

/// A press and a release in turn beside the pictures: each release is judged and finds nothing
/// (no life is lost).
void BM_FrameOfLevelPlayWithATap(benchmark::State& state) {
    platform::InputState down;
    down.pointerDown = down.pointerHeld = true;
    down.pointerPosition = {60, 1000};
    platform::InputState up;
    up.pointerUp = true;
    up.pointerPosition = down.pointerPosition;
    bool pressing = true;
    levelInPlay(state, [&](test_support::GameFixture& fx) {
        step(fx, pressing ? down : up);
        pressing = !pressing;
    });
}
BENCHMARK(BM_FrameOfLevelPlayWithATap);

/// A frame of level play with the house adverts up (the banner shown, the level's full-screen
/// advert loaded); with `inFlight`, a rewarded video is loading all the while: a new load
/// starts as soon as the last one has filled, one second of latency later.
void frameWithHouseAds(benchmark::State& state, bool inFlight) {
    const platform::InputState idle;
    double loads = 0;
    levelInPlay(
        state,
        [&](test_support::GameFixture& fx) {
            const platform::AdStats& video =
                adsOf(fx.engine()).stats(platform::AdFormat::RewardedVideo);
            if (inFlight && video.asked == video.filled + video.failed)
                if (platform::SceneObject* o = fx.find("VidAds"))
                    o->get<VidAds>()->LoadAds();
            step(fx, idle);
            loads = static_cast<double>(video.asked);
        },
        [](test_support::GameFixture& fx) {
            app::AdConfig config;
            config.enabled = true;
            for (platform::AdFormat f : platform::kAdFormats)
                config.units[static_cast<std::size_t>(f)] =
                    "pub-1/100000000" + std::to_string(static_cast<int>(f));
            config.house.latencySeconds = 1.0f;
            app::installAdverts(fx.engine(), config, 1);
        });
    state.counters["loads"] = loads;
}

void BM_FrameOfLevelPlayWithHouseAds(benchmark::State& state) {
    frameWithHouseAds(state, false);
}
BENCHMARK(BM_FrameOfLevelPlayWithHouseAds);

void BM_FrameOfLevelPlayWhileAnAdvertLoads(benchmark::State& state) {
    frameWithHouseAds(state, true);
}
BENCHMARK(BM_FrameOfLevelPlayWhileAnAdvertLoads);

/// A frame once the level is lost: the game-over screen stands and nothing is judged.
void BM_FrameAfterGameOver(benchmark::State& state) {
    test_support::GameFixture fx;
    fx.load();
    startLevel(fx);
    fx.game().run(121.0f);
    const Controller* c = controllerOf(fx);
    if (!c || !c->gameOver) {
        state.SkipWithError("the level did not end");
        return;
    }
    const platform::InputState idle;
    for (auto _ : state)
        step(fx, idle);
}
BENCHMARK(BM_FrameAfterGameOver);

} // namespace
