// The floor of the desktop program's benchmarks: a bare SDL program, written apart from the
// game, that draws what a player sees on one of the game's screens and nothing else: each
// picture, bar, button and label once, over a cleared screen, with the same renderer and the
// same window as the game. It knows the screens only as a player does (what lies where, in the
// interface's 720 x 1400 reference units, laid out for the window's size as the interface is);
// it never reads the game's draw list, so it inherits none of its overdraw. Every picture is
// made at exactly the size it is drawn, before the first frame.
//
// Screens:
//   level   level 1 in play: header and footer bars with their buttons and counters, the two
//           pictures between them (above each other or side by side, whichever is larger)
//           and the five differences on the upper one
//   start   the start screen: the scrolling band behind the card (one tile wide strip after
//           another, each pixel once), the sky's clouds, the card, title, buttons and labels
//   list    the level list: band, card, tabs and twelve cells (thumbnail, frame, overlay, number)
//   result  the full-screen advert after a won level: its backdrop, card picture, texts and a
//           progress bar that fills as the video plays
//   The band and the progress bar move as the game's do, every frame.
//
// Each frame the whole screen is drawn and presented: at the display's rate (the window's
// display mode, 60 Hz when it gives none) as the game paces itself, or as fast as it can with
// TWINSIGHT_UNPACED=1. On SIGUSR1 it prints one line, {"frames": N}, the frames presented so
// far; SIGTERM or SIGINT ends it. A harness reads its CPU time from /proc.
//
// usage: bare_sdl_bench ASSETS SCREEN WxH
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backends/sdl/shrink.h"

namespace {

std::atomic<bool> gReport{false};
std::atomic<bool> gStop{false};

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "bare_sdl_bench: %s\n", why.c_str());
    std::exit(1);
}

// Where an element is measured from vertically: the screen's top, centre or bottom edge. Its x
// is always from the screen's centre; a width of 0 spans the screen.
enum class From { Top, Centre, Bottom };

struct Element {
    enum class Kind { Picture, Label, Fill } kind = Kind::Picture;
    From from = From::Top;
    float x = 0, y = 0, w = 0, h = 0; // Reference units: top-left corner, size.
    std::string what;                 // Picture file under ASSETS, or a label's text.
    SDL_Color color{255, 255, 255, 255};
    int points = 0; // A label's size in reference units; bold.
};

Element picture(From f, float x, float y, float w, float h, std::string file) {
    return {Element::Kind::Picture, f, x, y, w, h, std::move(file), {255, 255, 255, 255}, 0};
}
Element label(From f, float x, float y, float w, float h, std::string text, int points,
              SDL_Color c = {255, 255, 255, 255}) {
    return {Element::Kind::Label, f, x, y, w, h, std::move(text), c, points};
}
Element fill(From f, float x, float y, float w, float h, SDL_Color c) {
    return {Element::Kind::Fill, f, x, y, w, h, {}, c, 0};
}

constexpr SDL_Color kInk{46, 41, 56, 255};
constexpr SDL_Color kBannerInk{31, 28, 41, 255};

// The banner along the bottom edge, on every screen but under an advert.
void banner(std::vector<Element>& e) {
    e.push_back(fill(From::Bottom, -360, -34, 0, 34, {250, 245, 219, 255}));
    e.push_back(fill(From::Bottom, -354, -30, 104, 26, {242, 189, 31, 255}));
    e.push_back(label(From::Bottom, -354, -26, 104, 18, "TEST AD", 14, kBannerInk));
    e.push_back(picture(From::Bottom, -242, -32, 31, 30, "small/bg/42.png"));
    e.push_back(label(From::Bottom, -202, -26, 517, 18,
                      "Twinsight: 100 pictures, 5 differences each. Can you spot them all?", 14,
                      kBannerInk));
}

// The sky above the cards: its glow and three clouds.
void sky(std::vector<Element>& e) {
    e.push_back(picture(From::Top, -360, -10, 0, 160, "ui/sky_glow.png"));
    for (float x : {-445.0f, -146.0f, 155.0f})
        e.push_back(picture(From::Top, x, 10, 300, 100, "ui/cloud.png"));
    e.push_back(picture(From::Top, -270, 14, 80, 110, "ui/balloon.png"));
}

