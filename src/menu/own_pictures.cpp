#include "menu/own_pictures.h"

#include "keys/store_keys.h"
#include "platform/core/engine.h"
#include "platform/services/settings_store.h"

OwnPictures* ownPictures(platform::Engine& engine) {
    return engine.system<OwnPictures>();
}

std::vector<OwnLevel> ownLevels(OwnPictures& pictures, const platform::SettingsStore& store) {
    std::vector<OwnLevel> levels = pictures.kept();
    for (OwnLevel& level : levels) {
        level.solved =
            store.getString(keys::levelKey(keys::kMadeFinishPrefix, level.id)) == keys::kFinish;
        level.stars = store.getInt(keys::levelKey(keys::kMadeStarsPrefix, level.id));
    }
    return levels;
}

platform::Status discardOwnDraft(OwnPictures& pictures, platform::SettingsStore& store) {
    const OwnDraft* draft = pictures.draft();
    const std::int32_t id = draft ? draft->keptId : 0;
    platform::Status discarded = pictures.discardDraft();
    // Dropped also when the file stays: its keys would otherwise show on no level, or on the
    // level that one day takes the id.
    if (id > 0) {
        store.remove(keys::levelKey(keys::kMadeFinishPrefix, id));
        store.remove(keys::levelKey(keys::kMadeStarsPrefix, id));
    }
    return discarded;
}
