"""Head-and-shoulders portraits: a face with ears, eyes (whites and pupils), brows, a nose and a
mouth, hair in one of a few cuts, a neck and shoulders in a shirt with its collar, over a photo's
backdrop. Everything is drawn in a 60 x 70 box centred on (0, 0); a caller places it scaled.

A person is told apart by `Look`: skin, shirt and hair colours, the haircut and what else the face
wears (a moustache, a beard, glasses, a hat of the figure kit's kinds: a cap, a beanie, a fedora,
a helmet, the stories' top hat), and a shirt's collar and a tie under a jacket. A named person's look comes from the
people table (art/people.portrait_look), the one his figures wear too.
"""

from dataclasses import dataclass

from .figures import shade

LINE = {"width": 1, "color": "#1b1b22"}
FEATURE = "#1b1b22"

# The haircuts: short on top, a side parting, bald with hair at the sides, down to the
# shoulders, a crew cut.
CUTS = ("short", "parted", "bald", "long", "crew")


@dataclass(frozen=True)
class Look:
    skin: str
    shirt: str
    hair: str
    cut: str = "short"
    moustache: bool = False
    beard: bool = False
    glasses: bool = False
    hat: str = ""          # one of the figure kit's HATS; empty: none
    hat_colour: str = "#2b2b33"
    collar: str = ""       # a shirt's colour at the neck of a jacket; empty: the jacket's own collar
    tie: str = ""
    backdrop: str = "#cfd8dc"


_shade = shade  # the figure kit's: the colour darkened (factor < 1) or lightened (> 1)


def _hair_back(look):
    """Hair that hangs behind the head (drawn before the face)."""
    if look.cut == "long":
        # A lock down each side to the shoulders, as the figure kit draws long hair; between them
        # the chin and the neck show, so the hair never wraps under the face like a beard.
        return [{"roundRect": [x, -25, 9, 44, 4.5], "fill": look.hair, "stroke": LINE} for x in (-17, 8)]
    return []


def _hair_top(look):
    """Hair over the top of the head (drawn after the face)."""
    h = look.hair
    if look.cut == "bald":
        return [{"path": "M -13 -10 Q -14 -4 -12 0 L -11 -9 Z", "fill": h},
                {"path": "M 13 -10 Q 14 -4 12 0 L 11 -9 Z", "fill": h}]
    if look.cut == "crew":
        return [{"path": "M -12.5 -11 Q -12 -24 0 -24.5 Q 12 -24 12.5 -11 Q 6 -17 0 -17 Q -6 -17 -12.5 -11 Z",
                 "fill": h}]
    if look.cut == "parted":
        return [{"path": "M -13 -8 Q -15 -25 0 -26 Q 15 -25 13 -8 Q 12 -16 4 -19 Q -4 -15 -13 -8 Z",
                 "fill": h, "stroke": LINE},
                {"path": "M 4 -25 L 3 -19", "stroke": {"width": 0.8, "color": _shade(h, 0.6)}}]
    if look.cut == "long":
        return [{"path": "M -14 -6 Q -16 -26 0 -26 Q 16 -26 14 -6 Q 10 -18 0 -18 Q -10 -18 -14 -6 Z",
                 "fill": h, "stroke": LINE}]
    return [{"path": "M -13 -9 Q -14 -25 0 -25.5 Q 14 -25 13 -9 Q 9 -17 0 -17.5 Q -9 -17 -13 -9 Z",
             "fill": h, "stroke": LINE}]


