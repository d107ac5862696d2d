/*
 * Makes the interface layer available to an engine by registering its component types by name and
 * adding the event system.
 */
#include <memory>

#include "platform/core/engine.h"
#include "platform/ui/animation.h"
#include "platform/ui/event_system.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_install.h"
#include "platform/ui/widgets.h"

namespace platform {

void installUi(Engine& engine) {
    TypeRegistry& types = engine.types();
    // Each string is the name its type is registered under, separate from the C++ class name, so
    // renaming a class leaves it unchanged.
    types.add<Canvas>("Canvas");
    types.add<RectTransform>("RectTransform");
    types.add<RectMask>("RectMask");
    types.add<Text>("Text");
    types.add<Image>("Image");
    types.add<Button>("Button");
    types.add<ScrollRect>("ScrollRect");
    types.add<GridLayoutGroup>("GridLayoutGroup");
    types.add<VerticalLayoutGroup>("VerticalLayoutGroup");
    types.add<Animator>("Animator");
    types.add<Animation>("Animation");
    // Ownership of the event system passes to the engine, which it also keeps working with through
    // the reference given here.
    engine.addSystem(std::make_unique<EventSystem>(engine));
}

} // namespace platform
