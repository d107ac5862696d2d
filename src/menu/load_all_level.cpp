#include "menu/load_all_level.h"

#include <string>

#include "menu/menu_names.h"
#include "platform/core/engine.h"

using namespace platform;

LevelPictures::LevelPictures(Assets& assets, std::size_t count)
    : assets_(&assets), sprites_(count), read_(count, false) {}

const Sprite& LevelPictures::operator[](std::size_t k) const {
    if (!read_[k]) {
        read_[k] = true;
        // By number, whatever the order of the folder's listing.
        sprites_[k] = assets_->loadSprite(std::string(menu_names::kBackgrounds) + "/" +
                                          std::to_string(k + 1));
    }
    return sprites_[k];
}

void LoadAllLevel::awake() {
    // A catalogue of another engine (a test or benchmark that made a second game) is not the
    // one of this run.
    if (LoadAllLevel* live = i.get(); live && &live->engine() == &engine()) {
        destroy(object()); // The copy that came with a reloaded main scene.
        return;
    }
    i = object().getRef<LoadAllLevel>();
    // The listing gives the count; the pictures are read when they are first shown.
    const std::size_t count = assets().countSprites(menu_names::kBackgrounds, true);
    bgAll = LevelPictures(assets(), count);
    totalLevel = static_cast<std::int32_t>(count);
    engine().scene().keepOnReload(object());
}
