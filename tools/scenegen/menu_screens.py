"""The menu screens of the main scene: start, home with the level list, settings, tutorial and
exit, with the level catalogue and the menu's background.

Drawing order. Handlers show and hide screens but some screens stay active under others (the
tutorial after its last page, the start screen under the menu panel), so the order of the
screens under "HomeMain" is part of the design, bottom to top:

    HelpScreen < HomeScreen < StartScreen < worldList < SettingScreen < ExitScreen

- The start screen covers the tutorial: after the last page the tutorial stays active and the
  start screen is shown over it. Both are cards of the same rect, so the start card hides it.
- The level list covers the tutorial too (opened from the start screen after a tutorial).
- The menu panel ("worldList") lies over the start screen: a reload with "Back" shows it while
  the start screen, which the scene shows at load, stays active. It is reached from the start
  screen only (skipButton), and leads to settings, the store pages and back. It has no way to the
  level list or the tutorial, which lie below it, so it is never active over them.
- The level list reaches the tutorial (HelpButton hides the list and leaves the start screen
  hidden), and goes back to the start screen (HomeButton).

Names. Home and the picture viewer find parts of their screens by name (src/menu/menu_names.h,
src/view/view_names.h) and their describe() declares each: a renamed or missing one stops the
game when the menus start, and the test of the main scene's contracts fails.
"""

import own_pictures
from scene_dsl import bind, button, clip, comp, image, obj, rect, stretch, text, track

# White reads on the dark bars and badges only. On the bright buttons, the dialogs' teal title
# band and the cream cards the text is INK: white there has no more than 2.5 : 1 of contrast.
WHITE = [1, 1, 1, 1]
INK = [0.18, 0.16, 0.22, 1]
GOLD = [1.0, 0.84, 0.3, 1]

HOME = "/Home"
MAIN = "/HomeMain"

# Every card screen (start, level list, tutorial) uses this rect, so each covers the others.
CARD_POS = (0, -20)
CARD_SIZE = (640, 1180)

# The level list: rows of three cells.
ROW_SIZE = (600, 250)
CELL_SIZE = (190, 240)
CELL_X = (-200, 0, 200)
FRAME_POS = (0, 40)  # The thumbnail's frame and the overlay on it, in the cell.

# The menu background: two strips that leap-frog. BGScroll puts a strip that has passed x = -15
# half its draw width after the other one, so a strip's width on screen must be half its draw
# width: the object's scale is 0.5. Each strip is two tiles of the looping sprite, side by side
# at their own shape (7.2 x 14 world units, the main camera's whole height); the strip's own
# renderer has no picture and only gives BGScroll the draw width of both tiles.
#
# A strip 14.4 world units wide alone would keep the band closed only for views up to 13.2
# units wide: a strip leaps when its centre passes x = -15, and its successor then begins at
# -7.8 while the band ends at 6.6 just before the leap. Each strip therefore also carries
# EXTRA_TILES more tiles on either side, on the same grid of tiles as the other strip's (where
# they overlap, the same picture is drawn on itself): the band stays closed for views up to
# 2 × (6.6 + 7.2 × EXTRA_TILES) world units wide, 42 with two, a screen three times as wide as
# it is tall (the main camera is 14 units tall). Tiles out of view are not drawn.
BG_SCALE = 0.5
TILE_WORLD = (7.2, 14.0)  # World units: ui/menu_bg, 720 x 1400 pixels at 100 per unit.
TILE_DRAW = (TILE_WORLD[0] / BG_SCALE, TILE_WORLD[1] / BG_SCALE)  # Local units.
STRIP_DRAW = (2 * TILE_DRAW[0], TILE_DRAW[1])  # Local units: two tiles.
EXTRA_TILES = 2


# The handlers after which the start screen is in view again: the balloon glides back in.
TO_START = {"HomeButton", "CloseMenuButton"}
BALLOON = f"{MAIN}/Scenery/Balloon"


def home_button(method, arg=None):
    bindings = [bind(HOME, "Home", method, arg)]
    if method in TO_START:
        bindings.append(bind(BALLOON, "SmoothMove", "Init"))
    return button(*bindings)


ICON_LEFT, ICON_SIZE = 18, 64  # A wide button's icon: its left margin and size.


