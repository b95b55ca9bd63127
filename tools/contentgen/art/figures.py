"""The figure kit: the people of every picture drawn in one style, an outline round each part, a
face with eyes, brows and a mouth, hair or a hat, hands and shoes.

A person is told apart by `Person` (skin, hair and its cut, a hat, a moustache, a beard, glasses,
sleeves). The parts are drawn between stage points (`limb`, `hand`, `shoe`, `head`, `torso`), so
a cutscene, a level's picture and a rig draw them alike.

A rig's part is drawn in its bone's own frame (origin at the joint it hangs on, +x along the bone,
in pixels; a head about its centre), where the same art serves the drawn limb and the ragdoll's
body. A body's size is measured from its art without strokes, so every fill stays inside the
bone's rectangle and what reaches past it (the rounded joint ends, the hand, the toe, a brim) is
a stroke whose path lies inside: `part_looks` draws a rig's parts so.
"""

import math
from dataclasses import dataclass

INK = "#1b1b22"
EYE_WHITE = "#ffffff"
MOUTH = "#7a3b2e"

# The haircuts (as the talk portraits' cuts) and the hats.
CUTS = ("short", "parted", "bald", "long", "crew", "bun")
HATS = ("", "cap", "beanie", "fedora", "helmet", "top hat", "peaked cap")


@dataclass(frozen=True)
class Person:
    skin: str = "#e0b090"
    hair: str = "#3b2a1c"
    cut: str = "short"
    hat: str = ""            # one of HATS
    hat_colour: str = "#2b2b33"
    moustache: bool = False
    beard: bool = False
    beard_trim: bool = False  # the beard trimmed along the jaw, the mouth showing above it
    glasses: bool = False
    sleeves: str = ""        # the colour of long sleeves over the forearms; empty: bare forearms
    hands: str = ""          # gloves' colour; empty: the skin
    collar: str = ""         # a shirt's colour showing at the neck of a jacket; empty: none
    tie: str = ""
    tie_aside: float = 0.0   # the tie moved across the chest (a fraction of its half width, + to the torso's
    #                          right): a figure seen from the side wears it towards his front, clear of his near arm
    visor_up: bool = False   # a helmet's visor raised over the brow, the face open; else down over the eyes
    fedora_crown: float = 0.62  # a fedora's crown's half width at the brim (of the head's radius): a wide one
    #                             covers the hair over the head's top, so a small or dim figure's hat reads as a hat


def shade(colour, factor):
    """The colour darkened (factor < 1) or lightened (> 1)."""
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    mix = (lambda c: min(255, int(c * factor))) if factor <= 1 else (lambda c: int(c + (255 - c) * (factor - 1)))
    return "#%02x%02x%02x" % (mix(r), mix(g), mix(b))


def _n(value):
    return "%g" % round(value, 2)


def _line(points, width, colour):
    """A stroke through the points (round ends, round joins)."""
    (x0, y0), *rest = points
    path = "M %s %s" % (_n(x0), _n(y0)) + "".join(" L %s %s" % (_n(x), _n(y)) for x, y in rest)
    return {"path": path, "stroke": {"width": round(width, 2), "color": colour}}


def _dot(x, y, diameter, colour):
    """A round dot drawn by a stroke of a very short line: its path is a point."""
    return _line([(x - 0.01, y), (x + 0.01, y)], diameter, colour)


def _along(p0, p1, t, side=0.0):
    """The point at `t` along p0 -> p1, moved `side` pixels to its left-hand normal."""
    (x0, y0), (x1, y1) = p0, p1
    length = math.hypot(x1 - x0, y1 - y0) or 1
    nx, ny = -(y1 - y0) / length, (x1 - x0) / length
    return (x0 + (x1 - x0) * t + nx * side, y0 + (y1 - y0) * t + ny * side)


# ------------------------------------------------------------------------------- the parts

def limb(p0, p1, width, colour, outline=True):
    """A limb from joint p0 to joint p1, `width` thick, both ends rounded over the joints."""
    prims = [_line([p0, p1], width + 2, INK)] if outline else []
    return prims + [_line([p0, p1], width, colour)]


def hand(at, size, colour):
    """A hand at a forearm's end: a round fist with its outline and a knuckle line."""
    x, y = at
    return [_dot(x, y, size + 2, INK), _dot(x, y, size, colour),
            _line([(x - size * 0.3, y - size * 0.12), (x - 0.02, y - size * 0.12)], 0.6, shade(colour, 0.75))]


def shoe(heel, toe, height, colour):
    """A shoe from the heel to the toe, `height` thick, with a lighter sole."""
    prims = limb(heel, toe, height, colour)
    sole_side = -height * 0.3
    prims.append(_line([_along(heel, toe, 0.05, sole_side), _along(heel, toe, 0.95, sole_side)], 0.8,
                       shade(colour, 1.6)))
    return prims


def torso(p0, p1, width, colour, person=None, top=True):
    """A body part from p0 (the hip) to p1 (the shoulders or the waist); the upper part shows a
    collar and buttons, the lower a belt."""
    prims = limb(p0, p1, width, colour)
    half = width / 2
    if top:
        neck = _along(p0, p1, 0.97)
        if person and person.collar:
            prims.append(_line([_along(p0, p1, 0.98, -half * 0.45), _along(p0, p1, 0.72),
                                _along(p0, p1, 0.98, half * 0.45)], width * 0.22, person.collar))
        if person and person.tie:
            aside = half * person.tie_aside
            prims.append(_line([_along(p0, p1, 0.9, aside), _along(p0, p1, 0.45, aside)], max(1.2, width * 0.12),
                               person.tie))
        prims.append(_line([_along(p0, p1, 0.99, -half * 0.5), neck, _along(p0, p1, 0.99, half * 0.5)], 0.8,
                           shade(colour, 0.6)))
        for t in (0.3, 0.55):
            prims.append(_dot(*_along(p0, p1, t), 1.2, shade(colour, 0.6)))
    else:
        prims.append(_line([_along(p0, p1, 0.9, -half + 0.5), _along(p0, p1, 0.9, half - 0.5)], 1.6, "#2a1e16"))
        prims.append(_dot(*_along(p0, p1, 0.9), 1.4, "#c8a040"))
    return prims


def _hair_back(person, r, length=None):
    """Long hair: a lock down each side of the face, to `length` below the head's centre (the
    head's radius: inside its box), rising above the eyes; between the locks the chin and the neck
    show, so the hair never wraps under the face like a beard."""
    if person.hat == "helmet" or person.cut != "long":
        return []
    length = r * 0.98 if length is None else length
    top, width = -r * 0.6, r * 0.45
    return [{"roundRect": [_r(side), _r(top), _r(width), _r(length - top), _r(width / 2)], "fill": person.hair}
            for side in (-r * 0.98, r * 0.98 - width)]


