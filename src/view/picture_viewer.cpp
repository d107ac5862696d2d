#include "view/picture_viewer.h"

#include <algorithm>
#include <string>

#include "game/difference_table.h"
#include "keys/store_keys.h"
#include "platform/base/contract.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/type_registry.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "platform/world/camera.h"
#include "platform/world/physics.h"
#include "platform/world/sprite_renderer.h"
#include "view/drag_cam.h"
#include "view/object_scalling.h"
#include "view/pinch_zoom.h"
#include "view/view_names.h"

using namespace platform;

namespace {

constexpr float kPictureUnitsWide = 720.0f; // The difference table's picture frame.
constexpr float kPictureUnitsHigh = 700.0f;
constexpr float kInFront = 0.01f;          // World units a difference lies before its picture.
constexpr float kMinDifferenceSide = 0.5f; // World units: a small difference is still a target.
constexpr float kCaptionThumbnail = 0.95f; // World units: the caption's difference thumbnails.
constexpr float kMargin = 0.03f;       // Of the screen's height: around the picture and the column.
constexpr float kCaptionAspect = 2.5f; // The caption strip's width over its height, its row whole.
constexpr const char* kTouchHelp =
    "Pinch to zoom, double-tap to reset.\nTap a circle, then pinch to enlarge it.";
constexpr const char* kMouseHelp =
    "Scroll to zoom, double-click to reset.\nClick a circle, then ctrl + scroll to enlarge it.";

void showObject(const ObjectRef& ref, bool shown) {
    if (SceneObject* o = ref.get())
        o->setActive(shown);
}

/// Scales `o` so that its sprite fits a square of `side` world units at scale 1 of its parent.
void fitSprite(SceneObject& o, float side) {
    const auto* r = o.get<SpriteRenderer>();
    // A missing renderer counts as size zero and leads to scale 1 below.
    const Vec3 size = r ? r->spriteBounds().size() : Vec3{};
    const float longest = std::max(size.x, size.y);
    // The longer side decides: a sprite 1.9 by 1.0 for side 0.95 gets scale 0.5 and becomes 0.95
    // by 0.5.
    const float s = longest > 0 ? side / longest : 1.0f;
    o.setLocalScale({s, s, 1});
}

} // namespace

// --- opening and closing -----------------------------------------------------------------

void PictureViewer::ShowPicture(std::int32_t shownLevel) {
    const DifferenceRow* row = differenceRow(shownLevel);
    const Sprite background =
        row ? assets().loadSprite("bg/" + std::to_string(shownLevel)) : Sprite{};
    if (!background) {
        engine().diagnoseOnce("the picture viewer has no picture of level " +
                              std::to_string(shownLevel));
        return;
    }
    const std::string folder = "obj/" + std::to_string(shownLevel);
    const std::vector<Sprite> differences =
        assets().countSprites(folder) > 0 ? assets().loadAll(folder) : std::vector<Sprite>{};

    // The menu screens go while the viewer shows: the picture lies in the world, under every
    // interface card.
    if (!open()) {
        if (!captionRest_)
            captionRest_ = caption->object().position();
        hidden_.clear();
        for (int k = 0; k < menus->childCount(); ++k) {
            SceneObject& child = menus->entry(k);
            const bool kept =
                std::any_of(keepShown.begin(), keepShown.end(),
                            [&child](const ObjectRef& r) { return r.get() == &child; });
            if (child.activeSelf() && !kept) {
                child.setActive(false);
                hidden_.push_back(child.ref());
            }
        }
    }
    level = shownLevel;
    Camera* main = mainCamera(engine());
    if (const RectTransform* bar = screenBar(); !rest_ && main && bar)
        rest_ = Rest{main->orthographicSize,
                     main->object().position(),
                     backdrop().position(),
                     captionCamera().rect,
                     bar->anchorMin,
                     bar->anchorMax,
                     bar->pivot,
                     bar->anchoredPosition};
    showObject(world, true);
    showObject(screen, true);
    title->get<Text>()->text = "LEVEL " + std::to_string(level);
    picture->object().get<SpriteRenderer>()->sprite = background;
    placeDifferences(differences);
    fillCaption(differences);
    resetView();
    showHelp();
    layOut();
}

void PictureViewer::CloseButton() {
    if (!open())
        return;
    restoreLayout();
    rest_.reset(); // The main camera is the game's too: taken again at the next opening.
    resetView();
    showObject(screen, false);
    showObject(world, false);
    for (const ObjectRef& r : hidden_)
        showObject(r, true);
    hidden_.clear();
    level = 0;
}

bool PictureViewer::open() const {
    return world->activeSelf() && level > 0;
}

