#include "platform/draw/draw_list.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/engine.h"
#include "platform/draw/occlusion.h"
#include "platform/services/assets.h"
#include "platform/ui/event_system.h"
#include "platform/ui/widgets.h"
#include "platform/world/camera.h"
#include "platform/world/camera_lens.h"
#include "platform/world/sprite_renderer.h"
#include "platform/world/world_system.h"

namespace platform {

namespace {

std::uint8_t channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

bool empty(const Rect& r) {
    return !(r.width > 0 && r.height > 0);
}

// The tint a button puts on its own image.
Color buttonTint(const RectTransform& rect) {
    const Button* b = rect.linkedButton();
    if (!b || !b->enabled())
        return {};
    if (!b->interactable)
        return kDisabledTint;
    return b->pressed() ? kPressedTint : Color{};
}

// A map of drawable rectangles that puts `anchor`'s corner on a whole pixel and moves every
// other rectangle with it, each onto whole pixels. Where the anchor's sprite has a picture
// (itself or one of its variants) within a pixel of the anchor's size, the anchor also takes the
// picture's size and everything is scaled with it: the anchor is then drawn pixel for pixel,
// without resampling. Otherwise nothing is scaled, so what lies far from the anchor (the other
// edge of a view it does not fill) stays where it is, within half a pixel. An anchor under a
// pixel wide or high leaves everything as it is.
class PixelSnap {
public:
    /// Each rectangle put on whole pixels by itself, nothing moved or scaled.
    PixelSnap() = default;
    PixelSnap(const Rect& anchor, const SpriteData* sprite) : from_(anchor) {
        if (anchor.width < 1.0f || anchor.height < 1.0f)
            return;
        to_ = {std::round(anchor.x), std::round(anchor.y), anchor.width, anchor.height};
        const Vec2 rounded{std::round(anchor.width), std::round(anchor.height)};
        if (const auto own = sprite ? pictureSizeNear(*sprite, rounded) : std::nullopt) {
            to_.width = own->x;
            to_.height = own->y;
            sx_ = to_.width / anchor.width;
            sy_ = to_.height / anchor.height;
        }
    }
    /// Every rectangle's edges lie on whole pixels too: a sprite drawn at its picture's own
    /// size is then drawn pixel for pixel, as sharp as the picture beneath it (half a pixel off
    /// at most, which resampling would blur away anyway), and sprites that meet edge to edge
    /// (the tiles of a band) still meet, with neither a seam nor an overlap between them. A
    /// sprite under a pixel across keeps its fraction of a pixel.
    Rect operator()(const Rect& r) const {
        const auto edges = [](float low, float size) {
            const float a = std::round(low), b = std::round(low + size);
            return b > a ? Vec2{a, b - a} : Vec2{a, size};
        };
        const Vec2 x = edges(to_.x + (r.x - from_.x) * sx_, r.width * sx_);
        const Vec2 y = edges(to_.y + (r.y - from_.y) * sy_, r.height * sy_);
        return {x.x, y.x, x.y, y.y};
    }

private:
    /// The size of the sprite's picture or variant within a pixel of `size` on both axes.
    static std::optional<Vec2> pictureSizeNear(const SpriteData& sprite, Vec2 size) {
        const auto near = [size](float w, float h) {
            return std::fabs(w - size.x) <= 1.0f && std::fabs(h - size.y) <= 1.0f;
        };
        const auto w = static_cast<float>(sprite.pixelWidth);
        const auto h = static_cast<float>(sprite.pixelHeight);
        if (near(w, h))
            return Vec2{w, h};
        for (const SpriteVariant& v : sprite.variants)
            if (near(std::round(w * v.scale), std::round(h * v.scale)))
                return Vec2{std::round(w * v.scale), std::round(h * v.scale)};
        return std::nullopt;
    }