def _hair_top(person, r):
    h = person.hair
    if person.hat in ("helmet", "beanie"):
        return []
    if person.cut == "bald":
        return [{"path": "M %s %s Q %s %s %s %s L %s %s Z" % (_n(-r * 0.98), _n(-r * 0.3), _n(-r), _n(r * 0.1),
                                                            _n(-r * 0.85), _n(r * 0.35), _n(-r * 0.75), _n(-r * 0.3)),
                 "fill": h},
                {"path": "M %s %s Q %s %s %s %s L %s %s Z" % (_n(r * 0.98), _n(-r * 0.3), _n(r), _n(r * 0.1),
                                                            _n(r * 0.85), _n(r * 0.35), _n(r * 0.75), _n(-r * 0.3)),
                 "fill": h}]
    if person.cut == "crew":
        return [{"path": "M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z" % (
            _n(-r * 0.97), _n(-r * 0.25), _n(-r * 0.9), _n(-r * 0.98), _n(0), _n(-r * 0.98), _n(r * 0.9),
            _n(-r * 0.98), _n(r * 0.97), _n(-r * 0.25), _n(0), _n(-r * 0.62), _n(-r * 0.97), _n(-r * 0.25)),
            "fill": h}]
    if person.cut == "parted":
        return [{"path": "M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z" % (
            _n(-r * 0.97), _n(-r * 0.05), _n(-r * 1.0), _n(-r * 0.98), _n(0), _n(-r * 0.98), _n(r * 1.0),
            _n(-r * 0.98), _n(r * 0.97), _n(-r * 0.05), _n(r * 0.8), _n(-r * 0.6), _n(r * 0.25), _n(-r * 0.62),
            _n(-r * 0.5), _n(-r * 0.45), _n(-r * 0.97), _n(-r * 0.05)), "fill": h},
            _line([(r * 0.25, -r * 0.95), (r * 0.2, -r * 0.65)], 0.6, shade(h, 0.6))]
    prims = [{"path": "M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z" % (
        _n(-r * 0.98), _n(-r * 0.1), _n(-r * 0.98), _n(-r * 0.98), _n(0), _n(-r * 0.98), _n(r * 0.98),
        _n(-r * 0.98), _n(r * 0.98), _n(-r * 0.1), _n(0), _n(-r * 0.75), _n(-r * 0.98), _n(-r * 0.1)), "fill": h}]
    if person.cut == "bun":
        prims.append(_dot(0, -r * 0.9, r * 0.7, h))
    return prims


def _hat(person, r):
    c = person.hat_colour
    if person.hat == "cap":
        return [{"path": "M %s %s Q %s %s %s %s Q %s %s %s %s Z" % (
            _n(-r * 0.97), _n(-r * 0.3), _n(-r * 0.95), _n(-r * 0.98), _n(0), _n(-r * 0.98), _n(r * 0.95),
            _n(-r * 0.98), _n(r * 0.97), _n(-r * 0.3)), "fill": c, "stroke": {"width": 0.8, "color": INK}},
            _line([(-r * 0.95, -r * 0.32), (r * 0.98, -r * 0.32)], 1.6, shade(c, 0.7)),
            _dot(0, -r * 0.75, r * 0.2, shade(c, 1.4))]
    if person.hat == "beanie":
        return [{"path": "M %s %s Q %s %s %s %s Q %s %s %s %s Z" % (
            _n(-r * 0.98), _n(-r * 0.25), _n(-r * 0.98), _n(-r * 0.98), _n(0), _n(-r * 0.98), _n(r * 0.98),
            _n(-r * 0.98), _n(r * 0.98), _n(-r * 0.25)), "fill": c, "stroke": {"width": 0.8, "color": INK}},
            _line([(-r * 0.95, -r * 0.35), (r * 0.95, -r * 0.35)], 1.8, shade(c, 0.75)),
            _dot(0, -r * 0.97, r * 0.35, shade(c, 1.3))]
    if person.hat == "fedora":
        # The crown inside the head's box, narrowing to its top and pinched in the middle (not the
        # top hat's straight, flat crown); the brim a stroke that reaches past it, curled up at
        # the middle.
        pts = lambda *v: tuple(_n(k * r) for k in v)
        w = person.fedora_crown / 0.62   # the crown's width against the kit's own
        dent = -0.62 - 0.5 * (w - 1)     # a wider crown is pinched less deep, over the hair
        brim = "M %s %s Q %s %s %s %s" % pts(-0.97, -0.4, 0, -0.58, 0.97, -0.4)
        return [{"path": brim, "stroke": {"width": 2.2, "color": INK}},
                {"path": brim, "stroke": {"width": 1.2, "color": c}},
                {"path": "M %s %s L %s %s Q %s %s %s %s L %s %s Z" % pts(-0.62 * w, -0.47, -0.5 * w, -0.97, 0, dent,
                                                                        0.5 * w, -0.97, 0.62 * w, -0.47),
                 "fill": c, "stroke": {"width": 0.8, "color": INK}},
                {"path": "M %s %s L %s %s L %s %s L %s %s Z" % pts(-0.595 * w, -0.6, 0.595 * w, -0.6, 0.62 * w, -0.48,
                                                                  -0.62 * w, -0.48),
                 "fill": shade(c, 0.55)}]
    if person.hat == "helmet" and person.visor_up:
        return _open_helmet(c, r)
    # The stories' tall hat with its brim and the officers' peaked cap with its visor and badge
    # stand on the head, above its box: no rig's part wears them.
    if person.hat == "top hat":
        return [{"rect": [_r(-r * 1.25), _r(-r * 1.25), _r(r * 2.5), _r(r * 0.375)], "fill": c, "stroke": {"width": 1, "color": INK}},
                {"rect": [_r(-r * 0.875), _r(-r * 2.25), _r(r * 1.75), _r(r)], "fill": c, "stroke": {"width": 1, "color": INK}}]
    if person.hat == "peaked cap":
        return [{"roundRect": [_r(-r * 1.25), _r(-r * 2), _r(r * 2.5), _r(r), _r(r * 0.375)], "fill": c,
                 "stroke": {"width": 1, "color": INK}},
                {"rect": [_r(-r * 1.125), _r(-r * 1.125), _r(r * 2.25), _r(r * 0.3125)], "fill": "#111418"},
                {"circle": [0, _r(-r * 1.625), _r(r * 0.225)], "fill": "#e8c050"}]
    if person.hat == "helmet":
        return [{"path": "M %s %s Q %s %s %s %s Q %s %s %s %s L %s %s L %s %s Z" % (
            _n(-r * 0.99), _n(r * 0.2), _n(-r * 0.99), _n(-r * 0.99), _n(0), _n(-r * 0.99), _n(r * 0.99),
            _n(-r * 0.99), _n(r * 0.99), _n(r * 0.2), _n(r * 0.7), _n(r * 0.2), _n(-r * 0.7), _n(r * 0.2)),
            "fill": c, "stroke": {"width": 0.8, "color": INK}},
            {"roundRect": [_r(-r * 0.75), _r(-r * 0.45), _r(r * 1.5), _r(r * 0.5), _r(r * 0.2)], "fill": "#1d2a36",
             "stroke": {"width": 0.6, "color": INK}},
            _line([(-r * 0.5, -r * 0.32), (r * 0.1, -r * 0.32)], 0.7, "#8fb0c8"),
            _line([(-r * 0.8, -r * 0.7), (r * 0.8, -r * 0.7)], 0.9, shade(c, 1.5))]
    return []


