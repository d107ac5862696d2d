/*
 * Renders text labels on demand and keeps them as textures, keyed by everything that shapes their
 * pixels. label() turns the line height into a point size, gets that font from font() and renders
 * on a miss; a hit only refreshes the time of last use. beginFrame() sets the clock, label()
 * stamps entries with it and endFrame() drops those whose stamp is too old, so a frame makes the
 * calls in that order. Fonts stay open until destruction.
 */
#include "platform/backends/sdl/text_cache.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {

namespace {

constexpr double kIdleSeconds = 5.0;
constexpr int kProbePointSize = 100;
constexpr int kMaxPointSize = 512;          // Larger labels are drawn scaled up from this size.
constexpr std::size_t kMaxTextBytes = 4096; // A longer text is cut: it cannot fit a screen.

} // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path font, Diagnostics& diagnostics)
    : renderer_(renderer), file_(std::move(font)), diagnostics_(&diagnostics) {
    if (TTF_Init() != 0) {
        diagnostics_->report(std::string("cannot start the font renderer (") + TTF_GetError() +
                             "); text is not drawn");
        reported_ = true;
        return;
    }
    // Set before the probe, since font() returns null until then.
    ready_ = true;
    // Measured at a large size because the line skip comes in whole pixels: 116 at 100 points
    // gives 1.16 per point. If the font does not open, the factor keeps its default of 1.
    if (TTF_Font* probe = this->font(kProbePointSize, false))
        lineSkipPerPoint_ =
            static_cast<float>(TTF_FontLineSkip(probe)) / static_cast<float>(kProbePointSize);
}

TextCache::~TextCache() {
    for (auto& [_, e] : labels_)
        if (e.label.texture)
            SDL_DestroyTexture(e.label.texture);
    for (auto& [_, f] : fonts_)
        if (f)
            TTF_CloseFont(f);
    if (ready_)
        TTF_Quit();
}

TTF_Font* TextCache::font(int pointSize, bool bold) {
    if (!ready_)
        return nullptr;
    // A font that fails to open stays in the map as null, so later calls neither retry nor report
    // it.
    auto [it, added] = fonts_.try_emplace({pointSize, bold}, nullptr);
    if (added) {
        it->second = TTF_OpenFont(file_.c_str(), pointSize);
        if (!it->second) {
            if (!reported_)
                diagnostics_->report("cannot open the font " + file_.string() + " (" +
                                     TTF_GetError() + "); text is not drawn");
            reported_ = true;
            return nullptr;
        }
        if (bold)
            TTF_SetFontStyle(it->second, TTF_STYLE_BOLD);
    }
    return it->second;
}

TextCache::Label TextCache::label(const std::string& text, float lineHeight, bool bold,
                                  int wrapWidth, Alignment::Horizontal alignment) {
    // The negated test also refuses a NaN height.
    if (text.empty() || !(lineHeight >= 1.0f) || !ready_)
        return {};
    // At 1.2 pixels per point a line height of 24 gives 20 points.
    const int points =
        std::clamp(static_cast<int>(std::lround(lineHeight / lineSkipPerPoint_)), 1, kMaxPointSize);
    Key key{text.substr(0, kMaxTextBytes), points, bold, std::max(0, wrapWidth),
            static_cast<int>(alignment)};
    auto it = labels_.find(key);
    if (it == labels_.end()) {
        Entry e;
        if (TTF_Font* f = font(points, bold)) {
            // The font is shared by labels of every alignment, so this is set again before each
            // rendering.
            TTF_SetFontWrappedAlign(
                f, alignment == Alignment::Horizontal::Left    ? TTF_WRAPPED_ALIGN_LEFT
                   : alignment == Alignment::Horizontal::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                               : TTF_WRAPPED_ALIGN_CENTER);
            const SDL_Color white{255, 255, 255, 255};
            const auto wrap = static_cast<Uint32>(std::get<3>(key));
            if (SDL_Surface* s =
                    TTF_RenderUTF8_Blended_Wrapped(f, std::get<0>(key).c_str(), white, wrap)) {
                e.label.texture = SDL_CreateTextureFromSurface(renderer_, s);
                if (e.label.texture) {
                    ++made_;
                    SDL_SetTextureBlendMode(e.label.texture, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureScaleMode(e.label.texture, SDL_ScaleModeLinear);
                    e.label.width = s->w;
                    e.label.height = s->h;
                    e.bytes = static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) * 4;
                }
                SDL_FreeSurface(s);
            }
        }
        bytes_ += e.bytes;
        // Stored even when rendering failed: the null texture is then returned without another try
        // for as long as the label keeps being asked for.
        it = labels_.emplace(std::move(key), e).first;
    }
    it->second.lastUsed = now_;
    Label out = it->second.label;
    // A label capped at kMaxPointSize is drawn scaled to the size asked for.
    const float scale = lineHeight / (static_cast<float>(points) * lineSkipPerPoint_);
    // Rounding to whole points can also leave a label short: height 12.5 at 1.2 gives 10 points
    // and a scale of 1.04. Only the returned copy is scaled, not the cached size.
    if (scale > 1.01f) {
        out.width = static_cast<int>(std::lround(static_cast<float>(out.width) * scale));
        out.height = static_cast<int>(std::lround(static_cast<float>(out.height) * scale));
    }
    return out;
}

std::optional<TextCache::Source> TextCache::sourceOf(const SDL_Texture* texture) const {
    // Failed labels hold null textures, so the first test keeps a null argument from matching one.
    for (const auto& [key, e] : labels_)
        if (e.label.texture && e.label.texture == texture)
            return Source{std::get<0>(key), std::get<1>(key), std::get<2>(key), std::get<3>(key),
                          static_cast<Alignment::Horizontal>(std::get<4>(key))};
    return std::nullopt;
}

void TextCache::endFrame() {
    for (auto it = labels_.begin(); it != labels_.end();) {
        Entry& e = it->second;
        if (now_ - e.lastUsed <= kIdleSeconds) {
            ++it;
            continue;
        }
        if (e.label.texture)
            SDL_DestroyTexture(e.label.texture);
        // Matches the addition in label(), so bytes_ stays the sum over labels_.
        bytes_ -= e.bytes;
        it = labels_.erase(it);
    }
}

} // namespace platform::sdl
