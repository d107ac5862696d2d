/*
 * Ties Controller, DataList and PictureLayout to the name strings the type registry lists them
 * under.
 */
#include "game/register.h"

#include "game/controller.h"
#include "game/data_list.h"
#include "game/picture_layout.h"
#include "platform/core/type_registry.h"

void registerGameTypes(platform::TypeRegistry& types) {
    types.add<Controller>("Controller");
    types.add<DataList>("DataList");
    types.add<PictureLayout>("PictureLayout");
}