def _open_helmet(c, r):
    """An open-faced helmet, as a dossier photo shows a rider's: the shell round the head down to
    the jaw, open from the brow to the chin, and the visor raised on the forehead above the brows.
    Every fill stays inside the head's box."""
    pts = lambda *v: tuple(_n(k * r) for k in v)
    shell = "M %s %s Q %s %s %s %s Q %s %s %s %s L %s %s Q %s %s %s %s Q %s %s %s %s Z" % pts(
        -0.99, 0.55, -0.99, -0.99, 0, -0.99, 0.99, -0.99, 0.99, 0.55,
        0.74, 0.55, 0.8, -0.52, 0, -0.54, -0.8, -0.52, -0.74, 0.55)
    visor = "M %s %s Q %s %s %s %s L %s %s Q %s %s %s %s Z" % pts(
        -0.72, -0.5, 0, -0.7, 0.72, -0.5, 0.68, -0.74, 0, -0.94, -0.68, -0.74)
    return [{"path": shell, "fill": c, "stroke": {"width": 0.8, "color": INK}},
            {"path": "M %s %s Q %s %s %s %s Q %s %s %s %s" % pts(0.74, 0.55, 0.8, -0.52, 0, -0.54, -0.8, -0.52,
                                                               -0.74, 0.55),
             "stroke": {"width": round(max(0.6, r * 0.12), 2), "color": "#1d1d22"}},          # the padded rim
            {"path": visor, "fill": "#1d2a36", "stroke": {"width": 0.6, "color": INK}},
            _line([(-0.45 * r, -0.8 * r), (0.15 * r, -0.86 * r)], 0.7, "#8fb0c8"),               # its shine
            _line([(-0.85 * r, -0.1 * r), (-0.8 * r, -0.55 * r)], 0.9, shade(c, 1.5))]          # the shell's


def _r(value):
    return round(value, 2)


def _crossed_eyes(s):
    """A cross over each eye of a face at the scale s (its radius / 9): a dead man's eyes."""
    lid = max(0.6, 0.8 * s)
    prims = []
    for cx in (-3.0 * s, 3.0 * s):
        prims += [_line([(cx - 1.3 * s, -2.5 * s), (cx + 1.3 * s, -0.3 * s)], lid, INK),
                  _line([(cx - 1.3 * s, -0.3 * s), (cx + 1.3 * s, -2.5 * s)], lid, INK)]
    return prims


def dead_eyes(r, x=0, y=0):
    """The dead face's crossed-out eyes alone, of a head of radius r about (x, y): where the eyes
    show through something over the face (a mask's slit)."""
    return shifted(_crossed_eyes(r / 9.0), x, y)


def _face(person, r, ring=True, mouth=None, eyes=None):
    """Brows, eyes, a nose and a mouth (`mouth`: "shut", "open" or "slack" instead of the smile;
    `eyes`: "shut" lids or "dead" crosses instead of open eyes), with the head's outline when
    `ring`. A dead face (`eyes` "dead") hangs its mouth slack unless `mouth` says otherwise."""
    skin = person.skin
    s = r / 9.0
    brow = shade(person.hair, 0.8) if person.cut != "bald" else shade(skin, 0.55)
    visor = person.hat == "helmet" and not person.visor_up
    prims = [{"circle": [0, 0, _r(r - 0.5)], "stroke": {"width": 1, "color": INK}}] if ring else []
    if eyes == "dead" and mouth is None:
        mouth = "slack"
    if not visor and eyes in ("shut", "dead"):
        lid = max(0.6, 0.8 * s)
        prims += [_line([(-4.6 * s, -2.6 * s), (-1.6 * s, -2.9 * s)], max(0.6, 0.9 * s), brow),   # brows, lowered
                  _line([(1.6 * s, -2.9 * s), (4.6 * s, -2.6 * s)], max(0.6, 0.9 * s), brow)]
        if eyes == "dead":
            prims += _crossed_eyes(s)
        for cx in (-3.0 * s, 3.0 * s):
            if eyes != "dead":   # a closed lid
                prims.append({"path": "M %s %s Q %s %s %s %s" % (_n(cx - 1.4 * s), _n(-1.6 * s), _n(cx), _n(-0.6 * s),
                                                               _n(cx + 1.4 * s), _n(-1.6 * s)),
                              "stroke": {"width": round(lid, 2), "color": INK}})
    elif not visor:
        prims += [
            _line([(-4.6 * s, -2.9 * s), (-1.6 * s, -3.3 * s)], max(0.6, 0.9 * s), brow),   # brows
            _line([(1.6 * s, -3.3 * s), (4.6 * s, -2.9 * s)], max(0.6, 0.9 * s), brow),
            {"ellipse": [_r(-4.5 * s), _r(-2.4 * s), _r(2.8 * s), _r(2.0 * s)], "fill": EYE_WHITE},  # eyes
            {"ellipse": [_r(1.7 * s), _r(-2.4 * s), _r(2.8 * s), _r(2.0 * s)], "fill": EYE_WHITE},
            {"circle": [_r(-3.0 * s), _r(-1.4 * s), _r(0.75 * s)], "fill": INK},
            {"circle": [_r(3.0 * s), _r(-1.4 * s), _r(0.75 * s)], "fill": INK},
        ]
    else:
        prims += [{"circle": [_r(-3.0 * s), _r(1.0 * s), _r(0.7 * s)], "fill": INK},
                  {"circle": [_r(3.0 * s), _r(1.0 * s), _r(0.7 * s)], "fill": INK}]
    prims.append(_line([(0, -0.6 * s), (-0.9 * s, 2.0 * s), (0.6 * s, 2.3 * s)], max(0.5, 0.7 * s), shade(skin, 0.7)))
    if mouth == "shut":
        prims.append({"rect": [_r(-2.5 * s), _r(3.8 * s), _r(5 * s), _r(1.2 * s)], "fill": MOUTH})
    elif mouth == "open":
        prims.append({"ellipse": [_r(-2.5 * s), _r(2.5 * s), _r(5 * s), _r(3.6 * s)], "fill": "#4a1a1a"})
    elif mouth == "slack":   # a dead man's mouth: a little open, drooping
        prims.append({"ellipse": [_r(-1.6 * s), _r(3.6 * s), _r(3.2 * s), _r(2.2 * s)], "fill": "#4a1a1a"})
    else:
        prims.append({"path": "M %s %s Q %s %s %s %s" % (_n(-2.4 * s), _n(4.2 * s), _n(0), _n(5.6 * s), _n(2.4 * s),
                                                       _n(4.2 * s)),
                      "stroke": {"width": round(max(0.6, 0.9 * s), 2), "color": MOUTH}})
    if person.moustache:
        prims.append(_line([(-2.6 * s, 3.4 * s), (0, 2.9 * s), (2.6 * s, 3.4 * s)], max(0.8, 1.1 * s), person.hair))
    if person.beard and person.beard_trim:
        # Along the jaw from ear to ear, its upper edge under the mouth, as his photo shows it.
        prims.append({"path": "M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z" % tuple(
            _n(k * r) for k in (-0.95, -0.1, -0.9, 0.96, 0, 0.97, 0.9, 0.96, 0.95, -0.1, 0.6, 0.68, 0, 0.66,
                                -0.6, 0.68, -0.95, -0.1)),
            "fill": person.hair})
    elif person.beard:
        prims.append({"path": "M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z" % (
            _n(-r * 0.92), _n(r * 0.1), _n(-r * 0.8), _n(r * 0.92), _n(0), _n(r * 0.96), _n(r * 0.8), _n(r * 0.92),
            _n(r * 0.92), _n(r * 0.1), _n(0), _n(r * 0.75), _n(-r * 0.92), _n(r * 0.1)), "fill": person.hair})
    if person.glasses:
        frame = {"width": round(max(0.5, 0.6 * s), 2), "color": "#2b2b2b"}
        prims += [{"circle": [_r(-3.0 * s), _r(-1.4 * s), _r(2.1 * s)], "stroke": frame},
                  {"circle": [_r(3.0 * s), _r(-1.4 * s), _r(2.1 * s)], "stroke": frame},
                  _line([(-0.9 * s, -1.6 * s), (0.9 * s, -1.6 * s)], frame["width"], "#2b2b2b")]
    return prims


