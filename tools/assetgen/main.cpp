// assetgen: paints every level's picture and difference sprites, the tutorial pages and the
// sounds into the build's asset folder, or checks such a folder.
//
//   assetgen OUTDIR [--force] [--jobs N]
//   assetgen --check DIR [--jobs N]
#include <sched.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "assetgen_sources.h"
#include "check.h"
#include "command_line.h"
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

/// Every core this process may run on (taskset and containers narrow the set).
unsigned usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    const unsigned n = sched_getaffinity(0, sizeof set, &set) == 0
                           ? static_cast<unsigned>(CPU_COUNT(&set))
                           : std::thread::hardware_concurrency();
    return std::max(1u, n);
}

struct Options {
    fs::path dir;
    bool check = false;
    bool force = false;
    unsigned jobs = 0;
};

Options parse(int argc, char** argv) {
    Options o;
    int jobs = 0;
    const tools::CommandLine line = tools::CommandLine("assetgen", kUsage)
                                        .flag("--check", o.check)
                                        .flag("--force", o.force)
                                        .number("--jobs", 1, 256, jobs)
                                        .folder(o.dir);
    line.readOrExit(argc, argv);
    if (o.check && o.force)
        line.fail("--force has no meaning with --check");
    o.jobs = jobs > 0 ? static_cast<unsigned>(jobs) : usableCores();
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
/// The folders of level pictures and difference sprites: the full size ones and each variant's.
std::vector<fs::path> levelFolders(const char* kind) {
    std::vector<fs::path> out{kind};
    for (const Variant& v : kVariants)
        if (std::string_view(kind) == "bg" || v.forDifferences)
            out.push_back(fs::path(v.folder) / kind);
    return out;
}

/// Removes earlier output that this run would not rewrite (a level folder that is gone, a
/// sixth sprite), so the folder holds exactly what the table describes.
void removeStale(const fs::path& dir) {
    for (const fs::path& sub : levelFolders("bg"))
        for (const auto& e : fs::directory_iterator(dir / sub))
            if (e.path().extension() == ".png" || e.path().extension() == ".tmp")
                fs::remove(e.path());
    for (const fs::path& sub : levelFolders("obj"))
        for (const auto& e : fs::directory_iterator(dir / sub))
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
    for (const char* kind : {"bg", "obj"})
        for (const fs::path& sub : levelFolders(kind))
            fs::create_directories(o.dir / sub);
    for (const char* sub : {"tutorial", "sounds"})
        fs::create_directories(o.dir / sub);
    removeStale(o.dir);
    for (const fs::path& sub : levelFolders("obj"))
        for (int level = 1; level <= kLevelCount; ++level)
            fs::create_directories(o.dir / sub / std::to_string(level));

    const auto started = std::chrono::steady_clock::now();
    // Task 0 is the sounds (the music takes longest), 1 the tutorial, the rest the levels:
    // the long ones start first, so they do not finish alone at the end.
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
                if (t == 0) {
                    writeSounds(o.dir / "sounds");
                    line = "sounds";
                } else if (t == 1) {
                    writeTutorial(o.dir / "tutorial");
                    line = "tutorial pages";
                } else {
                    line = "level " + std::to_string(t - 1) + " " + renderLevel(t - 1, o.dir);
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
    const Options o = parse(argc, argv);
    try {
        return o.check ? runCheck(o.dir, o.jobs) : generate(o);
    } catch (const std::exception& e) {
        std::cerr << "assetgen: " << e.what() << "\n";
        return 1;
    }
}
