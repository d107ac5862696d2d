// The music file as the game reads it: a stereo loop of at least a minute at 44.1 kHz whose
// end runs on into its start without a click; the effects stay short mono sounds.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "sound.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

struct Wav {
    int channels = 0, rate = 0, bits = 0;
    std::vector<std::vector<double>> samples; // Per channel, -1..1.
};

std::uint32_t le(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int k = bytes - 1; k >= 0; --k)
        v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(k)]);
    return v;
}

/// Reads a canonical 16-bit PCM WAV file (the header this generator writes).
Wav readWav(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wav w;
    if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 8, "WAVEfmt ") != 0 ||
        b.compare(36, 4, "data") != 0)
        return w;
    w.channels = static_cast<int>(le(b, 22, 2));
    w.rate = static_cast<int>(le(b, 24, 4));
    w.bits = static_cast<int>(le(b, 34, 2));
    const std::size_t bytes = std::min<std::size_t>(le(b, 40, 4), b.size() - 44);
    const std::size_t frames = bytes / (2 * static_cast<std::size_t>(std::max(1, w.channels)));
    w.samples.assign(static_cast<std::size_t>(w.channels), std::vector<double>(frames));
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < w.channels; ++c) {
            const auto v = static_cast<std::int16_t>(
                le(b, 44 + 2 * (i * static_cast<std::size_t>(w.channels) + c), 2));
            w.samples[static_cast<std::size_t>(c)][i] = v / 32768.0;
        }
    return w;
}

double rms(const std::vector<double>& x, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i)
        sum += x[i % x.size()] * x[i % x.size()];
    return std::sqrt(sum / static_cast<double>(count));
}

class MusicTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new fs::path(fs::temp_directory_path() /
                            ("assetgen-sound-" + std::to_string(::getpid())));
        fs::create_directories(*dir_);
        writeSounds(*dir_);
        music_ = new Wav(readWav(*dir_ / "music.wav"));
    }
    static void TearDownTestSuite() {
        fs::remove_all(*dir_);
        delete music_;
        delete dir_;
    }
    static fs::path* dir_;
    static Wav* music_;
};
fs::path* MusicTest::dir_ = nullptr;
Wav* MusicTest::music_ = nullptr;

TEST_F(MusicTest, IsAStereoMinuteAt44kHz) {
    const Wav& w = *music_;
    ASSERT_EQ(w.channels, 2);
    EXPECT_EQ(w.rate, 44100);
    EXPECT_EQ(w.bits, 16);
    EXPECT_GE(static_cast<double>(w.samples[0].size()) / w.rate, 60.0);
    // Two channels that differ: the voices sit in different places, not one copy twice.
    double diff = 0, sum = 0;
    for (std::size_t i = 0; i < w.samples[0].size(); ++i) {
        diff += std::abs(w.samples[0][i] - w.samples[1][i]);
        sum += std::abs(w.samples[0][i]) + std::abs(w.samples[1][i]);
    }
    EXPECT_GT(diff / sum, 0.1);
}

TEST_F(MusicTest, TheEndRunsOnIntoTheStartWithoutAClick) {
    for (const std::vector<double>& x : music_->samples) {
        const std::size_t n = x.size();
        ASSERT_GT(n, 1000u);
        // A click is a jump: a step from the last sample to the first that is larger than
        // the steps the music takes around it (a few milliseconds either side).
        auto step = [&](std::size_t i) { return std::abs(x[(i + 1) % n] - x[i]); };
        double around = 0;
        for (std::size_t k = 1; k < 200; ++k)
            around = std::max({around, step(n - 1 - k), step(k - 1)});
        EXPECT_GT(around, 0) << "the music sounds across the seam";
        EXPECT_LE(step(n - 1), 1.5 * around);
        // And no fade: the last and the first bar (two seconds) are about as loud as each other.
        const std::size_t bar = static_cast<std::size_t>(2 * music_->rate);
        const double end = rms(x, n - bar, bar), start = rms(x, 0, bar);
        EXPECT_GT(end, 0.02);
        EXPECT_GT(start, 0.02);
        EXPECT_LT(std::max(end, start) / std::min(end, start), 2.0);
    }
}

TEST_F(MusicTest, TheEffectsStayShortMonoSounds) {
    for (const char* name : {"click", "found", "wrong", "complete", "gameover"}) {
        const Wav w = readWav(*dir_ / (std::string(name) + ".wav"));
        EXPECT_EQ(w.channels, 1) << name;
        EXPECT_EQ(w.rate, kEffectRate) << name;
        ASSERT_EQ(w.samples.size(), 1u) << name;
        EXPECT_LT(w.samples[0].size(), static_cast<std::size_t>(2 * kEffectRate)) << name;
    }
}

} // namespace
