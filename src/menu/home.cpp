// Home, the menus of the main scene: what a load shows first, the three switches, the
// screens and the level list with its launch of a level.
//
// Before the first section: the level cell's children, the menus' timings (seconds of game
// time) and three small finders. Sections, each under a "// --- name" line:
//   start and every frame    start, the back key, the screens the flags open, canPlay's notice
//   progress                 SolvedLevel, nextLevel, the play label, the start screen's entrances
//   switches                 setSwitch and the handlers of vibration, sound, music, relaxed play
//   and reduced motion screens                  exit, menu panel, tutorial, home, back, settings;
//   rate and more,
//                            with their addresses read from the configuration
//   level list and launch    filters, building and refilling the cells, SelectLevel, PlayButton
//   scene data               describe: the fields and handlers the scene binds
#include "menu/home.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "keys/store_keys.h"
#include "menu/level_grid.h"
#include "menu/load_all_level.h"
#include "menu/menu_names.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/services/assets.h"
#include "platform/services/device.h"
#include "platform/ui/animation.h"
#include "platform/ui/widgets.h"
#include "sound/click_sound.h"

using namespace platform;
namespace mn = menu_names;

namespace {

constexpr int kTemplateCells = 3; // Cells of the LevelPref row: an upright screen's row.
constexpr int kStarPlaces = 5;
constexpr int kAnimatedBackgrounds = 5;   // Children of StartScreen's "bg".
constexpr float kBackgroundDelay = 0.15f; // Seconds of game time between their entrances.
constexpr float kClickSeconds = 0.5f;     // Seconds of game time the cell's click plays.
constexpr float kNoticeSeconds = 4.0f;    // Seconds of game time the level list's notice shows.

void setShown(const ObjectRef& screen, bool shown) {
    screen->setActive(shown);
}

/// A row of the level list, the LevelPref template: its cells, each with the parts Home fills.
Shape levelRow() {
    const Shape cell = allOf(
        {with<Button>(), with<Animation>(), childWith<Image>(mn::kCellThumbnail),
         childWith<SceneObject>(mn::kCellStars, childrenWith<Image>(kStarPlaces)),
         childWith<Text>(mn::kCellLabel), childWith<Image>(mn::kCellOverlay, with<Animation>()),
         childWith<Button>(mn::kCellViewer)});
    return [cell](const SceneObject& row) {
        if (std::string problem = childrenWith<SceneObject>(kTemplateCells)(row); !problem.empty())
            return problem;
        for (int c = 0; c < kTemplateCells; ++c)
            if (std::string problem = cell(row.entry(c)); !problem.empty())
                return "its cell '" + row.entry(c).name() + "': " + problem;
        return std::string();
    };
}

} // namespace

// --- start and every frame -----------------------------------------------------------------

void Home::start() {
    time().timeScale = 1.0f;
    if (store().getInt(keys::kOnce) == 0) {
        store().setInt(keys::kOnce, 1);
        store().setInt(keys::kGameButton, keys::kFilterAll);
    }
    if (LoadAllLevel* catalogue = LoadAllLevel::i.get();
        catalogue && &catalogue->engine() == &engine())
        lOadBG = LoadAllLevel::i;
    totalLevel = lOadBG ? static_cast<std::int32_t>(lOadBG->bgAll.size()) : 0;
    SolvedLevel();
    setPlayLabel();
    store().setString(keys::levelKey(keys::kLevelUnlockPrefix, 1), keys::kUnlock);

    if (store().getString(keys::kVibrate).empty())
        store().setString(keys::kVibrate, keys::kOn);
    if (store().getString(keys::kVibrate) == keys::kOn)
        vibrateOffButton();
    else
        vibrateOnButton();
    if (store().getString(keys::kSound) == keys::kOn)
        SoundOffButton();
    else
        SoundOnButton();
    if (store().getString(keys::kBGMusic) == keys::kOn)
        BGSoundOffButton();
    else
        BGSoundOnButton();
    // Off unless stored on: standard play is the default; full motion too, unless the system
    // asks for less (a browser's prefers-reduced-motion) and the player has not chosen yet.
    if (store().getString(keys::kRelaxed) == keys::kOn)
        RelaxedOffButton();
    else
        RelaxedOnButton();
    const bool motionChosen = store().entries().count(std::string(keys::kReduceMotion)) > 0;
    if (motionChosen ? store().getString(keys::kReduceMotion) == keys::kOn
                     : device().prefersReducedMotion())
        MotionOffButton();
    else
        MotionOnButton();
    readStoreAddresses();

    // Only the first flag that is set is acted on; the others wait for a later start.
    if (store().getInt(keys::kRestart) == 1) {
        store().setInt(keys::kRestart, 0);
        if (canPlay(store().getInt(keys::kLevel)))
            RestartGame();
    } else if (store().getInt(keys::kBack) == 1) {
        store().setInt(keys::kBack, 0);
        BackGame();
    } else if (store().getInt(keys::kShowLevel) == 1) {
        store().setInt(keys::kShowLevel, 0);
        LevelsButton();
    } else {
        // Each background comes in with its entrance: until then it is not drawn (drawn at
        // rest, it would vanish and come back when its entrance begins).
        showBackgrounds(false);
        startSequence(std::string(mn::kLoadingSceenAnim), LoadingSceenAnim());
    }
    device().keepScreenOn(true);
}

