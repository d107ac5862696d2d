#include "app/web_own_pictures.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/made_play.h"
#include "game/difference_table.h"
#include "game/level_source.h"
#include "keys/store_keys.h"
#include "maker/framing.h"
#include "maker/level_file.h"
#include "maker/photo_header.h"
#include "maker/photo_io.h"
#include "maker/png.h"
#include "platform/backends/web/web_bridge.h"
#include "platform/core/engine.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// The one instance the page's calls reach; web_main makes it.
WebOwnPictures* gPictures = nullptr;

} // namespace

WebOwnPictures::WebOwnPictures(platform::Engine& engine, fs::path dataDir, fs::path draftDir)
    : engine_(engine), levels_(std::move(dataDir)), draftDir_(std::move(draftDir)) {
    gPictures = this;
}

WebOwnPictures::~WebOwnPictures() {
    if (gPictures == this)
        gPictures = nullptr;
}

std::vector<OwnLevel> WebOwnPictures::kept() {
    std::vector<OwnLevel> out;
    for (const int id : levels_.ids()) {
        mountKept(id);
        OwnLevel level;
        level.id = id;
        level.thumbnail = "made/" + std::to_string(id) + "/bg";
        out.push_back(level);
    }
    return out;
}

void WebOwnPictures::mountKept(std::int32_t id) {
    if (mounted_.count(id))
        return;
    // The pictures laid out in an earlier visit are in the folder still (IndexedDB keeps them).
    fs::path folder = levels_.folder() / (std::to_string(id) + ".assets");
    std::error_code error;
    if (!fs::exists(folder / "bg.png", error)) {
        const auto unpacked = levels_.unpack(id);
        if (!unpacked) {
            engine_.diagnostics().report(unpacked.error());
            return;
        }
        folder = *unpacked;
        tw_store_written();
    }
    engine_.assets().mount("made/" + std::to_string(id), folder);
    mounted_.insert(id);
}

void WebOwnPictures::pickPhoto() {
    tw_pick_photo();
}

void WebOwnPictures::photoPicked(OwnPhoto photo) {
    maker::Image image;
    image.width = photo.width;
    image.height = photo.height;
    image.rgba = std::move(photo.rgba);
    if (image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        fail(photo.name + ": the picture came in damaged");
        return;
    }
    if (const auto why = maker::refusePhoto(image)) {
        fail(photo.name + ": " + *why);
        return;
    }
    photo_ = std::move(image);
    // Seed 1 first, as `twinsight make` without --seed: a photo makes the same level each time
    // it is picked, and NEW DIFFERENCES another.
    seed_ = 0;
    newDifferences();
}

void WebOwnPictures::photoRefused(std::string line) {
    fail(std::move(line));
}

void WebOwnPictures::fail(std::string line) {
    photo_.reset();
    level_.reset();
    draft_ = {};
    // The menus say it, on the screen the photo was picked from.
    status_ = {OwnStage::Failed, 0.0f, std::move(line)};
}

OwnStatus WebOwnPictures::poll() {
    if (status_.stage == OwnStage::Making) {
        if (!shownMaking_)
            shownMaking_ = true; // This frame draws the making screen; the next one makes.
        else
            make();
    }
    return status_;
}

std::string WebOwnPictures::takeNews() {
    return std::exchange(news_, {});
}

void WebOwnPictures::make() {
    maker::MakeOptions options;
    options.seed = seed_;
    options.objects = objects_;
    options.progress = [this](float done) { status_.done = done; };
    auto made = maker::makeLevel(*photo_, options);
    if (!made) {
        fail(made.error());
        return;
    }
    auto picture = layOutDraft(made->level);
    if (!picture) {
        fail(picture.error());
        return;
    }
    draft_ = {};
    draft_.picture = *picture;
    draft_.note = made->shortfall;
    for (const maker::Difference& d : made->level.differences)
        draft_.rings.push_back(
            {d.x, d.y, std::max(d.sprite.width, d.sprite.height) / 2 / maker::kPixelsPerUnit});
    level_ = std::move(made->level);
    status_ = {OwnStage::Made, 1.0f, ""};
}

platform::Result<std::string> WebOwnPictures::layOutDraft(const maker::Level& level) {
    // The last draft's files go: its picture is in the renderer's texture by now, and the
    // asset lookup is handed a new prefix for each draft.
    std::error_code error;
    fs::remove_all(draftDir_, error);
    const std::string prefix = "draft/" + std::to_string(++drafts_);
    const fs::path folder = draftDir_ / std::to_string(drafts_);
    const maker::Image picture = maker::editedPicture(level);
    if (!writeLevelPicture(picture, folder))
        return platform::Error{"the level's picture cannot be shown: " + folder.string() +
                               " cannot be written"};
    engine_.assets().mount(prefix, folder);
    return prefix + "/bg";
}

