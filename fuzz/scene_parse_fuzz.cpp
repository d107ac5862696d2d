// The scene parser alone, with every type of the game: a scene file is built or refused in one
// line that names the file.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "app/game_setup.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/core/scene_file.h"

namespace {

platform::HeadlessGame& game() {
    static const std::unique_ptr<platform::HeadlessGame> made = [] {
        auto g = std::make_unique<platform::HeadlessGame>(platform::HeadlessOptions{});
        app::setUpGame(g->engine());
        return g;
    }();
    return *made;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::Engine& engine = game().engine();
    const auto scene = platform::parseScene(text, "fuzz.json", engine.types(), engine.assets());
    if (!scene && (scene.error().rfind("fuzz.json: ", 0) != 0 ||
                   scene.error().find('\n') != std::string::npos))
        std::abort();
    return 0;
}
