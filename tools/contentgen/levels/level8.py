"""Writes content/levels/level8.json: the magnet crane quest's scene.

A scrapyard by a canal on a grey morning. A crane hangs from a gantry at the top left: its boom
(`scrapHand1`, 220 px) turns on the pivot `jScrapCar1` at (90, 0), its jib (`scrapHand2`, 140 px)
on `jScrapCar2` at the boom's tip, and the magnet swings under the jib's tip on `ancJoint`.
The guard smokes at the left edge, his torch lighting the yard to his right, and looks along the
field `seeAreaMC` now and then, over the sedan that stands on the left bank; the canal lies
beyond it. The crane's arms are lattice trusses pinned at their joints.
"""

import math

from ..art.bodies import UNIT, body, joint, placed_at as place
from ..shared import sprite, still_layer

OUT = "#1f1a17"
GROUND = 270.0
WATER = (250.0, 372.0)   # the canal between the banks
CAR_SCALE = 0.7
WHEEL_BOX = 16.0

# The crane: pivot, boom and jib (lengths of their symbols), placed angles in degrees.
PIVOT = (90.0, 0.0)
BOOM, JIB = 220.0, 140.0
BOOM_ANGLE, JIB_ANGLE = 5.6, 149.8
MAGNET_HANG = 58.0        # from the jib's tip to the magnet's centre


def polar(origin, length, degrees):
    a = math.radians(degrees)
    return origin[0] + length * math.cos(a), origin[1] + length * math.sin(a)


BOOM_TIP = polar(PIVOT, BOOM, BOOM_ANGLE)
JIB_TIP = polar(BOOM_TIP, JIB, JIB_ANGLE)
MAGNET = (JIB_TIP[0], JIB_TIP[1] + MAGNET_HANG)
CAR_X = 150.0
WHEEL_LOCAL = {1: (-30.0, 26.0), 2: (30.0, 26.0)}
WHEEL_Y = GROUND - WHEEL_BOX / 2
CAR_Y = WHEEL_Y - WHEEL_LOCAL[1][1] * CAR_SCALE
WHEEL = {n: (CAR_X + p[0] * CAR_SCALE, WHEEL_Y) for n, p in WHEEL_LOCAL.items()}
GUARD = (40.0, GROUND)
EYES = (GUARD[0] + 8, GUARD[1] - 90)
# Where his near hand holds the torch (the rig's standing pose, which his watching and shooting
# keep for that arm): a knock drops the torch from there to the ground.
TORCH = (GUARD[0] + 22.09, GUARD[1] - 63.93)
TORCH_FALL_FRAMES = 14
TORCH_LYING_HALF_HEIGHT = 7.3   # from its origin to its lowest edge as it lies turned over


def phys_obj():
    boom_centre = polar(PIVOT, BOOM / 2, BOOM_ANGLE)
    jib_centre = polar(BOOM_TIP, JIB / 2, JIB_ANGLE)
    return [
        place("carBMWWheel2Body", "carBMWWheel2", *WHEEL[2]),
        place("carBMWWheel1Body", "carBMWWheel1", *WHEEL[1]),
        body("carBMW330", "carBMWmc", CAR_X, CAR_Y, scale=CAR_SCALE),
        # the crane's arms take no parameters from the level
        body("scrapYardHand2", "scrapHand1", *boom_centre, rotation=BOOM_ANGLE),
        body("scrapYardHand1", "scrapHand2", *jib_centre, rotation=JIB_ANGLE),
        place("magnetBody", "magnetMC", *MAGNET),
        body("boxStatic", "__id165_", WATER[0] / 2, GROUND + 20, WATER[0], 40),
        body("boxStatic", "__id166_", (WATER[1] + 520) / 2, GROUND + 20, 520 - WATER[1], 40),
        joint("jScrapCar2", *BOOM_TIP),
        joint("jScrapCar1", *PIVOT),
        joint("ancJoint", *JIB_TIP),
        body("boxSens1", "sensFall", (WATER[0] + WATER[1]) / 2, GROUND + 30, WATER[1] - WATER[0] - 10, 30),
        joint("magnetExtraJoint1", MAGNET[0] - 16, MAGNET[1] - 20),
        joint("magnetExtraJoint2", MAGNET[0] + 16, MAGNET[1] - 20),
        joint("jCarBMW330Wheel1", *WHEEL[1]),
        joint("__id167_", *WHEEL[1]),
        joint("jCarBMW330Wheel2", *WHEEL[2]),
        joint("__id168_", *WHEEL[2]),
    ]


