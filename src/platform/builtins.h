// The engine's built-in layers above the core, installed by whoever builds an engine (the
// backends), so the core itself knows nothing of the world or the interface.
#pragma once

namespace platform {

class Engine;

/// Installs the world layer, then the interface layer (which hit-tests before the world), then
/// the adverts (core/ads_system.h; off until a provider is installed).
void installBuiltins(Engine& engine);

} // namespace platform
