// Draws the engine's model with an SDL renderer, in drawable pixels: the frame's draw list
// (platform/draw/draw_list.h, which says what is drawn in which order) is recorded with this
// renderer's textures, then submitted as SDL calls. The frame loop records every frame but
// submits only those its FrameGate lets through, and of those only the pixels that changed
// (submitChanged): the last frame is kept in a texture the size of the drawable area.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/backends/sdl/screen_mapping.h"
#include "platform/backends/sdl/text_cache.h"
#include "platform/backends/sdl/texture_cache.h"
#include "platform/base/math.h"
#include "platform/draw/damage.h"
#include "platform/draw/draw_list.h"
#include "platform/draw/shown_objects.h"

namespace platform {
class Engine;
class SceneObject;
} // namespace platform

namespace platform::sdl {

class SdlRenderer {
public:
    SdlRenderer(SDL_Renderer* renderer, TextureCache& textures, TextCache& text);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// Builds this frame's list with this renderer's textures: the textures it names count as
    /// drawn in this frame (the caches keep them) whether or not the list is submitted.
    void record(Engine& engine, const ScreenMapping& mapping, float shake, DrawList& out);
    /// Draws `list` into the back buffer, from a cleared one.
    void submit(const DrawList& list);
    /// Draws `list` into the back buffer where `damage` (draw/damage.h) says it differs from
    /// the last frame drawn here, and the rest from the frame kept in a texture. With GL the
    /// frame is drawn in the back buffer (over the kept frame copied in) and what was drawn is
    /// copied from there into the kept frame; with another renderer the kept frame is a target
    /// drawn into and then copied to the back buffer, and a whole frame goes straight into the
    /// back buffer (the kept frame is then drawn whole the next time only a part changes).
    /// Where no kept frame can be made, every frame is drawn whole.
    void submitChanged(const DrawList& list, const Damage& damage);
    /// Shows what submit() or submitChanged() drew: where GL is Mesa's software rasteriser
    /// with GLX_MESA_copy_sub_buffer (a part of the back buffer presented, the rest kept),
    /// only the boxes drawn are presented and the back buffer is the kept frame; else
    /// SDL_RenderPresent.
    void present();
    /// True once after present() stopped copying parts (the window's size changed): the next
    /// frame must be drawn whole.
    bool takeWholeRedraw();
    /// Records and submits one frame; `shake` moves the view sideways (drawable pixels).
    void draw(Engine& engine, const ScreenMapping& mapping, float shake);

    /// How many layers (draw/layers.h) are kept as pictures now.
    std::size_t layersKept() const;

    /// `list` as text, one command a line, with each texture's source (its picture file, or
    /// the text, size, weight, wrap width and alignment of its label), so that another program
    /// can draw the same frame (bench/sdl/compare.py reads it). The part of a cached layer
    /// (draw/layers.h) under its bar begins with "layer ": it is drawn as one with the next line.
    std::string describe(const DrawList& list) const;

    /// Every active object with something on screen (draw/shown_objects.h), as the last drawn
    /// frame shows it, with its rectangle in window pixels, origin top-left (x, y is the
    /// top-left corner).
    static std::vector<ShownObject> shownObjects(Engine& engine, const ScreenMapping& mapping);

private:
    class Source final : public DrawSource {
    public:
        Source(TextureCache& textures, TextCache& text) : textures_(&textures), text_(&text) {}
        void* picture(const SpriteData& sprite, float drawnWidth, float drawnHeight) override;
        void* fittedPicture(const SpriteData& sprite, int width, int height) override;
        Label label(const std::string& text, float lineHeight, bool bold, int wrapWidth,
                    Alignment::Horizontal alignment) override;
        std::uint64_t texturesMade() const override;
        OpaqueArea opaqueArea(const void* texture) const override;

        TextureCache* textures_;
        TextCache* text_;
    };

    /// A command with a disc: its texture drawn inside the disc only (SDL clips to rectangles).
    void drawInDisc(const DrawCommand& c, SDL_Texture* texture);
    /// A fill with a disc: the disc, or the ring its hole leaves.
    void fillRing(const DrawCommand& c);
    /// `list` with its cached layers marked (draw/layers.h), as it is drawn. FrameGate and the
    /// damage see the list as recorded: marking moves clips with each bar's box, which the gate
    /// would take for more than a move.
    const DrawList& marked(const DrawList& list);
    /// The commands of `list`, over what the current target holds.
    void drawCommands(const DrawList& list);
    /// One command, under the clip it gives (`clip`: the one set now).
    void drawCommand(const DrawCommand& c, std::optional<PixelBox>& clip);
    /// The kept picture of the layer `under` and `over` begin (draw/layers.h) in a list
    /// of `textures`; null where none is kept.
    SDL_Texture* keptLayer(const DrawCommand& under, const DrawCommand& over,
                           std::uint64_t textures);
    /// After `under` and `over` were drawn over the whole of their box: keeps a picture of the
    /// box where the same pair was met before (a layer at rest, not one moving).
    void keepLayer(const DrawCommand& under, const DrawCommand& over, std::uint64_t textures);
    /// The kept frame at `width` × `height` pixels; false where none can be made.
    bool keepFrameOf(int width, int height);
    /// Copies `box` of the back buffer (`height` rows) into the kept frame (GL renderers).
    bool copyToKept(const PixelBox& box, int height);

    SDL_Renderer* renderer_;
    Source source_;
    DrawList scratch_;            // draw()'s list, kept to reuse its memory.
    DrawList region_;             // submitChanged()'s commands, likewise.
    DrawList marked_;             // marked()'s list, likewise.
    SDL_Texture* kept_ = nullptr; // The last frame submitChanged() drew.
    bool keptValid_ = false;      // kept_ holds it (not a whole frame drawn elsewhere since).
    bool noKeeping_ = false;      // No kept frame can be made: every frame is drawn whole.
    /// kept_ is filled from the back buffer by glCopyTexSubImage2D, upside down (a GL
    /// renderer), else drawn into as a target.
    bool copyBack_ = false;
    using CopyTexSubImage = void (*)(unsigned target, int level, int xOffset, int yOffset, int x,
                                     int y, int width, int height);
    CopyTexSubImage copyTexSubImage_ = nullptr;
    struct Glx {
        void* (*display)() = nullptr;
        unsigned long (*drawable)() = nullptr;
        void (*copySubBuffer)(void* display, unsigned long drawable, int x, int y, int width,
                              int height) = nullptr;
        bool usable = false; // Frames are presented by parts, never swapped.
    } glx_;
    struct Layer {
        DrawCommand under, over;
        std::uint64_t textures = 0;     // DrawList::textures of the list they were in.
        SDL_Texture* picture = nullptr; // Null while only met once.
        std::uint64_t used = 0;         // layerUses_ when last drawn.
    };
    std::vector<Layer> layers_; // Kept pictures of layers, and layers met once.
    std::uint64_t layerUses_ = 0;
    std::vector<PixelBox> shown_;        // What present() shows of the back buffer.
    int backWidth_ = 0, backHeight_ = 0; // The back buffer's size, pixels.
    int swapWidth_ = 0, swapHeight_ = 0; // The window's size when parts were first copied.
    bool redrawWhole_ = false;           // takeWholeRedraw().
    bool backValid_ = false;             // It holds the last frame drawn (not swapped since).
};

} // namespace platform::sdl
