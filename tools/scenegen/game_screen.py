"""The game screen: the level's two pictures, their cameras, the header and footer, the result
screens and dialogs, and the templates of the markers.

The game finds some of these objects by name (src/game/names.h), and each behaviour declares
them in its describe(): a renamed or missing one stops the game at the start of a level, and
the test of the main scene's contracts (tests/game/scene_contract_test.cpp) fails. Their order
among their siblings does not matter, except in the rows whose child k is the k-th entry (the
hearts, the ticks, the stars)."""

from scene_dsl import (bind, button, clip, comp, image, obj, pop_in, rect, stretch, text, track)

# The header (above the pictures) and the footer (below them) span the screen's width and are
# 45/473 of the 1400-unit reference height tall. PictureLayout gives the two picture cameras
# equal viewports of the pictures' shape in what lies between, one above the other or side by
# side, as large as fits; the tap band follows those viewports.
HEADER_UNITS = 1400 * 45 / 473  # About 133 interface units.
BANNER_UNITS = 34  # The strip along the bottom edge kept for a banner.
# Interface units kept free beside the pictures: the screen's sides (a phone's rounded corners
# and curved edges), the header and the footer. And between the two pictures.
SAFE_MARGIN = 16
PICTURE_GAP = 12
# Orthographic size of a picture camera at rest: the 7-unit-high picture plus a thin margin.
REST_SIZE = 3.55
ZOOM_MIN = 1.2  # About three times closer than at rest.
UPPER_CENTRE = (0, 3.5)    # The upper picture spans world y 0 to 7.
LOWER_CENTRE = (0, -2.5)   # The lower picture, 600 reference units (6 world units) lower.
PICTURE_SIZE = (7.2, 7.0)  # World units: 720 x 700 reference units.
# A picture viewport shows the picture with the same thin margin on every side at rest.
VIEW_MARGIN = REST_SIZE - PICTURE_SIZE[1] / 2
VIEW_ASPECT = (PICTURE_SIZE[0] + 2 * VIEW_MARGIN) / (2 * REST_SIZE)

# White reads on the dark bars and badges only. On the bright buttons, the dialogs' teal title
# band and the cream cards the text is INK: white there has no more than 2.5 : 1 of contrast.
WHITE = [1, 1, 1, 1]
INK = [0.18, 0.16, 0.22, 1]
SHADE = [0, 0, 0, 0.55]

CONTROLLER = "/GameScreen/Controller"
CANVAS = "/GameScreen/GameCanvas"


def controller_button(method):
    return button(bind(CONTROLLER, "Controller", method))


EDGE = 0.2   # World units: the thickness of an edge object.
GAP = 0.01   # World units between the picture and its edge objects.


def picture_camera(name, centre, mask, other, pan_zoom=False):
    """A camera of one picture. Its viewport is PictureLayout's to set, every frame; its lens,
    which the compare lens opens, shows the other picture's camera."""
    pz = None
    if pan_zoom:
        edges = "/GameScreen/Game/Edges/"
        pz = comp("PanZoom", zoomOutMin=ZOOM_MIN, zoomOutMax=REST_SIZE,
                  leftCollider=edges + "Left", topCollider=edges + "Top",
                  rightCollider=edges + "Right", bottomCollider=edges + "Bottom")
    return obj(name, comp("Camera", orthographicSize=REST_SIZE, cullingMask=[mask], depth=1), pz,
               comp("CameraLens", enabled=False, shows=f"/GameScreen/{other}"),
               pos=(centre[0], centre[1], -10))


def layout():
    """The game screen's first object: its layout runs before the level's tap judging and the
    pan and zoom in every frame, so both see the frame's own layout."""
    # GameRails first: on a wide, short screen it moves the bars into rails beside the
    # pictures, and PictureLayout fits the pictures between them in the same frame.
    return obj("Layout", comp("GameRails", header=f"{CANVAS}/Header", footer=f"{CANVAS}/Footer"),
               comp("PictureLayout", header=f"{CANVAS}/Header", footer=f"{CANVAS}/Footer",
                              backdrop="/GameScreen/Game/Backdrop", margin=SAFE_MARGIN,
                              gap=PICTURE_GAP, viewAspect=VIEW_ASPECT))


