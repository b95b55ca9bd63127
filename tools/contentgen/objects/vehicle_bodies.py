"""Vehicle body symbols without behaviour of their own (the quest cars of Levels 7 and 8 are
written with their levels): the art of the outlined hulls (their
outlines are in code), and the wheels, doors, parked cars, sports-car pieces and motorcycles
whose fixtures are the primitive clips nested in them (boxDyn and circleDyn draw 20 x 20)."""

import math

from ..art import people
from .drivers import window_with_driver

OUTLINE = {"width": 1.2, "color": "#1b1b1f"}
GLASS = "#aed6f1"

# Outlined hulls: the outline pieces (as in code) drawn in the paint, plus windows and lamps.
HULLS = {
    "carChryslerVoyag": {
        "paint": ("#a93226", "#7b241c"),
        "pieces": [[66.5, -35.5, 69.9, -29.85, 32.5, -29.7, -26.6, -34.95], [-87.45, -9, -53, -17.5, -91.35, 18],
                   [-53, -17.5, -26.6, -34.95, 32.5, -29.7, 32.4, 4.55, -91.35, 18],
                   [80.4, 18, -91.35, 18, 32.4, 4.55, 80.4, 4.55]],
        "windows": [[-50, -14, -26, -30, -4, -30, -4, -10], [2, -30, 30, -27, 30, -10, 2, -10],
                    [36, -28, 66, -31, 68, -10, 36, -10]],
        "front": -90, "rear": 80,
    },
    "carOnAvtovoz": {
        "paint": ("#f1c40f", "#b7950b"),
        "pieces": [[13.1, -23.55, 38.35, -6.8, 76.25, 20, -67.6, 19.8, -72, 7.75, -69.7, -5.45, -42.5, -22.8],
                   [76.25, 20, 38.35, -6.8, 78.4, -1.5, 82.9, 11.05]],
        "windows": [[-38, -19, -14, -20, -14, -6, -52, -6], [-9, -20, 12, -20, 30, -6, -9, -6]],
        "front": 82, "rear": -71,
    },
}


def hull_art(spec):
    base, shade = spec["paint"]
    art = [{"polygon": piece, "fill": base, "stroke": {"width": 1.2, "color": base}} for piece in spec["pieces"]]
    art += [{"polygon": w, "fill": GLASS, "stroke": {"width": 1, "color": "#1b2631"}} for w in spec["windows"]]
    front, rear = spec["front"], spec["rear"]
    bottom = max(max(piece[1::2]) for piece in spec["pieces"])
    # The doors' seams down from the pillars between the windows, their handles and the bumpers.
    windows = sorted(spec["windows"], key=lambda w: min(w[0::2]))
    sill = max(max(w[1::2]) for w in windows)
    for left, right in zip(windows, windows[1:]):
        x = (max(left[0::2]) + min(right[0::2])) / 2
        art.append({"path": "M %g %g L %g %g" % (x, sill, x, bottom - 9), "stroke": {"width": 0.8, "color": shade}})
        handle_x = x - 9 if front < rear else x + 4
        art.append({"roundRect": [handle_x, sill + 3, 5, 1.6, 0.8], "fill": "#d5d8dc",
                    "stroke": {"width": 0.5, "color": "#1a1a1a"}})
    left_end, right_end = min(front, rear), max(front, rear)
    art += [{"roundRect": [left_end, bottom - 10, 12, 5, 2], "fill": "#3a3f44", "stroke": OUTLINE},
            {"roundRect": [right_end - 12, bottom - 10, 12, 5, 2], "fill": "#3a3f44", "stroke": OUTLINE}]
    art += [
        {"rect": [min(front, rear) + 4, bottom - 8, abs(front - rear) - 8, 5], "fill": shade},
        {"ellipse": [front - 3 if front > rear else front - 3, bottom - 22, 6, 5], "fill": "#fff3b0", "stroke": OUTLINE},
        {"rect": [rear - 3, bottom - 22, 5, 5], "fill": "#e74c3c", "stroke": OUTLINE},
    ]
    return art


