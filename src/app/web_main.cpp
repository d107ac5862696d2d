// twinsight in a browser page: the page (src/platform/backends/web/page) lays out the asset tree
// and the store's folder, then this main() builds the game and hands its frames to the browser.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/ad_setup.h"
#include "app/game_setup.h"
#include "app/web_own_pictures.h"
#include "game/controller.h"
#include "game/level_source.h"
#include "game/names.h"
#include "platform/backends/web/web_backend.h"
#include "platform/backends/web/web_bridge.h"
#include "platform/core/scene_file.h"

namespace {

// The game outlives main(): the browser calls its frames from then on.
std::unique_ptr<platform::web::WebGame> gGame;

} // namespace

int main() {
    platform::web::WebOptions options;
    options.seed =
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    gGame = std::make_unique<platform::web::WebGame>(options);
    if (!gGame->ok()) {
        std::fprintf(stderr, "twinsight: %s\n", gGame->error().c_str());
        return 1;
    }
    platform::Engine& engine = gGame->engine();
    app::setUpGame(engine);
    // Levels of the player's own: the menus find them through the engine (menu/own_pictures.h),
    // and the game screen plays one through MadeLevelPlay, idle until the player picks one.
    auto made = std::make_unique<MadeLevelPlay>();
    made->playing = false;
    engine.addSystem(std::move(made));
    engine.addSystem(
        std::make_unique<app::WebOwnPictures>(engine, options.dataDir, "/tmp/twinsight-drafts"));
    app::installAdverts(engine,
                        app::readAdConfig(options.assets / "config.json", engine.diagnostics()),
                        options.seed);
    // As on the desktop: the log names what a tap hit, which gives a difference away, so it
    // reaches the console (as standard error) only when the address asks for it, "?log=1".
    if (tw_log_requested())
        engine.log().echo = [](const platform::LogEntry& e) {
            std::fprintf(stderr, "%s\n", e.text.c_str());
        };
    auto scene = platform::loadSceneFile(options.assets / "scenes" / "main.json", engine.types(),
                                         engine.assets());
    if (!scene) {
        std::fprintf(stderr, "twinsight: %s\n", scene.error().c_str());
        return 1;
    }
    // A level is on screen while its controller is active.
    gGame->setLevelHooks({[&engine] { return engine.scene().find(names::kController) != nullptr; },
                          [&engine] {
                              if (platform::SceneObject* o =
                                      engine.scene().find(names::kController))
                                  if (auto* controller = o->get<Controller>())
                                      controller->GotoLevels();
                          }});
    engine.setBuildScenes({*scene});
    engine.loadScene(0);
    gGame->start();
    return 0;
}
