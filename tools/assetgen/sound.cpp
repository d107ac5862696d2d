#include "sound.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "color.h"
#include "output_folder.h"

namespace assetgen {

namespace {

using Buffer = Samples;

double noteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

/// A tone at `start` seconds: a sine with a few harmonics and an attack/decay envelope, gliding
/// to `glideTo` Hz when that is set. Each sample goes to `add(index, value)`, the index counted
/// from the buffer's start at `rate` samples a second (it may run past the buffer's end).
template <class Add>
void tone(int rate, double start, double length, double hz, double gain, double attack,
          double decay, std::initializer_list<double> harmonics, double glideTo, Add&& add) {
    const long n0 = std::lround(start * rate);
    const long n = std::lround(length * rate);
    // The decay and, without a glide, each harmonic's sine advance by one multiplication a
    // sample (a rotation for the sines) instead of an exp and a sin each.
    const double fall = std::exp(-1.0 / (decay * rate));
    double env = 1;
    constexpr int kMaxHarmonics = 5;
    double c[kMaxHarmonics], s[kMaxHarmonics], stepC[kMaxHarmonics], stepS[kMaxHarmonics];
    const int count = std::min(kMaxHarmonics, static_cast<int>(harmonics.size()));
    for (int h = 0; h < count; ++h) {
        c[h] = 1;
        s[h] = 0;
        stepC[h] = std::cos(2 * M_PI * hz * (h + 1) / rate);
        stepS[h] = std::sin(2 * M_PI * hz * (h + 1) / rate);
    }
    double phase = 0;
    for (long k = 0; k < n; ++k) {
        const double t = static_cast<double>(k) / rate;
        const double shape = std::min(1.0, t / attack) * env * std::min(1.0, (length - t) / 0.01);
        env *= fall;
        double v = 0;
        int h = 0;
        if (glideTo > 0) {
            phase += 2 * M_PI * (hz + (glideTo - hz) * (t / length)) / rate;
            for (double a : harmonics)
                v += a * std::sin(phase * ++h);
        } else {
            for (double a : harmonics) {
                if (h == count)
                    break;
                const double nc = c[h] * stepC[h] - s[h] * stepS[h];
                s[h] = s[h] * stepC[h] + c[h] * stepS[h];
                c[h] = nc;
                v += a * s[h];
                ++h;
            }
        }
        add(n0 + k, gain * shape * v);
    }
}

/// A tone of a short effect, cut at the buffer's end.
void tone(Buffer& b, double start, double length, double hz, double gain, double attack,
          double decay, std::initializer_list<double> harmonics = {1.0}, double glideTo = 0) {
    tone(kEffectRate, start, length, hz, gain, attack, decay, harmonics, glideTo,
         [&b](long i, double v) {
             if (i < static_cast<long>(b.size()))
                 b[static_cast<std::size_t>(i)] += static_cast<float>(v);
         });
}

void normalise(Buffer& b, double peak) {
    float m = 0;
    for (float v : b)
        m = std::max(m, std::abs(v));
    if (m > 0)
        for (float& v : b)
            v = static_cast<float>(v * peak / m);
}

Buffer click() {
    Buffer b(static_cast<int>(0.06 * kEffectRate));
    Rng r(7);
    for (std::size_t k = 0; k < b.size(); ++k) {
        const double t = static_cast<double>(k) / kEffectRate;
        b[k] = static_cast<float>((r.uniform() * 2 - 1) * 0.3 * std::exp(-t / 0.004));
    }
    tone(b, 0, 0.06, 1800, 0.8, 0.001, 0.012, {1.0, 0.3});
    normalise(b, 0.6);
    return b;
}

Buffer found() {
    Buffer b(static_cast<int>(0.7 * kEffectRate));
    tone(b, 0.0, 0.5, noteHz(84), 0.6, 0.004, 0.18, {1.0, 0.25, 0.1});
    tone(b, 0.09, 0.6, noteHz(91), 0.7, 0.004, 0.22, {1.0, 0.25, 0.1});
    normalise(b, 0.7);
    return b;
}

Buffer wrong() {
    Buffer b(static_cast<int>(0.4 * kEffectRate));
    tone(b, 0.0, 0.18, 220, 0.7, 0.005, 0.09, {1.0, 0.0, 0.35, 0.0, 0.15}, 170);
    tone(b, 0.16, 0.24, 165, 0.7, 0.005, 0.12, {1.0, 0.0, 0.35, 0.0, 0.15}, 120);
    normalise(b, 0.65);
    return b;
}

Buffer complete() {
    Buffer b(static_cast<int>(1.9 * kEffectRate));
    const int notes[] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k)
        tone(b, k * 0.12, 0.6, noteHz(notes[k]), 0.5, 0.004, 0.25, {1.0, 0.3, 0.1});
    for (int n : {72, 76, 79, 84, 88})
        tone(b, 0.5, 1.4, noteHz(n), 0.28, 0.01, 0.5, {1.0, 0.2, 0.08});
    normalise(b, 0.7);
    return b;
}

Buffer gameOver() {
    Buffer b(static_cast<int>(1.8 * kEffectRate));
    const int notes[] = {67, 66, 65, 64};
    for (int k = 0; k < 4; ++k) {
        const double len = k == 3 ? 1.0 : 0.32;
        tone(b, k * 0.28, len, noteHz(notes[k]), 0.6, 0.01, k == 3 ? 0.45 : 0.2,
             {1.0, 0.0, 0.2, 0.0, 0.08});
    }
    tone(b, 0.84, 0.95, noteHz(52), 0.4, 0.02, 0.5, {1.0, 0.3});
    normalise(b, 0.65);
    return b;
}

// --- the music loop -----------------------------------------------------------------------
// 32 bars at 120 beats a minute in four sections of eight bars: a theme, a brighter middle, the
// theme again with a new ending, and a quieter bridge that leads back to the start. Every voice
// adds its samples with wrap-around, so tails that run past the end sound at the start, and the
// echo is circular too: the loop has no seam.

constexpr double kBeat = 0.5;      // Seconds.
constexpr double kBar = 4 * kBeat; // Seconds.
constexpr int kBars = 32;
constexpr int kSectionBars = 8;

/// Where a voice sits, from -1 (left) to 1 (right), with equal power.
struct Pan {
    explicit Pan(double at)
        : left(std::cos((at + 1) * M_PI / 4)), right(std::sin((at + 1) * M_PI / 4)) {}
    double left, right;
};

/// The whole loop as two channels that wrap around.
class Mix {
public:
    Mix() : n_(static_cast<std::size_t>(std::lround(kBars * kBar * kMusicRate))) {
        out_.left.assign(n_, 0);
        out_.right.assign(n_, 0);
    }
    /// A sample at `index` (any, wrapped into the loop) placed by `pan`.
    void add(long index, double v, const Pan& pan) {
        const std::size_t i = static_cast<std::size_t>(index % static_cast<long>(n_));
        out_.left[i] += static_cast<float>(v * pan.left);
        out_.right[i] += static_cast<float>(v * pan.right);
    }
    /// Adds `other` (of the same length) delayed by `seconds`, its channels crossed with
    /// `cross` (ping-pong), times `gain`.
    void echo(const Mix& other, double seconds, double gain, bool cross) {
        const std::size_t d = static_cast<std::size_t>(std::lround(seconds * kMusicRate));
        const Samples& l = cross ? other.out_.right : other.out_.left;
        const Samples& r = cross ? other.out_.left : other.out_.right;
        for (std::size_t i = 0; i < n_; ++i) {
            const std::size_t from = (i + n_ - d % n_) % n_;
            out_.left[i] += static_cast<float>(gain * l[from]);
            out_.right[i] += static_cast<float>(gain * r[from]);
        }
    }
    void mixIn(const Mix& other) { echo(other, 0, 1, false); }
    Stereo& stereo() { return out_; }
    std::size_t size() const { return n_; }

private:
    std::size_t n_;
    Stereo out_;
};

struct Chord {
    int notes[3];
    int root; // A bass note, an octave or two below.
};
constexpr Chord kC{{60, 64, 67}, 48}, kAm{{57, 60, 64}, 45}, kF{{53, 57, 60}, 41},
    kG{{55, 59, 62}, 43}, kEm{{52, 55, 59}, 40}, kDm{{50, 53, 57}, 38};

/// The chord of every bar: theme, middle, theme, bridge (which ends on G to lead into C).
constexpr std::array<Chord, kBars> kChords = {
    kC,  kAm, kF,  kG,  kC,  kAm, kF,  kG,  // theme
    kF,  kG,  kEm, kAm, kF,  kG,  kEm, kAm, // middle
    kC,  kAm, kF,  kG,  kC,  kAm, kF,  kG,  // theme again
    kDm, kG,  kC,  kAm, kDm, kG,  kEm, kG,  // bridge
};

/// The melody's notes: the C major pentatonic from G4 to C6.
constexpr int kScale[] = {67, 69, 72, 74, 76, 79, 81, 84};
constexpr int kScaleSize = static_cast<int>(std::size(kScale));

struct Note {
    double at, length; // Beats from the start of the loop.
    int midi;
};

/// A bar's melody: rhythms in beats, pitches walking the scale and landing on a chord tone on
/// the strong beats.
std::vector<Note> melodyBar(Rng& r, int bar, int& degree, int lowest, int highest) {
    static constexpr double kRhythms[][6] = {
        {1, 1, 1, 1, 0, 0}, {1.5, 0.5, 1, 1, 0, 0}, {0.5, 0.5, 1, 2, 0, 0},
        {2, 1, 1, 0, 0, 0}, {1, 0.5, 0.5, 2, 0, 0}, {0.5, 0.5, 0.5, 0.5, 2, 0},
    };
    const double* rhythm = kRhythms[r.irange(0, static_cast<int>(std::size(kRhythms)) - 1)];
    const Chord& chord = kChords[static_cast<std::size_t>(bar)];
    std::vector<Note> notes;
    double at = 0;
    for (int k = 0; k < 6 && rhythm[k] > 0; ++k) {
        const int step = r.irange(-2, 2);
        degree = std::clamp(degree + step, lowest, highest);
        if (at == 0 || at == 2) {
            // The nearest scale note that belongs to the chord.
            for (int d = 0; d < kScaleSize; ++d) {
                const int up = std::min(highest, degree + d), down = std::max(lowest, degree - d);
                auto inChord = [&](int deg) {
                    for (int c : chord.notes)
                        if ((kScale[deg] - c) % 12 == 0)
                            return true;
                    return false;
                };
                if (inChord(down)) {
                    degree = down;
                    break;
                }
                if (inChord(up)) {
                    degree = up;
                    break;
                }
            }
        }
        const bool rest = at > 0 && r.chance(0.12);
        if (!rest)
            notes.push_back({bar * 4 + at, rhythm[k], kScale[degree]});
        at += rhythm[k];
    }
    return notes;
}

/// The melody of the whole loop: the theme's eight bars, then the middle, the theme again with
/// a new ending, and a sparse bridge.
std::vector<Note> melody(Rng& r) {
    std::vector<Note> theme, all;
    int degree = 4;
    for (int bar = 0; bar < kSectionBars; ++bar)
        for (const Note& n : melodyBar(r, bar, degree, 1, 6))
            theme.push_back(n);
    all = theme;
    degree = 5;
    for (int bar = kSectionBars; bar < 2 * kSectionBars; ++bar)
        for (const Note& n : melodyBar(r, bar, degree, 3, kScaleSize - 1))
            all.push_back(n);
    for (const Note& n : theme)
        if (n.at < 6 * 4)
            all.push_back({n.at + 2 * kSectionBars * 4, n.length, n.midi});
    degree = 4;
    for (int bar = 2 * kSectionBars + 6; bar < 3 * kSectionBars; ++bar)
        for (const Note& n : melodyBar(r, bar, degree, 1, 6))
            all.push_back(n);
    // The bridge: one long note on the chord for each bar, some bars left out.
    for (int bar = 3 * kSectionBars; bar < kBars; ++bar) {
        if (bar % 2 == 1 && r.chance(0.5))
            continue;
        const Chord& c = kChords[static_cast<std::size_t>(bar)];
        const int pick = r.irange(0, 2);
        all.push_back({bar * 4.0, 3, c.notes[pick] + 12});
    }
    return all;
}

/// Soft off-beat hi-hats: short bursts of high-passed noise.
void hats(Mix& mix, Rng& r, int bar, double gain) {
    for (int k = 0; k < 4; ++k) {
        const long start = std::lround((bar * kBar + (k + 0.5) * kBeat) * kMusicRate);
        const Pan pan(k % 2 ? 0.35 : 0.15);
        double last = 0;
        for (long i = 0; i < std::lround(0.08 * kMusicRate); ++i) {
            const double t = static_cast<double>(i) / kMusicRate;
            const double noise = r.uniform() * 2 - 1;
            mix.add(start + i, gain * (noise - last) * std::exp(-t / 0.018), pan);
            last = noise;
        }
    }
}

} // namespace

