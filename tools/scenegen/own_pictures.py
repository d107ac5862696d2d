"""MY PICTURES: the levels the player made from photos, with the chooser of a photo, the
progress of the making and the level made (src/menu/my_pictures.h names the parts it fills).

Its screens live under "/HomeMain/MyPicturesScreen", above the start screen and below the menu
panel; MyPictures, the behaviour at the scene's root, shows one at a time (the chooser over the
list). Its way in: a button on the start screen and one on the level list.
"""

from scene_dsl import bind, button, comp, image, obj, rect, stretch, text

INK = [0.18, 0.16, 0.22, 1]
GOLD = [1.0, 0.84, 0.3, 1]
TRACK = [0.18, 0.16, 0.22, 0.25]

OWN = "/MyPictures"
MAIN = "/HomeMain"
SCREENS = f"{MAIN}/MyPicturesScreen"

CARD_POS = (0, -20)
CARD_SIZE = (640, 1180)
TOP = CARD_POS[1] + CARD_SIZE[1] / 2
BOTTOM = CARD_POS[1] - CARD_SIZE[1] / 2

ROW_SIZE = (600, 250)
CELL_SIZE = (190, 240)
CELL_X = (-200, 0, 200)
FRAME_POS = (0, 40)

# The picture of the level made, at the 720 : 700 shape of every level's picture, and its note
# and buttons below it (src/menu/my_pictures.cpp puts them side by side on a wide screen).
PICTURE_SIZE = (600, 583)
PICTURE_Y = 150
ACTIONS_POS = (0, -407)
ACTIONS_SIZE = (600, 440)

# The list's foot, below its rows, with SHARE and IMPORT side by side.
LIST_FOOT = 136
FOOT_BUTTON = (270, 96)

# Room the level list gives up at its foot for the button that leads here, interface units.
LIST_BUTTON_ROOM = 110


def own_click(method, arg=None):
    return button(bind(OWN, "MyPictures", method, arg))


def pill(name, label, method, pos, size=(460, 100), primary=False, arg=None, label_size=36,
         place=None):
    """A labelled button at `pos` of `size`, or at the rect `place` when one is given."""
    sprite = "ui/button_primary" if primary else "ui/button_secondary"
    return obj(name, place or rect(pos=pos, size=size), image(sprite), own_click(method, arg),
               children=[obj("Label", stretch(), text(label, label_size, INK, bold=True))])


def start_screen_button():
    """The start screen's way in, below its MENU button."""
    return pill("own", "MY PICTURES", "OpenButton", (0, -532), size=(400, 76), arg=1, label_size=32)


def level_list_button():
    """The level list's way in, at its foot, under the rows."""
    return pill("Own", "MY PICTURES", "OpenButton", (0, BOTTOM + 24 + LIST_BUTTON_ROOM / 2),
                size=(440, 90), arg=2)


# --- the list ------------------------------------------------------------------------------

def cell(index):
    stars = [obj(f"Star{j}", rect(pos=(-68 + 34 * j, 0), size=(30, 30)),
                 image("ui/star_empty", raycast=False)) for j in range(5)]
    return obj(f"Cell{index}", rect(pos=(CELL_X[index], 0), size=CELL_SIZE), button(),
               active=False, children=[
        obj("Frame", rect(pos=FRAME_POS, size=(180, 150)), image("ui/cell_frame"), children=[
            obj("Thumbnail", stretch((8, 8, 8, 8)), image(aspect=True, raycast=False)),
        ]),
        # On the "+" cell, in place of a thumbnail.
        obj("Plus", rect(pos=FRAME_POS, size=(180, 150)), text("+", 110, INK, bold=True)),
        obj("Number", rect(pos=(0, -58), size=(180, 42)), text("", 30, INK, bold=True)),
        obj("Stars", rect(pos=(0, -98), size=(170, 34)), children=stars),
        obj("Solved", rect(pos=(66, 94), size=(52, 52)), image("ui/tick", raycast=False)),
    ])


def cell_row():
    return obj("OwnRow", rect(size=ROW_SIZE), children=[cell(k) for k in range(3)])


def choice_row():
    return obj("OwnChoice", rect(size=(520, 84)), image("ui/button_secondary"), button(),
               children=[obj("Number", stretch((24, 0, 24, 0)), text("", 30, INK, bold=True))])


def body(name, size, sprite, children, pos=CARD_POS, active=True):
    return obj(name, rect(pos=pos, size=size), image(sprite), comp("ThumbFit"), active=active,
               children=children)


def from_top(depth, size, x=0):
    """A rect whose centre lies `depth` units below its parent's top edge."""
    return rect((0.5, 1), pos=(x, -depth), size=size)


def from_bottom(height, size, x=0):
    return rect((0.5, 0), pos=(x, height), size=size)


def title(label):
    return obj("Title", from_top(80, (420, 80)), text(label, 46, INK, bold=True))


def back_button():
    # By the body's left edge, however wide it is laid out.
    return obj("Back", rect((0, 1), pos=(80, -80), size=(88, 88)),
               image("ui/button_round_secondary"), own_click("BackButton"),
               children=[obj("Icon", stretch((16, 16, 16, 16)), image("ui/icon_back", raycast=False))])


