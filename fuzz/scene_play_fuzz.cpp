// A scene file that the parser accepts is built into a fresh game and runs a few frames, with a
// tap in the middle of the screen: nothing the file can say makes the engine crash.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/game_setup.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/base/contract.h"
#include "platform/core/scene_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A file from outside may leave out what a behaviour needs: as in a release build, that is
    // one line and the behaviour stays out, not the end of the program.
    platform::contractPolicy().stop = false;
    platform::HeadlessGame game; // Memory only, no assets: every sprite is missing.
    platform::Engine& engine = game.engine();
    app::setUpGame(engine);
    auto scene = platform::parseScene(text, "fuzz.json", engine.types(), engine.assets());
    if (!scene)
        return 0;
    engine.setBuildScenes({*scene});
    engine.loadScene(0);
    game.step(2);
    game.tap({360.0f, 700.0f});
    game.step(2);
    engine.requestSceneLoad(0); // A reload, as every way out of a level does.
    game.step(2);
    return 0;
}
