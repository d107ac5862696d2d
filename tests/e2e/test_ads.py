#!/usr/bin/env python3
"""End-to-end tests of the adverts: the real `twinsight` with the real generated assets and the
house adverts of their config.json in a real X window (Xvfb), clicked with real mouse events.

usage: test_ads.py CASE TWINSIGHT ASSETS
  level_end  win level 1: a full-screen advert comes about a second after the result screen,
             it holds game time, it closes, and the result buttons work afterwards
  video      the banner on the start screen; the advert offer, yes until the video plays,
             watched to its reward: the offer closes and a hint mark appears; one banner on
             the game screen and after going home and back
  extra_time a rewarded interstitial after a won level watched to its end raises MoreTime by
             one; in the next level the extra-time button shows it, and a use puts the clock
             beyond 02 : 00
"""

import sys
import time

from e2e_support import Failure, check, run_case
from test_game import GAME, Game, clock_shown, play_first_level, win_level

ADVERT = "/HouseAds/FullScreen"
BANNER = "/HouseAds/Banner"


def close_advert(g, timeout=15):
    """Skips or closes the full-screen advert with whichever button it offers first."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        tree = g.tree()
        if ADVERT not in tree:
            return
        for button in (f"{ADVERT}/Close", f"{ADVERT}/Card/Skip"):
            if button in tree:
                g.click(button)
                break
        else:
            g.p.request("wait 10")
    raise Failure("the advert could not be closed")


def check_banner(g, where):
    """One banner, along the bottom edge of the window, full width."""
    tree = g.tree()
    banners = [p for p in tree if p == BANNER]
    check(len(banners) == 1, f"{where}: {len(banners)} banners")
    x, y, w, h = tree[BANNER]["rect"]
    width, height = g.p.stats()["window"]
    check(abs(x) < 1 and abs(w - width) < 1 and abs(y + h - height) < 1 and 0 < h < height / 10,
          f"{where}: the banner is at {tree[BANNER]['rect']} in a {width}x{height} window")


def level_end(binary, x, work, _assets, assets):
    g = Game(binary, x, work, assets, ads=True)
    play_first_level(g)
    for k in range(5):
        g.click(f"/GameScreen/Game/Differences/Spot{k}")
    g.wait_for("the result buttons", lambda: g.shown(f"{GAME}/LevelCompleted/Panel/box/next"))
    shown = time.monotonic()
    check(not g.shown(ADVERT), "the advert came before the result screen was complete")
    g.wait_for("the full-screen advert", lambda: g.shown(ADVERT), timeout=6)
    after = time.monotonic() - shown
    # The next button's entrance, 0.2 s, then the one second of the rotation (at 60 frames a
    # second, give or take the automation's polling).
    check(0.7 <= after <= 3.0, f"the advert came {after:.2f} s after the result screen")
    ads = g.p.request("ads")
    check(ads["covering"], f"the advert does not cover the game: {ads}")
    before = g.p.stats()["gameTime"]
    g.p.request("wait 30")
    check(g.p.stats()["gameTime"] == before, "game time ran under the advert")
    close_advert(g)
    ads = g.p.request("ads")
    shows = ads["interstitial"]["shows"] + ads["rewardedInterstitial"]["shows"]
    check(shows == 1 and not ads["covering"], f"after closing: {ads}")
    g.click(f"{GAME}/LevelCompleted/Panel/box/next")
    g.wait_for("level 2", lambda: g.prefs().get("Level") == 2 and g.shown(f"{GAME}/Header/Pause"))
    g.stop()


def video(binary, x, work, _assets, assets):
    g = Game(binary, x, work, assets, ads=True)
    g.wait_for("the banner", lambda: g.shown(BANNER), timeout=5)
    check_banner(g, "the start screen")
    play_first_level(g)
    check_banner(g, "the game screen")

    offer = f"{GAME}/AdPopUpScreen"
    # The level asked for its video as it started; a house load takes 1 s, a quarter more or
    # less, and fills every time: the first press of the level plays it.
    g.p.request("wait 90")
    g.click(f"{GAME}/Footer/Video")
    g.click(f"{offer}/Panel/Yes")
    g.wait_for("the video", lambda: g.shown(ADVERT), timeout=3)
    check(not g.shown(f"{GAME}/NotLoaded"), "the notice came with the video")
    countdown = f"{ADVERT}/Card/Countdown"
    g.wait_for("the reward", lambda: g.tree().get(countdown, {}).get("text") == "Reward earned",
               timeout=10)
    g.click(f"{ADVERT}/Close")
    g.wait_for("the advert to go", lambda: not g.shown(ADVERT))
    tree = g.tree()
    check(offer not in tree, "the offer is still open after the reward")
    check("/HintPref1" in tree, "no hint mark after the reward")
    ads = g.p.request("ads")["rewardedVideo"]
    check(ads["shows"] == 1 and ads["rewards"] == 1, f"the video's figures: {ads}")
    clock = g.tree()[f"{GAME}/Header/TimerBadge/GameTimer"]["text"]
    g.wait_for("the clock to run again",
               lambda: g.tree()[f"{GAME}/Header/TimerBadge/GameTimer"]["text"] != clock)

    g.click(f"{GAME}/Header/Pause")
    g.click(f"{GAME}/PauseScreen/Panel/Home")
    g.wait_for("the start screen", lambda: g.shown("/HomeMain/StartScreen/play"))
    check_banner(g, "the start screen after a level")
    play_first_level(g)
    check_banner(g, "the game screen again")
    check(g.p.request("ads")["banner"]["asked"] == 1, "the banner was loaded more than once")
    g.stop()


def extra_time(binary, x, work, _assets, assets):
    g = Game(binary, x, work, assets, ads=True)
    play_first_level(g)
    # Which of the two full-screen adverts follows a level is drawn at random when it starts:
    # levels are won until a rewarded interstitial comes.
    for level in range(1, 6):
        for k in range(5):
            g.click(f"/GameScreen/Game/Differences/Spot{k}")
        g.wait_for("the result buttons", lambda: g.shown(f"{GAME}/LevelCompleted/Panel/box/next"))
        g.wait_for("the full-screen advert", lambda: g.shown(ADVERT), timeout=6)
        ads = g.p.request("ads")
        if ads["rewardedInterstitial"]["shows"] == 1:
            break
        close_advert(g)
        g.click(f"{GAME}/LevelCompleted/Panel/box/next")
        g.wait_for(f"level {level + 1}", lambda: g.prefs().get("Level") == level + 1)
        g.p.request("wait 100")
    else:
        raise Failure("no rewarded interstitial after five levels")
    before = g.prefs().get("MoreTime", 0)
    countdown = f"{ADVERT}/Card/Countdown"
    # Watched to its end: its last card names the reward.
    g.wait_for("the reward", lambda: g.tree().get(countdown, {}).get("text") == "+1 EXTRA TIME",
               timeout=15)
    g.click(f"{ADVERT}/Close")
    g.wait_for("the advert to go", lambda: not g.shown(ADVERT))
    check(g.prefs().get("MoreTime") == before + 1,
          f"MoreTime went from {before} to {g.prefs().get('MoreTime')}")
    check(g.p.request("ads")["rewardedInterstitial"]["rewards"] == 1, "no reward counted")

    level = g.prefs()["Level"]
    g.click(f"{GAME}/LevelCompleted/Panel/box/next")
    g.wait_for("the next level", lambda: g.prefs().get("Level") == level + 1
               and g.shown(f"{GAME}/Header/Pause"))
    g.p.request("wait 100")  # Past the banner.
    badge = f"{GAME}/Footer/MoreTime/Text"
    check(g.tree()[badge]["text"] == str(before + 1), f"the badge shows {g.tree()[badge]}")
    left, _ = clock_shown(g)
    check(left <= 120, f"the clock starts at {left} s")
    g.click(f"{GAME}/Footer/MoreTime")
    after, _ = clock_shown(g)
    check(after > 120 and after >= left + 29, f"a use of extra time: {left} s -> {after} s")
    check(g.tree()[badge]["text"] == str(before), "the badge did not count the use")
    check(g.prefs().get("MoreTime") == before, "the use was not taken from MoreTime")
    g.stop()


def main():
    cases = {"level_end": level_end, "video": video, "extra_time": extra_time}
    if len(sys.argv) != 4 or sys.argv[1] not in cases:
        print(__doc__, file=sys.stderr)
        return 2
    case, binary, assets = cases[sys.argv[1]], sys.argv[2], sys.argv[3]
    return run_case(lambda b, x, work, a, font: case(b, x, work, a, assets), binary, None)


if __name__ == "__main__":
    sys.exit(main())
