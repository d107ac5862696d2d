/*
 * Plays the AudioSource on its own object and copies the stored sound switch to its mute flag on
 * each update; without a source, both do nothing.
 */
#include "sound/click_sound.h"

#include "keys/store_keys.h"
#include "platform/core/type_registry.h"
#include "platform/services/settings_store.h"
#include "platform/world/audio_source.h"

using namespace platform;

void ClickSound::awake() {
    // Fills in only an empty setting, so a saved choice survives.
    if (store().getString(keys::kSound).empty())
        store().setString(keys::kSound, keys::kOn);
}

void ClickSound::update() {
    if (auto* source = object().get<AudioSource>())
        source->mute = store().getString(keys::kSound) != keys::kOn;
}

void ClickSound::Audioplay() {
    if (auto* source = object().get<AudioSource>())
        source->play();
}

void ClickSound::describe(TypeBuilder<ClickSound>& t) {
    t.method("Audioplay", &ClickSound::Audioplay);
}