def head_parts(person, r, eyes=None, mouth=None):
    """A head of radius r about (0, 0), facing the viewer, without the skin's disc itself (the
    head's body draws it): hair behind, the outline, the face, hair over it, the hat. Every fill
    stays inside the head's box. `eyes` "dead": the face of a dead man."""
    return _hair_back(person, r) + _face(person, r, mouth=mouth, eyes=eyes) + _hair_top(person, r) + _hat(person, r)


def face(person, r, mouth=None, eyes=None):
    """The face alone of a head of radius r about (0, 0), facing the viewer: brows, eyes, a nose
    and a mouth (as `head` draws them), for a head whose hair is drawn otherwise."""
    return _face(person, r, ring=False, mouth=mouth, eyes=eyes)


def head(cx, cy, r, person, mouth=None, hair_length=None, eyes=None, turn=0):
    """A whole head at (cx, cy): long hair behind (down to `hair_length` below the centre), the
    outlined skin, the face, the hair over it and the hat; `turn` degrees turns it about its
    centre (the crown to the right for positive turns), so a lying or leaning man's face lies
    with his head."""
    prims = _hair_back(person, r, hair_length) + [{"circle": [0, 0, _r(r)], "fill": person.skin,
                                                  "stroke": {"width": 1, "color": INK}}]
    prims += _face(person, r, ring=False, mouth=mouth, eyes=eyes) + _hair_top(person, r) + _hat(person, r)
    if turn:
        prims = turned(prims, turn)
    return [_shift(p, cx, cy) for p in prims]


def hand_disc(x, y, r, colour):
    """A small hand as one outlined disc (a figure seen from afar)."""
    return {"circle": [_r(x), _r(y), _r(r)], "fill": colour, "stroke": {"width": 0.8, "color": INK}}


def _shift(prim, dx, dy):
    """The primitive moved by (dx, dy)."""
    if not dx and not dy:
        return prim
    out = dict(prim)
    for key in ("rect", "ellipse", "roundRect", "circle"):
        if key in out:
            x, y, *rest = out[key]
            out[key] = [_r(x + dx), _r(y + dy), *rest]
    if "polygon" in out:
        out["polygon"] = [_r(v + (dx if i % 2 == 0 else dy)) for i, v in enumerate(out["polygon"])]
    if "path" in out:
        words, k = [], 0
        for token in out["path"].split():
            if token.isalpha():
                words.append(token)
                k = 0
                continue
            words.append(_n(float(token) + (dx if k % 2 == 0 else dy)))
            k += 1
        out["path"] = " ".join(words)
    return out


def shifted(prims, dx, dy):
    return [_shift(p, dx, dy) for p in prims]


def _turn_point(x, y, c, s, about):
    ax, ay = about
    return (ax + (x - ax) * c - (y - ay) * s, ay + (x - ax) * s + (y - ay) * c)


def _ellipse_path(cx, cy, rx, ry):
    """An ellipse as a closed path of eight quadratic arcs (within 0.3 % of its outline)."""
    k = 1 / math.cos(math.pi / 8)
    pts = [(cx + rx * math.cos(i * math.pi / 4), cy + ry * math.sin(i * math.pi / 4)) for i in range(9)]
    ctl = [(cx + rx * k * math.cos((i + 0.5) * math.pi / 4), cy + ry * k * math.sin((i + 0.5) * math.pi / 4))
           for i in range(8)]
    return "M %s %s" % (_n(pts[0][0]), _n(pts[0][1])) + "".join(
        " Q %s %s %s %s" % (_n(ctl[i][0]), _n(ctl[i][1]), _n(pts[i + 1][0]), _n(pts[i + 1][1])) for i in range(8)) + " Z"


def _as_path(prim):
    """A rect, round rect or ellipse as the same shape drawn by a path (a turnable outline)."""
    out = {k: v for k, v in prim.items() if k not in ("rect", "roundRect", "ellipse")}
    if "rect" in prim:
        x, y, w, h = prim["rect"]
        out["polygon"] = [x, y, x + w, y, x + w, y + h, x, y + h]
    elif "ellipse" in prim:
        x, y, w, h = prim["ellipse"]
        out["path"] = _ellipse_path(x + w / 2, y + h / 2, w / 2, h / 2)
    elif "roundRect" in prim:
        x, y, w, h, rad = prim["roundRect"]
        rad = min(rad, w / 2, h / 2)
        out["path"] = ("M %s %s L %s %s Q %s %s %s %s L %s %s Q %s %s %s %s L %s %s Q %s %s %s %s L %s %s "
                       "Q %s %s %s %s Z") % tuple(_n(v) for v in (
            x + rad, y, x + w - rad, y, x + w, y, x + w, y + rad, x + w, y + h - rad, x + w, y + h, x + w - rad, y + h,
            x + rad, y + h, x, y + h, x, y + h - rad, x, y + rad, x, y, x + rad, y))
    return out


