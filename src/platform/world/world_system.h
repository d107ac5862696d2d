// The registry of the world-space components that are in the live scene (cameras, sprite
// renderers, colliders, audio sources) and the frame step that tracks which renderers are in
// view. Components register themselves when they enter the live scene and leave when their
// object is destroyed; the lists are in no particular order.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/engine_system.h"
#include "platform/core/scene_object.h"
#include "platform/core/scene_tree.h"

namespace platform {

class AudioSource;
class BoxCollider;
class BoxCollider2D;
class Camera;
class Component;
class SpriteRenderer;

/// A component's place in its WorldSystem list. A copy (made for a clone) is unregistered: the
/// clone registers itself when it enters the scene.
class WorldSlot {
public:
    WorldSlot() = default;
    WorldSlot(const WorldSlot&) {}
    WorldSlot& operator=(const WorldSlot&) { return *this; }
    bool registered() const { return index_ != kNone; }

private:
    template <class T>
    friend class WorldList;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t index_ = kNone;
};

/// An unordered list with constant-time removal.
template <class T>
class WorldList {
public:
    void add(T& item, WorldSlot& slot) {
        if (slot.registered())
            return;
        slot.index_ = items_.size();
        items_.push_back(&item);
        slots_.push_back(&slot);
    }
    void remove(WorldSlot& slot) {
        if (!slot.registered() || slot.index_ >= items_.size() || slots_[slot.index_] != &slot)
            return;
        const std::size_t at = slot.index_;
        items_[at] = items_.back();
        slots_[at] = slots_.back();
        slots_[at]->index_ = at;
        items_.pop_back();
        slots_.pop_back();
        slot.index_ = WorldSlot::kNone;
    }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
    std::vector<WorldSlot*> slots_;
};

class WorldSystem final : public EngineSystem {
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

    WorldList<Camera>& cameraList() { return cameras_; }
    WorldList<SpriteRenderer>& rendererList() { return renderers_; }
    WorldList<BoxCollider2D>& collider2DList() { return colliders2D_; }
    WorldList<BoxCollider>& collider3DList() { return colliders3D_; }
    WorldList<AudioSource>& audioList() { return audio_; }

private:
    WorldList<Camera> cameras_;
    WorldList<SpriteRenderer> renderers_;
    WorldList<BoxCollider2D> colliders2D_;
    WorldList<BoxCollider> colliders3D_;
    WorldList<AudioSource> audio_;
    std::vector<ObjectRef> cameIntoView_; // Kept to reuse its memory from frame to frame.
};

/// The world system of `engine`; null only in an engine built without it.
WorldSystem* worldOf(Engine& engine);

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

} // namespace platform
