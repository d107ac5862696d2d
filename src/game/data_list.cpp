#include "game/data_list.h"

#include "game/difference_table.h"
#include "keys/store_keys.h"
#include "platform/core/type_registry.h"
#include "platform/services/settings_store.h"

void DataList::awake() {
    instance = object().getRef<DataList>();
}

void DataList::SetData() {
    levelNo = store().getInt(keys::kLevel);
    const DifferenceRow* row = differenceRow(levelNo);
    if (!row)
        return;
    // New arrays every time: a copy handed out earlier never changes under its holder.
    levelX = std::vector<std::int32_t>(row->x.begin(), row->x.end());
    levelY = std::vector<std::int32_t>(row->y.begin(), row->y.end());
}

void DataList::describe(platform::TypeBuilder<DataList>& t) {
    t.field("levelX", &DataList::levelX).field("levelY", &DataList::levelY);
}
