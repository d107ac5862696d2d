// ClickSound: a sound-effect player. It plays its object's clip on request and follows the
// "Sound" switch every frame: muted while the switch is not exactly "On".
#pragma once

#include "platform/behaviour.h"
#include "platform/type_registry.h"

class ClickSound : public platform::Behaviour {
public:
    void awake() override;
    void update() override;
    /// Plays the clip from its beginning; a clip still playing starts again.
    void Audioplay();

    static void describe(platform::TypeBuilder<ClickSound>& t);
};
