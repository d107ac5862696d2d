"""A small vocabulary for writing scene files in Python.

Scene files are JSON (see src/platform/scene_file.h). Writing the main scene through these
helpers keeps its hundreds of objects readable and its repeated shapes in one place.
Interface units: the reference frame is 720 x 1400, origin bottom-left, y up.
"""

REF_W = 720
REF_H = 1400


def obj(name, *components, children=(), active=True, layer=None, pos=None, scale=None):
    o = {"name": name}
    if not active:
        o["active"] = False
    if layer:
        o["layer"] = layer
    if pos is not None:
        o["position"] = list(pos)
    if scale is not None:
        o["scale"] = list(scale)
    if components:
        o["components"] = [c for c in components if c is not None]
    kids = [c for c in children if c is not None]
    if kids:
        o["children"] = kids
    return o


def comp(type_name, enabled=True, **fields):
    c = {"type": type_name}
    if not enabled:
        c["enabled"] = False
    c.update({k: v for k, v in fields.items() if v is not None})
    return c


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    """A layout rectangle. With one anchor point, `size` is the rect's size."""
    return comp("RectTransform", anchorMin=list(anchor_min),
                anchorMax=list(anchor_max if anchor_max is not None else anchor_min),
                pivot=list(pivot), anchoredPosition=list(pos), sizeDelta=list(size))


def stretch(margins=(0, 0, 0, 0)):
    """A rect that fills its parent, less (left, bottom, right, top) margins."""
    left, bottom, right, top = margins
    return comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5],
                anchoredPosition=[(left - right) / 2, (bottom - top) / 2],
                sizeDelta=[-(left + right), -(bottom + top)])


def image(sprite=None, color=None, raycast=True, aspect=False, enabled=True):
    return comp("Image", enabled=enabled, sprite=sprite, color=color,
                raycastTarget=None if raycast else False, preserveAspect=True if aspect else None)


def text(value, size=32, color=None, align="center", bold=False):
    return comp("Text", text=value, fontSize=size, color=color, alignment=align,
                bold=True if bold else None)


def bind(target, component, method, arg=None):
    b = {"target": target, "component": component, "method": method}
    if arg is not None:
        b["arg"] = arg
    return b


def button(*bindings, interactable=True):
    return comp("Button", onClick=list(bindings), interactable=None if interactable else False)


def clip(name, duration, tracks, loop=False):
    c = {"name": name, "duration": duration, "tracks": tracks}
    if loop:
        c["loop"] = True
    return c


def track(prop, keys, path=""):
    return {"path": path, "property": prop, "keys": [list(k) for k in keys]}


def pop_in(duration=0.3):
    """Scale from nothing, a little past full size, then settle: an entrance."""
    return clip("PopIn", duration, [track("scale", [(0, 0), (duration * 0.7, 1.15), (duration, 1)])])