def turned(prims, degrees, about=(0, 0)):
    """The primitives turned by `degrees` (clockwise on screen) about the point `about`: circles
    move, rectangles and ellipses become the polygons and paths of their turned outlines."""
    if not degrees:
        return list(prims)
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    out = []
    for prim in prims:
        prim = _as_path(prim) if any(k in prim for k in ("rect", "roundRect", "ellipse")) else dict(prim)
        if "circle" in prim:
            x, y, r = prim["circle"]
            x, y = _turn_point(x, y, c, s, about)
            prim["circle"] = [_r(x), _r(y), r]
        if "polygon" in prim:
            v = prim["polygon"]
            pts = [_turn_point(v[i], v[i + 1], c, s, about) for i in range(0, len(v), 2)]
            prim["polygon"] = [_r(q) for pt in pts for q in pt]
        if "path" in prim:
            words, coords = [], []
            for token in prim["path"].split():
                if token.isalpha():
                    words.append(token)
                else:
                    coords.append(float(token))
                    if len(coords) == 2:
                        x, y = _turn_point(coords[0], coords[1], c, s, about)
                        words += [_n(x), _n(y)]
                        coords = []
            prim["path"] = " ".join(words)
        out.append(prim)
    return out


# --------------------------------------------------------------------- posed figures and grips

def reach(start, target, first, second, bend=1):
    """Where the middle joint (an elbow, a knee) of a two-bone limb from `start` stands when its
    end reaches `target` (or as near as the bones' lengths allow): the limb bends to the left of
    start -> target for `bend` 1, to the right for -1."""
    (x0, y0), (x1, y1) = start, target
    d = math.hypot(x1 - x0, y1 - y0) or 1e-6
    d_clamped = max(abs(first - second) + 1e-6, min(first + second - 1e-6, d))
    along = (first * first - second * second + d_clamped * d_clamped) / (2 * d_clamped)
    up = math.sqrt(max(0.0, first * first - along * along))
    ux, uy = (x1 - x0) / d, (y1 - y0) / d
    return (x0 + ux * along + uy * up * bend, y0 + uy * along - ux * up * bend)


def _towards(start, via, length):
    """The point `length` from `start` in the direction of `via`."""
    (x0, y0), (x1, y1) = start, via
    d = math.hypot(x1 - x0, y1 - y0) or 1e-6
    return (x0 + (x1 - x0) / d * length, y0 + (y1 - y0) / d * length)


def fist(at, size, colour, along, back=None):
    """A hand closed on something held (a handlebar, a grip, a rope) whose axis runs `along`
    degrees through `at`: the fist spans the bar, two finger creases across it and the thumb
    wrapped over it, all on the side towards `back` (the wrist; by default the axis's left)."""
    a = math.radians(along)
    ux, uy = math.cos(a), math.sin(a)
    nx, ny = -uy, ux
    if back is not None and (back[0] - at[0]) * nx + (back[1] - at[1]) * ny < 0:
        nx, ny = -nx, -ny
    span, reach = size * 0.22, size * 0.38
    ends = [(at[0] - ux * span, at[1] - uy * span), (at[0] + ux * span, at[1] + uy * span)]
    crease = shade(colour, 0.7)
    prims = [_line(ends, size + 2, INK), _line(ends, size, colour)]
    for t in (-0.5, 0.5):
        cx, cy = at[0] + ux * span * t * 2, at[1] + uy * span * t * 2
        prims.append(_line([(cx + nx * reach * 0.2, cy + ny * reach * 0.2), (cx + nx * reach, cy + ny * reach)], 0.6,
                           crease))
    prims.append(_line([(at[0] + nx * reach * 0.9 - ux * span * 1.2, at[1] + ny * reach * 0.9 - uy * span * 1.2),
                        (at[0] + nx * reach * 0.3 + ux * span * 0.6, at[1] + ny * reach * 0.3 + uy * span * 0.6)], 0.9,
                       crease))
    return prims


def near_forearm(elbow, wrist, width, sleeve, cuff=""):
    """A forearm seen close, as the player sees his own: from `elbow` (beyond the picture's edge,
    so the arm runs out of it) to `wrist`, `width` thick in its sleeve, a fold across the sleeve
    and a cuff at the wrist when `cuff` names its colour. A `fist` is drawn over the wrist's end."""
    prims = limb(elbow, wrist, width, sleeve)
    prims.append(_line([_along(elbow, wrist, 0.55, -width / 2 + 1), _along(elbow, wrist, 0.58, width / 2 - 1)], 0.8,
                       shade(sleeve, 0.6)))
    if cuff:
        prims += limb(_towards(wrist, elbow, width * 0.35), wrist, width * 0.9, cuff)
    return prims


def pointing_finger(knuckle, tip, width, colour):
    """A stretched forefinger from its `knuckle` to its `tip`, `width` thick: outlined as a limb,
    two joint creases across it and the nail near the tip (on its top when the finger points right)."""
    prims = limb(knuckle, tip, width, colour)
    crease = shade(colour, 0.7)
    half = width / 2 - 0.6
    for t in (0.4, 0.72):
        prims.append(_line([_along(knuckle, tip, t, -half), _along(knuckle, tip, t + 0.015, half)], 0.7, crease))
    nail = [_along(knuckle, tip, 0.84, -half * 0.5), _along(knuckle, tip, 0.97, -half * 0.5)]
    prims.append(_line(nail, width * 0.4, shade(colour, 1.35)))
    return prims


def pointing_fist(knuckle, size, colour, turn=0):
    """A hand seen close from the side, its forefinger stretched from `knuckle` (drawn over it by
    `pointing_finger`) and the rest closed, `size` high: the back of the hand behind the knuckle,
    the three curled fingers stacked under the forefinger at its front and the thumb laid over
    them, each outlined. Drawn pointing right (+x), turned `turn` degrees about the knuckle."""
    kx, ky = knuckle
    at = lambda fx, fy: (kx + fx * size, ky + fy * size)
    crease = shade(colour, 0.7)
    prims = limb(at(-1.0, 0.25), at(-0.45, 0.25), size, colour)
    prims.append(_line([at(-0.7, 0.02), at(-0.6, 0.0)], 0.8, crease))                       # a knuckle
    for row in range(3):
        y = 0.25 + row * 0.19
        prims += limb(at(-0.42, y), at(-0.05 - row * 0.05, y), size * 0.23, colour)
    prims += limb(at(-0.72, 0.09), at(-0.3, 0.24), size * 0.24, colour)                      # the thumb
    prims.append(_line([at(-0.36, 0.21), at(-0.3, 0.23)], size * 0.1, shade(colour, 1.35)))  # its nail
    return turned(prims, turn, about=knuckle)