void Home::update() {
    if (input().backKeyDown())
        backKey();
    // A resize or a turn that changes the list's columns flows its cells into new rows.
    if (filledFrom_ && isShown(HomeScreen) &&
        HomeScreen->get<LevelGrid>()->geometry().columns != columns_)
        ShowAllCompleteLevel();
    // With the exit dialog open, a back closes it here; a browser lets its own back leave.
    device().setBackLeavesGame(isShown(HomeMain) && isShown(ExitScreen));
}

void Home::backKey() {
    // The screens from the top of the drawing order down: the back key closes the first one
    // shown. The tutorial lies below the start screen and the level list, so it is on top only
    // when neither is shown.
    if (!isShown(HomeMain) || (OwnScreens && isShown(OwnScreens)))
        return; // A level is being played, or MY PICTURES is open: they take the back key.
    if (isShown(ExitScreen)) {
        CloseExitButton();
    } else if (isShown(SettingScreen)) {
        setShown(SettingScreen, false); // Back to the menu panel that opened it.
        setShown(worldList, true);
    } else if (isShown(worldList)) {
        CloseMenuButton();
    } else if (isShown(HomeScreen)) {
        HomeButton();
    } else if (isShown(StartScreen)) {
        setShown(ExitScreen, true);
    } else if (isShown(TutorialScreen)) {
        CloseTutorial();
    }
}

bool Home::isShown(const ObjectRef& screen) const {
    return screen->activeInHierarchy();
}

void Home::RestartGame() {
    setShown(HomeMain, false);
    setShown(BGScroll, false);
    setShown(GameScreen, true);
}

bool Home::canPlay(std::int32_t level) {
    const std::string n = std::to_string(level);
    if (assets().countSprites(std::string(mn::kDifferences) + n) > 0)
        return true;
    // Broken artwork: with nothing to find, the level would count as won in its first frame.
    engine().diagnoseOnce("level " + n +
                          " cannot be played: there are no difference sprites under " +
                          std::string(mn::kDifferences) + n);
    if (!HomeScreen->activeSelf())
        LevelsButton();
    stopSequence(mn::kShowLevelNotice);
    startSequence(std::string(mn::kShowLevelNotice),
                  ShowLevelNotice("LEVEL " + n + " IS DAMAGED AND CANNOT BE PLAYED"));
    return false;
}

Sequence Home::ShowLevelNotice(std::string text) {
    HomeScreen->part<Text>(mn::kLevelNoticeText).text = std::move(text);
    SceneObject& notice = HomeScreen->part<SceneObject>(mn::kLevelNotice);
    notice.setActive(true);
    co_await wait(kNoticeSeconds);
    notice.setActive(false);
}

void Home::BackGame() {
    setShown(HomeScreen, false);
    setShown(worldList, true);
}

// --- progress ------------------------------------------------------------------------------

void Home::SolvedLevel() {
    allSolveLevel.clear();
    allUnsloveLevel.clear();
    allLevel.clear();
    totalComplete = 0;
    for (std::int32_t n = 1; n <= totalLevel; ++n) {
        if (store().getString(keys::levelKey(keys::kLevelFinishPrefix, n)) == keys::kFinish) {
            allSolveLevel.push_back(n);
            ++totalComplete;
        } else {
            allUnsloveLevel.push_back(n);
        }
        allLevel.push_back(n);
    }
}

