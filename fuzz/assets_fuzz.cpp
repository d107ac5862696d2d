// The asset lookup and the PNG header reader. The first byte picks what the rest is: an asset
// path looked up every way, the bytes of a picture file, or a folder's sprite metadata. Nothing
// found ever lies outside the asset folder, and every diagnostic is one line.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <stdlib.h>

#include "platform/services/assets.h"

namespace {

namespace fs = std::filesystem;

// A PNG signature and IHDR chunk of 4 x 2 pixels (no pixel data: only the header is read).
const std::string kPng("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x04\0\0\0\x02\x08\x06\0\0\0\0\0\0\0",
                       33);

void write(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// base/assets with a few sprites, and base/assets-old beside it, reached by a link inside.
struct Folders {
    fs::path base, root;
    Folders() {
        std::string pattern = (fs::temp_directory_path() / "twinsight-fuzz-assets-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        base = pattern;
        root = base / "assets";
        write(root / "bg" / "1.png", kPng);
        write(root / "bg" / "2.png", kPng);
        write(root / "obj" / "1" / "1.png", kPng);
        write(root / "config.json", "{}");
        write(base / "assets-old" / "bg" / "1.png", kPng);
        fs::create_directory_symlink(base / "assets-old" / "bg", root / "old");
    }
};

const Folders& folders() {
    static const Folders f;
    return f;
}

bool inside(const fs::path& file) {
    const fs::path root = fs::canonical(folders().root);
    std::error_code ec;
    const fs::path found = fs::weakly_canonical(file, ec);
    if (ec)
        return false;
    auto r = root.begin();
    for (auto f = found.begin(); r != root.end(); ++r, ++f)
        if (f == found.end() || *f != *r)
            return false;
    return true;
}

void check(const platform::RecordingDiagnostics& diagnostics) {
    for (const std::string& line : diagnostics.lines)
        if (line.find('\n') != std::string::npos)
            std::abort();
}

void checkSprite(const platform::Sprite& s) {
    if (!s)
        return;
    if (!inside(s->file) || s->pixelWidth <= 0 || s->pixelHeight <= 0 ||
        !std::isfinite(s->pixelsPerUnit) || s->pixelsPerUnit <= 0.0f)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const fs::path scratch = folders().root / "fz";
    fs::remove_all(scratch);
    platform::RecordingDiagnostics diagnostics;
    platform::Assets assets(folders().root, diagnostics);
    switch (data[0] % 3) {
    case 0: // An asset path, as a scene file or a level number would spell it.
        checkSprite(assets.loadSprite(rest));
        for (const platform::Sprite& s : assets.loadAll(rest))
            checkSprite(s);
        if (const auto file = assets.resolveFile(rest); file && !inside(*file))
            std::abort();
        assets.countSprites(rest);
        break;
    case 1: { // The bytes of a picture file.
        write(scratch / "p.png", rest);
        const auto header = platform::readPngSize(scratch / "p.png");
        // A size is positive; a refusal says why.
        if (header ? header->first <= 0 || header->second <= 0 : header.error().empty())
            std::abort();
        checkSprite(assets.loadSprite("fz/p"));
        break;
    }
    default: // A folder's sprite metadata, and a sprite's own.
        write(scratch / "p.png", kPng);
        write(scratch / "_sprites.json", rest);
        write(scratch / "p.sprite.json", rest.substr(rest.size() / 2));
        checkSprite(assets.loadSprite("fz/p"));
        break;
    }
    check(diagnostics);
    return 0;
}
