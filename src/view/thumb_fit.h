// ThumbFit: grows a dialog's panel on a wide, short screen until its buttons measure a thumb's
// least size and its texts a readable one, as far as the panel still fits the screen. Upright
// screens keep the panel as the scene sized it, unless `upright` is set.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/type_registry_fwd.h"

class ThumbFit : public platform::Behaviour {
public:
    float minTargetMillimetres = 9.0f; // = 9 // The shorter side a button must measure.
    float minTextMillimetres = 2.91f;  // = 2.91 // A text's least line: 11 CSS pixels.
    float fill = 0.96f;                // = 0.96 // The most of the screen the panel may take.
    bool upright = false; // = false // Grows on an upright screen too, where it measures short.

    void start() override { apply(); }
    void update() override { apply(); }

    static void describe(platform::TypeBuilder<ThumbFit>& t);

private:
    void apply();
};
