#include "app/share_command.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "app/made_levels.h"
#include "maker/level_file.h"

namespace app {

namespace {

ShareOutcome refuse(const std::string& line) {
    return {1, {}, "twinsight: " + line + "\n"};
}

ShareOutcome importFile(const std::filesystem::path& file, const std::filesystem::path& folder) {
    const std::string name = file.string();
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
        return refuse(name + ": cannot read it: " + error.message());
    // One byte past the most a level file holds, so the importer refuses a larger file.
    std::string bytes(std::min<std::uintmax_t>(size, maker::kMaxLevelFileBytes + 1), '\0');
    std::ifstream in(file, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!in && !in.eof())
        return refuse(name + ": cannot read it");
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    MadeLevels levels(folder);
    auto id = levels.import(bytes);
    if (!id)
        return refuse(name + ": " + id.error());
    return {0, "imported " + name + " as level " + std::to_string(*id) + " of your own\n", {}};
}

ShareOutcome exportFile(int id, const std::filesystem::path& file,
                        const std::filesystem::path& folder) {
    auto bytes = MadeLevels(folder).exportFile(id);
    if (!bytes)
        return refuse(bytes.error());
    const std::filesystem::path temp = file.string() + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
        out.flush();
        if (!out) {
            const std::string why = std::strerror(errno);
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return refuse(file.string() + ": cannot write it: " + why);
        }
    }
    std::error_code error;
    std::filesystem::rename(temp, file, error);
    if (error) {
        std::filesystem::remove(temp, error);
        return refuse(file.string() + ": cannot write it: " + error.message());
    }
    return {
        0, "exported level " + std::to_string(id) + " of your own to " + file.string() + "\n", {}};
}

} // namespace

ShareOutcome runShare(const Options& o, const std::filesystem::path& folder) {
    if (o.mode == Options::Mode::Import)
        return importFile(*o.levelFile, folder);
    return exportFile(o.madeLevel, *o.levelFile, folder);
}

} // namespace app
