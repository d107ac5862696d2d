#include "view/thumb_fit.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

using namespace platform;

void ThumbFit::apply() {
    const ScreenSize screen = device().screenSize();
    const RectTransform* panel = object().get<RectTransform>();
    if (!panel || screen.width <= 0 || screen.height <= 0)
        return;
    float scale = 1.0f;
    if (upright || screen.width > screen.height) {
        const float unit = Canvas::scaleFactorFor(screen); // Screen pixels per interface unit.
        scale = leastScale(object(), unit, device().pixelsPerMillimetre(),
                           {minTargetMillimetres, minTextMillimetres});
        const Vec2 canvas = Canvas::sizeFor(screen);
        const Rect own = panel->rect();
        if (own.width > 0.0f && own.height > 0.0f)
            scale = std::min(scale, std::max(1.0f, std::min(canvas.x * fill / own.width,
                                                            canvas.y * fill / own.height)));
    }
    if (object().localScale() != Vec3{scale, scale, 1.0f})
        object().setLocalScale({scale, scale, 1.0f});
}

void ThumbFit::describe(TypeBuilder<ThumbFit>& t) {
    t.field("minTargetMillimetres", &ThumbFit::minTargetMillimetres)
        .field("minTextMillimetres", &ThumbFit::minTextMillimetres)
        .field("fill", &ThumbFit::fill)
        .field("upright", &ThumbFit::upright);
}
