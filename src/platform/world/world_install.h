// Installs the world layer into an engine: its system and its component types.
#pragma once

namespace platform {

class Engine;

/// Transforms' companions in world space: sprite renderers, cameras, colliders and ray casts,
/// audio sources, and the system that tracks them.
void installWorld(Engine& engine);

} // namespace platform
