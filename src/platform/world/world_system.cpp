/*
 * Resolves world placements and, once per frame, tells behaviours that a renderer of their object
 * came into view. lateUpdate works in two passes: it first compares each renderer's visibility
 * with that of the previous step and collects references, then runs the callbacks.
 */
#include "platform/world/world_system.h"

#include <cmath>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"

namespace platform {

WorldSystem* worldOf(Engine& engine) {
    return engine.system<WorldSystem>();
}

WorldPlacement worldPlacement(const SceneObject& object) {
    const SceneObject* parent = object.parent();
    if (!parent)
        return {object.localPosition(), object.localScale()};
    // Recurses up to the root, then composes downwards: a parent at x 10 with scale 2 puts a child
    // at local x 3 at world x 16.
    return placeIn(worldPlacement(*parent), object);
}

void WorldSystem::lateUpdate(Engine&) {
    struct View {
        Bounds volume;
        std::uint32_t mask;
    };
    // View volumes are computed once here rather than for each renderer.
    std::vector<View> views;
    for (Camera* c : cameras_.items())
        if (c->isActiveAndEnabled())
            views.push_back({c->viewVolume(), c->cullingMask});

    cameIntoView_.clear();
    PlacementCache placements;
    for (SpriteRenderer* r : renderers_.items()) {
        const SceneObject& o = r->object();
        bool visible = false;
        if (r->enabled() && r->sprite && takesPart(o)) {
            const Bounds b = r->boundsAt(placements.of(o));
            for (const View& v : views)
                if (maskHasLayer(v.mask, o.layer()) && v.volume.intersects(b)) {
                    visible = true;
                    break;
                }
        }
        if (visible && !r->wasVisible_)
            cameIntoView_.push_back(r->object().ref());
        // Stored for hidden and disabled renderers too, so that showing them again counts as
        // coming into view.
        r->wasVisible_ = visible;
    }

    // The callbacks may create, destroy or move objects, even load a scene: the list is
    // complete before the first of them runs, and each object is looked up again by reference.
    std::vector<ObjectRef> objects;
    objects.swap(cameIntoView_);
    for (const ObjectRef& ref : objects) {
        SceneObject* o = ref.get();
        if (!o || !takesPart(*o))
            continue;
        for (Behaviour* b : o->getAll<Behaviour>()) {
            // Checked before `b` is touched, since the previous behaviour's callback may have
            // destroyed or deactivated the object.
            if (ref.get() != o || !takesPart(*o))
                break;
            if (b->isActiveAndEnabled())
                b->onBecameVisible();
        }
    }
    // clear() keeps the capacity, and the swap hands that memory back for the next frame.
    objects.clear();
    cameIntoView_.swap(objects);
}

} // namespace platform
