#include "menu/level_grid.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

using namespace platform;

float LevelGrid::lineHeight(const std::vector<ObjectRef>& parts) {
    float height = 0.0f;
    for (const ObjectRef& part : parts)
        if (const SceneObject* o = part.get())
            height = std::max(height, o->get<RectTransform>()->sizeDelta.y);
    return height;
}

Rect LevelGrid::listArea(Vec2 canvas, float headerScale) const {
    const float top =
        canvas.y / 2.0f - margin - 2.0f * gap * headerScale - lineHeight(header) * headerScale;
    // Twice the card's margin inside its sides and foot, clear of its border, and above the
    // footer's line.
    const float footerLine =
        footer.empty() ? 0.0f : 2.0f * gap * headerScale + lineHeight(footer) * headerScale;
    const float bottom = -canvas.y / 2.0f + 3.0f * margin + footerLine;
    const float across = canvas.x - 6.0f * margin;
    return {-across / 2.0f, bottom, across, std::max(top - bottom, 0.0f)};
}

void LevelGrid::awake() {
    // Read before any start step, since Home may build the list in its own; the scene's
    // contract, checked before the start steps, reports rows that lack the layout.
    const SceneObject* content = rows.get();
    if (const auto* layout = content ? content->get<VerticalLayoutGroup>() : nullptr) {
        spacing_ = layout->spacing;
        paddingTop_ = layout->padding.top;
        paddingBottom_ = layout->padding.bottom;
    }
}

void LevelGrid::start() {
    saved_.clear();
    const auto keep = [this](SceneObject* o) {
        if (RectTransform* r = o ? o->get<RectTransform>() : nullptr)
            saved_.push_back({r, r->anchoredPosition, r->sizeDelta, o->localScale()});
    };
    keep(card.get());
    keep(world.get());
    for (const ObjectRef& part : header)
        keep(part.get());
    for (const ObjectRef& part : below)
        keep(part.get());
    for (const ObjectRef& part : footer)
        keep(part.get());
    started_ = true;
    applied_ = {};
    apply();
}

LevelGrid::Geometry LevelGrid::geometry() const {
    Geometry g;
    const ScreenSize screen = device().screenSize();
    if (screen.width <= screen.height || screen.height <= 0)
        return g;
    g.wide = true;
    const float unit = Canvas::scaleFactorFor(screen); // Screen pixels per interface unit.
    const float perMm = device().pixelsPerMillimetre();
    const ThumbFloor floor{minTargetMillimetres, minTextMillimetres};
    for (const auto* parts : {&header, &below, &footer})
        for (const ObjectRef& part : *parts)
            if (const SceneObject* o = part.get())
                g.headerScale = std::max(g.headerScale, leastScale(*o, unit, perMm, floor));

    const SceneObject& cell = row->entry(0);
    const float cellWidth = cell.get<RectTransform>()->rect().width;
    const float least = std::max(leastScale(cell, unit, perMm, floor),
                                 std::ceil(minCellMillimetres * perMm / unit) / cellWidth);
    const Vec2 canvas = Canvas::sizeFor(screen);
    const Rect area = listArea(canvas, g.headerScale);
    const float across = area.width;
    g.columns =
        std::clamp(static_cast<int>(across / (columnPitch * least)), 3, std::max(3, maxColumns));
    // Grown alike to fill the width, but no more than leaves two rows in view; never past
    // three columns' fill, where a narrow screen cannot hold three cells of the least size.
    const float rowPitch = row->get<RectTransform>()->sizeDelta.y + spacing_;
    const float twoRows = area.height / (2.0f * rowPitch);
    g.cellScale =
        std::min(across / (static_cast<float>(g.columns) * columnPitch), std::max(least, twoRows));
    return g;
}

void LevelGrid::apply() {
    if (!started_)
        return;
    const Geometry g = geometry();
    if (g == applied_)
        return;
    if (g.wide)
        layWide(g);
    else
        restore();
    auto& layout = *rows->get<VerticalLayoutGroup>();
    // The layout stacks the rows by their rects, scales not counted, and each row is scaled
    // about its centre: the spaces make up the difference, so the rows' drawn rects stand
    // spacing × scale apart and the padding × scale from the content's ends.
    const float rowHeight = row->get<RectTransform>()->sizeDelta.y;
    const float grown = rowHeight * (g.cellScale - 1.0f);
    layout.spacing = spacing_ * g.cellScale + grown;
    layout.padding.top = paddingTop_ * g.cellScale + grown / 2.0f;
    layout.padding.bottom = paddingBottom_ * g.cellScale + grown / 2.0f;
    for (int k = 0; k < rows->childCount(); ++k)
        placeRow(*rows->child(k), g);
    applied_ = g;
}