@dataclass(frozen=True)
class Build:
    """The sizes of a figure in pixels, its soles on y 0 when it stands straight: the level
    figures' build (head centre 110 above the soles). `scaled` gives a smaller or larger man."""
    hip: float = 52
    thigh: float = 26
    shin: float = 24
    back: float = 42          # hips to the shoulder line
    neck: float = 16          # the shoulder line to the head's centre
    head: float = 11
    upper_arm: float = 21
    forearm: float = 19
    shoulder: float = 11      # from the spine to each shoulder joint
    hip_side: float = 5.5     # from the spine to each hip joint
    torso: float = 26         # the torso's width
    arm: float = 7
    leg: float = 9
    shoe: float = 10

    def scaled(self, k):
        return Build(**{name: value * k for name, value in self.__dict__.items()})


@dataclass
class Posed:
    """A posed figure: `back` the body, `hands` the hands (drawn over anything they hold, which a
    caller puts between), `points` its joints and ends by name ("head", "neck", "hip",
    "shoulderL", "elbowL", "handL", "hipL", "kneeL", "footL", ... and "R")."""
    back: list
    hands: list
    points: dict

    @property
    def prims(self):
        return self.back + self.hands


def _direction(degrees):
    a = math.radians(degrees)
    return math.cos(a), math.sin(a)


def _limb(root, angle, bend, target, first, second, side):
    """(middle joint, end) of a two-bone limb from `root`: reaching `target`, bending to `side`,
    or laid out by its upper bone's screen angle and its bend at the middle joint."""
    if target is not None:
        mid = reach(root, target, first, second, side)
        return mid, _towards(mid, target, second)
    d = _direction(angle)
    mid = (root[0] + d[0] * first, root[1] + d[1] * first)
    d = _direction(angle + bend)
    return mid, (mid[0] + d[0] * second, mid[1] + d[1] * second)


def posed(person, shirt, pants, build=Build(), at=(0, 0), lean=0.0, arms=((100, 0), (80, 0)), hands=(None, None),
          elbows=(1, -1), legs=((95, 0), (85, 0)), feet=(None, None), knees=(-1, 1), toes=(-1, 1),
          grips=(None, None), far=(), shoes="#222222", eyes=None, mouth=None, head_turn=None, hair_length=None,
          under_head=(), shoulder_drop=3.0):
    """A person in a pose, drawn by the kit: the hips at `at` (by default standing on y 0), the
    torso leaning `lean` degrees (its top to the right for positive), each arm (left, right) and
    leg given by its upper bone's screen angle (90: straight down) and its bend at the elbow or the
    knee (degrees, clockwise), or reaching a point (`hands`, `feet`), bending to the side `elbows`
    and `knees` give (1: the joint to the left of the limb's line, -1 to the right). A hand whose
    `grips` names the axis (degrees) of what it holds closes on it as a fist; a foot points its toe
    to `toes` (-1 left, 1 right). `far` names the limbs ("armL", "legR", ...) behind the torso
    (a figure seen from the side); `under_head` the arms drawn over the torso but under the head,
    their hands over it (arms raised past the head, seen from the front). `eyes` "dead" draws the
    dead face. The head turns with the torso (`head_turn` overrides). The shoulder joints sit
    `shoulder_drop` below the shoulder line (lower for a short-necked figure, whose arms' tops would
    rise to the chin)."""
    b = build
    hip = (at[0], at[1] - b.hip) if at == (0, 0) else at
    up = _direction(lean - 90)
    side = (-up[1], up[0])  # to the figure's right (screen +x when upright)
    neck = (hip[0] + up[0] * b.back, hip[1] + up[1] * b.back)
    head_at = (neck[0] + up[0] * b.neck, neck[1] + up[1] * b.neck)
    pts = {"hip": hip, "neck": neck, "head": head_at}
    limbs = {}
    for key, sign, (angle, bend), target, elbow in (("L", -1, arms[0], hands[0], elbows[0]),
                                                     ("R", 1, arms[1], hands[1], elbows[1])):
        shoulder = (neck[0] + side[0] * sign * b.shoulder - up[0] * shoulder_drop,
                    neck[1] + side[1] * sign * b.shoulder - up[1] * shoulder_drop)
        mid, end = _limb(shoulder, angle, bend, target, b.upper_arm, b.forearm, elbow)
        pts.update({"shoulder" + key: shoulder, "elbow" + key: mid, "hand" + key: end})
        limbs["arm" + key] = (shoulder, mid, end)
    for key, sign, (angle, bend), target, knee in (("L", -1, legs[0], feet[0], knees[0]),
                                                    ("R", 1, legs[1], feet[1], knees[1])):
        joint = (hip[0] + side[0] * sign * b.hip_side, hip[1] + side[1] * sign * b.hip_side)
        mid, end = _limb(joint, angle, bend, target, b.thigh, b.shin, knee)
        pts.update({"hip" + key: joint, "knee" + key: mid, "foot" + key: end})
        limbs["leg" + key] = (joint, mid, end)

    def leg(key, toe):
        joint, mid, end = limbs["leg" + key]
        shin_dir = math.atan2(end[1] - mid[1], end[0] - mid[0])
        # The sole lies across the shin's end, the toe pointing to `toe` side of the shin.
        across = shin_dir - toe * math.pi / 2
        heel = (end[0] - math.cos(across) * b.shoe * 0.25, end[1] - math.sin(across) * b.shoe * 0.25)
        tip = (end[0] + math.cos(across) * b.shoe * 0.75, end[1] + math.sin(across) * b.shoe * 0.75)
        return limb(joint, mid, b.leg, pants) + limb(mid, end, b.leg, pants) + shoe(heel, tip, b.leg * 0.45, shoes)

    def arm(key):
        shoulder, mid, end = limbs["arm" + key]
        prims = limb(shoulder, mid, b.arm, shirt) + limb(mid, end, b.arm * 0.92, person.sleeves or shirt)
        return prims

    def hand_of(key, grip):
        colour = person.hands or person.skin
        end = pts["hand" + key]
        if grip is not None:
            return fist(end, b.arm * 1.2, colour, grip, back=pts["elbow" + key])
        return hand(end, b.arm * 1.05 + 0.8, colour)

    back, front = [], []
    for key, toe in (("L", toes[0]), ("R", toes[1])):
        (back if "leg" + key in far else front).extend(leg(key, toe))
    for key in ("L", "R"):
        if "arm" + key in far:
            back.extend(arm(key))
    hands_back = [p for key, g in (("L", grips[0]), ("R", grips[1])) if "arm" + key in far for p in hand_of(key, g)]
    body = back + hands_back + front
    body += limb(hip, _along(hip, neck, 0.12), b.torso * 0.9, pants)          # the seat of the trousers
    body += torso(_along(hip, neck, 0.08), neck, b.torso, shirt, person)
    for key in ("L", "R"):
        if "arm" + key in under_head and "arm" + key not in far:
            body.extend(arm(key))
    body += limb(neck, _along(neck, head_at, 0.5), b.head * 0.6, person.skin)  # the neck
    turn = lean if head_turn is None else head_turn
    body += head(head_at[0], head_at[1], b.head, person, mouth=mouth, eyes=eyes, turn=turn, hair_length=hair_length)
    for key in ("L", "R"):
        if "arm" + key not in far and "arm" + key not in under_head:
            body.extend(arm(key))
    hands_front = [p for key, g in (("L", grips[0]), ("R", grips[1])) if "arm" + key not in far for p in hand_of(key, g)]
    return Posed(body, hands_front, pts)


