// Pictures as textures: decoding on threads, the copy a sprite is drawn from, the byte budget.
//
// Sections, each under a "// --- name" line:
//   pixel bytes and PNG checks       pixelBytes, pngDamage: chunk lengths and CRC-32s (zlib)
//   decoder threads                  the threads' loop, decode: read, check, decode, shrink
//   lookups and byte counts          variantFor, find, queuedEstimate, notePeak
//   textures for a frame             beginFrame, texture, fitted and the copies that stand in
//   decodes asked for and taken in   request (within the budget), collectResults, upload
//   the budget                       drop, evictDownTo, endFrame: uploads, idle, soft limit
//   for tests and statistics         waitForDecodes, fileOf, stats
#include "platform/backends/sdl/texture_cache.h"

#include <SDL_image.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <limits>

#include "platform/backends/sdl/allocator.h"
#include "platform/backends/sdl/shrink.h"
#include "platform/draw/occlusion.h"
#include "platform/draw/sprite_variants.h"
#include "platform/services/assets.h"

namespace platform::sdl {

namespace {

// --- pixel bytes and PNG checks ------------------------------------------------------------------

constexpr std::size_t kBytesPerPixel = 4;

std::size_t pixelBytes(int width, int height) {
    if (width <= 0 || height <= 0)
        return 0;
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kBytesPerPixel;
}

std::uint32_t bigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// What is wrong with a PNG file's chunk structure, or empty when nothing is. A damaged file is
// refused here, so the PNG decoder never prints its own warnings about it.
std::string pngDamage(const std::vector<unsigned char>& b) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() < 8 || std::memcmp(b.data(), kSignature, 8) != 0)
        return "not a PNG file";
    std::size_t at = 8;
    while (at + 12 <= b.size()) {
        const std::uint32_t length = bigEndian32(&b[at]);
        if (length > b.size() - at - 12)
            return "truncated";
        const std::string type(reinterpret_cast<const char*>(&b[at + 4]), 4);
        // The CRC covers the chunk's type and data.
        const uLong crc = crc32_z(0, &b[at + 4], std::size_t{length} + 4);
        if (crc != bigEndian32(&b[at + 8 + length]))
            return "bad checksum in its " + type + " chunk";
        at += 12 + length;
        if (type == "IEND")
            return {};
    }
    return "truncated";
}

// Rounds to the nearest 2^20 bytes by adding half of that first: 1,600,000 bytes become 2 MB.
std::string megabytes(std::size_t bytes) {
    return std::to_string((bytes + (1u << 19)) >> 20) + " MB";
}

} // namespace

// --- decoder threads -----------------------------------------------------------------------------

TextureCache::TextureCache(SDL_Renderer* renderer, Diagnostics& diagnostics, Limits limits)
    : renderer_(renderer), diagnostics_(&diagnostics), limits_(limits) {
    // Both would otherwise happen lazily on the decoder threads, racing the main thread: SDL_image
    // loads its PNG library on first use, and SDL works out the CPU's features (unlocked) the
    // first time a surface is converted; the audio mixer that starts later on the main thread
    // reads those features to choose its sample converters, and chooses none from a half-done
    // answer.
    IMG_Init(IMG_INIT_PNG);
    SDL_HasSSE2();
    SDL_RendererInfo info{};
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
        maxTextureWidth_ = info.max_texture_width;
        maxTextureHeight_ = info.max_texture_height;
    }
    // At least one decoder runs, or queued pictures would never arrive.
    const int threads = std::max(1, limits_.decoderThreads);
    for (int k = 0; k < threads; ++k)
        decoders_.emplace_back([this] { decoderLoop(); });
}

TextureCache::~TextureCache() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (auto& t : decoders_)
        t.join();
    for (Decoded& r : results_)
        SDL_FreeSurface(r.surface);
    for (auto& [_, e] : entries_) {
        SDL_FreeSurface(e.surface);
        if (e.texture)
            SDL_DestroyTexture(e.texture);
    }
}

