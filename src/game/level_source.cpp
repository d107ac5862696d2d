#include "game/level_source.h"

#include "game/difference_table.h"
#include "platform/core/engine.h"

MadeLevelPlay* playedMadeLevel(platform::Engine& engine) {
    MadeLevelPlay* made = engine.system<MadeLevelPlay>();
    return made && made->playing ? made : nullptr;
}

LevelToPlay levelToPlay(platform::Engine& engine, std::int32_t level) {
    if (const MadeLevelPlay* made = playedMadeLevel(engine))
        return {made->id, made->assetPrefix + "/bg", made->assetPrefix + "/obj", made->x, made->y};
    LevelToPlay builtIn{0, "bg/" + std::to_string(level), "obj/" + std::to_string(level), {}, {}};
    if (const DifferenceRow* row = differenceRow(level)) {
        builtIn.x.assign(row->x.begin(), row->x.end());
        builtIn.y.assign(row->y.begin(), row->y.end());
    }
    return builtIn;
}