def wheel_art(r, hub="#bdc3c7"):
    return [{"circle": [0, 0, r], "fill": "#1b1b1f"},
            {"circle": [0, 0, r * 0.58], "fill": hub, "stroke": {"width": 0.8, "color": "#566573"}},
            {"rect": [-1, -r * 0.58, 2, r * 1.16], "fill": "#566573"}]


def circle_wheel(inner, r, hub="#bdc3c7", shape="circleDyn"):
    circle = {"symbol": shape, "scaleX": r / 10, "scaleY": r / 10}
    if shape != "circleDyn":
        circle["alpha"] = 0  # only circleDyn hides itself
    if inner:
        circle["name"] = inner
    return {"base": "MovieClip", "elements": [{"art": wheel_art(r, hub)}, circle]}


def box_wheel(inner, r):
    return {"base": "MovieClip", "elements": [
        {"art": wheel_art(r)},
        {"symbol": "boxDyn", "name": inner, "scaleX": r / 10, "scaleY": r / 10}]}


def side_car_art(paint, mirror=False, stripe=None):
    """The side-view car of the streets, facing left (-x), 120 long, its wheels (radius 10) on
    axles at x -36 and 36, y 12, their feet on y 22: the body, the front and rear windows with the
    pillar between, the doors' seams and handles, the bumpers, the head and tail lamps and the
    wheels in their arches. `mirror` adds the wing mirror at the windscreen's foot, `stripe` a
    band of that colour along the doors (a patrol car's)."""
    base, shade = paint
    art = [
        {"path": "M -60 10 L -58 -6 L -30 -10 L -16 -26 L 22 -26 L 38 -10 L 58 -6 L 60 10 Z", "fill": base, "stroke": OUTLINE},
        {"polygon": [-12, -22, 2, -22, 2, -11, -24, -11], "fill": GLASS},
        {"polygon": [6, -22, 20, -22, 32, -11, 6, -11], "fill": GLASS},
        {"rect": [-58, 2, 116, 5], "fill": shade},
    ]
    if stripe:
        art.append({"rect": [-58, -4, 116, 3], "fill": stripe})
    art += [
        # The doors' seams down from the pillars, their handles, the bumpers and the lamps.
        *[{"path": "M %g -11 L %g 6" % (x, x), "stroke": {"width": 0.8, "color": shade}} for x in (-25, 4, 33)],
        {"roundRect": [-3, -8, 5, 1.6, 0.8], "fill": "#d5d8dc", "stroke": {"width": 0.5, "color": "#1a1a1a"}},
        {"roundRect": [25, -8, 5, 1.6, 0.8], "fill": "#d5d8dc", "stroke": {"width": 0.5, "color": "#1a1a1a"}},
        {"roundRect": [-60, 3, 11, 5, 2], "fill": "#3a3f44", "stroke": OUTLINE},
        {"roundRect": [49, 3, 11, 5, 2], "fill": "#3a3f44", "stroke": OUTLINE},
        {"ellipse": [-59, -6, 6, 4], "fill": "#fff3b0", "stroke": OUTLINE},
        {"rect": [55, -6, 4, 4], "fill": "#e74c3c", "stroke": OUTLINE},
    ]
    if mirror:
        art.append({"polygon": [-23, -11, -28, -14, -30, -10, -24, -9], "fill": shade, "stroke": OUTLINE})
    art += [
        # The wheels in their arches.
        *[{"polygon": [v for a in range(180, 361, 15) for v in (round(x + 12 * math.cos(math.radians(a)), 2),
                                                               round(12 + 12 * math.sin(math.radians(a)), 2))],
           "fill": "#141418"} for x in SIDE_CAR_AXLES],
        *moto_wheel(SIDE_CAR_AXLES[0], 12, 10), *moto_wheel(SIDE_CAR_AXLES[1], 12, 10),
    ]
    return art


SIDE_CAR_AXLES = (-36, 36)


def parked_car(inner, paint):
    return {"base": "MovieClip", "elements": [
        {"art": side_car_art(paint)}, {"symbol": "boxDyn", "name": inner, "y": -6, "scaleX": 6, "scaleY": 1.6}]}


