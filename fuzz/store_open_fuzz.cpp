// The settings store's open on real files: the input is settings.json, and after its first NUL
// byte settings.json.bak. Whatever the folder holds, a store that writes opens it, can save what
// it loaded, and the next start reads the same settings without a word.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <stdlib.h>

#include "platform/services/settings_store.h"

namespace {

namespace fs = std::filesystem;

const fs::path& folder() {
    static const fs::path made = [] {
        std::string pattern = (fs::temp_directory_path() / "twinsight-fuzz-store-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        return fs::path(pattern);
    }();
    return made;
}

void write(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The real file system without fsync: durability has tests of its own, and a synced write
// costs the fuzzer most of its time.
class UnsyncedFiles final : public platform::StoreFiles {
public:
    int fsync(int) override { return 0; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (const auto& entry : fs::directory_iterator(folder()))
        fs::remove_all(entry.path());
    const std::size_t split = input.find('\0');
    write(folder() / "settings.json", input.substr(0, split));
    if (split != std::string_view::npos)
        write(folder() / "settings.json.bak", input.substr(split + 1));

    static UnsyncedFiles files;
    platform::RecordingDiagnostics diagnostics;
    platform::SettingsStore store(diagnostics, files);
    if (store.open(folder()) != platform::StoreState::Writable || !store.flush())
        std::abort();
    for (const std::string& line : diagnostics.lines)
        if (line.find('\n') != std::string::npos)
            std::abort();

    platform::RecordingDiagnostics later;
    platform::SettingsStore next(later, files);
    if (next.open(folder(), platform::StoreAccess::Read) != platform::StoreState::ReadOnly ||
        !later.lines.empty() || next.entries() != store.entries())
        std::abort();
    return 0;
}
