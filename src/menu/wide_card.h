// WideCard: lays a menu screen out for the width on a screen wider than tall. Each child of
// the screen with a WidePlace moves to its place there (and takes its size there, where one is
// given); then the whole screen grows about the screen's centre until its buttons and texts
// reach a thumb's and an eye's least size and the card (`size`) takes `least` of the screen's
// height, as far as it still fits the screen. An upright screen shows the screen as the scene
// placed it.
//
// Put it on a screen's root (a rect stretched over the canvas) whose children are placed from
// its centre.
#pragma once

#include <vector>

#include "platform/base/math.h"
#include "platform/core/behaviour.h"
#include "platform/core/type_registry_fwd.h"

namespace platform {
class RectTransform;
}

/// Where a child of a WideCard's screen lies on a wide screen.
class WidePlace : public platform::Component {
public:
    platform::Vec2 position; // Interface units from the screen's centre (anchoredPosition).
    platform::Vec2 size;     // = keep // Interface units (sizeDelta); 0 × 0 keeps the scene's.

    static void describe(platform::TypeBuilder<WidePlace>& t);
};

class WideCard : public platform::Behaviour {
public:
    platform::Vec2 size{1260, 700};    // Interface units the wide layout takes before it grows.
    float minTargetMillimetres = 9.0f; // = 9 // The shorter side a button must measure.
    float minTextMillimetres = 2.91f;  // = 2.91 // A text's least line: 11 CSS pixels.
    float fill = 0.94f;  // = 0.94 // The most of the screen's width and height it may take.
    float least = 0.75f; // = 0.75 // The share of the screen's height it grows to at least.

    void start() override;
    void onEnable() override { apply(); }
    void update() override { apply(); }

    /// The wide layout is on show.
    bool wide() const { return wide_; }

    static void describe(platform::TypeBuilder<WideCard>& t);

private:
    struct Saved {
        platform::RectTransform* rect;
        const WidePlace* place;
        platform::Vec2 position, size;
    };
    void apply();

    std::vector<Saved> saved_;
    bool wide_ = false;
    bool started_ = false;
};
