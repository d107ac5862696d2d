// Box colliders and ray casts, in 2D and in 3D. Colliders are axis-aligned boxes that follow
// their object's position and world scale; only enabled colliders of active objects whose
// layer is in the cast's mask are hit.
//
// Which 2D collider a cast reports when several are hit:
// 1. the nearest along the ray (a ray that starts inside a box hits it at distance 0);
// 2. the one nearest the camera: the smallest world z of its object, as cameras look along +z;
// 3. the one drawn on top: the higher sortingOrder of its object's sprite renderer (0 without
//    one);
// 4. the later in scene-tree order (a later sibling, a child over its parent); on one object,
//    its first collider.
// This is the order in which a player sees them, so a tap reports what is drawn under it.
#pragma once

#include <cstdint>
#include <limits>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/layer_mask.h"
#include "platform/core/type_registry_fwd.h"
#include "platform/world/world_system.h"

namespace platform {

class Engine;
class SceneObject;

class BoxCollider2D : public Component {
public:
    BoxCollider2D() = default;
    BoxCollider2D(const BoxCollider2D&) = default;

    /// Local units. A collider that enters the scene without a size of its own (added at run
    /// time, or scene data without "size" and "offset") takes the size and offset of its
    /// object's sprite at scale 1, around the pivot; 1 × 1 when the object has no sprite yet
    /// (in scene data, list the SpriteRenderer first). A clone keeps its original's size.
    Vec2 size{1, 1};
    Vec2 offset; // From the object's position to the box's centre, local units.

    /// The box in world space (z extent 0, at the object's z).
    Bounds bounds() const { return boundsAt(worldPlacement(object())); }
    /// The box in world space for the object placed at `placement`.
    Bounds boundsAt(const WorldPlacement& placement) const;
    /// Sets the size and offset to the sprite of the object's sprite renderer, if it has one.
    void fitToSprite();

    static void describe(TypeBuilder<BoxCollider2D>& t);

protected:
    void onAttached() override;
    void onDetached() override;

private:
    WorldSlot slot_;
    bool sized_ = false; // Given by scene data, fitted, or copied: onAttached keeps it.
};

class BoxCollider : public Component {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;

    Vec3 size{1, 1, 1}; // = 1 × 1 × 1 // Local units.
    Vec3 center;        // From the object's position to the box's centre, local units.

    Bounds bounds() const { return boundsAt(worldPlacement(object())); }
    Bounds boundsAt(const WorldPlacement& placement) const;

    static void describe(TypeBuilder<BoxCollider>& t);

protected:
    void onAttached() override;
    void onDetached() override;

private:
    WorldSlot slot_;
};

struct RaycastHit2D {
    BoxCollider2D* collider = nullptr; // Valid during the frame of the cast.
    SceneObject* object = nullptr;
    Vec2 point;            // Where the ray met the box (the origin for a point test).
    float distance = 0.0f; // World units along the ray.
    explicit operator bool() const { return collider != nullptr; }
};

struct RaycastHit {
    BoxCollider* collider = nullptr; // Valid during the frame of the cast.
    SceneObject* object = nullptr;
    Vec3 point;
    float distance = 0.0f; // World units along the ray.
    explicit operator bool() const { return collider != nullptr; }
};

constexpr float kUnlimited = std::numeric_limits<float>::infinity();

/// The first 2D collider hit by the ray from `origin` along `direction` within `distance`
/// world units, in the order of the table above; none when nothing is hit. A direction that
/// is zero in x and y tests the point `origin` itself.
RaycastHit2D raycast2D(Engine& engine, Vec2 origin, Vec2 direction, float distance = kUnlimited,
                       std::uint32_t layerMask = kAllLayers);

/// The nearest 3D collider hit by the ray within `maxDistance` world units; ties go to the
/// later in scene-tree order. A zero direction hits nothing.
RaycastHit raycast3D(Engine& engine, Vec3 origin, Vec3 direction, float maxDistance = kUnlimited,
                     std::uint32_t layerMask = kAllLayers);

} // namespace platform
