#include "platform/backends/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <numbers>
#include <sstream>
#include <string_view>
#include <utility>

#include "platform/draw/layers.h"

namespace platform::sdl {

namespace {

bool wholePixel(float v) {
    return std::fabs(v - std::round(v)) < 1e-3f;
}

// `dst` is `width` × `height` pixels large and lies on whole pixels.
bool pixelForPixel(const Rect& dst, int width, int height) {
    return wholePixel(dst.x) && wholePixel(dst.y) &&
           std::fabs(dst.width - static_cast<float>(width)) < 1e-3f &&
           std::fabs(dst.height - static_cast<float>(height)) < 1e-3f;
}

// Sides of the polygon that stands for a disc: under a fifth of a pixel from the circle at a
// radius of 150 pixels.
constexpr int kDiscSides = 64;

// Layers kept as pictures, and layers met once: a screen has a few bars, each cut into up to a
// dozen pieces around what is drawn opaque over it.
constexpr std::size_t kMaxLayers = 32;

// The part of `r` inside `disc`: the disc's polygon cut to the rectangle one edge at a time.
std::vector<SDL_FPoint> discInRect(const Disc& disc, const SDL_FRect& r) {
    std::vector<SDL_FPoint> points;
    for (int k = 0; k < kDiscSides; ++k) {
        const double a = 2 * std::numbers::pi * k / kDiscSides;
        points.push_back({disc.x + disc.radius * static_cast<float>(std::cos(a)),
                          disc.y + disc.radius * static_cast<float>(std::sin(a))});
    }
    // Each edge: which side of it is kept, and where a segment crosses it.
    const auto cut = [&points](auto inside, auto cross) {
        std::vector<SDL_FPoint> kept;
        for (std::size_t k = 0; k < points.size(); ++k) {
            const SDL_FPoint a = points[k], b = points[(k + 1) % points.size()];
            if (inside(a))
                kept.push_back(a);
            if (inside(a) != inside(b))
                kept.push_back(cross(a, b));
        }
        points = std::move(kept);
    };
    const auto atX = [](float x) {
        return [x](SDL_FPoint a, SDL_FPoint b) {
            return SDL_FPoint{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)};
        };
    };
    const auto atY = [](float y) {
        return [y](SDL_FPoint a, SDL_FPoint b) {
            return SDL_FPoint{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y};
        };
    };
    const float x0 = r.x, x1 = r.x + r.w, y0 = r.y, y1 = r.y + r.h;
    cut([x0](SDL_FPoint p) { return p.x >= x0; }, atX(x0));
    cut([x1](SDL_FPoint p) { return p.x <= x1; }, atX(x1));
    cut([y0](SDL_FPoint p) { return p.y >= y0; }, atY(y0));
    cut([y1](SDL_FPoint p) { return p.y <= y1; }, atY(y1));
    return points;
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, TextureCache& textures, TextCache& text)
    : renderer_(renderer), source_(textures, text) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 ||
        !std::string_view(info.name).starts_with("opengl"))
        return;
    // GLX's sub-buffer copy presents part of the back buffer and leaves the back buffer as it
    // is, so that the next frame draws over this one: Mesa's drivers have it. It copies to the
    // front buffer at once, not at the display's refresh: used only where GL is drawn by the
    // processor (Mesa's software rasterisers), which has no refresh to keep to and where
    // every pixel presented costs processor time.
    const auto load = [](auto& function, const char* name) {
        void* f = SDL_GL_GetProcAddress(name);
        std::memcpy(&function, &f, sizeof f);
        return f != nullptr;
    };
    using Extensions = const char* (*)(void* display, int screen);
    Extensions extensions = nullptr;
    using GetString = const unsigned char* (*)(unsigned name);
    GetString getString = nullptr;
    constexpr unsigned kRendererName = 0x1F01; // GL_RENDERER
    if (!load(getString, "glGetString"))
        return;
    const auto* name = reinterpret_cast<const char*>(getString(kRendererName));
    const std::string_view gl = name ? name : "";
    if (gl.find("llvmpipe") == gl.npos && gl.find("softpipe") == gl.npos &&
        gl.find("Software Rasterizer") == gl.npos)
        return;
    if (!load(glx_.display, "glXGetCurrentDisplay") ||
        !load(glx_.drawable, "glXGetCurrentDrawable") ||
        !load(extensions, "glXQueryExtensionsString") ||
        !load(glx_.copySubBuffer, "glXCopySubBufferMESA"))
        return;
    void* display = glx_.display();
    const char* names = display ? extensions(display, 0) : nullptr;
    glx_.usable =
        names && glx_.drawable() != 0 &&
        std::string_view(names).find("GLX_MESA_copy_sub_buffer") != std::string_view::npos;
}