def wide(name, label, method, pos, size=(440, 100), primary=False, arg=None, label_name="Label",
         label_size=38, icon=None, chosen_sprite=None, bold=True):
    """A pill button with a centred label; with an icon, the label is centred in the room right
    of the icon, so a short button's label never runs into it. `chosen_sprite` is its look
    while it is not interactable (the filter on show)."""
    sprite = "ui/button_primary" if primary else "ui/button_secondary"
    label_rect = stretch((ICON_LEFT + ICON_SIZE, 0, ICON_LEFT, 0)) if icon else stretch()
    kids = [obj(label_name, label_rect, text(label, label_size, INK, bold=bold))]
    if icon:
        kids.insert(0, obj("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(ICON_LEFT, 0),
                                        size=(ICON_SIZE, ICON_SIZE)),
                           image(icon, raycast=False)))
    click = home_button(method, arg)
    if chosen_sprite:
        click["disabledSprite"] = chosen_sprite
    return obj(name, rect(pos=pos, size=size), image(sprite), click, children=kids)


def round_icon(name, icon, method, pos, size=96, secondary=False, active=True):
    sprite = "ui/button_round_secondary" if secondary else "ui/button_round"
    return obj(name, rect(pos=pos, size=(size, size)), image(sprite), home_button(method),
               active=active,
               children=[obj("Icon", stretch((16, 16, 16, 16)), image(icon, raycast=False))])


def card():
    return obj("Card", rect(pos=CARD_POS, size=CARD_SIZE), image("ui/panel"))


def shade():
    """Dims what lies below and takes every press meant for it."""
    return obj("Shade", stretch(), image("ui/shade"))


# --- start screen --------------------------------------------------------------------------

def entrance(name, duration, tracks):
    """An animator that plays once when Home enables it; the clip ends at the rest state, so a
    child whose animator never runs looks finished."""
    return comp("Animator", enabled=False, clip=clip(name, duration, tracks))


def start_backgrounds():
    title_pos = (0, 410)
    tagline_pos = (0, 215)
    return obj("bg", rect(pos=CARD_POS, size=CARD_SIZE), children=[
        obj("Title", rect(pos=title_pos, size=(520, 220)), image("ui/title", raycast=False, aspect=True),
            entrance("DropIn", 0.5, [
                track("position", [(0, 0, 760), (0.35, 0, 390), (0.5, *title_pos)]),
                track("alpha", [(0, 0), (0.2, 1)])])),
        obj("StarLeft", rect(pos=(-230, 250), size=(84, 84)), image("ui/star", raycast=False),
            entrance("PopLeft", 0.4, [track("scale", [(0, 0), (0.28, 1.3), (0.4, 1)])])),
        obj("StarRight", rect(pos=(230, 250), size=(84, 84)), image("ui/star", raycast=False),
            entrance("PopRight", 0.4, [track("scale", [(0, 0), (0.28, 1.3), (0.4, 1)])])),
        # A picture of an idea lighting up, drawn like the stars beside it: no button face.
        obj("Hint", rect(pos=(0, 80), size=(170, 170)), image("ui/start_bulb", raycast=False),
            entrance("Bounce", 0.6, [
                track("scale", [(0, 0.2), (0.25, 1.15), (0.4, 0.92), (0.6, 1)]),
                track("alpha", [(0, 0), (0.15, 1)])])),
        obj("Tagline", rect(pos=tagline_pos, size=(560, 60)),
            text("Spot the five differences!", 34, INK, bold=True),
            entrance("Rise", 0.5, [
                track("position", [(0, 0, 175), (0.5, *tagline_pos)]),
                track("alpha", [(0, 0), (0.5, 1)])])),
    ])


def start_screen():
    return start_wide(obj("StartScreen", stretch(), children=[
        card(),
        start_backgrounds(),
        wide("play", "LEVEL : 1", "PlayButton", (0, -150), size=(460, 124), primary=True,
             label_name="Text", label_size=46, icon="ui/icon_play"),
        wide("levels", "LEVELS", "LevelsButton", (0, -300), icon="ui/icon_levels"),
        wide("menu", "MENU", "skipButton", (0, -430), icon="ui/icon_settings"),
        own_pictures.start_screen_button(),
    ]))


