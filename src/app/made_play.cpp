#include "app/made_play.h"

#include <string>

namespace app {

platform::Result<MadeLevelPlay> prepareMadeLevel(const MadeLevels& levels, std::int32_t id,
                                                 platform::Assets& lookup) {
    const auto level = levels.load(id);
    if (!level)
        return platform::Error{level.error()};
    const auto folder = levels.unpack(id);
    if (!folder)
        return platform::Error{folder.error()};
    MadeLevelPlay play;
    play.id = id;
    play.assetPrefix = "made/" + std::to_string(id);
    // The points in the order of the sprites "obj/1.png" on, which unpack() writes in the
    // order of the level's differences.
    for (const maker::Difference& d : level->differences) {
        play.x.push_back(d.x);
        play.y.push_back(d.y);
    }
    lookup.mount(play.assetPrefix, *folder);
    return play;
}

} // namespace app