    Rect from_{}, to_ = from_;
    float sx_ = 1.0f, sy_ = 1.0f;
};

// A lens's rim: a white ring, edged dark outside.
constexpr Rgba8 kLensRim{255, 255, 255, 235};
constexpr Rgba8 kLensRimEdge{20, 24, 40, 140};

// A moving sprite's size in whole pixels, the same from frame to frame: a size of a whole and
// a half pixels (a cloud 3 units wide at 62.5 pixels a unit) rounds down, whatever the float
// noise of the edges it is measured from as they move.
int ownSize(float pixels) {
    return static_cast<int>(std::lround(pixels - 1e-3f));
}

// Builds the commands of one frame; each camera and each widget sets the clip of the commands
// that follow it.
class Builder {
public:
    Builder(const DrawTarget& target, DrawSource& source, DrawList& out)
        : target_(target), source_(&source), out_(&out) {}

    void cameras(Engine& engine);
    void interface(Engine& engine);

private:
    /// The sprites of `camera`, moved by `offset` screen pixels, at `opacity` times their own;
    /// a disc given keeps them inside it.
    void sprites(const Camera& camera, Vec2 offset, float opacity, const Disc& disc);
    /// What `lens` shows over `camera`'s `viewport` (drawable pixels).
    void lens(const Camera& camera, const Rect& viewport, const CameraLens& lens);
    /// Clips what follows to `drawable` within the screen; false when nothing of it is left.
    bool setClip(const Rect& drawable);
    void texture(void* texture, const Rect& dst, Color color, bool flipX = false,
                 bool flipY = false);
    void image(const Image& image, const Sprite& sprite, const Rect& d, Color color);
    void text(const WidgetView& w, const Text& text, const Rect& d);

