// Draws the engine's model with WebGL 2: the frame's draw list (platform/draw/draw_list.h, the
// same list the desktop backend draws) is recorded with this renderer's textures, then submitted
// as GL calls. The frame loop records every frame but submits only those its FrameGate lets
// through, and of those only what changed (submitChanged); a canvas that is not drawn in a
// frame keeps showing the last one.
//
// Pictures become textures through the page: the first use of a picture file asks the page to
// fetch and decode it (tw_texture_load), and until it is ready the sprite is simply not drawn,
// so frames never wait for the network. A sprite drawn small uses the copy of its picture that
// chooseVariant picks (draw/sprite_variants.h), as on the desktop. Pictures and labels not drawn
// for kIdleSeconds are dropped. Textures hold premultiplied colour; a command's colour tints them.
#pragma once

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/draw/damage.h"
#include "platform/draw/draw_list.h"
#include "platform/services/diagnostics.h"

namespace platform {
class Engine;
}

namespace platform::web {

/// A picture or label not drawn for this long is dropped, seconds of real time.
constexpr double kIdleSeconds = 10.0;

class WebRenderer {
public:
    explicit WebRenderer(Diagnostics& diagnostics);
    ~WebRenderer();
    WebRenderer(const WebRenderer&) = delete;
    WebRenderer& operator=(const WebRenderer&) = delete;

    /// False when WebGL could not be set up (the reason went to the diagnostics).
    bool ok() const { return program_ != 0; }
    /// Builds this frame's list for a canvas of `width` × `height` pixels at `now` seconds of
    /// real time: the textures it names count as drawn in this frame whether or not the list is
    /// submitted.
    void record(Engine& engine, int width, int height, double now, DrawList& out);
    /// Draws `list` into the canvas, from a cleared one.
    void submit(const DrawList& list);
    /// Draws `list` where `damage` (draw/damage.h) says it differs from the canvas's last
    /// frame, which its preserved drawing buffer keeps; a whole damage as submit().
    void submitChanged(const DrawList& list, const Damage& damage);
    /// True when the last recorded frame had every picture it wanted (none was still loading).
    bool frameComplete() const { return source_.complete; }
    /// Of the last recorded frame: whether a level's picture or difference it drew was still
    /// loading, or could not be fetched.
    bool levelPicturesLoading() const { return source_.levelLoading; }
    bool levelPicturesFailed() const { return source_.levelFailed; }
    std::size_t pictures() const { return source_.pictures.size(); }
    std::size_t labels() const { return source_.labels.size(); }

    void textureReady(GLuint texture);
    void textureFailed(GLuint texture);
    /// The page fetches a failed picture again: it counts as loading until it is ready or fails.
    void textureRetried(GLuint texture);

private:
    enum class State { Loading, Ready, Failed };
    struct Picture {
        GLuint texture = 0;
        State state = State::Loading;
        double lastUsed = 0;
    };
    struct Label {
        GLuint texture = 0;
        int width = 0, height = 0;
        double lastUsed = 0;
    };
    using LabelKey = std::tuple<std::string, int, bool, int, int>;

    class Source final : public DrawSource {
    public:
        void* picture(const SpriteData& sprite, float drawnWidth, float drawnHeight) override;
        DrawSource::Label label(const std::string& text, float lineHeight, bool bold, int wrapWidth,
                                Alignment::Horizontal alignment) override;
        std::uint64_t texturesMade() const override { return made; }

        Picture* find(const std::string& file);
        void dropIdle();

        double now = 0;
        bool complete = true;
        bool levelLoading = false, levelFailed = false;
        std::uint64_t made = 0;
        std::unordered_map<std::string, Picture> pictures; // By file.
        std::unordered_map<GLuint, std::string> files;     // Texture -> file.
        std::map<LabelKey, WebRenderer::Label> labels;
    };

    void quad(GLuint texture, const Rect& at, Rgba8 color, bool flipX, bool flipY);
    /// The commands of `list`, over what the canvas holds.
    void drawCommands(const DrawList& list);

    Diagnostics* diagnostics_;
    Source source_;
    DrawList region_; // submitChanged()'s commands, kept to reuse their memory.
    GLuint program_ = 0, buffer_ = 0, vertexArray_ = 0, white_ = 0;
    GLint screenUniform_ = -1, colorUniform_ = -1, discUniform_ = -1;
};

} // namespace platform::web
