// One frame of level play: every behaviour of the main scene while a level runs.
#include <benchmark/benchmark.h>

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

} // namespace