# The start screen on a wide screen: the title and its pictures on the card's left half, the
# buttons in a column on its right, top to bottom (a button added to the start screen goes in
# here too: the card has room for four).
START_COLUMN = ("play", "levels", "menu", "own")
START_WIDE_CARD = (1260, 700)
START_WIDE_LEFT, START_WIDE_RIGHT = -290, 320  # Interface units: the halves' centres.
START_COLUMN_GAP = 36
START_ART_MIDDLE = 258  # The middle of the title's pictures, up from the centre of "bg".


def wide_places(screen, card_size, places, least=None):
    """Gives the screen's parts their places on a wide screen ({name: (position, size or
    None)}, interface units from the screen's centre) and the WideCard that uses them, which
    grows the card to at least `least` of the screen's height (WideCard's own share if None)."""
    parts = {child["name"]: child for child in screen["children"]}
    for name, (position, size) in places.items():
        parts[name]["components"].append(comp("WidePlace", position=list(position),
                                               size=list(size) if size else None))
    screen["components"].append(comp("WideCard", size=list(card_size), least=least))
    return screen


def start_wide(screen):
    """The start screen's places on a wide screen: the title's pictures on the left, the
    buttons of START_COLUMN centred down the right."""
    parts = {child["name"]: child for child in screen["children"]}

    def height_of(name):
        return next(c for c in parts[name]["components"] if c["type"] == "RectTransform")["sizeDelta"][1]

    places = {"Card": ((0, 0), START_WIDE_CARD), "bg": ((START_WIDE_LEFT, -START_ART_MIDDLE), None)}
    heights = [height_of(name) for name in START_COLUMN]
    y = (sum(heights) + START_COLUMN_GAP * (len(heights) - 1)) / 2
    for name, height in zip(START_COLUMN, heights):
        places[name] = ((START_WIDE_RIGHT, y - height / 2), None)
        y -= height + START_COLUMN_GAP
    return wide_places(screen, START_WIDE_CARD, places)


# --- home screen: the level list -----------------------------------------------------------

def level_cell(index):
    # Home fills the parts by name (src/menu/menu_names.h: Frame/Thumbnail, Stars, Number,
    # Overlay, View) and its describe() checks every cell of LevelPref for them.
    stars = [obj(f"Star{j}", rect(pos=(-68 + 34 * j, 0), size=(30, 30)),
                 image("ui/star_empty", raycast=False, enabled=False)) for j in range(5)]
    frame_rect = rect(pos=FRAME_POS, size=(180, 150))
    return obj(f"Cell{index}", rect(pos=(CELL_X[index], 0), size=CELL_SIZE), button(),
               comp("Animation", clips=[clip("ButtonClick", 0.5, [
                   track("scale", [(0, 1), (0.15, 0.86), (0.35, 1.08), (0.5, 1)])])]),
               active=False, children=[
        obj("Frame", frame_rect, image("ui/cell_frame"), children=[
            obj("Thumbnail", stretch((8, 8, 8, 8)), image(aspect=True)),
        ]),
        # The number right under its own picture, the stars (of a solved level) below it: the
        # number is far nearer its own cell than the next row.
        obj("Number", rect(pos=(0, -58), size=(170, 42)), text("0", 34, INK, bold=True)),
        obj("Stars", rect(pos=(0, -98), size=(170, 34)), children=stars),
        # The lock over a level not yet finished; a tap on a locked level shakes it.
        obj("Overlay", frame_rect, image("ui/level_overlay", raycast=False, enabled=False),
            comp("Animation", clips=[clip("LockShake", 0.4, [track("position", [
                (0, *FRAME_POS), (0.05, FRAME_POS[0] - 9, FRAME_POS[1]),
                (0.15, FRAME_POS[0] + 8, FRAME_POS[1]), (0.25, FRAME_POS[0] - 5, FRAME_POS[1]),
                (0.33, FRAME_POS[0] + 3, FRAME_POS[1]), (0.4, *FRAME_POS)])])])),
        # Shown on a solved level: opens its picture in the viewer.
        # 80 units: 9 mm on the smallest phone of the target-size table.
        obj("View", rect(pos=(57, 78), size=(80, 80)), image("ui/button_round_secondary"), button(),
            active=False, children=[obj("Icon", stretch((11, 11, 11, 11)), image("ui/icon_zoom", raycast=False))]),
    ])


def level_row():
    return obj("LevelPref", rect(size=ROW_SIZE), children=[level_cell(k) for k in range(3)])


