// Small scenes for the tests of what a frame draws (the draw list, the desktop renderer):
// cameras, sprites and interface rectangles built in a headless game's scene.
#pragma once

#include "platform/backends/headless/headless_backend.h"
#include "platform/base/math.h"
#include "platform/core/scene.h"
#include "platform/services/assets.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"

namespace test_support {

/// The screen of these tests in pixels: the 720 × 1400 reference frame at 1/8, so that the
/// interface has 8 units to a pixel.
inline constexpr int kDrawScreenW = 90, kDrawScreenH = 175;

/// A headless game with that screen.
platform::HeadlessOptions drawScreen();

class DrawScene {
public:
    explicit DrawScene(platform::Scene& scene) : scene_(scene) {}

    /// A camera at `at` showing `layer` in `viewport` (fractions of the screen), two world
    /// units from the bottom to the top of its view; a larger depth is drawn later.
    platform::Camera& camera(const char* name, platform::Rect viewport, platform::Vec3 at,
                             int layer, float depth);
    /// An object at `at` on `layer` drawing `sprite` `size` world units large, tinted `color`.
    platform::SpriteRenderer& sprite(const char* name, platform::Vec3 at, int layer,
                                     platform::Sprite sprite, platform::Vec2 size,
                                     platform::Color color);
    /// An interface rectangle of `size` units at `position` units from the screen's centre,
    /// under the one canvas "UI", made with the first.
    platform::SceneObject& widget(const char* name, platform::Vec2 position, platform::Vec2 size);

private:
    platform::Scene& scene_;
    platform::SceneObject* canvas_ = nullptr;
};

} // namespace test_support
