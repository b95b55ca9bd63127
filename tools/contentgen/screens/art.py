"""Flat vector art for the screens' content: palettes, figures, cars, scenes, buttons, text."""

import math

from ..art import figures
from ..objects import vehicle_bodies

OUTLINE = {"width": 1, "color": "#15181c"}

PALETTES = {
    "night": {"sky": "#17203a", "sky2": "#24305a", "far": "#2b3550", "near": "#1b2233", "window": "#f2d36b",
              "ground": "#2a2a30", "light": "#f7e7a1"},
    "dusk": {"sky": "#5a3a5e", "sky2": "#c46a4a", "far": "#4a3148", "near": "#2e2233", "window": "#ffcf7a",
             "ground": "#3a3036", "light": "#ffd9a0"},
    "day": {"sky": "#8fc6e8", "sky2": "#cfe8f5", "far": "#9fb2c0", "near": "#6f8596", "window": "#dff2ff",
            "ground": "#7d7f82", "light": "#fff6c8"},
    "interior": {"sky": "#5b4636", "sky2": "#705845", "far": "#8a6d52", "near": "#3c2e24", "window": "#9fc7e0",
                 "ground": "#4a3a2e", "light": "#ffe0a0"},
}


def shape(kind, numbers, fill, stroke=None):
    """A primitive of `kind` (rect, roundRect, ...) filled, and stroked when `stroke` is given."""
    p = {kind: numbers, "fill": fill}
    if stroke:
        p["stroke"] = stroke
    return p


def rect(x, y, w, h, fill, stroke=None):
    return shape("rect", [x, y, w, h], fill, stroke)


def rrect(x, y, w, h, r, fill, stroke=None):
    return shape("roundRect", [x, y, w, h, r], fill, stroke)


def circle(x, y, r, fill, stroke=None):
    return shape("circle", [x, y, r], fill, stroke)


def ellipse(x, y, w, h, fill, stroke=None):
    return shape("ellipse", [x, y, w, h], fill, stroke)


def poly(points, fill, stroke=None):
    return shape("polygon", points, fill, stroke)


def text(value, x, y, w, h, size=12, color="#ffffff", align="center", bold=False, name=None):
    e = {"text": value, "x": x, "y": y, "width": w, "height": h, "size": size, "color": color, "align": align}
    if bold:
        e["bold"] = True
    if name:
        e["name"] = name
    return e


def art(primitives, **placement):
    e = {"art": primitives}
    e.update(placement)
    return e


def place(symbol, name=None, **placement):
    e = {"symbol": symbol}
    if name:
        e["name"] = name
    e.update(placement)
    return e


# An arm's upper part and forearm (shoulder to elbow, elbow to the hand's centre), at scale 1.
UPPER_ARM, FOREARM = 11.5, 11.0
SHOE = "#15181c"
# The stories' people as the figure kit draws the levels' (art/figures.posed): the kit's build at
# the size the cutscenes stage them, feet on y 0 and the head's centre 60 above, the hands
# hanging at the sides at about (+-12.5, -25).
STORY_BUILD = figures.Build(hip=27, thigh=13.5, shin=12.5, back=23, neck=10, head=8, upper_arm=UPPER_ARM, forearm=FOREARM,
                            shoulder=7.5, hip_side=3.5, torso=15, arm=4.6, leg=5.5, shoe=6.5)
# Arms hang this far (degrees) out from straight down, clear of the torso.
ARM_SPLAY = 12


def figure(shirt, pants="#2d3340", skin="#e3b48c", hair="#3b2a1c", coat=None, hat=None, small=False, long_hair=False,
           cap=None, stride=0, arms=None, mouth=None, reach=(None, None), fedora=None):
    """A standing figure with its feet at (0, 0), about 60 points tall, facing the viewer, drawn
    by the figure kit as the levels' people are (see `figure_pose`)."""
    return figure_pose(shirt, pants, skin, hair, coat, hat, small, long_hair, cap, stride, arms, mouth, reach,
                       fedora=fedora).prims


