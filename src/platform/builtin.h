// The engine's built-in components and systems, installed into every engine.
#pragma once

namespace platform {

class Engine;

/// Transforms' companions in world space: sprite renderers, cameras, colliders and ray casts,
/// audio sources.
void installSpace(Engine& engine);
/// The interface: layout rectangles, text, images, buttons, scroll views, layouts, event
/// dispatch, animation.
void installInterface(Engine& engine);

} // namespace platform
