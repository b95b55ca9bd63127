"""A driver seen through a car's side window, drawn by the figure kit: the dark inside of the
car, his shoulders and head at the wheel, a hand on the steering wheel, and the glass over him.

`window_with_driver` replaces a window's opaque glass in a side-view hull: the car's body below
the sill is painted again over his chest, so only what a window shows of a seated man shows.
"""

from ..art import figures

INSIDE = "#27303a"
GLASS = {"color": "#a8dadc", "alpha": 0.22}
FRAME = {"width": 1, "color": "#1d3557"}
WHEEL = "#16161a"


def _bounds(polygon):
    xs, ys = polygon[0::2], polygon[1::2]
    return min(xs), min(ys), max(xs), max(ys)


def _top_at(polygon, x):
    """The highest y of the polygon's edges over x (the window's top there)."""
    points = list(zip(polygon[0::2], polygon[1::2]))
    tops = []
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        if min(x0, x1) <= x <= max(x0, x1) and x0 != x1:
            tops.append(y0 + (y1 - y0) * (x - x0) / (x1 - x0))
    return min(tops)


def seated(look, x, sill, head_r, facing=-1, top=None):
    """A driver at x behind a window whose sill is at y `sill` (and its top at `top` over him),
    facing `facing` (-1: left): his chest and shoulders from below the sill, his head above
    (inside the window), his near arm to the steering wheel ahead of him. `look` is a
    people.Look (or any object with `person` and `top`)."""
    person = look.person
    chest = head_r * 2.3
    head_y = sill - head_r * 2.05
    if top is not None:
        head_y = max(head_y, top + head_r + 1.2)  # the crown a little under the roof
    # A low window shows less of him: the shoulders sink with the head.
    hip, shoulders = (x, sill + head_r * 0.2), (x, max(sill - head_r * 0.75, head_y + head_r * 1.5))
    neck_top = head_y + head_r * 0.9
    head = (x, head_y)
    wheel = (x + facing * head_r * 2.0, sill - head_r * 0.9 - 1)
    hand = (wheel[0] - facing * head_r * 0.2, wheel[1] - head_r * 0.35)
    sleeve = person.sleeves or look.top
    prims = figures.limb((x, shoulders[1]), (x, neck_top), head_r * 0.7, person.skin)          # the neck
    prims += figures.torso(hip, shoulders, chest, look.top, person)
    prims += [{"ellipse": [round(wheel[0] - head_r * 0.35, 2), round(wheel[1] - head_r * 0.9, 2),
                           round(head_r * 0.7, 2), round(head_r * 1.8, 2)],
               "stroke": {"width": max(1.0, round(head_r * 0.3, 2)), "color": WHEEL}}]
    prims += figures.limb((x + facing * head_r * 0.6, shoulders[1] + head_r * 0.2), hand, head_r * 0.55, sleeve)
    prims += figures.hand(hand, head_r * 0.6, person.hands or person.skin)
    prims += figures.head(head[0], head[1], head_r, person)
    return prims


def window_with_driver(window, look, paint, head_r, x=None, facing=-1):
    """The art of a side window with its driver: the inside, the driver, the body's paint again
    below the sill (over his chest, inside the window's width) and the glass with its frame.
    `window` is the polygon (its lowest y the sill); `x` where he sits (default its middle)."""
    left, top, right, sill = _bounds(window)
    x = (left + right) / 2 if x is None else x
    driver = seated(look, x, sill, head_r, facing, top=_top_at(window, x))
    # The chest's rounded foot under the sill (with its outline), painted over.
    half, below = head_r * 1.15 + 1.5, head_r * 1.35 + 1.5
    return ([{"polygon": window, "fill": INSIDE}] + driver +
            [{"rect": [round(x - half, 2), round(sill, 2), round(2 * half, 2), round(below, 2)], "fill": paint},
             {"polygon": window, "fill": GLASS, "stroke": FRAME}])
