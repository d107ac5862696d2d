// The interface model's frame cost with the level list's shape: 300 widgets in 30 rows of three
// cells (each cell an image with a button, a thumbnail and a label) in a scroll view.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/backends/headless/headless_backend.h"
#include "platform/ui/event_system.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/widgets.h"

using namespace platform;

namespace {

RectTransform& addRect(SceneObject& o, Vec2 size) {
    auto& r = o.add<RectTransform>();
    r.sizeDelta = size;
    return r;
}

/// Builds the list; returns a screen point on a cell of the first rows.
Vec2 populate(HeadlessGame& game, int& clicks) {
    Scene& scene = game.scene();
    SceneObject& canvas = scene.createObject("Canvas");
    canvas.add<Canvas>();
    SceneObject& world = scene.createObject("world", &canvas);
    auto& view = addRect(world, {0, -300});
    view.anchorMin = {0, 0};
    view.anchorMax = {1, 1};
    world.add<Image>();
    world.add<RectMask>();
    SceneObject& bunch = scene.createObject("bunch", &world);
    auto& content = addRect(bunch, {0, 0});
    content.anchorMin = {0, 1};
    content.anchorMax = {1, 1};
    content.pivot = {0.5f, 1};
    auto& column = bunch.add<VerticalLayoutGroup>();
    column.spacing = 10;
    column.fitHeight = true;
    auto& scroll = world.add<ScrollRect>();
    scroll.content = bunch.getRef<RectTransform>();
    scroll.horizontal = false;
    for (int r = 0; r < 30; ++r) {
        SceneObject& row = scene.createObject(std::to_string(r + 1), &bunch);
        addRect(row, {660, 180});
        auto& grid = row.add<GridLayoutGroup>();
        grid.cellSize = {200, 180};
        grid.spacing = {30, 0};
        grid.constraintCount = 3;
        for (int c = 0; c < 3; ++c) {
            SceneObject& cell = scene.createObject("cell", &row);
            addRect(cell, {});
            cell.add<Image>();
            cell.add<Button>().addListener([&clicks] { ++clicks; });
            SceneObject& thumbnail = scene.createObject("thumbnail", &cell);
            addRect(thumbnail, {160, 120});
            thumbnail.add<Image>();
            SceneObject& label = scene.createObject("label", &cell);
            addRect(label, {160, 40}).anchoredPosition = {0, -60};
            label.add<Text>().text = std::to_string(r * 3 + c + 1);
        }
    }
    game.step();
    return {130, 1400 - 150 - 90};
}

/// One whole engine frame in which the pointer goes down or up on a cell: layout before the
/// press is judged, the hit-test, the click on release, and the layout at the frame's end.
void BM_InterfaceFrameWithPress(benchmark::State& state) {
    HeadlessGame game;
    int clicks = 0;
    const Vec2 cell = populate(game, clicks);
    bool down = false;
    for (auto _ : state) {
        if (down)
            game.release(cell);
        else
            game.press(cell);
        down = !down;
        game.step();
    }
    if (state.iterations() >= 2 && clicks == 0)
        state.SkipWithError("the cell was never clicked");
}
BENCHMARK(BM_InterfaceFrameWithPress);

void BM_InterfaceLayout(benchmark::State& state) {
    HeadlessGame game;
    int clicks = 0;
    populate(game, clicks);
    EventSystem& events = *eventSystemOf(game.engine());
    for (auto _ : state)
        events.layout();
}
BENCHMARK(BM_InterfaceLayout);

void BM_InterfaceRaycast(benchmark::State& state) {
    HeadlessGame game;
    int clicks = 0;
    const Vec2 cell = populate(game, clicks);
    EventSystem& events = *eventSystemOf(game.engine());
    for (auto _ : state)
        benchmark::DoNotOptimize(events.raycast(cell));
}
BENCHMARK(BM_InterfaceRaycast);

} // namespace