std::int32_t Home::nextLevel() const {
    // With every level solved the count points past the last level, which has no picture.
    return std::max(1, std::min(totalComplete + 1, totalLevel));
}

void Home::setPlayLabel() {
    StartScreen->part<Text>(mn::kPlayText).text = "LEVEL : " + std::to_string(nextLevel());
}

Sequence Home::LoadingSceenAnim() {
    setPlayLabel();
    for (int i = 0; i < kAnimatedBackgrounds; ++i) {
        co_await wait(kBackgroundDelay);
        SceneObject& background = StartScreen->part<SceneObject>(mn::kStartScreenBg).entry(i);
        background.setActive(true);
        background.get<Animator>()->setEnabled(true);
    }
}

void Home::showBackgrounds(bool shown) {
    SceneObject& row = StartScreen->part<SceneObject>(mn::kStartScreenBg);
    for (int i = 0; i < kAnimatedBackgrounds; ++i)
        row.entry(i).setActive(shown);
}

// --- switches ------------------------------------------------------------------------------

void Home::setSwitch(std::string_view key, std::string_view value, const ObjectRef& on,
                     const ObjectRef& off) {
    store().setString(key, value);
    if (value == keys::kOn) {
        setShown(off, false);
        setShown(on, true);
    } else {
        setShown(off, true);
        setShown(on, false);
    }
}

void Home::vibrateOnButton() {
    setSwitch(keys::kVibrate, keys::kOff, vibrateOn, vibrateOff);
}
void Home::vibrateOffButton() {
    setSwitch(keys::kVibrate, keys::kOn, vibrateOn, vibrateOff);
}
void Home::SoundOnButton() {
    setSwitch(keys::kSound, keys::kOff, SoundOn, SoundOff);
}
void Home::SoundOffButton() {
    setSwitch(keys::kSound, keys::kOn, SoundOn, SoundOff);
}
void Home::BGSoundOnButton() {
    setSwitch(keys::kBGMusic, keys::kOff, BGSoundOn, BGSoundOff);
}
void Home::BGSoundOffButton() {
    setSwitch(keys::kBGMusic, keys::kOn, BGSoundOn, BGSoundOff);
}
void Home::RelaxedOnButton() {
    setSwitch(keys::kRelaxed, keys::kOff, RelaxedOn, RelaxedOff);
}
void Home::RelaxedOffButton() {
    setSwitch(keys::kRelaxed, keys::kOn, RelaxedOn, RelaxedOff);
}
void Home::MotionOnButton() {
    setSwitch(keys::kReduceMotion, keys::kOff, MotionOn, MotionOff);
    setReducedMotion(engine(), false);
}
void Home::MotionOffButton() {
    setSwitch(keys::kReduceMotion, keys::kOn, MotionOn, MotionOff);
    setReducedMotion(engine(), true);
}

// --- screens -------------------------------------------------------------------------------

void Home::yesButtonExit() {
    device().quit();
}

void Home::CloseExitButton() {
    setShown(ExitScreen, false);
}

void Home::CloseMenuButton() {
    setShown(worldList, false);
}

void Home::HelpButton() {
    setShown(TutorialScreen, true);
    setShown(HomeScreen, false);
    tutorialOpenedFrom_ = HomeScreen;
}

void Home::CloseTutorial() {
    setShown(TutorialScreen, false);
    if (SceneObject* from = tutorialOpenedFrom_.get()) // Unset when nothing opened it.
        from->setActive(true);
    else
        setShown(StartScreen, true);
}

void Home::HelpNextButton() {
    ++val;
    if (val > static_cast<std::int32_t>(Tutorials.size()) - 1) {
        HomeButton();
        return;
    }
    if (auto* page = find<Image>(mn::kHelpImage))
        page->sprite = Tutorials[static_cast<std::size_t>(val)];
}

void Home::HomeButton() {
    setShown(HomeScreen, false);
    setShown(SettingScreen, false);
    setShown(StartScreen, true);
}

