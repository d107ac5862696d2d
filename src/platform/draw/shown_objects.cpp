/*
 * Walks the cameras and then the interface widgets, cuts each rectangle to its visible part and
 * keeps one entry per object. Widgets come second because they lie over what the cameras show, and
 * a later sighting overwrites an earlier one. Opacity is not looked at, so a fully transparent
 * sprite is still reported although it adds no draw command.
 */
#include "platform/draw/shown_objects.h"

#include <unordered_map>

#include "platform/draw/draw_list.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"

namespace platform {

namespace {

bool empty(const Rect& r) {
    // Written as a negation so that a NaN size also counts as empty.
    return !(r.width > 0 && r.height > 0);
}

} // namespace

std::vector<ShownObject> shownObjects(Engine& engine, float width, float height) {
    std::vector<ShownObject> out;
    // Positions rather than pointers, since growth of `out` may move its entries; the reference
    // `add` returns likewise holds only until the next call.
    std::unordered_map<const SceneObject*, std::size_t> at;
    auto add = [&](SceneObject* object, const Rect& screen) -> ShownObject& {
        ShownObject shown;
        shown.object = object;
        shown.rect = screen;
        if (auto it = at.find(object); it != at.end()) {
            out[it->second] = shown; // Drawn again on top: the later place is the one seen.
            return out[it->second];
        }
        at.emplace(object, out.size());
        return out.emplace_back(shown);
    };
    const Rect whole{0, 0, width, height};

    for (Camera* camera : camerasInDrawOrder(engine)) {
        const Rect viewport = intersect(camera->pixelRect(), whole);
        for (SpriteRenderer* r : camera->drawList()) {
            const Rect seen = intersect(spriteScreenRect(*camera, *r), viewport);
            if (!empty(seen))
                add(&r->object(), seen);
        }
    }
    if (EventSystem* events = eventSystemOf(engine)) {
        events->forEachWidget([&](const WidgetView& w) {
            const Image* image = w.rect->linkedImage();
            const Text* text = w.rect->linkedText();
            const Button* button = w.rect->linkedButton();
            // An enabled button counts even without an image or text, so one that draws nothing is
            // reported too.
            const bool shows = (image && image->enabled()) ||
                               (text && text->enabled() && !text->text.empty()) ||
                               (button && button->enabled());
            if (!shows)
                return;
            const Rect seen = intersect(intersect(w.screen, w.clip), whole);
            if (empty(seen))
                return;
            ShownObject& s = add(w.object, seen);
            if (text && text->enabled())
                s.text = text->text;
            if (button && button->enabled())
                s.interactable = button->interactable;
        });
    }
    return out;
}

} // namespace platform
