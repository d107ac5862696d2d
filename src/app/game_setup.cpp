/*
 * Fills the engine's type table group by group; callers run it before loadSceneFile, which is
 * handed that same table.
 */
#include "app/game_setup.h"

#include "ads/register.h"
#include "game/register.h"
#include "menu/register.h"
#include "platform/core/engine.h"
#include "sound/register.h"
#include "view/register.h"

namespace app {

void setUpGame(platform::Engine& engine) {
    registerSoundTypes(engine.types());
    registerMenuTypes(engine.types());
    registerGameTypes(engine.types());
    registerViewTypes(engine.types());
    registerAdTypes(engine.types());
}

} // namespace app