void LevelGrid::placeRow(SceneObject& line, const Geometry& g) const {
    auto& rect = *line.get<RectTransform>();
    rect.sizeDelta = {columnPitch * static_cast<float>(g.columns),
                      row->get<RectTransform>()->sizeDelta.y};
    line.setLocalScale({g.cellScale, g.cellScale, 1.0f});
    const float middle = static_cast<float>(line.childCount() - 1) / 2.0f;
    for (int c = 0; c < line.childCount(); ++c)
        line.child(c)->get<RectTransform>()->anchoredPosition = {
            (static_cast<float>(c) - middle) * columnPitch, 0.0f};
}

void LevelGrid::placeLine(const std::vector<ObjectRef>& parts, float y, float scale) const {
    float across = 0.0f;
    int count = 0;
    for (const ObjectRef& part : parts)
        if (const SceneObject* o = part.get()) {
            across += o->get<RectTransform>()->sizeDelta.x * scale;
            ++count;
        }
    across += gap * scale * static_cast<float>(std::max(count - 1, 0));
    float x = -across / 2.0f;
    for (const ObjectRef& part : parts) {
        SceneObject* o = part.get();
        if (!o)
            continue;
        RectTransform& r = *o->get<RectTransform>();
        const Vec2 size = r.sizeDelta * scale;
        r.anchoredPosition = {x + r.pivot.x * size.x, y + (r.pivot.y - 0.5f) * size.y};
        const Vec3 s = o->localScale();
        o->setLocalScale({s.x * scale, s.y * scale, s.z});
        x += size.x + gap * scale;
    }
}

void LevelGrid::layWide(const Geometry& g) {
    const Vec2 canvas = Canvas::sizeFor(device().screenSize());
    const float hs = g.headerScale;
    restore(); // Every part from where the scene placed it.

    RectTransform& panel = *card->get<RectTransform>();
    panel.anchoredPosition = {};
    panel.sizeDelta = {canvas.x - 2.0f * margin, canvas.y - 2.0f * margin};

    // The header along the card's top, the footer along its foot.
    placeLine(header, canvas.y / 2.0f - margin - gap * hs - lineHeight(header) * hs / 2.0f, hs);
    placeLine(footer, -canvas.y / 2.0f + margin + gap * hs + lineHeight(footer) * hs / 2.0f, hs);

    // The list fills the rest of the card; the sayings over it keep their distance from its
    // nearer edge, grown like the header.
    RectTransform& view = *world->get<RectTransform>();
    const Rect upright{view.anchoredPosition.x - view.sizeDelta.x / 2.0f,
                       view.anchoredPosition.y - view.sizeDelta.y / 2.0f, view.sizeDelta.x,
                       view.sizeDelta.y};
    const Rect area = listArea(canvas, hs);
    view.anchoredPosition = {area.x + area.width / 2.0f, area.y + area.height / 2.0f};
    view.sizeDelta = {area.width, area.height};
    for (const ObjectRef& part : below) {
        SceneObject* o = part.get();
        if (!o)
            continue;
        RectTransform& r = *o->get<RectTransform>();
        const float y = r.anchoredPosition.y;
        const bool nearTop = y > upright.y + upright.height / 2.0f;
        r.anchoredPosition.y = nearTop
                                   ? area.y + area.height - (upright.y + upright.height - y) * hs
                                   : area.y + (y - upright.y) * hs;
        const Vec3 s = o->localScale();
        o->setLocalScale({s.x * hs, s.y * hs, s.z});
    }
}

void LevelGrid::restore() {
    for (const Saved& s : saved_) {
        s.rect->anchoredPosition = s.position;
        s.rect->sizeDelta = s.size;
        s.rect->object().setLocalScale(s.scale);
    }
}

void LevelGrid::describe(TypeBuilder<LevelGrid>& t) {
    t.required("card", &LevelGrid::card, with<RectTransform>())
        .required("world", &LevelGrid::world, with<RectTransform>())
        .required("rows", &LevelGrid::rows, with<VerticalLayoutGroup>())
        .required("row", &LevelGrid::row, childrenWith<RectTransform>(1))
        .field("header", &LevelGrid::header)
        .field("below", &LevelGrid::below)
        .field("footer", &LevelGrid::footer)
        .field("columnPitch", &LevelGrid::columnPitch)
        .field("maxColumns", &LevelGrid::maxColumns)
        .field("minCellMillimetres", &LevelGrid::minCellMillimetres)
        .field("minTargetMillimetres", &LevelGrid::minTargetMillimetres)
        .field("minTextMillimetres", &LevelGrid::minTextMillimetres)
        .field("margin", &LevelGrid::margin)
        .field("gap", &LevelGrid::gap);
}