void Home::RateButton() {
    openStorePage(rateUrl);
}

void Home::MoreButton() {
    openStorePage(moreUrl);
}

void Home::openStorePage(const std::string& url) {
    if (url.empty())
        return; // Reported once, when the configuration was read.
    device().openUrl(url);
}

void Home::BackButton() {
    store().setInt(keys::kBack, 1);
    engine().requestSceneLoad(0);
}

void Home::SettingButton() {
    setShown(worldList, false);
    setShown(SettingScreen, true);
}

void Home::readStoreAddresses() {
    rateUrl.clear();
    moreUrl.clear();
    const std::string file(mn::kConfigFile);
    std::error_code ec;
    if (!std::filesystem::exists(assets().root() / file, ec)) {
        engine().diagnoseOnce("there is no " + file +
                              " in the assets: the rate and more buttons do nothing");
        return;
    }
    const auto path = assets().resolveFile(file);
    if (!path)
        return; // The asset lookup said why.
    // The one checked read, bounded as the advert configuration's read of this file is.
    const platform::Result<std::string> text =
        platform::readWholeFile(*path, platform::kMaxDataFileBytes);
    if (!text) {
        engine().diagnoseOnce("cannot read " + file + ": " + text.error() +
                              "; the rate and more buttons do nothing");
        return;
    }
    const nlohmann::json settings = nlohmann::json::parse(*text, nullptr, false);
    if (settings.is_discarded() || !settings.is_object()) {
        engine().diagnoseOnce(file + " is not a JSON object: the rate and more buttons do nothing");
        return;
    }
    for (auto [key, out] :
         {std::pair{mn::kRateUrlSetting, &rateUrl}, std::pair{mn::kMoreUrlSetting, &moreUrl}}) {
        const auto it = settings.find(key);
        if (it == settings.end() || !it->is_string() || !isWebAddress(it->get<std::string>())) {
            engine().diagnoseOnce(file + ": \"" + std::string(key) +
                                  "\" is not an http or https address; its button does nothing");
            continue;
        }
        *out = it->get<std::string>();
    }
}

// --- level list and launch -----------------------------------------------------------------

int Home::storedFilter() const {
    const std::int32_t filter = store().getInt(keys::kGameButton);
    return filter == keys::kFilterSolved || filter == keys::kFilterUnsolved ? filter
                                                                            : keys::kFilterAll;
}