def edges():
    """Thin boxes just outside the upper picture: the pan and zoom pushes its camera back from
    them. They take no taps."""
    half_w, half_h = PICTURE_SIZE[0] / 2, PICTURE_SIZE[1] / 2
    cx, cy = UPPER_CENTRE
    off_x = half_w + GAP + EDGE / 2
    off_y = half_h + GAP + EDGE / 2
    def edge(name, x, y, size):
        return obj(name, comp("BoxCollider2D", size=list(size)), layer="Ignore Raycast", pos=(x, y, 0))
    return obj("Edges", children=[
        edge("Left", cx - off_x, cy, (EDGE, PICTURE_SIZE[1])),
        edge("Top", cx, cy + off_y, (PICTURE_SIZE[0], EDGE)),
        edge("Right", cx + off_x, cy, (EDGE, PICTURE_SIZE[1])),
        edge("Bottom", cx, cy - off_y, (PICTURE_SIZE[0], EDGE)),
    ])


def picture(name, centre, layer):
    return obj(name, comp("SpriteRenderer"), comp("BoxCollider2D", size=list(PICTURE_SIZE)),
               layer=layer, pos=(centre[0], centre[1], 0))


def world():
    spots = [obj(f"Spot{k}", comp("SpriteRenderer", sortingOrder=1), active=False) for k in range(10)]
    miss = obj("Miss", comp("SpriteRenderer", sprite="ui/miss", sortingOrder=6,
                            color=[1, 1, 1, 0]),
               comp("Animation", clips=[clip("Miss", 0.45, [
                   track("alpha", [(0, 1), (0.3, 1), (0.45, 0)]),
                   track("scale", [(0, 0.6), (0.15, 1.1), (0.45, 1)])])]),
               pos=(0, 0, -1.1))
    return obj("Game", children=[
        # Controller finds the pictures by name under mainBG, and Game/Miss.
        obj("mainBG", comp("SpriteRenderer"), children=[
            picture("BG1", UPPER_CENTRE, "Mask1"),
            obj("Frame1", layer="Mask1"),
            obj("Frame2", layer="Mask2"),
            picture("BG2", LOWER_CENTRE, "Mask2"),
        ]),
        obj("Differences", children=spots),
        edges(),
        # Behind the pictures, over the whole screen: the menu's sky, dimmed. Drawn by the
        # main camera; the layout stretches it over its view.
        obj("Backdrop", comp("SpriteRenderer", sprite="ui/menu_bg", color=[0.34, 0.38, 0.55, 1],
                             sortingOrder=-20), pos=(0, 0, 5)),
        miss,
    ])


def round_button(name, icon, method, x, y, size=96, secondary=False, children=()):
    sprite = "ui/button_round_secondary" if secondary else "ui/button_round"
    return obj(name, rect(pos=(x, y), size=(size, size)), image(sprite),
               controller_button(method),
               children=[obj("Icon", stretch((14, 14, 14, 14)), image(icon, raycast=False))] + list(children))


def header():
    """Across the top of the screen. The pause button and the lives keep to the left edge and
    the ticks to the right one, inside the safe margin; the clock stays in the middle."""
    # The hearts and the ticks centred in their rects, which a rail sizes itself by.
    hearts = [obj(f"Life{k}", rect(pos=(-96 + 48 * k, 0), size=(44, 44)),
                  image("ui/heart", raycast=False)) for k in range(5)]
    ticks = [obj(f"Tick{k}", rect(pos=(-96 + 48 * k, 0), size=(44, 44)),
                 image("ui/tick_empty", raycast=False)) for k in range(5)]
    left, right = (0, 0.5), (1, 0.5)
    pause = round_button("Pause", "ui/icon_pause", "PauseButton", 0, 0, size=80, secondary=True)
    pause["components"][0] = rect(left, pos=(SAFE_MARGIN + 44, 22), size=(80, 80))
    return obj("Header", rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, HEADER_UNITS)),
               image("ui/header_bar", raycast=False), children=[
        pause,
        # In the last ten seconds the clock turns red and its badge beats once a second.
        obj("TimerBadge", rect(pos=(0, 24), size=(220, 70)), image("ui/timer_badge", raycast=False),
            comp("Animator", enabled=False, clip=clip("Pulse", 1.0, [
                track("scale", [(0, 1), (0.12, 1.16), (0.4, 1), (1.0, 1)])], loop=True)),
            children=[obj("GameTimer", stretch(), text("02 : 00", 44, WHITE, bold=True))]),
        # Unseen until a use of extra time adds its seconds: then it rises from the clock and
        # fades.
        obj("TimeAdded", rect(pos=(0, 24), size=(160, 50)),
            text("+30 s", 36, [1, 1, 1, 0], bold=True),
            comp("Animator", enabled=False, clip=clip("Rise", 1.0, [
                track("position", [(0, 0, 24), (1.0, 0, 84)]),
                track("alpha", [(0, 1), (0.6, 1), (1.0, 0)])]))),
        obj("LifeNumber", rect(left, pos=(146, -38), size=(240, 48)), children=hearts),
        obj("FoundTick", rect(right, pos=(-170, -38), size=(240, 48)), children=ticks),
    ])


