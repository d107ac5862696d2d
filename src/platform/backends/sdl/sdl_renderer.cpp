#include "platform/backends/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"
#include "platform/world/world_system.h"

namespace platform::sdl {

namespace {

Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

bool empty(const Rect& r) {
    return !(r.width > 0 && r.height > 0);
}

Rect screenRectOf(const ScreenMapping& mapping) {
    return {0, 0, static_cast<float>(mapping.screenWidth()),
            static_cast<float>(mapping.screenHeight())};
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

} // namespace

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

bool SdlRenderer::setClip(const Rect& drawable, const ScreenMapping& mapping) {
    const PixelRect& box = mapping.letterbox();
    const Rect screen{static_cast<float>(box.x), static_cast<float>(box.y),
                      static_cast<float>(box.width), static_cast<float>(box.height)};
    const Rect c = intersect(drawable, screen);
    // Whole pixels that the clip covers at least half of, so neighbouring viewports meet
    // without a gap or an overlap.
    SDL_Rect r{static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(c.y)), 0, 0};
    r.w = static_cast<int>(std::lround(c.x + c.width)) - r.x;
    r.h = static_cast<int>(std::lround(c.y + c.height)) - r.y;
    if (r.w <= 0 || r.h <= 0)
        return false; // SDL may read an empty clip as no clip at all.
    SDL_RenderSetClipRect(renderer_, &r);
    return true;
}

void SdlRenderer::drawTexture(SDL_Texture* texture, const Rect& d, Color color,
                              SDL_RendererFlip flip) {
    SDL_SetTextureColorMod(texture, channel(color.r), channel(color.g), channel(color.b));
    SDL_SetTextureAlphaMod(texture, channel(color.a));
    const SDL_FRect dst{d.x, d.y, d.width, d.height};
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, 0.0, nullptr, flip);
}