SdlRenderer::~SdlRenderer() {
    for (const Layer& l : layers_)
        if (l.picture)
            SDL_DestroyTexture(l.picture);
    if (kept_)
        SDL_DestroyTexture(kept_);
}

void* SdlRenderer::Source::picture(const SpriteData& sprite, float drawnWidth, float drawnHeight) {
    return textures_->texture(sprite, drawnWidth, drawnHeight);
}

void* SdlRenderer::Source::fittedPicture(const SpriteData& sprite, int width, int height) {
    return textures_->fitted(sprite, width, height);
}

DrawSource::Label SdlRenderer::Source::label(const std::string& text, float lineHeight, bool bold,
                                             int wrapWidth, Alignment::Horizontal alignment) {
    const TextCache::Label l = text_->label(text, lineHeight, bold, wrapWidth, alignment);
    return {l.texture, l.width, l.height};
}

std::uint64_t SdlRenderer::Source::texturesMade() const {
    return textures_->texturesMade() + text_->texturesMade();
}

OpaqueArea SdlRenderer::Source::opaqueArea(const void* texture) const {
    return textures_->opaqueArea(static_cast<const SDL_Texture*>(texture));
}

void SdlRenderer::record(Engine& engine, const ScreenMapping& mapping, float shake, DrawList& out) {
    DrawTarget target;
    // If SDL cannot give the output size, the mapping's window size stands in, so the list still
    // gets a size.
    if (SDL_GetRendererOutputSize(renderer_, &target.drawableWidth, &target.drawableHeight) != 0) {
        target.drawableWidth = mapping.windowWidth();
        target.drawableHeight = mapping.windowHeight();
    }
    const PixelRect& box = mapping.screen();
    target.screen = {box.x, box.y, box.width, box.height};
    target.shake = shake;
    buildDrawList(engine, target, source_, out);
}

void SdlRenderer::submit(const DrawList& list) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    drawCommands(marked(list));
    shown_.assign(1, PixelBox{0, 0, list.width, list.height});
    backWidth_ = list.width;
    backHeight_ = list.height;
    backValid_ = true;
}

void SdlRenderer::present() {
    int w = 0, h = 0;
    if (glx_.usable)
        SDL_GL_GetDrawableSize(SDL_RenderGetWindow(renderer_), &w, &h);
    if (glx_.usable && (w != backWidth_ || h != backHeight_ || (swapWidth_ && w != swapWidth_) ||
                        (swapHeight_ && h != swapHeight_))) {
        // The driver's buffers do not follow a window resized without swaps, and a part
        // copied from outside them ends the program: from the first new size on, frames are
        // swapped, and the next one is drawn whole.
        glx_.usable = false;
        redrawWhole_ = true;
    }
    if (!glx_.usable) {
        SDL_RenderPresent(renderer_);
        backValid_ = false;
        shown_.clear();
        return;
    }
    swapWidth_ = w;
    swapHeight_ = h;
    SDL_RenderFlush(renderer_);
    void* display = glx_.display();
    const unsigned long drawable = glx_.drawable();
    for (const PixelBox& b : shown_) // GL counts rows from the bottom.
        glx_.copySubBuffer(display, drawable, b.x, h - b.y - b.height, b.width, b.height);
    shown_.clear();
}

bool SdlRenderer::takeWholeRedraw() {
    return std::exchange(redrawWhole_, false);
}