def see_area():
    # The field the guard watches: wide at him, narrowing to its point over the far bank's edge; his
    # torch's light (the rig's drawing) runs from his hand along it.
    return [place("seeArea", "seeAreaMC", GUARD[0] + 103, GUARD[1] - 77)]


# --- art ---
def sedan_art():
    outline = [0.55, -38.3, 30, -35.65, 48.15, -3.05, 49.25, 28.25, -48.15, 28.25, -47.05, -3.05, -28.9, -35.65]
    return {"base": "MovieClip", "elements": [{"art": [
        {"polygon": outline, "fill": "#2a6f97", "stroke": {"width": 2, "color": OUT}},
        {"polygon": [-24, -32, -2, -34, -2, -6, -40, -6], "fill": "#a9d6e5", "stroke": OUT},
        {"polygon": [2, -34, 27, -32, 42, -6, 2, -6], "fill": "#a9d6e5", "stroke": OUT},
        {"rect": [-47, 4, 96, 6], "fill": "#014f86"},
        # The doors: their seams down from the pillars to the sills over the wheels, the handles by
        # each door's rear edge and the wing mirror at the windscreen's foot (the car faces right).
        *[{"path": "M %g %g L %g 15" % (x, top, x), "stroke": {"width": 1.1, "color": "#013a63"}}
          for x, top in ((-38, -4), (0, -34), (37, -6))],
        {"path": "M -38 15 L 37 15", "stroke": {"width": 1.1, "color": "#013a63"}},
        *[{"roundRect": [x, -2, 6, 1.8, 0.9], "fill": "#d5d8dc", "stroke": {"width": 0.5, "color": "#1a1a1a"}}
          for x in (-34, 3)],
        {"polygon": [38, -6, 44, -10, 46, -6, 40, -4], "fill": "#014f86", "stroke": {"width": 0.8, "color": OUT}},
        {"rect": [42, -2, 7, 6], "fill": "#ffe8a3", "stroke": OUT},
        {"rect": [-48, -2, 5, 6], "fill": "#ff4d4d", "stroke": OUT},
        {"circle": [-30, 26, 11], "fill": "#1b1b1b"},
        {"circle": [30, 26, 11], "fill": "#1b1b1b"}]}]}


CRANE_YELLOW, CRANE_SHADE = "#f2b134", "#b07a12"


def _stroke_line(points, width, colour):
    return {"path": "M %g %g" % points[0] + "".join(" L %g %g" % p for p in points[1:]),
            "stroke": {"width": width, "color": colour}}


def truss_art(length, height):
    """A lattice arm of the crane, `length` x `height` about its centre, pinned at both ends on
    its middle line: the top and bottom chords, the posts and the diagonals of square panels
    between them (the sky shows through), and at each end a plate round the pin."""
    half, h2 = length / 2, height / 2
    chord = max(2.5, height * 0.18)
    plate = height * 0.9                      # each end plate's length
    panels = max(2, round((length - 2 * plate) / height))
    step = (length - 2 * plate) / panels
    xs = [round(-half + plate + i * step, 2) for i in range(panels + 1)]
    inner = (-h2 + chord, h2 - chord)
    web = []
    for i, x in enumerate(xs):
        web.append([(x, inner[0]), (x, inner[1])])
        if i:
            # the diagonals lean alternately, meeting on the chords: a Warren truss with posts
            a, b = (xs[i - 1], inner[i % 2]), (x, inner[1 - i % 2])
            web.append([a, b])
    art = [_stroke_line(m, 2.6, OUT) for m in web] + [_stroke_line(m, 1.5, CRANE_YELLOW) for m in web]
    art += [{"rect": [round(-half + plate * 0.5, 2), y, round(length - plate, 2), round(chord, 2)], "fill": CRANE_YELLOW,
             "stroke": {"width": 0.8, "color": OUT}} for y in (-h2, round(h2 - chord, 2))]
    for end in (-1, 1):
        tip, foot = end * half, end * (half - plate)
        r = h2 * 0.95
        # the plate: full height at the panels, rounding off round the pin at the arm's end
        outline = [(foot, -h2), (tip, -r)] + [
            (round(tip + end * r * math.sin(math.radians(a)), 2), round(-r * math.cos(math.radians(a)), 2))
            for a in range(20, 180, 20)] + [(tip, r), (foot, h2)]
        art.append({"polygon": [v for p in outline for v in p], "fill": CRANE_SHADE, "stroke": {"width": 1, "color": OUT}})
        art.append({"circle": [round(foot + end * 3, 2), 0, 1.2], "fill": "#5d4a1f"})
        art += [{"circle": [tip, 0, round(h2 * 0.45, 2)], "fill": "#4a4f55", "stroke": {"width": 0.8, "color": OUT}},
                {"circle": [tip, 0, round(h2 * 0.18, 2)], "fill": "#c9cdd2"}]
    return art


