// Draws the engine's model with an SDL renderer, in drawable pixels:
// 1. the bars around the letterboxed screen, black;
// 2. every camera by depth, each clipped to its viewport, its renderers back to front, with
//    their colour and opacity;
// 3. the interface over it, canvas by canvas, in the event system's widget order: an image (or
//    its colour where it has no sprite), then a text. A button tints its own image darker
//    while pressed and greys it out while not interactable.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/backends/sdl/screen_mapping.h"
#include "platform/backends/sdl/text_cache.h"
#include "platform/backends/sdl/texture_cache.h"
#include "platform/base/math.h"

namespace platform {
class Camera;
class Engine;
class SceneObject;
class SpriteRenderer;
} // namespace platform

namespace platform::sdl {

/// The tint of a pressed button's image, and of a button that is not interactable.
constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1.0f};
constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

/// An object as the window shows it, for the automation socket's `tree`.
struct ShownObject {
    SceneObject* object = nullptr;
    Rect window; // Window pixels, origin top-left (x, y is the top-left corner).
    std::optional<std::string> text;
    std::optional<bool> interactable; // Only for buttons.
};

/// A renderer's rectangle on the screen through `camera` (screen pixels, origin bottom-left).
Rect spriteScreenRect(const Camera& camera, const SpriteRenderer& renderer);
/// The overlap of two rectangles; empty (zero size) when they do not overlap.
Rect intersect(const Rect& a, const Rect& b);

class SdlRenderer {
public:
    SdlRenderer(SDL_Renderer* renderer, TextureCache& textures, TextCache& text)
        : renderer_(renderer), textures_(&textures), text_(&text) {}

    /// Draws one frame into the back buffer; `shake` moves the view sideways (drawable pixels).
    void draw(Engine& engine, const ScreenMapping& mapping, float shake);

    /// Every active object with something on screen, in drawing order (the topmost last), as
    /// the last drawn frame shows it. An object seen by several cameras reports the topmost.
    static std::vector<ShownObject> shownObjects(Engine& engine, const ScreenMapping& mapping);

private:
    void drawCameras(Engine& engine, const ScreenMapping& mapping, float shake);
    void drawInterface(Engine& engine, const ScreenMapping& mapping, float shake);
    /// Clips drawing to `drawable` within the letterbox; false when nothing of it is left.
    bool setClip(const Rect& drawable, const ScreenMapping& mapping);
    void drawTexture(SDL_Texture* texture, const Rect& drawable, Color color,
                     SDL_RendererFlip flip);

    SDL_Renderer* renderer_;
    TextureCache* textures_;
    TextCache* text_;
};

} // namespace platform::sdl
