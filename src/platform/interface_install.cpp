/*
 * Registers the interface's component types with an engine under string names, then hands the
 * engine its event system.
 */
#include <memory>

#include "platform/animation.h"
#include "platform/builtin.h"
#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/layout_group.h"
#include "platform/rect_transform.h"
#include "platform/scroll_rect.h"
#include "platform/widgets.h"

namespace platform {

void installInterface(Engine& engine) {
    TypeRegistry& types = engine.types();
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
    // A canvas reports itself to this system as it attaches and skips that step when there is
    // none, so the system belongs here, ahead of the first canvas.
    engine.addSystem(std::make_unique<EventSystem>(engine));
}

} // namespace platform