def open_door_art(paint="#a93226", hinge_side=1):
    """A car's door swung open towards the viewer, 40 x 36 about its centre: its hinged edge (at
    x 20 * hinge_side) full height on the body's edge with its two hinges, its free edge nearer
    and so taller, the skin shaded by the turn, the window and the handle by the free edge."""
    h = hinge_side
    near, far = 20 * -h, 20 * h
    skin = [near, -20, far, -16, far, 16, near, 19]
    glass = [near + 4 * h, -16.5, far - 3 * h, -13.5, far - 3 * h, -2, near + 4 * h, -2]
    return [{"polygon": skin, "fill": paint, "stroke": OUTLINE},
            {"polygon": [near, 7, far, 6, far, 9, near, 10], "fill": "#7c1f1b"},
            {"polygon": glass, "fill": GLASS, "stroke": {"width": 0.8, "color": "#1b1b1f"}},
            {"rect": [near + (3 if h > 0 else -10), 3, 7, 2], "fill": "#1b1b1f"},
            *[{"roundRect": [far - 2, y, 4, 5, 1.5], "fill": "#3a3f44", "stroke": OUTLINE} for y in (-12, 6)]]


def door():
    return {"base": "MovieClip", "elements": [
        {"art": open_door_art()},
        {"symbol": "BoxCar", "name": "__id446_", "y": -9, "scaleX": 2, "scaleY": 0.9},
        {"symbol": "BoxCar", "name": "__id447_", "y": 9, "scaleX": 2, "scaleY": 0.9},
    ]}


# The eight pieces of the broken sports car: width, height of each box, and its colour.
TESTAROSSA = [(44, 14, "#c0392b"), (30, 12, "#e74c3c"), (26, 10, "#c0392b"), (36, 8, "#922b21"),
              (20, 20, "#1b1b1f"), (20, 20, "#1b1b1f"), (24, 10, "#aed6f1"), (18, 8, "#e74c3c")]


def testarossa_piece(width, height, color):
    return {"base": "MovieClip", "elements": [
        {"art": [{"roundRect": [-width / 2, -height / 2, width, height, 2], "fill": color, "stroke": OUTLINE}]},
        {"symbol": "boxDyn", "scaleX": width / 20, "scaleY": height / 20}]}


# A side-view motorcycle facing right (+x): its axles, the steering head the fork turns in, the
# grips (where a seated rider's hands close) and the footpeg (under his boot).
MOTO_REAR, MOTO_FRONT, MOTO_WHEEL_R = (-34, 18), (36, 18), 11
MOTO_HEAD = (24, -9)
MOTO_GRIP = (12.5, -22)
MOTO_PEG = (7, 3.5)
CHROME, RUBBER, STEEL = "#bdc3c7", "#1b1b1f", "#5d6d7e"


def _level(x, y):
    return (x, y)


def _n(v):
    return round(v, 2)


def _stroke(points, width, colour, outline=True, t=_level):
    """A tube through the points (mapped by t), outlined."""
    points = [t(*p) for p in points]
    path = "M %g %g" % tuple(map(_n, points[0])) + "".join(" L %g %g" % tuple(map(_n, p)) for p in points[1:])
    tube = [{"path": path, "stroke": {"width": width, "color": colour}}]
    return ([{"path": path, "stroke": {"width": width + 1.6, "color": OUTLINE["color"]}}] if outline else []) + tube


def _shape(points, fill, t=_level, stroke=OUTLINE):
    """A closed outline through the points (mapped by t)."""
    out = {"polygon": [_n(v) for p in points for v in t(*p)], "fill": fill}
    if stroke:
        out["stroke"] = stroke
    return out


def _curve(points, t=_level):
    """A path of M, then Q pairs (control, end) through the mapped points, closed."""
    (x0, y0), *rest = [t(*p) for p in points]
    path = "M %g %g" % (_n(x0), _n(y0))
    for i in range(0, len(rest) - 1, 2):
        path += " Q %g %g %g %g" % tuple(map(_n, rest[i] + rest[i + 1]))
    return path