def footer():
    """Across the bottom of the screen: the buttons in the middle, above the banner's strip."""
    # Children are placed from the footer's centre.
    y = (BANNER_UNITS + HEADER_UNITS) / 2 - HEADER_UNITS / 2
    return obj("Footer", rect((0, 0), (1, 0), pivot=(0.5, 0), size=(0, HEADER_UNITS)),
               image("ui/footer_bar", raycast=False), children=[
        round_button("Hint", "ui/icon_hint", "HintButton", -270, y),
        round_button("MoreTime", "ui/icon_clock_plus", "MoreTime", -90, y, secondary=True, children=[
            # 28 units: 11 CSS pixels and more on the smallest phone of the text-size table.
            obj("Badge", rect(pos=(34, -34), size=(48, 40)), image("ui/button_round", raycast=False)),
            obj("Text", rect(pos=(34, -34), size=(48, 40)), text("0", 28, INK, bold=True)),
        ]),
        round_button("Video", "ui/icon_video", "WarchAds", 90, y),
        # The compare lens: a press arms it for the next press on a picture, and a tick at its
        # corner says so until the lens closes.
        round_button("Compare", "ui/icon_compare", "CompareButton", 270, y, secondary=True, children=[
            obj("Armed", rect(pos=(34, 34), size=(48, 48)), image("ui/tick", raycast=False),
                active=False),
        ]),
        obj("BannerSpace", rect((0, 0), (1, 0), pivot=(0.5, 0), size=(0, BANNER_UNITS)),
            image(color=[0, 0, 0, 0.25], raycast=False)),
    ])


def result_row(name, label, value_name, y):
    return obj(name, rect(pos=(0, y), size=(440, 56)), children=[
        obj("Label", rect((0, 0.5), pivot=(0, 0.5), size=(280, 56)), text(label, 32, INK, "left")),
        obj(value_name, rect((1, 0.5), pivot=(1, 0.5), size=(160, 56)), text("0", 36, INK, "right", True)),
    ])


def result_buttons(won, y=-250):
    def entry(name, icon, method, x, secondary=False):
        sprite = "ui/button_round_secondary" if secondary else "ui/button_round"
        return obj(name, rect(pos=(x, 0), size=(120, 120)), image(sprite), controller_button(method),
                   comp("Animator", enabled=False, clip=pop_in()),
                   children=[obj("Icon", stretch((20, 20, 20, 20)), image(icon, raycast=False))])
    # A lost level does not lead to the next one, which may still be locked: its third button
    # opens the level list instead, and trying again is its primary button.
    return obj("box", rect(pos=(0, y), size=(480, 130)), children=[
        entry("home", "ui/icon_home", "HomeButton", -160, secondary=True),
        entry("replay", "ui/icon_replay", "ReplayButton", 0, secondary=won),
        entry("next", "ui/icon_next", "NextButton", 160) if won else
        entry("next", "ui/icon_levels", "GotoLevels", 160, secondary=True),
    ])


def result_screen(name, title, with_stars):
    stars = celebration = None
    if with_stars:
        # Behind the stars: a glow of sparkles as the last star comes in.
        celebration = obj("Celebration", rect(pos=(0, 170), size=(520, 200)),
                          image("ui/sparkle", color=[1, 0.9, 0.45, 0], raycast=False),
                          comp("Animator", enabled=False, clip=clip("Celebrate", 0.9, [
                              track("scale", [(0, 0.3), (0.35, 1.25), (0.9, 1.4)]),
                              track("alpha", [(0, 1), (0.5, 0.9), (0.9, 0)])])))
        stars = obj("GameStar", rect(pos=(0, 170), size=(440, 90)), children=[
            obj(f"Star{k}", rect(pos=(-176 + 88 * k, 0), size=(80, 80)), image("ui/star_empty", raycast=False),
                comp("Animator", enabled=False, clip=pop_in(0.25))) for k in range(5)])
    # A lost level says why in place of the stars: the time ran out or the lives did.
    reason = None if with_stars else obj("Reason", rect(pos=(0, 250), size=(520, 70)),
                                         text("", 38, INK, bold=True))
    # A lost level's panel is taller and its parts lifted: its SEE PICTURES button lies inside
    # it, so that the panel's ThumbFit grows the button with it on a wide, short screen.
    lift = 0 if with_stars else 80
    height = 720 if with_stars else 880
    return obj(name, stretch(), image(color=SHADE), active=False, children=[
        obj("Panel", rect(size=(600, height)), image("ui/dialog"), comp("ThumbFit"), children=[
            obj("Title", rect(pos=(0, 300 + lift), size=(560, 80)), text(title, 46, INK, bold=True)),
            celebration,
            stars,
            reason,
            result_row("LiveUsed", "Lives lost", "Score", 80 + lift),
            result_row("HintUsed", "Hints used", "Score", 20 + lift),
            result_row("TimeUsed", "Time played", "Timer", -40 + lift),
            result_buttons(with_stars, -250 + lift),
            # The revealed differences on the pictures: this puts the panel aside to look at
            # them, and a tap brings it back.
            None if with_stars else obj(
                "SeePictures", rect(pos=(0, -340), size=(340, 96)), image("ui/button_secondary"),
                controller_button("SeePictures"),
                children=[obj("Label", stretch(), text("SEE PICTURES", 32, INK, bold=True))]),
        ]),
    ])


