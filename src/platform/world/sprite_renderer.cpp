/*
 * Computes where a sprite is drawn and whether a camera sees it. The draw size, explicit or taken
 * from the sprite, is placed around the pivot and scaled into a world rectangle, which isVisible()
 * tests against the cameras of the WorldSystem. Attaching adds the renderer to that system's list,
 * where the per-frame visibility step finds it.
 */
#include "platform/world/sprite_renderer.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/world/camera.h"

namespace platform {

// `slot_` and `wasVisible_` are left at their defaults: a clone starts unregistered and not yet
// seen.
SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : Component(other), sprite(other.sprite), color(other.color), sortingOrder(other.sortingOrder),
      size_(other.size_) {}

Vec2 SpriteRenderer::size() const {
    // Tests whether a size was set, not its value, so an explicit 0 × 0 is kept.
    if (size_)
        return *size_;
    return sprite ? sprite->worldSize() : Vec2{};
}

Bounds SpriteRenderer::spriteBounds() const {
    if (!sprite)
        return {};
    const Vec2 s = sprite->worldSize();
    // For a 2 × 4 sprite with pivot (0.5, 0) the centre is (0, 2) and the half extents are (1, 2).
    const Vec2 c = pivotOffset(s, sprite->pivot);
    return {{c.x, c.y, 0}, {s.x / 2, s.y / 2, 0}};
}

Bounds SpriteRenderer::boundsAt(const WorldPlacement& w) const {
    const Vec2 s = size();
    // The pivot applies to the draw size, so a resized sprite still has its pivot at the object's
    // position.
    const Vec2 c = sprite ? pivotOffset(s, sprite->pivot) : Vec2{};
    return {{w.position.x + c.x * w.scale.x, w.position.y + c.y * w.scale.y, w.position.z},
            {std::fabs(s.x * w.scale.x) / 2, std::fabs(s.y * w.scale.y) / 2, 0}};
}

bool SpriteRenderer::isVisible() const {
    if (!enabled() || !sprite || !takesPart(object()))
        return false;
    WorldSystem* world = worldOf(object().engine());
    if (!world)
        return false;
    const Bounds b = bounds();
    // Asks the cameras as they are now; `wasVisible_` holds the result of the last frame step and
    // is not consulted.
    for (const Camera* c : world->cameras())
        if (c->isActiveAndEnabled() && maskHasLayer(c->cullingMask, object().layer()) &&
            c->testBox(b))
            return true;
    return false;
}

void SpriteRenderer::onAttached() {
    // A renderer that enters the scene again counts as newly visible.
    wasVisible_ = false;
    if (WorldSystem* world = worldOf(engine()))
        world->rendererList().add(*this, slot_);
}

void SpriteRenderer::onDetached() {
    if (WorldSystem* world = worldOf(engine()))
        world->rendererList().remove(slot_);
}

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field(
            "size",
            std::function<bool(SpriteRenderer&, const nlohmann::json&, LoadContext&, std::string&)>(
                [](SpriteRenderer& r, const nlohmann::json& j, LoadContext& ctx,
                   std::string& error) {
                    // Read into a local first, so a failed read leaves the draw size unchanged.
                    Vec2 v;
                    if (!readField(j, v, ctx, error))
                        return false;
                    r.setSize(v);
                    return true;
                }));
}

} // namespace platform