Stereo music() {
    Mix mix;
    Mix lead; // The melody, which gets an echo of its own.
    Rng r(2024);
    const std::vector<Note> tune = melody(r);
    const auto at = [](double beats) { return beats * kBeat; };
    const Pan centre(0), leadPan(0.15), arpLeft(-0.55), arpRight(0.55);
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = kChords[static_cast<std::size_t>(bar)];
        const int section = bar / kSectionBars;
        const double t0 = bar * kBar;
        // A wide pad: each chord note twice, a little flat on the left and sharp on the right.
        for (int n : c.notes)
            for (const double side : {-1.0, 1.0}) {
                const Pan pan(side * 0.75);
                tone(kMusicRate, t0, kBar + 0.6, noteHz(n) * (1 + side * 0.0015), 0.05, 0.45, 2.8,
                     {1.0, 0.2, 0.06}, 0, [&](long i, double v) { mix.add(i, v, pan); });
            }
        // The bass: root and fifth, with a passing note in the middle section.
        const int bass[4] = {c.root, c.root, c.root + 7, section == 1 ? c.root + 12 : c.root + 7};
        for (int k = 0; k < 4; ++k) {
            if (section == 3 && k % 2 == 1)
                continue;
            tone(kMusicRate, t0 + at(k), at(0.9), noteHz(bass[k]), k == 0 ? 0.2 : 0.15, 0.008, 0.35,
                 {1.0, 0.35, 0.1}, 0, [&](long i, double v) { mix.add(i, v, centre); });
        }
        // A soft kick on the first beat outside the bridge, and on the third in the middle.
        if (section != 3)
            for (int k : {0, 2}) {
                if (k == 2 && section != 1)
                    continue;
                tone(kMusicRate, t0 + at(k), 0.25, 110, 0.28, 0.002, 0.08, {1.0}, 42,
                     [&](long i, double v) { mix.add(i, v, centre); });
            }
        // Arpeggio in eighths across the chord, swinging left and right.
        const double arpGain = section == 1 ? 0.06 : section == 3 ? 0.035 : 0.048;
        for (int k = 0; k < 8; ++k) {
            const int note = c.notes[k % 3] + (k >= 4 ? 24 : 12);
            tone(kMusicRate, t0 + at(k * 0.5), 0.45, noteHz(note), arpGain, 0.003, 0.14,
                 {1.0, 0.4, 0.15}, 0,
                 [&](long i, double v) { mix.add(i, v, k % 2 ? arpRight : arpLeft); });
        }
        if (section == 1 || section == 2 || bar == kBars - 1)
            hats(mix, r, bar, section == 1 ? 0.05 : 0.035);
    }
    for (const Note& n : tune)
        tone(kMusicRate, at(n.at), at(n.length) * 1.3, noteHz(n.midi), 0.13, 0.012,
             0.25 + 0.3 * n.length, {1.0, 0.12, 0.05}, 0,
             [&](long i, double v) { lead.add(i, v, leadPan); });
    // A ping-pong echo of the melody: three eighths, then three quarters of a beat later.
    mix.mixIn(lead);
    mix.echo(lead, at(0.75), 0.3, true);
    mix.echo(lead, at(1.5), 0.16, false);

    Stereo out = std::move(mix.stereo());
    float peak = 0;
    for (const Samples* ch : {&out.left, &out.right})
        for (float v : *ch)
            peak = std::max(peak, std::abs(v));
    for (Samples* ch : {&out.left, &out.right})
        for (float& v : *ch)
            v = static_cast<float>(v * 0.6 / peak);
    return out;
}

