// The menus on the real main scene, headless, with 100, 1,000 and 3,000 levels: building the
// level list (the levels button's work) and starting the main scene up to the end of its first
// frame. The pictures are PNG headers only (nothing decodes headless), so the figures are the
// engine's and the menu's own work, not decoding.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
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

/// An asset folder with the main scene and `levels` level pictures with their small variants.
class BenchAssets {
public:
    explicit BenchAssets(int levels) {
        std::filesystem::create_directories(root() / "scenes");
        std::filesystem::copy_file(std::filesystem::path(TWINSIGHT_SOURCE_DIR) / "assets" /
                                       "scenes" / "main.json",
                                   root() / "scenes" / "main.json");
        for (int level = 1; level <= levels; ++level) {
            const std::string name = std::to_string(level) + ".png";
            test_support::writePngHeader(root() / "bg" / name, 1440, 1400);
            test_support::writePngHeader(root() / "small" / "bg" / name, 360, 350);
        }
    }
    const std::filesystem::path& root() const { return folder_.path(); }

private:
    test_support::TempFolder folder_{"twinsight-menu-bench"};
};

/// One folder per level count, made once for the run.
const BenchAssets& assets(int levels) {
    static std::map<int, std::unique_ptr<BenchAssets>> folders;
    auto& folder = folders[levels];
    if (!folder)
        folder = std::make_unique<BenchAssets>(levels);
    return *folder;
}

/// A game on the main scene after its first frame: the start screen is up.
std::unique_ptr<HeadlessGame> startGame(int levels) {
    HeadlessOptions options;
    options.assets = assets(levels).root();
    auto game = std::make_unique<HeadlessGame>(options);
    app::setUpGame(game->engine());
    std::string error;
    auto scene = loadSceneFile(options.assets / "scenes" / "main.json", game->engine().types(),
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

/// ShowAllCompleteLevel for every level, none solved (a row per three levels): what the
/// levels button costs, the rows of the previous build going first.
void BM_BuildLevelList(benchmark::State& state) {
    auto game = startGame(static_cast<int>(state.range(0)));
    Home& home = homeOf(*game);
    home.LevelsButton();
    for (auto _ : state) {
        state.PauseTiming();
        game->step(); // Frees the rows of the previous build.
        state.ResumeTiming();
        home.ShowAllCompleteLevel();
        // The rows of this build are destroyed by the next one, whose work counts here: a
        // build is only done once its rows can go again.
    }
    state.counters["levels"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_BuildLevelList)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

/// The same build and the frame that lays the new rows out.
void BM_BuildLevelListAndItsFrame(benchmark::State& state) {
    auto game = startGame(static_cast<int>(state.range(0)));
    Home& home = homeOf(*game);
    home.LevelsButton();
    game->step();
    for (auto _ : state) {
        home.ShowAllCompleteLevel();
        game->step();
    }
}
BENCHMARK(BM_BuildLevelListAndItsFrame)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond);

/// A new engine: the scene file read and checked, the main scene built (the level catalogue
/// among it), its first frame run: the start screen is up.
void BM_StartUpTo1stFrame(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    assets(levels);
    for (auto _ : state) {
        auto game = startGame(levels);
        benchmark::DoNotOptimize(game.get());
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpTo1stFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
