// Sprite renderers: draw a sprite at their object's position, scaled by its world scale.
//
// Drawing order within a camera, back to front: lower sortingOrder first; then the larger world
// z first (further from a camera, as cameras look along +z); then scene-tree order (a parent
// before its children, an earlier sibling before a later one). See Camera::drawList().
#pragma once

#include <optional>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/type_registry_fwd.h"
#include "platform/services/assets.h"
#include "platform/world/world_system.h"

namespace platform {

class SpriteRenderer : public Component {
public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer& other);

    Sprite sprite;        // = none // An empty sprite draws nothing and is never visible.
    Color color;          // = opaque white // Multiplies the sprite's pixels; a is the opacity.
    int sortingOrder = 0; // Higher draws on top.

    /// The draw size in the object's local units: the size set with setSize(), else the
    /// sprite's world size (0 × 0 without a sprite).
    Vec2 size() const;
    void setSize(Vec2 localSize) { size_ = localSize; }
    /// Back to following the sprite's own size.
    void resetSize() { size_.reset(); }

    /// The sprite's own bounds in local units at scale 1, around the pivot (z extent 0).
    Bounds spriteBounds() const;
    /// The drawn rectangle in world space: the draw size placed around the pivot at the
    /// object's position and scaled by its world scale (z extent 0).
    Bounds bounds() const { return boundsAt(worldPlacement(object())); }
    /// The drawn rectangle for the object placed at `placement`.
    Bounds boundsAt(const WorldPlacement& placement) const;
    /// Drawn by some active, enabled camera: the object is active, the renderer enabled with
    /// a sprite, the object's layer in the camera's culling mask and the bounds in its view.
    bool isVisible() const;

    static void describe(TypeBuilder<SpriteRenderer>& t);

protected:
    void onAttached() override;
    void onDetached() override;

private:
    friend class WorldSystem;
    std::optional<Vec2> size_;
    WorldSlot slot_;
    bool wasVisible_ = false; // Visible at the last visibility step.
};

/// The offset from an object's position to the centre of a rectangle of `size` local units
/// whose pivot (a fraction of the size from its lower-left corner) sits at the position.
constexpr Vec2 pivotOffset(Vec2 size, Vec2 pivot) {
    return {(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y};
}

} // namespace platform