void Home::ShowAllCompleteLevel() {
    Scene& scene = engine().scene();
    struct Filter {
        int value;
        std::string_view button;
        const std::vector<std::int32_t>* list;
    };
    const Filter filters[] = {{keys::kFilterAll, mn::kFilterAllButton, &allLevel},
                              {keys::kFilterSolved, mn::kFilterSolvedButton, &allSolveLevel},
                              {keys::kFilterUnsolved, mn::kFilterUnsolvedButton, &allUnsloveLevel}};
    const std::int32_t stored = store().getInt(keys::kGameButton);
    for (const Filter& f : filters) {
        if (f.value != stored)
            continue;
        auto& tab = HomeScreen->part<Button>(f.button);
        tab.interactable = false;
        // Heavier, too: the filter on show is not told by its colour alone.
        if (SceneObject* label = tab.object().findChild(mn::kFilterLabel))
            if (auto* text = label->get<Text>())
                text->bold = true;
        tmpLevel = f.list;
    }
    // A filter that is none of the three (never written by the game) shows every level.
    if (!tmpLevel)
        tmpLevel = &allLevel;

    // The list may be built in a screen that is hidden now (skipButton hides it first).
    SceneObject* bunch = &HomeScreen->part<SceneObject>(mn::kBunch);
    const SceneObject& row = *LevelPref;
    const LevelGrid& grid = *HomeScreen->get<LevelGrid>();
    const LevelGrid::Geometry geometry = grid.geometry();
    const int columns = geometry.columns;
    const int count = static_cast<int>(tmpLevel->size());
    const int rows = (count + columns - 1) / columns;
    // A second opening within one load (back to the start screen and to the list again) finds
    // the rows of the first one. Filled from this list, with the store unchanged since, they
    // show what they should: only what taps have played on them goes back.
    const bool reuse = bunch->childCount() == rows && columns == columns_;
    if (reuse && tmpLevel == filledFrom_ && store().revision() == filledAtRevision_) {
        for (const std::int32_t level : tapped_)
            if (SceneObject* cell = cellOf(level))
                rewindCell(*cell);
        tapped_.clear();
        return;
    }
    // Otherwise rows of the same number and width are filled again where they are, every part
    // set both ways, so that nothing is made or freed. Other rows go and the list is made
    // anew; cells are addressed by the row's child index, so the old rows go first (the last
    // first, so that each leaves the end of the list of children).
    if (!reuse)
        while (SceneObject* old = bunch->child(bunch->childCount() - 1)) {
            old->setActive(false);
            old->setParent(nullptr, false);
            destroy(*old);
        }
    columns_ = columns;

    for (int r = 0; r < rows; ++r) {
        SceneObject* line =
            reuse ? bunch->child(r) : &scene.instantiate(row, bunch->position(), bunch);
        if (!reuse) {
            line->setName(std::to_string(r + 1));
            line->setLocalScale({1, 1, 1});
            // A wide screen's row holds more cells than the template: copies of its first.
            for (int c = line->childCount(); c < columns; ++c)
                scene.instantiate(row.entry(0), line->position(), line)
                    .setName("Cell" + std::to_string(c));
            grid.placeRow(*line, geometry);
        }
        // Each cell shows the level of its place in the chosen list: the solved and unsolved
        // levels need not be runs of consecutive numbers (a level may be won out of order).
        // The row is filled while it is still in the processor's cache: a second pass over
        // every row once all are made reads a list of 1,000 levels (about 8 MB of objects)
        // back from memory.
        for (int c = 0; c < columns; ++c) {
            SceneObject& cell = line->entry(c);
            const int p = columns * r + c;
            cell.setActive(p < count);
            if (p >= count)
                continue;
            const std::int32_t level = (*tmpLevel)[static_cast<std::size_t>(p)];
            if (reuse)
                resetCell(cell, row.entry(c % kTemplateCells));
            fillCell(cell, level, static_cast<std::size_t>(level - 1));
        }
    }

    filledFrom_ = tmpLevel;
    filledAtRevision_ = store().revision();
    tapped_.clear();

    const int filter = storedFilter();
    showWhyEmpty(count == 0, filter);
    if (rows < 1)
        return;
    int marked = -1; // Position of the cell of the next level to play.
    if (filter == keys::kFilterAll && totalComplete < totalLevel)
        marked = totalComplete;
    else if (filter == keys::kFilterUnsolved)
        marked = 0;
    if (marked >= 0)
        bunch->entry(marked / columns)
            .entry(marked % columns)
            .part<Image>(mn::kCellOverlay)
            .sprite = spPlay;
}

void Home::showWhyEmpty(bool empty, int filter) {
    auto& label = HomeScreen->part<Text>(mn::kLevelListEmpty);
    label.object().setActive(empty);
    label.text = filter == keys::kFilterSolved     ? "No level solved yet."
                 : filter == keys::kFilterUnsolved ? "Every level is solved. Well done!"
                                                   : "No levels found.";
}

void Home::rewindCell(SceneObject& cell) {
    cell.get<Animation>()->rewind();
    cell.part<Animation>(mn::kCellOverlay).rewind();
}

void Home::resetCell(SceneObject& cell, const SceneObject& original) {
    rewindCell(cell);
    auto& overlay = cell.part<Image>(mn::kCellOverlay);
    const auto& unfinished = original.part<Image>(mn::kCellOverlay);
    overlay.setEnabled(unfinished.enabled());
    overlay.sprite = unfinished.sprite;
    SceneObject& stars = cell.part<SceneObject>(mn::kCellStars);
    const SceneObject& empty = original.part<SceneObject>(mn::kCellStars);
    for (int j = 0; j < kStarPlaces; ++j) {
        auto& star = *stars.entry(j).get<Image>();
        const auto& emptyStar = *empty.entry(j).get<Image>();
        star.setEnabled(emptyStar.enabled());
        star.sprite = emptyStar.sprite;
    }
    cell.get<Button>()->removeAllListeners();
    auto& viewer = cell.part<Button>(mn::kCellViewer);
    viewer.object().setActive(original.part<SceneObject>(mn::kCellViewer).activeSelf());
    viewer.removeAllListeners();
}

