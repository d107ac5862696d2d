// The home screen flow on the real main scene: the first start, the one-shot flags, the start
// screen's label and animation, the switches, the tutorial, the exit dialog and the store pages.
#include <fstream>
#include <sstream>
#include <vector>

#include "menu/load_all_level.h"
#include "menu_fixture.h"
#include "view/scroll_snap_rect.h"

namespace menu_test {
namespace {

// shownScreens reports in this order, so an expected list must follow it too: StartScreen comes
// before ExitScreen, whichever was opened last.
constexpr const char* kScreens[] = {"/HomeMain/StartScreen",
                                    "/HomeMain/HomeScreen",
                                    "/HomeMain/worldList",
                                    "/HomeMain/SettingScreen",
                                    "/HomeMain/HelpScreen",
                                    "/HomeMain/ExitScreen",
                                    "/GameScreen"};

/// The screens that are shown, in the order of kScreens.
std::vector<std::string> shownScreens(MenuFixture& m) {
    std::vector<std::string> out;
    for (const char* s : kScreens)
        if (m.shown(s))
            out.push_back(s);
    return out;
}

TEST(HomeStart, AFreshInstallWritesItsKeysAndShowsTheStartScreen) {
    MenuFixture m;
    m.load();
    EXPECT_EQ(m.store().getInt("once"), 1);
    EXPECT_EQ(m.store().getInt("GameButton"), 1);
    EXPECT_EQ(m.store().getString("LevelUnlock1"), "Unlock");
    for (const char* key : {"Vibrate", "Sound", "BGMusic"})
        EXPECT_EQ(m.store().getString(key), "On") << key;
    EXPECT_EQ(shownScreens(m), std::vector<std::string>{"/HomeMain/StartScreen"});
    EXPECT_TRUE(m.shown("/BGScroll"));
    EXPECT_EQ(m.text("play/Text"), "LEVEL : 1");
    for (const char* on : {"vibrateOn", "SoundOn", "BGSoundOn"})
        EXPECT_TRUE(m.object(on).activeSelf()) << on;
    for (const char* off : {"vibrateOff", "SoundOff", "BGSoundOff"})
        EXPECT_FALSE(m.object(off).activeSelf()) << off;
    // Relaxed play and reduced motion start off: standard play is the default.
    for (const char* key : {"Relaxed", "ReduceMotion"})
        EXPECT_EQ(m.store().getString(key), "Off") << key;
    for (const char* off : {"RelaxedOff", "MotionOff"})
        EXPECT_TRUE(m.object(off).activeSelf()) << off;
    for (const char* on : {"RelaxedOn", "MotionOn"})
        EXPECT_FALSE(m.object(on).activeSelf()) << on;
    EXPECT_TRUE(m.game().device().keepScreenOn);
    EXPECT_TRUE(m.home().sequenceRunning("LoadingSceenAnim"));
}

// Steps frame by frame and notes the time at which each background's animator becomes enabled,
// then compares the gaps between those times.
TEST(HomeStart, TheFiveBackgroundsStartAnimating015SecondsApart) {
    MenuFixture m;
    m.load();
    SceneObject& bg = m.object("StartScreen/bg");
    ASSERT_EQ(bg.childCount(), 5);
    std::vector<double> startedAt;
    // The limit of 120 frames, two seconds at 60 frames a second, ends the loop if an animator
    // never starts; the size assertion below then fails.
    for (int frame = 0; frame < 120 && startedAt.size() < 5; ++frame) {
        m.game().step();
        // A loop and not a single check: two animators enabled in the same frame are both recorded
        // with the same time, and the gap check then fails.
        while (startedAt.size() < 5 &&
               bg.child(static_cast<int>(startedAt.size()))->get<Animator>()->enabled())
            startedAt.push_back(m.fx.engine().time().time);
        // Backgrounds beyond the recorded ones must still be waiting, which catches a start out of
        // order.
        for (std::size_t k = startedAt.size(); k < 5; ++k)
            EXPECT_FALSE(bg.child(static_cast<int>(k))->get<Animator>()->enabled());
    }
    ASSERT_EQ(startedAt.size(), 5u);
    const double frame = 1.0 / 60.0;
    EXPECT_NEAR(startedAt[0], frame + 0.15, frame + 1e-6); // The start step ran in frame 1.
    // 0.15 seconds is nine frames. A wait can only end on a frame, so a gap may be off by one
    // frame either way.
    for (std::size_t k = 1; k < 5; ++k)
        EXPECT_NEAR(startedAt[k] - startedAt[k - 1], 0.15, frame + 1e-6);
}

// A background that is active before its animator runs would be drawn at rest and then jump into
// its entrance. Both states must therefore change in the same frame.
TEST(HomeStart, EachBackgroundIsDrawnFromTheFrameItsEntranceBegins) {
    MenuFixture m;
    m.load();
    SceneObject& bg = m.object("StartScreen/bg");
    for (int frame = 0; frame < 60; ++frame) {
        // Checked before the step, so the state right after the load is covered as well.
        for (int k = 0; k < 5; ++k)
            ASSERT_EQ(bg.child(k)->activeSelf(), bg.child(k)->get<Animator>()->enabled())
                << "background " << k << " in frame " << frame;
        m.game().step();
    }
    // Without this the loop above would also pass if no background ever appeared. Sixty frames are
    // enough: the fifth starts after about 5 * 0.15 = 0.75 seconds.
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(bg.child(k)->activeSelf()) << k;
}

TEST(HomeStart, TheLevelsButtonStopsTheAnimationWhereItIs) {
    MenuFixture m;
    m.load();
    // The first background starts at about 0.17 seconds and the second at about 0.32, so at 0.2
    // exactly one is animating.
    m.game().run(0.2f);
    m.click("levels");
    // Had the sequence gone on, the other four would have started within this second.
    m.game().run(1.0f);
    SceneObject& bg = m.object("StartScreen/bg");
    EXPECT_TRUE(bg.child(0)->get<Animator>()->enabled());
    for (int k = 1; k < 5; ++k) {
        EXPECT_FALSE(bg.child(k)->get<Animator>()->enabled()) << k;
        EXPECT_TRUE(bg.child(k)->activeSelf()) << k << ": shown at rest for the way back";
    }
}

// LEVELS pressed at any moment of the start screen's entrances (0.75 s in all) ends them: the
// entrance sequence is over, and no background's animator starts afterwards, in the level list
// or back on the start screen.
TEST(HomeStart, TheLevelsButtonEndsTheEntrancesWhenEverItIsPressed) {
    for (float pressedAt : {0.05f, 0.4f, 0.7f}) {
        SCOPED_TRACE(pressedAt);
        MenuFixture m;
        m.load();
        m.game().run(pressedAt);
        SceneObject& bg = m.object("StartScreen/bg");
        std::vector<bool> running;
        for (int k = 0; k < 5; ++k)
            running.push_back(bg.child(k)->get<Animator>()->enabled());
        m.click("levels");
        EXPECT_FALSE(m.home().sequenceRunning("LoadingSceenAnim"));
        m.game().run(1.0f);
        m.game().backKey(); // back to the start screen
        m.game().run(1.0f);
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(bg.child(k)->get<Animator>()->enabled(), running[static_cast<size_t>(k)])
                << "background " << k;
    }
}

// One row of the play button table: the progress stored before the load and what the button must
// then say and do.
struct PlayCase {
    int levels;
    // Levels 1 to this number are solved; 0 solves none.
    int solved;
    const char* label;
    int level; // The level the play button starts.
};

class PlayButtonTest : public ::testing::TestWithParam<PlayCase> {};

// The label and the started level are checked against the same case, so they cannot drift apart.
// No frame is stepped after the click: the game screen must be up at once.
TEST_P(PlayButtonTest, StartsTheLevelItsLabelNamesAtOnce) {
    const PlayCase c = GetParam();
    MenuFixture m(c.levels);
    // Must come before the load, which works out the label from the stored progress.
    m.solve(1, c.solved);
    m.load();
    EXPECT_EQ(m.text("play/Text"), c.label);
    m.game().run(1.0f); // The loading animation writes the label again.
    EXPECT_EQ(m.text("play/Text"), c.label);

    m.click("play");
    EXPECT_EQ(m.store().getInt("Level"), c.level);
    EXPECT_EQ(shownScreens(m), std::vector<std::string>{"/GameScreen"});
    EXPECT_FALSE(m.shown("/HomeMain"));
    EXPECT_FALSE(m.shown("/BGScroll"));
}

INSTANTIATE_TEST_SUITE_P(Progress, PlayButtonTest,
                         ::testing::Values(PlayCase{20, 0, "LEVEL : 1", 1},
                                           PlayCase{20, 12, "LEVEL : 13", 13},
                                           // Every level solved: the last one, never N + 1.
                                           PlayCase{5, 5, "LEVEL : 5", 5}));

// Sets all three flags and loads four times. The order is Restart, Back, ShowLevel: each load acts
// on the first flag set, clears that one and leaves the others for later loads. The fourth load
// finds none and opens the start screen.
TEST(HomeStart, EachStartConsumesTheFirstFlagThatIsSet) {
    MenuFixture m;
    m.returningPlayer(1);
    // The Restart flag names no level itself; the level to start is taken from this key.
    m.store().setInt("Level", 2);
    m.store().setInt("Restart", 1);
    m.store().setInt("Back", 1);
    m.store().setInt("ShowLevel", 1);

    m.load();
    // Checked without a step after the load, so a menu drawn for even one frame before the level
    // would fail here.
    EXPECT_EQ(shownScreens(m), std::vector<std::string>{"/GameScreen"}) << "in the first frame";
    EXPECT_FALSE(m.shown("/HomeMain"));
    EXPECT_FALSE(m.shown("/BGScroll"));
    EXPECT_FALSE(m.home().sequenceRunning("LoadingSceenAnim"));
    EXPECT_EQ(m.store().getInt("Restart"), 0);
    EXPECT_EQ(m.store().getInt("Back"), 1);
    EXPECT_EQ(m.store().getInt("ShowLevel"), 1);

    // Restart is now 0, so Back is next: it opens the menu panel and must not touch ShowLevel.
    m.reload();
    EXPECT_EQ(m.store().getInt("Back"), 0);
    EXPECT_EQ(m.store().getInt("ShowLevel"), 1);
    EXPECT_TRUE(m.shown("/HomeMain/worldList"));
    EXPECT_FALSE(m.shown("/HomeMain/HomeScreen"));
    EXPECT_FALSE(m.shown("/GameScreen"));

    // With Back used up, ShowLevel opens the level list and builds its rows.
    m.reload();
    EXPECT_EQ(m.store().getInt("ShowLevel"), 0);
    EXPECT_EQ(shownScreens(m), std::vector<std::string>{"/HomeMain/HomeScreen"});
    EXPECT_EQ(m.object("world/bunch").childCount(), 1); // Three levels: one row.

    // No flag is left, so this is an ordinary start with the loading animation running.
    m.reload();
    EXPECT_EQ(shownScreens(m), std::vector<std::string>{"/HomeMain/StartScreen"});
    EXPECT_TRUE(m.home().sequenceRunning("LoadingSceenAnim"));
}

struct SwitchCase {
    const char* vibrate;
    const char* sound;
    const char* music;
    const char* relaxed;
    const char* reduceMotion;
    const char* expected[5]; // What the five keys hold after the start.
};

class StoredSwitches : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(StoredSwitches, AreRestoredAndStoredAgainAsOnOrOff) {
    const SwitchCase c = GetParam();
    MenuFixture m;
    m.store().setString("Vibrate", c.vibrate);
    m.store().setString("Sound", c.sound);
    m.store().setString("BGMusic", c.music);
    m.store().setString("Relaxed", c.relaxed);
    m.store().setString("ReduceMotion", c.reduceMotion);
    m.load();
    const char* keys[] = {"Vibrate", "Sound", "BGMusic", "Relaxed", "ReduceMotion"};
    const char* on[] = {"vibrateOn", "SoundOn", "BGSoundOn", "RelaxedOn", "MotionOn"};
    const char* off[] = {"vibrateOff", "SoundOff", "BGSoundOff", "RelaxedOff", "MotionOff"};
    for (int k = 0; k < 5; ++k) {
        const bool isOn = std::string(c.expected[k]) == "On";
        EXPECT_EQ(m.store().getString(keys[k]), c.expected[k]) << keys[k];
        EXPECT_EQ(m.object(on[k]).activeSelf(), isOn) << on[k];
        EXPECT_EQ(m.object(off[k]).activeSelf(), !isOn) << off[k];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, StoredSwitches,
    ::testing::Values(SwitchCase{"Off", "On", "On", "On", "Off", {"Off", "On", "On", "On", "Off"}},
                      SwitchCase{"on", "ON", "On", "", "On", {"Off", "Off", "On", "Off", "On"}},
                      SwitchCase{
                          "On", "Off", "maybe", "on", "", {"On", "Off", "Off", "Off", "Off"}}));

TEST(HomeSettings, TheIndicatorsTurnTheirSwitchesAndTheMenuLeadsThere) {
    MenuFixture m;
    m.load();
    m.click("menu");
    EXPECT_TRUE(m.shown("/HomeMain/worldList"));
    m.click("worldList/Panel/Settings");
    EXPECT_FALSE(m.shown("/HomeMain/worldList"));
    EXPECT_TRUE(m.shown("/HomeMain/SettingScreen"));

    m.click("SoundOn");
    EXPECT_EQ(m.store().getString("Sound"), "Off");
    EXPECT_TRUE(m.shown("SoundOff"));
    EXPECT_FALSE(m.object("SoundOn").activeSelf());
    EXPECT_TRUE(m.object("/ClickSounds").get<AudioSource>()->mute);
    m.click("SoundOff");
    EXPECT_EQ(m.store().getString("Sound"), "On");
    EXPECT_TRUE(m.shown("SoundOn"));

    m.click("vibrateOn");
    EXPECT_EQ(m.store().getString("Vibrate"), "Off");
    m.click("BGSoundOn");
    EXPECT_EQ(m.store().getString("BGMusic"), "Off");
    EXPECT_TRUE(m.shown("BGSoundOff"));
    m.click("RelaxedOff");
    EXPECT_EQ(m.store().getString("Relaxed"), "On");
    EXPECT_TRUE(m.shown("RelaxedOn"));
    EXPECT_FALSE(m.object("RelaxedOff").activeSelf());
    m.click("MotionOff");
    EXPECT_EQ(m.store().getString("ReduceMotion"), "On");
    EXPECT_TRUE(m.shown("MotionOn"));
    m.click("MotionOn");
    EXPECT_EQ(m.store().getString("ReduceMotion"), "Off");
    EXPECT_TRUE(m.shown("MotionOff"));

    // The back button returns to the menu panel through a reload.
    EXPECT_EQ(m.fx.find("SettingScreen/Panel/Home"), nullptr) << "BACK is the one way out";
    m.click("SettingScreen/Panel/Back");
    m.game().step();
    EXPECT_EQ(m.store().getInt("Back"), 0);
    EXPECT_TRUE(m.shown("/HomeMain/worldList"));
    EXPECT_FALSE(m.shown("/HomeMain/SettingScreen"));
    EXPECT_EQ(m.store().getString("BGMusic"), "Off");
    EXPECT_TRUE(m.object("BGSoundOff").activeSelf());
    EXPECT_FALSE(m.object("BGSoundOn").activeSelf());
}

// One row of the back key table. The clicks lead to a state, "before" confirms that state was
// reached, and "after" is what a single back key must leave.
struct BackKeyCase {
    const char* name;
    std::vector<const char*> clicks; // From the start screen of a fresh load.
    std::vector<std::string> before; // The screens shown then.
    std::vector<std::string> after;  // The screens shown after one back key.
};

TEST(HomeBackKey, ClosesTheScreenOnTopFirst) {
    const std::string start = "/HomeMain/StartScreen", list = "/HomeMain/HomeScreen",
                      panel = "/HomeMain/worldList", settings = "/HomeMain/SettingScreen",
                      help = "/HomeMain/HelpScreen", exit = "/HomeMain/ExitScreen";
    // The screen lists also tell which screens cover and which replace: the menu panel and the
    // settings leave the start screen shown beneath them, while the level list and the tutorial
    // stand alone. The last case makes sure a closed panel leaves nothing behind that would
    // swallow the next back key.
    const BackKeyCase cases[] = {
        {"the start screen asks whether to quit", {}, {start}, {start, exit}},
        {"the level list goes back to the start screen", {"levels"}, {list}, {start}},
        {"the menu panel closes", {"menu"}, {start, panel}, {start}},
        {"settings go back to the menu panel",
         {"menu", "worldList/Panel/Settings"},
         {start, settings},
         {start, panel}},
        {"the tutorial goes back to the list", {"levels", "HomeScreen/Help"}, {help}, {list}},
        {"after the menu panel the start screen asks again",
         {"menu", "worldList/Panel/Close"},
         {start},
         {start, exit}},
    };
    // A new fixture for each case, so neither stored keys nor open screens carry over.
    for (const BackKeyCase& c : cases) {
        MenuFixture m;
        m.load();
        for (const char* path : c.clicks)
            m.click(path);
        EXPECT_EQ(shownScreens(m), c.before) << c.name;
        // The key press is acted on in the next frame, hence the step after it here and in the
        // tests below.
        m.game().backKey();
        m.game().step();
        EXPECT_EQ(shownScreens(m), c.after) << c.name;
    }
}

// Opens the exit dialog three times in one load and closes it by the back key, by No and by Yes.
// Only Yes may ask the device to quit.
TEST(HomeBackKey, ASecondBackClosesTheExitDialogAndItsButtonsStillWork) {
    MenuFixture m;
    m.load();
    m.game().backKey();
    m.game().step();
    EXPECT_TRUE(m.shown("/HomeMain/ExitScreen"));
    m.game().backKey();
    m.game().step();
    EXPECT_FALSE(m.shown("/HomeMain/ExitScreen"));
    // Two back keys in a row must not quit; the second merely dismisses the dialog.
    EXPECT_FALSE(m.fx.engine().device().quitRequested());

    // The dialog has to open again after being closed by the key, and its buttons must still
    // respond.
    m.game().backKey();
    m.game().step();
    m.click("ExitScreen/Panel/No");
    EXPECT_FALSE(m.shown("/HomeMain/ExitScreen"));
    m.game().backKey();
    m.game().step();
    m.click("ExitScreen/Panel/Yes");
    EXPECT_TRUE(m.fx.engine().device().quitRequested());
}

// With a level on screen the back key belongs to the level, which pauses. The menus must not
// answer the same press with the exit dialog.
TEST(HomeBackKey, OnTheGameScreenTheMenusLeaveItToTheLevel) {
    MenuFixture m;
    m.load();
    m.click("play");
    // Gives the level a frame to start before the key is pressed.
    m.game().step();
    m.game().backKey();
    m.game().step();
    EXPECT_FALSE(m.shown("/HomeMain/ExitScreen"));
    EXPECT_TRUE(m.shown("/GameScreen/GameCanvas/PauseScreen")) << "the level paused";
}

TEST(HomeTutorial, FourPagesThenPlayLeadsBackToTheLevelList) {
    MenuFixture m;
    for (int k = 1; k <= 4; ++k)
        m.addSprite("tutorial/" + std::to_string(k), 600, 900);
    m.load();
    m.click("levels");
    m.click("HomeScreen/Help");
    EXPECT_TRUE(m.shown("/HomeMain/HelpScreen"));
    EXPECT_FALSE(m.shown("/HomeMain/HomeScreen"));
    // The pages lie side by side in a pager; the one in view is the pager's current page.
    auto& pager = *m.object("HelpScreen/Pager").get<ScrollSnapRect>();
    const auto& pages = m.object("HelpScreen/Pager/Pages");
    ASSERT_EQ(pages.childCount(), 4);
    EXPECT_EQ(pages.child(0)->get<Image>()->sprite->path, "tutorial/1");
    EXPECT_EQ(pager._currentPage, 0);
    const auto label = [&] { return m.object("HelpScreen/Next/Label").get<Text>()->text; };
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(label(), "NEXT") << k;
        m.click("HelpScreen/Next");
        m.game().step(60); // The glide.
        EXPECT_EQ(pager._currentPage, k);
        EXPECT_EQ(pages.get<RectTransform>()->anchoredPosition,
                  pager._pagePositions[static_cast<std::size_t>(k)]);
        EXPECT_TRUE(m.shown("/HomeMain/HelpScreen"));
    }
    EXPECT_EQ(label(), "PLAY") << "the last page's button";
    m.click("HelpScreen/Next");
    EXPECT_FALSE(m.shown("/HomeMain/HelpScreen"));
    EXPECT_TRUE(m.shown("/HomeMain/HomeScreen")) << "back where it was opened from";
    EXPECT_EQ(pager._currentPage, 3);

