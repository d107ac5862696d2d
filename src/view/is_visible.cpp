/*
 * Reads the sprite renderer's visibility, where there is one, and keeps nothing.
 */
#include "view/is_visible.h"

#include "platform/world/sprite_renderer.h"

using namespace platform;

void IsVisible::update() {
    if (const auto* renderer = object().get<SpriteRenderer>())
        static_cast<void>(renderer->isVisible());
}
