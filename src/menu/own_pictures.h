// The player's own pictures as the menus see them: the levels made from photos and kept, the
// platform's way of choosing a photo, the making of a level from it with its progress, and
// keeping, discarding or playing the level made. The menus (MY PICTURES) use this interface;
// the program provides it as an engine system, one implementation a platform (the desktop's
// in src/app, the browser's beside its page), found with ownPictures(engine).
//
// Polling: the menus call poll() once a frame and show what its stage says. A worker thread
// may make the level while the frames go on; an implementation with no threads may make it
// inside one poll() instead (the bar then shows the share seen last, and jumps to the end).
// Every call is made on the game's thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/result.h"
#include "platform/core/engine_system.h"

namespace platform {
class Engine;
class SettingsStore;
} // namespace platform

/// A level kept, as the MY PICTURES list shows it.
struct OwnLevel {
    std::int32_t id = 0;    // 1 up; never one a discarded level had.
    std::string thumbnail;  // Asset path of its picture ("made/3/bg"), with its smaller copies.
    std::int32_t stars = 0; // The best stars won, 0 to 5.
    bool solved = false;
};

/// A photo as the platform's decoder gives it, turned upright already (EXIF orientation).
struct OwnPhoto {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> rgba; // Row-major, four bytes a pixel, alpha not premultiplied.
    std::string name;               // The file's name, for the line that says what went wrong.
};

/// Where a difference of the level made is, to ring it.
struct OwnRing {
    std::int32_t x = 0;      // Reference units from the picture's left edge (0 to 720).
    std::int32_t y = 0;      // Reference units down from its top edge (0 to 700).
    std::int32_t radius = 0; // Reference units: half the larger side of its sprite.
};

/// The level made from the photo last picked, shown before the player keeps it.
struct OwnDraft {
    /// Asset path of the picture with its differences drawn on it (the upper picture of play),
    /// with its smaller copies. A new path for every draft: the asset lookup keeps what it read.
    std::string picture;
    std::vector<OwnRing> rings;
    /// Empty with five differences; otherwise one line saying why there are only three or four.
    std::string note;
    std::int32_t keptId = 0; // 0 until keep(); then the id it is kept under.
};

enum class OwnStage : std::uint8_t {
    Idle,     // Nothing picked, or what was picked is done with.
    Choosing, // The in-game list of choices() is open (platforms with no chooser of their own).
    Making,   // A level is being made: OwnStatus::done.
    Made,     // draft() holds the level made.
    Failed,   // OwnStatus::line says why nothing was made; nothing was kept.
};

struct OwnStatus {
    OwnStage stage = OwnStage::Idle;
    float done = 0.0f; // Making: the share of the work done, 0 to 1.
    std::string line;  // Failed: the one line that says why.
};

class OwnPictures : public platform::EngineSystem {
public:
    /// The ids of the levels kept and their thumbnails' asset paths (stars and solved unset),
    /// smallest id first; their pictures are mounted by the time this returns.
    virtual std::vector<OwnLevel> kept() = 0;

    /// Opens the platform's way of choosing a photo. A platform with a chooser of its own (the
    /// page's file input) opens it, and the photo comes later through photoPicked(); one
    /// without turns the stage to Choosing, with the files to choose from in choices().
    virtual void pickPhoto() = 0;
    /// While Choosing: the names to list, in the order choose() takes. A platform with a
    /// chooser of its own never turns the stage to Choosing and keeps these as they are.
    virtual std::vector<std::string> choices() const { return {}; }
    /// Reads and decodes choice `index` and makes a level from it (Making), or says why not
    /// (Failed).
    virtual void choose(std::size_t index) { (void)index; }

    /// A photo chosen or dropped, decoded: a level is made from it with a fresh seed (Making),
    /// whatever the stage was, replacing a draft not kept.
    virtual void photoPicked(OwnPhoto photo) = 0;
    /// A photo chosen or dropped that the platform could not decode: Failed, with `line`.
    virtual void photoRefused(std::string line) = 0;

    /// Called once a frame by the menus; see the top of this file.
    virtual OwnStatus poll() = 0;
    /// The line a call that ends later left to show (a level imported, or why it was not),
    /// once: it waits here until the menus are shown to take it.
    virtual std::string takeNews() { return {}; }
    /// The level made, while the stage is Made; null otherwise.
    virtual const OwnDraft* draft() const = 0;

    /// Keeps the draft (once: a second call gives the same id), or says why it cannot.
    virtual platform::Result<std::int32_t> keep() = 0;
    /// Makes the draft's photo again with another seed (Making).
    virtual void newDifferences() = 0;
    /// Drops the draft; a draft already kept is removed from the kept levels too (its id is
    /// not given again). Idle afterwards, also when removing fails (the line says so).
    virtual platform::Status discardDraft() = 0;
    /// Back to Idle from Choosing or Failed; a draft not kept is dropped.
    virtual void close() = 0;

    /// Makes kept level `id` the level the game screen plays next: its pictures mounted and
    /// the engine's MadeLevelPlay system (game/level_source.h), which the program installs
    /// beside this one with `playing` false, set to it and playing. The menus then show the
    /// game screen.
    virtual platform::Status play(std::int32_t id) = 0;

    /// Shares kept level `id` as one level file the platform's way (a file in the pictures
    /// folder, a download) and gives the line that says where; or the line that says why not.
    virtual platform::Result<std::string> exportLevel(std::int32_t id) {
        (void)id;
        return platform::Error{"sharing levels is not on this platform"};
    }
    /// Opens the platform's way of choosing a level file to import: the chooser (Choosing, with
    /// the level files in choices(), which choose() imports) or a chooser of its own. What
    /// became of it comes later from takeNews(). The line says why it cannot open.
    virtual platform::Status importLevel() {
        return platform::Error{"importing levels is not on this platform"};
    }
};

/// The engine's own pictures, or null in a build that has none.
OwnPictures* ownPictures(platform::Engine& engine);

/// kept() with each level's best stars and solved mark from the store's made-level keys.
std::vector<OwnLevel> ownLevels(OwnPictures& pictures, const platform::SettingsStore& store);

/// Discards the draft as discardDraft() does and, when it was kept, drops its progress keys
/// from the store.
platform::Status discardOwnDraft(OwnPictures& pictures, platform::SettingsStore& store);
