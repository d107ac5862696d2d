// The one place where an engine becomes this game's engine: the game's types join the scene
// files' type table. The program, the tests and the benchmarks all go through it.
#pragma once

namespace platform {
class Engine;
}

namespace app {

void setUpGame(platform::Engine& engine);

} // namespace app
