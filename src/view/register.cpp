#include "view/register.h"

#include "platform/core/type_registry.h"
#include "view/pan_zoom.h"

void registerViewTypes(platform::TypeRegistry& types) {
    types.add<PanZoom>("PanZoom");
}