# The level list's parts in the one line of its header on a wide screen, left to right (a
# button added to the header goes in here too), and the sayings over the list.
LIST_HEADER = ("Back", "Title", "All", "Solved", "Unsolved", "Help")
LIST_SAYINGS = ("Empty", "Notice")
LIST_FOOTER = ("Own",)  # Along the card's foot on a wide screen.


def level_grid():
    """The level list's geometry: rows of three upright, more columns on a wide screen."""
    here = f"{MAIN}/HomeScreen"
    return comp("LevelGrid", card=f"{here}/Card", world=f"{here}/world", rows=f"{here}/world/bunch",
                row="@LevelPref", header=[f"{here}/{name}" for name in LIST_HEADER],
                below=[f"{here}/{name}" for name in LIST_SAYINGS],
                footer=[f"{here}/{name}" for name in LIST_FOOTER],
                columnPitch=CELL_X[1] - CELL_X[0])


def home_screen():
    top = CARD_POS[1] + CARD_SIZE[1] / 2  # The card's upper edge.
    filters = [("All", "ALL", 1, -200), ("Solved", "SOLVED", 2, 0), ("Unsolved", "TO PLAY", 3, 200)]
    world_top = top - 210
    world_bottom = CARD_POS[1] - CARD_SIZE[1] / 2 + 24 + own_pictures.LIST_BUTTON_ROOM
    world_height = world_top - world_bottom
    return obj("HomeScreen", stretch(), level_grid(), active=False, children=[
        card(),
        obj("Title", rect(pos=(0, top - 80), size=(360, 80)), text("LEVELS", 50, INK, bold=True)),
        round_icon("Back", "ui/icon_back", "HomeButton", (-240, top - 80), size=88, secondary=True),
        round_icon("Help", "ui/icon_help", "HelpButton", (240, top - 80), size=88, secondary=True),
        # The filter on show is told by more than its colour: Home sets its label in bold, the
        # others' are regular, and its sprite sits pressed down with a ring inside its edge.
        *[wide(name, label, "ShowAllLevelButton", (x, top - 165), size=(190, 80), arg=arg, label_size=28,
               chosen_sprite="ui/tab_selected", bold=False)
          for name, label, arg, x in filters],
        obj("world", rect(pos=(0, (world_top + world_bottom) / 2), size=(600, world_height)),
            image(color=[1, 1, 1, 0.0]), comp("RectMask"),
            comp("ScrollRect", content=f"{MAIN}/HomeScreen/world/bunch", horizontal=False, vertical=True),
            children=[
                obj("bunch", rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 0)),
                    comp("VerticalLayoutGroup", spacing=44, fitHeight=True,
                         padding={"top": 8, "bottom": 8})),
            ]),
        # In place of the rows when the filter on show has no level: Home says why.
        obj("Empty", rect(pos=(0, world_top - 160), size=(520, 160)), text("", 34, INK, bold=True),
            active=False),
        # Over the foot of the list: Home shows it for a moment when a level cannot be played.
        obj("Notice", rect(pos=(0, world_bottom + 90), size=(560, 120)), image("ui/dialog", raycast=False),
            active=False, children=[
                obj("Text", stretch((24, 12, 24, 12)), text("", 30, INK, bold=True)),
            ]),
        own_pictures.level_list_button(),
    ])


# --- menu panel, settings, tutorial, exit --------------------------------------------------

def world_list():
    return obj("worldList", stretch(), active=False, children=[
        shade(),
        obj("Panel", rect(size=(560, 660)), image("ui/dialog"), comp("ThumbFit"), children=[
            obj("Title", rect(pos=(0, 250), size=(400, 80)), text("MENU", 46, INK, bold=True)),
            round_icon("Close", "ui/icon_close", "CloseMenuButton", (236, 286), size=80, secondary=True),
            wide("Settings", "SETTINGS", "SettingButton", (0, 110), icon="ui/icon_settings"),
            wide("Rate", "RATE US", "RateButton", (0, -20), icon="ui/icon_rate"),
            wide("More", "MORE GAMES", "MoreButton", (0, -150), icon="ui/icon_more"),
        ]),
    ])


def switch_row(label, y, on_name, off_name, icon_on, icon_off):
    return [
        obj(f"{on_name}Label", rect(pos=(-100, y), size=(340, 80)), text(label, 34, INK, "left", True)),
        round_icon(on_name, icon_on, f"{on_name}Button", (170, y), size=96),
        round_icon(off_name, icon_off, f"{off_name}Button", (170, y), size=96, secondary=True,
                   active=False),
    ]


