// DataList: hands the points of the level to play to the level setup: the difference table's
// row of a built-in level, or a made level's own (game/level_source.h).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_registry_fwd.h"

class DataList : public platform::Behaviour {
public:
    /// The x positions of the level's differences (reference units from the left edge).
    std::vector<std::int32_t> levelX;
    /// The y positions, in the same order (reference units down from the top edge).
    std::vector<std::int32_t> levelY;

    /// The DataList created last; null before the first one or once it is gone.
    static DataList* Instance() { return instance.get(); }

    /// Fills levelX and levelY with fresh arrays for the made level played, or else the level
    /// stored under "Level"; a level outside the table leaves them as they were.
    void SetData();

    void awake() override;

    static void describe(platform::TypeBuilder<DataList>& t);

    /// The level number the last fill read.
    std::int32_t levelNumber() const { return levelNo; }

private:
    static inline platform::Ref<DataList> instance;
    std::int32_t levelNo = 0;
};
