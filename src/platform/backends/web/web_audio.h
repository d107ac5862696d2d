// Sound in the browser: each playing audio source is one voice of the page's Web Audio player
// (web_library.js), which fetches and decodes the clip on its first use.
//
// - A new play() of a source (its playSerial changes) starts its clip again from the start; a
//   source that stops playing, or goes, stops its voice.
// - mute and volume change the voice's volume only, so muted music keeps its place in the tune.
// - The page starts sound at the first touch, click or key (browsers allow no sound before).
#pragma once

#include <cstdint>

#include "platform/backends/common/audio_voices.h"

namespace platform::web {

struct WebVoice : VoiceBase {
    int id = 0; // The page's name of the voice; a fresh one for every start.
    bool playing = false;
    float volume = -1; // Last sent.
};

class WebAudio final : private AudioVoices<WebVoice> {
public:
    /// Brings the voices in line with the engine's audio sources; once per frame.
    void update(Engine& engine) { sync(engine); }
    /// The page reported the length of a voice's clip, seconds.
    void clipLength(int voice, float seconds);
    std::uint64_t started() const { return started_; }

private:
    void restart(Engine& engine, AudioSource& source, WebVoice& v) override;
    void stop(WebVoice& v) override;
    void refresh(AudioSource& source, WebVoice& v) override;

    int nextId_ = 1;
    std::uint64_t started_ = 0;
};

} // namespace platform::web