def crane_arm(length, height):
    return {"elements": [{"art": truss_art(length, height)},
                         {"symbol": "boxDyn", "scaleX": length / UNIT, "scaleY": height / UNIT}]}


def sedan_wheel(box):
    r = WHEEL_BOX / 2
    return {"base": "MovieClip", "layers": [
        {"name": "art", "keyframes": [{"frame": 1, "elements": [{"art": [
            {"circle": [0, 0, r], "fill": "#222222", "stroke": OUT},
            {"circle": [0, 0, r * 0.5], "fill": "#c0c0c0"}]}]}]},
        {"name": "shape", "keyframes": [{"frame": 1, "elements": [
            {"symbol": "boxDyn", "name": box, "scaleX": WHEEL_BOX / UNIT, "scaleY": WHEEL_BOX / UNIT}]}]}]}


def scenery():
    far = "M 0 200 L 40 150 L 90 150 L 90 120 L 150 120 L 150 170 L 230 170 L 230 140 L 300 140 L 300 180 " \
          "L 380 180 L 380 130 L 440 130 L 440 190 L 480 190 L 480 270 L 0 270 Z"
    return {"base": "Sprite", "elements": [{"art": [
        {"rect": [0, 0, 480, 320], "fill": "#cfd8dc"},
        {"path": far, "fill": "#90a4ae"},
        {"rect": [0, GROUND, WATER[0], 320 - GROUND], "fill": "#6d4c41"},
        {"rect": [0, GROUND, WATER[0], 4], "fill": "#8d6e63"},
        {"rect": [WATER[1], GROUND, 480 - WATER[1], 320 - GROUND], "fill": "#5d4037"},
        {"rect": [WATER[1], GROUND, 480 - WATER[1], 5], "fill": "#a1887f", "stroke": OUT},
        {"rect": [0, 0, 200, 10], "fill": "#455a64", "stroke": OUT},
        {"rect": [PIVOT[0] - 12, 0, 24, 12], "fill": "#37474f", "stroke": OUT},
        {"circle": [PIVOT[0], PIVOT[1], 7], "fill": "#263238"},
        {"rect": [400, 190, 60, 80], "fill": "#8d6e63", "stroke": OUT},
        {"rect": [406, 200, 20, 16], "fill": "#5d4037"},
    ]}]}


def water():
    return {"base": "Sprite", "elements": [{"art": [
        {"rect": [WATER[0], GROUND + 6, WATER[1] - WATER[0], 320 - GROUND - 6], "fill": {"color": "#1565c0", "alpha": 0.85}},
        {"path": "M %d %d Q %d %d %d %d Q %d %d %d %d" % (
            WATER[0], GROUND + 8, WATER[0] + 30, GROUND + 4, WATER[0] + 60, GROUND + 8,
            WATER[0] + 90, GROUND + 12, WATER[1], GROUND + 8), "stroke": {"width": 2, "color": "#90caf9"}}]}]}