    // The pager keeps its page within a load, so the next press of a reopened tutorial ends
    // it at once.
    m.click("HomeScreen/Help");
    m.game().step();
    EXPECT_EQ(label(), "PLAY");
    m.click("HelpScreen/Next");
    EXPECT_TRUE(m.shown("/HomeMain/HomeScreen"));
}

TEST(HomeTutorial, TheNextHandlerCountsPagesUpToTheStartScreen) {
    // The scene's next button drives the pager; Home's own page counter still ends the
    // tutorial after its last page when called.
    MenuFixture m;
    m.load();
    m.click("levels");
    m.click("HomeScreen/Help");
    // Three calls stay within the tutorial and the fourth shows the start screen, leaving the
    // counter at 4.
    for (int k = 1; k <= 3; ++k) {
        m.home().HelpNextButton();
        EXPECT_FALSE(m.shown("/HomeMain/StartScreen")) << k;
    }
    m.home().HelpNextButton();
    EXPECT_TRUE(m.shown("/HomeMain/StartScreen"));
    EXPECT_EQ(m.home().val, 4);
}

// Runs with the configuration that ships in the source tree, so a missing or malformed address
// there fails this test.
TEST(HomeStorePages, TheConfiguredAddressesOpen) {
    MenuFixture m;
    // The path starts from a macro set by the build, so the test does not depend on the directory
    // it is run from.
    std::ifstream real(std::string(TWINSIGHT_SOURCE_DIR) + "/assets/config.json");
    ASSERT_TRUE(real) << "the build's configuration";
    std::stringstream json;
    json << real.rdbuf();
    // Written before the load, so that Home has both addresses when the buttons are clicked.
    m.writeConfig(json.str());
    m.load();
    m.click("menu");
    m.click("worldList/Panel/Rate");
    m.click("worldList/Panel/More");
    const auto& opened = m.game().device().openedUrls;
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], m.home().rateUrl);
    EXPECT_EQ(opened[1], m.home().moreUrl);
    // rfind with position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
    EXPECT_EQ(opened[1].rfind("https://", 0), 0u);
    // Would fail if both buttons opened the same address.
    EXPECT_NE(opened[0], opened[1]);
    m.click("worldList/Panel/Close");
    EXPECT_FALSE(m.shown("/HomeMain/worldList"));
    EXPECT_TRUE(m.shown("/HomeMain/StartScreen"));
}