void TextureCache::decoderLoop() {
    while (true) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_)
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            ++busy_;
        }
        Decoded result;
        result.key = std::move(job.key);
        result.file = std::move(job.file);
        decode(result, job.width, job.height);
        {
            std::lock_guard lock(mutex_);
            results_.push_back(std::move(result));
            --busy_;
        }
        idle_.notify_all();
    }
}

void TextureCache::decode(Decoded& result, int width, int height) {
    // Read the one checked way: a FIFO put where a picture was never stalls a decoding thread,
    // and a file larger than any picture of the game is not read into memory.
    Result<std::string> read = readWholeFile(result.file, kMaxPictureFileBytes);
    if (!read) {
        result.error = read.error();
        return;
    }
    const std::vector<unsigned char> bytes(read->begin(), read->end());
    if (std::string damage = pngDamage(bytes); !damage.empty()) {
        result.error = "damaged: " + damage;
        return;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
    if (!loaded) {
        result.error = IMG_GetError();
        return;
    }
    // One pixel format for every texture: the upload is then a plain copy.
    result.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!result.surface) {
        result.error = SDL_GetError();
        return;
    }
    result.decoded = true;
    if (width > 0 && height > 0) {
        SDL_Surface* fitted = shrinkSurface(*result.surface, width, height);
        SDL_FreeSurface(result.surface);
        result.surface = fitted;
        if (!fitted)
            result.error = "cannot be made " + std::to_string(width) + " x " +
                           std::to_string(height) + " pixels";
    }
    if (SDL_Surface* s = result.surface) {
        // ARGB8888 is a 32-bit word per pixel: alpha is its top byte, wherever that lies.
        const std::uint32_t probe = 0xFF000000u;
        const int alphaByte = *reinterpret_cast<const std::uint8_t*>(&probe) == 0xFF ? 0 : 3;
        if (SDL_LockSurface(s) == 0) {
            result.opaque = opaqueAreaOf(static_cast<const std::uint8_t*>(s->pixels) + alphaByte,
                                         s->w, s->h, 4, s->pitch);
            SDL_UnlockSurface(s);
        }
    }
}

// --- lookups and byte counts ---------------------------------------------------------------------

int TextureCache::variantFor(const SpriteData& sprite, float drawnWidth, float drawnHeight) {
    return chooseVariant(sprite, drawnWidth, drawnHeight);
}

TextureCache::Entry* TextureCache::find(const std::string& file) {
    auto it = entries_.find(file);
    return it == entries_.end() ? nullptr : &it->second;
}

// Bytes expected from pictures still being decoded. request() counts them, so that many requests
// in one frame do not each see the same free space.
std::size_t TextureCache::queuedEstimate() const {
    std::size_t sum = 0;
    for (const auto& [_, e] : entries_)
        if (e.state == State::Queued)
            sum += e.estimate;
    return sum;
}

void TextureCache::notePeak() {
    peakBytes_ = std::max(peakBytes_, heldBytes());
}

// --- textures for a frame ------------------------------------------------------------------------

void TextureCache::beginFrame(double now) {
    now_ = now;
    ++frame_;
    frameComplete_ = true;
}

// Marks an entry as drawn now: lastFrame shields it from eviction for the rest of this frame,
// lastUsed orders the others by age. The texture is null while the entry is not Ready.
SDL_Texture* TextureCache::use(Entry& entry) {
    entry.lastUsed = now_;
    entry.lastFrame = frame_;
    return entry.texture;
}

