// A small world built in code for the view helpers' tests: a headless game whose main camera
// ("Main Camera", orthographic size 7, at (0, 0, −10)) sees 100 screen pixels per world unit
// on the default 720 × 1400 screen, and helpers for sprites and touches.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../platform/ui/ui_fixture.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/core/input.h"
#include "platform/services/assets.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"

namespace view_test {

using namespace platform;
using platform::testing::screen;

/// A sprite of `width` × `height` world units (100 pixels each), without a file.
inline Sprite sprite(float width, float height) {
    auto s = std::make_shared<SpriteData>();
    s->path = "test/sprite";
    s->pixelWidth = static_cast<int>(width * 100.0f + 0.5f);
    s->pixelHeight = static_cast<int>(height * 100.0f + 0.5f);
    return s;
}

struct World {
    explicit World(HeadlessOptions options = {}, float cameraSize = 7.0f) : game(options) {
        SceneObject& c = scene().createObject("Main Camera");
        c.setPosition({0, 0, -10});
        camera = &c.add<Camera>();
        camera->orthographicSize = cameraSize;
        camera->main = true;
    }

    HeadlessGame game;
    Camera* camera = nullptr;

    Scene& scene() { return game.scene(); }
    Engine& engine() { return game.engine(); }

    /// An object with a sprite renderer showing a sprite of `size` world units.
    SceneObject& spriteObject(const std::string& name, Vec3 at, Vec2 size,
                              SceneObject* parent = nullptr) {
        SceneObject& o = scene().createObject(name, parent);
        o.setPosition(at);
        o.add<SpriteRenderer>().sprite = sprite(size.x, size.y);
        return o;
    }
    /// The screen point the main camera shows a world point at.
    Vec2 screenAt(Vec3 world) const { return camera->worldToScreenPoint(world).xy(); }
};

inline Touch touch(int id, Vec2 position, Vec2 delta, TouchPhase phase, int taps = 1) {
    return Touch{id, position, delta, phase, taps};
}

/// Two fingers on a horizontal line through `centre`, `distance` pixels apart now, each having
/// moved outwards by half of `spread` pixels since the last frame (inwards when negative).
inline std::vector<Touch> twoFingers(Vec2 centre, float distance, float spread,
                                     TouchPhase phase = TouchPhase::Moved) {
    const float half = distance / 2;
    return {touch(0, {centre.x - half, centre.y}, {-spread / 2, 0}, phase),
            touch(1, {centre.x + half, centre.y}, {spread / 2, 0}, phase)};
}

} // namespace view_test