// config.json is read the one bounded way: one past any real size is one line, not parsed.
TEST(HomeStorePages, AConfigFileTooLargeIsReportedAndItsButtonsDoNothing) {
    MenuFixture m;
    m.writeConfig(R"({"rateUrl": "https://a.example/x")" + std::string(1024 * 1024, ' ') + "}");
    m.load();
    int reports = 0;
    for (const auto& line : m.game().diagnostics().lines)
        reports += line.find("cannot read config.json: it is ") != std::string::npos &&
                   line.find("more than the 1 MiB it may hold") != std::string::npos;
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(m.home().rateUrl, "");
}

// One row of the bad configuration table: the file's content, the line it must produce and how
// many of the two buttons still open something.
struct BadConfig {
    const char* json; // Null: no file.
    const char* message;
    int opened; // Addresses the two buttons open.
};

class BadConfigTest : public ::testing::TestWithParam<BadConfig> {};

// A bad configuration must not stop the menus. It gives one diagnostic line, the button of a bad
// address does nothing, and a good address beside it keeps working.
TEST_P(BadConfigTest, IsReportedOnceAndItsButtonsDoNothing) {
    const BadConfig c = GetParam();
    MenuFixture m;
    if (c.json)
        m.writeConfig(c.json);
    m.load();
    m.reload(); // Reported once per run, not once per load.
    // Counts the lines that contain the message over both loads; each match adds 1.
    int reports = 0;
    for (const auto& line : m.game().diagnostics().lines)
        reports += line.find(c.message) != std::string::npos;
    EXPECT_EQ(reports, 1) << c.message;
    // Both buttons are pressed in every case. The number of opened addresses then tells whether
    // just the faulty entry was dropped or the whole file.
    m.click("menu");
    m.click("worldList/Panel/Rate");
    m.click("worldList/Panel/More");
    EXPECT_EQ(static_cast<int>(m.game().device().openedUrls.size()), c.opened);
}

// A missing file, broken JSON or an array instead of an object leaves no address, so nothing
// opens. With one bad entry, an ftp address or a number, the other address still opens and the
// count is 1.
INSTANTIATE_TEST_SUITE_P(
    Files, BadConfigTest,
    ::testing::Values(
        BadConfig{nullptr, "there is no config.json", 0},
        BadConfig{"{\"rateUrl\": \"https://a.example/x\",", "is not a JSON object", 0},
        BadConfig{"[1, 2]", "is not a JSON object", 0},
        BadConfig{R"({"rateUrl": "ftp://a.example/x", "moreUrl": "https://b.example/y"})",
                  "\"rateUrl\" is not an http or https address", 1},
        BadConfig{R"({"rateUrl": "https://a.example/x", "moreUrl": 7})",
                  "\"moreUrl\" is not an http or https address", 1}));

} // namespace
} // namespace menu_test