std::vector<Element> levelScreen() {
    std::vector<Element> e;
    // The bars and what is on them; the pictures are laid out between them (level()).
    e.push_back(picture(From::Top, -360, 0, 0, 133, "ui/header_bar.png"));
    e.push_back(picture(From::Top, -340, 5, 80, 80, "ui/button_round_secondary.png"));
    e.push_back(picture(From::Top, -326, 19, 52, 52, "ui/icon_pause.png"));
    e.push_back(picture(From::Top, -110, 8, 220, 70, "ui/timer_badge.png"));
    e.push_back(label(From::Top, -110, 20, 220, 45, "01 : 55", 38));
    for (int k = 0; k < 5; ++k) {
        e.push_back(picture(From::Top, -332.0f + 48.0f * k, 83, 44, 44, "ui/heart.png"));
        e.push_back(picture(From::Top, 72.0f + 48.0f * k, 83, 44, 44, "ui/tick_empty.png"));
    }
    e.push_back(picture(From::Bottom, -360, -133, 0, 133, "ui/footer_bar.png"));
    for (float x : {-248.0f, -48.0f, 152.0f})
        e.push_back(picture(From::Bottom, x, -132, 96, 96, "ui/button_round.png"));
    e.push_back(picture(From::Bottom, -234, -118, 68, 68, "ui/icon_hint.png"));
    e.push_back(picture(From::Bottom, -34, -118, 68, 68, "ui/icon_clock_plus.png"));
    e.push_back(picture(From::Bottom, 166, -118, 68, 68, "ui/icon_video.png"));
    e.push_back(picture(From::Bottom, 12, -68, 44, 36, "ui/button_round.png"));
    e.push_back(label(From::Bottom, 12, -62, 44, 26, "0", 21));
    banner(e);
    return e;
}

std::vector<Element> startScreen() {
    std::vector<Element> e;
    sky(e);
    e.push_back(picture(From::Centre, -320, -570, 640, 1180, "ui/panel.png"));
    e.push_back(picture(From::Centre, -260, -471, 520, 163, "ui/title.png"));
    e.push_back(picture(From::Centre, -272, -272, 84, 84, "ui/star.png"));
    e.push_back(picture(From::Centre, 188, -272, 84, 84, "ui/star.png"));
    e.push_back(picture(From::Centre, -85, -145, 170, 170, "ui/start_bulb.png"));
    e.push_back(label(From::Centre, -280, -212, 560, 34, "Spot the five differences!", 29, kInk));
    e.push_back(picture(From::Centre, -230, 88, 460, 124, "ui/button_primary.png"));
    e.push_back(picture(From::Centre, -212, 118, 64, 64, "ui/icon_play.png"));
    e.push_back(label(From::Centre, -148, 126, 360, 48, "LEVEL : 1", 40));
    for (float y : {250.0f, 380.0f}) {
        e.push_back(picture(From::Centre, -220, y, 440, 100, "ui/button_secondary.png"));
        e.push_back(picture(From::Centre, -202, y + 18, 64, 64,
                            y < 300 ? "ui/icon_levels.png" : "ui/icon_settings.png"));
        e.push_back(label(From::Centre, -140, y + 31, 344, 38, y < 300 ? "LEVELS" : "MENU", 32));
    }
    banner(e);
    return e;
}

std::vector<Element> listScreen() {
    std::vector<Element> e;
    sky(e);
    e.push_back(picture(From::Centre, -320, -570, 640, 1180, "ui/panel.png"));
    e.push_back(label(From::Centre, -180, -516, 360, 51, "LEVELS", 43, kInk));
    e.push_back(picture(From::Centre, -284, -534, 88, 88, "ui/button_round_secondary.png"));
    e.push_back(picture(From::Centre, -268, -518, 56, 56, "ui/icon_back.png"));
    e.push_back(picture(From::Centre, 196, -534, 88, 88, "ui/button_round_secondary.png"));
    e.push_back(picture(From::Centre, 212, -518, 56, 56, "ui/icon_help.png"));
    const char* tabs[] = {"ALL", "SOLVED", "TO PLAY"};
    for (int k = 0; k < 3; ++k) {
        const float x = -295.0f + 200.0f * k;
        e.push_back(picture(From::Centre, x, -441, 190, 72,
                            k == 0 ? "ui/tab_selected.png" : "ui/button_secondary.png"));
        e.push_back(label(From::Centre, x, -420, 190, 29, tabs[k], 24));
    }
    // Twelve cells in rows of three; the fourth row is cut by the list's bottom edge.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col) {
            const float x = -290.0f + 200.0f * col, y = -352.0f + 260.0f * row;
            const int level = row * 3 + col + 1;
            e.push_back(picture(From::Centre, x + 21, y + 8, 138, 134,
                                "small/bg/" + std::to_string(level) + ".png"));
            e.push_back(picture(From::Centre, x, y, 180, 150, "ui/cell_frame.png"));
            e.push_back(picture(From::Centre, x, y, 180, 150,
                                level == 1 ? "ui/level_play.png" : "ui/level_overlay.png"));
            if (row < 3)
                e.push_back(
                    label(From::Centre, x + 5, y + 196, 170, 34, std::to_string(level), 29, kInk));
        }
    banner(e);
    return e;
}

