#include "platform/backends/web/web_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/backends/web/web_bridge.h"
#include "platform/core/engine.h"
#include "platform/draw/sprite_variants.h"
#include "platform/services/assets.h"

namespace platform::web {

namespace {

// One quad at a time: a position in canvas pixels (origin top-left, as the draw list's) and a
// texture coordinate per corner.
constexpr const char* kVertexShader = R"(#version 300 es
uniform vec2 screen;
in vec2 position;
in vec2 uv;
out vec2 vUv;
out highp vec2 vPixel;
void main() {
    vUv = uv;
    vPixel = position;
    vec2 unit = position / screen;
    gl_Position = vec4(unit.x * 2.0 - 1.0, 1.0 - unit.y * 2.0, 0.0, 1.0);
}
)";

// Textures hold premultiplied colour; the tint is made premultiplied here. A disc (centre,
// radius and hole in canvas pixels; radius 0: none) keeps the quad inside it and out of its
// hole, with edges a pixel soft.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D picture;
uniform vec4 tint;
uniform highp vec4 disc;
in vec2 vUv;
in highp vec2 vPixel;
out vec4 colour;
void main() {
    colour = texture(picture, vUv) * vec4(tint.rgb * tint.a, tint.a);
    if (disc.z > 0.0) {
        highp float d = distance(vPixel, disc.xy);
        colour *= clamp(disc.z - d + 0.5, 0.0, 1.0);
        if (disc.w > 0.0)
            colour *= clamp(d - disc.w + 0.5, 0.0, 1.0);
    }
}
)";

// Returns 0 when the source does not compile, with up to 511 characters of the log in `error`;
// otherwise the caller must delete the shader.
GLuint compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

int alignmentCode(Alignment::Horizontal h) {
    switch (h) {
    case Alignment::Horizontal::Left:
        return 0;
    case Alignment::Horizontal::Center:
        return 1;
    case Alignment::Horizontal::Right:
        return 2;
    }
    return 0;
}

bool isLevelPicture(const SpriteData& sprite) {
    return sprite.path.rfind("bg/", 0) == 0 || sprite.path.rfind("obj/", 0) == 0;
}

// Carries the texture number in the draw list's opaque pointer; it is never dereferenced, and
// textureOf() turns it back.
void* handle(GLuint texture) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(texture));
}

GLuint textureOf(void* handle) {
    return static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(handle));
}

} // namespace

WebRenderer::WebRenderer(Diagnostics& diagnostics) : diagnostics_(&diagnostics) {
    std::string error;
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader, error);
    const GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, kFragmentShader, error) : 0;
    if (!fragment) {
        if (vertex)
            glDeleteShader(vertex);
        diagnostics_->report("WebGL cannot compile the drawing shader: " + error);
        return;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glBindAttribLocation(program, 0, "position");
    glBindAttribLocation(program, 1, "uv");
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        glDeleteProgram(program);
        diagnostics_->report("WebGL cannot link the drawing shader");
        return;
    }
    program_ = program;
    screenUniform_ = glGetUniformLocation(program_, "screen");
    colorUniform_ = glGetUniformLocation(program_, "tint");
    discUniform_ = glGetUniformLocation(program_, "disc");

    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, 16 * sizeof(float), nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<const void*>(2 * sizeof(float)));

    // Fills draw this one white pixel, tinted.
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const unsigned char white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

WebRenderer::~WebRenderer() {
    for (auto& [_, p] : source_.pictures)
        glDeleteTextures(1, &p.texture);
    for (auto& [_, l] : source_.labels)
        glDeleteTextures(1, &l.texture);
    // A nonzero program_ also means the buffer, vertex array and white texture were made, since
    // the constructor creates them after setting it.
    if (program_) {
        glDeleteTextures(1, &white_);
        glDeleteBuffers(1, &buffer_);
        glDeleteVertexArrays(1, &vertexArray_);
        glDeleteProgram(program_);
    }
}

WebRenderer::Picture* WebRenderer::Source::find(const std::string& file) {
    auto it = pictures.find(file);
    return it == pictures.end() ? nullptr : &it->second;
}

void* WebRenderer::Source::picture(const SpriteData& sprite, float drawnWidth, float drawnHeight) {
    const int chosen = chooseVariant(sprite, drawnWidth, drawnHeight);
    const std::string file = variantFile(sprite, chosen).string();
    if (file.empty())
        return nullptr;
    Picture* p = find(file);
    if (!p) {
        Picture fresh;
        glGenTextures(1, &fresh.texture);
        ++made;
        p = &pictures.emplace(file, fresh).first->second;
        files.emplace(p->texture, file);
        // Only a level's full-size picture is worth a progress bar.
        tw_texture_load(p->texture, file.c_str(), isLevelPicture(sprite) && chosen < 0 ? 1 : 0);
    }
    p->lastUsed = now;
    if (p->state == State::Ready)
        return handle(p->texture);
    if (p->state == State::Failed) {
        levelFailed = levelFailed || isLevelPicture(sprite);
        return nullptr;
    }
    complete = false;
    levelLoading = levelLoading || isLevelPicture(sprite);
    // Meanwhile another size of the same picture serves, if one is at hand.
    for (int k : variantStandIns(sprite, chosen))
        if (Picture* standIn = find(variantFile(sprite, k).string());
            standIn && standIn->state == State::Ready) {
            standIn->lastUsed = now;
            return handle(standIn->texture);
        }
    return nullptr;
}