def dialog(name, title, message, buttons, active=False):
    return obj(name, stretch(), image(color=SHADE), active=active, children=[
        obj("Panel", rect(size=(560, 460)), image("ui/dialog"), comp("ThumbFit"), children=[
            obj("Title", rect(pos=(0, 175), size=(520, 70)), text(title, 40, INK, bold=True)),
            obj("Message", rect(pos=(0, 40), size=(480, 150)), text(message, 32, INK)),
        ] + buttons),
    ])


def wide_button(name, label, method, x, y, secondary=False):
    sprite = "ui/button_secondary" if secondary else "ui/button_primary"
    return obj(name, rect(pos=(x, y), size=(220, 84)), image(sprite), controller_button(method),
               children=[obj("Label", stretch(), text(label, 32, INK, bold=True))])


COACH_STRIP = 0.82  # The coach's strip at its most opaque.


def coach():
    """The first start's line over the upper picture, under the header: what to do. It takes
    no taps, so the first tap on the pictures is a tap on them. Under reduced motion its clips
    keep only their fades."""
    fade = lambda keys: [track("alpha", [(t, a * COACH_STRIP) for t, a in keys]),
                         track("alpha", keys, path="Label")]
    return obj("Coach", rect((0.5, 1), (0.5, 1), pivot=(0.5, 1), pos=(0, -HEADER_UNITS - 20),
                             size=(688, 76)),
               image(color=[0.08, 0.08, 0.14, 0], raycast=False),
               comp("Animation", clips=[
                   clip("Show", 0.35, fade([(0, 0), (0.25, 1)]) +
                        [track("scale", [(0, 0.85), (0.25, 1.04), (0.35, 1)])]),
                   clip("Go", 0.4, fade([(0, 1), (0.4, 0)]) +
                        [track("active", [(0, 1), (0.4, 0)])]),
               ]),
               active=False,
               children=[obj("Label", stretch((12, 0, 12, 0)),
                             text("Tap where the pictures differ, on either one", 30, [1, 1, 1, 0]))])


def canvas():
    return obj("GameCanvas", comp("Canvas", sortingOrder=1), children=[
        header(),
        footer(),
        obj("BlinkObj", rect(pos=(0, 0), size=(420, 110)), image("ui/button_primary", raycast=False),
            active=False, children=[obj("LevelNo", stretch(), text("LEVEL 1", 50, INK, bold=True))]),
        coach(),
        result_screen("LevelCompleted", "WELL DONE!", True),
        result_screen("GameOver", "GAME OVER", False),
        dialog("PauseScreen", "PAUSED", "Take a breath. The clock waits.", [
            wide_button("Resume", "RESUME", "ResumeButton", 0, -60),
            wide_button("Levels", "LEVELS", "GotoLevels", -120, -165, secondary=True),
            wide_button("Home", "HOME", "HomeButton", 120, -165, secondary=True),
        ]),
        dialog("AdPopUpScreen", "NEED A HINT?", "Watch a short video and a difference lights up.", [
            wide_button("Yes", "WATCH", "YesButton", -120, -150),
            wide_button("No", "NO THANKS", "ClosePopUp", 120, -150, secondary=True),
        ]),
        dialog("NotLoaded", "NO VIDEO YET", "No video is ready right now. Please try again later.", [
            wide_button("Ok", "OK", "ClosePopUp", 0, -150),
        ]),
        obj("BlackScreen", stretch(), image(color=[0, 0, 0, 1]), active=False),
    ])


