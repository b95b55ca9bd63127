"""A man lying on his back seen from above, drawn in the figure kit's style, part by part: the
pictures of a ragdoll whose bodies are one box each (the towed captive of the drive through the
town). Each part is drawn in its box's own frame, +x along the body towards his head, y across it;
what a man shows there: the chest with its shoulders, collar, buttons and belt; both arms raised
over his head, their wrists tied together; both thighs side by side; both shins with a shoe on each.

The pictures may reach a little past their boxes (the shoes past the shins' ends, the arms beside
the head); the bodies are the boxes the parts place, not their pictures.
"""

from . import figures
from .figures import INK, _dot, _line as _stroke, _n

ROPE, ROPE_DARK = "#c8a165", "#8a6a3b"   # the tow rope's colours
SIDES = (-1, 1)


def _path(steps):
    """A closed path from ("M", point), ("L", point) and ("Q", control, point) steps."""
    return " ".join(word + "".join(" %s %s" % (_n(x), _n(y)) for x, y in points) for word, *points in steps) + " Z"


def chest(length, width, look, skin):
    """The torso from the hips (-x) to the shoulders (+x): a shirt narrowing to the waist and
    broadening to square shoulders, the open collar at the neck, buttons down the middle, the
    belt at the hips. Every line stays inside the box."""
    half_l, half_w = length / 2 - 0.5, width / 2 - 0.5
    hip, waist, chest_x = half_w * 0.82, half_w * 0.8, half_l * 0.55
    shirt = look.top
    outline = _path([("M", (-half_l, -hip * 0.7)), ("Q", (-half_l, -hip), (-half_l + 2.5, -hip)),
                     ("L", (-half_l * 0.2, -waist)), ("Q", (chest_x * 0.4, -half_w), (chest_x, -half_w)),
                     ("Q", (half_l, -half_w), (half_l, -half_w * 0.45)), ("L", (half_l, half_w * 0.45)),
                     ("Q", (half_l, half_w), (chest_x, half_w)), ("Q", (chest_x * 0.4, half_w), (-half_l * 0.2, waist)),
                     ("L", (-half_l + 2.5, hip)), ("Q", (-half_l, hip), (-half_l, hip * 0.7))])
    seam = figures.shade(shirt, 0.6)
    neck = half_l - half_w * 0.55
    prims = [{"path": outline, "fill": shirt, "stroke": {"width": 1, "color": INK}},
             # The open collar: the skin of the neck in a V, its two points folded over the chest.
             {"polygon": [half_l - 0.3, -half_w * 0.4, neck, 0, half_l - 0.3, half_w * 0.4], "fill": skin},
             {"polygon": [half_l - 0.3, -half_w * 0.55, neck - 1.2, -half_w * 0.05, half_l - 2.6, -half_w * 0.62],
              "fill": figures.shade(shirt, 1.15), "stroke": {"width": 0.6, "color": seam}},
             {"polygon": [half_l - 0.3, half_w * 0.55, neck - 1.2, half_w * 0.05, half_l - 2.6, half_w * 0.62],
              "fill": figures.shade(shirt, 1.15), "stroke": {"width": 0.6, "color": seam}},
             # The shoulder seams, where the sleeves begin.
             _stroke([(chest_x + 1, -half_w + 0.6), (half_l - 0.6, -half_w + 0.6)], 0.7, seam),
             _stroke([(chest_x + 1, half_w - 0.6), (half_l - 0.6, half_w - 0.6)], 0.7, seam),
             # The placket and its buttons, the belt with its buckle.
             _stroke([(neck - 0.5, 0), (-half_l + 3.5, 0)], 0.6, seam)]
    prims += [_dot(x, 0, 1.2, seam) for x in (neck - 3, neck - 8.5, neck - 14)]
    belt = -half_l + 3
    prims += [_stroke([(belt, -hip + 0.4), (belt, hip - 0.4)], 1.8, "#2a1e16"), _dot(belt, 0, 1.6, "#c8a040")]
    return prims


