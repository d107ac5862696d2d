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
    /// the last frame drawn here, and copies the rest from the kept frame. A whole damage is
    /// drawn straight into the back buffer (the kept frame is then made again the next time
    /// only a part changes); so is every frame where the renderer has no target textures.
    void submitChanged(const DrawList& list, const Damage& damage);
    /// Records and submits one frame; `shake` moves the view sideways (drawable pixels).
    void draw(Engine& engine, const ScreenMapping& mapping, float shake);

    /// `list` as text, one command a line, with each texture's source (its picture file, or
    /// the text, size, weight, wrap width and alignment of its label), so that another program
    /// can draw the same frame (bench/sdl/bare_sdl.cpp reads it; its header says the format).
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
    /// The commands of `list`, over what the current target holds.
    void drawCommands(const DrawList& list);
    /// The kept frame at `width` × `height` pixels; false where none can be made.
    bool keepFrameOf(int width, int height);

    SDL_Renderer* renderer_;
    Source source_;
    DrawList scratch_;            // draw()'s list, kept to reuse its memory.
    DrawList region_;             // submitChanged()'s commands, likewise.
    SDL_Texture* kept_ = nullptr; // The last frame submitChanged() drew.
    bool keptValid_ = false;      // kept_ holds it (not a whole frame drawn elsewhere since).
    bool noTargets_ = false;      // The renderer cannot draw into textures.
};

} // namespace platform::sdl