    const DrawTarget& target_;
    DrawSource* source_;
    DrawList* out_;
    PixelBox clip_;
};

bool Builder::setClip(const Rect& drawable) {
    const PixelBox& box = target_.screen;
    const Rect screen{static_cast<float>(box.x), static_cast<float>(box.y),
                      static_cast<float>(box.width), static_cast<float>(box.height)};
    const Rect c = intersect(drawable, screen);
    // Whole pixels that the clip covers at least half of, so neighbouring viewports meet
    // without a gap or an overlap.
    PixelBox r{static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(c.y)), 0, 0};
    r.width = static_cast<int>(std::lround(c.x + c.width)) - r.x;
    r.height = static_cast<int>(std::lround(c.y + c.height)) - r.y;
    if (r.width <= 0 || r.height <= 0)
        return false;
    clip_ = r;
    return true;
}

void Builder::texture(void* texture, const Rect& dst, Color color, bool flipX, bool flipY) {
    if (!texture)
        return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Texture;
    c.texture = texture;
    c.dst = dst;
    c.clip = clip_;
    c.color = toRgba8(color);
    c.flipX = flipX;
    c.flipY = flipY;
    if (c.color.a == 255) {
        OpaqueArea a = source_->opaqueArea(texture);
        if (flipX)
            a = {1 - a.x1, a.y0, 1 - a.x0, a.y1};
        if (flipY)
            a = {a.x0, 1 - a.y1, a.x1, 1 - a.y0};
        if (!a.empty())
            c.opaque = a;
    }
    out_->add(c);
}

void Builder::cameras(Engine& engine) {
    for (Camera* camera : camerasInDrawOrder(engine)) {
        Rect viewport = target_.toDrawable(camera->pixelRect());
        viewport.x += target_.shake;
        if (!setClip(viewport))
            continue;
        sprites(*camera, {}, 1.0f, {});
        if (const auto* lens = camera->object().get<CameraLens>(); lens && lens->isOpen())
            this->lens(*camera, viewport, *lens);
    }
}

void Builder::sprites(const Camera& camera, Vec2 offset, float opacity, const Disc& disc) {
    const auto placed = [&](const SpriteRenderer& r) {
        Rect s = spriteScreenRect(camera, r);
        s.x += offset.x;
        s.y += offset.y;
        Rect d = target_.toDrawable(s);
        d.x += target_.shake;
        return d;
    };
    // What a picture camera shows lies on the pixel grid of its largest sprite: that
    // sprite's corner and size become whole pixels, and every other sprite of the camera
    // keeps its place relative to it. Two cameras that show the same picture the same size
    // therefore draw it pixel for pixel alike, wherever each lies on the screen.
    // The main camera shows the world behind the menus, whose sprites move on their own
    // (a band scrolling under clouds at rest, a sparkle circling): each is put on whole
    // pixels by itself, so that the band's motion does not move what rests by a pixel
    // to and fro, and each picture is made at its own size rounded, so that a sprite
    // whose edges round to a size one pixel more or less as it moves keeps its picture
    // (drawn a pixel wider or narrower) instead of changing it every frame.
    const bool onItsOwn = camera.main;
    const std::vector<SpriteRenderer*> drawn = camera.drawList();
    Rect anchor;
    const SpriteData* largestSprite = nullptr;
    if (!onItsOwn)
        for (SpriteRenderer* r : drawn) {
            const Rect d = placed(*r);
            if (d.width * d.height > anchor.width * anchor.height) {
                anchor = d;
                largestSprite = r->sprite.get();
            }
        }
    const PixelSnap snap = onItsOwn ? PixelSnap() : PixelSnap(anchor, largestSprite);
    for (SpriteRenderer* r : drawn) {
        Rect d = placed(*r);
        if (empty(d))
            continue;
        const Rect unsnapped = d;
        d = snap(d);
        const Vec3 scale = worldPlacement(r->object()).scale;
        // On whole pixels: the backend may make the picture at exactly this size.
        const int width = onItsOwn ? ownSize(unsnapped.width) : static_cast<int>(d.width);
        const int height = onItsOwn ? ownSize(unsnapped.height) : static_cast<int>(d.height);
        Color color = r->color;
        color.a *= opacity;
        const std::size_t before = out_->commands.size();
        texture(source_->fittedPicture(*r->sprite, width, height), d, color, scale.x < 0,
                scale.y < 0);
        if (out_->commands.size() == before)
            continue;
        DrawCommand& c = out_->commands.back();
        c.ambient = onItsOwn;
        if (!disc.none()) {
            c.disc = disc;
            c.opaque = {}; // Outside the disc it paints nothing.
        }
    }
}

void Builder::lens(const Camera& camera, const Rect& viewport, const CameraLens& lens) {
    // The two viewports show their pictures alike: what `shows` draws at a point of its
    // viewport goes to the same point of this one.
    const Camera& shown = *lens.shows;
    const Rect to = camera.pixelRect(), from = shown.pixelRect();
    const float r = lens.radius;
    const float rim = std::max(lens.rim, 0.0f), edge = rim / 2;
    const float outer = r + rim + edge;
    Rect around =
        target_.toDrawable({lens.centre.x - outer, lens.centre.y - outer, 2 * outer, 2 * outer});
    around.x += target_.shake;
    if (!setClip(intersect(viewport, around)))
        return;
    const float x = around.x + outer, y = around.y + outer;
    sprites(shown, {to.x - from.x, to.y - from.y}, lens.opacity, {x, y, r, 0});
    if (rim <= 0)
        return;
    const auto ring = [&](float inner, float width, Rgba8 colour) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Fill;
        c.dst = around;
        c.clip = clip_;
        c.color = colour;
        c.disc = {x, y, inner + width, inner};
        out_->add(c);
    };
    ring(r + rim, edge, kLensRimEdge);
    ring(r, rim, kLensRim);
}

void Builder::image(const Image& image, const Sprite& sprite, const Rect& d, Color color) {
    if (!sprite) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Fill;
        c.dst = d;
        c.clip = clip_;
        c.color = toRgba8(color);
        if (c.color.a == 255)
            c.opaque = {0, 0, 1, 1};
        out_->add(c);
        return;
    }
    Rect at = d;
    if (image.preserveAspect && sprite->pixelWidth > 0 && sprite->pixelHeight > 0) {
        const float aspect =
            static_cast<float>(sprite->pixelWidth) / static_cast<float>(sprite->pixelHeight);
        const float fitW = std::min(d.width, d.height * aspect);
        const float fitH = fitW / aspect;
        at = {d.x + (d.width - fitW) / 2, d.y + (d.height - fitH) / 2, fitW, fitH};
    }
    texture(source_->picture(*sprite, at.width, at.height), at, color);
}

