/*
 * Turns the state of audio sources into start, volume and stop calls to the page, and sends a
 * volume only when it differs from the last one sent.
 */
#include "platform/backends/web/web_audio.h"

#include "platform/backends/web/web_bridge.h"

namespace platform::web {

void WebAudio::stop(WebVoice& v) {
    if (v.playing)
        tw_audio_stop(v.id);
    v.playing = false;
}

void WebAudio::restart(Engine& engine, AudioSource& source, WebVoice& v) {
    stop(v);
    if (!source.isPlaying() || source.clip.empty())
        return;
    // A fresh voice for every start: a late length report of the last one is then told apart.
    v.id = nextId_++;
    // Without a file the voice stays silent with playing false, so refresh() sends nothing for it.
    if (auto file = engine.assets().resolveFile(source.clip)) {
        const float volume = source.effectiveVolume();
        tw_audio_play(v.id, file->c_str(), source.loop ? 1 : 0, volume);
        v.playing = true;
        v.volume = volume;
        ++started_;
    }
}

void WebAudio::refresh(AudioSource& source, WebVoice& v) {
    const float volume = source.effectiveVolume();
    if (v.playing && volume != v.volume) {
        tw_audio_volume(v.id, volume);
        v.volume = volume;
    }
}

void WebAudio::clipLength(int voice, float seconds) {
    // The owner is tested before v.source is followed, since a report can come after the source
    // has gone.
    for (auto& [_, v] : voices_)
        if (v.id == voice && v.playing && v.owner.alive() && !v.source->loop)
            v.source->clipSeconds = seconds;
}

} // namespace platform::web