def controller():
    obj_refs = [f"/GameScreen/Game/Differences/Spot{k}" for k in range(10)]
    return obj("Controller", comp(
        "Controller",
        LevelCompleted="/GameScreen/GameCanvas/LevelCompleted",
        GameOverScreen="/GameScreen/GameCanvas/GameOver",
        PauseScreen="/GameScreen/GameCanvas/PauseScreen",
        AdPopUpScreen="/GameScreen/GameCanvas/AdPopUpScreen",
        NotLoaded="/GameScreen/GameCanvas/NotLoaded",
        BlackScreen="/GameScreen/GameCanvas/BlackScreen",
        correctFound="@correctFound",
        FoundBurst="@FoundBurst",
        WrongTap="@WrongTap",
        BlinkObj="/GameScreen/GameCanvas/BlinkObj",
        Coach="/GameScreen/GameCanvas/Coach",
        HintPref1="@HintPref1",
        MissedPref="@MissedPref",
        CooldownRing="@CooldownRing",
        CompareArmed=f"{CANVAS}/Footer/Compare/Armed",
        mainBG="/GameScreen/Game/mainBG",
        gameStar="ui/star",
        yesTick="ui/tick",
        obj=obj_refs,
    ))


def game_screen(active=False):
    return obj("GameScreen", active=active, children=[
        layout(),
        controller(),
        picture_camera("Camera1", UPPER_CENTRE, "Mask1", "Camera2", pan_zoom=True),
        picture_camera("Camera2", LOWER_CENTRE, "Mask2", "Camera1"),
        world(),
        canvas(),
    ])


def templates():
    return [
        obj("correctFound", comp("SpriteRenderer", sprite="ui/found", sortingOrder=5),
            comp("Animator", clip=pop_in(0.25))),
        # A short burst of sparkles around a found difference's ring.
        obj("FoundBurst", comp("SpriteRenderer", sprite="ui/sparkle", color=[1, 0.9, 0.45, 1], sortingOrder=6),
            comp("Animator", clip=clip("Burst", 0.4, [
                track("scale", [(0, 0.7), (0.4, 1.7)]),
                track("alpha", [(0, 1), (0.4, 0)])]))),
        obj("WrongTap", comp("SpriteRenderer", sprite="ui/wrong", sortingOrder=5),
            comp("Animator", clip=clip("Shake", 1.0, [
                track("scale", [(0, 0.5), (0.12, 1.15), (0.2, 1)]),
                track("alpha", [(0, 1), (0.75, 1), (1.0, 0)])]))),
        obj("HintPref1", comp("SpriteRenderer", sprite="ui/hint", sortingOrder=5),
            comp("Animator", clip=clip("Pulse", 0.5, [track("scale", [(0, 0.85), (0.25, 1.1), (0.5, 0.85)])],
                                       loop=True))),
        # Relaxed play's cooldown after a miss: a ring at the tap that empties as the pictures
        # take no taps (0.6 s).
        obj("CooldownRing", comp("SpriteRenderer", sprite="ui/miss", color=[1, 1, 1, 0.9], sortingOrder=6),
            comp("Animator", clip=clip("Empty", 0.6, [track("scale", [(0, 1.0), (0.6, 0.2)]),
                                                      track("alpha", [(0, 0.9), (0.6, 0.2)])]))),
        # The ring on a difference that was not found when the level is lost.
        obj("MissedPref", comp("SpriteRenderer", sprite="ui/hint", color=[1, 0.35, 0.3, 1], sortingOrder=5),
            comp("Animator", clip=clip("Pulse", 0.5, [track("scale", [(0, 0.85), (0.25, 1.1), (0.5, 0.85)])],
                                       loop=True))),
    ]


def sound_player(name, clip_path):
    return obj(name, comp("AudioSource", clip=clip_path), comp("ClickSound"))


def sound_players():
    return [
        obj("BGSounds", comp("AudioSource", clip="sounds/music.wav", loop=True, volume=0.6), comp("BGSound")),
        sound_player("ClickSounds", "sounds/click.wav"),
        sound_player("ObjectHitSounds", "sounds/found.wav"),
        sound_player("WrongSounds", "sounds/wrong.wav"),
        sound_player("GameOverSounds", "sounds/gameover.wav"),
        sound_player("LevelCompleteSounds", "sounds/complete.wav"),
        sound_player("LowTimeSounds", "sounds/click.wav"),  # A tick a second at the end.
    ]


def main_camera():
    return obj("Main Camera", comp("Camera", orthographicSize=7, cullingMask=["Default", "UI"], depth=-1,
                                   main=True),
               pos=(0, 0, -10))