def raised_arms(length, shoulder_reach, shoulders, head_radius, look, skin, hands):
    """Both arms raised over his head from the shoulders (at -x, `shoulder_reach` back from the
    box's end and `shoulders` apart) past either side of the head to the wrists tied together at
    the box's far end (+x): short sleeves, bare forearms, a fist each and a band of rope round
    the wrists. Returns (arms, [hand, hand]): the hands as their own art."""
    half = length / 2
    arms, fists = [], []
    for side in SIDES:
        root = (-half - shoulder_reach, side * (shoulders / 2 - 1.5))
        elbow = (-half + head_radius * 1.9, side * (head_radius + 3))
        wrist = (half - 3.2, side * 2.4)
        sleeve_end = (root[0] + (elbow[0] - root[0]) * 0.55, root[1] + (elbow[1] - root[1]) * 0.55)
        arms += figures.limb(root, elbow, 4.4, skin) + figures.limb(elbow, wrist, 4.0, skin)
        arms += figures.limb(root, sleeve_end, 5.0, look.top)
        fists.append(figures.hand((half - 1.6, side * 2.5), 4.6, hands))
    # The rope bound round both wrists: a band across them, twisted like the tow rope.
    x = half - 4.4
    arms += [_stroke([(x, -4.8), (x, 4.8)], 3.0, ROPE_DARK), _stroke([(x, -4.8), (x, 4.8)], 2.0, ROPE)]
    arms += [_stroke([(x - 0.8, y - 0.9), (x + 0.8, y + 0.9)], 0.5, ROPE_DARK) for y in (-3.0, 0, 3.0)]
    return arms, fists


def legs(length, spread, width, colour, into_hip=0.0):
    """Two legs `width` thick side by side along the box, from its +x end (`into_hip` further,
    under what covers that joint) to its -x end, `spread` between their middles there and a
    little less at the other end: their outlines first, so they meet in one dark seam."""
    half = length / 2
    tops = [((half + into_hip, side * spread / 2), (-half, side * spread * 0.45)) for side in SIDES]
    prims = []
    for p0, p1 in tops:
        prims.append(_stroke([p0, p1], width + 2, INK))
    for p0, p1 in tops:
        prims.append(_stroke([p0, p1], width, colour))
    prims.append(_stroke([(half + into_hip - 1, 0), (-half + 1, 0)], 0.7, figures.shade(colour, 0.55)))
    return prims


def shoes(length, spread, colour):
    """A shoe at the end of each leg (-x), toes up and falling outwards, as a man on his back shows
    them from above. Returns the two shoes' art."""
    half = length / 2
    out = []
    for side in SIDES:
        heel = (-half + 2.2, side * spread * 0.45)
        toe = (-half - 3.4, side * (spread * 0.45 + 1.8))
        out.append(figures.shoe(heel, toe, 5.0, colour))
    return out


def head(r, person, mouth="open", eyes=None):
    """His head about (0, 0), face up, drawn with its crown at -y (turned with the part it lies
    on): his hair spread on the ground round the crown and framing the forehead, clear of the
    brows, the ears at either side, the face (crying out while he is dragged; `eyes` "dead" with
    `mouth` None: a dead man's face)."""
    hair, skin = person.hair, person.skin
    pts = lambda *v: tuple(_n(k * r) for k in v)
    box = lambda *v: [round(k * r, 2) for k in v]
    prims = [{"ellipse": box(-1.05, -1.3, 2.1, 2.1), "fill": hair, "stroke": {"width": 1, "color": INK}}]
    prims += [{"ellipse": box(side * 0.98 - 0.2, -0.3, 0.4, 0.55), "fill": skin, "stroke": {"width": 0.8, "color": INK}}
              for side in SIDES]
    prims.append({"circle": [0, 0, r], "fill": skin, "stroke": {"width": 1, "color": INK}})
    prims.append({"path": "M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z" % pts(
        -0.96, -0.3, -0.92, -0.97, 0, -0.98, 0.92, -0.97, 0.96, -0.3, 0.5, -0.62, 0, -0.64, -0.5, -0.62, -0.96, -0.3),
        "fill": hair})
    return prims + figures.face(person, r, mouth=mouth, eyes=eyes)