def _hat(look):
    """The hat over the hair, as the figure kit draws each kind."""
    c = look.hat_colour
    if look.hat == "cap":
        return [{"path": "M -14 -12 Q -13 -27 0 -27 Q 13 -27 14 -12 Z", "fill": c, "stroke": LINE},
                {"path": "M -14 -12 L 20 -12 Q 20 -9 14 -9 L -14 -10 Z", "fill": _shade(c, 0.7), "stroke": LINE}]
    if look.hat == "beanie":
        return [{"path": "M -14 -10 Q -14 -28 0 -28 Q 14 -28 14 -10 Z", "fill": c, "stroke": LINE},
                {"rect": [-14.5, -14, 29, 5], "fill": _shade(c, 0.75), "stroke": LINE},
                {"circle": [0, -28, 3.5], "fill": _shade(c, 1.3), "stroke": LINE}]
    if look.hat == "fedora":
        return [{"path": "M -9 -15 L -8 -29 Q 0 -26 8 -29 L 9 -15 Z", "fill": c, "stroke": LINE},
                {"rect": [-9, -19, 18, 3.5], "fill": _shade(c, 0.55)},
                {"path": "M -21 -14 Q 0 -19 21 -14 Q 0 -11 -21 -14 Z", "fill": c, "stroke": LINE}]
    if look.hat == "top hat":
        # The stories' tall hat: a straight, flat-topped crown on a narrow brim above the fringe.
        return [{"rect": [-10, -31.5, 20, 11.5], "fill": c, "stroke": LINE},
                {"rect": [-16.5, -21.5, 33, 3], "fill": c, "stroke": LINE}]
    if look.hat == "helmet":
        # An open-faced helmet: the shell round the head, the visor pushed up over the brow.
        return [{"path": "M -17 6 Q -19 -30 0 -30 Q 19 -30 17 6 L 13 6 Q 14 -13 0 -14 Q -14 -13 -13 6 Z",
                 "fill": c, "stroke": LINE},
                {"path": "M -13 -14 Q 0 -20 13 -14 L 12 -19 Q 0 -24 -12 -19 Z", "fill": "#1d2a36", "stroke": LINE},
                {"path": "M -8 -19.5 L 2 -21.5", "stroke": {"width": 1, "color": "#8fb0c8"}},
                # the padded rim round the face and the shell's shine
                {"path": "M 13 6 Q 14 -13 0 -14 Q -14 -13 -13 6", "stroke": {"width": 2, "color": "#1d1d22"}},
                {"path": "M -15 -3 Q -16 -22 -6 -27", "stroke": {"width": 1.6, "color": _shade(c, 1.6)}},
                {"path": "M -17 6 L -12 6", "stroke": {"width": 2.4, "color": _shade(c, 0.6)}},
                {"path": "M 12 6 L 17 6", "stroke": {"width": 2.4, "color": _shade(c, 0.6)}}]
    return []


def _face(look):
    skin = look.skin
    dark = _shade(skin, 0.72)
    # Hair worn down covers the ears.
    ears = [] if look.cut == "long" else [{"circle": [-13, -5, 3.5], "fill": skin, "stroke": LINE},
                                          {"circle": [13, -5, 3.5], "fill": skin, "stroke": LINE}]
    prims = ears + [
        {"ellipse": [-13, -24, 26, 32], "fill": skin, "stroke": LINE},  # the face
        {"path": "M -9 -11 L -3.5 -12", "stroke": {"width": 1.4, "color": _shade(look.hair, 0.8)}},  # brows
        {"path": "M 3.5 -12 L 9 -11", "stroke": {"width": 1.4, "color": _shade(look.hair, 0.8)}},
        {"ellipse": [-8.5, -9.5, 5, 3.4], "fill": "#ffffff"},            # eyes
        {"ellipse": [3.5, -9.5, 5, 3.4], "fill": "#ffffff"},
        {"circle": [-6, -7.8, 1.3], "fill": FEATURE},
        {"circle": [6, -7.8, 1.3], "fill": FEATURE},
        {"path": "M 0 -7 L -2 0 L 1.5 0.5", "stroke": {"width": 1, "color": dark}},  # nose
        {"path": "M -4.5 3.5 Q 0 6 4.5 3.5", "stroke": {"width": 1.3, "color": "#7a3b2e"}},  # mouth
    ]
    if look.moustache:
        prims.append({"path": "M -6 2.6 Q 0 -0.5 6 2.6 Q 0 1.5 -6 2.6 Z", "fill": look.hair, "stroke": {
            "width": 1, "color": look.hair}})
    if look.beard:
        prims.append({"path": "M -12.5 -2 Q -12 9 0 9 Q 12 9 12.5 -2 Q 10 6 5 5.5 Q 0 7.5 -5 5.5 Q -10 6 -12.5 -2 Z",
                      "fill": look.hair})
    if look.glasses:
        frame = {"width": 1, "color": "#2b2b2b"}
        prims += [{"circle": [-6, -8, 4], "stroke": frame}, {"circle": [6, -8, 4], "stroke": frame},
                  {"path": "M -2 -8.5 L 2 -8.5", "stroke": frame}]
    return prims