void Home::fillCell(SceneObject& cell, std::int32_t level, std::size_t picture) {
    cell.part<Text>(mn::kCellLabel).text = std::to_string(level);
    if (const LoadAllLevel* catalogue = lOadBG.get();
        catalogue && picture < catalogue->bgAll.size())
        cell.part<Image>(mn::kCellThumbnail).sprite = catalogue->bgAll[picture];

    const bool finished =
        store().getString(keys::levelKey(keys::kLevelFinishPrefix, level)) == keys::kFinish;
    if (!finished)
        cell.part<Image>(mn::kCellOverlay).setEnabled(true);
    const std::int32_t stars = store().getInt(keys::levelKey(keys::kLevelStarsPrefix, level));
    SceneObject& places = cell.part<SceneObject>(mn::kCellStars);
    for (int j = 0; j < kStarPlaces; ++j) {
        auto& star = *places.entry(j).get<Image>();
        if (finished)
            star.setEnabled(true);
        if (j < stars)
            star.sprite = SpStar;
    }
    cell.get<Button>()->addListener([home = object().getRef<Home>(), level] {
        if (Home* h = home.get())
            h->SelectLevel(level);
    });
    if (finished) {
        auto& viewer = cell.part<Button>(mn::kCellViewer);
        viewer.object().setActive(true);
        viewer.addListener([home = object().getRef<Home>(), level] {
            if (Home* h = home.get())
                h->callHandler(mn::kPictureViewer, mn::kPictureViewer, "ShowPicture", level);
        });
    }
}

int Home::listPosition(std::int32_t level) const {
    if (!tmpLevel)
        return -1;
    const auto at = std::find(tmpLevel->begin(), tmpLevel->end(), level);
    return at == tmpLevel->end() ? -1 : static_cast<int>(at - tmpLevel->begin());
}

void Home::ShowAllLevelButton(std::int32_t filter) {
    store().setInt(keys::kGameButton, filter);
    store().setInt(keys::kShowLevel, 1);
    engine().requestSceneLoad(0);
}

void Home::LevelsButton() {
    stopSequence(mn::kLoadingSceenAnim);
    showBackgrounds(true); // Those whose entrance never began, at rest for the way back.
    setShown(StartScreen, false);
    setShown(HomeScreen, true);
    ShowAllCompleteLevel();
}

void Home::skipButton() {
    setShown(worldList, true);
    setShown(HomeScreen, false);
    ShowAllCompleteLevel();
}

void Home::SelectLevel(std::int32_t level) {
    if (launching_)
        return; // One level is on its way: a second tap would store its own level after it.
    need<ClickSound>(mn::kClickSounds).Audioplay();
    startSequence(std::string(mn::kWaitForSelectLevel), WaitForSelectLevel(level));
}

SceneObject* Home::cellOf(std::int32_t level) const {
    const int q = listPosition(level);
    const SceneObject& bunch = HomeScreen->part<SceneObject>(mn::kBunch);
    SceneObject* row = q < 0 || !bunch.activeInHierarchy() ? nullptr : bunch.child(q / columns_);
    return row ? row->child(q % columns_) : nullptr;
}

Sequence Home::WaitForSelectLevel(std::int32_t level) {
    if (store().getString(keys::levelKey(keys::kLevelUnlockPrefix, level)) != keys::kUnlock) {
        // A locked level: the click sound, its lock shakes, and the notice says what opens it.
        if (SceneObject* cell = cellOf(level)) {
            cell->part<Animation>(mn::kCellOverlay).play(mn::kLockShake);
            tapped_.push_back(level);
        }
        stopSequence(mn::kShowLevelNotice);
        startSequence(std::string(mn::kShowLevelNotice),
                      ShowLevelNotice("SOLVE LEVEL " + std::to_string(level - 1) +
                                      " TO OPEN LEVEL " + std::to_string(level)));
        co_return;
    }
    if (!canPlay(level))
        co_return;
    launching_ = true;
    if (SceneObject* cell = cellOf(level)) {
        cell->get<Animation>()->play(mn::kButtonClick);
        tapped_.push_back(level);
    }
    co_await wait(kClickSeconds);
    store().setInt(keys::kLevel, level);
    setShown(GameScreen, true);
    setShown(HomeMain, false);
    setShown(BGScroll, false);
}

