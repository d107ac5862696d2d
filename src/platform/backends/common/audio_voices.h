// One voice per audio source of the world, kept in step with the sources frame by frame: the
// bookkeeping the sound backends share, whatever plays the voices (SDL_mixer's channels, the
// page's Web Audio player). Each frame, for every audio source of the world:
// - a new source where a destroyed one lived (the same address) stops the old voice and gets a
//   fresh one;
// - a new play() (its playSerial changed) restarts the voice: the backend plays the clip again
//   from its start if the source plays;
// - otherwise a source that no longer plays stops its voice;
// - then the backend brings the voice's volume in line.
// A voice whose source went is stopped and forgotten.
#pragma once

#include <cstdint>
#include <type_traits>
#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/core/object_ref.h"
#include "platform/core/scene_object.h"
#include "platform/world/audio_source.h"
#include "platform/world/world_system.h"

namespace platform {

/// What every voice holds, whatever plays it; a backend's voice adds its own.
struct VoiceBase {
    ObjectRef owner; // The source's object, to tell a new source at the same address.
    AudioSource* source = nullptr;
    std::uint32_t serial = 0; // The playSerial last acted on.
    bool seen = false;        // Still in the world's list this frame.
};

template <class Voice>
class AudioVoices {
    static_assert(std::is_base_of_v<VoiceBase, Voice>);

public:
    virtual ~AudioVoices() = default;
    AudioVoices(const AudioVoices&) = delete;
    AudioVoices& operator=(const AudioVoices&) = delete;

protected:
    AudioVoices() = default;

    /// Brings the voices in line with the engine's audio sources; once per frame.
    void sync(Engine& engine);

    /// The source's playSerial changed: plays its clip from the start if it plays.
    virtual void restart(Engine& engine, AudioSource& source, Voice& voice) = 0;
    /// Silences the voice; it may be started again.
    virtual void stop(Voice& voice) = 0;
    /// Every frame, after the rest: the voice's volume as the source's.
    virtual void refresh(AudioSource& source, Voice& voice) = 0;

    std::unordered_map<const AudioSource*, Voice> voices_;
};

template <class Voice>
void AudioVoices<Voice>::sync(Engine& engine) {
    WorldSystem* world = worldOf(engine);
    if (!world)
        return;
    for (auto& [_, v] : voices_)
        v.seen = false;
    for (AudioSource* s : world->audioSources()) {
        const ObjectRef owner = s->object().ref();
        auto it = voices_.find(s);
        if (it != voices_.end() && !(it->second.owner == owner)) {
            stop(it->second); // A new source where a destroyed one lived.
            voices_.erase(it);
            it = voices_.end();
        }
        if (it == voices_.end()) {
            Voice fresh;
            fresh.owner = owner;
            fresh.source = s;
            it = voices_.emplace(s, fresh).first;
        }
        Voice& v = it->second;
        v.seen = true;
        if (s->playSerial() != v.serial) {
            v.serial = s->playSerial();
            restart(engine, *s, v);
        } else if (!s->isPlaying()) {
            stop(v);
        }
        refresh(*s, v);
    }
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        stop(it->second);
        it = voices_.erase(it);
    }
}

} // namespace platform
