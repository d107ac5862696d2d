// MyPictures. Sections, each under a "// --- name" line:
//   start and every frame    start (the flag a made level's end leaves), update's poll, back
//   opening and leaving      OpenButton, BackButton, showOnly
//   the list                 buildList, fillCell, a tap on a level, SHARE and IMPORT, the notice
//   choosing and making      the chooser, the bar, the level made with its rings and buttons
//   scene data               describe
#include "menu/my_pictures.h"

#include <algorithm>
#include <cctype>

#include "keys/store_keys.h"
#include "menu/home.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/services/device.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

using namespace platform;

namespace {

constexpr int kCellsPerRow = 3;
constexpr int kStarPlaces = 5;
constexpr int kRings = 5;              // Ring places on the level made.
constexpr float kNoticeSeconds = 6.0f; // Seconds of game time a notice shows: a long line.
constexpr float kRingMargin = 1.35f;   // A ring a little wider than its difference's sprite.
constexpr float kFrameWidth = 720.0f;  // Reference units of the picture's frame.
constexpr float kFrameHeight = 700.0f;

// The parts its screens hold (checked by describe()).
constexpr std::string_view kBunch = "world/bunch";
constexpr std::string_view kEmpty = "Empty";
constexpr std::string_view kNotice = "Notice";
constexpr std::string_view kNoticeText = "Notice/Text";
constexpr std::string_view kChooserBody = "Panel";
constexpr std::string_view kChoices = "Panel/world/bunch";
constexpr std::string_view kNoChoices = "Panel/Empty";
constexpr std::string_view kBarFill = "Bar/Fill";
constexpr std::string_view kBarText = "Percent";
constexpr std::string_view kPicture = "Picture";
constexpr std::string_view kActions = "Actions"; // The level made's note and buttons.
constexpr std::string_view kNote = "Actions/Note";
constexpr std::string_view kShowNotice = "ShowNotice";
constexpr std::string_view kShareLabel = "Share/Label";
constexpr std::string_view kChooserTitle = "Panel/Title";

// On a screen wider than tall, the bodies' shapes (interface units, before ThumbFit grows them)
// and where the level made has its picture and its buttons, side by side.
constexpr Vec2 kWideList{700, 760};
constexpr Vec2 kWideChooser{700, 760};
constexpr Vec2 kWideMaking{640, 600};
constexpr Vec2 kWideMade{1320, 760};
constexpr Vec2 kWidePicture{-320, -45};
constexpr Vec2 kWideActions{340, -45};

// A cell's parts.
constexpr std::string_view kThumbnail = "Frame/Thumbnail";
constexpr std::string_view kStars = "Stars";
constexpr std::string_view kSolved = "Solved";
constexpr std::string_view kPlus = "Plus";
constexpr std::string_view kLabel = "Number";

void setShown(const ObjectRef& screen, bool shown) {
    screen->setActive(shown);
}

Shape cellRow() {
    const Shape cell =
        allOf({with<Button>(), childWith<Image>(kThumbnail),
               childWith<SceneObject>(kStars, childrenWith<Image>(kStarPlaces)),
               childWith<Image>(kSolved), childWith<Text>(kPlus), childWith<Text>(kLabel)});
    return allOf({childrenWith<SceneObject>(kCellsPerRow), eachChild(cell)});
}

} // namespace

// --- start and every frame -----------------------------------------------------------------

void MyPictures::start() {
    own_ = ownPictures(engine());
    for (const ObjectRef* screen : {&ListScreen, &MakeScreen, &MadeScreen})
        upright_.push_back((*screen)->get<RectTransform>()->sizeDelta);
    upright_.push_back(ChooseScreen->part<RectTransform>(kChooserBody).sizeDelta);
    upright_.push_back(MadeScreen->part<RectTransform>(kPicture).anchoredPosition);
    upright_.push_back(MadeScreen->part<RectTransform>(kActions).anchoredPosition);
    layOut();
    if (store().getInt(keys::kShowOwn) == 1) {
        // Back from a level played from here: the list again, its back where it led before.
        store().setInt(keys::kShowOwn, 0);
        open(store().getInt(keys::kOwnBack));
    }
}