void SdlRenderer::draw(Engine& engine, const ScreenMapping& mapping, float shake) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    drawCameras(engine, mapping, shake);
    drawInterface(engine, mapping, shake);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::drawCameras(Engine& engine, const ScreenMapping& mapping, float shake) {
    for (Camera* camera : camerasInDrawOrder(engine)) {
        Rect viewport = mapping.screenToDrawable(camera->pixelRect());
        viewport.x += shake;
        if (!setClip(viewport, mapping))
            continue;
        for (SpriteRenderer* r : camera->drawList()) {
            Rect d = mapping.screenToDrawable(spriteScreenRect(*camera, *r));
            if (empty(d))
                continue;
            d.x += shake;
            SDL_Texture* t = textures_->texture(*r->sprite, d.width, d.height);
            if (!t)
                continue;
            const Vec3 scale = worldPlacement(r->object()).scale;
            const int flip =
                (scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (scale.y < 0 ? SDL_FLIP_VERTICAL : 0);
            drawTexture(t, d, r->color, static_cast<SDL_RendererFlip>(flip));
        }
    }
}

void SdlRenderer::drawInterface(Engine& engine, const ScreenMapping& mapping, float shake) {
    EventSystem* events = eventSystemOf(engine);
    if (!events)
        return;
    const Rect whole = screenRectOf(mapping);
    events->forEachWidget([&](const WidgetView& w) {
        const Image* image = w.rect->linkedImage();
        const Text* text = w.rect->linkedText();
        const bool drawsImage = image && image->enabled();
        const bool drawsText = text && text->enabled() && !text->text.empty();
        if (!drawsImage && !drawsText)
            return;
        const Rect visible = intersect(intersect(w.screen, w.clip), whole);
        if (empty(visible))
            return;
        Rect clip = mapping.screenToDrawable(intersect(w.clip, whole));
        clip.x += shake;
        if (!setClip(clip, mapping))
            return;
        Rect d = mapping.screenToDrawable(w.screen);
        d.x += shake;

        if (drawsImage) {
            const Button* button = w.rect->linkedButton();
            const bool swapped =
                button && button->enabled() && !button->interactable && button->disabledSprite;
            const Sprite& sprite = swapped ? button->disabledSprite : image->sprite;
            const Color color = swapped ? image->color : times(image->color, buttonTint(*w.rect));
            if (sprite) {
                Rect at = d;
                if (image->preserveAspect && sprite->pixelWidth > 0 && sprite->pixelHeight > 0) {
                    const float aspect = static_cast<float>(sprite->pixelWidth) /
                                         static_cast<float>(sprite->pixelHeight);
                    const float fitW = std::min(d.width, d.height * aspect);
                    const float fitH = fitW / aspect;
                    at = {d.x + (d.width - fitW) / 2, d.y + (d.height - fitH) / 2, fitW, fitH};
                }
                if (SDL_Texture* t = textures_->texture(*sprite, at.width, at.height))
                    drawTexture(t, at, color, SDL_FLIP_NONE);
            } else {
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer_, channel(color.r), channel(color.g),
                                       channel(color.b), channel(color.a));
                const SDL_FRect fill{d.x, d.y, d.width, d.height};
                SDL_RenderFillRectF(renderer_, &fill);
            }
        }

        if (drawsText && w.canvas) {
            // Rendered at the rect's unscaled size and scaled with it, so an animated scale
            // does not render the label again every frame.
            const Vec2 scale = w.rect->placement().scale;
            const float sx = std::fabs(scale.x) > 1e-6f ? std::fabs(scale.x) : 1.0f;
            const float sy = std::fabs(scale.y) > 1e-6f ? std::fabs(scale.y) : 1.0f;
            const float lineHeight = text->fontSize * w.canvas->scaleFactor();
            const int wrap = std::max(1, static_cast<int>(std::floor(d.width / sx)));
            const TextCache::Label label =
                text_->label(text->text, lineHeight, text->bold, wrap, text->alignment.horizontal);
            if (label.texture) {
                const float lw = static_cast<float>(label.width) * sx;
                const float lh = static_cast<float>(label.height) * sy;
                const Rect at{d.x + (d.width - lw) * text->alignment.leftShare(),
                              d.y + (d.height - lh) * text->alignment.topShare(), lw, lh};
                drawTexture(label.texture, at, text->color, SDL_FLIP_NONE);
            }
        }
    });
}

std::vector<ShownObject> SdlRenderer::shownObjects(Engine& engine, const ScreenMapping& mapping) {
    std::vector<ShownObject> out;
    std::unordered_map<const SceneObject*, std::size_t> at;
    auto add = [&](SceneObject* object, const Rect& screen) {
        ShownObject shown;
        shown.object = object;
        shown.window = mapping.screenToWindow(screen);
        if (auto it = at.find(object); it != at.end()) {
            out[it->second] = shown; // Drawn again on top: the later place is the one seen.
            return;
        }
        at.emplace(object, out.size());
        out.push_back(shown);
    };
    const Rect whole = screenRectOf(mapping);

    for (Camera* camera : camerasInDrawOrder(engine)) {
        const Rect viewport = intersect(camera->pixelRect(), whole);
        for (SpriteRenderer* r : camera->drawList()) {
            const Rect seen = intersect(spriteScreenRect(*camera, *r), viewport);
            if (!empty(seen))
                add(&r->object(), seen);
        }
    }
    if (EventSystem* events = eventSystemOf(engine)) {
        events->forEachWidget([&](const WidgetView& w) {
            const Image* image = w.rect->linkedImage();
            const Text* text = w.rect->linkedText();
            const Button* button = w.rect->linkedButton();
            const bool shows = (image && image->enabled()) ||
                               (text && text->enabled() && !text->text.empty()) ||
                               (button && button->enabled());
            if (!shows)
                return;
            const Rect seen = intersect(intersect(w.screen, w.clip), whole);
            if (empty(seen))
                return;
            add(w.object, seen);
            ShownObject& s = out[at[w.object]];
            if (text && text->enabled())
                s.text = text->text;
            if (button && button->enabled())
                s.interactable = button->interactable;
        });
    }
    return out;
}

} // namespace platform::sdl