// Does not wait for a decode: returns the chosen size if Ready, else asks for it and returns
// another Ready size or null. frameComplete_ turns false while the chosen size is pending, but not
// for a failed one, which will not come.
SDL_Texture* TextureCache::texture(const SpriteData& sprite, float drawnWidth, float drawnHeight) {
    const int chosen = variantFor(sprite, drawnWidth, drawnHeight);
    const auto fileOf = [&sprite](int k) { return variantFile(sprite, k); };
    const std::string file = fileOf(chosen).string();
    if (file.empty())
        return nullptr;
    Entry* entry = find(file);
    if (entry && entry->state == State::Ready)
        return use(*entry);
    if (entry && entry->state == State::Failed)
        return nullptr;

    frameComplete_ = false;
    if (entry) {
        use(*entry);
    } else {
        std::size_t estimate = pixelBytes(sprite.pixelWidth, sprite.pixelHeight);
        // A negative index means the full picture. For a variant whose size cannot be read, the
        // estimate scales by area: 1000 × 800 at 0.5 is 3,200,000 × 0.25 = 800,000 bytes.
        if (chosen >= 0) {
            const float scale = sprite.variants[static_cast<std::size_t>(chosen)].scale;
            const auto size = readPngSize(file);
            estimate =
                size ? pixelBytes(size->first, size->second)
                     : static_cast<std::size_t>(static_cast<double>(estimate) * scale * scale);
        }
        // If the budget refuses this, no entry is made and the next call asks again.
        request(file, estimate, file);
    }
    // Meanwhile another size of the same picture serves, if one is at hand.
    for (int k : variantStandIns(sprite, chosen))
        if (Entry* fallback = find(fileOf(k).string()); fallback && fallback->state == State::Ready)
            return use(*fallback);
    return nullptr;
}

// Looks for a copy made at exactly this size, keyed like "a.png@64x32". Until it is Ready the
// picture is either held back or drawn from another copy. Sizes at least as large as the artwork
// on both axes, and copies that failed, go to texture().
SDL_Texture* TextureCache::fitted(const SpriteData& sprite, int width, int height) {
    const auto drawn = [&] {
        return texture(sprite, static_cast<float>(width), static_cast<float>(height));
    };
    if (width <= 0 || height <= 0 || (width >= sprite.pixelWidth && height >= sprite.pixelHeight))
        return drawn();
    // Made from the full picture, so that it is the artwork itself scaled down once.
    const std::string file = sprite.file.string();
    const std::string key = file + "@" + std::to_string(width) + "x" + std::to_string(height);
    Entry* entry = find(key);
    if (entry && entry->state == State::Ready) {
        // Noted only once Ready, so during a zoom readyFit() keeps finding the size last drawn.
        lastFitted_[file] = key;
        return use(*entry);
    }
    if ((entry && entry->state == State::Failed) || isFailed(file))
        return drawn();

    Entry* earlier = readyFit(file); // The picture made at another size, on screen before.
    // `since` is when this size was first asked for in an unbroken run of frames. A zoom that
    // changes the size every frame keeps starting new runs; with fitAfterSeconds at 0.2, a copy is
    // made only once its size has held for 0.2 s.
    auto [at, first] = steady_.try_emplace(key);
    Steady& steady = at->second;
    if (first || steady.lastFrame + 1 < frame_) {
        steady.since = now_;
        // A picture that nothing shows yet waits for its made copy rather than being drawn
        // twice; one already on screen (in a zoom) is drawn from a copy meanwhile.
        steady.waits = !earlier && !anyCopyReady(sprite);
    }
    steady.lastFrame = frame_;
    if (entry) {
        use(*entry);
    } else if (steady.waits || now_ - steady.since >= limits_.fitAfterSeconds) {
        // While it is made the full picture is decoded too.
        request(key, pixelBytes(sprite.pixelWidth, sprite.pixelHeight) + pixelBytes(width, height),
                file, width, height);
    }
    if (steady.waits) {
        frameComplete_ = false;
        return nullptr;
    }
    if (SDL_Texture* copy = drawn())
        return copy;
    // Stretched until a copy is at hand. Looked up again: the requests above may have evicted
    // the copy found before them.
    earlier = readyFit(file);
    return earlier ? use(*earlier) : nullptr;
}

// lastFitted_ may name an entry that has been dropped since, hence the second lookup.
TextureCache::Entry* TextureCache::readyFit(const std::string& file) {
    const auto last = lastFitted_.find(file);
    Entry* e = last == lastFitted_.end() ? nullptr : find(last->second);
    return e && e->state == State::Ready ? e : nullptr;
}

