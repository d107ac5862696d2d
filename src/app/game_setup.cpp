#include "app/game_setup.h"

#include "game/register.h"
#include "menu/register.h"
#include "platform/engine.h"

namespace app {

void setUpGame(platform::Engine& engine) {
    registerMenuTypes(engine.types());
    registerGameTypes(engine.types());
}

} // namespace app