bool SdlRenderer::keepFrameOf(int width, int height) {
    if (noKeeping_ || width <= 0 || height <= 0)
        return false;
    int w = 0, h = 0;
    if (kept_ && SDL_QueryTexture(kept_, nullptr, nullptr, &w, &h) == 0 && w == width &&
        h == height)
        return true;
    if (kept_)
        SDL_DestroyTexture(kept_);
    kept_ = nullptr;
    keptValid_ = false;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0) {
        noKeeping_ = true;
        return false;
    }
    // A GL renderer draws into a target texture bottom up, into the window top down: an edge
    // on a pixel's centre then falls on the other side of it, and a picture drawn upside down
    // samples its texels with other roundings. So with GL every frame is drawn in the back
    // buffer, and what changed is copied from there into the kept frame.
    const bool gl = std::string_view(info.name).starts_with("opengl");
    if (gl && !copyTexSubImage_) {
        void* f = SDL_GL_GetProcAddress("glCopyTexSubImage2D");
        std::memcpy(&copyTexSubImage_, &f, sizeof f);
    }
    copyBack_ = gl && copyTexSubImage_;
    const Uint32 format =
        info.num_texture_formats ? info.texture_formats[0] : Uint32{SDL_PIXELFORMAT_ARGB8888};
    if (copyBack_)
        kept_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, width, height);
    else if (SDL_RenderTargetSupported(renderer_))
        kept_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!kept_) {
        noKeeping_ = true;
        return false;
    }
    // Copied over the whole back buffer: written, never blended, texel for pixel.
    SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(kept_, SDL_ScaleModeNearest);
    return true;
}

bool SdlRenderer::copyToKept(const PixelBox& box, int height) {
    SDL_RenderFlush(renderer_); // The commands so far reach the back buffer first.
    float w = 0, h = 0;
    if (SDL_GL_BindTexture(kept_, &w, &h) != 0)
        return false;
    // GL counts rows from the bottom, in the window as in the texture: the kept frame lies
    // upside down, and is turned over when copied back. A rectangle texture has its
    // coordinates in texels.
    constexpr unsigned kTexture2d = 0x0DE1, kTextureRectangle = 0x84F5;
    const int row = height - box.y - box.height;
    copyTexSubImage_(w > 1.001f ? kTextureRectangle : kTexture2d, 0, box.x, row, box.x, row,
                     box.width, box.height);
    SDL_GL_UnbindTexture(kept_);
    return true;
}

void SdlRenderer::submitChanged(const DrawList& list, const Damage& damage) {
    if (glx_.usable) {
        // The back buffer still holds the last frame: only what changed is drawn, and
        // presented.
        if (damage.whole || !backValid_ || list.width != backWidth_ || list.height != backHeight_) {
            submit(list);
            return;
        }
        regionList(marked(list), damage, region_);
        drawCommands(region_);
        shown_ = damage.boxes;
        return;
    }
    const bool keeping = keepFrameOf(list.width, list.height);
    if (!keeping) {
        submit(list);
        return;
    }
    if (copyBack_) {
        const bool whole = damage.whole || !keptValid_;
        if (whole) {
            submit(list);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
            SDL_RenderCopyEx(renderer_, kept_, nullptr, nullptr, 0.0, nullptr, SDL_FLIP_VERTICAL);
            regionList(marked(list), damage, region_);
            drawCommands(region_);
        }
        const std::vector<PixelBox> screen{PixelBox{0, 0, list.width, list.height}};
        bool copied = true;
        for (const PixelBox& box : whole ? screen : damage.boxes)
            copied = copyToKept(box, list.height) && copied;
        keptValid_ = copied;
        return;
    }
    if (damage.whole || SDL_SetRenderTarget(renderer_, kept_) != 0) {
        // Straight into the back buffer: the kept frame is drawn again when only a part of a
        // later frame changes.
        keptValid_ = false;
        submit(list);
        return;
    }
    if (keptValid_) {
        regionList(marked(list), damage, region_);
        drawCommands(region_);
    } else {
        submit(list);
        keptValid_ = true;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, kept_, nullptr, nullptr);
}