bool TextureCache::anyCopyReady(const SpriteData& sprite) {
    const auto ready = [this](const std::filesystem::path& f) {
        const Entry* e = find(f.string());
        return e && e->state == State::Ready;
    };
    return ready(sprite.file) || std::any_of(sprite.variants.begin(), sprite.variants.end(),
                                             [&](const SpriteVariant& v) { return ready(v.file); });
}

bool TextureCache::isFailed(const std::string& key) {
    const Entry* e = find(key);
    return e && e->state == State::Failed;
}

// --- decodes asked for and taken in --------------------------------------------------------------

bool TextureCache::request(const std::string& key, std::size_t estimate, const std::string& file,
                           int width, int height) {
    const std::size_t queued = queuedEstimate();
    if (heldBytes() + queued + estimate > limits_.hardBytes) {
        evictDownTo(limits_.hardBytes, queued + estimate);
        if (heldBytes() + queued + estimate > limits_.hardBytes) {
            if (!reportedBudget_) {
                reportedBudget_ = true;
                diagnostics_->report("picture " + file +
                                     " is left out: with the pictures drawn at once it needs "
                                     "more than the " +
                                     megabytes(limits_.hardBytes) +
                                     " texture budget (later ones are not named)");
            }
            return false;
        }
    }
    Entry e;
    e.file = key;
    e.estimate = estimate;
    e.lastUsed = now_;
    e.lastFrame = frame_;
    entries_.emplace(key, std::move(e));
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({key, file, width, height});
    }
    wake_.notify_one();
    return true;
}

void TextureCache::collectResults() {
    std::vector<Decoded> results;
    {
        std::lock_guard lock(mutex_);
        results.swap(results_);
    }
    for (Decoded& r : results) {
        Entry* entry = find(r.key);
        if (!entry || entry->state != State::Queued) { // Dropped while it was being decoded.
            SDL_FreeSurface(r.surface);
            continue;
        }
        if (!r.surface) {
            entry->state = State::Failed;
            ++failures_;
            // A picture that cannot be decoded is not tried again at its own size either.
            if (r.key != r.file && !r.decoded && !find(r.file)) {
                Entry failed;
                failed.file = r.file;
                failed.state = State::Failed;
                entries_.emplace(r.file, std::move(failed));
            }
            if (reportedFiles_.insert(r.file).second) // Once, whatever size was asked.
                diagnostics_->report("picture " + r.file + " cannot be decoded (" + r.error +
                                     "); it is not drawn");
            continue;
        }
        entry->state = State::Decoded;
        entry->surface = r.surface;
        entry->opaque = r.opaque;
        entry->bytes = pixelBytes(r.surface->w, r.surface->h);
        surfaceBytes_ += entry->bytes;
        ++decodes_;
    }
    notePeak();
}

void TextureCache::upload(Entry& e) {
    SDL_Surface* s = e.surface;
    const bool tooLarge = (maxTextureWidth_ > 0 && s->w > maxTextureWidth_) ||
                          (maxTextureHeight_ > 0 && s->h > maxTextureHeight_);
    SDL_Texture* t = nullptr;
    if (!tooLarge) {
        t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, s->w,
                              s->h);
        if (t && SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch) != 0) {
            SDL_DestroyTexture(t);
            t = nullptr;
        }
    }
    surfaceBytes_ -= e.bytes;
    SDL_FreeSurface(s);
    e.surface = nullptr;
    if (!t) {
        e.state = State::Failed;
        e.bytes = 0;
        ++failures_;
        diagnostics_->report("picture " + e.file + " cannot become a texture (" +
                             (tooLarge ? std::string("larger than the renderer allows")
                                       : std::string(SDL_GetError())) +
                             "); it is not drawn");
        return;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    ++made_;
    opaque_[t] = e.opaque;
    e.texture = t;
    e.state = State::Ready;
    textureBytes_ += e.bytes;
}

// --- the budget ----------------------------------------------------------------------------------