def torch_fall():
    """The guard's torch let go when he is knocked: nothing until it falls, then it drops from his
    hand, turning over, and lies on the ground (the level stops it on its last frame)."""
    lie = GROUND - TORCH[1] - TORCH_LYING_HALF_HEIGHT
    return {"frames": TORCH_FALL_FRAMES, "layers": [{"name": "fall", "keyframes": [
        {"frame": 1, "elements": []},
        {"frame": 2, "elements": [{"symbol": "miss8Torch", "name": "torch", "tween": {"ease": -100}}]},
        {"frame": TORCH_FALL_FRAMES, "elements": [
            {"symbol": "miss8Torch", "name": "torch", "x": -10, "y": round(lie, 2), "rotation": 172}]}]}]}


def symbols():
    s = {}
    s["Tamsel2CS6_fla::torchFallLev8"] = torch_fall()
    s["carBMW330"] = sedan_art()
    # The crane's jib (140 x 14) and boom (220 x 18): their sizes are their boxes'.
    s["scrapYardHand1"] = crane_arm(JIB, 14)
    s["scrapYardHand2"] = crane_arm(BOOM, 18)
    s["carBMWWheel1Body"] = sedan_wheel("__id170_")
    s["carBMWWheel2Body"] = sedan_wheel("__id169_")
    s["level8Scenery"] = scenery()
    s["level8Water"] = water()
    s["level8ChainLink"] = sprite([{"ellipse": [-1, -2.5, 12, 5], "stroke": {"width": 2, "color": "#546e7a"}}])
    s["level8Censor"] = {"base": "Sprite", "elements": [
        {"art": [{"rect": [-20, -10, 40, 20], "fill": "#000000"}]},
        {"text": "CENSORED", "x": -20, "y": -7, "width": 40, "height": 14, "size": 6, "color": "#ffffff",
         "align": "center"}]}
    s["level8HitText"] = {"base": "Sprite", "elements": [
        {"art": [{"roundRect": [104, 162, 272, 34, 8], "fill": {"color": "#000000", "alpha": 0.85}}]},
        {"text": "You killed the only witness.", "x": 110, "y": 169, "width": 260, "height": 20, "size": 13,
         "bold": True, "color": "#ffffff", "align": "center"}]}
    return s


def level_symbol():
    hud = [
        place("craneJoystickVer", "craneJoyVerMC", 424, 200),
        place("craneJoystick", "craneJoyHorMC", 330, 296),
        place("Tamsel2CS6_fla::buttonMagnet_781", "magnetOn", 100, 290),
        place("shootButton", "butUp", 24, 64, scaleX=0.5, scaleY=0.5),
        place("shootButton", "butDown", 24, 96, scaleX=0.5, scaleY=0.5),
        place("shootButton", "butLeft", 56, 80, scaleX=0.5, scaleY=0.5),
        place("shootButton", "butRight", 88, 80, scaleX=0.5, scaleY=0.5),
    ]
    chains = [place("level8ChainLink", "chainText%d" % k) for k in range(1, 9)]
    effects = [
        place("Tamsel2CS6_fla::splashAnim_131", "splashAnMC", (WATER[0] + WATER[1]) / 2, GROUND + 4),
        place("Tamsel2CS6_fla::sigaFallLev8_135", "sigaFallL8", GUARD[0], GUARD[1] - 90),
        place("Tamsel2CS6_fla::torchFallLev8", "torchFallL8", *TORCH),
        place("level8Censor", "censMC", *EYES, visible=False),
        place("level8Censor", "censMC2", *EYES, visible=False),
        place("Tamsel2CS6_fla::portHeroDieAnim_130", "heroDieMC", 0, 0),
    ]

    return {
        "frames": 1,
        "layers": [
            still_layer("Background", [place("level8Scenery", "scenery")]),
            still_layer("Guard", [place("Tamsel2CS6_fla::miss8_778", "animMan", *GUARD)]),
            still_layer("Chains", chains),
            still_layer("PhysObj", phys_obj()),
            still_layer("SeeArea", see_area()),
            still_layer("Water", [place("level8Water", "water")]),
            still_layer("Effects", effects),
            still_layer("Hud", hud),
            # Over every control: the failure text shows with the result screen.
            still_layer("Failure", [place("level8HitText", "txtL8", visible=False)]),
        ],
    }


def generate(root):
    return {"content/levels/level8.json": {"symbols": {**symbols(), "Level8": level_symbol()}}}