void MyPictures::update() {
    layOut();
    if (isOpen() && input().backKeyDown()) {
        BackButton();
        return;
    }
    if (!own_)
        return;
    const OwnStatus status = own_->poll();
    if (!HomeMain->activeInHierarchy()) {
        // A level is played: a photo dropped on it now is not taken. The level made last, and
        // kept by its PLAY, stays to be shown again when its play ends.
        const OwnDraft* draft = own_->draft();
        if (status.stage != OwnStage::Idle && !(draft && draft->keptId > 0))
            own_->close();
        seen_ = OwnStage::Idle;
        return;
    }
    const OwnStage was = seen_;
    seen_ = status.stage;
    switch (status.stage) {
    case OwnStage::Idle:
        if (ChooseScreen->activeSelf() || MakeScreen->activeSelf() || MadeScreen->activeSelf())
            showOnly(ListScreen);
        break;
    case OwnStage::Choosing:
        if (was != OwnStage::Choosing) {
            showOnly(ChooseScreen);
            buildChoices(own_->choices());
        }
        break;
    case OwnStage::Making:
        if (!isOpen()) // A photo dropped on another menu screen.
            open(HomeScreen->activeSelf() ? keys::kFromLevelList : keys::kFromStart);
        if (!MakeScreen->activeSelf())
            showOnly(MakeScreen);
        showMaking(status.done);
        break;
    case OwnStage::Made:
        if (const OwnDraft* draft = own_->draft(); draft && draft->picture != shownDraft_) {
            if (!isOpen())
                open(HomeScreen->activeSelf() ? keys::kFromLevelList : keys::kFromStart);
            showDraft(*draft);
        }
        break;
    case OwnStage::Failed:
        if (!isOpen())
            open(HomeScreen->activeSelf() ? keys::kFromLevelList : keys::kFromStart);
        showOnly(ListScreen);
        say(status.line);
        own_->close();
        seen_ = OwnStage::Idle;
        break;
    }
    if (std::string news = own_->takeNews(); !news.empty()) { // A level file imported, or not.
        if (!isOpen())
            open(HomeScreen->activeSelf() ? keys::kFromLevelList : keys::kFromStart);
        else
            buildList();
        say(std::move(news));
    }
}

void MyPictures::layOut() {
    const ScreenSize screen = device().screenSize();
    const bool wide = screen.width > screen.height;
    if (wide == wide_)
        return;
    wide_ = wide;
    const auto shape = [](const ObjectRef& o, Vec2 size) {
        o->get<RectTransform>()->sizeDelta = size;
    };
    shape(ListScreen, wide ? kWideList : upright_[0]);
    shape(MakeScreen, wide ? kWideMaking : upright_[1]);
    shape(MadeScreen, wide ? kWideMade : upright_[2]);
    ChooseScreen->part<RectTransform>(kChooserBody).sizeDelta = wide ? kWideChooser : upright_[3];
    MadeScreen->part<RectTransform>(kPicture).anchoredPosition = wide ? kWidePicture : upright_[4];
    MadeScreen->part<RectTransform>(kActions).anchoredPosition = wide ? kWideActions : upright_[5];
}

bool MyPictures::isOpen() const {
    return Screens->activeInHierarchy();
}

// --- opening and leaving -------------------------------------------------------------------

void MyPictures::OpenButton(std::int32_t from) {
    open(from);
}

void MyPictures::open(std::int32_t from) {
    const std::int32_t back =
        from == keys::kFromLevelList ? keys::kFromLevelList : keys::kFromStart;
    store().setInt(keys::kOwnBack, back);
    for (const ObjectRef& cover : Covers)
        setShown(cover, false);
    setShown(StartScreen, false);
    setShown(HomeScreen, false);
    setShown(Screens, true);
    showOnly(ListScreen);
    setSharing(false);
    buildList();
}

void MyPictures::showOnly(const ObjectRef& screen) {
    for (const ObjectRef* s : {&ListScreen, &ChooseScreen, &MakeScreen, &MadeScreen})
        setShown(*s, s == &screen);
    // The chooser lies over the list, which stays in view beneath its shade.
    if (screen == ChooseScreen)
        setShown(ListScreen, true);
    if (screen != MadeScreen)
        shownDraft_.clear();
}

