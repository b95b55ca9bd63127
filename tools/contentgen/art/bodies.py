"""Physics bodies placed by size. The kit's body classes (boxStatic, boxDyn, boxDynX, the
sensors, circleHead) draw 20 x 20 art centred on their origin, so a placement's scale is the
body's size over 20."""

import math

from ..shared import place

UNIT = 20.0  # side of the art of the kit's body classes


def body(symbol, name, x, y, width=None, height=None, rotation=0.0, scale=None):
    """A body of `width` x `height` (or of its art's size times `scale`) centred on (x, y),
    turned by `rotation` degrees; coordinates to 2 decimals, scales to 4."""
    e = {"symbol": symbol, "name": name, "x": round(x, 2), "y": round(y, 2)}
    if width is not None:
        e["scaleX"] = round(width / UNIT, 4)
        e["scaleY"] = round(height / UNIT, 4)
    if scale is not None:
        e["scaleX"] = e["scaleY"] = scale
    if rotation:
        e["rotation"] = round(rotation, 2)
    return e


def limb(name, start, end, width, symbol="boxDynX"):
    """A box body from point `start` to point `end`, `width` thick."""
    (x0, y0), (x1, y1) = start, end
    length = math.hypot(x1 - x0, y1 - y0)
    angle = math.degrees(math.atan2(y1 - y0, x1 - x0))
    return body(symbol, name, (x0 + x1) / 2, (y0 + y1) / 2, length, width, angle)


def joint(name, x, y):
    """A joint clip (Joint1) at (x, y)."""
    return {"symbol": "Joint1", "name": name, "x": round(x, 2), "y": round(y, 2)}


def placed_at(symbol, name, x=0, y=0, **extra):
    """A symbol at (x, y) to 2 decimals, zero coordinates written too."""
    e = {"symbol": symbol, "name": name, "x": round(x, 2), "y": round(y, 2)}
    e.update(extra)
    return e


def sized(symbol, name, x, y, w, h, rotation=0):
    """A body of w x h centred on (x, y) as the arena levels write it: scales to 3 decimals,
    zero coordinates left out."""
    extra = {"rotation": rotation} if rotation else {}
    return place(symbol, name, x, y, scaleX=round(w / UNIT, 3), scaleY=round(h / UNIT, 3), **extra)