def setting_screen():
    return obj("SettingScreen", stretch(), active=False, children=[
        shade(),
        # Five switches 105 units apart (96-unit buttons), the first clear of the title band.
        obj("Panel", rect(size=(580, 960)), image("ui/dialog"), comp("ThumbFit"), children=[
            obj("Title", rect(pos=(0, 400), size=(400, 80)), text("SETTINGS", 46, INK, bold=True)),
            # One way out: BACK (a Home icon beside it did the same).
            *switch_row("Vibration", 200, "vibrateOn", "vibrateOff", "ui/icon_vibrate", "ui/icon_vibrate_off"),
            *switch_row("Sound", 95, "SoundOn", "SoundOff", "ui/icon_sound", "ui/icon_sound_off"),
            *switch_row("Music", -10, "BGSoundOn", "BGSoundOff", "ui/icon_music", "ui/icon_music_off"),
            *switch_row("Relaxed play", -115, "RelaxedOn", "RelaxedOff", "ui/icon_relaxed",
                        "ui/icon_relaxed_off"),
            *switch_row("Reduced motion", -220, "MotionOn", "MotionOff", "ui/icon_motion_still",
                        "ui/icon_motion_still_off"),
            wide("Back", "BACK", "BackButton", (0, -365), size=(320, 96), icon="ui/icon_back"),
        ]),
    ])


TUTORIAL_PAGES = 4
PAGE_SIZE = (560, 840)  # The pager's view: one tutorial page.


def help_screen():
    """The tutorial: its pages side by side in a pager. A swipe or the arrows turn a page; the
    next button on the last page, like the close button, returns to the start screen."""
    top = CARD_POS[1] + CARD_SIZE[1] / 2
    here = f"{MAIN}/HelpScreen"
    # The pager lays its pages out from the right edge of its content, the last at the edge.
    pages = [obj(f"Page{k}", rect((1, 0.5), pivot=(1, 0.5), size=PAGE_SIZE),
                 image(f"tutorial/{k}", raycast=False, aspect=True))
             for k in range(1, TUTORIAL_PAGES + 1)]
    dots = [obj(f"Dot{k}", rect(pos=(-72 + 48 * k, 0), size=(28, 28)), image("ui/page_dot", raycast=False))
            for k in range(TUTORIAL_PAGES)]
    return help_wide(obj("HelpScreen", stretch(), active=False, children=[
        card(),
        obj("Pager", rect(pos=(0, 40), size=PAGE_SIZE), image(color=[1, 1, 1, 0]), comp("RectMask"),
            comp("ScrollRect", content=f"{here}/Pager/Pages", horizontal=True, vertical=False,
                 inertia=False),
            comp("ScrollSnapRect", prevButton=f"{here}/Prev", nextButton=f"{here}/Next",
                 unselectedPage="ui/page_dot", selectedPage="ui/page_dot_on",
                 pageSelectionIcons=f"{here}/Dots"),
            children=[obj("Pages", comp("RectTransform", anchorMin=[1, 0], anchorMax=[1, 1], pivot=[1, 0.5],
                                        anchoredPosition=[0, 0], sizeDelta=[0, 0]), children=pages)]),
        obj("Dots", rect(pos=(0, -418), size=(240, 30)), children=dots),
        round_icon("Close", "ui/icon_close", "HomeButton", (250, top - 70), size=80, secondary=True),
        # The arrows turn pages through the pager's own listeners; the next button's binding
        # runs first and leads out when it is pressed on the last page.
        obj("Prev", rect(pos=(-236, -500), size=(90, 90)), image("ui/button_round_secondary"), button(),
            children=[obj("Icon", stretch((16, 16, 16, 16)), image("ui/icon_back", raycast=False))]),
        obj("Next", rect(pos=(0, -500), size=(320, 100)), image("ui/button_primary"),
            button(bind(f"{here}/Next", "LastPageButton", "Press")),
            comp("LastPageButton", pager=f"{here}/Pager", onLastPage=[bind(HOME, "Home", "CloseTutorial")],
                 label=f"{here}/Next/Label", lastPageText="PLAY"),
            children=[
                obj("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(18, 0), size=(64, 64)),
                    image("ui/icon_next", raycast=False)),
                obj("Label", stretch(), text("NEXT", 38, INK, bold=True)),
            ]),
    ]))


