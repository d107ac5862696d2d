// assetgen: paints every level's picture and difference sprites, the tutorial pages and the
// sounds into the build's asset folder, or checks such a folder.
//
//   assetgen OUTDIR [--force] [--jobs N]
//   assetgen --check DIR [--jobs N]
#include <sched.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "assetgen_sources.h"
#include "check.h"
#include "game/difference_table.h"
#include "output_folder.h"
#include "render.h"
#include "sound.h"
#include "tutorial.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

constexpr const char* kUsage = "usage: assetgen OUTDIR [--force] [--jobs N]\n"
                               "       assetgen --check DIR [--jobs N]\n";
constexpr const char* kStampName = ".assetgen-stamp";

struct Options {
    fs::path dir;
    bool check = false;
    bool force = false;
    unsigned jobs = 0;
};

std::optional<Options> parse(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--check") {
            o.check = true;
        } else if (a == "--force") {
            o.force = true;
        } else if (a == "--jobs") {
            if (i + 1 >= argc) {
                error = "--jobs needs a number";
                return std::nullopt;
            }
            const std::string v = argv[++i];
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || n < 1 || n > 256) {
                error = "--jobs wants a number from 1 to 256, not '" + v + "'";
                return std::nullopt;
            }
            o.jobs = static_cast<unsigned>(n);
        } else if (!a.empty() && a[0] == '-') {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        } else if (o.dir.empty()) {
            o.dir = a;
        } else {
            error = "more than one folder given ('" + o.dir.string() + "' and '" + a + "')";
            return std::nullopt;
        }
    }
    if (o.dir.empty()) {
        error = "no folder given";
        return std::nullopt;
    }
    if (o.check && o.force) {
        error = "--force has no meaning with --check";
        return std::nullopt;
    }
    if (o.jobs == 0) {
        // Every core this process may run on (taskset and containers narrow the set).
        cpu_set_t set;
        CPU_ZERO(&set);
        o.jobs = sched_getaffinity(0, sizeof set, &set) == 0
                     ? static_cast<unsigned>(CPU_COUNT(&set))
                     : std::thread::hardware_concurrency();
        o.jobs = std::max(1u, o.jobs);
    }
    return o;
}

/// Identifies what this generator would write: its sources (the table among them) and the
/// table itself. Presets that share an asset folder and build the same sources share it.
std::string stampText() {
    std::uint64_t h = 1469598103934665603ull; // FNV-1a over the table.
    for (int level = 1; level <= kLevelCount; ++level) {
        const DifferenceRow& row = *differenceRow(level);
        for (int i = 0; i < kDifferencesPerLevel; ++i)
            for (std::int32_t v : {row.x[i], row.y[i]})
                for (int b = 0; b < 4; ++b) {
                    h ^= static_cast<std::uint8_t>(v >> (8 * b));
                    h *= 1099511628211ull;
                }
    }
    std::ostringstream s;
    s << "assetgen sources " << ASSETGEN_SOURCE_HASH << " table " << std::hex << h << "\n";
    return s.str();
}

/// Removes earlier output that this run would not rewrite (a level folder that is gone, a
/// sixth sprite), so the folder holds exactly what the table describes.
void removeStale(const fs::path& dir) {
    for (const char* sub : {"bg", "small/bg"})
        for (const auto& e : fs::directory_iterator(dir / sub))
            if (e.path().extension() == ".png" || e.path().extension() == ".tmp")
                fs::remove(e.path());
    for (const auto& e : fs::directory_iterator(dir / "obj"))
        fs::remove_all(e.path());
}

int generate(const Options& o) {
    fs::create_directories(o.dir);
    tools::FolderLock lock(o.dir, ".assetgen-lock");
    const fs::path stamp = o.dir / kStampName;
    const std::string want = stampText();
    if (!o.force && tools::stampMatches(stamp, want)) {
        std::cout << "assets up to date in " << o.dir.string() << "\n";
        return 0;
    }
    fs::remove(stamp);
    for (const char* sub : {"bg", "small/bg", "obj", "tutorial", "sounds"})
        fs::create_directories(o.dir / sub);
    removeStale(o.dir);
    for (int level = 1; level <= kLevelCount; ++level)
        fs::create_directories(o.dir / "obj" / std::to_string(level));

    const auto started = std::chrono::steady_clock::now();
    // Tasks 0..99 are the levels; the last two the tutorial and the sounds.
    const int tasks = kLevelCount + 2;
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    std::atomic<bool> failed{false};
    std::mutex printLock;
    std::string firstError;
    auto worker = [&] {
        for (int t; !failed && (t = next++) < tasks;) {
            try {
                std::string line;
                if (t < kLevelCount)
                    line = "level " + std::to_string(t + 1) + " " + renderLevel(t + 1, o.dir);
                else if (t == kLevelCount) {
                    writeTutorial(o.dir / "tutorial");
                    line = "tutorial pages";
                } else {
                    writeSounds(o.dir / "sounds");
                    line = "sounds";
                }
                std::lock_guard<std::mutex> g(printLock);
                std::cout << "[" << ++done << "/" << tasks << "] " << line << "\n" << std::flush;
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> g(printLock);
                if (!failed.exchange(true))
                    firstError = e.what();
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned k = 0; k < o.jobs; ++k)
        pool.emplace_back(worker);
    for (auto& t : pool)
        t.join();
    if (failed) {
        std::cerr << "assetgen: " << firstError << "\n";
        return 1;
    }
    // The engine reads pixels per world unit from these: a world unit is 100 reference units,
    // drawn at 2 pixels each.
    const std::string ppu = "{\"pixelsPerUnit\": 200}\n";
    tools::writeFileAtomically(o.dir / "bg" / "_sprites.json", ppu);
    for (int level = 1; level <= kLevelCount; ++level)
        tools::writeFileAtomically(o.dir / "obj" / std::to_string(level) / "_sprites.json", ppu);
    tools::writeFileAtomically(stamp, want);
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "assetgen: wrote " << kLevelCount << " levels, tutorial and sounds to "
              << o.dir.string() << " in " << secs << " s on " << o.jobs << " threads\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<Options> o = parse(argc, argv, error);
    if (!o) {
        std::cerr << "assetgen: " << error << "\n" << kUsage;
        return 2;
    }
    try {
        return o->check ? runCheck(o->dir, o->jobs) : generate(*o);
    } catch (const std::exception& e) {
        std::cerr << "assetgen: " << e.what() << "\n";
        return 1;
    }
}
