// World-space hot paths: 2D and 3D ray casts among many colliders, the visibility step and a
// camera's draw list.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "platform/backends/headless/headless_backend.h"
#include "platform/world/camera.h"
#include "platform/world/physics.h"
#include "platform/world/sprite_renderer.h"

using namespace platform;

namespace {

// Only the pixel size is filled in, so the sprite names no picture file and everything else keeps
// its SpriteData default. Each call makes a new object; no two scene objects share one.
Sprite sprite(int width, int height) {
    auto data = std::make_shared<SpriteData>();
    data->pixelWidth = width;
    data->pixelHeight = height;
    return data;
}

/// Two picture cameras as the game places them, and `count` sprite objects with colliders in
/// groups of 20 under holder objects, half on each picture's layer, scattered over both
/// pictures (world x ±3.6, y −6..7), sizes 0.4 to 1.6 units.
struct World {
    // Each camera sees 3.5 units above and below its centre: the first covers y 0 to 7 in the
    // upper half of the screen, the second y -6 to 1 in the lower half. Each culling mask takes
    // the default layer plus that picture's own layer.
    explicit World(int count) {
        Scene& scene = game.scene();
        SceneObject& c1 = scene.createObject("Camera1");
        c1.setPosition({0, 3.5f, -10});
        camera1 = &c1.add<Camera>();
        camera1->orthographicSize = 3.5f;
        camera1->rect = {0, 0.5f, 1, 0.5f};
        camera1->cullingMask = layerBit(kDefaultLayer) | layerBit(kMask1Layer);
        SceneObject& c2 = scene.createObject("Camera2");
        c2.setPosition({0, -2.5f, -10});
        Camera& camera2 = c2.add<Camera>();
        camera2.orthographicSize = 3.5f;
        camera2.rect = {0, 0, 1, 0.5f};
        camera2.cullingMask = layerBit(kDefaultLayer) | layerBit(kMask2Layer);

        // The fixed seed makes the generator give the same numbers in every run, so timings can be
        // compared.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(-3.6f, 3.6f), y(-6, 7), size(40, 160);
        SceneObject* holder = nullptr;
        for (int k = 0; k < count; ++k) {
            // True at k = 0, so the holder is set before its first use; 200 objects end up under
            // holder0 to holder9.
            if (k % 20 == 0)
                holder = &scene.createObject("holder" + std::to_string(k / 20));
            SceneObject& o = scene.createObject("obj" + std::to_string(k), holder);
            // Braces evaluate left to right, so x is drawn before y. Every seventh object (0, 7,
            // 14, ...) stands 0.1 nearer to the cameras at z -10, which gives the casts and the
            // draw list two depths to deal with.
            o.setPosition({x(random), y(random), k % 7 == 0 ? -0.1f : 0.0f});
            o.setLayer(k % 2 ? kMask1Layer : kMask2Layer);
            SpriteRenderer& r = o.add<SpriteRenderer>();
            r.sprite = sprite(static_cast<int>(size(random)), static_cast<int>(size(random)));
            r.sortingOrder = k % 3;
            o.add<BoxCollider2D>();
            o.add<BoxCollider>();
        }
    }
    HeadlessGame game;
    Camera* camera1 = nullptr;
};

void BM_Raycast2DTap(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    Engine& engine = world.game.engine();
    // Taps test what the upper camera shows, less the layer that ray casts ignore.
    const std::uint32_t mask = layerMaskWithout(world.camera1->cullingMask, kIgnoreRaycastLayer);
    std::mt19937 random(3);
    // On a screen 720 wide and 1400 high this is the upper half, where the first camera draws.
    std::uniform_real_distribution<float> px(0, 720), py(700, 1400);
    std::vector<Ray> rays;
    for (int k = 0; k < 64; ++k)
        rays.push_back(world.camera1->screenPointToRay({px(random), py(random)}));
    std::size_t k = 0;
    for (auto _ : state) {
        // The 64 rays are made before timing starts. The mask 63 wraps the index because 64 is a
        // power of two: after ray 63 comes ray 0 again.
        const Ray& ray = rays[k++ & 63];
        benchmark::DoNotOptimize(
            raycast2D(engine, ray.origin.xy(), ray.direction.xy(), kUnlimited, mask));
    }
}
BENCHMARK(BM_Raycast2DTap)->Arg(200);

/// A point test that every collider's layer takes: the worst case for the tap's cast.
void BM_Raycast2DPointAllLayers(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    Engine& engine = world.game.engine();
    float y = -6;
    for (auto _ : state) {
        // The empty direction makes this a test of one point.
        benchmark::DoNotOptimize(raycast2D(engine, {0.3f, y}, {}, kUnlimited, kAllLayers));
        // y climbs from -6 in steps of 0.37 to about 7.32, the first value above 7, then starts
        // over: 37 heights in turn.
        y = y > 7 ? -6 : y + 0.37f;
    }
}
BENCHMARK(BM_Raycast2DPointAllLayers)->Arg(200);

void BM_Raycast2DAlongARay(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    Engine& engine = world.game.engine();
    float y = -6;
    for (auto _ : state) {
        // The ray starts left of all objects, whose centres lie within x ±3.6, and is long enough
        // to leave on the right, rising about 0.7 while it crosses them.
        benchmark::DoNotOptimize(raycast2D(engine, {-10, y}, {1, 0.1f}, 30.0f));
        y = y > 7 ? -6 : y + 0.37f;
    }
}
BENCHMARK(BM_Raycast2DAlongARay)->Arg(200);

void BM_Raycast3DTouch(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    Engine& engine = world.game.engine();
    // One fixed ray through the upper picture at mid-width, so every iteration repeats the same
    // cast.
    const Ray ray = world.camera1->screenPointToRay({360, 1000});
    for (auto _ : state)
        benchmark::DoNotOptimize(
            raycast3D(engine, ray.origin, ray.direction, 100.0f, kDefaultRaycastLayers));
}
BENCHMARK(BM_Raycast3DTouch)->Arg(200);

/// One frame of an otherwise idle scene: the visibility step over every renderer.
void BM_FrameWithRenderers(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    for (auto _ : state)
        world.game.engine().step(1.0f / 60.0f, {});
}
BENCHMARK(BM_FrameWithRenderers)->Arg(300);

void BM_DrawList(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    // Of the 300 objects, the 150 with odd k are on a layer this camera draws; the others must be
    // rejected.
    for (auto _ : state)
        benchmark::DoNotOptimize(world.camera1->drawList());
}
BENCHMARK(BM_DrawList)->Arg(300);

} // namespace