std::vector<Element> resultScreen() {
    std::vector<Element> e;
    // The advert's backdrop is the cleared screen's colour; the card is 720 x 1000 in the middle.
    e.push_back(fill(From::Top, -360, 0, 0, 0, {15, 18, 31, 255}));
    e.push_back(fill(From::Top, -336, 24, 200, 48, {242, 189, 31, 255}));
    e.push_back(label(From::Top, -336, 34, 200, 29, "TEST ADVERT", 24, kBannerInk));
    e.push_back(picture(From::Centre, -320, -460, 640, 622, "half/bg/42.png"));
    e.push_back(label(From::Centre, -330, 180, 660, 90, "Five differences hide in level 42.", 32));
    e.push_back(label(From::Centre, -330, 270, 660, 40, "Twinsight", 24, {170, 170, 190, 255}));
    e.push_back(label(From::Centre, -330, 320, 660, 50, "Reward in 5 s", 28));
    e.push_back(fill(From::Centre, -280, 378, 560, 14, {255, 255, 255, 46}));
    return e;
}

// The progress bar's fill, the one element that grows: `share` of the track.
Element progress(float share) {
    return fill(From::Centre, -280, 378, 560 * share, 14, {242, 189, 31, 255});
}

class Screen {
public:
    Screen(SDL_Renderer* r, std::string assets, std::string name, int width, int height)
        : r_(r), assets_(std::move(assets)), name_(std::move(name)), w_(width), h_(height) {
        // The interface's reference frame: 720 x 1400 units at the smaller of the two scales.
        unit_ = std::min(static_cast<float>(w_) / 720.0f, static_cast<float>(h_) / 1400.0f);
        if (name_ == "level")
            elements_ = levelScreen();
        else if (name_ == "start")
            elements_ = startScreen();
        else if (name_ == "list")
            elements_ = listScreen();
        else if (name_ == "result")
            elements_ = resultScreen();
        else
            fail("unknown screen " + name_);
        font_ = assets_ + "/fonts/DejaVuSans.ttf";
        for (Element& e : elements_)
            made_.push_back(make(e));
        if (name_ == "level")
            layPictures();
        hasBand_ = name_ == "start" || name_ == "list";
        if (hasBand_) {
            // One tile of the band spans the screen's height at the tile's own shape.
            bandTileWidth_ = static_cast<int>(std::lround(h_ * 720.0 / 1400.0));
            bandTile_ = texture("ui/menu_bg.png", bandTileWidth_, h_);
        }
    }

    void draw(int frame) {
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
        SDL_RenderClear(r_);
        if (hasBand_) {
            // The game's band drifts 0.01 world units a frame, the screen being 14 units tall.
            const int shift = static_cast<int>(std::fmod(frame * 0.01 * h_ / 14.0, bandTileWidth_));
            for (int x = -shift; x < w_; x += bandTileWidth_) {
                const SDL_Rect d{x, 0, bandTileWidth_, h_};
                SDL_RenderCopy(r_, bandTile_, nullptr, &d);
            }
        }
        for (std::size_t k = 0; k < elements_.size(); ++k)
            put(elements_[k], made_[k]);
        if (name_ == "result") {
            // The video's five seconds, again and again.
            const Element bar = progress(static_cast<float>((frame % 300) / 300.0));
            put(bar, nullptr);
        }
        SDL_RenderPresent(r_);
    }

private:
    SDL_FRect place(const Element& e) const {
        const float top = e.from == From::Top      ? 0.0f
                          : e.from == From::Centre ? static_cast<float>(h_) / 2
                                                   : static_cast<float>(h_);
        if (e.w <= 0)
            return {0, top + e.y * unit_, static_cast<float>(w_),
                    e.h <= 0 ? static_cast<float>(h_) : e.h * unit_};
        return {static_cast<float>(w_) / 2 + e.x * unit_, top + e.y * unit_, e.w * unit_,
                e.h * unit_};
    }

