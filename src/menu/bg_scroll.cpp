#include "menu/bg_scroll.h"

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

/// A strip's tiles, left to right, are its two own and as many extra ones on either side. Where
/// the strips overlap they carry the same picture on one grid of tiles, so the left strip draws
/// its own and its left extras and the right strip its own and its right extras: the band is
/// as wide as both together and no part of it is drawn twice.
void showOuterTiles(SceneObject& strip, bool isLeft) {
    const int tiles = strip.childCount();
    const int extra = (tiles - 2) / 2;
    for (int k = 0; k < tiles; ++k) {
        auto* tile = strip.child(k)->get<SpriteRenderer>();
        const bool shown = isLeft ? k < tiles - extra : k >= extra;
        if (tile && tile->enabled() != shown)
            tile->setEnabled(shown);
    }
}

} // namespace

void BGScroll::update() {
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
    const bool firstIsLeft = first->position().x <= second->position().x;
    showOuterTiles(*first, firstIsLeft);
    showOuterTiles(*second, !firstIsLeft);
}
