// One frame of level play: every behaviour of the main scene while a level runs.
#include <benchmark/benchmark.h>

#include "ads/vid_ads.h"
#include "app/ad_setup.h"
#include "platform/core/engine.h"
#include "support/game_fixture.h"

namespace {

void BM_FrameOfLevelPlay(benchmark::State& state) {
    test_support::GameFixture fx;
    fx.load();
    fx.startLevel(1);
    fx.game().run(2.0f); // Past the level banner.
    const platform::InputState idle;
    for (auto _ : state) {
        fx.engine().step(1.0f / 60.0f, idle);
        fx.engine().flush();
    }
}
BENCHMARK(BM_FrameOfLevelPlay);

void BM_FrameOfLevelPlayWithATap(benchmark::State& state) {
    test_support::GameFixture fx;
    fx.load();
    fx.startLevel(1);
    fx.game().run(2.0f);
    platform::InputState down;
    down.pointerDown = down.pointerHeld = true;
    down.pointerPosition = {60, 1000}; // Beside the picture: judged, finds nothing.
    platform::InputState up;
    up.pointerUp = true;
    up.pointerPosition = down.pointerPosition;
    bool pressing = true;
    for (auto _ : state) {
        fx.engine().step(1.0f / 60.0f, pressing ? down : up);
        pressing = !pressing;
    }
}
BENCHMARK(BM_FrameOfLevelPlayWithATap);

/// A frame of level play with the house adverts up (the banner shown, the level's full-screen
/// advert loaded); with `inFlight`, a rewarded video is loading all the while: a new load
/// starts as soon as the last one has filled, one second of latency later.
void frameWithHouseAds(benchmark::State& state, bool inFlight) {
    test_support::GameFixture fx;
    app::AdConfig config;
    config.enabled = true;
    for (platform::AdFormat f : platform::kAdFormats)
        config.units[static_cast<std::size_t>(f)] =
            "pub-1/100000000" + std::to_string(static_cast<int>(f));
    config.house.latencySeconds = 1.0f;
    app::installAdverts(fx.engine(), config, 1);
    fx.load();
    fx.startLevel(1);
    fx.game().run(2.0f); // The banner and the level's advert have loaded.
    VidAds* slot = fx.find("VidAds")->get<VidAds>();
    const platform::AdStats& video = fx.engine().ads().stats(platform::AdFormat::RewardedVideo);
    const platform::InputState idle;
    for (auto _ : state) {
        if (inFlight && video.asked == video.filled + video.failed)
            slot->LoadAds();
        fx.engine().step(1.0f / 60.0f, idle);
        fx.engine().flush();
    }
    state.counters["loads"] = static_cast<double>(video.asked);
}

void BM_FrameOfLevelPlayWithHouseAds(benchmark::State& state) {
    frameWithHouseAds(state, false);
}
BENCHMARK(BM_FrameOfLevelPlayWithHouseAds);

void BM_FrameOfLevelPlayWhileAnAdvertLoads(benchmark::State& state) {
    frameWithHouseAds(state, true);
}
BENCHMARK(BM_FrameOfLevelPlayWhileAnAdvertLoads);

} // namespace
