#include "sound.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "color.h"

namespace assetgen {

namespace {

using Buffer = std::vector<float>;

double noteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

/// Adds a tone at `start` seconds: a sine with a few harmonics and an attack/decay envelope.
/// With `wrap`, samples past the end continue at the start (for loops).
void tone(Buffer& b, double start, double length, double hz, double gain, double attack,
          double decay, std::initializer_list<double> harmonics = {1.0}, bool wrap = false,
          double glideTo = 0) {
    const int n0 = static_cast<int>(start * kSampleRate);
    const int n = static_cast<int>(length * kSampleRate);
    double phase = 0;
    for (int k = 0; k < n; ++k) {
        const double t = static_cast<double>(k) / kSampleRate;
        const double env =
            std::min(1.0, t / attack) * std::exp(-t / decay) * std::min(1.0, (length - t) / 0.01);
        const double f = glideTo > 0 ? hz + (glideTo - hz) * (t / length) : hz;
        phase += 2 * M_PI * f / kSampleRate;
        double v = 0;
        int h = 1;
        for (double a : harmonics)
            v += a * std::sin(phase * h++);
        int idx = n0 + k;
        if (wrap)
            idx %= static_cast<int>(b.size());
        else if (idx >= static_cast<int>(b.size()))
            break;
        b[idx] += static_cast<float>(gain * env * v);
    }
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
    Buffer b(static_cast<int>(0.06 * kSampleRate));
    Rng r(7);
    for (std::size_t k = 0; k < b.size(); ++k) {
        const double t = static_cast<double>(k) / kSampleRate;
        b[k] = static_cast<float>((r.uniform() * 2 - 1) * 0.3 * std::exp(-t / 0.004));
    }
    tone(b, 0, 0.06, 1800, 0.8, 0.001, 0.012, {1.0, 0.3});
    normalise(b, 0.6);
    return b;
}

Buffer found() {
    Buffer b(static_cast<int>(0.7 * kSampleRate));
    tone(b, 0.0, 0.5, noteHz(84), 0.6, 0.004, 0.18, {1.0, 0.25, 0.1});
    tone(b, 0.09, 0.6, noteHz(91), 0.7, 0.004, 0.22, {1.0, 0.25, 0.1});
    normalise(b, 0.7);
    return b;
}

Buffer wrong() {
    Buffer b(static_cast<int>(0.4 * kSampleRate));
    tone(b, 0.0, 0.18, 220, 0.7, 0.005, 0.09, {1.0, 0.0, 0.35, 0.0, 0.15}, false, 170);
    tone(b, 0.16, 0.24, 165, 0.7, 0.005, 0.12, {1.0, 0.0, 0.35, 0.0, 0.15}, false, 120);
    normalise(b, 0.65);
    return b;
}

Buffer complete() {
    Buffer b(static_cast<int>(1.9 * kSampleRate));
    const int notes[] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k)
        tone(b, k * 0.12, 0.6, noteHz(notes[k]), 0.5, 0.004, 0.25, {1.0, 0.3, 0.1});
    for (int n : {72, 76, 79, 84, 88})
        tone(b, 0.5, 1.4, noteHz(n), 0.28, 0.01, 0.5, {1.0, 0.2, 0.08});
    normalise(b, 0.7);
    return b;
}

Buffer gameOver() {
    Buffer b(static_cast<int>(1.8 * kSampleRate));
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

Buffer music() {
    // Eight bars at 120 beats a minute: 16 seconds. Every note is added with wrap-around, so
    // tails that run past the end sound at the start and the loop has no seam.
    const double beat = 0.5;
    Buffer b(static_cast<int>(32 * beat * kSampleRate));
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const int roots[4] = {48, 45, 41, 43};
    Rng r(2024);
    const int scale[] = {72, 74, 76, 79, 81, 84};
    for (int bar = 0; bar < 8; ++bar) {
        const int c = bar % 4;
        const double t0 = bar * 4 * beat;
        for (int n : chords[c])
            tone(b, t0, 4 * beat, noteHz(n), 0.07, 0.4, 2.5, {1.0, 0.15}, true);
        tone(b, t0, 1.8 * beat, noteHz(roots[c]), 0.22, 0.01, 0.6, {1.0, 0.35}, true);
        tone(b, t0 + 2 * beat, 1.8 * beat, noteHz(roots[c] + 7), 0.16, 0.01, 0.6, {1.0, 0.35},
             true);
        for (int k = 0; k < 8; ++k) {
            const int note = chords[c][k % 3] + (k >= 4 ? 12 : 0);
            tone(b, t0 + k * beat / 2, 0.5, noteHz(note), 0.07, 0.003, 0.15, {1.0, 0.4, 0.15},
                 true);
        }
        // A light melody on the pentatonic scale, phrased in two-bar halves.
        for (int k = 0; k < 4; ++k) {
            if (r.chance(0.3))
                continue;
            const int note = scale[r.irange(0, 5)];
            tone(b, t0 + k * beat, beat * 1.4, noteHz(note), 0.12, 0.01, 0.35, {1.0, 0.1, 0.05},
                 true);
        }
    }
    normalise(b, 0.55);
    return b;
}

} // namespace

void writeWav(const std::filesystem::path& file, const std::vector<float>& samples) {
    const std::filesystem::path tmp = file.string() + ".tmp";
    {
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
        const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
        f.write("RIFF", 4);
        u32(36 + dataBytes);
        f.write("WAVEfmt ", 8);
        u32(16); // Size of the format chunk.
        u16(1);  // PCM.
        u16(1);  // Mono.
        u32(kSampleRate);
        u32(kSampleRate * 2); // Bytes per second.
        u16(2);               // Bytes per frame.
        u16(16);              // Bits per sample.
        f.write("data", 4);
        u32(dataBytes);
        for (float s : samples) {
            const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
            u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
        }
        if (!f)
            throw std::runtime_error("cannot write " + file.string());
    }
    std::filesystem::rename(tmp, file);
}

void writeSounds(const std::filesystem::path& dir) {
    writeWav(dir / "click.wav", click());
    writeWav(dir / "found.wav", found());
    writeWav(dir / "wrong.wav", wrong());
    writeWav(dir / "complete.wav", complete());
    writeWav(dir / "gameover.wav", gameOver());
    writeWav(dir / "music.wav", music());
}

} // namespace assetgen
