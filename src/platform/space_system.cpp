/*
 * Works out where objects stand in the world and in the scene tree, and tells behaviours when a
 * sprite of their object comes into view. The frame step runs in two phases: it first tests the
 * registered renderers against the active cameras and updates their visibility flags, then runs
 * the callbacks. Scene changes made by a callback therefore cannot disturb the walk over the
 * registry lists.
 */
#include "platform/space_system.h"

#include <cmath>

#include "platform/behaviour.h"
#include "platform/camera.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"

namespace platform {

SpaceSystem* spaceOf(Engine& engine) {
    return engine.system<SpaceSystem>();
}

WorldPlacement worldPlacement(const SceneObject& object) {
    const SceneObject* parent = object.parent();
    if (!parent)
        return {object.localPosition(), object.localScale()};
    return placeIn(worldPlacement(*parent), object);
}

namespace {

int depthOf(const SceneObject& o) {
    int d = 0;
    for (const SceneObject* p = o.parent(); p; p = p->parent())
        ++d;
    return d;
}

} // namespace

bool treeOrderLess(const SceneObject& a, const SceneObject& b) {
    if (&a == &b)
        return false;
    const SceneObject* x = &a;
    const SceneObject* y = &b;
    int dx = depthOf(*x), dy = depthOf(*y);
    // Bring both to the same depth; an ancestor comes before its descendants.
    while (dx > dy) {
        // With a at depth 3 and b at depth 1, x climbs two steps; meeting b there means b is an
        // ancestor of a, so a comes later.
        x = x->parent();
        --dx;
        if (x == y)
            return false;
    }
    while (dy > dx) {
        y = y->parent();
        --dy;
        if (y == x)
            return true;
    }
    // Equally deep but distinct, both climb until they share a parent; two roots share the null
    // one, which ends the loop.
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    return x->siblingIndex() < y->siblingIndex();
}

std::size_t componentIndex(const Component& component) {
    const auto& list = component.object().components();
    for (std::size_t k = 0; k < list.size(); ++k)
        if (list[k].get() == &component)
            return k;
    // The list's size, never a valid index, means the component was not found.
    return list.size();
}

void SpaceSystem::lateUpdate(Engine&) {
    struct View {
        Bounds volume;
        std::uint32_t mask;
    };
    std::vector<View> views;
    for (Camera* c : cameras_.items())
        if (c->isActiveAndEnabled())
            views.push_back({c->viewVolume(), c->cullingMask});

    cameIntoView_.clear();
    PlacementCache placements;
    for (SpriteRenderer* r : renderers_.items()) {
        const SceneObject& o = r->object();
        bool visible = false;
        // A disabled, spriteless or inactive renderer counts as out of view, so enabling it again
        // in view triggers a new callback.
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
            // An earlier callback may have destroyed or deactivated the object. The reference is
            // compared first, so that a vanished object is not dereferenced.
            if (ref.get() != o || !takesPart(*o))
                break;
            if (b->isActiveAndEnabled())
                b->onBecameVisible();
        }
    }
    // Emptied before the swap, which hands the allocated memory back for the next frame.
    objects.clear();
    cameIntoView_.swap(objects);
}

} // namespace platform