# The tutorial on a wide screen: the page on the card's left, the arrows side by side and the
# dots under them on its right, the close button in its corner; the buttons a little larger
# than upright, so that the page need not grow as much as they must. The card grows as far as
# it fits: the page's text is small.
HELP_WIDE_CARD = (1240, 1040)  # The page 80 units and more clear of the card's border.
HELP_WIDE_LEAST = 0.94


def help_wide(screen):
    return wide_places(screen, HELP_WIDE_CARD, {
        "Card": ((0, 0), HELP_WIDE_CARD),
        "Pager": ((-260, 0), None),
        "Prev": ((170, 0), (120, 120)),
        "Next": ((400, 0), (300, 120)),
        "Dots": ((360, -150), None),
        "Close": ((530, 440), (120, 120)),
    }, least=HELP_WIDE_LEAST)


def exit_screen():
    return obj("ExitScreen", stretch(), active=False, children=[
        shade(),
        obj("Panel", rect(size=(560, 440)), image("ui/dialog"), comp("ThumbFit"), children=[
            obj("Title", rect(pos=(0, 160), size=(520, 70)), text("QUIT THE GAME?", 42, INK, bold=True)),
            obj("Message", rect(pos=(0, 40), size=(480, 120)),
                text("Your progress is saved.", 32, INK)),
            wide("Yes", "QUIT", "yesButtonExit", (-120, -130), size=(220, 88), icon="ui/icon_exit"),
            wide("No", "STAY", "CloseExitButton", (120, -130), size=(220, 88), primary=True),
        ]),
    ])


# --- the scene's parts ---------------------------------------------------------------------

def background():
    def strip(name, x):
        offsets = [(k - 0.5) * TILE_DRAW[0] for k in range(-EXTRA_TILES, 2 + EXTRA_TILES)]
        tiles = [obj(f"Tile{k}", comp("SpriteRenderer", sprite="ui/menu_bg", size=list(TILE_DRAW),
                                      sortingOrder=-10),
                     pos=(dx, 0, 0)) for k, dx in enumerate(offsets)]
        return obj(name, comp("SpriteRenderer", size=list(STRIP_DRAW)), pos=(x, 0, 0), children=tiles)
    return obj("BGScroll", comp("BGScroll"), pos=(0, 0, 0), scale=(BG_SCALE, BG_SCALE, 1),
               children=[strip("Strip1", 0), strip("Strip2", STRIP_DRAW[0])])


# --- the menus' sky: world sprites behind the cards, shown and hidden with the menus ----------
#
# The main camera sees 14 world units from y -7 to 7 and 7.2 across on the 720 x 1400 frame; the
# cards leave a band of sky above them (y 5.7 to 7) and thin margins at the sides and below.

CLOUD_WORLD = (3.0, 1.0)  # World units: ui/cloud, 480 x 160 pixels at 160 per unit.
CLOUD_HEIGHTS = (6.35, 6.6, 6.25, 6.5, 6.3, 6.6, 6.4, 6.2, 6.55)
CLOUD_LTIME = 6.0  # Drifts 6 / 1.5 = 4 seconds and 6^2 / 3 = 12 world units, slowing to rest.
SPARKLE_SPEED = 0.2  # Radians a second: once round the cards in about half a minute.


def scenery():
    # Nine clouds a sprite's width apart reach well past the right edge of a portrait view, so
    # the 12 units of drift never run out of them (a landscape view, 24 units wide, fills from
    # the right as they drift). Each cloud is drawn in the left half of its sprite, so a cloud
    # that the band recycles (its centre past the left edge) is already out of sight.
    clouds = [obj(f"Cloud{k}", comp("SpriteRenderer", sprite="ui/cloud", sortingOrder=-4,
                                    color=[1, 1, 1, 0.92 if k % 2 else 1]),
                  comp("IsVisible") if k == 1 else None,
                  pos=(-3 + CLOUD_WORLD[0] * k, y, 0))
              for k, y in enumerate(CLOUD_HEIGHTS)]
    balloon_end = (-2.3, 6.3, 0)
    return obj("Scenery", children=[
        # A low sun's glow across the top of the sky, fitted to the view's width on every shape.
        obj("Glow", comp("SpriteRenderer", sprite="ui/sky_glow", sortingOrder=-5),
            comp("MultiResolution", Xside=True), pos=(0, 6.3, 0)),
        obj("Clouds", comp("ScrollingScript", Ltime=CLOUD_LTIME, direction=[-1, 0], speed=[10, 0],
                           isLooping=True), children=clouds),
        # Circles the cards on a wide ellipse: seen above and below them and in the margins.
        obj("Sparkle", comp("SpriteRenderer", sprite="ui/sparkle", sortingOrder=-3),
            comp("MoveAround", speed=SPARKLE_SPEED, height=6.45), pos=(3.4, 0, 0)),
        # Rests in the sky; glides in from the right whenever the start screen comes back.
        obj("Balloon", comp("SpriteRenderer", sprite="ui/balloon", sortingOrder=-3),
            comp("SmoothMove", StartPos=[4.6, 5.9, 0], EndPos=list(balloon_end), IsMove=True),
            pos=balloon_end),
    ])