void SdlRenderer::drawCommands(const DrawList& list) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    std::optional<PixelBox> clip;
    const std::vector<DrawCommand>& commands = list.commands;
    for (std::size_t k = 0; k < commands.size(); ++k) {
        const DrawCommand& c = commands[k];
        if (c.layer != DrawCommand::Layer::Under || k + 1 == commands.size() ||
            commands[k + 1].layer != DrawCommand::Layer::Over ||
            !(commands[k + 1].layerBox == c.layerBox)) {
            drawCommand(c, clip);
            continue;
        }
        const DrawCommand& over = commands[++k];
        if (SDL_Texture* picture = keptLayer(c, over, list.textures)) {
            // Texel for pixel, written: exactly the pixels the two drew.
            DrawCommand kept;
            kept.clip = c.clip;
            kept.dst = {static_cast<float>(c.layerBox.x), static_cast<float>(c.layerBox.y),
                        static_cast<float>(c.layerBox.width),
                        static_cast<float>(c.layerBox.height)};
            kept.texture = picture;
            kept.opaque = {0, 0, 1, 1};
            drawCommand(kept, clip);
            continue;
        }
        drawCommand(c, clip);
        drawCommand(over, clip);
        // A region redraw that cuts through the box leaves the rest of it to the kept frame.
        if (c.clip == c.layerBox)
            keepLayer(c, over, list.textures);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

SDL_Texture* SdlRenderer::keptLayer(const DrawCommand& under, const DrawCommand& over,
                                    std::uint64_t textures) {
    for (Layer& l : layers_)
        if (l.picture && l.textures == textures && sameLayer(under, over, l.under, l.over)) {
            l.used = ++layerUses_;
            return l.picture;
        }
    return nullptr;
}

void SdlRenderer::keepLayer(const DrawCommand& under, const DrawCommand& over,
                            std::uint64_t textures) {
    const auto met = std::find_if(layers_.begin(), layers_.end(), [&](const Layer& l) {
        return l.textures == textures && sameLayer(under, over, l.under, l.over);
    });
    if (met == layers_.end()) {
        // Met for the first time: a layer that moves or changes is met once each frame, and
        // never earns a picture.
        if (layers_.size() == kMaxLayers) {
            const auto oldest =
                std::min_element(layers_.begin(), layers_.end(),
                                 [](const Layer& a, const Layer& b) { return a.used < b.used; });
            if (oldest->picture)
                SDL_DestroyTexture(oldest->picture);
            layers_.erase(oldest);
        }
        layers_.push_back({under, over, textures, nullptr, ++layerUses_});
        return;
    }
    const PixelBox& b = under.layerBox;
    std::vector<Uint32> pixels(static_cast<std::size_t>(b.width) * b.height);
    const SDL_Rect r{b.x, b.y, b.width, b.height};
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, pixels.data(), b.width * 4) !=
        0)
        return;
    // Written unblended, alpha and all: the very bytes the two commands left.
    SDL_Texture* picture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, b.width, b.height);
    if (!picture)
        return;
    if (SDL_UpdateTexture(picture, nullptr, pixels.data(), b.width * 4) != 0) {
        SDL_DestroyTexture(picture);
        return;
    }
    met->picture = picture;
    met->used = ++layerUses_;
}

const DrawList& SdlRenderer::marked(const DrawList& list) {
    marked_ = list;
    markLayers(marked_);
    return marked_;
}

std::size_t SdlRenderer::layersKept() const {
    return static_cast<std::size_t>(std::count_if(
        layers_.begin(), layers_.end(), [](const Layer& l) { return l.picture != nullptr; }));
}

