#include "menu/register.h"

#include "menu/bg_scroll.h"
#include "menu/home.h"
#include "menu/level_grid.h"
#include "menu/load_all_level.h"
#include "menu/my_pictures.h"
#include "menu/wide_card.h"
#include "platform/core/type_registry.h"

void registerMenuTypes(platform::TypeRegistry& types) {
    types.add<LoadAllLevel>("LoadAllLevel");
    types.add<Home>("Home");
    types.add<BGScroll>("BGScroll");
    types.add<LevelGrid>("LevelGrid");
    types.add<WideCard>("WideCard");
    types.add<WidePlace>("WidePlace");
    types.add<MyPictures>("MyPictures");
}
