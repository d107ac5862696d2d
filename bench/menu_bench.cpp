// The menus on the real main scene with 100 levels, headless: building the level list (the
// levels button's work) and starting the main scene up to the end of its first frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "app/game_setup.h"
#include "menu/home.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/core/scene_file.h"
#include "support/png_fixture.h"
#include "support/temp_folder.h"

using namespace platform;

namespace {

constexpr int kLevels = 100;

/// An asset folder with the main scene and 100 level pictures (headers only), for the run.
class BenchAssets {
public:
    BenchAssets() {
        std::filesystem::create_directories(root() / "scenes");
        std::filesystem::copy_file(std::filesystem::path(TWINSIGHT_SOURCE_DIR) / "assets" /
                                       "scenes" / "main.json",
                                   root() / "scenes" / "main.json");
        for (int level = 1; level <= kLevels; ++level)
            test_support::writePngHeader(root() / "bg" / (std::to_string(level) + ".png"), 720,
                                         700);
    }
    const std::filesystem::path& root() const { return folder_.path(); }

private:
    test_support::TempFolder folder_{"twinsight-menu-bench"};
};

const BenchAssets& assets() {
    static const BenchAssets folder;
    return folder;
}

/// A game on the main scene after its first frame: the start screen is up.
std::unique_ptr<HeadlessGame> startGame() {
    HeadlessOptions options;
    options.assets = assets().root();
    auto game = std::make_unique<HeadlessGame>(options);
    app::setUpGame(game->engine());
    std::string error;
    auto scene = loadSceneFile(assets().root() / "scenes" / "main.json", game->engine().types(),
                               game->engine().assets(), error);
    if (!scene)
        throw std::runtime_error(error);
    game->engine().setBuildScenes({*scene});
    game->engine().loadScene(0);
    game->step();
    return game;
}

Home& homeOf(HeadlessGame& game) {
    return *game.scene().find("Home")->get<Home>();
}

/// ShowAllCompleteLevel for all 100 levels, none solved: 34 rows, 100 cells filled.
void BM_BuildLevelList100(benchmark::State& state) {
    auto game = startGame();
    Home& home = homeOf(*game);
    home.LevelsButton();
    for (auto _ : state) {
        state.PauseTiming();
        game->step(); // Frees the rows of the previous build.
        state.ResumeTiming();
        home.ShowAllCompleteLevel();
    }
}
BENCHMARK(BM_BuildLevelList100)->Unit(benchmark::kMillisecond);

/// The same build and the frame that lays the new rows out.
void BM_BuildLevelList100AndItsFrame(benchmark::State& state) {
    auto game = startGame();
    Home& home = homeOf(*game);
    home.LevelsButton();
    game->step();
    for (auto _ : state) {
        home.ShowAllCompleteLevel();
        game->step();
    }
}
BENCHMARK(BM_BuildLevelList100AndItsFrame)->Unit(benchmark::kMillisecond);

/// A new engine: the scene file read and checked, the main scene built, its first frame run.
void BM_MainSceneStartUpTo1stFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto game = startGame();
        benchmark::DoNotOptimize(game.get());
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainSceneStartUpTo1stFrame)->Unit(benchmark::kMillisecond);

} // namespace
