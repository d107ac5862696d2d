// What one frame draws, as a list of commands in drawable pixels, built from the engine's model
// without any graphics library. A backend supplies its textures through a DrawSource while the
// list is built, then replays the list with its own calls; FrameGate (frame_gate.h) compares a
// frame's list with the last one drawn, so that a frame whose drawn result would not change is
// neither drawn nor presented.
//
// The order, back to front:
// 1. the drawable area is cleared to black;
// 2. every camera by depth, each clipped to its viewport, its renderers back to front, with
//    their colour and opacity (the main camera's commands are ambient); after a camera with
//    an open CameraLens, the sprites of the camera the lens shows, inside its disc, and the
//    lens's rim;
// 3. the interface over it, canvas by canvas, in the event system's widget order: an image (or
//    its colour where it has no sprite), then a text. A button tints its own image darker
//    while pressed and greys it out while not interactable.
//
// Anything a backend draws besides the engine's model (an overlay of its own) goes into the
// list too, with add(); what is not in the list does not make a frame count as changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/ui/rect_transform.h"

namespace platform {

class Camera;
class Engine;
class SpriteRenderer;
struct SpriteData;

/// The tint of a pressed button's image, and of a button that is not interactable.
constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1.0f};
constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

/// A colour as it is drawn: 8 bits a channel, a the opacity.
struct Rgba8 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    friend constexpr bool operator==(Rgba8, Rgba8) = default;
};
/// Each channel clamped to 0..1 and rounded to 0..255.
Rgba8 toRgba8(Color c);

/// A rectangle of whole pixels, origin top-left.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
    friend constexpr bool operator==(PixelBox, PixelBox) = default;
};

/// A part of a rectangle, as shares of its width and height from its top-left corner (0 to 1).
struct OpaqueArea {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return !(x1 > x0 && y1 > y0); }
    bool whole() const { return x0 <= 0 && y0 <= 0 && x1 >= 1 && y1 >= 1; }
    friend constexpr bool operator==(OpaqueArea, OpaqueArea) = default;
};

/// A circle in drawable pixels; a radius of 0 is none. With a hole, a ring: what lies nearer
/// the centre than `hole` is left out too (fills only).
struct Disc {
    float x = 0, y = 0, radius = 0, hole = 0;

    bool none() const { return !(radius > 0); }
    friend constexpr bool operator==(Disc, Disc) = default;
};

struct DrawCommand {
    enum class Kind : std::uint8_t {
        Texture, // `texture` stretched over `dst`, tinted by `color`, blended.
        Fill,    // `dst` filled with `color`, blended.
    };
    Kind kind = Kind::Texture;
    bool flipX = false, flipY = false;
    /// Drawn by the main camera: the world behind the menus (the band, the sky), whose slow
    /// motion is ambient and need not be shown every frame (FrameGate).
    bool ambient = false;
    Rgba8 color;
    PixelBox clip;           // Drawable pixels; nothing outside it is drawn.
    Rect dst;                // Drawable pixels, x, y the top-left corner.
    void* texture = nullptr; // The backend's texture (Texture only).
    /// Only the pixels of the clip inside this disc are drawn (a lens); none: the whole clip.
    Disc disc;
    /// The share of `dst` this command paints opaque, flips applied; empty where it blends
    /// everywhere. Whole: it paints every pixel of `dst` opaque, and may be drawn unblended
    /// (blending an opaque pixel gives that pixel).
    OpaqueArea opaque;
    /// Part of a cached layer (layers.h): `Under`, an opaque command cut to `layerBox`, and
    /// `Over`, the translucent command drawn right after it over all of that box, may be drawn
    /// as one opaque picture of their pixels.
    enum class Layer : std::uint8_t { None, Under, Over };
    Layer layer = Layer::None;
    PixelBox layerBox; // Drawable pixels (Under and Over only).

    friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

/// One frame: its size, what the backend's textures were and the commands in drawing order.
struct DrawList {
    int width = 0, height = 0; // The drawable area, pixels.
    /// The backend's count of textures made so far, taken when the list was finished: a
    /// texture made since the last list may sit at the address of one destroyed meanwhile, so
    /// the same address no longer means the same pixels.
    std::uint64_t textures = 0;
    std::vector<DrawCommand> commands;

    void clear(int drawableWidth, int drawableHeight);
    /// Adds a command; one that changes no pixel (clipped away entirely, an empty rectangle,
    /// opacity 0) is left out.
    void add(const DrawCommand& command);

    friend bool operator==(const DrawList&, const DrawList&) = default;
};

/// The backend's side of building a list: its textures for pictures and text labels.
class DrawSource {
public:
    virtual ~DrawSource() = default;

    /// The texture that draws `sprite` at `drawnWidth` × `drawnHeight` drawable pixels in this
    /// frame; null while it is not at hand (it is then left out of the frame).
    virtual void* picture(const SpriteData& sprite, float drawnWidth, float drawnHeight) = 0;

    /// The texture that draws `sprite` at exactly `width` × `height` drawable pixels on whole
    /// pixels in this frame; a backend may make it at that size beforehand, with a better
    /// filter than drawing's. By default picture()'s.
    virtual void* fittedPicture(const SpriteData& sprite, int width, int height) {
        return picture(sprite, static_cast<float>(width), static_cast<float>(height));
    }

    struct Label {
        void* texture = nullptr;   // Null when nothing can be drawn.
        int width = 0, height = 0; // Drawable pixels at scale 1.
    };
    /// A text label rendered in white for `text` with lines `lineHeight` drawable pixels apart,
    /// wrapped at `wrapWidth` pixels, its lines aligned as `alignment` says.
    virtual Label label(const std::string& text, float lineHeight, bool bold, int wrapWidth,
                        Alignment::Horizontal alignment) = 0;
    /// How many textures the backend has made so far (DrawList::textures).
    virtual std::uint64_t texturesMade() const = 0;
    /// The part of `texture` whose pixels are all opaque (occlusion.h's opaqueAreaOf); by
    /// default none is known to be.
    virtual OpaqueArea opaqueArea(const void* texture) const {
        (void)texture;
        return {};
    }
};

/// Where the engine's screen lies in the drawable area.
struct DrawTarget {
    int drawableWidth = 0, drawableHeight = 0; // Pixels.
    PixelBox screen; // The engine's screen in drawable pixels; its size is the screen size.
    float shake = 0; // Drawable pixels the whole view moves sideways (a shaking screen).

    /// A rectangle of screen pixels (origin bottom-left) in drawable pixels (origin top-left).
    Rect toDrawable(const Rect& screenRect) const;
};

/// Builds `out` for the engine's current model.
void buildDrawList(Engine& engine, const DrawTarget& target, DrawSource& source, DrawList& out);

/// A renderer's rectangle on the screen through `camera` (screen pixels, origin bottom-left).
Rect spriteScreenRect(const Camera& camera, const SpriteRenderer& renderer);
/// The overlap of two rectangles; empty (zero size) when they do not overlap.
Rect intersect(const Rect& a, const Rect& b);

} // namespace platform