void writeWav(const std::filesystem::path& file, int rate,
              const std::vector<const Samples*>& channels) {
    if (channels.empty() || channels.size() > 2)
        throw std::invalid_argument("a WAV file of one or two channels");
    const std::size_t frames = channels.front()->size();
    for (const Samples* c : channels)
        if (c->size() != frames)
            throw std::invalid_argument("channels of different lengths");
    const std::uint16_t count = static_cast<std::uint16_t>(channels.size());
    tools::writeAtomically(file, [&](const std::filesystem::path& tmp) {
        std::ofstream f(tmp, std::ios::binary);
        auto u32 = [&](std::uint32_t v) {
            const char b[4] = {char(v & 255), char((v >> 8) & 255), char((v >> 16) & 255),
                               char((v >> 24) & 255)};
            f.write(b, 4);
        };
        auto u16 = [&](std::uint16_t v) {
            const char b[2] = {char(v & 255), char((v >> 8) & 255)};
            f.write(b, 2);
        };
        const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames * count * 2);
        f.write("RIFF", 4);
        u32(36 + dataBytes);
        f.write("WAVEfmt ", 8);
        u32(16); // Size of the format chunk.
        u16(1);  // PCM.
        u16(count);
        u32(static_cast<std::uint32_t>(rate));
        u32(static_cast<std::uint32_t>(rate) * count * 2); // Bytes per second.
        u16(static_cast<std::uint16_t>(count * 2));        // Bytes per frame.
        u16(16);                                           // Bits per sample.
        f.write("data", 4);
        u32(dataBytes);
        std::vector<char> block;
        block.reserve(frames * count * 2);
        for (std::size_t i = 0; i < frames; ++i)
            for (const Samples* c : channels) {
                const long v = std::lround(std::clamp((*c)[i], -1.0f, 1.0f) * 32767.0f);
                const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
                block.push_back(static_cast<char>(u & 255));
                block.push_back(static_cast<char>((u >> 8) & 255));
            }
        f.write(block.data(), static_cast<std::streamsize>(block.size()));
        f.close();
        if (!f)
            throw std::runtime_error("cannot write " + file.string());
    });
}

void writeSounds(const std::filesystem::path& dir) {
    const auto mono = [&](const char* name, const Samples& s) {
        writeWav(dir / name, kEffectRate, {&s});
    };
    mono("click.wav", click());
    mono("found.wav", found());
    mono("wrong.wav", wrong());
    mono("complete.wav", complete());
    mono("gameover.wav", gameOver());
    const Stereo m = music();
    writeWav(dir / "music.wav", kMusicRate, {&m.left, &m.right});
}

} // namespace assetgen