DrawSource::Label WebRenderer::Source::label(const std::string& text, float lineHeight, bool bold,
                                             int wrapWidth, Alignment::Horizontal alignment) {
    // Whole numbers make a steady key: 12.5 and 12.505 both give 800 and share one texture.
    const int height64 = static_cast<int>(std::lround(lineHeight * 64)); // 1/64 pixel.
    LabelKey key{text, height64, bold, wrapWidth, alignmentCode(alignment)};
    auto it = labels.find(key);
    if (it == labels.end()) {
        WebRenderer::Label fresh;
        glGenTextures(1, &fresh.texture);
        ++made;
        int size[2] = {0, 0};
        tw_text_label(fresh.texture, text.c_str(), lineHeight, bold ? 1 : 0, wrapWidth,
                      alignmentCode(alignment), size);
        fresh.width = size[0];
        fresh.height = size[1];
        it = labels.emplace(std::move(key), fresh).first;
    }
    it->second.lastUsed = now;
    const WebRenderer::Label& l = it->second;
    // An empty label stays cached too, so its text is not laid out again each frame.
    if (l.width <= 0 || l.height <= 0)
        return {};
    return {handle(l.texture), l.width, l.height};
}

void WebRenderer::Source::dropIdle() {
    for (auto it = pictures.begin(); it != pictures.end();) {
        if (now - it->second.lastUsed <= kIdleSeconds) {
            ++it;
            continue;
        }
        // GL may hand a deleted number out again, and emplace does not overwrite, so a stale entry
        // would tie the new texture to the old file.
        files.erase(it->second.texture);
        glDeleteTextures(1, &it->second.texture);
        it = pictures.erase(it);
    }
    for (auto it = labels.begin(); it != labels.end();) {
        if (now - it->second.lastUsed <= kIdleSeconds) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.texture);
        it = labels.erase(it);
    }
}

void WebRenderer::textureReady(GLuint texture) {
    auto it = source_.files.find(texture);
    if (it == source_.files.end())
        return; // Dropped while it loaded.
    if (Picture* p = source_.find(it->second))
        p->state = State::Ready;
}

void WebRenderer::textureFailed(GLuint texture) {
    auto it = source_.files.find(texture);
    if (it == source_.files.end())
        return;
    diagnostics_->report("picture " + it->second +
                         " cannot be shown: it could not be fetched or decoded");
    if (Picture* p = source_.find(it->second))
        p->state = State::Failed;
}

void WebRenderer::textureRetried(GLuint texture) {
    auto it = source_.files.find(texture);
    if (it == source_.files.end())
        return;
    if (Picture* p = source_.find(it->second); p && p->state == State::Failed)
        p->state = State::Loading;
}

void WebRenderer::record(Engine& engine, int width, int height, double now, DrawList& out) {
    source_.now = now;
    source_.complete = true;
    source_.levelLoading = source_.levelFailed = false;
    DrawTarget target;
    target.drawableWidth = width;
    target.drawableHeight = height;
    target.screen = {0, 0, width, height};
    buildDrawList(engine, target, source_, out);
    source_.dropIdle();
}

void WebRenderer::quad(GLuint texture, const Rect& at, Rgba8 color, bool flipX, bool flipY) {
    const float u0 = flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
    const float v0 = flipY ? 1.0f : 0.0f, v1 = 1.0f - v0; // Texture rows from the top.
    // Here at.y is the top edge, since the vertex shader maps y 0 to the top of the canvas.
    const float x0 = at.x, x1 = at.x + at.width, y0 = at.y, y1 = at.y + at.height;
    const float vertices[16] = {x0, y0, u0, v0, x1, y0, u1, v0, x0, y1, u0, v1, x1, y1, u1, v1};
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof vertices, vertices);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform4f(colorUniform_, color.r / 255.0f, color.g / 255.0f, color.b / 255.0f,
                color.a / 255.0f);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void WebRenderer::submit(const DrawList& list) {
    glViewport(0, 0, list.width, list.height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    drawCommands(list);
}

void WebRenderer::submitChanged(const DrawList& list, const Damage& damage) {
    if (damage.whole) {
        submit(list);
        return;
    }
    regionList(list, damage, region_);
    glViewport(0, 0, list.width, list.height);
    drawCommands(region_);
}

void WebRenderer::drawCommands(const DrawList& list) {
    if (!ok())
        return;
    glUseProgram(program_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glUniform2f(screenUniform_, static_cast<float>(list.width), static_cast<float>(list.height));
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    PixelBox clip{-1, -1, -1, -1};
    bool blending = true;
    Disc disc;
    glUniform4f(discUniform_, 0, 0, 0, 0);
    for (const DrawCommand& c : list.commands) {
        if (!(disc == c.disc)) {
            glUniform4f(discUniform_, c.disc.x, c.disc.y, c.disc.none() ? 0.0f : c.disc.radius,
                        c.disc.hole);
            disc = c.disc;
        }
        // What paints every pixel of its rectangle opaque is written without reading the
        // pixels under it.
        if (const bool blends = !c.opaque.whole(); blends != blending) {
            blends ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
            blending = blends;
        }
        if (!(clip == c.clip)) {
            // GL counts scissor rows from the bottom.
            glScissor(c.clip.x, list.height - c.clip.y - c.clip.height, c.clip.width,
                      c.clip.height);
            clip = c.clip;
        }
        if (c.kind == DrawCommand::Kind::Fill)
            quad(white_, c.dst, c.color, false, false);
        else
            quad(textureOf(c.texture), c.dst, c.color, c.flipX, c.flipY);
    }
    glDisable(GL_SCISSOR_TEST);
}

} // namespace platform::web