def figure_pose(shirt, pants="#2d3340", skin="#e3b48c", hair="#3b2a1c", coat=None, hat=None, small=False, long_hair=False,
                cap=None, stride=0, arms=None, mouth=None, reach=(None, None), grips=(None, None), eyes=None,
                fedora=None):
    """The figure of `figure` as the kit's posed figure (its body, its hands and its joints'
    points), so that what it holds goes between the two and its hands close over it. The kit's
    capsule torso (a coat over the shirt showing at the collar), capsule limbs, hands, shoes and
    a head with a face and hair. A woman or a girl (`long_hair`) wears her hair down to the
    shoulders, behind the head; `hat` is the colour of a top hat, `fedora` of a fedora, `cap` of
    a peaked uniform cap with a badge.

    A walking pose swings the legs `stride` degrees apart from the hip (the body lowered so both
    feet stay on the ground) and the arms against them; `arms` turns the (left, right) arms from
    the shoulders (degrees, positive raising each arm outwards); `mouth` draws a closed
    ("shut") or an open ("open") mouth; `reach` puts the (left, right) hand at a point (feet at
    (0, 0), before scaling), the arm bending at its elbow (outwards and down) to get there, or at
    ((hand), (elbow)): the elbow bending towards that point (None: the arm as above). `grips`
    closes a hand as a fist on what it holds (the axis of the held thing, degrees); `eyes`
    "dead" draws the dead face."""
    s = 0.6 if small else 1.0
    build = STORY_BUILD.scaled(s) if small else STORY_BUILD
    person = story_person(shirt, skin, hair, coat, long_hair, hat, cap, fedora)
    swing = arms or ((stride * 0.7, -stride * 0.7) if stride else (0, 0))
    legs = ((90 + stride, 0), (90 - stride, 0)) if stride else ((95, 0), (85, 0))
    drop = (build.thigh + build.shin) * (1 - math.cos(math.radians(abs(stride))))
    hands, elbows = [None, None], [1, -1]
    for i, (side, target) in enumerate(((-1, reach[0]), (1, reach[1]))):
        if target is None:
            continue
        if isinstance(target[0], (tuple, list)):
            hand, toward = (target[0][0] * s, target[0][1] * s), (target[1][0] * s, target[1][1] * s)
        else:
            hand, toward = (target[0] * s, target[1] * s), None
        shoulder = (side * build.shoulder, 3 - build.hip - build.back)
        options = {bend: figures.reach(shoulder, hand, build.upper_arm, build.forearm, bend) for bend in (1, -1)}
        if toward is None:  # outwards and down
            elbows[i] = max(options, key=lambda b: (options[b][0] - shoulder[0]) * side + 0.5 * (options[b][1] - shoulder[1]))
        else:
            elbows[i] = min(options, key=lambda b: math.dist(options[b], toward))
        hands[i] = hand
    arm_angles = ((90 + ARM_SPLAY + swing[0], 0), (90 - ARM_SPLAY - swing[1], 0))
    pose = figures.posed(person, coat or shirt, pants, build, arms=arm_angles, hands=tuple(hands), elbows=tuple(elbows),
                         legs=legs, grips=grips, shoes=SHOE, eyes=eyes, mouth=mouth, hair_length=14 * s)
    if not drop:
        return pose
    return figures.Posed(lowered(pose.back, drop), lowered(pose.hands, drop),
                         {k: (x, y + drop) for k, (x, y) in pose.points.items()})


def story_person(shirt, skin="#e3b48c", hair="#3b2a1c", coat=None, long_hair=False, hat=None, cap=None, fedora=None,
                 **_):
    """The kit's person of a story's figure: a woman's or a girl's hair long, the shirt showing
    at the collar of a coat, a top hat of the colour `hat`, a fedora of the colour `fedora` or a
    peaked cap of the colour `cap`."""
    worn = (("top hat", hat), ("fedora", fedora), ("peaked cap", cap))
    wears = next(({"hat": kind, "hat_colour": c} for kind, c in worn if c), {})
    return figures.Person(skin=skin, hair=hair, cut="long" if long_hair else "short", collar=shirt if coat else "", **wears)


