// BGSound: the music player. The first one of a run starts the music and survives every reload
// of the main scene; later copies remove themselves, so the music never restarts. It follows
// the "BGMusic" switch every frame: muted, not stopped, while the switch is not exactly "On".
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/object_ref.h"

class BGSound : public platform::Behaviour {
public:
    /// The live music player of this run; empty until the first one is created.
    static inline platform::Ref<BGSound> i;

    void awake() override;
    void update() override;
};
