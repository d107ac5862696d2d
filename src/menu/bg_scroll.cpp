#include "menu/bg_scroll.h"

#include "platform/ui/animation.h"
#include "platform/world/sprite_renderer.h"

using namespace platform;

namespace {

/// The draw width in the strip's own units, without its scale.
float drawWidth(const SceneObject& strip) {
    const auto* renderer = strip.get<SpriteRenderer>();
    return renderer ? renderer->size().x : 0.0f;
}

/// Places `strip` after `other`, on the x axis of the world.
void leapAfter(SceneObject& strip, const SceneObject& other) {
    strip.setPosition({other.position().x + 0.5f * drawWidth(other), 0.0f, 0.0f});
}

} // namespace

void BGScroll::update() {
    if (reducedMotion(engine()))
        return; // The band rests where it is.
    SceneObject& self = object();
    Vec3 p = self.position();
    p.x -= kStep;
    self.setPosition(p);

    SceneObject* first = self.child(0);
    SceneObject* second = self.child(1);
    if (!first || !second)
        return;
    if (first->position().x < kLeapAt)
        leapAfter(*first, *second);
    if (second->position().x < kLeapAt)
        leapAfter(*second, *first);
}