def lowered(prims, dy):
    """The primitives moved down by dy: a striding figure lowers its body, so its feet stay on the ground."""
    return figures.shifted(prims, 0, dy)


# The officer of the extra campaign, as every screen draws her: a woman in a police cap.
OFFICER = {"shirt": "#2b3f6a", "pants": "#1e2a44", "cap": "#1e2a44", "long_hair": True}


def police_officer(**pose):
    return figure(**OFFICER, **pose)


def drawn_as(prims, sx, sy, dx=0.0, dy=0.0):
    """The primitives scaled by (sx, sy) about the origin and moved by (dx, dy); a negative sx
    mirrors them left to right. Circles, round corners and strokes scale by |sx|."""
    k = abs(sx)

    def number(v):
        v = round(v, 2)
        return int(v) if v == int(v) else v

    def point(x, y):
        return number(x * sx + dx), number(y * sy + dy)

    def box(x, y, w, h):
        (x0, y0), (x1, y1) = point(x, y), point(x + w, y + h)
        return [min(x0, x1), min(y0, y1), number(abs(x1 - x0)), number(abs(y1 - y0))]

    out = []
    for prim in prims:
        prim = dict(prim)
        for key in ("rect", "ellipse"):
            if key in prim:
                prim[key] = box(*prim[key])
        if "roundRect" in prim:
            *corners, r = prim["roundRect"]
            prim["roundRect"] = box(*corners) + [number(r * k)]
        if "circle" in prim:
            x, y, r = prim["circle"]
            prim["circle"] = [*point(x, y), number(r * k)]
        if "polygon" in prim:
            v = prim["polygon"]
            prim["polygon"] = [c for i in range(0, len(v), 2) for c in point(v[i], v[i + 1])]
        if "path" in prim:
            words, pending = [], []
            for token in prim["path"].split():
                if token.isalpha():
                    if token not in "MLQZ":
                        raise ValueError("drawn_as: no path command %s" % token)
                    words.append(token)
                    continue
                pending.append(float(token))
                if len(pending) == 2:
                    words += ["%g" % c for c in point(*pending)]
                    pending = []
            prim["path"] = " ".join(words)
        if "stroke" in prim:
            prim["stroke"] = dict(prim["stroke"], width=number(prim["stroke"]["width"] * k))
        out.append(prim)
    return out


# The stories' cars are the streets' side-view car of the levels (objects/vehicle_bodies) at
# this scale, turned to face right, its wheels' feet on y 0.
CAR_SCALE = 0.75
CAR_FEET = 22
# The patrol car's light bar (red and blue) and its stripe along the doors.
SIREN_RED, SIREN_BLUE = "#e83a3a", "#3a6fe8"


def car_drawn(prims, flip=False):
    """Art in the frame of the levels' side-view car (facing left, wheels' feet on y 22) drawn
    where a story's car of `car` has it."""
    k = CAR_SCALE
    return drawn_as(prims, k if flip else -k, k, 0, -CAR_FEET * k)


def car(body="#b8322c", shade="#7c1f1b", flip=False):
    """A side-view car, about 90 x 36, wheels on y = 0, centred on x = 0, facing right (left when
    flipped), drawn as the levels' cars are: two wheels in their arches, the windows with the
    pillar between, the doors with their handles, the wing mirror, the bumpers and the lamps."""
    return car_drawn(vehicle_bodies.side_car_art((body, shade), mirror=True), flip)


# The light bar on the patrol car's roof, its red and blue lamps (in the levels' car's frame).
LIGHT_BAR = {"rect": [-9, -28.5, 24, 2.5], "fill": "#2a2e36", "stroke": OUTLINE}
SIREN_LAMPS = {SIREN_RED: [-8, -32, 11, 4, 1.5], SIREN_BLUE: [3, -32, 11, 4, 1.5]}


