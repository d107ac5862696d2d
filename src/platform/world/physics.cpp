/*
 * Ray casts scan the colliders registered with the engine's WorldSystem; there is no spatial
 * index, so the cost grows with their number. Colliders join and leave its lists in onAttached and
 * onDetached. For each collider that passes takesRays, a cast gets its object's placement from a
 * PlacementCache, turns it into a world box with boundsAt, and asks PreparedRay for the entry
 * distance. A hit replaces the best one so far when it is nearer or wins the tie, and the object
 * and hit point are filled in after the scan.
 */
#include "platform/world/physics.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/world/sprite_renderer.h"

namespace platform {

namespace {

int sortingOrderOf(const SceneObject& o) {
    const SpriteRenderer* r = o.get<SpriteRenderer>();
    return r ? r->sortingOrder : 0;
}

/// True when collider `a` (its box's centre at world z `za`) lies over `b` for a viewer
/// looking along +z, among colliders hit at the same distance.
bool liesOver(const BoxCollider2D& a, float za, const BoxCollider2D& b, float zb) {
    if (za != zb)
        return za < zb;
    const SceneObject& oa = a.object();
    const SceneObject& ob = b.object();
    // Two colliders of one object share its sorting order and tree position, so only their
    // component index can separate them.
    if (&oa == &ob)
        return componentIndex(a) < componentIndex(b);
    const int sa = sortingOrderOf(oa), sb = sortingOrderOf(ob);
    if (sa != sb)
        return sa > sb;
    // True when `b` comes first in the tree, so the later object wins.
    return treeOrderLess(ob, oa);
}

/// Can collider `c` on its object take a ray with this mask?
template <class C>
bool takesRays(const C& c, std::uint32_t mask) {
    const SceneObject& o = c.object();
    return c.enabled() && maskHasLayer(mask, o.layer()) && takesPart(o);
}

/// A ray prepared for many box tests (the slab test): per axis, the inverse of the unit
/// direction and which face of a box the ray meets first. Only a miss branches.
class PreparedRay {
public:
    PreparedRay(Vec3 origin, Vec3 unitDirection, float maxDistance) : maxDistance_(maxDistance) {
        const float o[3] = {origin.x, origin.y, origin.z};
        const float d[3] = {unitDirection.x, unitDirection.y, unitDirection.z};
        for (int k = 0; k < 3; ++k) {
            // A zero direction gets inverse 0 instead of a division by zero, and enters() checks
            // `still` before it would use that value. A direction of -0.5 gives inverse -2 and
            // sets `negative`.
            axes_[k] = {o[k], d[k] != 0.0f ? 1.0f / d[k] : 0.0f, d[k] == 0.0f, d[k] < 0.0f};
        }
    }

