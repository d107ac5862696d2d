#include "app/game_setup.h"

#include "game/register.h"
#include "menu/register.h"
#include "platform/core/engine.h"
#include "view/register.h"

namespace app {

void setUpGame(platform::Engine& engine) {
    registerMenuTypes(engine.types());
    registerGameTypes(engine.types());
    registerViewTypes(engine.types());
}

} // namespace app
