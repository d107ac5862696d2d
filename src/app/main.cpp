// twinsight: the command line, the choice of backend and the frame loop.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ad_setup.h"
#include "app/command_line.h"
#include "app/game_setup.h"
#include "app/paths.h"
#include "app/prefs_command.h"
#ifdef TWINSIGHT_HAVE_MAKE
#include "app/desktop_pictures.h"
#include "app/make_command.h"
#endif
#ifdef TWINSIGHT_HAVE_MADE_LEVELS
#include "app/made_play.h"
#include "app/share_command.h"
#endif
#include "game/level_source.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/core/ads_system.h"
#include "platform/core/scene_file.h"
#ifdef TWINSIGHT_HAVE_SDL
#include "platform/backends/sdl/sdl_backend.h"
#endif

#ifndef TWINSIGHT_VERSION
#define TWINSIGHT_VERSION "unknown"
#endif

namespace {

constexpr int kUsageStatus = 2;

int refuse(const std::string& why) {
    std::fprintf(stderr, "twinsight: %s\n\n%s", why.c_str(), app::usage().c_str());
    return kUsageStatus;
}

int runMake(const app::Options& o, const char* argv0) {
#ifdef TWINSIGHT_HAVE_MAKE
    // Without the game's assets a level is made all the same, with no added objects.
    const auto assets = o.assets ? std::optional(*o.assets) : app::findAssets(argv0);
    const app::MakeOutcome outcome =
        app::runMake(o, o.dataDir ? *o.dataDir : app::defaultDataDir(), assets);
    std::fputs(outcome.out.c_str(), stdout);
    std::fputs(outcome.err.c_str(), stderr);
    return outcome.status;
#else
    (void)o;
    (void)argv0;
    std::fputs("twinsight: this build cannot read photos; make a level with the desktop build\n",
               stderr);
    return 1;
#endif
}

int runShare(const app::Options& o) {
#ifdef TWINSIGHT_HAVE_MADE_LEVELS
    const app::ShareOutcome outcome =
        app::runShare(o, o.dataDir ? *o.dataDir : app::defaultDataDir());
    std::fputs(outcome.out.c_str(), stdout);
    std::fputs(outcome.err.c_str(), stderr);
    return outcome.status;
#else
    (void)o;
    std::fputs("twinsight: this build cannot read or write level files\n", stderr);
    return 1;
#endif
}

int runPrefs(const app::Options& o) {
    platform::StderrDiagnostics diagnostics;
    const app::PrefsOutcome r =
        app::runPrefs(o, o.dataDir ? *o.dataDir : app::defaultDataDir(), diagnostics);
    std::fwrite(r.out.data(), 1, r.out.size(), stdout);
    std::fwrite(r.err.data(), 1, r.err.size(), stderr);
    return r.status;
}

// The level of your own kept under `id`, ready to play; or the line that says why not.
platform::Result<MadeLevelPlay> prepareMadeLevel(std::int32_t id, const std::filesystem::path& data,
                                                 platform::Assets& lookup) {
#ifdef TWINSIGHT_HAVE_MADE_LEVELS
    return app::prepareMadeLevel(app::MadeLevels(data), id, lookup);
#else
    (void)id;
    (void)data;
    (void)lookup;
    return platform::Error{"this build cannot read level files"};
#endif
}

// Makes the engine this game's engine and loads the main scene; false after one line on
// standard error when the scene file is refused.
bool prepareEngine(platform::Engine& engine, const std::filesystem::path& assets,
                   const app::Options& o, std::uint32_t seed, const MadeLevelPlay* made) {
    app::setUpGame(engine);
    // Always there, so that MY PICTURES can hand it a level to play within a frame.
    auto played = std::make_unique<MadeLevelPlay>(made ? *made : MadeLevelPlay{});
    played->playing = made != nullptr;
    engine.addSystem(std::move(played));
#ifdef TWINSIGHT_HAVE_MAKE
    app::DesktopPicturesOptions pictures;
    pictures.dataDir = o.dataDir ? *o.dataDir : app::defaultDataDir();
    pictures.assets = assets;
    pictures.pictures = app::picturesFolder(std::getenv);
    engine.addSystem(std::make_unique<app::DesktopPictures>(engine, std::move(pictures)));
#endif
    if (made) {
        // The made level plays from the first start of the game screen, as --level's does.
        engine.store().setInt("Restart", 1);
        // The menus take the restart to the game screen only for a level they can play; a
        // fresh store holds none yet, and the first level is what the controller makes of it.
        if (engine.store().getInt("Level") < 1)
            engine.store().setInt("Level", 1);
    }
    if (!o.noAds)
        app::installAdverts(engine, app::readAdConfig(assets / "config.json", engine.diagnostics()),
                            seed);
    if (o.level) {
        // The level travels under "Level"; the restart flag takes the first start of the main
        // scene straight to the game screen, as the replay and next buttons do.
        engine.store().setInt("Level", *o.level);
        engine.store().setInt("Restart", 1);
    }
    // The log names what a tap hit, which gives a difference away: only on request, and
    // never on standard output, which is the player's.
    if (o.log)
        engine.log().echo = [](const platform::LogEntry& e) {
            std::fprintf(stderr, "%s\n", e.text.c_str());
        };
    auto scene =
        platform::loadSceneFile(assets / "scenes" / "main.json", engine.types(), engine.assets());
    if (!scene) {
        std::fprintf(stderr, "twinsight: %s\n", scene.error().c_str());
        return false;
    }
    engine.setBuildScenes({*scene});
    engine.loadScene(0);
    return true;
}

// The run's last save, while the engine still stands (nothing the game does after its last
// frame writes the store). A game that has saved all it holds, or never meant to save (a store
// in memory only said so when it opened), quits with status 0; one whose last save fails has
// lost what it did not save, and says so in a second line after the store's own: status 1.
int saveAtQuit(platform::SettingsStore& store) {
    if (store.state() != platform::StoreState::Writable || !store.dirty())
        return 0;
    if (const platform::Status saved = store.flush(); !saved) {
        std::fprintf(stderr,
                     "twinsight: the last save failed (%s); what this run did since the last "
                     "good save is lost\n",
                     saved.error().c_str());
        return 1;
    }
    return 0;
}

std::uint32_t seedOf(const app::Options& o) {
    return o.seed.value_or(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

int runHeadless(const app::Options& o, const std::filesystem::path& assets,
                platform::Assets* lookup, const MadeLevelPlay* made) {
    platform::HeadlessOptions h;
    h.assets = assets;
    h.lookup = lookup;
    h.dataDir = o.dataDir ? *o.dataDir : app::defaultDataDir();
    h.seed = seedOf(o);
    h.echoDiagnostics = true;
    if (o.window) { // The screen without a window: the game lays out on its shape all the same.
        h.screenWidth = o.window->first;
        h.screenHeight = o.window->second;
    }
    platform::HeadlessGame game(h);
    if (game.store().state() == platform::StoreState::Busy) {
        std::fprintf(stderr, "twinsight: %s; one game at a time may use it\n",
                     game.store().busyReason().c_str());
        return 1;
    }
    platform::Engine& engine = game.engine();
    if (!prepareEngine(engine, assets, o, h.seed, made))
        return 1;

    constexpr float kFrameSeconds = 1.0f / 60.0f;
    for (std::int64_t frame = 0; !o.frames || frame < *o.frames; ++frame) {
        if (engine.device().quitRequested())
            break;
        game.step(1, kFrameSeconds);
        if (!o.frames) // Unlimited runs keep real time; limited ones run as fast as they can.
            std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
    if (o.stats) { // Nothing is decoded without a window.
        const nlohmann::json stats{{"frames", engine.time().frameCount},
                                   {"decodedBytes", 0},
                                   {"ads", platform::adStatsJson(platform::adsOf(engine))}};
        std::printf("twinsight stats: %s\n", stats.dump().c_str());
    }
    return saveAtQuit(game.store());
}

int runWindow(const app::Options& o, const std::filesystem::path& assets, platform::Assets* lookup,
              const MadeLevelPlay* made, std::chrono::steady_clock::time_point started) {
#ifdef TWINSIGHT_HAVE_SDL
    platform::sdl::SdlOptions w;
    w.assets = assets;
    w.lookup = lookup;
    w.dataDir = o.dataDir ? *o.dataDir : app::defaultDataDir();
    w.seed = seedOf(o);
    if (o.window) {
        w.windowWidth = o.window->first;
        w.windowHeight = o.window->second;
    }
    w.automation = o.automation;
    w.frames = o.frames;
    w.started = started;
    platform::sdl::SdlGame game(w);
    if (!game.ok()) {
        std::fprintf(stderr, "twinsight: %s\n", game.error().c_str());
        return 1;
    }
    if (!prepareEngine(game.engine(), assets, o, w.seed, made))
        return 1;
#ifdef TWINSIGHT_HAVE_MAKE
    game.onFileDropped([&engine = game.engine()](const std::filesystem::path& file) {
        if (auto* pictures = dynamic_cast<app::DesktopPictures*>(ownPictures(engine)))
            pictures->fileDropped(file);
    });
#endif
    const int status = game.run();
    if (o.stats)
        std::printf("twinsight stats: %s\n", game.stats().dump().c_str());
    const int saved = saveAtQuit(game.store());
    return status != 0 ? status : saved;
#else
    (void)o;
    (void)assets;
    (void)lookup;
    (void)made;
    (void)started;
    std::fprintf(stderr, "twinsight: this build has no window; use --headless\n");
    return 1;
#endif
}

} // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::parseCommandLine(args);
    if (!parsed.options)
        return refuse(parsed.error);
    const app::Options& o = *parsed.options;

    switch (o.mode) {
    case app::Options::Mode::Help:
        std::printf("%s", app::usage().c_str());
        return 0;
    case app::Options::Mode::Version:
        std::printf("twinsight %s\n", TWINSIGHT_VERSION);
        return 0;
    case app::Options::Mode::PrefsList:
    case app::Options::Mode::PrefsGet:
    case app::Options::Mode::PrefsSet:
        return runPrefs(o);
    case app::Options::Mode::Make:
        return runMake(o, argv[0]);
    case app::Options::Mode::Import:
    case app::Options::Mode::Export:
        return runShare(o);
    case app::Options::Mode::Play:
        break;
    }

    if (o.level && o.made)
        return refuse("--level and --made each choose the level to play; give one of them");
    if (o.headless && o.automation) // A script would wait for a socket that never comes.
        return refuse("--automation needs the window; it does not go with --headless");

    const auto assets = o.assets ? std::optional(*o.assets) : app::findAssets(argv[0]);
    if (!assets || !std::filesystem::is_directory(*assets)) {
        std::fprintf(stderr, "twinsight: no asset folder found%s%s; use --assets DIR\n",
                     o.assets ? " at " : "", o.assets ? o.assets->string().c_str() : "");
        return 1;
    }
    // With --level the level folder is listed here, and the game goes on with this lookup, so
    // that the catalogue does not list it again.
    platform::StderrDiagnostics diagnostics;
    std::optional<platform::Assets> lookup;
    if (o.level) {
        // The levels are the pictures under "bg", as the level list counts them.
        lookup.emplace(*assets, diagnostics);
        const auto levels = static_cast<std::int32_t>(lookup->countSprites("bg"));
        if (levels < 1) {
            std::fprintf(stderr, "twinsight: no levels found: %s holds no level pictures\n",
                         (*assets / "bg").string().c_str());
            return 1;
        }
        if (*o.level < 1 || *o.level > levels)
            return refuse("--level " + std::to_string(*o.level) +
                          " is out of range: the levels run from 1 to " + std::to_string(levels));
    }
    std::optional<MadeLevelPlay> made;
    if (o.made) {
        if (!lookup)
            lookup.emplace(*assets, diagnostics);
        auto prepared =
            prepareMadeLevel(*o.made, o.dataDir ? *o.dataDir : app::defaultDataDir(), *lookup);
        if (!prepared) {
            std::fprintf(stderr, "twinsight: %s\n", prepared.error().c_str());
            return 1;
        }
        made = std::move(*prepared);
    }
    const MadeLevelPlay* playing = made ? &*made : nullptr;
    if (o.headless)
        return runHeadless(o, *assets, lookup ? &*lookup : nullptr, playing);
    return runWindow(o, *assets, lookup ? &*lookup : nullptr, playing, started);
}