def police_car(flip=False):
    """The patrol car: white with a blue stripe along its doors and the light bar on its roof."""
    body = vehicle_bodies.side_car_art(("#e8e8ee", "#2b3f6a"), mirror=True, stripe=SIREN_BLUE)
    lamps = [{"roundRect": box, "fill": colour, "stroke": OUTLINE} for colour, box in SIREN_LAMPS.items()]
    return car_drawn(body + [LIGHT_BAR] + lamps, flip)


def siren_lit(colour, flip=False):
    """The patrol car's lamp of `colour` lit, with its glow: drawn over the car (at its origin)."""
    x, y, w, h, r = SIREN_LAMPS[colour]
    return car_drawn([{"circle": [x + w / 2, y + h / 2, 9], "fill": {"color": colour, "alpha": 0.35}},
                      {"roundRect": [x, y, w, h, r], "fill": figures.shade(colour, 1.45), "stroke": OUTLINE}], flip)


def car_wheels(turn=0, flip=False, axles=vehicle_bodies.SIDE_CAR_AXLES):
    """The car's wheels alone (both, or those on `axles`: the levels' car's x), their spokes
    turned `turn` degrees: drawn over the car's own, they turn as it drives."""
    return car_drawn([p for x in axles for p in vehicle_bodies.moto_wheel(x, CAR_FEET - 10, 10, turn)], flip)


def car_axle(x, flip=False):
    """Where the axle at the levels' car's x is on a story's car."""
    return tuple(car_drawn([{"circle": [x, CAR_FEET - 10, 0]}], flip)[0]["circle"][:2])