void PictureViewer::resetView() {
    scaler->selectedObject = nullptr;
    captionGesture_ = false;
    // A strip left on the stars would open the next level's viewer there.
    if (captionRest_)
        caption->settle(*captionRest_);
    PinchZoom& zoom = *picture;
    SceneObject& p = zoom.object();
    // As the zoom's own double tap does; before the zoom has started there is nothing to undo.
    if (SceneObject* wrapper = zoom.parentObject.get()) {
        wrapper->setLocalScale({1, 1, 1});
        wrapper->setPosition({-zoom.originalPos.x, -zoom.originalPos.y, zoom.originalPos.z});
        p.setPosition(zoom.originalPos);
    }
    for (int k = 0; k < p.childCount(); ++k)
        p.entry(k).setLocalScale({1, 1, 1});
}

// --- what it shows -------------------------------------------------------------------------

void PictureViewer::placeDifferences(const std::vector<Sprite>& sprites) {
    const DifferenceRow* row = differenceRow(level);
    TW_ASSERT(row, "the viewer opens only on a level of the difference table");
    SceneObject& p = picture->object();
    const Vec3 size = p.get<SpriteRenderer>()->spriteBounds().size();
    for (int k = 0; k < p.childCount(); ++k) {
        SceneObject& d = p.entry(k);
        const auto i = static_cast<std::size_t>(k);
        const bool used = k < kDifferencesPerLevel && i < sprites.size() && sprites[i];
        d.setActive(used);
        if (!used)
            continue;
        auto& renderer = *d.get<SpriteRenderer>();
        renderer.sprite = sprites[i];
        // A table point is a point of the picture's artwork, from its top-left corner.
        d.setLocalPosition({size.x * (static_cast<float>(row->x[i]) / kPictureUnitsWide - 0.5f),
                            size.y * (0.5f - static_cast<float>(row->y[i]) / kPictureUnitsHigh),
                            -kInFront});
        const Vec3 s = renderer.spriteBounds().size();
        d.get<BoxCollider>()->size = {std::max(s.x, kMinDifferenceSide),
                                      std::max(s.y, kMinDifferenceSide), 1};
    }
}

void PictureViewer::fillCaption(const std::vector<Sprite>& sprites) {
    for (int k = 0; k < captionDifferences->childCount(); ++k) {
        SceneObject& cell = captionDifferences->entry(k);
        const auto i = static_cast<std::size_t>(k);
        const bool used = i < sprites.size() && sprites[i];
        cell.setActive(used);
        if (!used)
            continue;
        auto& thumbnail = cell.part<SpriteRenderer>(view_names::kCaptionThumbnail);
        thumbnail.sprite = sprites[i];
        fitSprite(thumbnail.object(), kCaptionThumbnail);
    }
    const std::int32_t stars = store().getInt(keys::levelKey(keys::kLevelStarsPrefix, level));
    for (int k = 0; k < captionStars->childCount(); ++k)
        captionStars->entry(k).get<SpriteRenderer>()->sprite = k < stars ? starOn : starOff;
}

// --- every frame ---------------------------------------------------------------------------

void PictureViewer::update() {
    if (!open())
        return;
    if (input().backKeyDown()) {
        CloseButton();
        return;
    }
    routeGestures();
    showHelp();
    layOut();
}

SceneObject& PictureViewer::backdrop() const {
    return world->part<SpriteRenderer>(view_names::kViewerBackdrop).object();
}

RectTransform* PictureViewer::screenBar() const {
    return title->parent() ? title->parent()->get<RectTransform>() : nullptr;
}

void PictureViewer::layOut() {
    Camera* main = mainCamera(engine());
    RectTransform* bar = screenBar();
    const ScreenSize screen = device().screenSize();
    if (!rest_ || !main || !bar || screen.width <= 0 || screen.height <= 0)
        return;
    if (screen.width <= screen.height) {
        restoreLayout();
        return;
    }
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    const float margin = kMargin * h;
    // The bar at the top right, grown as its ThumbFit grows it (about that corner).
    const float unit = Canvas::scaleFactorFor(screen); // Screen pixels per interface unit.
    const float grown = leastScale(bar->object(), unit, device().pixelsPerMillimetre(), {});
    const Rect barRect = bar->rect();
    const float barWidth = barRect.width * grown * unit, barHeight = barRect.height * grown * unit;
    bar->anchorMin = bar->anchorMax = bar->pivot = {1.0f, 1.0f};
    bar->anchoredPosition = {-margin / unit, -margin / unit};

    // The picture: the full height less the margins, or less where the column needs the width.
    const Vec3 size = picture->object().get<SpriteRenderer>()->spriteBounds().size(); // World.
    if (size.x <= 0.0f || size.y <= 0.0f)
        return;
    const float aspect = size.x / size.y;
    const float pictureHigh = std::min(h - 2 * margin, (w - 3 * margin - barWidth) / aspect);
    const float pictureWide = pictureHigh * aspect;
    const float worldPerPixel = size.y / pictureHigh;
    main->orthographicSize = 0.5f * h * worldPerPixel;
    // The camera moves right so the picture lies at the left; the backdrop, fitted to the
    // scene's wider view, moves with it and so still covers the smaller one.
    const float shift = (0.5f * w - margin - 0.5f * pictureWide) * worldPerPixel;
    const Vec3 at = rest_->mainPosition, behind = rest_->backdropPosition;
    main->object().setPosition({at.x + shift, at.y, at.z});
    backdrop().setPosition({behind.x + shift, behind.y, behind.z});

    // The caption strip in the column under the bar, as wide as the column allows.
    const float column = w - 2 * margin - pictureWide - margin;
    const float below = h - 3 * margin - barHeight;
    const float stripHigh = std::max(0.0f, std::min(column / kCaptionAspect, below));
    const float stripWide = stripHigh * kCaptionAspect;
    const float left = w - margin - 0.5f * (column + stripWide);
    const float bottom = margin + 0.5f * (below - stripHigh);
    captionCamera().rect = {left / w, bottom / h, stripWide / w, stripHigh / h};
}