const OwnDraft* WebOwnPictures::draft() const {
    return status_.stage == OwnStage::Made ? &draft_ : nullptr;
}

platform::Result<std::int32_t> WebOwnPictures::keep() {
    if (!level_ || status_.stage != OwnStage::Made)
        return platform::Error{"there is no level made to keep"};
    if (draft_.keptId)
        return draft_.keptId;
    const auto id = levels_.add(*level_);
    if (!id)
        return platform::Error{id.error()};
    tw_store_written();
    draft_.keptId = *id;
    return *id;
}

void WebOwnPictures::newDifferences() {
    if (!photo_)
        return;
    ++seed_;
    level_.reset();
    draft_ = {};
    status_ = {OwnStage::Making, 0.0f, ""};
    shownMaking_ = false;
}

platform::Status WebOwnPictures::discardDraft() {
    const std::int32_t id = draft_.keptId;
    photo_.reset();
    level_.reset();
    draft_ = {};
    status_ = {};
    if (!id)
        return {};
    mounted_.erase(id);
    platform::Status removed = levels_.remove(id);
    tw_store_written();
    return removed;
}

void WebOwnPictures::close() {
    if (!draft_.keptId) {
        photo_.reset();
        level_.reset();
        draft_ = {};
    }
    status_ = {};
}

platform::Status WebOwnPictures::play(std::int32_t id) {
    auto prepared = prepareMadeLevel(levels_, id, engine_.assets());
    if (!prepared)
        return platform::Error{prepared.error()};
    MadeLevelPlay* made = engine_.system<MadeLevelPlay>();
    if (!made)
        return platform::Error{"this game cannot play levels of your own"};
    made->id = prepared->id;
    made->assetPrefix = prepared->assetPrefix;
    made->x = prepared->x;
    made->y = prepared->y;
    made->playing = true;
    mounted_.insert(id);
    tw_store_written(); // unpack() laid the pictures out afresh.
    return {};
}

platform::Status WebOwnPictures::playNow(std::int32_t id) {
    if (platform::Status s = play(id); !s)
        return s;
    // As the level list's play does: the restart takes the main scene to the game screen.
    if (engine_.store().getInt(keys::kLevel) < 1)
        engine_.store().setInt(keys::kLevel, 1);
    engine_.store().setInt(keys::kRestart, 1);
    engine_.requestSceneLoad(0);
    return {};
}

platform::Result<std::string> WebOwnPictures::exportLevel(std::int32_t id) {
    const auto bytes = levels_.exportFile(id);
    if (!bytes)
        return platform::Error{"MY " + std::to_string(id) + " was not shared: " + bytes.error()};
    const std::string name = "twinsight-level-" + std::to_string(id) + ".png";
    tw_offer_download(name.c_str(), reinterpret_cast<const std::uint8_t*>(bytes->data()),
                      static_cast<int>(bytes->size()));
    return "MY " + std::to_string(id) + " offered as the download " + name;
}

platform::Status WebOwnPictures::importLevel() {
    tw_pick_level_file();
    return {};
}

std::int32_t WebOwnPictures::levelFilePicked(std::string_view bytes, const std::string& name) {
    const auto id = levels_.import(bytes);
    if (!id) {
        news_ = name + " was not imported: " + id.error();
        return 0;
    }
    tw_store_written();
    news_ = name + " kept as MY " + std::to_string(*id);
    return *id;
}

std::string WebOwnPictures::objectSourcesJson() {
    nlohmann::json out = nlohmann::json::array();
    for (const int level : maker_tools::kLendingLevels) {
        nlohmann::json sprites = nlohmann::json::array();
        for (int k = 1; k <= kDifferencesPerLevel; ++k)
            sprites.push_back("obj/" + std::to_string(level) + "/" + std::to_string(k) + ".png");
        out.push_back({{"level", level},
                       {"picture", "bg/" + std::to_string(level) + ".png"},
                       {"sprites", sprites}});
    }
    return out.dump();
}

void WebOwnPictures::objectPicture(int level, maker::Image picture) {
    if (!lentLevels_.count(level)) // A page that fetches again after a failure lends no twice.
        objectPictures_[level] = std::move(picture);
}

