// uiart: paints the interface artwork (panels, buttons, icons, status sprites, markers, the
// logo and the menu backdrop) into a folder, or checks such a folder.
//
//   uiart OUTDIR [--force]
//   uiart --check DIR

#include <unistd.h>

#include <cairo.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "canvas.h"
#include "check.h"
#include "command_line.h"
#include "output_folder.h"
#include "sprites.h"
#include "uiart_sources.h"

namespace fs = std::filesystem;
using namespace uiart;

namespace {

constexpr const char* kUsage = "usage: uiart OUTDIR [--force]\n"
                               "       uiart --check DIR\n";
constexpr const char* kStampName = ".uiart-stamp";

struct Options {
    fs::path dir;
    bool check = false;
    bool force = false;
};

Options parse(int argc, char** argv) {
    Options o;
    const tools::CommandLine line = tools::CommandLine("uiart", kUsage)
                                        .flag("--check", o.check)
                                        .flag("--force", o.force)
                                        .folder(o.dir);
    line.readOrExit(argc, argv);
    if (o.check && o.force)
        line.fail("--force has no meaning with --check");
    return o;
}

/// What this build would write: its painting code and the Cairo that renders it. Presets that
/// share the output folder and build the same sources share the artwork.
std::string stampText() {
    // Cairo reports its version at run time, so replacing the library changes this text and makes
    // the next run repaint.
    return std::string("uiart sources ") + UIART_SOURCE_HASH + " cairo " + cairo_version_string() +
           "\n";
}

int generate(const Options& o) {
    std::error_code ec;
    if (fs::exists(o.dir, ec) && !fs::is_directory(o.dir, ec)) {
        std::cerr << "uiart: " << o.dir.string() << " exists and is not a folder\n";
        return 1;
    }
    fs::create_directories(o.dir);
    tools::FolderLock lock(o.dir, ".uiart-lock");
    const fs::path stamp = o.dir / kStampName;
    const std::string want = stampText();
    if (!o.force && tools::stampMatches(stamp, want)) {
        std::cout << "interface artwork up to date\n";
        return 0;
    }
    fs::remove(stamp);

    const auto started = std::chrono::steady_clock::now();
    for (const SpriteEntry& entry : sprites()) {
        Canvas canvas(entry.width, entry.height);
        entry.paint(canvas);
        const fs::path file = o.dir / (std::string(entry.name) + ".png");
        tools::writeAtomically(file, [&](const fs::path& tmp) { canvas.writePng(tmp); });
        const fs::path sidecar = o.dir / sidecarName(entry);
        if (entry.pixelsPerUnit > 0)
            tools::writeFileAtomically(sidecar, pixelsPerUnitJson(entry.pixelsPerUnit));
        else
            fs::remove(sidecar);
    }
    tools::writeFileAtomically(o.dir / kFolderMetadataName,
                               pixelsPerUnitJson(kFolderPixelsPerUnit));

    // Read everything back before vouching for it with the stamp.
    const std::string problem = checkFolder(o.dir);
    if (!problem.empty()) {
        std::cerr << "uiart: the artwork just written is wrong: " << problem << "\n";
        return 1;
    }
    tools::writeFileAtomically(stamp, want);
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "uiart: wrote " << sprites().size() << " sprites to " << o.dir.string() << " in "
              << secs << " s\n";
    return 0;
}

// Judges the files themselves and ignores the stamp, so a stamped folder can still fail.
int check(const Options& o) {
    const std::string problem = checkFolder(o.dir);
    if (!problem.empty()) {
        std::cerr << "uiart: " << problem << "\n";
        return 1;
    }
    std::cout << "uiart: all " << sprites().size() << " interface sprites in " << o.dir.string()
              << " are right\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    // File system and painting errors end as one message and status 1, the same status as a failed
    // check.
    try {
        return o.check ? check(o) : generate(o);
    } catch (const std::exception& e) {
        std::cerr << "uiart: " << e.what() << "\n";
        return 1;
    }
}