def moto_wheel(x, y, r, turn=0):
    """A spoked wheel: the tyre, the rim, four spokes (turned `turn` degrees) and the hub on its axle."""
    spokes = []
    for a in (turn, turn + 45, turn + 90, turn + 135):
        dx, dy = math.cos(math.radians(a)) * r * 0.62, math.sin(math.radians(a)) * r * 0.62
        spokes.append({"path": "M %g %g L %g %g" % (_n(x - dx), _n(y - dy), _n(x + dx), _n(y + dy)),
                       "stroke": {"width": 0.8, "color": "#95a5a6"}})
    return ([{"circle": [x, y, r], "fill": RUBBER}, {"circle": [x, y, _n(r * 0.68)], "fill": "#2c3136"},
             {"circle": [x, y, _n(r * 0.66)], "stroke": {"width": 1.3, "color": CHROME}}] + spokes +
            [{"circle": [x, y, _n(r * 0.24)], "fill": CHROME, "stroke": {"width": 0.8, "color": STEEL}}])


def handlebar(t=_level, mirror=True):
    """The handlebar from the steering head back to the grip, the grip, the lever and the mirror
    (without `mirror`, none: the bar's end is the grip): strokes only (drawn in front of the rider,
    over his hand)."""
    hx, hy = MOTO_HEAD
    gx, gy = MOTO_GRIP
    bar = _stroke([(hx, hy), (hx - 3, gy + 2), (gx + 3, gy)], 2.2, CHROME, t=t)
    grip = [{"path": _curve([(gx - 3, gy + 0.3), (gx, gy), (gx + 3.5, gy - 0.3)], t), "stroke": {"width": 3.6, "color": RUBBER}}]
    lever = _stroke([(gx + 2, gy + 1), (gx - 2.5, gy + 3)], 0.9, STEEL, outline=False, t=t)
    mirror_art = _stroke([(hx - 3, gy + 2), (hx - 5, gy - 6)], 0.9, STEEL, outline=False, t=t) + \
        _stroke([(hx - 7, gy - 7), (hx - 3, gy - 6.4)], 2, "#34495e", outline=False, t=t)
    return bar + (mirror_art if mirror else []) + grip + lever