def portrait(look, w=60, h=70):
    """The portrait's primitives in a w x h box centred on (0, 0) (drawn for 60 x 70 and scaled)."""
    sx, sy = w / 60, h / 70

    def scaled(prim):
        out = dict(prim)
        for key in ("rect", "ellipse", "roundRect"):
            if key in out:
                x, y, pw, ph, *rest = out[key]
                out[key] = [x * sx, y * sy, pw * sx, ph * sy, *rest]
        if "circle" in out:
            x, y, r = out["circle"]
            out["circle"] = [x * sx, y * sy, r * min(sx, sy)]
        if "polygon" in out:
            out["polygon"] = [v * (sx if i % 2 == 0 else sy) for i, v in enumerate(out["polygon"])]
        if "path" in out:
            out["path"] = _scale_path(out["path"], sx, sy)
        return out

    shirt = look.shirt
    # Hair under a beanie or a helmet does not show; under a cap or a fedora it does.
    hidden = look.hat in ("beanie", "helmet")
    head = ([] if hidden else _hair_back(look)) + _face(look) + ([] if hidden else _hair_top(look)) + _hat(look)
    # The head stands in the upper part of the box, its chin at y 8; the shoulders fill the foot.
    body = [
        {"rect": [-30, -35, 60, 70], "fill": look.backdrop},
        {"rect": [-30, 20, 60, 15], "fill": _shade(look.backdrop, 0.94)},
        {"path": "M -27 35 Q -26 20 -12 17 L 12 17 Q 26 20 27 35 Z", "fill": shirt, "stroke": LINE},
        {"rect": [-5, 4, 10, 14], "fill": _shade(look.skin, 0.85)},            # the neck
        {"path": "M -8 16 L 0 25 L 8 16 L 4 15 L 0 19 L -4 15 Z", "fill": look.collar or _shade(shirt, 1.45),
         "stroke": LINE},
    ]
    if look.tie:
        body.append({"path": "M -1.8 19.5 L 1.8 19.5 L 2.6 31 L 0 35 L -2.6 31 Z", "fill": look.tie, "stroke": LINE})
    shifted = [_shift(p, 0, -3) for p in head]
    frame = [{"rect": [-30, -35, 60, 70], "stroke": {"width": 1.5, "color": "#1a1a1a"}}]
    return [scaled(p) for p in body + shifted + frame]


def _shift(prim, dx, dy):
    out = dict(prim)
    for key in ("rect", "ellipse", "roundRect"):
        if key in out:
            x, y, *rest = out[key]
            out[key] = [x + dx, y + dy, *rest]
    if "circle" in out:
        x, y, r = out["circle"]
        out["circle"] = [x + dx, y + dy, r]
    if "polygon" in out:
        out["polygon"] = [v + (dx if i % 2 == 0 else dy) for i, v in enumerate(out["polygon"])]
    if "path" in out:
        out["path"] = _scale_path(out["path"], 1, 1, dx, dy)
    return out


def _scale_path(path, sx, sy, dx=0, dy=0):
    """A path of absolute M, L, Q, Z commands with its coordinates moved by (dx, dy), then scaled."""
    out, coordinate = [], 0
    for token in path.split():
        if token.isalpha():
            out.append(token)
            coordinate = 0
            continue
        value = float(token)
        value = (value + dx) * sx if coordinate % 2 == 0 else (value + dy) * sy
        coordinate += 1
        out.append("%g" % round(value, 3))
    return " ".join(out)


def portrait_at(look, cx, cy, w, h):
    """The portrait in a w x h box centred on (cx, cy)."""
    return [_shift(p, cx, cy) for p in portrait(look, w, h)]
