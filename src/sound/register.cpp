/*
 * Registers both sound behaviours under the type names that scene data uses.
 */
#include "sound/register.h"

#include "platform/core/type_registry.h"
#include "sound/bg_sound.h"
#include "sound/click_sound.h"

void registerSoundTypes(platform::TypeRegistry& types) {
    types.add<BGSound>("BGSound");
    types.add<ClickSound>("ClickSound");
}
