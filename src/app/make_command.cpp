#include "app/make_command.h"

#include "app/made_levels.h"
#include "app/photo_file.h"
#include "maker/maker.h"
#include "photo_io.h"

namespace app {

namespace {

MakeOutcome refuse(const std::string& line) {
    return {1, {}, "twinsight: " + line + "\n"};
}

} // namespace

MakeOutcome runMake(const Options& o, const std::filesystem::path& folder,
                    const std::optional<std::filesystem::path>& assets) {
    const std::string name = o.photo->string();
    auto photo = readPhotoFile(*o.photo, true);
    if (!photo)
        return refuse(photo.error());

    maker::MakeOptions options;
    options.seed = o.seed ? *o.seed : 1;
    options.framing.orientation = photo->orientation;
    if (o.crop) { // Fractions 0 to 1 from the command line; the framing's offsets are -1 to 1.
        options.framing.offsetX = 2.0f * o.crop->first - 1.0f;
        options.framing.offsetY = 2.0f * o.crop->second - 1.0f;
    }
    if (assets)
        options.objects = maker_tools::builtInObjects(*assets, maker_tools::kLendingLevels);
    auto made = maker::makeLevel(photo->image, options);
    if (!made)
        return refuse(name + ": " + made.error());

    MadeLevels levels(folder);
    auto id = levels.add(made->level);
    if (!id)
        return refuse(id.error());
    MakeOutcome outcome;
    outcome.out = "made level " + std::to_string(*id) + " from " + name + " with seed " +
                  std::to_string(options.seed) + ": " +
                  std::to_string(made->level.differences.size()) + " differences (";
    for (std::size_t i = 0; i < made->level.differences.size(); ++i)
        outcome.out += std::string(i ? ", " : "") +
                       std::string(maker::editName(made->level.differences[i].kind));
    outcome.out += ") in " + levels.fileOf(*id).string() + "\n";
    if (!made->shortfall.empty())
        outcome.out += "note: " + made->shortfall + "\n";
    return outcome;
}

} // namespace app