# --- the picture viewer of solved levels ---------------------------------------------------
#
# The picture lies in the world at the origin, where the main camera's centre is, 7.2 x 7 world
# units: the middle half of the screen's height. A title bar over the top, and along the bottom
# a caption strip seen through its own camera: the camera rests at y 1.495, showing the level's
# differences; dragged (up or down, within 1.5 units, snapping back), it shows the stars below.

VIEWER = f"{MAIN}/Viewer"
VIEWER_SCREEN = f"{MAIN}/ViewerScreen"
CAPTION_VIEW = 0.2           # The caption camera's share of the screen's height, from the bottom.
CAPTION_SIZE = 1400 * CAPTION_VIEW / 200  # Its orthographic size: the main camera's scale.
CAPTION_REST_Y = 1.495       # Where the caption camera rests: the upper row in view.


def viewer_screen():
    bar_height = 190
    # ThumbFit grows the bar about its top edge until the close button and the help line
    # measure a thumb's and an eye's least sizes: at most a quarter of the height on a
    # landscape phone, which leaves the picture (the middle half) uncovered. Upright too: on a
    # small phone the help line is a hair short, and at 450 x 875 nothing grows.
    return obj("ViewerScreen", stretch(), active=False, children=[
        obj("Bar", rect((0.5, 1), pivot=(0.5, 1), size=(720, bar_height)), image("ui/header_bar", raycast=False),
            comp("ThumbFit", upright=True), children=[
                obj("Title", rect(pos=(0, 38), size=(420, 60)), text("LEVEL 1", 44, WHITE, bold=True)),
                # The viewer writes it for the device: a touch screen's gestures or a mouse's.
                obj("Hint", rect(pos=(0, -36), size=(600, 70)), text("", 24, WHITE)),
                obj("Close", rect(pos=(300, 38), size=(80, 80)), image("ui/button_round_secondary"),
                    button(bind(f"{MAIN}/PictureViewer", "PictureViewer", "CloseButton")),
                    children=[obj("Icon", stretch((16, 16, 16, 16)), image("ui/icon_close", raycast=False))]),
            ]),
    ])


def viewer_world():
    def difference(k):
        return obj(f"Diff{k}", comp("SpriteRenderer", sortingOrder=22), comp("BoxCollider"), active=False,
                   children=[obj("Ring", comp("SpriteRenderer", sprite="ui/found", sortingOrder=23))])

    def caption(name, *components, children=(), pos=(0, 0, 0), scale=None):
        return obj(name, *components, children=children, layer="Caption", pos=pos, scale=scale)

    # Each difference in a small frame like a level cell's: ui/cell_frame is 2.56 units wide.
    thumbnails = [caption(f"Diff{k}", pos=(-2.4 + 1.2 * k, 1.45, 0), children=[
                      caption("Thumb", comp("SpriteRenderer", sortingOrder=31)),
                      caption("Frame", comp("SpriteRenderer", sprite="ui/cell_frame", sortingOrder=32),
                              scale=(0.42, 0.42, 1)),
                  ]) for k in range(5)]
    stars = [caption(f"Star{k}", comp("SpriteRenderer", sprite="ui/star_empty", sortingOrder=31),
                     pos=(-2.0 + 1.0 * k, -1.45, 0), scale=(0.6, 0.6, 1)) for k in range(5)]
    return obj("Viewer", active=False, children=[
        # Behind the picture, stretched over the whole view on every screen shape.
        obj("Backdrop", comp("SpriteRenderer", sprite="ui/viewer_backdrop", sortingOrder=20),
            comp("MultiResolution", Xside=True, Yside=True), pos=(0, 0, 2)),
        obj("Holder", children=[
            obj("Picture", comp("SpriteRenderer", sortingOrder=21), comp("PinchZoom"),
                children=[difference(k) for k in range(5)]),
        ]),
        obj("Scaler", comp("ObjectScalling", minScale=1, maxScale=3)),
        obj("CaptionCam", comp("Camera", orthographicSize=CAPTION_SIZE, rect=[0, 0, 1, CAPTION_VIEW],
                               cullingMask=["Caption"], depth=2), comp("DragCam"),
            pos=(0, CAPTION_REST_Y, -10)),
        caption("Caption", children=[
            # Tall enough that a drag giving way past either row still shows the panel around it.
            caption("Panel", comp("SpriteRenderer", sprite="ui/panel", size=[6.9, 6.4], sortingOrder=30)),
            caption("Differences", children=thumbnails),
            caption("Stars", children=stars),
        ]),
    ])


