/*
 * Keeps the playback state of a sound without producing any sound itself. play() and stop() change
 * that state, awake() and onDisable() drive them from the object's life, and isPlaying() works out
 * the end of a clip from the clock when asked. Attaching and detaching keep the source in the
 * world's audio list.
 */
#include "platform/world/audio_source.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/type_registry.h"

namespace platform {

AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), clip(other.clip), loop(other.loop), mute(other.mute), volume(other.volume),
      playOnAwake(other.playOnAwake), clipSeconds(other.clipSeconds) {}

void AudioSource::play() {
    playing_ = true;
    // Counted even when already playing, since isPlaying() stays true across a restart and could
    // not reveal it.
    ++playSerial_;
    startedAt_ = object().engine().time().realtime;
}

void AudioSource::stop() {
    playing_ = false;
}

bool AudioSource::isPlaying() const {
    if (!playing_)
        return false;
    if (loop || !clipSeconds)
        return true;
    // A clip of 2.5 s started at 10.0 counts as playing until 12.5. Nothing clears playing_ at
    // that point; the comparison alone ends it.
    return object().engine().time().realtime - startedAt_ < static_cast<double>(*clipSeconds);
}

float AudioSource::effectiveVolume() const {
    return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::awake() {
    if (playOnAwake)
        play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onAttached() {
    if (WorldSystem* world = worldOf(engine()))
        world->audioList().add(*this, slot_);
}

void AudioSource::onDetached() {
    stop();
    if (WorldSystem* world = worldOf(engine()))
        world->audioList().remove(slot_);
}

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("volume", &AudioSource::volume)
        .field("playOnAwake", &AudioSource::playOnAwake);
}

} // namespace platform
