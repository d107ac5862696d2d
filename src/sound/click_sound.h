// ClickSound: a sound-effect player. It plays its object's clip on request and follows the
// "Sound" switch every frame: muted while the switch is not exactly "On".
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/type_registry_fwd.h"

class ClickSound : public platform::Behaviour {
public:
    void awake() override;
    void update() override;
    /// Plays the clip from its beginning; a clip still playing starts again.
    void Audioplay();

    static void describe(platform::TypeBuilder<ClickSound>& t);
};
