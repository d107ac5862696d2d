/*
 * Plays the engine's audio sources through SDL_mixer, with one music stream and a fixed set of
 * effect channels. Once per frame update() frees the channels that have fallen quiet and then
 * calls sync(), while restart(), stop() and refresh() act on a single source's voice.
 * channelOwner_ and musicOwner_ record which source holds what, and a voice may touch a channel or
 * the stream only while it is still the owner. Clips are looked up once per asset path and keep
 * their loaded chunk until destruction. If the device did not open, update() and setPaused() do
 * nothing.
 */
#include "platform/backends/sdl/sdl_audio.h"

#include <SDL.h>

#include <cmath>

#include <fcntl.h>
#include <unistd.h>

#include "platform/services/diagnostics.h"

namespace platform::sdl {

namespace {

constexpr int kFrequency = 44100;    // Hz.
constexpr int kBufferSamples = 1024; // Per channel: about 23 ms of latency.

// Sound libraries (ALSA above all) write their own complaints straight to standard error while
// SDL looks for a device; without a device that is a screenful. While it lives, standard error
// goes nowhere, and one line of ours says what happened instead.
class QuietStderr {
public:
    QuietStderr() {
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Redirects only when the old descriptor was saved, since otherwise the destructor could
        // not bring standard error back.
        if (saved_ >= 0 && null >= 0)
            ::dup2(null, STDERR_FILENO);
        if (null >= 0)
            ::close(null);
    }
    ~QuietStderr() {
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

} // namespace

SdlAudio::SdlAudio(Diagnostics& diagnostics) : diagnostics_(&diagnostics) {
    std::string problem;
    {
        // The inner scope ends the silence before the report below, which would otherwise vanish
        // with the libraries' own messages.
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            problem = SDL_GetError();
        } else if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kBufferSamples) != 0) {
            problem = Mix_GetError();
            // Undoes the successful SDL_InitSubSystem, because the destructor does nothing when
            // open_ is false.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!problem.empty()) {
        diagnostics_->report("no audio device (" + problem + "); the game runs silent");
        return;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3); // Plain WAV needs neither; a missing codec only
                                           // fails the files that use it.
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    Mix_AllocateChannels(kEffectChannels);
    channelOwner_.assign(kEffectChannels, nullptr);
    open_ = true;
}

SdlAudio::~SdlAudio() {
    if (!open_)
        return;
    // Playback stops before the music and chunks it reads from are freed, and they are freed
    // before the mixer closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_)
        Mix_FreeMusic(music_);
    for (auto& [_, c] : clips_)
        if (c.chunk)
            Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::setPaused(bool paused) {
    if (!open_)
        return;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

SdlAudio::Clip& SdlAudio::clip(Engine& engine, const std::string& assetPath) {
    // A missing file leaves an entry without a path, so later calls find that entry and do not
    // resolve the path again.
    auto [it, added] = clips_.try_emplace(assetPath);
    if (added && !assetPath.empty())
        if (auto file = engine.assets().resolveFile(assetPath)) // Reports a missing file once.
            it->second.file = file->string();
    return it->second;
}

Mix_Chunk* SdlAudio::chunk(Clip& c) {
    // chunkFailed makes a failed load final: the file is not read again and the report comes once.
    if (c.chunk || c.chunkFailed || !c.file)
        return c.chunk;
    c.chunk = Mix_LoadWAV(c.file->c_str());
    if (!c.chunk) {
        c.chunkFailed = true;
        diagnostics_->report("sound " + *c.file + " cannot be loaded (" + Mix_GetError() +
                             "); it is not played");
        return nullptr;
    }
    // The chunk has been converted to the device's format, so its length follows from that format:
    // 16-bit stereo takes 4 bytes per frame, and at 44100 Hz 176400 bytes last 1 second.
    const int bytesPerFrame = (SDL_AUDIO_BITSIZE(format_) / 8) * channels_;
    if (bytesPerFrame > 0 && frequency_ > 0)
        c.seconds =
            static_cast<float>(c.chunk->alen) / static_cast<float>(bytesPerFrame * frequency_);
    return c.chunk;
}

// A voice's channel number can be stale, since the mixer may have given the channel to another
// source after the clip ended; the owner table settles it.
bool SdlAudio::ownsChannel(const SdlVoice& p) const {
    return p.channel >= 0 && channelOwner_[static_cast<std::size_t>(p.channel)] == p.source;
}

void SdlAudio::stop(SdlVoice& p) {
    if (p.music && musicOwner_ == p.source) {
        Mix_HaltMusic();
        musicOwner_ = nullptr;
    }
    if (ownsChannel(p)) {
        Mix_HaltChannel(p.channel);
        channelOwner_[static_cast<std::size_t>(p.channel)] = nullptr;
    }
    p.music = false;
    p.channel = -1;
}

void SdlAudio::restart(Engine& engine, AudioSource& source, SdlVoice& p) {
    if (!source.isPlaying())
        return;
    stop(p);
    Clip& c = clip(engine, source.clip);
    if (!c.file)
        return;
    if (source.loop && !musicOwner_) {
        // Replaying the same tune reuses the loaded music. A failed load clears musicFile_, so the
        // next attempt tries the file again.
        if (musicFile_ != *c.file) {
            if (music_)
                Mix_FreeMusic(music_);
            music_ = Mix_LoadMUS(c.file->c_str());
            musicFile_ = music_ ? *c.file : std::string();
            if (!music_)
                engine.diagnoseOnce("music " + *c.file + " cannot be loaded (" + Mix_GetError() +
                                    "); it is not played");
        }
        if (music_ && Mix_PlayMusic(music_, -1) == 0) {
            p.music = true;
            musicOwner_ = &source;
            ++started_;
        }
        // A looping source that found the stream free ends here even if the music failed; it does
        // not fall back to an effect channel.
        return;
    }
    Mix_Chunk* ch = chunk(c);
    if (!ch)
        return;
    source.clipSeconds = c.seconds;
    // -1 lets the mixer pick a free channel, and gives -1 back when there is none; the loop count
    // -1 repeats without end.
    const int channel = Mix_PlayChannel(-1, ch, source.loop ? -1 : 0);
    if (channel < 0 || channel >= kEffectChannels) {
        engine.diagnoseOnce("all " + std::to_string(kEffectChannels) +
                            " sound channels are busy; a sound is left out");
        return;
    }
    channelOwner_[static_cast<std::size_t>(channel)] = &source;
    p.channel = channel;
    ++started_;
}

void SdlAudio::refresh(AudioSource& source, SdlVoice& p) {
    // Scales to the mixer's whole-number range, which ends at 128: a volume of 0.5 becomes 64.
    const int volume = static_cast<int>(std::lround(source.effectiveVolume() * MIX_MAX_VOLUME));
    if (p.music && musicOwner_ == &source)
        Mix_VolumeMusic(volume);
    else if (ownsChannel(p))
        Mix_Volume(p.channel, volume);
}

void SdlAudio::update(Engine& engine) {
    if (!open_)
        return;
    // A channel whose clip ended belongs to nobody.
    for (int k = 0; k < kEffectChannels; ++k)
        if (!Mix_Playing(k))
            channelOwner_[static_cast<std::size_t>(k)] = nullptr;

    sync(engine);
}

} // namespace platform::sdl
