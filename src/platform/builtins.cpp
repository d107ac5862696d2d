#include "platform/builtins.h"

#include "platform/core/ads_system.h"
#include "platform/ui/ui_install.h"
#include "platform/world/world_install.h"

namespace platform {

void installBuiltins(Engine& engine) {
    // The world first: the interface's event system asks it for cameras and colliders.
    installWorld(engine);
    installUi(engine);
    installAds(engine);
}

} // namespace platform