    /// The distance at which the ray enters the box [lo, hi], from 0 (it starts inside) to
    /// the maximum distance; negative when it misses. `axisCount` 2 ignores z.
    float enters(Vec3 lo, Vec3 hi, int axisCount) const {
        // The ray is inside the box between `enter` and `leave`, and each axis can only narrow
        // that span. From x 0 along +x with maximum 10, a box spanning x 2 to 4 narrows 0..10 to
        // 2..4 and returns 2. With maximum 1, `leave` stays 1, below 2, so it misses. A box behind
        // the ray makes `leave` negative, also a miss.
        float enter = 0.0f;
        float leave = maxDistance_;
        const float a[3] = {lo.x, lo.y, lo.z};
        const float b[3] = {hi.x, hi.y, hi.z};
        for (int k = 0; k < axisCount; ++k) {
            const Axis& axis = axes_[k];
            if (axis.still) {
                // Parallel to this axis's faces: inside the slab or never.
                if (axis.origin < a[k] || axis.origin > b[k])
                    return -1.0f;
                continue;
            }
            // Going in the negative direction swaps the faces, which keeps the near distance at or
            // below the far one.
            const float nearFace = axis.negative ? b[k] : a[k];
            const float farFace = axis.negative ? a[k] : b[k];
            enter = std::max(enter, (nearFace - axis.origin) * axis.inverse);
            leave = std::min(leave, (farFace - axis.origin) * axis.inverse);
        }
        // Equality counts as a hit, so touching an edge or crossing a box of zero thickness still
        // reports a distance.
        return enter <= leave ? enter : -1.0f;
    }

private:
    struct Axis {
        float origin;
        float inverse;
        bool still;    // The direction is 0 on this axis.
        bool negative; // The direction is negative: the ray meets the upper face first.
    };
    Axis axes_[3];
    float maxDistance_;
};

/// Point in the box [lo, hi] in x and y, edges included, without a branch per comparison.
bool containsXY(const Bounds& box, Vec2 p) {
    const Vec3 lo = box.min(), hi = box.max();
    // The single & evaluates all four comparisons, which is harmless because none has a side
    // effect.
    return (p.x >= lo.x) & (p.x <= hi.x) & (p.y >= lo.y) & (p.y <= hi.y);
}

} // namespace

// --- BoxCollider2D --------------------------------------------------------------------------

Bounds BoxCollider2D::boundsAt(const WorldPlacement& w) const {
    // The offset keeps the sign of the scale, so a mirrored object mirrors its box, while fabs
    // keeps the half extents from turning negative. With position 5, offset 1, size 2 and scale -2
    // on x, the centre is 3 and the half extent 2.
    return {
        {w.position.x + offset.x * w.scale.x, w.position.y + offset.y * w.scale.y, w.position.z},
        {std::fabs(size.x * w.scale.x) / 2, std::fabs(size.y * w.scale.y) / 2, 0}};
}

void BoxCollider2D::fitToSprite() {
    const SpriteRenderer* r = object().get<SpriteRenderer>();
    if (!r || !r->sprite)
        return;
    // These bounds are at scale 1 because boundsAt applies the world scale later; world bounds
    // here would scale the box twice. A draw size set with setSize() has no influence.
    const Bounds b = r->spriteBounds();
    size = {b.size().x, b.size().y};
    offset = {b.center.x, b.center.y};
}

void BoxCollider2D::onAttached() {
    // The flag is set even when no sprite was found, so a later attach does not fit again; after
    // that only a direct call to fitToSprite() does.
    if (!sized_) {
        fitToSprite();
        sized_ = true;
    }
    if (WorldSystem* world = worldOf(engine()))
        world->collider2DList().add(*this, slot_);
}

void BoxCollider2D::onDetached() {
    if (WorldSystem* world = worldOf(engine()))
        world->collider2DList().remove(slot_);
}

// Both fields use custom readers because a plain member field would not set `sized_`, and
// onAttached would then replace loaded values with the sprite's. Either field alone is enough:
// data with only "offset" keeps the size at its present value, 1 × 1 by default.
void BoxCollider2D::describe(TypeBuilder<BoxCollider2D>& t) {
    using Reader =
        std::function<bool(BoxCollider2D&, const nlohmann::json&, LoadContext&, std::string&)>;
    t.field("size", Reader([](BoxCollider2D& c, const nlohmann::json& j, LoadContext& ctx,
                              std::string& error) {
                if (!readField(j, c.size, ctx, error))
                    return false;
                c.sized_ = true;
                return true;
            }))
        .field("offset", Reader([](BoxCollider2D& c, const nlohmann::json& j, LoadContext& ctx,
                                   std::string& error) {
                   if (!readField(j, c.offset, ctx, error))
                       return false;
                   c.sized_ = true;
                   return true;
               }));
}

RaycastHit2D raycast2D(Engine& engine, Vec2 origin, Vec2 direction, float distance,
                       std::uint32_t layerMask) {
    RaycastHit2D best;
    WorldSystem* world = worldOf(engine);
    // Written as a negated comparison so that NaN is refused along with negative distances.
    if (!world || !(distance >= 0.0f))
        return best;
    const bool pointTest = direction.x == 0.0f && direction.y == 0.0f;
    const float length = direction.length();
    // A zero direction has length 0 and must not be divided by. Otherwise `along` has unit length,
    // which makes distances world units.
    const Vec3 along = pointTest ? Vec3{} : Vec3{direction.x / length, direction.y / length, 0};
    const PreparedRay ray({origin.x, origin.y, 0}, along, distance);
    // Usable for the whole scan because nothing in the loop moves an object.
    PlacementCache placements;
    float bestZ = 0.0f;
    for (BoxCollider2D* c : world->colliders2D()) {
        if (!takesRays(*c, layerMask))
            continue;
        const Bounds b = c->boundsAt(placements.of(c->object()));
        float t = 0.0f;
        if (pointTest) {
            if (!containsXY(b, origin))
                continue;
        } else {
            // Two axes only: the box is flat at its object's z, so a ray at z 0 would miss objects
            // at other depths if z were tested.
            t = ray.enters(b.min(), b.max(), 2);
            if (t < 0.0f)
                continue;
        }
        // `!best` comes first because the tie test dereferences the best collider. In a point test
        // every hit has distance 0, so liesOver alone decides between overlapping boxes.
        if (!best || t < best.distance ||
            (t == best.distance && liesOver(*c, b.center.z, *best.collider, bestZ))) {
            best.collider = c;
            best.distance = t;
            bestZ = b.center.z;
        }
    }
    if (best) {
        best.object = &best.collider->object();
        best.point = origin + Vec2{along.x, along.y} * best.distance;
    }
    return best;
}

// --- BoxCollider ----------------------------------------------------------------------------

Bounds BoxCollider::boundsAt(const WorldPlacement& w) const {
    // As in 2D, a negative scale mirrors the centre offset but leaves the half extents
    // non-negative.
    const Vec3 s = scaled(size, w.scale);
    return {w.position + scaled(center, w.scale),
            {std::fabs(s.x) / 2, std::fabs(s.y) / 2, std::fabs(s.z) / 2}};
}

void BoxCollider::onAttached() {
    if (WorldSystem* world = worldOf(engine()))
        world->collider3DList().add(*this, slot_);
}

void BoxCollider::onDetached() {
    if (WorldSystem* world = worldOf(engine()))
        world->collider3DList().remove(slot_);
}

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    t.field("size", &BoxCollider::size).field("center", &BoxCollider::center);
}

