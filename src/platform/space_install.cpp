#include "platform/builtin.h"

#include <memory>

#include "platform/audio_source.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/space_system.h"
#include "platform/sprite_renderer.h"

namespace platform {

void installSpace(Engine& engine) {
    // The system first: components register with it as soon as they enter the scene.
    engine.addSystem(std::make_unique<SpaceSystem>());
    TypeRegistry& types = engine.types();
    types.add<SpriteRenderer>("SpriteRenderer");
    types.add<Camera>("Camera");
    types.add<BoxCollider2D>("BoxCollider2D");
    types.add<BoxCollider>("BoxCollider");
    types.add<AudioSource>("AudioSource");
}

} // namespace platform