void MyPictures::BackButton() {
    if (!isOpen())
        return;
    if (ChooseScreen->activeSelf()) {
        CloseChooser();
        return;
    }
    if (MakeScreen->activeSelf() || MadeScreen->activeSelf()) {
        // Leaves what is being made, or the level made, for the list (a kept one stays kept).
        if (own_)
            own_->close();
        showOnly(ListScreen);
        buildList();
        return;
    }
    setSharing(false);
    if (own_)
        own_->close(); // A level made and kept, shown again after its play, is done with.
    setShown(Screens, false);
    Home& home = need<Home>("Home");
    if (store().getInt(keys::kOwnBack) == keys::kFromLevelList)
        home.LevelsButton();
    else
        home.HomeButton();
}

// --- the list ------------------------------------------------------------------------------

void MyPictures::buildList() {
    listed_ = own_ ? ownLevels(*own_, store()) : std::vector<OwnLevel>{};
    SceneObject& bunch = ListScreen->part<SceneObject>(kBunch);
    // The list is made anew: a handful of rows, opened now and then. The old rows go first,
    // the last first, so that each leaves the end of the list of children.
    while (SceneObject* old = bunch.child(bunch.childCount() - 1)) {
        old->setActive(false);
        old->setParent(nullptr, false);
        destroy(*old);
    }
    const int cells = static_cast<int>(listed_.size()) + 1; // The levels, then "+".
    const int rows = (cells + kCellsPerRow - 1) / kCellsPerRow;
    for (int r = 0; r < rows; ++r) {
        SceneObject& line = engine().scene().instantiate(*CellRow, bunch.position(), &bunch);
        line.setName(std::to_string(r + 1));
        line.setLocalScale({1, 1, 1});
        for (int c = 0; c < kCellsPerRow; ++c) {
            const int p = kCellsPerRow * r + c;
            SceneObject& cell = line.entry(c);
            cell.setActive(p < cells);
            if (p < cells)
                fillCell(cell, p < cells - 1 ? &listed_[static_cast<std::size_t>(p)] : nullptr);
        }
    }
    ListScreen->part<SceneObject>(kEmpty).setActive(listed_.empty());
}

void MyPictures::fillCell(SceneObject& cell, const OwnLevel* level) {
    auto& button = *cell.get<Button>();
    button.removeAllListeners();
    const auto self = object().getRef<MyPictures>();
    cell.part<Text>(kPlus).object().setActive(!level);
    cell.part<SceneObject>(kStars).setActive(level && level->solved);
    cell.part<Image>(kSolved).object().setActive(level && level->solved);
    cell.part<Image>(kThumbnail).object().setActive(level != nullptr);
    if (!level) {
        cell.part<Text>(kLabel).text = "NEW";
        button.addListener([self] {
            if (MyPictures* m = self.get())
                m->PlusButton();
        });
        return;
    }
    cell.part<Text>(kLabel).text = "MY " + std::to_string(level->id);
    if (!level->thumbnail.empty())
        cell.part<Image>(kThumbnail).sprite = assets().loadSprite(level->thumbnail);
    SceneObject& stars = cell.part<SceneObject>(kStars);
    for (int j = 0; j < kStarPlaces; ++j)
        if (j < level->stars)
            stars.entry(j).get<Image>()->sprite = SpStar;
    button.addListener([self, id = level->id] {
        MyPictures* m = self.get();
        if (m && m->sharing_)
            m->shareLevel(id);
        else if (m)
            m->playLevel(id);
    });
}

void MyPictures::ShareButton() {
    if (sharing_) {
        setSharing(false);
        return;
    }
    if (!own_) {
        say("This build of the game cannot share levels.");
        return;
    }
    if (listed_.empty()) {
        say("There is no level kept to share yet.");
        return;
    }
    setSharing(true);
    say("Tap the level to share.");
}

void MyPictures::setSharing(bool on) {
    sharing_ = on;
    ListScreen->part<Text>(kShareLabel).text = on ? "CANCEL" : "SHARE";
}

