#include "platform/ui/layout_group.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/ui/event_system.h"

namespace platform {

// Parses into a local, so `out` keeps its old value when any side is refused. On success all four
// sides are replaced: a side the object omits becomes 0, whatever `out` held before.
bool readField(const nlohmann::json& j, Padding& out, LoadContext& ctx, std::string& error) {
    if (!j.is_object()) {
        error = "expected padding {\"left\", \"right\", \"top\", \"bottom\"}, got " + j.dump();
        return false;
    }
    Padding result;
    for (const auto& [key, value] : j.items()) {
        float* side = key == "left"     ? &result.left
                      : key == "right"  ? &result.right
                      : key == "top"    ? &result.top
                      : key == "bottom" ? &result.bottom
                                        : nullptr;
        if (!side) {
            error = "unknown side '" + key + "' in a padding (left, right, top, bottom)";
            return false;
        }
        if (!readField(value, *side, ctx, error))
            return false;
    }
    out = result;
    return true;
}

namespace {

/// The active children with a RectTransform, in sibling order.
std::vector<RectTransform*> laidOutChildren(const SceneObject& object) {
    std::vector<RectTransform*> out;
    out.reserve(static_cast<std::size_t>(object.childCount()));
    for (int k = 0; k < object.childCount(); ++k) {
        SceneObject* child = object.child(k);
        // A skipped child takes no cell or row, so the siblings after it close up the gap.
        if (!child->activeSelf() || child->destroyed())
            continue;
        if (auto* rect = rectOf(*child))
            out.push_back(rect);
    }
    return out;
}

/// Puts `child` with `size` at `topLeft`, measured from the group's top-left corner (x right,
/// y down), by anchoring it to that corner.
void placeFromTopLeft(RectTransform& child, Vec2 topLeft, Vec2 size) {
    // The y axis points up, so the top-left corner is (0, 1). With both anchors on one point their
    // span is zero, and sizeDelta is then the full size whatever the parent measures.
    child.anchorMin = {0, 1};
    child.anchorMax = {0, 1};
    child.sizeDelta = size;
    // Converts a y-down corner to the y-up position of the pivot. For topLeft (10, 20), size (100,
    // 50) and a centred pivot: x = 10 + 50 = 60, y = -(20 + 25) = -45.
    child.anchoredPosition = {topLeft.x + child.pivot.x * size.x,
                              -(topLeft.y + (1.0f - child.pivot.y) * size.y)};
}

/// The settings every layout group has, under the same names.
template <class T>
void describeCommon(TypeBuilder<T>& t) {
    // The members are inherited, so &T::padding is a pointer to a member of LayoutGroup, not of T;
    // the value type is therefore spelled out, unlike for the fields a group declares itself.
    t.template field<Padding>("padding", &T::padding)
        .template field<Alignment>("childAlignment", &T::childAlignment)
        .template field<bool>("fitWidth", &T::fitWidth)
        .template field<bool>("fitHeight", &T::fitHeight);
}

} // namespace

void LayoutGroup::onAttached() {
    if (EventSystem* events = eventSystemOf(engine()))
        events->addLayoutGroup(*this);
}

void LayoutGroup::onDetached() {
    if (EventSystem* events = eventSystemOf(engine()))
        events->removeLayoutGroup(*this);
}

RectTransform* LayoutGroup::ownRect() {
    RectTransform* rect = rectOf(object());
    if (!rect)
        engine().diagnoseOnce("'" + object().path() +
                              "' has no RectTransform for its layout group, which does nothing");
    return rect;
}

// --- GridLayoutGroup ---------------------------------------------------------------------------

GridLayoutGroup::GridLayoutGroup() = default;

void GridLayoutGroup::layoutChildren() {
    RectTransform* own = ownRect();
    if (!own)
        return;
    const std::vector<RectTransform*> children = laidOutChildren(object());
    const int count = static_cast<int>(children.size());
    const Vec2 step = cellSize + spacing;

    int columns = constraintCount;
    if (columns <= 0) {
        const float inner = own->rect().width - padding.left - padding.right;
        // n columns need n cells but only n - 1 gaps, so one extra gap is added before dividing by
        // the step. With inner width 430, cells of 100 and spacing 10: (430 + 10) / 110 = 4. A
        // step of zero or less cannot be divided by and gives one column.
        columns = step.x > 0 ? static_cast<int>(std::floor((inner + spacing.x) / step.x)) : 1;
    }
    // A rect narrower than one cell yields 0 or less above; at least 1 is needed because `columns`
    // is a divisor below.
    columns = std::max(columns, 1);
    // A single row that is not full is aligned by the cells it has: 2 children in 5 columns form a
    // block 2 cells wide.
    const int usedColumns = std::min(columns, count);
    // Rounds up so a partly filled last row counts: 7 children in 3 columns give (7 + 2) / 3 = 3
    // rows.
    const int rows = count == 0 ? 0 : (count + columns - 1) / columns;
    const Vec2 block{usedColumns > 0 ? usedColumns * cellSize.x + (usedColumns - 1) * spacing.x
                                     : 0.0f,
                     rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0.0f};
    if (fitWidth)
        own->setSizeAlong(0, padding.left + block.x + padding.right);
    if (fitHeight)
        own->setSizeAlong(1, padding.top + block.y + padding.bottom);

    // Read after the fitting above, which may have changed the size; the free space must come from
    // the new one.
    const Rect r = own->rect();
    // Negative when the block is larger than the room inside the padding; centred content then
    // sticks out equally on both sides.
    const Vec2 free{r.width - padding.left - padding.right - block.x,
                    r.height - padding.top - padding.bottom - block.y};
    const Vec2 start{padding.left + free.x * childAlignment.leftShare(),
                     padding.top + free.y * childAlignment.topShare()};
    for (int k = 0; k < count; ++k) {
        const Vec2 cell{start.x + static_cast<float>(k % columns) * step.x,
                        start.y + static_cast<float>(k / columns) * step.y};
        placeFromTopLeft(*children[static_cast<std::size_t>(k)], cell, cellSize);
    }
}

void GridLayoutGroup::describe(TypeBuilder<GridLayoutGroup>& t) {
    t.field("cellSize", &GridLayoutGroup::cellSize)
        .field("spacing", &GridLayoutGroup::spacing)
        .field("constraintCount", &GridLayoutGroup::constraintCount);
    describeCommon(t);
}

// --- VerticalLayoutGroup -----------------------------------------------------------------------

VerticalLayoutGroup::VerticalLayoutGroup() {
    childAlignment = {Alignment::Horizontal::Center, Alignment::Vertical::Top};
}

void VerticalLayoutGroup::layoutChildren() {
    RectTransform* own = ownRect();
    if (!own)
        return;
    const std::vector<RectTransform*> children = laidOutChildren(object());
    // Sizes are taken before the group resizes itself, because a child with stretched anchors
    // would change along with it. Placement then pins each child to these sizes.
    std::vector<Vec2> sizes;
    sizes.reserve(children.size());
    float blockHeight = 0, blockWidth = 0;
    for (RectTransform* child : children) {
        const Rect r = child->rect();
        sizes.push_back({r.width, r.height});
        blockHeight += r.height;
        blockWidth = std::max(blockWidth, r.width);
    }
    // The count is unsigned, so subtracting 1 from an empty list would wrap to a huge number.
    if (!children.empty())
        blockHeight += spacing * static_cast<float>(children.size() - 1);
    if (fitWidth)
        own->setSizeAlong(0, padding.left + blockWidth + padding.right);
    if (fitHeight)
        own->setSizeAlong(1, padding.top + blockHeight + padding.bottom);

    const Rect r = own->rect();
    const float innerWidth = r.width - padding.left - padding.right;
    // With 200 units inside the padding and children 50 and 70 tall 10 apart, the block is 130;
    // Middle starts it 35 below the top padding and the second child 95 below.
    float y = padding.top +
              (r.height - padding.top - padding.bottom - blockHeight) * childAlignment.topShare();
    for (std::size_t k = 0; k < children.size(); ++k) {
        // Each child is aligned on its own within the inner width, not within the widest child's
        // column.
        const float x = padding.left + (innerWidth - sizes[k].x) * childAlignment.leftShare();
        placeFromTopLeft(*children[k], {x, y}, sizes[k]);
        y += sizes[k].y + spacing;
    }
}

void VerticalLayoutGroup::describe(TypeBuilder<VerticalLayoutGroup>& t) {
    t.field("spacing", &VerticalLayoutGroup::spacing);
    describeCommon(t);
}

} // namespace platform
