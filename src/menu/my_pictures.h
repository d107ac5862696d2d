// MyPictures: the MY PICTURES place of the menus, over the platform's own pictures
// (menu/own_pictures.h). Its list holds the levels the player made from photos, each with its
// thumbnail, best stars and solved mark, and a "+" cell that picks a photo; then the chooser
// (on a platform with no chooser of its own), the progress of the making, and the level made
// with its differences ringed and PLAY, NEW DIFFERENCES and DISCARD. Below the list, SHARE
// (then a tap on a level exports it) and IMPORT (a level file). A photo dropped on any menu
// screen comes straight to the making. Reached from the start screen and the level list;
// its back leads to where it was opened from, also after a level played from it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "menu/own_pictures.h"
#include "platform/base/math.h"
#include "platform/core/behaviour.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_registry_fwd.h"
#include "platform/services/assets.h"

class MyPictures : public platform::Behaviour {
public:
    // --- set in the scene ------------------------------------------------------------------
    platform::ObjectRef HomeMain;    // The root of the menu screens.
    platform::ObjectRef StartScreen; // The two screens it is opened from.
    platform::ObjectRef HomeScreen;
    platform::ObjectRef GameScreen;
    platform::ObjectRef BGScroll;
    /// The screens it hides when a dropped photo brings it up over them.
    std::vector<platform::ObjectRef> Covers;
    platform::ObjectRef Screens;    // Its own root, under HomeMain: the four screens below.
    platform::ObjectRef ListScreen; // The levels kept, and "+".
    platform::ObjectRef ChooseScreen;
    platform::ObjectRef MakeScreen;
    platform::ObjectRef MadeScreen;
    platform::ObjectRef CellRow;   // Template: one row of three cells.
    platform::ObjectRef ChoiceRow; // Template: one name of the chooser.
    platform::Sprite SpStar;       // An earned star.

    void start() override;
    void update() override;

    /// Opens the list from the start screen (1) or the level list (2); back leads there.
    void OpenButton(std::int32_t from);
    void BackButton();
    void PlusButton();
    void CloseChooser();
    void PlayButton(); // Keeps the level made and plays it.
    void NewDifferencesButton();
    void DiscardButton();
    /// Turns sharing on: the next tap on a level shares it rather than plays it. Again: off.
    void ShareButton();
    void ImportButton();

    /// Whether any of its screens is shown.
    bool isOpen() const;
    /// The levels the list shows, as it last built them.
    const std::vector<OwnLevel>& listed() const { return listed_; }

    static void describe(platform::TypeBuilder<MyPictures>& t);

private:
    void open(std::int32_t from);
    /// Gives its screens their upright shapes, or on a screen wider than tall their wide ones.
    void layOut();
    void showOnly(const platform::ObjectRef& screen);
    void buildList();
    void fillCell(platform::SceneObject& cell, const OwnLevel* level);
    void buildChoices(const std::vector<std::string>& names);
    void showMaking(float done);
    void showDraft(const OwnDraft& draft);
    void playLevel(std::int32_t id);
    void shareLevel(std::int32_t id);
    void setSharing(bool on);
    void say(std::string line);
    platform::Sequence ShowNotice(std::string text);

    OwnPictures* own_ = nullptr;
    OwnStage seen_ = OwnStage::Idle; // The stage of the last poll.
    std::string shownDraft_;         // The picture of the draft on show.
    std::vector<OwnLevel> listed_;
    bool launching_ = false;
    bool sharing_ = false;                // A tap on a level shares it.
    bool importing_ = false;              // The chooser lists level files.
    std::optional<bool> wide_;            // The shape laid out last; none before the first.
    std::vector<platform::Vec2> upright_; // The scene's sizes and places, for upright screens.
};