RaycastHit raycast3D(Engine& engine, Vec3 origin, Vec3 direction, float maxDistance,
                     std::uint32_t layerMask) {
    RaycastHit best;
    WorldSystem* world = worldOf(engine);
    const float length = direction.length();
    // Refuses zero-length and NaN directions before the division below, and negative or NaN
    // distances.
    if (!world || !(length > 0.0f) || !(maxDistance >= 0.0f))
        return best;
    // For direction (0, 0, 2) this gives (0, 0, 1), so a face 6 units ahead is reported at
    // distance 6, not 3.
    const Vec3 along = direction * (1.0f / length);
    const PreparedRay ray(origin, along, maxDistance);
    PlacementCache placements;
    for (BoxCollider* c : world->colliders3D()) {
        if (!takesRays(*c, layerMask))
            continue;
        const Bounds b = c->boundsAt(placements.of(c->object()));
        const float t = ray.enters(b.min(), b.max(), 3);
        if (t < 0.0f)
            continue;
        // Depth and sorting order play no part in 3D ties.
        if (!best || t < best.distance ||
            (t == best.distance && treeOrderLess(best.collider->object(), c->object()))) {
            best.collider = c;
            best.distance = t;
        }
    }
    if (best) {
        best.object = &best.collider->object();
        best.point = origin + along * best.distance;
    }
    return best;
}

} // namespace platform
