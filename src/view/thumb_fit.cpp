#include "view/thumb_fit.h"

#include <algorithm>
#include <cmath>
#include <vector>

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
    if (screen.width > screen.height) {
        const float unit = Canvas::scaleFactorFor(screen); // Screen pixels per interface unit.
        const float perMm = device().pixelsPerMillimetre();
        // Whole interface units, rounded up: a part grown to them is never a hair short.
        const auto grow = [&](float units, float leastMm) {
            if (units > 0.0f)
                scale = std::max(scale, std::ceil(leastMm * perMm / unit) / units);
        };
        std::vector<const SceneObject*> below{&object()};
        while (!below.empty()) {
            const SceneObject* o = below.back();
            below.pop_back();
            if (!o->activeSelf())
                continue;
            const auto* rect = o->get<RectTransform>();
            if (rect && o->get<Button>())
                grow(std::min(rect->rect().width, rect->rect().height), minTargetMillimetres);
            if (const Text* text = o->get<Text>(); text && !text->text.empty())
                grow(text->fontSize, minTextMillimetres);
            for (int k = 0; k < o->childCount(); ++k)
                below.push_back(o->child(k));
        }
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
        .field("fill", &ThumbFit::fill);
}
