#include "game/picture_layout.h"

#include <algorithm>
#include <cmath>

#include "game/names.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/ui/rect_transform.h"
#include "platform/world/camera.h"
#include "platform/world/physics.h"
#include "platform/world/sprite_renderer.h"

using namespace platform;

namespace {

constexpr float kPictureUnitsWide = 720.0f; // Reference units across a picture's artwork.
constexpr float kPictureUnitsHigh = 700.0f;
constexpr float kUnitsPerWorldUnit = 100.0f;
constexpr float kInFront = 1.0f; // World units between a picture and what is placed on it.

/// The height of the largest rectangle of `aspect` in a cell; 0 for an empty cell.
float fittedHeight(float cellWidth, float cellHeight, float aspect) {
    // The tighter of the two limits wins; a gap wider than the area makes a cell size negative,
    // which ends as 0.
    return std::max(0.0f, std::min(cellHeight, cellWidth / aspect));
}

Camera* cameraNamed(Engine& engine, std::string_view name) {
    SceneObject* o = engine.scene().find(name);
    return o ? o->get<Camera>() : nullptr;
}

/// A picture's drawn rectangle in the world.
Bounds pictureBounds(const SceneObject& picture) {
    // A renderer without a sprite has no drawn size to offer, so the collider is tried next.
    if (const auto* r = picture.get<SpriteRenderer>(); r && r->sprite)
        return r->bounds();
    if (const auto* c = picture.get<BoxCollider2D>())
        return c->bounds();
    // Half sizes, 3.6 by 3.5 world units.
    return {picture.position(),
            {kPictureUnitsWide / kUnitsPerWorldUnit / 2, kPictureUnitsHigh / kUnitsPerWorldUnit / 2,
             0}};
}

} // namespace

PictureSlots fitPictures(const Rect& area, float aspect, float gap) {
    // Written as a negated test so that NaN is caught too; the aspect is a divisor below.
    if (!(aspect > 0.0f) || !std::isfinite(aspect))
        aspect = 1.0f;
    const float w = std::max(area.width, 0.0f);
    const float h = std::max(area.height, 0.0f);
    gap = std::max(gap, 0.0f);

    // For a 720 x 1000 area, aspect 1.028 and gap 12, stacked is min(494, 700.4) = 494 and side is
    // about 344, so the pictures go one above the other, each 507 x 494.
    const float stacked = fittedHeight(w, (h - gap) / 2, aspect);
    const float side = fittedHeight((w - gap) / 2, h, aspect);
    PictureSlots s;
    s.sideBySide = side > stacked;
    // Whole pixels, so each picture's edges fall on the pixel grid.
    const float ph = std::max(1.0f, std::floor(s.sideBySide ? side : stacked));
    // Taken from the already floored height, so the shape stays within a pixel of the aspect.
    const float pw = std::max(1.0f, std::floor(ph * aspect));
    // Centred; pictures grown to their least size in an area too small start at its corner.
    const auto centred = [](float start, float room, float used) {
        return std::round(start + std::max(room - used, 0.0f) / 2);
    };
    if (s.sideBySide) {
        const float x = centred(area.x, w, 2 * pw + gap);
        const float y = centred(area.y, h, ph);
        s.upper = {x, y, pw, ph};
        s.lower = {x + pw + std::round(gap), y, pw, ph};
    } else {
        const float x = centred(area.x, w, pw);
        const float y = centred(area.y, h, 2 * ph + gap);
        // Screen y grows upwards, so the lower picture takes the pair's start and the upper one is
        // stacked on it.
        s.lower = {x, y, pw, ph};
        s.upper = {x, y + ph + std::round(gap), pw, ph};
    }
    return s;
}

Vec3 pointOnPicture(const SceneObject& picture, float x, float y) {
    const Bounds b = pictureBounds(picture);
    const Vec3 lo = b.min(), hi = b.max();
    // Artwork y runs down while world y runs up, hence the subtraction from the top edge. On a 7.2
    // x 7 picture centred at the origin, (180, 175) lands on (-1.8, 1.75).
    return {lo.x + (hi.x - lo.x) * (x / kPictureUnitsWide),
            hi.y - (hi.y - lo.y) * (y / kPictureUnitsHigh), b.center.z - kInFront};
}