def scroll_view(path, margins, spacing):
    """A vertical list filling its parent less (left, bottom, right, top) margins."""
    return obj("world", stretch(margins), image(color=[1, 1, 1, 0.0]), comp("RectMask"),
               comp("ScrollRect", content=f"{path}/world/bunch", horizontal=False, vertical=True),
               children=[
                   obj("bunch", rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 0)),
                       comp("VerticalLayoutGroup", spacing=spacing, fitHeight=True,
                            padding={"top": 8, "bottom": 8})),
               ])


def list_screen():
    return body("List", CARD_SIZE, "ui/panel", [
        title("MY PICTURES"),
        back_button(),
        scroll_view(f"{SCREENS}/List", (20, LIST_FOOT, 20, 150), 44),
        # Under the "+" cell while no level is kept.
        obj("Empty", from_top(490, (540, 130)),
            text("Tap + to turn one of your photos\ninto a level of five differences.", 32, INK,
                 bold=True), active=False),
        # SHARE, then a tap on a level; IMPORT, a level file.
        pill("Share", "SHARE", "ShareButton", None, place=from_bottom(74, FOOT_BUTTON, x=-150)),
        pill("Import", "IMPORT", "ImportButton", None, place=from_bottom(74, FOOT_BUTTON, x=150)),
        obj("Notice", from_bottom(LIST_FOOT + 100, (580, 190)), image("ui/dialog", raycast=False),
            active=False, children=[
                obj("Text", stretch((24, 12, 24, 12)), text("", 26, INK, bold=True)),
            ]),
    ])


# --- choosing, making, the level made ------------------------------------------------------

def choose_screen():
    return obj("Choose", stretch(), active=False, children=[
        obj("Shade", stretch(), image("ui/shade")),
        body("Panel", (600, 1040), "ui/dialog", pos=(0, 0), children=[
            obj("Title", from_top(80, (520, 80)), text("CHOOSE A PHOTO", 42, INK, bold=True)),
            # Below the dialog's title band, 200 units deep, and above BACK.
            scroll_view(f"{SCREENS}/Choose/Panel", (30, 150, 30, 220), 14),
            obj("Empty", from_top(320, (500, 160)),
                text("There are no photos in your Pictures folder. Drop one on the window.", 30,
                     INK, bold=True), active=False),
            pill("Back", "BACK", "CloseChooser", None, place=from_bottom(90, (320, 96))),
        ]),
    ])


def make_screen():
    return body("Making", CARD_SIZE, "ui/panel", active=False, children=[
        back_button(),
        obj("Title", rect(pos=(0, 160), size=(560, 80)), text("MAKING YOUR LEVEL", 44, INK, bold=True)),
        obj("Line", rect(pos=(0, 80), size=(560, 60)),
            text("Finding five fair differences...", 30, INK)),
        obj("Bar", rect(pos=(0, 0), size=(520, 48)), image(color=TRACK, raycast=False), children=[
            obj("Fill", comp("RectTransform", anchorMin=[0, 0], anchorMax=[0, 1], pivot=[0, 0.5],
                             anchoredPosition=[0, 0], sizeDelta=[0, 0]),
                image(color=GOLD, raycast=False)),
        ]),
        obj("Percent", rect(pos=(0, -70), size=(300, 60)), text("0 %", 34, INK, bold=True)),
    ])


def made_screen():
    """The picture above its buttons; MyPictures moves the two apart on a wide screen."""
    rings = [obj(f"Ring{k}", rect(size=(80, 80)), image("ui/found", raycast=False), active=False)
             for k in range(5)]
    return body("Made", CARD_SIZE, "ui/panel", active=False, children=[
        title("YOUR LEVEL"),
        back_button(),
        obj("Picture", rect(pos=(0, PICTURE_Y), size=PICTURE_SIZE), image(raycast=False),
            children=rings),
        obj("Actions", rect(pos=ACTIONS_POS, size=ACTIONS_SIZE), children=[
            obj("Note", rect(pos=(0, 219), size=(600, 90)), text("", 28, INK, bold=True)),
            pill("Play", "PLAY", "PlayButton", (0, 117), size=(460, 110), primary=True,
                 label_size=42),
            pill("Again", "NEW DIFFERENCES", "NewDifferencesButton", (0, -3)),
            pill("Discard", "DISCARD", "DiscardButton", (0, -118)),
        ]),
    ])


def screens():
    return obj("MyPicturesScreen", stretch(), active=False, children=[
        list_screen(), choose_screen(), make_screen(), made_screen()])


def control():
    return obj("MyPictures", comp(
        "MyPictures",
        HomeMain=MAIN,
        StartScreen=f"{MAIN}/StartScreen",
        HomeScreen=f"{MAIN}/HomeScreen",
        GameScreen="/GameScreen",
        BGScroll="/BGScroll",
        Covers=[f"{MAIN}/worldList", f"{MAIN}/SettingScreen", f"{MAIN}/ExitScreen",
                f"{MAIN}/HelpScreen"],
        Screens=SCREENS,
        ListScreen=f"{SCREENS}/List",
        ChooseScreen=f"{SCREENS}/Choose",
        MakeScreen=f"{SCREENS}/Making",
        MadeScreen=f"{SCREENS}/Made",
        CellRow="@OwnRow",
        ChoiceRow="@OwnChoice",
        SpStar="ui/star",
    ))


def templates():
    return [cell_row(), choice_row()]
