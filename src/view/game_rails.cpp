#include "view/game_rails.h"

#include <algorithm>
#include <cmath>

#include "platform/base/contract.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

using namespace platform;

namespace {

/// A part placed at a point of its bar (not stretched along it): the parts a rail stacks.
bool pointAnchored(const RectTransform& rect) {
    return rect.anchorMin == rect.anchorMax;
}

} // namespace

void GameRails::start() {
    saved_.clear();
    for (SceneObject* bar : {header.get(), footer.get()}) {
        const auto keep = [this](SceneObject& o) {
            if (auto* r = o.get<RectTransform>())
                saved_.push_back({r, r->anchorMin, r->anchorMax, r->pivot, r->anchoredPosition,
                                  r->sizeDelta, o.localScale()});
        };
        keep(*bar);
        for (int k = 0; k < bar->childCount(); ++k)
            keep(*bar->child(k));
    }
    apply();
}

float GameRails::partScale(const SceneObject& part, const Placement& placed,
                           float pixelsPerUnit) const {
    const float perMm = device().pixelsPerMillimetre();
    float scale = 1.0f;
    // Whole interface units, rounded up: a part grown to them is never a hair short.
    const auto grow = [&](float units, float leastMm) {
        if (units > 0.0f)
            scale = std::max(scale, std::ceil(leastMm * perMm / pixelsPerUnit) / units);
    };
    if (part.get<Button>())
        grow(std::min(placed.sizeDelta.x, placed.sizeDelta.y), minTargetMillimetres);
    std::vector<const SceneObject*> below{&part};
    while (!below.empty()) {
        const SceneObject* o = below.back();
        below.pop_back();
        if (const Text* text = o->get<Text>())
            grow(text->fontSize, minTextMillimetres);
        for (int k = 0; k < o->childCount(); ++k)
            below.push_back(o->child(k));
    }
    return scale;
}

bool GameRails::needsRail(const SceneObject& bar, float pixelsPerUnit) const {
    for (const Placement& p : saved_)
        if (p.rect->object().parent() == &bar &&
            partScale(p.rect->object(), p, pixelsPerUnit) > 1.0f)
            return true;
    return false;
}

void GameRails::apply() {
    const ScreenSize screen = device().screenSize();
    if (screen.width <= 0 || screen.height <= 0 || saved_.empty())
        return;
    const float unit = Canvas::scaleFactorFor(screen); // Screen pixels per interface unit.
    // Upright, the bars span the screen's width and a taller screen gives them more units:
    // only a screen wider than tall needs the rails.
    const bool rails =
        screen.width > screen.height && (needsRail(*header, unit) || needsRail(*footer, unit));
    if (rails) {
        layRail(*header, 0.0f, unit);
        layRail(*footer, 1.0f, unit);
    } else if (railed_) {
        restore();
    }
    railed_ = rails;
}

void GameRails::layRail(SceneObject& bar, float side, float pixelsPerUnit) {
    // The parts as the scene sized them, stacked down the rail in their order, centred.
    float width = 0.0f, height = 0.0f;
    int parts = 0;
    for (const Placement& p : saved_) {
        SceneObject& part = p.rect->object();
        if (part.parent() != &bar || !pointAnchored(*p.rect) || !part.activeSelf())
            continue;
        const float s = partScale(part, p, pixelsPerUnit);
        width = std::max(width, p.sizeDelta.x * s);
        height += p.sizeDelta.y * s;
        ++parts;
    }
    height += spacing * static_cast<float>(std::max(parts - 1, 0));

    RectTransform& rail = *bar.get<RectTransform>();
    rail.anchorMin = {side, 0.0f};
    rail.anchorMax = {side, 1.0f};
    rail.pivot = {side, 0.5f};
    rail.anchoredPosition = {};
    rail.sizeDelta = {width + 2.0f * margin, 0.0f};

    float y = height / 2.0f; // The top of the next part, from the rail's centre.
    for (const Placement& p : saved_) {
        SceneObject& part = p.rect->object();
        if (part.parent() != &bar || !pointAnchored(*p.rect) || !part.activeSelf())
            continue;
        const float s = partScale(part, p, pixelsPerUnit);
        const float h = p.sizeDelta.y * s;
        p.rect->anchorMin = p.rect->anchorMax = {0.5f, 0.5f};
        p.rect->pivot = {0.5f, 0.5f};
        p.rect->anchoredPosition = {0.0f, y - h / 2.0f};
        part.setLocalScale({p.scale.x * s, p.scale.y * s, p.scale.z});
        y -= h + spacing;
    }
}

void GameRails::restore() {
    for (const Placement& p : saved_) {
        p.rect->anchorMin = p.anchorMin;
        p.rect->anchorMax = p.anchorMax;
        p.rect->pivot = p.pivot;
        p.rect->anchoredPosition = p.anchoredPosition;
        p.rect->sizeDelta = p.sizeDelta;
        p.rect->object().setLocalScale(p.scale);
    }
}

void GameRails::describe(TypeBuilder<GameRails>& t) {
    t.required("header", &GameRails::header, with<RectTransform>())
        .required("footer", &GameRails::footer, with<RectTransform>())
        .field("minTargetMillimetres", &GameRails::minTargetMillimetres)
        .field("minTextMillimetres", &GameRails::minTextMillimetres)
        .field("spacing", &GameRails::spacing)
        .field("margin", &GameRails::margin);
}
