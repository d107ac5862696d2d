#include "menu/load_all_level.h"

#include <string>

#include "menu/menu_names.h"
#include "platform/core/engine.h"

using namespace platform;

void LoadAllLevel::awake() {
    // A catalogue of another engine (a test or benchmark that made a second game) is not the
    // one of this run.
    if (LoadAllLevel* live = i.get(); live && &live->engine() == &engine()) {
        destroy(object()); // The copy that came with a reloaded main scene.
        return;
    }
    i = object().getRef<LoadAllLevel>();
    bgAll = assets().loadAll(menu_names::kBackgrounds);
    totalLevel = static_cast<std::int32_t>(bgAll.size());
    // The listing gives the count; the pictures go by number, whatever the listing's order.
    for (std::int32_t k = 0; k < totalLevel; ++k)
        bgAll[static_cast<std::size_t>(k)] = assets().loadSprite(
            std::string(menu_names::kBackgrounds) + "/" + std::to_string(k + 1));
    engine().scene().keepOnReload(object());
}