def motorcycle_art(base, shade, t=_level, wheel_r=MOTO_WHEEL_R, wheels=True, mirror=True):
    """The motorcycle: spoked wheels on the swingarm and the fork, the frame, the engine with its
    exhaust to the rear, the tank, the seat, the fenders, the lamps, the footpeg and the bar.
    Drawn for Level 12's bikes, whose fills lie in the box their body's art always had (x -45 ..
    47, y -16 .. 29); `t` maps its points onto a bike of another build (its axles stay on theirs)
    with wheels of `wheel_r`. Without `wheels` the wheels and the swingarm are left out, for a bike
    whose wheels and swingarm are bodies of their own that draw themselves."""
    rx, ry = MOTO_REAR
    fx, fy = MOTO_FRONT
    hx, hy = MOTO_HEAD
    r = wheel_r
    art = _stroke([(rx, ry), (-6, 9)], 3.4, STEEL, t=t) if wheels else []                 # the swingarm
    art += _stroke([(rx, ry - 1), (-14, -7)], 2.4, "#2c3e50", outline=False, t=t)          # its shock
    if wheels:
        art += moto_wheel(*t(rx, ry), r) + moto_wheel(*t(fx, fy), r)
    art += _stroke([(-26, -7), (-4, -6), (hx, hy), (8, 6), (-6, 9)], 2.6, shade, t=t)      # the frame
    art += [_shape([(-9, -3), (12, -3), (12, 12), (-9, 12)], "#4d5656", t),               # the engine
            _shape([(-5, -7), (6, -7), (6, -1), (-5, -1)], "#717d7e", t)]
    art += [fin for x in (-4, 0, 4, 8) for fin in _stroke([(x, -2), (x, 10)], 0.8, "#2e3b3b", outline=False, t=t)]
    art += _stroke([(6, 12), (2, 20), (-14, 21), (-30, 16.5)], 2.6, CHROME, t=t)            # the exhaust
    art += [_shape([(-40, 13), (-26, 13), (-26, 19), (-40, 19)], CHROME, t)]              # its silencer
    art += [{"path": _curve([(rx - 12, 15), (rx - 2, 4), (rx + 10, 8)], t), "stroke": {"width": 3, "color": base}},
            {"path": _curve([(fx - 9, 9), (fx + 1, 3), (fx + 10, 10)], t), "stroke": {"width": 3, "color": base}}]
    art += _stroke([(fx, fy), (hx + 1, hy)], 2.6, CHROME, t=t)                             # the fork
    # The rear rail from under the seat back to the tail lamp, and its stay down to the fender, so the
    # lamp is carried by the bike rather than hanging behind it.
    art += _stroke([(-38, 7.5), (-40, -7.5)], 1.6, shade, t=t)
    art += _stroke([(-24, -7), (-42, -7.5)], 2.2, shade, t=t)
    art += [_shape([(-24, -7), (-6, -7), (-9, 2), (-21, 0)], shade, t),                   # the side panel
            {"path": _curve([(-4, -7), (-3, -16), (8, -16), (19, -16), (22, -9)], t) + " L %g %g L %g %g Z" % (
                *map(_n, t(19, -4)), *map(_n, t(-2, -4))), "fill": base, "stroke": OUTLINE},  # the tank
            {"path": _curve([(2, -13), (9, -15), (15, -13)], t), "stroke": {"width": 1, "color": "#ffffff"}},
            {"path": _curve([(-29, -10), (-27, -14), (-20, -14)], t) + " L %g %g Q %g %g %g %g L %g %g Z" % (
                *map(_n, t(-3, -13)), *map(_n, t(0, -10)), *map(_n, t(-4, -8)), *map(_n, t(-29, -7))),
             "fill": RUBBER, "stroke": OUTLINE},                                             # the seat
            _shape([(hx + 1, hy - 6), (hx + 6, hy - 6), (hx + 8, hy - 3), (hx + 6, hy), (hx + 1, hy)], "#fff3b0", t),  # lamp
            _shape([(-44, -9), (-39, -9), (-39, -6), (-44, -6)], "#e74c3c", t),          # the tail lamp
            _shape([(MOTO_PEG[0] - 4, MOTO_PEG[1] - 1), (MOTO_PEG[0] + 4, MOTO_PEG[1] - 1),
                    (MOTO_PEG[0] + 4, MOTO_PEG[1] + 1), (MOTO_PEG[0] - 4, MOTO_PEG[1] + 1)], STEEL, t,
                   {"width": 0.6, "color": RUBBER})]
    return art + handlebar(t, mirror)


def level19_build(x, y):
    """Level 19's bike (wheels of 15 on axles at y 14, the rider further forward): Level 12's
    drawing leant forward and stretched up, so its grip and peg come under his hand and boot."""
    return (x - 0.2625 * (y - 18), y * 1.15 - 6.7)


def motorcycle(boxes, colors):
    base, shade = colors
    # The wheels are drawn the size of their boxes (20 wide) and rest on the ground under them, so
    # motorcycles parked side by side (Level 12's, 95 apart) keep their wheels apart.
    art = motorcycle_art(base, shade)
    # Frame, rear wheel, front wheel, seat.
    places = [((0, 4), 80, 12), ((-34, 18), 20, 12), ((36, 18), 20, 12), ((-9, -12), 30, 8)]
    elements = [{"art": art}]
    for name, ((x, y), w, h) in zip(boxes, places):
        elements.append({"symbol": "boxDyn", "name": name, "x": x, "y": y, "scaleX": w / 20, "scaleY": h / 20})
    return {"base": "MovieClip", "elements": elements}


MOTO12 = {
    "moto1Lev12": (["__id254_", "__id255_", "__id256_", "__id257_"], ("#7d3c98", "#5b2c6f")),
    "moto2Lev12": (["__id271_", "__id272_", "__id273_", "__id274_"], ("#1f618d", "#154360")),
    "moto3Lev12": (["__id289_", "__id290_", "__id291_", "__id292_"], ("#117a65", "#0b5345")),
    "moto4Lev12": (["__id305_", "__id306_", "__id307_", "__id308_"], ("#b9770e", "#7e5109")),
}

# The rocks (outlines in code), drawn as themselves.
ROCKS = {
    "stone1": [5, -26.5, 22, -10, 19.5, 18, -7.55, 24.9, -24.5, -4.5],
    "stone2": [-8.2, 18.7, -18.4, 6.95, -2.15, -17.45, 17.35, -6.4, 13.25, 13.3],
}


