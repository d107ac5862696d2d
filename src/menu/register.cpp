#include "menu/register.h"

#include "menu/bg_sound.h"
#include "menu/click_sound.h"
#include "platform/type_registry.h"

void registerMenuTypes(platform::TypeRegistry& types) {
    types.add<BGSound>("BGSound");
    types.add<ClickSound>("ClickSound");
}
