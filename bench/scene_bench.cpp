// The scene's hot paths: finds by name and one frame of a populated scene.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/backends/headless/headless_backend.h"
#include "platform/core/behaviour.h"

using namespace platform;

namespace {

/// A behaviour that does a little work every frame, as the game's do.
class Ticker : public Behaviour {
public:
    int ticks = 0;
    float acc = 0;
    void update() override {
        ++ticks;
        acc += time().deltaTime;
        if (input().getMouseButtonDown(0))
            acc = 0;
    }
};

/// 500 objects in a tree of 50 groups of 10; every tenth carries a behaviour.
void populate(Scene& scene) {
    for (int g = 0; g < 50; ++g) {
        SceneObject& group = scene.createObject("group" + std::to_string(g));
        for (int k = 0; k < 9; ++k)
            scene.createObject("item" + std::to_string(g * 10 + k), &group);
        group.add<Ticker>();
    }
}

void BM_FindByName(benchmark::State& state) {
    HeadlessGame game;
    populate(game.scene());
    int k = 0;
    for (auto _ : state) {
        SceneObject* o = game.scene().find(k & 1 ? "item257" : "group31");
        benchmark::DoNotOptimize(o);
        ++k;
    }
}
BENCHMARK(BM_FindByName);

void BM_FindByPath(benchmark::State& state) {
    HeadlessGame game;
    populate(game.scene());
    for (auto _ : state)
        benchmark::DoNotOptimize(game.scene().find("group25/item253"));
}
BENCHMARK(BM_FindByPath);

void BM_FrameOf500ObjectsWith50Behaviours(benchmark::State& state) {
    HeadlessGame game;
    populate(game.scene());
    game.step();
    const InputState idle;
    for (auto _ : state)
        game.engine().step(1.0f / 60.0f, idle);
}
BENCHMARK(BM_FrameOf500ObjectsWith50Behaviours);

} // namespace