# ------------------------------------------------------------------------------- the rigs

# Paths and dots of a rig's part stay this far inside its bone's rectangle.
_INSET = 0.05


def rig_person(source):
    """The person a rig source's `look` describes; colour values may name the rig's colours. A
    look `{"person": NAME}` is that named person's look in the people table (art/people)."""
    colours = source["colors"]
    look = {k: v for k, v in source["look"].items() if k not in ("fallsDead", "holds", "farLeg")}
    if "person" in look:
        from .people import rig_look  # the table dresses its people with this module's Person
        look = dict(rig_look(look.pop("person")), **look)
    for key in ("hair", "hat_colour", "sleeves", "hands", "collar", "tie", "skin"):
        if key in look:
            look[key] = colours.get(look[key], look[key])
    look.setdefault("skin", colours.get("skin", "#e0b090"))
    return Person(**look)


def rig_roles(source):
    """Each bone of a rig's skeleton by what it is: "torso" (the root and the bones up to the one
    the head sits on), "upperArm", "forearm", "thigh", "shin" ("shodShin" without a foot bone),
    "foot", or "tool" (what a hand holds: a brush, a roller). An arm hangs near the top of the bone the head sits on, a leg
    at the foot of the torso; a leg without a foot bone wears its shoe on the shin."""
    skeleton = source["skeleton"]
    joints = {j["instance"]: j for j in source["joints"]}
    bones = [skeleton["root"]] + skeleton.get("bones", [])
    parent = {}
    for bone in bones[1:]:
        joint = joints.get(bone.get("joint"), {})
        parent[bone["body"]] = bone.get("parent") or (
            joint.get("target2Name") if joint.get("target1Name") == bone["body"] else joint.get("target1Name"))
    torso, bone = set(), skeleton["head"]["on"]
    while bone and bone not in torso:  # from the neck down to the root
        torso.add(bone)
        bone = parent.get(bone)
    roles = {b: "torso" for b in torso}
    for bone in bones[1:]:
        body = bone["body"]
        if body in roles:
            continue
        up = parent[body]
        if up in torso:
            arm = up == skeleton["head"]["on"] and bone.get("at", 1) > 0.5
            roles[body] = "upperArm" if arm else "thigh"
        else:
            roles[body] = {"upperArm": "forearm", "thigh": "shin", "shin": "foot"}.get(roles.get(up), "tool")
    shod = {parent[b] for b, role in roles.items() if role == "foot"}
    for body, role in roles.items():
        if role == "shin" and body not in shod:
            roles[body] = "shodShin"
    return roles


def _part(role, length, width, colour, person, is_neck, holds=False):
    """The named elements of one bone's art in its own frame."""
    p0, p1 = (_INSET, 0), (length - _INSET, 0)
    if role == "torso":
        return [{"art": torso(p0, p1, width - 2 * _INSET, colour, person, top=is_neck)}]
    if role == "forearm":
        prims = limb(p0, p1, width, colour)
        if person.sleeves:
            prims.append(_line([p0, (length * 0.62, 0)], width, person.sleeves))
            prims.append(_line([(length * 0.62, -width / 2 + _INSET), (length * 0.62, width / 2 - _INSET)], 0.8,
                               shade(person.sleeves, 0.6)))
        size = width * 1.05 + 0.8
        colour = person.hands or person.skin
        # A hand that holds something (a tool, a handlebar, a phone) closes on it across the arm.
        art = fist(p1, size, colour, 90, back=p0) if holds else hand(p1, size, colour)
        return [{"art": prims}, {"name": "hand", "art": art}]
    if role == "foot":
        return [{"name": "shoe", "art": shoe(p0, p1, width, colour)}]
    if role == "shodShin":
        # Across the shin's end, its sole line (drawn toward the heel's left) inside the bone.
        half, height = width / 2 - _INSET, width * 0.9
        x = length - _INSET - height * 0.3
        return [{"art": limb(p0, p1, width, colour)},
                {"name": "shoe", "art": shoe((x, -half), (x, half), height, "#2a2026")}]
    if role == "tool":
        return [{"art": [_line([p0, p1], 1, shade(colour, 0.6))]}]
    return [{"art": limb(p0, p1, width, colour)}]


def _far_twin(role, bone, colour, person, lift):
    """The far leg's part behind a one-legged rig's leg bone, for a man seen side-on: the same
    part in a darker shade (a shoe keeps its colour), drawn `lift` pixels up the screen from the
    bone as the rig lays it (its angle is the bone's own), so it and its shoe show above the near
    leg. Its shoe is named `farShoe`: the bone's one `shoe` stays the near one. Its paths stay in
    the bone's rectangle: a lift along the bone shortens the twin by as much."""
    a = math.radians(bone["angle"])
    dx, dy = -lift * math.sin(a), -lift * math.cos(a)
    worn = colour if role == "foot" else shade(colour, 0.72)
    if role == "foot":  # beside the near shoe as well, towards its toe: a lift along the foot hides it
        dy -= bone["width"] / 6
    twin = _part(role, bone["length"] - abs(dx), bone["width"], worn, person, False)
    return [dict(e, art=shifted(e["art"], max(dx, 0), dy), **({"name": "farShoe"} if e.get("name") == "shoe" else {}))
            for e in twin]


def holding_forearms(source):
    """The forearms of a rig that hold something: a tool hangs on it, a closing joint or an anchor
    stands on it, a drawing's prop or a child follows it, or its look names it in `holds`."""
    skeleton = source["skeleton"]
    roles = rig_roles(source)
    bones = skeleton.get("bones", [])
    held = {b.get("parent") for b in bones if roles.get(b["body"]) == "tool"}
    joints = {j["instance"]: j for j in source["joints"]}
    for bone in bones:
        if roles.get(bone["body"]) == "tool":
            joint = joints.get(bone.get("joint"), {})
            held |= {joint.get("target1Name"), joint.get("target2Name")}
    for ends in skeleton.get("closing", {}).values():
        held |= {end.get("on") for end in ends}
    held |= {anchor.get("on") for anchor in skeleton.get("anchors", {}).values()}
    for animation in source.get("animations") or []:
        held |= {prop.get("follows") for prop in animation.get("props", [])}
    held |= {child.get("follows") for child in source.get("children", [])}
    held |= set(source.get("look", {}).get("holds", []))   # what else the rig's drawing shows held
    return {b for b in held if roles.get(b) == "forearm"}


