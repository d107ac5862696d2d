// The menus on the real main scene, headless, with 100, 1,000 and 3,000 levels: building the
// level list (the levels button's work) and starting the main scene up to the end of its first
// frame; and a frame of the start screen with and without its moving sky. The pictures are PNG
// headers only (nothing decodes headless), so the figures are the engine's and the menu's own work,
// not decoding.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "app/game_setup.h"
#include "keys/store_keys.h"
#include "menu/home.h"
#include "menu/menu_names.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/core/scene_file.h"
#include "platform/draw/draw_list.h"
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

/// The folder for `levels` with every interface sprite the main scene names as well (64 x 64
/// headers), so that the menus' sprites are drawn.
const BenchAssets& assetsWithInterface(int levels) {
    static std::unique_ptr<BenchAssets> folder;
    if (!folder) {
        folder = std::make_unique<BenchAssets>(levels);
        std::ostringstream scene;
        scene << std::ifstream(folder->root() / "scenes" / "main.json").rdbuf();
        const std::string text = scene.str();
        const std::regex uiPath("\"(ui/[A-Za-z0-9_]+)\"");
        std::set<std::string> paths;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), uiPath);
             it != std::sregex_iterator(); ++it)
            paths.insert((*it)[1]);
        for (const std::string& path : paths)
            test_support::writePngHeader(folder->root() / (path + ".png"), 64, 64);
    }
    return *folder;
}

/// One folder per level count, made once for the run.
const BenchAssets& assets(int levels) {
    static std::map<int, std::unique_ptr<BenchAssets>> folders;
    auto& folder = folders[levels];
    if (!folder)
        folder = std::make_unique<BenchAssets>(levels);
    return *folder;
}

/// A game on the main scene after its first frame: the start screen is up.
std::unique_ptr<HeadlessGame> startGame(int levels, bool withInterface = false) {
    HeadlessOptions options;
    options.assets = (withInterface ? assetsWithInterface(levels) : assets(levels)).root();
    auto game = std::make_unique<HeadlessGame>(options);
    app::setUpGame(game->engine());
    auto scene = loadSceneFile(options.assets / "scenes" / "main.json", game->engine().types(),
                               game->engine().assets());
    if (!scene)
        throw std::runtime_error(scene.error());
    game->engine().setBuildScenes({*scene});
    game->engine().loadScene(0);
    game->step();
    return game;
}

Home& homeOf(HeadlessGame& game) {
    return *game.scene().find("Home")->get<Home>();
}

/// The main scene loaded again and its first frame run, with the screen of the level list shown
/// as the levels button shows it before it builds the list (its cells' behaviours wake as they
/// are made).
Home& loadWithTheListShown(HeadlessGame& game) {
    game.engine().loadScene(0);
    game.step();
    Home& home = homeOf(game);
    if (SceneObject* screen = home.HomeScreen.get())
        screen->setActive(true);
    return home;
}

/// ShowAllCompleteLevel for every level, none solved (a row per three levels): the build a
/// player waits for, the first of a load of the main scene (every filter change and every way
/// back from a level loads the scene again, so no rows of an earlier build are there). The load
/// and its first frame are not timed.
void BM_BuildLevelList(benchmark::State& state) {
    auto game = startGame(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Home& home = loadWithTheListShown(*game);
        state.ResumeTiming();
        home.ShowAllCompleteLevel();
    }
    // The rows made (a build that made none would measure nothing).
    const SceneObject* bunch = game->scene().findIncludingInactive(menu_names::kBunch);
    state.counters["rows"] = bunch ? static_cast<double>(bunch->childCount()) : 0.0;
    state.counters["levels"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_BuildLevelList)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

/// A second opening of the list within one load, as a player makes it: back to the start
/// screen (not timed) and the levels button again. The rows of the first opening stay as they
/// are. With `write` 1 a setting is switched before each opening (as on the settings screen),
/// so the rows are filled again where they are.
void BM_ReopenLevelList(benchmark::State& state) {
    auto game = startGame(static_cast<int>(state.range(0)));
    Home& home = homeOf(*game);
    SettingsStore& store = game->engine().store();
    home.LevelsButton();
    game->step();
    bool on = true;
    for (auto _ : state) {
        state.PauseTiming();
        home.HomeButton();
        if (state.range(1) != 0)
            store.setString(keys::kSound, (on = !on) ? keys::kOn : keys::kOff);
        game->step();
        state.ResumeTiming();
        home.LevelsButton();
    }
    state.counters["levels"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ReopenLevelList)
    ->ArgNames({"levels", "write"})
    ->ArgsProduct({{100, 1000, 3000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

/// The first build of a run: a new engine whose level pictures are looked up for the first
/// time (each checked to lie inside the asset folder and its PNG header read). Start-up is not
/// timed.
void BM_FirstBuildOfARun(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    assets(levels);
    for (auto _ : state) {
        state.PauseTiming();
        auto game = startGame(levels);
        Home& home = homeOf(*game);
        state.ResumeTiming();
        home.ShowAllCompleteLevel();
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["levels"] = static_cast<double>(levels);
}
BENCHMARK(BM_FirstBuildOfARun)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

/// The first build of a load and the frame that lays the new rows out.
void BM_BuildLevelListAndItsFrame(benchmark::State& state) {
    auto game = startGame(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Home& home = loadWithTheListShown(*game);
        state.ResumeTiming();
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

/// Textures that are all at hand: the draw list's own work, no drawing.
class ReadySource final : public DrawSource {
public:
    void* picture(const SpriteData& sprite, float, float) override {
        return const_cast<SpriteData*>(&sprite);
    }
    Label label(const std::string&, float lineHeight, bool, int, Alignment::Horizontal) override {
        return {this, 100, static_cast<int>(lineHeight)};
    }
    std::uint64_t texturesMade() const override { return 1; }
};

/// A frame of the start screen, with its moving sky (sky 1: the menus' clouds, sparkle,
/// balloon and glow) or with the sky switched off (sky 0): one engine step and the frame's
/// draw list, which the desktop backend builds each frame before it draws, on a 720 x 1400
/// screen. CPU time, so the machine's load does not blur the comparison.
void BM_StartScreenFrame(benchmark::State& state) {
    auto game = startGame(100, true);
    if (SceneObject* sky = game->scene().findIncludingInactive("HomeMain/Scenery"))
        sky->setActive(state.range(0) != 0);
    game->step(120); // Past the entrances; the clouds still drift for two more seconds.
    DrawTarget target;
    target.drawableWidth = 720;
    target.drawableHeight = 1400;
    target.screen = {0, 0, 720, 1400};
    ReadySource source;
    DrawList list;
    for (auto _ : state) {
        game->step();
        buildDrawList(game->engine(), target, source, list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_StartScreenFrame)->ArgName("sky")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
