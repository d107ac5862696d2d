#include "platform/backends/web/web_audio.h"

#include "platform/backends/web/web_bridge.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/world/audio_source.h"
#include "platform/world/world_system.h"

namespace platform::web {

void WebAudio::stop(Voice& v) {
    if (v.playing)
        tw_audio_stop(v.id);
    v.playing = false;
}

void WebAudio::update(Engine& engine) {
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
        const float volume = s->effectiveVolume();
        if (s->playSerial() != v.serial) {
            v.serial = s->playSerial();
            stop(v);
            if (s->isPlaying() && !s->clip.empty()) {
                // A fresh voice for every start: a late length report of the last one is
                // then told apart.
                v.id = nextId_++;
                if (auto file = engine.assets().resolveFile(s->clip)) {
                    tw_audio_play(v.id, file->c_str(), s->loop ? 1 : 0, volume);
                    v.playing = true;
                    v.volume = volume;
                    ++started_;
                }
            }
        } else if (!s->isPlaying()) {
            stop(v);
        }
        if (v.playing && volume != v.volume) {
            tw_audio_volume(v.id, volume);
            v.volume = volume;
        }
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

void WebAudio::clipLength(int voice, float seconds) {
    for (auto& [_, v] : voices_)
        if (v.id == voice && v.playing && v.owner.alive() && !v.source->loop)
            v.source->clipSeconds = seconds;
}

} // namespace platform::web
