#include "menu/wide_card.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

using namespace platform;

void WidePlace::describe(TypeBuilder<WidePlace>& t) {
    t.field("position", &WidePlace::position).field("size", &WidePlace::size);
}

void WideCard::start() {
    saved_.clear();
    for (int k = 0; k < object().childCount(); ++k) {
        SceneObject& part = *object().child(k);
        RectTransform* rect = part.get<RectTransform>();
        if (const WidePlace* place = part.get<WidePlace>(); place && rect)
            saved_.push_back({rect, place, rect->anchoredPosition, rect->sizeDelta});
    }
    started_ = true;
    wide_ = false; // As the scene placed the parts.
    apply();
}

void WideCard::apply() {
    const ScreenSize screen = device().screenSize();
    if (!started_ || screen.width <= 0 || screen.height <= 0)
        return;
    const bool wide = screen.width > screen.height;
    if (wide != wide_) {
        for (const Saved& s : saved_) {
            const Vec2 placeSize = s.place->size;
            s.rect->anchoredPosition = wide ? s.place->position : s.position;
            s.rect->sizeDelta = wide && placeSize != Vec2{} ? placeSize : s.size;
        }
        wide_ = wide;
    }
    float scale = 1.0f;
    if (wide && size.x > 0.0f && size.y > 0.0f) {
        // The screen's own scale is left out of what its parts need: they are measured as the
        // scene sized them.
        const Vec2 canvas = Canvas::sizeFor(screen);
        const float thumbs =
            leastScale(object(), Canvas::scaleFactorFor(screen), device().pixelsPerMillimetre(),
                       {minTargetMillimetres, minTextMillimetres});
        const float fits = std::min(canvas.x * fill / size.x, canvas.y * fill / size.y);
        scale = std::max(1.0f, std::min(std::max(thumbs, canvas.y * least / size.y), fits));
    }
    if (object().localScale() != Vec3{scale, scale, 1.0f})
        object().setLocalScale({scale, scale, 1.0f});
}

void WideCard::describe(TypeBuilder<WideCard>& t) {
    t.field("size", &WideCard::size)
        .field("minTargetMillimetres", &WideCard::minTargetMillimetres)
        .field("minTextMillimetres", &WideCard::minTextMillimetres)
        .field("fill", &WideCard::fill)
        .field("least", &WideCard::least);
}
