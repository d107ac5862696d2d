// Questions about the scene tree that several layers ask: which of two objects comes first,
// whether an object takes part in the frame, where a component sits on its object.
#pragma once

#include <cstddef>

#include "platform/core/scene_object.h"

namespace platform {

class Component;

/// True when `a` comes before `b` in the scene tree: a parent before its children, an earlier
/// sibling (or an earlier sibling's subtree) before a later one.
bool treeOrderLess(const SceneObject& a, const SceneObject& b);

/// The position of `component` among its object's components.
std::size_t componentIndex(const Component& component);

/// Active in the hierarchy and not destroyed: the object takes part in drawing, ray casts and
/// interface events.
inline bool takesPart(const SceneObject& object) {
    return object.activeInHierarchy() && !object.destroyed();
}

} // namespace platform