    SDL_Texture* make(const Element& e) {
        const SDL_FRect at = place(e);
        if (e.kind == Element::Kind::Picture)
            return texture(e.what, static_cast<int>(std::lround(at.w)),
                           static_cast<int>(std::lround(at.h)));
        if (e.kind == Element::Kind::Label)
            return text(e);
        return nullptr;
    }

    void put(const Element& e, SDL_Texture* t) {
        SDL_FRect at = place(e);
        at.x = std::round(at.x);
        at.y = std::round(at.y);
        if (e.kind == Element::Kind::Fill) {
            SDL_SetRenderDrawBlendMode(r_,
                                       e.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r_, e.color.r, e.color.g, e.color.b, e.color.a);
            SDL_RenderFillRectF(r_, &at);
            return;
        }
        if (!t)
            return;
        if (e.kind == Element::Kind::Label) {
            int tw = 0, th = 0;
            SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
            at.x += std::round((at.w - static_cast<float>(tw)) / 2);
            at.y += std::round((at.h - static_cast<float>(th)) / 2);
            at.w = static_cast<float>(tw);
            at.h = static_cast<float>(th);
        } else {
            at.w = std::round(at.w);
            at.h = std::round(at.h);
        }
        SDL_RenderCopyF(r_, t, nullptr, &at);
    }

    // The level's two pictures between the bars: viewports of the picture's 720 : 700 shape,
    // 16 units from the bars, the sides and each other, above each other or side by side.
    void layPictures() {
        const float margin = 16 * unit_, bar = 133 * unit_;
        const float roomW = static_cast<float>(w_) - 2 * margin;
        const float roomH = static_cast<float>(h_) - 2 * bar - 2 * margin;
        const auto fit = [](float w, float h) { return std::min(w, h * 720.0f / 700.0f); };
        const float stacked = fit(roomW, (roomH - margin) / 2);
        const float beside = fit((roomW - margin) / 2, roomH);
        const float pw = std::max(stacked, beside), ph = pw * 700.0f / 720.0f;
        const bool above = stacked >= beside;
        const float cx = static_cast<float>(w_) / 2, cy = static_cast<float>(h_) / 2;
        SDL_FRect one{}, two{};
        if (above) {
            one = {cx - pw / 2, cy - margin / 2 - ph, pw, ph};
            two = {cx - pw / 2, cy + margin / 2, pw, ph};
        } else {
            one = {cx - margin / 2 - pw, cy - ph / 2, pw, ph};
            two = {cx + margin / 2, cy - ph / 2, pw, ph};
        }
        const int iw = static_cast<int>(std::lround(pw)), ih = static_cast<int>(std::lround(ph));
        SDL_Texture* level = texture("bg/1.png", iw, ih);
        // The differences of level 1, at their points of the 720 x 700 picture, on the upper
        // picture; the lower shows the picture as it is.
        struct Difference {
            int x, y;
        };
        const Difference points[5] = {{362, 657}, {216, 566}, {422, 399}, {170, 206}, {560, 181}};
        std::vector<Element> pictures;
        const float k = pw / 720.0f;
        for (int d = 0; d < 5; ++d) {
            const std::string file = "obj/1/" + std::to_string(d + 1) + ".png";
            SDL_Surface* s = IMG_Load((assets_ + "/" + file).c_str());
            if (!s)
                fail(file + ": " + IMG_GetError());
            // The difference sprites are drawn at 200 pixels a unit, the pictures at 100.
            const float dw = static_cast<float>(s->w) / 2 * k,
                        dh = static_cast<float>(s->h) / 2 * k;
            SDL_FreeSurface(s);
            const SDL_FRect at{one.x + points[d].x * k - dw / 2, one.y + points[d].y * k - dh / 2,
                               dw, dh};
            extra_.push_back({texture(file, static_cast<int>(std::lround(dw)),
                                      static_cast<int>(std::lround(dh))),
                              at});
        }
        extra_.insert(extra_.begin(), {{level, one}, {level, two}});
        // Drawn first, under the bars (which they do not meet).
        std::vector<Element> before;
        for (const auto& [t, at] : extra_) {
            Element e = picture(From::Top, 0, 0, 1, 1, "");
            e.x = (at.x - cx) / unit_;
            e.y = at.y / unit_;
            e.w = at.w / unit_;
            e.h = at.h / unit_;
            before.push_back(e);
            made_.insert(made_.begin() + static_cast<long>(before.size() - 1), t);
        }
        elements_.insert(elements_.begin(), before.begin(), before.end());
    }

