/*
 * Keeps the object's audio source in step with the stored sound switch and plays it on request;
 * without a source, both do nothing.
 */
#include "menu/click_sound.h"

#include "menu/menu_names.h"
#include "platform/core/type_registry.h"
#include "platform/services/settings_store.h"
#include "platform/world/audio_source.h"

using namespace platform;

void ClickSound::awake() {
    // Fills in only a missing value; left empty, it would count as off in update.
    if (store().getString(menu_names::kSound).empty())
        store().setString(menu_names::kSound, menu_names::kOn);
}

void ClickSound::update() {
    if (auto* source = object().get<AudioSource>())
        source->mute = store().getString(menu_names::kSound) != menu_names::kOn;
}

void ClickSound::Audioplay() {
    if (auto* source = object().get<AudioSource>())
        source->play();
}

void ClickSound::describe(TypeBuilder<ClickSound>& t) {
    t.method("Audioplay", &ClickSound::Audioplay);
}