void SdlRenderer::drawCommand(const DrawCommand& c, std::optional<PixelBox>& clip) {
    if (clip != c.clip) {
        const SDL_Rect r{c.clip.x, c.clip.y, c.clip.width, c.clip.height};
        SDL_RenderSetClipRect(renderer_, &r);
        clip = c.clip;
    }
    const SDL_FRect dst{c.dst.x, c.dst.y, c.dst.width, c.dst.height};
    // What paints every pixel of its rectangle opaque needs no blending: the renderer then
    // only writes the pixels, without reading them first.
    const SDL_BlendMode blend = c.opaque.whole() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (c.kind == DrawCommand::Kind::Fill && !c.disc.none()) {
        fillRing(c);
        return;
    }
    if (c.kind == DrawCommand::Kind::Fill) {
        SDL_SetRenderDrawBlendMode(renderer_, blend);
        SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    auto* texture = static_cast<SDL_Texture*>(c.texture);
    SDL_SetTextureBlendMode(texture, blend);
    // A picture drawn pixel for pixel on whole pixels samples each texel at its centre, where
    // linear filtering gives the texel itself: the nearest texel is the same pixel for much
    // less work in a software rasteriser.
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    SDL_SetTextureScaleMode(texture, pixelForPixel(c.dst, w, h) ? SDL_ScaleModeNearest
                                                                : SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(texture, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(texture, c.color.a);
    if (!c.disc.none()) {
        drawInDisc(c, texture);
        return;
    }
    const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, 0.0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::drawInDisc(const DrawCommand& c, SDL_Texture* texture) {
    const SDL_FRect dst{c.dst.x, c.dst.y, c.dst.width, c.dst.height};
    const std::vector<SDL_FPoint> outline = discInRect(c.disc, dst);
    if (outline.size() < 3)
        return;
    // The tint goes with the vertices: geometry takes no colour from the texture's settings.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_Color colour{c.color.r, c.color.g, c.color.b, c.color.a};
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(outline.size());
    for (const SDL_FPoint p : outline) {
        float u = (p.x - dst.x) / dst.w, v = (p.y - dst.y) / dst.h;
        if (c.flipX)
            u = 1 - u;
        if (c.flipY)
            v = 1 - v;
        vertices.push_back({p, colour, {u, v}});
    }
    std::vector<int> fan; // The polygon is convex: a fan from its first corner covers it.
    for (int k = 1; k + 1 < static_cast<int>(outline.size()); ++k)
        fan.insert(fan.end(), {0, k, k + 1});
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                       fan.data(), static_cast<int>(fan.size()));
}

void SdlRenderer::fillRing(const DrawCommand& c) {
    // A strip of quads between the outer circle and the hole's (a point where there is none).
    const SDL_Color colour{c.color.r, c.color.g, c.color.b, c.color.a};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> strip;
    for (int k = 0; k <= kDiscSides; ++k) {
        const double a = 2 * std::numbers::pi * k / kDiscSides;
        const auto cos = static_cast<float>(std::cos(a)), sin = static_cast<float>(std::sin(a));
        for (const float r : {c.disc.radius, c.disc.hole})
            vertices.push_back({{c.disc.x + r * cos, c.disc.y + r * sin}, colour, {0, 0}});
        if (k > 0) {
            const int o = 2 * k, i = o + 1; // This step's outer and inner points.
            strip.insert(strip.end(), {o - 2, i - 2, o, i - 2, i, o});
        }
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       strip.data(), static_cast<int>(strip.size()));
}

void SdlRenderer::draw(Engine& engine, const ScreenMapping& mapping, float shake) {
    record(engine, mapping, shake, scratch_);
    submit(scratch_);
}

std::string SdlRenderer::describe(const DrawList& drawn) const {
    DrawList list = drawn; // As it is submitted: with its layers.
    markLayers(list);
    std::ostringstream out;
    out << "size " << list.width << ' ' << list.height << '\n';
    for (const DrawCommand& c : list.commands) {
        // The opaque part of a cached layer: drawn as one picture with the line after it.
        if (c.layer == DrawCommand::Layer::Under)
            out << "layer ";
        std::ostringstream place;
        place << std::setprecision(9) << c.clip.x << ' ' << c.clip.y << ' ' << c.clip.width << ' '
              << c.clip.height << ' ' << c.dst.x << ' ' << c.dst.y << ' ' << c.dst.width << ' '
              << c.dst.height << ' ' << int{c.color.r} << ' ' << int{c.color.g} << ' '
              << int{c.color.b} << ' ' << int{c.color.a} << ' ' << c.flipX << ' ' << c.flipY;
        if (c.kind == DrawCommand::Kind::Fill) {
            out << "fill " << place.str() << '\n';
            continue;
        }
        const auto* texture = static_cast<const SDL_Texture*>(c.texture);
        if (const std::string file = source_.textures_->fileOf(texture); !file.empty()) {
            out << "picture " << place.str() << ' ' << file << '\n';
        } else if (const auto label = source_.text_->sourceOf(texture)) {
            std::string text; // One line: line breaks and backslashes escaped.
            for (char ch : label->text)
                text += ch == '\n'   ? std::string("\\n")
                        : ch == '\\' ? std::string("\\\\")
                                     : std::string(1, ch);
            out << "label " << place.str() << ' ' << label->pointSize << ' ' << label->bold << ' '
                << label->wrapWidth << ' ' << static_cast<int>(label->alignment) << ' ' << text
                << '\n';
        }
    }
    return out.str();
}

std::vector<ShownObject> SdlRenderer::shownObjects(Engine& engine, const ScreenMapping& mapping) {
    // Objects are laid out in screen coordinates, then each rectangle is converted to window
    // coordinates.
    std::vector<ShownObject> out =
        platform::shownObjects(engine, static_cast<float>(mapping.screenWidth()),
                               static_cast<float>(mapping.screenHeight()));
    for (ShownObject& s : out)
        s.rect = mapping.screenToWindow(s.rect);
    return out;
}

} // namespace platform::sdl
