// The player's own pictures in the browser (menu/own_pictures.h): the levels kept in the data
// folder that the page keeps in IndexedDB, a photo chosen with the page's file input (which
// offers a phone's camera and gallery) and decoded, turned upright and scaled down by the page,
// and levels exported as a download and imported through the file input.
//
// The "add" edits lend the objects of a few built-in levels (maker_tools::kLendingLevels, as
// the desktop's): before the first photo is handed over, the page fetches those levels' pictures
// (decoded by the browser) and difference sprites (PNG files, read here exactly), and the
// objects are cut out of them once.
//
// The page has one thread, so a level is made inside one poll(): the poll after photoPicked()
// only reports Making, so the frame that shows the making screen is drawn before the next poll
// makes the level (a second or two, in which the page does not respond) and reports Made.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/made_levels.h"
#include "maker/maker.h"
#include "menu/own_pictures.h"

namespace platform {
class Engine;
}

namespace app {

class WebOwnPictures final : public OwnPictures {
public:
    /// Levels kept in `dataDir`/made; drafts are laid out in `draftDir` (kept out of the
    /// store's folder, which is saved to IndexedDB).
    WebOwnPictures(platform::Engine& engine, std::filesystem::path dataDir,
                   std::filesystem::path draftDir);
    ~WebOwnPictures() override;
    WebOwnPictures(const WebOwnPictures&) = delete;
    WebOwnPictures& operator=(const WebOwnPictures&) = delete;

    std::vector<OwnLevel> kept() override;
    void pickPhoto() override;
    void photoPicked(OwnPhoto photo) override;
    void photoRefused(std::string line) override;
    OwnStatus poll() override;
    std::string takeNews() override;
    const OwnDraft* draft() const override;
    platform::Result<std::int32_t> keep() override;
    void newDifferences() override;
    platform::Status discardDraft() override;
    void close() override;
    platform::Status play(std::int32_t id) override;

    /// Plays kept level `id` at once (the menus' PLAY, until they call play() themselves).
    platform::Status playNow(std::int32_t id);

    /// The kept level `id`'s file, offered to the page as a download
    /// ("twinsight-level-ID.png"); the line saying so, or the one that says why not.
    platform::Result<std::string> exportLevel(std::int32_t id) override;
    /// Opens the page's level-file input (in a tap's handler: the browser opens it only then).
    platform::Status importLevel() override;
    /// Keeps the level of a shared file `name` picked in the page; its id, or 0 and nothing
    /// kept. takeNews() says which.
    std::int32_t levelFilePicked(std::string_view bytes, const std::string& name);
    /// A level file the page would not hand over: takeNews() says why.
    void levelFileRefused(std::string line) { news_ = std::move(line); }

    /// The site's files the objects are cut from, as JSON: [{"level": N, "picture": PATH,
    /// "sprites": [PATH, ...]}, ...].
    static std::string objectSourcesJson();
    /// A built-in level's picture, decoded by the page, for the objects.
    void objectPicture(int level, maker::Image picture);
    /// A built-in level's difference sprite `index` (0 up), its PNG file's bytes.
    void objectSprite(int level, int index, std::string_view png);
    /// The objects cut out so far.
    std::size_t objectCount() const { return objects_.size(); }

    /// The stage, the draft and the kept ids as JSON, for the page's test hooks.
    std::string stateJson();

private:
    void fail(std::string line);
    void make();
    platform::Result<std::string> layOutDraft(const maker::Level& level);
    void mountKept(std::int32_t id);

    platform::Engine& engine_;
    MadeLevels levels_;
    std::filesystem::path draftDir_;

    OwnStatus status_;
    std::string news_;         // Until the menus take it.
    bool shownMaking_ = false; // The Making stage was reported once: the next poll makes.
    std::optional<maker::Image> photo_;
    std::uint64_t seed_ = 0; // Of the draft made or being made.
    std::optional<maker::Level> level_;
    OwnDraft draft_;
    int drafts_ = 0; // Each draft's pictures get a prefix of their own.
    std::set<std::int32_t> mounted_;
    std::map<int, maker::Image> objectPictures_; // Level -> its picture, until its sprites come.
    std::set<int> lentLevels_;                   // Levels whose objects are cut out.
    std::vector<maker::Image> objects_;
};

} // namespace app
