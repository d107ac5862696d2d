// LevelGrid: the level list's geometry. Upright, the list is the scene's card: rows of three
// cells. On a screen wider than tall it uses the width: the card spans the screen, the header's
// parts (back, title, filters, help) stand in one line along its top, grown to a thumb's least
// size, and the list below holds as many columns as fit at cells at least `minCellMillimetres`
// wide (at most `maxColumns`), every cell grown alike to fill the width.
//
// Home builds the rows with geometry().columns cells each and hands each to placeRow(); this
// behaviour places them all again whenever the geometry changes (a resize, a turn).
#pragma once

#include <vector>

#include "platform/base/math.h"
#include "platform/core/behaviour.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_registry_fwd.h"

namespace platform {
class RectTransform;
class VerticalLayoutGroup;
} // namespace platform

class LevelGrid : public platform::Behaviour {
public:
    platform::ObjectRef card;                // The screen's panel.
    platform::ObjectRef world;               // The list's scroll view (its viewport).
    platform::ObjectRef rows;                // The view's content: a vertical layout of rows.
    platform::ObjectRef row;                 // The row template: its size and its first cell.
    std::vector<platform::ObjectRef> header; // Left to right along the top on a wide screen.
    std::vector<platform::ObjectRef> below;  // Grown like the header where they are (sayings).
    std::vector<platform::ObjectRef> footer; // Left to right along the foot on a wide screen.
    float columnPitch = 200.0f;       // = 200 // Interface units between cell centres, upright.
    int maxColumns = 10;              // = 10
    float minCellMillimetres = 27;    // = 27 // A cell's least width: a 390 × 844 phone's.
    float minTargetMillimetres = 9;   // = 9 // The shorter side a button must measure.
    float minTextMillimetres = 2.91f; // = 2.91 // A text's least line: 11 CSS pixels.
    float margin = 24.0f; // = 24 // Interface units between the screen's edge and the card.
    float gap = 24.0f;    // = 24 // Interface units between the header's parts, before growing.

    struct Geometry {
        bool wide = false;
        int columns = 3;
        float cellScale = 1.0f;   // Of a cell and of the spaces between rows.
        float headerScale = 1.0f; // Of the header's parts.
        friend bool operator==(const Geometry&, const Geometry&) = default;
    };

    void awake() override;
    void start() override;
    void onEnable() override { apply(); }
    void update() override { apply(); }

    /// The geometry for the screen as it is now.
    Geometry geometry() const;
    /// Places the cells of one row of the list (`g.columns` of them) and sizes the row.
    void placeRow(platform::SceneObject& line, const Geometry& g) const;

    static void describe(platform::TypeBuilder<LevelGrid>& t);

private:
    struct Saved {
        platform::RectTransform* rect;
        platform::Vec2 position, size;
        platform::Vec3 scale;
    };
    void apply();
    /// The tallest of `parts`, interface units before growing.
    static float lineHeight(const std::vector<platform::ObjectRef>& parts);
    /// Stands `parts` side by side, grown by `scale`, centred on the line at height `y`.
    void placeLine(const std::vector<platform::ObjectRef>& parts, float y, float scale) const;
    /// Where the list lies on a wide screen, from the canvas's centre, interface units.
    platform::Rect listArea(platform::Vec2 canvas, float headerScale) const;
    void layWide(const Geometry& g);
    void restore();

    std::vector<Saved> saved_;
    float spacing_ = 0.0f; // The rows' spacing and padding as the scene set them.
    float paddingTop_ = 0.0f, paddingBottom_ = 0.0f;
    Geometry applied_;
    bool started_ = false;
};
