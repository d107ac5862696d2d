/*
 * Sets a sprite's local scale from the ratio of the camera's visible world size to the sprite's
 * own size. It runs once, at start, so a later change of screen shape or camera size has no
 * effect.
 */
#include "view/multi_resolution.h"

#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"

using namespace platform;

void MultiResolution::start() {
    ResizeSpriteToScreen();
}

void MultiResolution::ResizeSpriteToScreen() {
    if (!Xside && !Yside)
        return; // The scale set in the scene stays.
    Camera* camera = mainCamera(engine());
    const auto* renderer = object().get<SpriteRenderer>();
    if (!camera || !renderer)
        return;
    const auto screen = device().screenSize();
    const float visibleHeight = 2.0f * camera->orthographicSize; // World units.
    // With orthographic size 5 on a 1080 by 1920 screen, 10 units are visible in height and 10 /
    // 1920 * 1080 = 5.625 in width.
    const float visibleWidth =
        visibleHeight / static_cast<float>(screen.height) * static_cast<float>(screen.width);
    const Vec3 size = renderer->spriteBounds().size(); // The sprite itself, at scale 1.
    if (size.x <= 0.0f || size.y <= 0.0f || screen.height <= 0) {
        engine().diagnoseOnce("'" + object().path() +
                              "' has a sprite without size: its screen fitting is left out");
        return;
    }
    // A sprite 2.5 units wide in a view 5.625 wide gets 2.25. One flag alone uses its factor on
    // both axes and so keeps the sprite's proportions; both flags may distort it.
    const float across = visibleWidth / size.x;
    const float up = visibleHeight / size.y;
    if (Xside && Yside)
        object().setLocalScale({across, up, 1.0f});
    else if (Xside)
        object().setLocalScale({across, across, 1.0f});
    else
        object().setLocalScale({up, up, 1.0f});
}

void MultiResolution::describe(TypeBuilder<MultiResolution>& t) {
    t.field("Xside", &MultiResolution::Xside).field("Yside", &MultiResolution::Yside);
}
