// Orthographic cameras. A camera looks along +z from its object's position and shows a box of
// 2 × orthographicSize world units in height (its width follows the aspect of its viewport in
// pixels), from nearClip to farClip world units in front of it.
//
// Three coordinate systems:
// - screen points: pixels from the bottom-left corner of the screen (DeviceServices), y up;
// - viewport points: (0, 0) at the bottom-left and (1, 1) at the top-right of the camera's
//   viewport rectangle;
// - world points.
// In every conversion the z of a screen or viewport point is a depth: world units in front of
// the camera, so world z = camera z + depth.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/layer_mask.h"
#include "platform/world/world_system.h"
#include <nlohmann/json_fwd.hpp>

#include "platform/core/type_registry_fwd.h"

namespace platform {

class Engine;
class SpriteRenderer;

struct Ray {
    Vec3 origin;
    Vec3 direction; // Unit length.
};

class Camera : public Component {
public:
    Camera() = default;
    Camera(const Camera&) = default;

    float orthographicSize = 5.0f;          // = 5 // Half the view's height, world units.
    Rect rect{0, 0, 1, 1};                  // = whole screen // Viewport, fractions of the screen.
    std::uint32_t cullingMask = kAllLayers; // The layers it draws (bit n for layer n).
    float depth = 0.0f;                     // Cameras draw in ascending depth; higher on top.
    float nearClip = 0.3f;                  // = 0.3 // World units in front of the camera.
    float farClip = 1000.0f;                // = 1000 // World units in front of the camera.
    bool main = false;                      // The main camera (see mainCamera()).

    /// The viewport in screen pixels.
    Rect pixelRect() const;
    /// Viewport width over height; 1 for an empty viewport.
    float aspect() const;

    Vec3 screenToViewportPoint(Vec3 screen) const;
    Vec3 viewportToScreenPoint(Vec3 viewport) const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    /// The ray through a screen point: from the near clip plane, along +z.
    Ray screenPointToRay(Vec2 screen) const;

    /// The box the camera sees, in world space, from the near to the far clip plane.
    Bounds viewVolume() const;
    /// True when `box` overlaps the view volume (touching counts).
    bool testBox(const Bounds& box) const { return viewVolume().intersects(box); }
    /// Takes part in drawing: enabled, on an active object.
    bool isActiveAndEnabled() const;

    /// The renderers this camera draws this frame, back to front (see sprite_renderer.h).
    std::vector<SpriteRenderer*> drawList() const;

    static void describe(TypeBuilder<Camera>& t);

protected:
    void onAttached() override;
    void onDetached() override;

private:
    WorldSlot slot_;
};

/// The main camera: the first active, enabled camera flagged `main`, in scene-tree order; else
/// the camera of the active object named "Main Camera"; else null.
Camera* mainCamera(Engine& engine);

/// The active, enabled cameras in drawing order: ascending depth, then scene-tree order.
std::vector<Camera*> camerasInDrawOrder(Engine& engine);

/// Reads a viewport rectangle written as [x, y, width, height], fractions of the screen.
bool readViewportRect(const nlohmann::json& j, Rect& out, std::string& error);
/// Reads a culling mask written as an array of layer names (["Default", "Mask1"]).
bool readLayerMask(const nlohmann::json& j, std::uint32_t& out, std::string& error);

} // namespace platform
