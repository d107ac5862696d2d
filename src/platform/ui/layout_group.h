// Layout groups: place their active children (those with a RectTransform) inside their own rect,
// every frame, and can grow their own rect to fit what they hold, so a scroll view's content
// grows with the rows added to it at run time.
//
// A group drives its children's anchors (to its top-left or top edge), anchoredPosition and the
// size it lays out; the children's pivots are respected and their scales are not counted.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/type_registry_fwd.h"
#include "platform/ui/rect_transform.h"

namespace platform {

/// Space kept free inside a group's rect, interface units.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    friend bool operator==(Padding, Padding) = default;
};

/// Reads {"left": 10, "right": 10, "top": 20, "bottom": 0}; a side left out is 0.
bool readField(const nlohmann::json& j, Padding& out, LoadContext&, std::string& error);

class LayoutGroup : public Component {
public:
    Padding padding;
    Alignment childAlignment; // Where the block of children sits in the free space.
    bool fitWidth = false;    // Sets its own width to the children's block plus padding.
    bool fitHeight = false;   // Sets its own height to the children's block plus padding.

    /// Places the children now (the event system calls it every frame).
    virtual void layoutChildren() = 0;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other) = default;
    void onAttached() override;
    void onDetached() override;
    /// The group's own RectTransform; reported once when missing.
    RectTransform* ownRect();
};

/// Cells of one size in rows, left to right and top to bottom.
class GridLayoutGroup : public LayoutGroup {
public:
    GridLayoutGroup();

    Vec2 cellSize{100, 100}; // Interface units.
    Vec2 spacing;            // Interface units between columns (x) and rows (y).
    /// Cells per row; 0 or less: as many as fit the width.
    int constraintCount = 0;

    void layoutChildren() override;

    static void describe(TypeBuilder<GridLayoutGroup>& t);
};

/// Children one under the other, each keeping its own size; centred across by default.
class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup();

    float spacing = 0; // Interface units between children.

    void layoutChildren() override;

    static void describe(TypeBuilder<VerticalLayoutGroup>& t);
};

} // namespace platform
