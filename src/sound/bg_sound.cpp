#include "sound/bg_sound.h"

#include "keys/store_keys.h"
#include "platform/core/engine.h"
#include "platform/world/audio_source.h"
#include "sound/sound_names.h"

using namespace platform;

void BGSound::awake() {
    if (store().getString(keys::kBGMusic).empty())
        store().setString(keys::kBGMusic, keys::kOn);
    // A player of another engine (tests run several side by side) is not this game's music.
    if (BGSound* playing = i.get(); playing && &playing->engine() == &engine()) {
        destroy(object()); // The music of an earlier load keeps playing.
        return;
    }
    i = object().getRef<BGSound>();
    if (SceneObject* holder = findObject(sound_names::kBGSounds))
        if (auto* source = holder->get<AudioSource>())
            source->play();
    engine().scene().keepOnReload(object());
}

void BGSound::update() {
    if (auto* source = object().get<AudioSource>())
        source->mute = store().getString(keys::kBGMusic) != keys::kOn;
}