    SDL_Texture* texture(const std::string& file, int w, int h) {
        SDL_Texture*& t = pictures_[file + "@" + std::to_string(w) + "x" + std::to_string(h)];
        if (t)
            return t;
        SDL_Surface* s = IMG_Load((assets_ + "/" + file).c_str());
        if (!s)
            fail(file + ": " + IMG_GetError());
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (argb && w > 0 && h > 0 && w <= argb->w && h <= argb->h &&
            (w < argb->w || h < argb->h)) {
            SDL_Surface* small = platform::sdl::shrinkSurface(*argb, w, h);
            SDL_FreeSurface(argb);
            argb = small;
        }
        t = finish(argb, file);
        return t;
    }

    SDL_Texture* text(const Element& e) {
        const int points = std::max(1, static_cast<int>(std::lround(e.points * unit_)));
        TTF_Font*& f = fonts_[points];
        if (!f) {
            f = TTF_OpenFont(font_.c_str(), points);
            if (!f)
                fail(font_ + ": " + TTF_GetError());
            TTF_SetFontStyle(f, TTF_STYLE_BOLD);
        }
        return finish(TTF_RenderUTF8_Blended(f, e.what.c_str(), e.color), "label " + e.what);
    }

    SDL_Texture* finish(SDL_Surface* s, const std::string& what) {
        if (!s)
            fail(what + ": " + SDL_GetError());
        SDL_Texture* t = SDL_CreateTextureFromSurface(r_, s);
        SDL_FreeSurface(s);
        if (!t)
            fail(what + ": " + SDL_GetError());
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    }

    struct Placed {
        SDL_Texture* texture;
        SDL_FRect at;
    };

    SDL_Renderer* r_;
    std::string assets_, name_, font_;
    int w_, h_;
    float unit_ = 1;
    std::vector<Element> elements_;
    std::vector<SDL_Texture*> made_; // Each element's texture, null for a fill.
    std::vector<Placed> extra_;
    std::map<std::string, SDL_Texture*> pictures_;
    std::map<int, TTF_Font*> fonts_;
    bool hasBand_ = false;
    int bandTileWidth_ = 1;
    SDL_Texture* bandTile_ = nullptr;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: bare_sdl_bench ASSETS SCREEN WxH\n");
        return 2;
    }
    int width = 0, height = 0;
    if (std::sscanf(argv[3], "%dx%d", &width, &height) != 2 || width < 64 || height < 64)
        fail(std::string("bad size ") + argv[3]);
    const char* unpacedVar = std::getenv("TWINSIGHT_UNPACED");
    const bool unpaced = unpacedVar && std::string_view(unpacedVar) == "1";
    std::signal(SIGUSR1, [](int) { gReport = true; });
    std::signal(SIGTERM, [](int) { gStop = true; });
    std::signal(SIGINT, [](int) { gStop = true; });

    SDL_Init(SDL_INIT_VIDEO);
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
            : nullptr;
    if (!r)
        fail(SDL_GetError());
    SDL_GetRendererOutputSize(r, &width, &height);
    Screen screen(r, argv[1], argv[2], width, height);
    double refresh = 1.0 / 60.0;
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0)
        refresh = 1.0 / mode.refresh_rate;

    const double tick = static_cast<double>(SDL_GetPerformanceFrequency());
    long frames = 0;
    while (!gStop) {
        const double start = static_cast<double>(SDL_GetPerformanceCounter()) / tick;
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT)
                gStop = true;
        screen.draw(static_cast<int>(frames));
        ++frames;
        if (gReport.exchange(false)) {
            std::printf("{\"frames\": %ld}\n", frames);
            std::fflush(stdout);
        }
        if (!unpaced) {
            const double left =
                start + refresh - static_cast<double>(SDL_GetPerformanceCounter()) / tick;
            if (left > 0.001)
                SDL_Delay(static_cast<Uint32>(left * 1000.0));
        }
    }
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return 0;
}
