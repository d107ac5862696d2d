// GameRails: on a wide, short screen, where the game screen's header and footer would make
// their buttons smaller than a thumb can hit, moves them into rails beside the pictures: the
// header (pause, clock, lives, ticks) down the left edge and the footer (hint, extra time,
// video) down the right one, each part grown until its buttons reach a thumb's size and its
// texts a readable one. PictureLayout then fits the
// pictures between the rails. Elsewhere it puts the bars back as the scene placed them.
//
// Put it on the game screen's first object before PictureLayout, so both see the same frame.
#pragma once

#include <vector>

#include "platform/base/math.h"
#include "platform/core/behaviour.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_registry_fwd.h"

namespace platform {
class RectTransform;
}

class GameRails : public platform::Behaviour {
public:
    platform::ObjectRef header;        // Interface bar above the pictures.
    platform::ObjectRef footer;        // Interface bar below them.
    float minTargetMillimetres = 9.0f; // = 9 // The shorter side a button must measure.
    float minTextMillimetres = 2.91f;  // = 2.91 // A text's least line: 11 CSS pixels.
    float spacing = 20.0f;             // = 20 // Interface units between a rail's parts.
    float margin = 16.0f;              // = 16 // Interface units free at a rail's sides.

    void start() override;
    void update() override { apply(); }

    bool railed() const { return railed_; }

    static void describe(platform::TypeBuilder<GameRails>& t);

private:
    /// A rect's placement as the scene gave it.
    struct Placement {
        platform::RectTransform* rect;
        platform::Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        platform::Vec3 scale;
    };

    void apply();
    /// The scale a bar's part needs at `pixelsPerUnit` for a button's least size and for its
    /// texts' least line; 1 when it has them.
    float partScale(const platform::SceneObject& part, const Placement& placed,
                    float pixelsPerUnit) const;
    /// Whether a part of the bar would be too small where the scene placed it.
    bool needsRail(const platform::SceneObject& bar, float pixelsPerUnit) const;
    /// Lays one bar out as a rail along the left (`side` 0) or right (1) edge, each part grown
    /// as it needs.
    void layRail(platform::SceneObject& bar, float side, float pixelsPerUnit);
    void restore();

    std::vector<Placement> saved_;
    bool railed_ = false;
};