void TextureCache::drop(Entry& e) {
    if (e.state == State::Queued) {
        std::lock_guard lock(mutex_);
        std::erase_if(jobs_, [&](const Job& j) { return j.key == e.file; });
    }
    if (e.surface) {
        surfaceBytes_ -= e.bytes;
        droppedSinceRelease_ += e.bytes;
        SDL_FreeSurface(e.surface);
    }
    if (e.texture) {
        opaque_.erase(e.texture);
        textureBytes_ -= e.bytes;
        droppedSinceRelease_ += e.bytes;
        SDL_DestroyTexture(e.texture);
        ++evictions_;
    }
    entries_.erase(e.file); // `e` is gone from here on.
}

// Drops the least recently drawn picture until `extra` more bytes fit under `limit`. Pictures
// drawn in this frame are passed over, since their textures have already been handed out, so it
// can return with the limit still exceeded. Queued and Failed entries hold no pixels and are not
// candidates.
void TextureCache::evictDownTo(std::size_t limit, std::size_t extra) {
    while (heldBytes() + extra > limit) {
        Entry* oldest = nullptr;
        for (auto& [_, e] : entries_)
            if ((e.state == State::Ready || e.state == State::Decoded) && e.lastFrame != frame_ &&
                (!oldest || e.lastUsed < oldest->lastUsed))
                oldest = &e;
        if (!oldest)
            return;
        drop(*oldest);
    }
}

void TextureCache::endFrame() {
    collectResults();

    const Uint64 start = SDL_GetPerformanceCounter();
    const auto budget = static_cast<Uint64>(limits_.uploadSecondsPerFrame *
                                            static_cast<double>(SDL_GetPerformanceFrequency()));
    // The first upload is made whatever the time budget, so decoded pictures keep arriving even if
    // a single upload takes longer than that; the rest wait for later frames.
    bool first = true;
    for (auto& [_, e] : entries_) {
        if (e.state != State::Decoded)
            continue;
        if (!first && SDL_GetPerformanceCounter() - start > budget)
            break;
        upload(e);
        first = false;
    }

    // Keys are gathered first because drop() erases from entries_, which would upset a loop over
    // it. Failed entries stay, so a broken file is not decoded again each time it is drawn.
    std::vector<std::string> idle;
    for (const auto& [file, e] : entries_)
        if (e.state != State::Failed && e.lastFrame != frame_ &&
            now_ - e.lastUsed > limits_.idleSeconds)
            idle.push_back(file);
    for (const std::string& file : idle)
        if (Entry* e = find(file))
            drop(*e);
    evictDownTo(limits_.softBytes, 0);
    std::erase_if(steady_, [this](const auto& s) { return s.second.lastFrame != frame_; });
    notePeak();
    // A negative releaseAt_ means no release is planned. The delay lets one release cover further
    // drops made meanwhile.
    if (droppedSinceRelease_ >= limits_.releaseBytes && releaseAt_ < 0)
        releaseAt_ = now_ + limits_.releaseDelaySeconds;
    if (releaseAt_ >= 0 && now_ >= releaseAt_) {
        releaseFreeMemory();
        droppedSinceRelease_ = 0;
        releaseAt_ = -1;
    }
}

// --- for tests and statistics --------------------------------------------------------------------

void TextureCache::waitForDecodes() {
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
    }
    collectResults();
}

// Returns the entry's key: the path, followed by "@" and the size for a copy from fitted().
std::string TextureCache::fileOf(const SDL_Texture* texture) const {
    for (const auto& [file, e] : entries_)
        if (e.texture && e.texture == texture)
            return file;
    return {};
}

OpaqueArea TextureCache::opaqueArea(const SDL_Texture* texture) const {
    const auto it = opaque_.find(texture);
    return it == opaque_.end() ? OpaqueArea{} : it->second;
}

TextureStats TextureCache::stats() const {
    TextureStats s;
    s.textureBytes = textureBytes_;
    s.surfaceBytes = surfaceBytes_;
    s.peakBytes = peakBytes_;
    for (const auto& [_, e] : entries_) {
        if (e.state == State::Ready)
            ++s.textures;
        if (e.state == State::Queued)
            ++s.pendingDecodes;
    }
    s.decodes = decodes_;
    s.evictions = evictions_;
    s.failures = failures_;
    return s;
}

} // namespace platform::sdl