def rock(points):
    return {"base": "MovieClip", "elements": [{"art": [
        {"polygon": points, "fill": "#7f8c8d", "stroke": OUTLINE},
        {"polygon": [p * 0.55 - 2 for p in points], "fill": "#95a5a6"},
    ]}]}


def subaru():
    art = [
        {"polygon": [27.25, -24.65, 43.65, -1.65, 39.25, 20.15, -0.15, 24.15, -39.55, 20.15, -43.95, -1.65, -27.55, -24.65,
                     -0.15, -26.85], "fill": "#2e86c1", "stroke": OUTLINE},
        # Level 14's target at the wheel, behind the front window.
        *window_with_driver([-22, -21, -2, -23, -2, -5, -34, -5], people.look("Ivan Dolgov"), "#2e86c1", 5.5, x=-10),
        {"polygon": [2, -23, 22, -21, 34, -5, 2, -5], "fill": GLASS, "stroke": {"width": 1, "color": "#1b2631"}},
        {"rect": [-40, 8, 80, 4], "fill": "#f4d03f"},
        # The wheels' arches (Level 14 turns its wheels in front of the hull at x -28 and 28).
        *[{"polygon": [v for a in range(180, 361, 15) for v in (round(x + 15 * math.cos(math.radians(a)), 2),
                                                               round(20 + 15 * math.sin(math.radians(a)), 2))],
           "fill": "#141418", "stroke": {"width": 1.5, "color": "#1f618d"}} for x in (-28, 28)],
        # The doors' seams down from the pillars, their handles, the wing mirror and the bumpers.
        *[{"path": "M %g -5 L %g 8" % (x, x), "stroke": {"width": 0.8, "color": "#1f618d"}} for x in (-30, 0, 31)],
        {"roundRect": [-9, -2, 5, 1.6, 0.8], "fill": "#d5d8dc", "stroke": {"width": 0.5, "color": "#1a1a1a"}},
        {"roundRect": [22, -2, 5, 1.6, 0.8], "fill": "#d5d8dc", "stroke": {"width": 0.5, "color": "#1a1a1a"}},
        {"polygon": [-33, -5, -38, -8, -39, -4, -34, -3], "fill": "#1f618d", "stroke": OUTLINE},
        {"roundRect": [-43, 12, 9, 5, 2], "fill": "#3a3f44", "stroke": OUTLINE},
        {"roundRect": [34, 12, 9, 5, 2], "fill": "#3a3f44", "stroke": OUTLINE},
        {"ellipse": [-44, 0, 6, 5], "fill": "#fff3b0", "stroke": OUTLINE},
        {"rect": [39, -2, 5, 6], "fill": "#e74c3c", "stroke": OUTLINE},
    ]
    return {"base": "MovieClip", "elements": [{"art": art}]}


def symbols():
    s = {}
    for name, spec in HULLS.items():
        s[name] = {"base": "MovieClip", "elements": [{"art": hull_art(spec)}]}
    s["car1XGames"] = parked_car("__id238_", ("#c0392b", "#922b21"))
    s["car2XGames"] = parked_car("__id239_", ("#2874a6", "#1b4f72"))
    s["carChryslerVoyagDoor"] = door()
    s["carChryslerVoyagWheel"] = circle_wheel("__id445_", 15)
    # Plain circles: a head bursts only on the minivan's wheels (circleDyn), not on this car's.
    s["carOnAvtovozWheel"] = circle_wheel(None, 14, shape="shapes.Circle")
    s["shapes.Circle"] = {"base": "MovieClip", "elements": [{"art": [{"circle": [0, 0, 10], "fill": "#8d99ae"}]}]}
    s["wheelSubaru"] = box_wheel("__id374_", 13)
    for index, (w, h, color) in enumerate(TESTAROSSA, start=1):
        s["carTestarossaP%d" % index] = testarossa_piece(w, h, color)
    for name, (boxes, colors) in MOTO12.items():
        s[name] = motorcycle(boxes, colors)
    for name, points in ROCKS.items():
        s[name] = rock(points)
    s["carSubaruImprezaBody"] = subaru()
    return s