void PictureViewer::restoreLayout() {
    Camera* main = mainCamera(engine());
    RectTransform* bar = screenBar();
    if (!rest_ || !main || !bar)
        return;
    main->orthographicSize = rest_->mainSize;
    main->object().setPosition(rest_->mainPosition);
    backdrop().setPosition(rest_->backdropPosition);
    captionCamera().rect = rest_->captionViewport;
    bar->anchorMin = rest_->barAnchorMin;
    bar->anchorMax = rest_->barAnchorMax;
    bar->pivot = rest_->barPivot;
    bar->anchoredPosition = rest_->barPosition;
}

void PictureViewer::showHelp() {
    // Named in the gestures of the device in the player's hands; on the desktop ctrl + wheel
    // is a two-finger pinch, which a selected difference follows.
    auto& line = *help->get<Text>();
    const char* wanted = input().touchScreen() ? kTouchHelp : kMouseHelp;
    if (line.text != wanted)
        line.text = wanted;
}

Camera& PictureViewer::captionCamera() const {
    return *caption->object().get<Camera>();
}

void PictureViewer::routeGestures() {
    const Input& in = input();
    ObjectScalling& s = *scaler;
    if (in.getMouseButtonDown(0)) {
        const Vec2 p = in.mousePosition();
        captionGesture_ = captionCamera().pixelRect().contains(p);
        // A press on the picture beside every difference lets go of the selected one.
        if (!captionGesture_)
            if (Camera* main = mainCamera(engine())) {
                const Ray ray = main->screenPointToRay(p);
                if (!raycast3D(engine(), ray.origin, ray.direction, kUnlimited,
                               kDefaultRaycastLayers))
                    s.selectedObject = nullptr;
            }
    }
    // A double tap puts everything back, the differences too, also while one is selected
    // (when the zoom itself does not take the tap).
    if (in.touchCount() == 1 && in.getTouch(0).phase == TouchPhase::Began &&
        in.getTouch(0).tapCount == 2 && !captionGesture_)
        resetView();

    // The caption takes only the presses in its own view, and glides to its rest whatever
    // gesture follows.
    const bool selected = static_cast<bool>(s.selectedObject);
    s.setEnabled(!captionGesture_);
    // With a difference selected, two fingers enlarge it alone.
    PinchZoom& zoom = *picture;
    zoom.setEnabled(!captionGesture_ && !selected);

    for (int k = 0; k < zoom.object().childCount(); ++k) {
        SceneObject& d = zoom.object().entry(k);
        d.part<SpriteRenderer>(view_names::kDifferenceRing).sprite =
            selected && s.selectedObject.get() == &d ? selectedMarker : marker;
    }
}

void PictureViewer::describe(TypeBuilder<PictureViewer>& t) {
    t.required("screen", &PictureViewer::screen)
        .required("world", &PictureViewer::world,
                  childWith<SpriteRenderer>(view_names::kViewerBackdrop))
        .required("menus", &PictureViewer::menus)
        .field("keepShown", &PictureViewer::keepShown)
        .required(
            "picture", &PictureViewer::picture,
            allOf({with<SpriteRenderer>(),
                   eachChild(allOf({with<SpriteRenderer>(), with<BoxCollider>(),
                                    childWith<SpriteRenderer>(view_names::kDifferenceRing)}))}))
        .required("scaler", &PictureViewer::scaler)
        .required("caption", &PictureViewer::caption, with<Camera>())
        .required("captionDifferences", &PictureViewer::captionDifferences,
                  eachChild(childWith<SpriteRenderer>(view_names::kCaptionThumbnail)))
        .required("captionStars", &PictureViewer::captionStars, eachChild(with<SpriteRenderer>()))
        .required("title", &PictureViewer::title, with<Text>())
        .required("help", &PictureViewer::help, with<Text>())
        .field("marker", &PictureViewer::marker)
        .field("selectedMarker", &PictureViewer::selectedMarker)
        .field("starOn", &PictureViewer::starOn)
        .field("starOff", &PictureViewer::starOff)
        .method("ShowPicture", &PictureViewer::ShowPicture)
        .method("CloseButton", &PictureViewer::CloseButton);
}
