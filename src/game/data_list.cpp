#include "game/data_list.h"

#include "game/level_source.h"
#include "keys/store_keys.h"
#include "platform/core/type_registry.h"
#include "platform/services/settings_store.h"

void DataList::awake() {
    instance = object().getRef<DataList>();
}

void DataList::SetData() {
    levelNo = store().getInt(keys::kLevel);
    LevelToPlay level = levelToPlay(engine(), levelNo);
    if (level.x.empty())
        return;
    // New arrays every time: a copy handed out earlier never changes under its holder.
    levelX = std::move(level.x);
    levelY = std::move(level.y);
}

void DataList::describe(platform::TypeBuilder<DataList>& t) {
    t.field("levelX", &DataList::levelX).field("levelY", &DataList::levelY);
}