void Builder::text(const WidgetView& w, const Text& text, const Rect& d) {
    // Rendered at the rect's unscaled size and scaled with it, so an animated scale does not
    // render the label again every frame.
    const Vec2 scale = w.rect->placement().scale;
    const float sx = std::fabs(scale.x) > 1e-6f ? std::fabs(scale.x) : 1.0f;
    const float sy = std::fabs(scale.y) > 1e-6f ? std::fabs(scale.y) : 1.0f;
    const float lineHeight = text.fontSize * w.canvas->scaleFactor();
    const int wrap = std::max(1, static_cast<int>(std::floor(d.width / sx)));
    const DrawSource::Label label =
        source_->label(text.text, lineHeight, text.bold, wrap, text.alignment.horizontal);
    if (!label.texture)
        return;
    const float lw = static_cast<float>(label.width) * sx;
    const float lh = static_cast<float>(label.height) * sy;
    const Rect at{d.x + (d.width - lw) * text.alignment.leftShare(),
                  d.y + (d.height - lh) * text.alignment.topShare(), lw, lh};
    texture(label.texture, at, text.color);
}

void Builder::interface(Engine& engine) {
    EventSystem* events = eventSystemOf(engine);
    if (!events)
        return;
    const Rect whole{0, 0, static_cast<float>(target_.screen.width),
                     static_cast<float>(target_.screen.height)};
    const float shake = target_.shake;
    events->forEachWidget([&](const WidgetView& w) {
        const Image* image = w.rect->linkedImage();
        const Text* text = w.rect->linkedText();
        const bool drawsImage = image && image->enabled();
        const bool drawsText = text && text->enabled() && !text->text.empty();
        if (!drawsImage && !drawsText)
            return;
        if (empty(intersect(intersect(w.screen, w.clip), whole)))
            return;
        Rect clip = target_.toDrawable(intersect(w.clip, whole));
        clip.x += shake;
        if (!setClip(clip))
            return;
        Rect d = target_.toDrawable(w.screen);
        d.x += shake;
        if (drawsImage) {
            // A button that is not interactable shows its own picture for that, untinted,
            // where it has one.
            const Button* button = w.rect->linkedButton();
            const bool swapped =
                button && button->enabled() && !button->interactable && button->disabledSprite;
            if (swapped)
                this->image(*image, button->disabledSprite, d, image->color);
            else
                this->image(*image, image->sprite, d, times(image->color, buttonTint(*w.rect)));
        }
        if (drawsText && w.canvas)
            this->text(w, *text, d);
    });
}

} // namespace

Rgba8 toRgba8(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0)
        return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect spriteScreenRect(const Camera& camera, const SpriteRenderer& renderer) {
    const Bounds b = renderer.bounds();
    const Vec3 lo = camera.worldToScreenPoint(b.min());
    const Vec3 hi = camera.worldToScreenPoint(b.max());
    return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x),
            std::fabs(hi.y - lo.y)};
}

Rect DrawTarget::toDrawable(const Rect& s) const {
    const auto h = static_cast<float>(screen.height);
    return {static_cast<float>(screen.x) + s.x, static_cast<float>(screen.y) + (h - s.y - s.height),
            s.width, s.height};
}

void DrawList::clear(int drawableWidth, int drawableHeight) {
    width = drawableWidth;
    height = drawableHeight;
    textures = 0;
    commands.clear();
}

void DrawList::add(const DrawCommand& command) {
    // Blended at opacity 0, a command leaves every pixel as it was (the lower picture's
    // tappable copies of the differences are such).
    if (command.clip.width <= 0 || command.clip.height <= 0 || empty(command.dst) ||
        command.color.a == 0)
        return;
    commands.push_back(command);
}

void buildDrawList(Engine& engine, const DrawTarget& target, DrawSource& source, DrawList& out) {
    out.clear(target.drawableWidth, target.drawableHeight);
    Builder builder(target, source, out);
    builder.cameras(engine);
    builder.interface(engine);
    cullHidden(out);
    out.textures = source.texturesMade();
}

} // namespace platform
