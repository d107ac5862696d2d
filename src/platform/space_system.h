// The registry of the world-space components that are in the live scene (cameras, sprite
// renderers, colliders, audio sources) and the frame step that tracks which renderers are in
// view. Components register themselves when they enter the live scene and leave when their
// object is destroyed; the lists are in no particular order.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/scene_object.h"

namespace platform {

class AudioSource;
class BoxCollider;
class BoxCollider2D;
class Camera;
class Component;
class SpriteRenderer;

/// A component's place in its SpaceSystem list. A copy (made for a clone) is unregistered: the
/// clone registers itself when it enters the scene.
class SpaceSlot {
public:
    SpaceSlot() = default;
    SpaceSlot(const SpaceSlot&) {}
    SpaceSlot& operator=(const SpaceSlot&) { return *this; }
    bool registered() const { return index_ != kNone; }

private:
    template <class T>
    friend class SpaceList;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t index_ = kNone;
};

/// An unordered list with constant-time removal.
template <class T>
class SpaceList {
public:
    void add(T& item, SpaceSlot& slot) {
        if (slot.registered())
            return;
        slot.index_ = items_.size();
        items_.push_back(&item);
        slots_.push_back(&slot);
    }
    void remove(SpaceSlot& slot) {
        if (!slot.registered() || slot.index_ >= items_.size() || slots_[slot.index_] != &slot)
            return;
        const std::size_t at = slot.index_;
        items_[at] = items_.back();
        slots_[at] = slots_.back();
        slots_[at]->index_ = at;
        items_.pop_back();
        slots_.pop_back();
        slot.index_ = SpaceSlot::kNone;
    }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
    std::vector<SpaceSlot*> slots_;
};

class SpaceSystem final : public EngineSystem {
public:
    /// Calls onBecameVisible() on the active, enabled behaviours of an object once for each of
    /// its sprite renderers that came into view of a camera in this frame (a renderer's first
    /// frame in view counts; leaving the view and coming back counts again).
    void lateUpdate(Engine& engine) override;

    const std::vector<Camera*>& cameras() const { return cameras_.items(); }
    const std::vector<SpriteRenderer*>& renderers() const { return renderers_.items(); }
    const std::vector<BoxCollider2D*>& colliders2D() const { return colliders2D_.items(); }
    const std::vector<BoxCollider*>& colliders3D() const { return colliders3D_.items(); }
    /// The sources the audio backend plays.
    const std::vector<AudioSource*>& audioSources() const { return audio_.items(); }

    SpaceList<Camera>& cameraList() { return cameras_; }
    SpaceList<SpriteRenderer>& rendererList() { return renderers_; }
    SpaceList<BoxCollider2D>& collider2DList() { return colliders2D_; }
    SpaceList<BoxCollider>& collider3DList() { return colliders3D_; }
    SpaceList<AudioSource>& audioList() { return audio_; }

private:
    SpaceList<Camera> cameras_;
    SpaceList<SpriteRenderer> renderers_;
    SpaceList<BoxCollider2D> colliders2D_;
    SpaceList<BoxCollider> colliders3D_;
    SpaceList<AudioSource> audio_;
    std::vector<ObjectRef> cameIntoView_; // Kept to reuse its memory from frame to frame.
};

/// The space system of `engine`; null only in an engine built without it.
SpaceSystem* spaceOf(Engine& engine);

/// An object's world position and world scale, from one walk up its parents.
struct WorldPlacement {
    Vec3 position;
    Vec3 scale{1, 1, 1};
};
WorldPlacement worldPlacement(const SceneObject& object);
/// The placement of an object whose parent is placed at `parent`.
inline WorldPlacement placeIn(const WorldPlacement& parent, const SceneObject& object) {
    return {parent.position + scaled(object.localPosition(), parent.scale),
            scaled(object.localScale(), parent.scale)};
}

/// Placements for a walk over many objects: siblings, which often follow one another in the
/// registry lists, share one walk up their parents. Valid while no transform changes.
class PlacementCache {
public:
    WorldPlacement of(const SceneObject& object) {
        const SceneObject* parent = object.parent();
        if (!parent)
            return {object.localPosition(), object.localScale()};
        if (parent != parent_) {
            parent_ = parent;
            parentPlacement_ = worldPlacement(*parent);
        }
        return placeIn(parentPlacement_, object);
    }

private:
    const SceneObject* parent_ = nullptr;
    WorldPlacement parentPlacement_;
};

/// True when `a` comes before `b` in the scene tree: a parent before its children, an earlier
/// sibling (or an earlier sibling's subtree) before a later one.
bool treeOrderLess(const SceneObject& a, const SceneObject& b);

/// The position of `component` among its object's components.
std::size_t componentIndex(const Component& component);

/// Active in the hierarchy and not destroyed: the object takes part in drawing and ray casts.
inline bool takesPart(const SceneObject& object) {
    return object.activeInHierarchy() && !object.destroyed();
}

} // namespace platform
