#include "platform/world/world_install.h"

#include <memory>

#include "platform/core/engine.h"
#include "platform/world/audio_source.h"
#include "platform/world/camera.h"
#include "platform/world/camera_lens.h"
#include "platform/world/physics.h"
#include "platform/world/sprite_renderer.h"
#include "platform/world/world_system.h"

namespace platform {

void installWorld(Engine& engine) {
    // The system first: components register with it as soon as they enter the scene.
    engine.addSystem(std::make_unique<WorldSystem>());
    TypeRegistry& types = engine.types();
    types.add<SpriteRenderer>("SpriteRenderer");
    types.add<Camera>("Camera");
    types.add<CameraLens>("CameraLens");
    types.add<BoxCollider2D>("BoxCollider2D");
    types.add<BoxCollider>("BoxCollider");
    types.add<AudioSource>("AudioSource");
}

} // namespace platform
