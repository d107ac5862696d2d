#include "view/register.h"

#include "platform/type_registry.h"
#include "view/pan_zoom.h"

void registerViewTypes(platform::TypeRegistry& types) {
    types.add<PanZoom>("PanZoom");
}
