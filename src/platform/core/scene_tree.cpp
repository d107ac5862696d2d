/*
 * Compares places in the scene tree by walking up the parents of both objects until they are
 * siblings, then comparing their sibling indexes.
 */
#include "platform/core/scene_tree.h"

#include "platform/core/component.h"

namespace platform {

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
        x = x->parent();
        --dx;
        // Here b is an ancestor of a, so a comes after it.
        if (x == y)
            return false;
    }
    while (dy > dx) {
        y = y->parent();
        --dy;
        if (y == x)
            return true;
    }
    // At equal depth, climb together until both have the same parent. Objects under different
    // roots meet too, because roots share the null parent.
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
    return list.size();
}

} // namespace platform