Camera* pictureCameraAt(Engine& engine, Vec2 screen) {
    for (std::string_view name : {names::kCamera1, names::kCamera2})
        if (Camera* camera = cameraNamed(engine, name);
            camera && camera->isActiveAndEnabled() && camera->pixelRect().contains(screen))
            return camera;
    return nullptr;
}

PictureBand pictureBand(Engine& engine) {
    const ScreenSize screen = engine.device().screenSize();
    PictureBand band{0, static_cast<float>(screen.height)};
    // The first camera found replaces the whole-screen default; merged through min and max, that
    // default would never shrink.
    bool first = true;
    for (std::string_view name : {names::kCamera1, names::kCamera2}) {
        const Camera* c = cameraNamed(engine, name);
        if (!c)
            continue;
        const Rect r = c->pixelRect();
        band.bottom = first ? r.y : std::min(band.bottom, r.y);
        band.top = first ? r.y + r.height : std::max(band.top, r.y + r.height);
        first = false;
    }
    return band;
}

void PictureLayout::apply() {
    const ScreenSize screen = device().screenSize();
    if (screen.width <= 0 || screen.height <= 0)
        return;
    const auto width = static_cast<float>(screen.width);
    const auto height = static_cast<float>(screen.height);
    const float unit = Canvas::scaleFactorFor(screen); // Screen pixels per interface unit.

    // Between the header's lower edge and the footer's upper edge, less the margins; or, where
    // the bars stand as rails beside the pictures (taller than wide), between the rails.
    const Rect h = rectOf(*header)->screenRect();
    const Rect f = rectOf(*footer)->screenRect();
    const float m = std::max(margin, 0.0f) * unit;
    Rect area;
    if (h.height > h.width) {
        const float left = std::clamp(h.x + h.width, 0.0f, width);
        const float right = std::clamp(f.x, left, width);
        area = {left + m, m, std::max(right - left - 2 * m, 0.0f), std::max(height - 2 * m, 0.0f)};
    } else {
        const float top = std::clamp(h.y, 0.0f, height);
        const float bottom = std::clamp(f.y + f.height, 0.0f, top);
        area = {m, bottom + m, std::max(width - 2 * m, 0.0f), std::max(top - bottom - 2 * m, 0.0f)};
    }
    slots_ = fitPictures(area, viewAspect, gap * unit);

    const struct {
        std::string_view camera;
        const Rect& slot;
    } views[] = {{names::kCamera1, slots_.upper}, {names::kCamera2, slots_.lower}};
    for (const auto& v : views)
        need<Camera>(v.camera).rect = {v.slot.x / width, v.slot.y / height, v.slot.width / width,
                                       v.slot.height / height};
    coverWithBackdrop();
}

void PictureLayout::coverWithBackdrop() {
    SpriteRenderer& r = *backdrop;
    Camera* main = mainCamera(engine());
    if (!r.sprite || !main)
        return; // A missing sprite is the asset lookup's to say.
    const Bounds own = r.spriteBounds();
    const float w = own.size().x, h = own.size().y;
    if (!(w > 0.0f) || !(h > 0.0f))
        return;
    // Keeps the sprite's shape and covers the view: what reaches past it is not seen.
    const float viewHeight = 2.0f * std::fabs(main->orthographicSize);
    const float viewWidth = viewHeight * main->aspect();
    const float s = std::max(viewWidth / w, viewHeight / h);
    r.setSize({w * s, h * s});
    const Vec3 at = main->object().position();
    SceneObject& o = r.object();
    o.setPosition({at.x, at.y, o.position().z});
}

void PictureLayout::describe(TypeBuilder<PictureLayout>& t) {
    t.required("header", &PictureLayout::header, with<RectTransform>())
        .required("footer", &PictureLayout::footer, with<RectTransform>())
        .required("backdrop", &PictureLayout::backdrop)
        .field("margin", &PictureLayout::margin)
        .field("gap", &PictureLayout::gap)
        .field("viewAspect", &PictureLayout::viewAspect)
        .needs<Camera>(names::kCamera1)
        .needs<Camera>(names::kCamera2);
}