void MyPictures::shareLevel(std::int32_t id) {
    setSharing(false);
    const Result<std::string> shared = own_->exportLevel(id);
    say(shared ? *shared : shared.error());
}

void MyPictures::ImportButton() {
    setSharing(false);
    if (!own_) {
        say("This build of the game cannot import levels.");
        return;
    }
    importing_ = true;
    if (const Status opened = own_->importLevel(); !opened) {
        importing_ = false;
        say(opened.error());
    }
}

void MyPictures::playLevel(std::int32_t id) {
    if (launching_ || !own_)
        return;
    if (const Status ready = own_->play(id); !ready) {
        say(ready.error());
        return;
    }
    launching_ = true;
    // The menus take a restart to the game screen only for a stored level they can play; the
    // made level is what the game screen plays all the same.
    if (store().getInt(keys::kLevel) < 1)
        store().setInt(keys::kLevel, 1);
    setShown(GameScreen, true);
    setShown(HomeMain, false);
    setShown(BGScroll, false);
}

void MyPictures::say(std::string line) {
    stopSequence(kShowNotice);
    startSequence(std::string(kShowNotice), ShowNotice(std::move(line)));
}

Sequence MyPictures::ShowNotice(std::string text) {
    ListScreen->part<Text>(kNoticeText).text = std::move(text);
    SceneObject& notice = ListScreen->part<SceneObject>(kNotice);
    notice.setActive(true);
    co_await wait(kNoticeSeconds);
    notice.setActive(false);
}

// --- choosing and making -------------------------------------------------------------------

void MyPictures::PlusButton() {
    setSharing(false);
    importing_ = false;
    if (!own_) {
        say("This build of the game cannot make levels from photos.");
        return;
    }
    own_->pickPhoto();
}

void MyPictures::CloseChooser() {
    if (own_)
        own_->close();
    showOnly(ListScreen);
}

void MyPictures::buildChoices(const std::vector<std::string>& names) {
    SceneObject& bunch = ChooseScreen->part<SceneObject>(kChoices);
    while (SceneObject* old = bunch.child(bunch.childCount() - 1)) {
        old->setActive(false);
        old->setParent(nullptr, false);
        destroy(*old);
    }
    const auto self = object().getRef<MyPictures>();
    for (std::size_t k = 0; k < names.size(); ++k) {
        SceneObject& row = engine().scene().instantiate(*ChoiceRow, bunch.position(), &bunch);
        row.setName(std::to_string(k + 1));
        row.setLocalScale({1, 1, 1});
        row.part<Text>(kLabel).text = names[k];
        row.get<Button>()->addListener([self, k] {
            if (MyPictures* m = self.get(); m && m->own_)
                m->own_->choose(k);
        });
    }
    ChooseScreen->part<Text>(kChooserTitle).text =
        importing_ ? "CHOOSE A LEVEL FILE" : "CHOOSE A PHOTO";
    ChooseScreen->part<Text>(kNoChoices).text =
        importing_ ? "There are no level files in your Pictures folder. Drop one on the window."
                   : "There are no photos in your Pictures folder. Drop one on the window.";
    ChooseScreen->part<SceneObject>(kNoChoices).setActive(names.empty());
}

void MyPictures::showMaking(float done) {
    done = std::clamp(done, 0.0f, 1.0f);
    auto& fill = *MakeScreen->part<SceneObject>(kBarFill).get<RectTransform>();
    fill.anchorMax = {done, 1.0f};
    MakeScreen->part<Text>(kBarText).text = std::to_string(static_cast<int>(done * 100)) + " %";
}