void Home::PlayButton() {
    if (totalLevel < 1)
        return; // No level to start.
    if (!canPlay(nextLevel()))
        return;
    store().setInt(keys::kLevel, nextLevel());
    setShown(HomeMain, false);
    setShown(BGScroll, false);
    setShown(GameScreen, true);
}

// --- scene data ----------------------------------------------------------------------------

void Home::describe(TypeBuilder<Home>& t) {
    t.required("HomeMain", &Home::HomeMain)
        .required("StartScreen", &Home::StartScreen,
                  allOf({childWith<Text>(mn::kPlayText),
                         childWith<SceneObject>(mn::kStartScreenBg,
                                                childrenWith<Animator>(kAnimatedBackgrounds))}))
        .required(
            "HomeScreen", &Home::HomeScreen,
            allOf({with<LevelGrid>(), childWith<Button>(mn::kFilterAllButton),
                   childWith<Button>(mn::kFilterSolvedButton),
                   childWith<Button>(mn::kFilterUnsolvedButton), childWith<SceneObject>(mn::kBunch),
                   childWith<Text>(mn::kLevelNoticeText), childWith<Text>(mn::kLevelListEmpty)}))
        .required("GameScreen", &Home::GameScreen)
        .required("worldList", &Home::worldList)
        .required("ExitScreen", &Home::ExitScreen)
        .required("vibrateOn", &Home::vibrateOn)
        .required("vibrateOff", &Home::vibrateOff)
        .required("SoundOn", &Home::SoundOn)
        .required("SoundOff", &Home::SoundOff)
        .required("BGSoundOn", &Home::BGSoundOn)
        .required("BGSoundOff", &Home::BGSoundOff)
        .required("RelaxedOn", &Home::RelaxedOn)
        .required("RelaxedOff", &Home::RelaxedOff)
        .required("MotionOn", &Home::MotionOn)
        .required("MotionOff", &Home::MotionOff)
        .required("SettingScreen", &Home::SettingScreen)
        .required("TutorialScreen", &Home::TutorialScreen)
        .required("BGScroll", &Home::BGScroll)
        .required("LevelPref", &Home::LevelPref, levelRow())
        .field("OwnScreens", &Home::OwnScreens)
        .field("Tutorials", &Home::Tutorials)
        .field("SpStar", &Home::SpStar)
        .field("spPlay", &Home::spPlay)
        .method("vibrateOnButton", &Home::vibrateOnButton)
        .method("vibrateOffButton", &Home::vibrateOffButton)
        .method("SoundOnButton", &Home::SoundOnButton)
        .method("SoundOffButton", &Home::SoundOffButton)
        .method("BGSoundOnButton", &Home::BGSoundOnButton)
        .method("BGSoundOffButton", &Home::BGSoundOffButton)
        .method("RelaxedOnButton", &Home::RelaxedOnButton)
        .method("RelaxedOffButton", &Home::RelaxedOffButton)
        .method("MotionOnButton", &Home::MotionOnButton)
        .method("MotionOffButton", &Home::MotionOffButton)
        .method("yesButtonExit", &Home::yesButtonExit)
        .method("CloseExitButton", &Home::CloseExitButton)
        .method("CloseMenuButton", &Home::CloseMenuButton)
        .method("HelpButton", &Home::HelpButton)
        .method("CloseTutorial", &Home::CloseTutorial)
        .method("HelpNextButton", &Home::HelpNextButton)
        .method("HomeButton", &Home::HomeButton)
        .method("RateButton", &Home::RateButton)
        .method("MoreButton", &Home::MoreButton)
        .method("BackButton", &Home::BackButton)
        .method("SettingButton", &Home::SettingButton)
        .method("ShowAllLevelButton", &Home::ShowAllLevelButton)
        .method("LevelsButton", &Home::LevelsButton)
        .method("skipButton", &Home::skipButton)
        .method("SelectLevel", &Home::SelectLevel)
        .method("PlayButton", &Home::PlayButton)
        // Found by name.
        .needs<ClickSound>(mn::kClickSounds)
        .needs(mn::kPictureViewer, mn::kPictureViewer);
}