def part_looks(source):
    """The kit's art of every bone and the head of a rig source, `<prefix>Look_<part>`, each a
    Sprite drawn in the part's own frame."""
    person = rig_person(source)
    colours, paint = source["colors"], source["paint"]
    skeleton = source["skeleton"]
    roles = rig_roles(source)
    holding = holding_forearms(source)
    far_lift = source["look"].get("farLeg", 0)
    looks = {}
    for bone in [skeleton["root"]] + skeleton.get("bones", []):
        body = bone["body"]
        colour = colours.get(paint.get(body), "#888888")
        elements = _part(roles[body], bone["length"], bone["width"], colour, person, body == skeleton["head"]["on"],
                         holds=body in holding)
        if far_lift and roles[body] in ("thigh", "shin", "shodShin", "foot"):
            elements = _far_twin(roles[body], bone, colour, person, far_lift) + elements
        looks[source["prefix"] + "Look_" + body] = {"base": "Sprite", "elements": elements}
    r = skeleton["head"]["radius"]
    head_look = source["prefix"] + "Look_" + skeleton["head"]["body"]
    looks[head_look] = {"base": "Sprite", "elements": [{"name": "face", "art": head_parts(person, r - _INSET)}]}
    if source["look"].get("fallsDead"):   # the ragdoll's head: the face of a dead man
        looks[head_look + "Dead"] = {"base": "Sprite", "elements": [
            {"name": "face", "art": head_parts(person, r - _INSET, eyes="dead")}]}
    return looks


# ------------------------------------------------------------------ bodies dressed by the kit

def part_elements(role, length, width, colour, person, top=False):
    """The named elements of a part of `role` (as `rig_roles` names them; "head" with `length` its
    radius) drawn about its centre: a bone from (-length/2, 0) to (length/2, 0)."""
    if role == "head":
        return [{"name": "face", "art": head_parts(person, length - _INSET)}]
    return [dict(e, art=shifted(e["art"], -length / 2, 0))
            for e in _part(role, length, width, colour, person, top)]


def _path_points(path):
    values = [float(v) for v in path.replace("M", " ").replace("L", " ").split()]
    return list(zip(values[0::2], values[1::2]))


def gripping_forearm(length, width, colour, person, grip, along):
    """The named elements of a forearm (about its centre, as `part_elements`) whose hand closes
    as a fist on a held thing at `grip` (pixels in the bone's frame: from its joint along +x),
    whose axis runs `along` degrees in that frame. The arm is drawn from its joint to the fist,
    which may lie short of the bone's end: a body that overreaches what its hand holds (a rider's
    forearm past his handlebar's grip) keeps its size, and its hand is drawn on the grip."""
    p0 = (_INSET, 0)
    prims = limb(p0, grip, width, colour)
    if person.sleeves:
        cuff = _along(p0, grip, 0.62)
        prims.append(_line([p0, cuff], width, person.sleeves))
        prims.append(_line([_along(p0, grip, 0.62, -width / 2 + _INSET), _along(p0, grip, 0.62, width / 2 - _INSET)],
                           0.8, shade(person.sleeves, 0.6)))
    # The fist's creases lie inside the bone's width (a body's size is measured from its art).
    size, half = width * 1.05 + 0.8, width / 2 - _INSET
    hand_art = fist(grip, size, person.hands or person.skin, along, back=p0)
    while any(abs(y) > half for p in hand_art for _x, y in _path_points(p["path"])):
        size *= 0.95
        hand_art = fist(grip, size, person.hands or person.skin, along, back=p0)
    return [dict(e, art=shifted(e["art"], -length / 2, 0)) for e in ({"art": prims}, {"name": "hand", "art": hand_art})]


def dressed_box(base, length, width, colour, elements, upright=False, turn=0):
    """A body symbol of class `base` (a 20 x 20 box) that wears `elements`, drawn about its
    centre in pixels for a body `length` x `width`: its own rectangle keeps the body's size, and
    the kit's art inside is scaled back to pixels. `upright`: the body is placed `width` wide
    and `length` tall, unturned, and its bone runs up; `turn` turns the art about the centre
    (180: drawn from the end back to the start)."""
    look = {"scaleX": round(20 / length, 4), "scaleY": round(20 / width, 4)}
    turn += -90 if upright else 0  # upright: the bone's +x runs up the body
    if turn:
        look["rotation"] = turn
    return {"base": base, "elements": [{"art": [{"rect": [-10, -10, 20, 20], "fill": colour}]}] +
            [dict(e, **look) for e in elements]}


def dressed_head(base, radius, person, hole_mark="holeHB", turn=0, dead_face=False):
    """A head body of class `base` (a circle of radius 10) of `radius` pixels wearing the face,
    its crown turned by `turn` degrees from the top (-90: to the left). `dead_face`: it also
    wears the dead man's face, hidden (`faceDead`), which the level shows in place of the living
    one (`face`) when the man dies."""
    scale = round(10 / radius, 4)
    look = dict(scaleX=scale, scaleY=scale, **({"rotation": turn} if turn else {}))
    dead = [{"name": "faceDead", "art": head_parts(person, radius - _INSET, eyes="dead"), "visible": False,
             **look}] if dead_face else []
    return {"base": base, "elements": [{"art": [{"circle": [0, 0, 10], "fill": person.skin}]}] +
            [dict(e, **look) for e in part_elements("head", radius, 0, "", person)] + dead +
            [{"symbol": "HoleMark", "name": hole_mark, "visible": False}]}


def dressed_limbs(prefix, limbs, person):
    """The dressed box symbols, `prefix + body`, of a figure that a level places limb by limb:
    `limbs` rows of (body, role, start, end, width, colour), each a boxDynX from start to end.
    Besides `rig_roles`' roles, "hips" is the torso's lower part; a role ending in "<" is drawn
    from the end back to the start (a torso whose shoulders are its start)."""
    symbols = {}
    for body, role, start, end, width, colour in limbs:
        length = math.hypot(end[0] - start[0], end[1] - start[1])
        backwards = role.endswith("<")
        role = role.rstrip("<")
        elements = part_elements("torso" if role == "hips" else role, length, width, colour, person,
                                 top=role == "torso")
        symbols[prefix + body] = dressed_box("boxDynX", length, width, colour, elements, turn=180 if backwards else 0)
    return symbols