def skyline(palette, seed=1, width=480, ground=250, moon=(340, 64)):
    """Sky, a far and a near row of buildings with windows, and the street. `moon` is where the
    night's moon stands, by default clear of the cutscenes' SKIP button (x 390..470, y 9..35); a
    screen with a title there puts it elsewhere."""
    p = PALETTES[palette]
    prims = [rect(0, 0, width, ground, p["sky"]), rect(0, ground * 0.55, width, ground * 0.45, p["sky2"])]
    if palette in ("night",):
        prims.append(circle(moon[0], moon[1], 18, "#f4f0d8"))
    elif palette == "day":
        prims.append(circle(70, 50, 22, "#fff2a8"))
    x, n = 0, seed
    while x < width:
        n = (n * 1103515245 + 12345) % 2147483648
        w, h = 30 + n % 30, 60 + (n // 7) % 90
        prims.append(rect(x, ground - h - 20, w, h + 20, p["far"]))
        x += w + 4
    x, n = -10, seed + 7
    while x < width:
        n = (n * 1103515245 + 12345) % 2147483648
        w, h = 44 + n % 40, 50 + (n // 11) % 70
        prims.append(rect(x, ground - h, w, h, p["near"], OUTLINE))
        for wy in range(ground - h + 8, ground - 10, 16):
            for wx in range(x + 6, x + w - 8, 12):
                if (wx * 7 + wy * 3 + n) % 5:
                    prims.append(rect(wx, wy, 6, 8, p["window"]))
        x += w + 6
    prims += [rect(0, ground, width, 320 - ground, p["ground"]), rect(0, ground + 28, width, 3, "#d8d2a0")]
    return prims


def rooftop(palette="dusk", seed=4):
    """The city seen from a flat roof: the skyline beyond, the roof's parapet, its gravel, a vent
    and a water tank. No street shows: the roof hides it."""
    p = PALETTES[palette]
    prims = skyline(palette, seed, ground=236)
    prims += [rect(0, 232, 480, 88, "#6e6258"), rect(0, 222, 480, 14, "#8a4a3a", OUTLINE),
              rect(-2, 218, 484, 5, "#a8a098", OUTLINE)]
    for x in range(0, 480, 24):
        prims.append(rect(x + (12 if x % 48 else 0), 229, 1, 7, "#6a3a2e"))
    for x in range(8, 480, 26):
        prims.append(ellipse(x, 250 + (x * 7) % 40, 6, 3, "#7e7268"))
    prims += [rect(392, 182, 14, 40, "#5a5a60", OUTLINE), rect(388, 176, 22, 8, "#6a6a70", OUTLINE),
              rect(24, 150, 6, 72, "#2a2226", OUTLINE), rect(68, 150, 6, 72, "#2a2226", OUTLINE),
              rect(24, 186, 50, 3, "#2a2226"), rrect(16, 112, 66, 42, 6, "#6b4a32", OUTLINE),
              rect(16, 124, 66, 3, "#4a3224"), rect(16, 138, 66, 3, "#4a3224"), poly([14, 114, 49, 98, 84, 114], "#5a3a26", OUTLINE)]
    return prims


# The room's table: its top's height and its ends. It stands by the room's left wall, clear of
# where people stand in the room, so its top never runs behind a head.
TABLE_TOP = 170
TABLE_LEFT, TABLE_WIDTH = 10, 110


def room(palette="interior", night=False):
    """A room with a table, a hanging lamp and a window; at `night` the window shows the dark sky,
    a moon and the lit windows across the street."""
    p = PALETTES[palette]
    view = [rrect(300, 50, 120, 90, 3, p["window"], OUTLINE)]
    if night:
        n = PALETTES["night"]
        view = [rrect(300, 50, 120, 90, 3, n["sky"], OUTLINE), circle(392, 70, 9, "#f4f0d8"),
                rect(304, 104, 30, 36, n["near"]), rect(338, 96, 34, 44, n["far"]), rect(376, 110, 40, 30, n["near"])]
        view += [rect(x, y, 4, 5, n["window"]) for x, y in ((310, 112), (322, 124), (344, 104), (356, 118), (384, 116), (400, 128))]
    return [rect(0, 0, 480, 230, p["far"]), rect(0, 230, 480, 90, p["ground"]),
            rect(0, 226, 480, 6, p["near"])] + view + [
            rect(358, 50, 4, 90, p["near"]), rect(300, 93, 120, 4, p["near"]),
            rect(TABLE_LEFT, TABLE_TOP, TABLE_WIDTH, 10, "#6b4a32", OUTLINE), rect(TABLE_LEFT + 10, TABLE_TOP + 10, 8, 50, "#6b4a32"),
            rect(TABLE_LEFT + TABLE_WIDTH - 18, TABLE_TOP + 10, 8, 50, "#6b4a32"),
            rect(118, 40, 4, 40, "#2a2a2a"), ellipse(104, 78, 32, 16, p["light"])]


def bridge(palette="dusk"):
    p = PALETTES[palette]
    prims = [rect(0, 0, 480, 200, p["sky"]), rect(0, 120, 480, 80, p["sky2"]), rect(0, 200, 480, 120, "#2f4f66"),
             rect(0, 196, 480, 14, "#5a5a60", OUTLINE)]
    for x in range(0, 480, 40):
        prims.append(rect(x, 170, 4, 26, "#3e3e44"))
    prims += [rect(0, 168, 480, 4, "#3e3e44")]
    for x in range(20, 480, 90):
        prims.append(rect(x, 210, 16, 110, "#4a4a50"))
    return prims


def road(palette="day"):
    p = PALETTES[palette]
    prims = [rect(0, 0, 480, 170, p["sky"]), rect(0, 110, 480, 60, p["sky2"])]
    for x in range(-20, 500, 70):
        prims += [rect(x + 30, 120, 8, 50, "#5b3d28"), circle(x + 34, 112, 24, "#3f6b3a", OUTLINE)]
    prims += [rect(0, 170, 480, 150, "#55575c"), rect(0, 236, 480, 4, "#e8e2b0")]
    return prims


def button(label, w=120, h=30, fill="#2f6f9f", shade="#1f4c6e", color="#ffffff", size=13):
    """Button art centred on (0, 0): a rounded plate, a shade and a word."""
    return [art([rrect(-w / 2, -h / 2 + 3, w, h, 8, shade), rrect(-w / 2, -h / 2, w, h, 8, fill, OUTLINE)]),
            text(label, -w / 2, -h / 2 + (h - size) / 2 - 3, w, size + 8, size, color, bold=True)]


def caption_band(value):
    return [art([rect(0, 282, 480, 38, "#000000")], alpha=0.7), text(value, 10, 290, 460, 24, 13, "#f2f2f2")]


# The places of the story besides the city's skyline, room and roads: each story has its own.
NIGHT_SKY = PALETTES["night"]


def night_window(x, y, w, h, moon=True):
    """A window onto the night: the dark sky, maybe the moon, the lit windows across the street."""
    n = NIGHT_SKY
    prims = [rrect(x, y, w, h, 3, n["sky"], OUTLINE)]
    if moon:
        prims.append(circle(x + w * 0.75, y + h * 0.22, min(w, h) * 0.1, "#f4f0d8"))
    prims += [rect(x + 4, y + h * 0.6, w * 0.25, h * 0.4, n["near"]), rect(x + w * 0.32, y + h * 0.5, w * 0.3, h * 0.5, n["far"]),
              rect(x + w * 0.66, y + h * 0.66, w * 0.32, h * 0.34, n["near"])]
    prims += [rect(x + w * fx, y + h * fy, 4, 5, n["window"]) for fx, fy in ((0.08, 0.7), (0.4, 0.6), (0.5, 0.8), (0.75, 0.78))]
    return prims + [rect(x + w / 2 - 2, y, 4, h, "#3c2e24"), rect(x, y + h / 2 - 2, w, 4, "#3c2e24")]


def houses(palette="night", seed=3):
    """A quiet street of low houses: pitched roofs, lit doors and porch lamps, a fence, the kerb."""
    p = PALETTES[palette]
    prims = [rect(0, 0, 480, 250, p["sky"]), rect(0, 140, 480, 110, p["sky2"])]
    if palette == "night":
        prims += [circle(100, 56, 16, "#f4f0d8")] + [circle(30 + (k * 97) % 440, 20 + (k * 53) % 90, 1.2, "#e8e8f0")
                                                     for k in range(14)]
    walls, roofs = ("#4a3a3a", "#3a3040", "#44404a", "#50403a"), ("#2a1e22", "#22202a", "#30262a", "#261c1c")
    n, x = seed, -20
    while x < 480:
        n = (n * 1103515245 + 12345) % 2147483648
        w, h = 96 + n % 30, 66 + (n // 7) % 24
        wall, roof = walls[n % 4], roofs[(n // 3) % 4]
        top = 236 - h
        prims += [rect(x, top, w, h, wall, OUTLINE), poly([x - 6, top, x + w / 2, top - 34, x + w + 6, top], roof, OUTLINE),
                  rect(x + w * 0.7, top - 30, 10, 18, roof, OUTLINE)]
        lit = p["window"] if palette != "day" else "#cfe3ee"
        prims += [rect(x + 12, top + 14, 20, 18, lit if n % 3 else "#1e2230", OUTLINE),
                  rect(x + w - 34, top + 14, 20, 18, lit if (n // 5) % 3 else "#1e2230", OUTLINE),
                  rect(x + w / 2 - 9, 236 - 34, 18, 34, "#5a3a26", OUTLINE), circle(x + w / 2 + 5, 236 - 17, 1.5, "#d8c060")]
        if palette != "day":
            prims += [circle(x + w / 2 + 16, 236 - 38, 3.5, p["light"]), ellipse(x + w / 2 - 10, 232, 40, 6, "#5a5040")]
        x += w + 18
    prims += [rect(0, 236, 480, 14, "#4a4640", OUTLINE)]
    for fx in range(0, 480, 10):
        prims.append(rect(fx, 240, 3, 10, "#6a5a4a"))
    prims += [rect(0, 242, 480, 2, "#6a5a4a"), rect(0, 250, 480, 70, p["ground"]), rect(0, 250, 480, 3, "#5a5a5e"),
              rect(0, 300, 480, 3, "#d8d2a0")]
    return prims


def lamp_street(palette="night", seed=8):
    """A street downtown: the skyline behind a row of shop fronts with awnings and street lamps."""
    p = PALETTES[palette]
    prims = skyline(palette, seed, ground=250, moon=(80, 50))
    awnings = ("#8a2a2a", "#2a5a4a", "#6a4a2a", "#3a3a6a")
    for k, x in enumerate(range(0, 480, 120)):
        prims += [rect(x, 186, 116, 64, "#3a3236", OUTLINE), rect(x + 8, 206, 64, 40, p["window"] if palette != "day" else "#bcd8e8",
                                                                    OUTLINE),
                  rect(x + 80, 206, 24, 44, "#2a2026", OUTLINE), poly([x + 2, 186, x + 114, 186, x + 120, 200, x - 4, 200],
                                                                       awnings[k % 4], OUTLINE)]
    for x in (60, 300):
        prims += [rect(x - 2, 150, 4, 100, "#2a2a30", OUTLINE), rect(x - 2, 150, 20, 4, "#2a2a30"),
                  ellipse(x + 8, 152, 14, 7, "#ffe9a0")]
        if palette != "day":
            prims.append({"polygon": [x + 8, 158, x + 22, 158, x + 50, 250, x - 20, 250], "fill": {"color": "#ffe9a0", "alpha": 0.12}})
    return prims


def line_up(places=(260, 320, 380, 440), night=True):
    """The police station's line-up room: the height chart on the back wall, numbers over the
    places (x), a strip light; at night the small barred window is dark."""
    prims = [rect(0, 0, 480, 230, "#8a9096"), rect(0, 230, 480, 90, "#4a4e54"), rect(0, 226, 480, 6, "#3a3e44")]
    for y in range(90, 230, 20):
        prims += [rect(220, y, 250, 1.5, "#2a2e34"), rect(204, y, 12, 1.5, "#2a2e34")]
    prims += [rect(220, 80, 250, 2, "#2a2e34")]
    for k, x in enumerate(places):
        prims += [rrect(x - 14, 54, 28, 20, 3, "#e8e8e0", OUTLINE)] + digit(k + 1, x, 64)
    prims += [rect(150, 14, 180, 8, "#e8f0f0", OUTLINE), {"rect": [0, 0, 480, 320], "fill": {"color": "#0a1030", "alpha": 0.62 if night else 0}}]
    prims += night_window(20, 40, 60, 50, moon=False) if night else [rrect(20, 40, 60, 50, 3, "#9fc7e0", OUTLINE)]
    prims += [rect(20 + k * 12, 40, 2, 50, "#2a2a2a") for k in range(1, 5)]
    return prims


SEGMENTS = {1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc"}


def digit(n, x, y):
    """The digit n (1 to 4) in bars, centred on (x, y), 8 wide and 12 high."""
    bars = {"a": (-4, -6, 8, 2), "b": (2, -6, 2, 7), "c": (2, 0, 2, 6), "d": (-4, 4, 8, 2), "e": (-4, 0, 2, 6),
            "f": (-4, -6, 2, 7), "g": (-4, -1, 8, 2)}
    return [rect(x + bx, y + by, w, h, "#1a1a1a") for bx, by, w, h in (bars[s] for s in SEGMENTS[n])]


def corridor():
    """A hotel's corridor at night: patterned wallpaper, doors with numbers, a runner on the floor,
    a bare bulb and its light, the whole in the dark beyond it."""
    prims = [rect(0, 0, 480, 230, "#5a4a3a"), rect(0, 230, 480, 90, "#3a2a22"), rect(0, 226, 480, 6, "#2a1e18"),
             rect(60, 250, 360, 70, "#6a2a2a")]
    for x in range(10, 480, 24):
        prims += [rect(x, 0, 2, 226, "#4e4032")]
    for x in (40, 200, 360):
        prims += [rect(x, 110, 70, 116, "#4a2e1e", OUTLINE), rect(x + 6, 116, 58, 50, "#553626", OUTLINE),
                  circle(x + 58, 172, 3, "#d8c060"), rrect(x + 24, 96, 22, 10, 2, "#d8c060")]
    prims += [rect(238, 0, 4, 40, "#2a2a2a"), circle(240, 46, 7, "#fff2c0"),
              {"polygon": [232, 50, 248, 50, 330, 320, 150, 320], "fill": {"color": "#fff2c0", "alpha": 0.12}}]
    return prims + [{"rect": [0, 0, 480, 320], "fill": {"color": "#0a1030", "alpha": 0.45}}]


def hotel_room():
    """A cheap hotel room at night: striped wallpaper, a bed, a chair, a bedside lamp, the window dark."""
    prims = [rect(0, 0, 480, 230, "#6a5a4a"), rect(0, 230, 480, 90, "#4a3a30"), rect(0, 226, 480, 6, "#3a2a22")]
    for x in range(0, 480, 30):
        prims.append(rect(x, 0, 10, 226, "#625242"))
    prims += night_window(40, 50, 110, 90) + [
        rect(250, 176, 200, 30, "#e8e0d0", OUTLINE), rect(250, 150, 16, 80, "#4a2e1e", OUTLINE), rect(436, 170, 14, 60, "#4a2e1e", OUTLINE),
        rect(266, 168, 50, 14, "#f4f0e8", OUTLINE), rect(300, 180, 136, 24, "#7a3a3a", OUTLINE),
        rect(190, 190, 40, 40, "#4a2e1e", OUTLINE), poly([198, 190, 222, 190, 214, 166, 206, 166], "#d8c890", OUTLINE),
        rect(208, 166, 4, 24, "#2a2a2a")]
    return prims + [{"rect": [0, 0, 480, 320], "fill": {"color": "#0a1030", "alpha": 0.5}}]


def harbour():
    """The harbour at night: the city far off across the black water, its lights on the water,
    cranes and a quay with bollards in front."""
    n = PALETTES["night"]
    prims = [rect(0, 0, 480, 250, n["sky"]), rect(0, 120, 480, 90, n["sky2"]), circle(400, 50, 14, "#f4f0d8")]
    x, k = 0, 21
    while x < 480:
        k = (k * 1103515245 + 12345) % 2147483648
        w, h = 20 + k % 24, 30 + (k // 7) % 60
        prims.append(rect(x, 200 - h, w, h, n["far"]))
        prims += [rect(x + 4 + (j * 7) % max(1, w - 8), 200 - h + 6 + j * 10, 3, 4, n["window"]) for j in range(h // 12)]
        x += w + 2
    prims += [rect(0, 200, 480, 50, "#0e1428")]
    prims += [rect(20 + (k * 37) % 440, 206 + (k * 11) % 40, 10 + k % 14, 1.5, "#c8b060") for k in range(24)]
    for cx in (70, 330):
        prims += [rect(cx, 90, 6, 160, "#3a3a44", OUTLINE), rect(cx - 40, 90, 110, 6, "#3a3a44", OUTLINE),
                  rect(cx + 60, 96, 1.5, 60, "#2a2a30"), rect(cx + 54, 156, 14, 8, "#5a4a2a", OUTLINE)]
    prims += [rect(0, 250, 480, 70, "#3a3836"), rect(0, 250, 480, 4, "#5a5654", OUTLINE)]
    for bx in range(30, 480, 110):
        prims += [rrect(bx, 240, 12, 12, 3, "#22201e", OUTLINE)]
    return prims
