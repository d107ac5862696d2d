"""The menu screens of the main scene: start, home with the level list, settings, tutorial and
exit, with the level catalogue and the menu's background."""


def templates():
    return []


def objects():
    return []