def picture_viewer():
    return obj("PictureViewer", comp(
        "PictureViewer",
        screen=VIEWER_SCREEN,
        world=VIEWER,
        menus=MAIN,
        keepShown=[f"{MAIN}/Scenery", f"{MAIN}/PictureViewer", VIEWER_SCREEN, VIEWER],
        picture=f"{VIEWER}/Holder/Picture",
        scaler=f"{VIEWER}/Scaler",
        caption=f"{VIEWER}/CaptionCam",
        captionDifferences=f"{VIEWER}/Caption/Differences",
        captionStars=f"{VIEWER}/Caption/Stars",
        title=f"{VIEWER_SCREEN}/Bar/Title",
        help=f"{VIEWER_SCREEN}/Bar/Hint",
        marker="ui/found",
        selectedMarker="ui/hint",
        starOn="ui/star",
        starOff="ui/star_empty",
    ))


def home():
    return obj("Home", comp(
        "Home",
        HomeMain=MAIN,
        StartScreen=f"{MAIN}/StartScreen",
        HomeScreen=f"{MAIN}/HomeScreen",
        GameScreen="/GameScreen",
        worldList=f"{MAIN}/worldList",
        ExitScreen=f"{MAIN}/ExitScreen",
        vibrateOn=f"{MAIN}/SettingScreen/Panel/vibrateOn",
        vibrateOff=f"{MAIN}/SettingScreen/Panel/vibrateOff",
        SoundOn=f"{MAIN}/SettingScreen/Panel/SoundOn",
        SoundOff=f"{MAIN}/SettingScreen/Panel/SoundOff",
        BGSoundOn=f"{MAIN}/SettingScreen/Panel/BGSoundOn",
        BGSoundOff=f"{MAIN}/SettingScreen/Panel/BGSoundOff",
        RelaxedOn=f"{MAIN}/SettingScreen/Panel/RelaxedOn",
        RelaxedOff=f"{MAIN}/SettingScreen/Panel/RelaxedOff",
        MotionOn=f"{MAIN}/SettingScreen/Panel/MotionOn",
        MotionOff=f"{MAIN}/SettingScreen/Panel/MotionOff",
        SettingScreen=f"{MAIN}/SettingScreen",
        TutorialScreen=f"{MAIN}/HelpScreen",
        BGScroll="/BGScroll",
        LevelPref="@LevelPref",
        OwnScreens=own_pictures.SCREENS,
        Tutorials=[f"tutorial/{k}" for k in range(1, 5)],
        SpStar="ui/star",
        spPlay="ui/level_play",
    ))


def home_main():
    return obj("HomeMain", comp("Canvas", sortingOrder=0), children=[
        scenery(),
        picture_viewer(),  # Before the viewer's objects: it routes their gestures first.
        help_screen(),
        home_screen(),
        start_screen(),
        own_pictures.screens(),
        world_list(),
        setting_screen(),
        exit_screen(),
        viewer_world(),
        viewer_screen(),
    ])


def templates():
    return [level_row(), *own_pictures.templates()]


def objects():
    return [
        obj("LoadAllLevel", comp("LoadAllLevel")),
        home(),
        own_pictures.control(),
        background(),
        home_main(),
    ]