void MyPictures::showDraft(const OwnDraft& draft) {
    showOnly(MadeScreen);
    shownDraft_ = draft.picture;
    auto& picture = MadeScreen->part<Image>(kPicture);
    picture.sprite = assets().loadSprite(draft.picture);
    const Vec2 size = picture.object().get<RectTransform>()->size();
    for (int k = 0; k < kRings; ++k) {
        SceneObject& ring = picture.object().entry(k);
        const bool shown = k < static_cast<int>(draft.rings.size());
        ring.setActive(shown);
        if (!shown)
            continue;
        const OwnRing& r = draft.rings[static_cast<std::size_t>(k)];
        auto& place = *ring.get<RectTransform>();
        place.anchoredPosition = {(static_cast<float>(r.x) / kFrameWidth - 0.5f) * size.x,
                                  (0.5f - static_cast<float>(r.y) / kFrameHeight) * size.y};
        const float side = 2.0f * kRingMargin * static_cast<float>(r.radius) * size.x / kFrameWidth;
        place.sizeDelta = {side, side};
    }
    std::string note = draft.note;
    if (!note.empty())
        note[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
    if (note.empty())
        note = draft.keptId > 0 ? "Kept as MY " + std::to_string(draft.keptId) + "."
                                : "Five fair differences, ringed.";
    else
        note += ".";
    MadeScreen->part<Text>(kNote).text = note;
}

void MyPictures::PlayButton() {
    if (!own_)
        return;
    const Result<std::int32_t> id = own_->keep();
    if (!id) {
        showOnly(ListScreen);
        buildList();
        own_->close();
        say(id.error());
        return;
    }
    // A level just kept has no progress; what the store holds under its id is not its own.
    store().remove(keys::levelKey(keys::kMadeFinishPrefix, *id));
    store().remove(keys::levelKey(keys::kMadeStarsPrefix, *id));
    playLevel(*id);
}

void MyPictures::NewDifferencesButton() {
    if (own_)
        own_->newDifferences();
}

void MyPictures::DiscardButton() {
    if (!own_)
        return;
    const Status discarded = discardOwnDraft(*own_, store());
    showOnly(ListScreen);
    buildList();
    if (!discarded)
        say(discarded.error());
}

// --- scene data ----------------------------------------------------------------------------

void MyPictures::describe(TypeBuilder<MyPictures>& t) {
    t.required("HomeMain", &MyPictures::HomeMain)
        .required("StartScreen", &MyPictures::StartScreen)
        .required("HomeScreen", &MyPictures::HomeScreen)
        .required("GameScreen", &MyPictures::GameScreen)
        .required("BGScroll", &MyPictures::BGScroll)
        .field("Covers", &MyPictures::Covers)
        .required("Screens", &MyPictures::Screens)
        .required("ListScreen", &MyPictures::ListScreen,
                  allOf({with<RectTransform>(), childWith<SceneObject>(kBunch),
                         childWith<Text>(kEmpty), childWith<SceneObject>(kNotice),
                         childWith<Text>(kNoticeText), childWith<Text>(kShareLabel)}))
        .required("ChooseScreen", &MyPictures::ChooseScreen,
                  allOf({childWith<RectTransform>(kChooserBody), childWith<SceneObject>(kChoices),
                         childWith<Text>(kNoChoices), childWith<Text>(kChooserTitle)}))
        .required("MakeScreen", &MyPictures::MakeScreen,
                  allOf({with<RectTransform>(), childWith<RectTransform>(kBarFill),
                         childWith<Text>(kBarText)}))
        .required("MadeScreen", &MyPictures::MadeScreen,
                  allOf({with<RectTransform>(),
                         childWith<Image>(kPicture, childrenWith<RectTransform>(kRings)),
                         childWith<RectTransform>(kActions), childWith<Text>(kNote)}))
        .required("CellRow", &MyPictures::CellRow, cellRow())
        .required("ChoiceRow", &MyPictures::ChoiceRow,
                  allOf({with<Button>(), childWith<Text>(kLabel)}))
        .field("SpStar", &MyPictures::SpStar)
        .method("OpenButton", &MyPictures::OpenButton)
        .method("BackButton", &MyPictures::BackButton)
        .method("PlusButton", &MyPictures::PlusButton)
        .method("CloseChooser", &MyPictures::CloseChooser)
        .method("PlayButton", &MyPictures::PlayButton)
        .method("NewDifferencesButton", &MyPictures::NewDifferencesButton)
        .method("DiscardButton", &MyPictures::DiscardButton)
        .method("ShareButton", &MyPictures::ShareButton)
        .method("ImportButton", &MyPictures::ImportButton)
        .needs<Home>("Home");
}