void WebOwnPictures::objectSprite(int level, int index, std::string_view png) {
    const DifferenceRow* row = differenceRow(level);
    const auto picture = objectPictures_.find(level);
    if (!row || index < 0 || index >= kDifferencesPerLevel || picture == objectPictures_.end())
        return;
    auto sprite = maker::readPng(png);
    if (!sprite) {
        engine_.diagnostics().report("difference " + std::to_string(index + 1) + " of level " +
                                     std::to_string(level) + " lends no object: " + sprite.error());
        return;
    }
    maker::Difference d;
    d.x = row->x[static_cast<std::size_t>(index)];
    d.y = row->y[static_cast<std::size_t>(index)];
    d.sprite = std::move(sprite->image);
    maker::Image object = maker::objectFromDifference(picture->second, d);
    if (!object.empty())
        objects_.push_back(std::move(object));
    if (index == kDifferencesPerLevel - 1) {
        objectPictures_.erase(picture); // 8 MB a picture: its sprites are done with.
        lentLevels_.insert(level);
    }
}

std::string WebOwnPictures::stateJson() {
    static constexpr const char* kStages[] = {"idle", "choosing", "making", "made", "failed"};
    const OwnStatus s = poll();
    nlohmann::json j = {{"stage", kStages[static_cast<int>(s.stage)]},
                        {"done", s.done},
                        {"line", s.line},
                        {"kept", levels_.ids()},
                        {"objects", objects_.size()}};
    if (const OwnDraft* d = draft()) {
        nlohmann::json rings = nlohmann::json::array();
        for (const OwnRing& r : d->rings)
            rings.push_back({{"x", r.x}, {"y", r.y}, {"radius", r.radius}});
        j["draft"] = {{"picture", d->picture},
                      {"rings", rings},
                      {"note", d->note},
                      {"keptId", d->keptId},
                      {"seed", seed_}};
    }
    return j.dump();
}

} // namespace app

// --- the page's calls ------------------------------------------------------------------------
// Exported by name in src/app/CMakeLists.txt (only the web backend includes emscripten).

using app::gPictures;

extern "C" {

/// The size of a level file the page reads at most before handing it over, bytes.
int tw_level_file_limit() {
    return static_cast<int>(maker::kMaxLevelFileBytes);
}

/// Judges a photo by its file's first bytes, before the page decodes it: empty when its size
/// may be decoded, else the line that says why not.
const char* tw_photo_header(const std::uint8_t* bytes, int size) {
    static std::string line;
    const auto header = maker::readPhotoHeader(
        {reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size)});
    if (!header)
        line = header.error();
    else if (const auto why = maker::refusePhotoSize(header->width, header->height))
        line = *why;
    else
        line.clear();
    return line.c_str();
}

void tw_photo_picked(std::uint8_t* rgba, int width, int height, const char* name) {
    if (!gPictures)
        return;
    OwnPhoto photo;
    photo.width = width;
    photo.height = height;
    photo.name = name;
    photo.rgba.assign(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
    gPictures->photoPicked(std::move(photo));
}

void tw_photo_refused(const char* line) {
    if (gPictures)
        gPictures->photoRefused(line);
}

int tw_level_file_picked(const std::uint8_t* bytes, int size, const char* name) {
    if (!gPictures)
        return 0;
    return gPictures->levelFilePicked(
        {reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size)}, name);
}

void tw_level_file_refused(const char* line) {
    if (gPictures)
        gPictures->levelFileRefused(line);
}

const char* tw_object_sources() {
    static const std::string text = app::WebOwnPictures::objectSourcesJson();
    return text.c_str();
}

void tw_object_picture(int level, std::uint8_t* rgba, int width, int height) {
    if (!gPictures)
        return;
    maker::Image picture(width, height);
    std::copy(rgba, rgba + picture.rgba.size(), picture.rgba.begin());
    gPictures->objectPicture(level, std::move(picture));
}

void tw_object_sprite(int level, int index, const std::uint8_t* png, int size) {
    if (gPictures)
        gPictures->objectSprite(
            level, index, {reinterpret_cast<const char*>(png), static_cast<std::size_t>(size)});
}

// Test hooks: the state, and a level kept or played at a chosen moment (the browser test that
// kills the page around a save).
const char* tw_own_state() {
    static std::string text;
    text = gPictures ? gPictures->stateJson() : "{}";
    return text.c_str();
}

int tw_own_keep() {
    if (!gPictures)
        return 0;
    const auto id = gPictures->keep();
    return id ? *id : 0;
}

int tw_own_play(int id) {
    return gPictures && gPictures->playNow(id).ok() ? 1 : 0;
}

} // extern "C"
