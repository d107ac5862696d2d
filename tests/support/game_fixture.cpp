#include "support/game_fixture.h"

#include <atomic>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

#include "app/game_setup.h"
#include "game/controller.h"
#include "platform/core/scene_file.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"
#include "support/png_fixture.h"

namespace test_support {

namespace {

std::filesystem::path sourceScene() {
    return std::filesystem::path(TWINSIGHT_SOURCE_DIR) / "assets" / "scenes" / "main.json";
}

} // namespace

GameFixture::GameFixture(const LevelArt& art, int screenWidth, int screenHeight)
    : assets_(folder_.path()) {
    // copy_file makes no folders, so this one has to exist first; the writers below make their
    // own.
    std::filesystem::create_directories(assets_ / "scenes");
    std::filesystem::copy_file(sourceScene(), assets_ / "scenes" / "main.json");
    // Every interface sprite the scene names, so that sprites compare distinct in tests.
    std::ostringstream scene;
    // The text needs a variable of its own, as the regex iterators below point into it.
    scene << std::ifstream(sourceScene()).rdbuf();
    const std::string sceneText = scene.str();
    std::set<std::string> uiSprites;
    // The quotes belong to the match but not to group 1, so "ui/cloud" yields ui/cloud and becomes
    // ui/cloud.png. The set keeps a name used twice to one file.
    const std::regex uiPath("\"(ui/[A-Za-z0-9_]+)\"");
    for (auto it = std::sregex_iterator(sceneText.begin(), sceneText.end(), uiPath);
         it != std::sregex_iterator(); ++it)
        uiSprites.insert((*it)[1]);
    for (const auto& path : uiSprites)
        writePngHeader(assets_ / (path + ".png"), 64, 64);
    // At 200 pixels a unit, a 1440 × 1400 picture is 7.2 × 7 world units.
    writeText(assets_ / "bg" / "_sprites.json", R"({"pixelsPerUnit": 200})");
    for (int level = 1; level <= art.levels; ++level) {
        writePngHeader(assets_ / "bg" / (std::to_string(level) + ".png"), 1440, 1400);
        const auto folder = assets_ / "obj" / std::to_string(level);
        writeText(folder / "_sprites.json", R"({"pixelsPerUnit": 200})");
        for (int k = 1; k <= art.sprites; ++k)
            writePngHeader(folder / (std::to_string(k) + ".png"),
                           static_cast<std::uint32_t>(art.spriteWidth),
                           static_cast<std::uint32_t>(art.spriteHeight));
    }
    platform::HeadlessOptions options;
    options.assets = assets_;
    // Inside the temporary folder, so what a test saves is removed with it and no other test reads
    // it.
    options.dataDir = assets_ / "data";
    options.screenWidth = screenWidth;
    options.screenHeight = screenHeight;
    game_ = std::make_unique<platform::HeadlessGame>(options);
    app::setUpGame(game_->engine());
}

GameFixture::~GameFixture() {
    game_.reset(); // Its last save goes to the folder, which goes last.
}

void GameFixture::load() {
    auto scene = platform::loadSceneFile(assets_ / "scenes" / "main.json", engine().types(),
                                         engine().assets());
    if (!scene)
        throw std::runtime_error(scene.error());
    engine().setBuildScenes({*scene});
    engine().loadScene(0);
    game_->step();
}

void GameFixture::startLevel(int level, bool firstStart) {
    store().setInt("Level", level);
    if (!firstStart)
        store().setString("CoachShown", "On");
    // As a level launch from the menus does: the menu screens and their background go.
    for (const char* menu : {"/HomeMain", "/BGScroll"})
        if (platform::SceneObject* o = findAny(menu))
            o->setActive(false);
    if (platform::SceneObject* screen = findAny("/GameScreen"))
        screen->setActive(true);
    game_->step();
    // Past the level's opening, in which presses are not judged; the clock goes back to the
    // level's start, so that tests read it from zero.
    game_->run(0.32f);
    if (platform::SceneObject* o = find("Controller"))
        if (auto* controller = o->get<Controller>())
            controller->timer = 0.0f;
}

platform::Vec2 GameFixture::screenOfPicturePoint(int picture, float x, float y) {
    // Any number but 1 means the lower picture.
    const bool upper = picture == 1;
    platform::SceneObject* camera = find(upper ? "Camera1" : "Camera2");
    platform::SceneObject* bg = find(upper ? "BG1" : "BG2");
    if (!camera || !bg || !camera->get<platform::Camera>() || !bg->get<platform::SpriteRenderer>())
        throw std::runtime_error("no picture camera or picture on the game screen");
    const auto& c = *camera->get<platform::Camera>();
    const platform::Bounds b = bg->get<platform::SpriteRenderer>()->bounds();
    const platform::Vec3 lo = c.worldToScreenPoint(b.min());
    const platform::Vec3 hi = c.worldToScreenPoint(b.max());
    // Screen y grows upwards while the artwork's y grows downwards, hence the subtraction from the
    // top edge. For a picture drawn from (0, 700) to (720, 1400), point (360, 175) is a quarter of
    // the way down: (360, 1225). Points outside the artwork are not clamped.
    return {lo.x + (hi.x - lo.x) * (x / 720.0f), hi.y - (hi.y - lo.y) * (y / 700.0f)};
}

void GameFixture::resize(int screenWidth, int screenHeight) {
    engine().device().setScreenSize({screenWidth, screenHeight});
}

} // namespace test_support
