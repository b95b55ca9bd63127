"""Writes content/levels/level7.json: the rope drag quest's scene.

A captive lies on a dirt yard at dusk, his forearms roped to a post on the left, his head on a
short rope to the same post, his shin roped to the hitch of a pickup on the right. The pickup
(`carDodgeRam` at 0.42 scale on two `carDodgeRamWheel`s) drives right when the gas is held.
Positions are in the level's pixels; body clips take their size from the 20 x 20 art of their
class, scaled.
"""

import math

from ..art.bodies import UNIT, body, joint, limb, placed_at as place
from ..art import people
from ..art.figures import INK, dressed_box, dressed_head, dressed_limbs, gripping_forearm, shade
from ..shared import facts, sprite, still_layer

OUT = "#1f1a17"
# The rope world keeps every rope point above y 255 less the point's size (the fixed ends are 5
# px, the free points 3 px), so the yard's ground lies at that line: a slack rope rests on it and
# the captive's tied shin and hands, lying on it, stay above it.
GROUND = 253.0
CAR_SCALE = 0.55
WHEEL_R = 22.0


# --- the pickup: hull centre, wheels and hitch, all from the hull's own pixels ---
CAR_X = 468.0
CAR_Y = GROUND - WHEEL_R - 44 * CAR_SCALE + 4
WHEEL_LOCAL = {1: (-118.0, 44.0), 2: (118.0, 44.0)}
HITCH_LOCAL = (-186.0, 10.0)


def car_point(local):
    return CAR_X + local[0] * CAR_SCALE, CAR_Y + local[1] * CAR_SCALE


WHEEL = {n: (car_point(p)[0], GROUND - WHEEL_R) for n, p in WHEEL_LOCAL.items()}
HITCH = car_point(HITCH_LOCAL)

# --- the captive, on his back, head to the post ---
Y = GROUND - 8
HEAD = (96.0, Y - 1)
NECK = (106.0, Y)
SHOULDER = (112.0, Y)
WAIST = (146.0, Y)
HIP = (170.0, Y)
KNEE = {1: (198.0, Y), 2: (197.0, Y - 2)}
ANKLE = {1: (226.0, Y), 2: (224.0, Y - 3)}
TOE = {1: (230.0, Y - 12), 2: (228.0, Y - 15)}
ELBOW = {1: (95.0, Y - 18), 2: (97.0, Y - 16)}
HAND = {1: (78.0, Y - 36), 2: (80.0, Y - 33)}
POST_X = 22.0
# jrope, on the post: the hand rope from it through its two free points to the hands is a few
# px longer than the rope that holds them, so it hangs nearly straight when that one is taut.
ROPE_FIXED = (POST_X + 4, GROUND - 57)
HAND_ROPE_END = (HAND[1][0] + 2, HAND[1][1] + 2)  # jRopeMan, at forearm 1's wrist
HEAD_ROPE = (74.0, GROUND - 23)         # jMouseAnim1: over no body
FOOT_ROPE_END = (ANKLE[1][0] - 4, Y)  # jropeCarBase, on shin 1


def ground():
    # __id155_ (friction 1, 0x0111) under the captive and the pickup; the others are the
    # post, the far yard and the walls.
    return [
        body("boxStatic", "__id155_", 140, GROUND + 10, 320, 20),
        body("boxStatic", "__id156_", 750, GROUND + 10, 900, 20),
        body("boxStatic", "__id157_", POST_X, GROUND - 55, 10, 110),
        body("boxStatic", "__id158_", -30, GROUND - 85, 20, 200),
    ]


def car():
    return [body("carDodgeRam", "carBody", CAR_X, CAR_Y, UNIT * CAR_SCALE, UNIT * CAR_SCALE)]


def far_statics():
    return [body("boxStatic", "__id159_", 1210, GROUND - 85, 20, 200),
            body("boxStatic", "__id160_", 620, GROUND - 2, 60, 8)]


def wheels():
    return [
        place("carDodgeRamWheel", "carWheel1", *WHEEL[1]),
        place("carDodgeRamWheel", "carWheel2", *WHEEL[2]),
        joint("__id161_", *WHEEL[1]),
        joint("__id162_", *WHEEL[2]),
    ]


# The man on the rope as the figure kit dresses him: he lies on his back, his head to the left.
# He is Hugo Stein, as the people table has him (his dossier photo too).
HUGO = people.look("Hugo Stein")
MAN = HUGO.person
JACKET, JEANS, SHOES = HUGO.top, HUGO.legs, HUGO.shoes
# Seen side-on, his far leg lies behind the near one, in its shade.
FAR_JEANS = shade(JEANS, 0.72)
MAN_LIMBS = [
    ("footT2L7", "shin", KNEE[2], ANKLE[2], 8, FAR_JEANS), ("footB2L7", "thigh", HIP, KNEE[2], 10, FAR_JEANS),
    ("foot2", "foot", ANKLE[2], TOE[2], 5, SHOES),
    ("armB2L7", "upperArm", SHOULDER, ELBOW[2], 7, JACKET), ("armT2L7", "forearm", ELBOW[2], HAND[2], 6, MAN.skin),
    ("footT1", "shin", KNEE[1], ANKLE[1], 8, JEANS), ("footB1", "thigh", HIP, KNEE[1], 10, JEANS),
    ("bodyT", "torso<", SHOULDER, WAIST, 16, JACKET),
    ("armB1", "upperArm", SHOULDER, ELBOW[1], 7, JACKET), ("armT1", "forearm", ELBOW[1], HAND[1], 6, MAN.skin),
    ("bodyB", "hips<", WAIST, HIP, 15, JEANS), ("foot1", "foot", ANKLE[1], TOE[1], 5, SHOES),
]
DRESSED = "level7Body_"


def rope_grip(elbow, hand, rope_end, towards):
    """Where a forearm from `elbow` to `hand` closes on its rope, in the bone's frame (from the
    elbow along +x), and the axis (degrees in that frame) the rope runs through the fist along,
    from the rope's end on the forearm `towards` the point it pulls to."""
    bone = math.atan2(hand[1] - elbow[1], hand[0] - elbow[0])
    dx, dy = rope_end[0] - elbow[0], rope_end[1] - elbow[1]
    grip = (dx * math.cos(bone) + dy * math.sin(bone), -dx * math.sin(bone) + dy * math.cos(bone))
    rope = math.atan2(towards[1] - rope_end[1], towards[0] - rope_end[0])
    return grip, math.degrees(rope - bone)


def bridge(width, colour):
    """A piece the level stretches between two of the captive's joints (10 px long at scale 1):
    behind his parts, it fills the gap a pull opens between them, his clothes with the kit's
    outline along both sides (fills only, so its drawn length is its length)."""
    return sprite([{"rect": [0, -width / 2 - 1, 10, width + 2], "fill": INK},
                   {"rect": [0, -width / 2, 10, width], "fill": colour}])


def man_symbols():
    symbols = {DRESSED + "headLev7": dressed_head("circleHead", 9, MAN, turn=-90, dead_face=True),
               **dressed_limbs(DRESSED, MAN_LIMBS, MAN)}
    # His tied hands close on the rope: the one it ends on round its end, the other at its own
    # wrist's end beside it.
    def near_end(elbow, hand):
        f = 1 - 1.5 / math.dist(elbow, hand)
        return elbow[0] + (hand[0] - elbow[0]) * f, elbow[1] + (hand[1] - elbow[1]) * f
    for body, elbow, hand, rope_end in (("armT1", ELBOW[1], HAND[1], HAND_ROPE_END),
                                        ("armT2L7", ELBOW[2], HAND[2], near_end(ELBOW[2], HAND[2]))):
        length, width = math.dist(elbow, hand), 6
        grip, along = rope_grip(elbow, hand, rope_end, ROPE_FIXED)
        symbols[DRESSED + body] = dressed_box("boxDynX", length, width, MAN.skin,
                                              gripping_forearm(length, width, MAN.skin, MAN, grip, along))
    return symbols


def man_limb(name):
    for body, _, start, end, width, _ in MAN_LIMBS:
        if body == name:
            return limb(name, start, end, width, DRESSED + name)
    raise KeyError(name)


def man_l2():
    return [
        man_limb("footT2L7"),
        man_limb("footB2L7"),
        man_limb("foot2"),
        joint("jFootT2", *KNEE[2]),
        joint("jFoot2", *ANKLE[2]),
        joint("jBodyB2", HIP[0], HIP[1]),
        man_limb("armB2L7"),
        man_limb("armT2L7"),
        joint("jArmT2", *ELBOW[2]),
        joint("jArmB2", *SHOULDER),
        joint("__id163_", HAND[2][0] + 2, HAND[2][1] + 1),
    ]


def man():
    return [
        man_limb("footT1"),
        man_limb("footB1"),
        man_limb("bodyT"),
        man_limb("armB1"),
        man_limb("armT1"),
        man_limb("bodyB"),
        body(DRESSED + "headLev7", "headLev7", HEAD[0], HEAD[1], 18, 18),
        man_limb("foot1"),
    ]


def man_joints():
    return [
        joint("jArmT1", *ELBOW[1]),
        joint("jArmB1", *SHOULDER),
        joint("jBodyB1", *HIP),
        joint("jFootT1", *KNEE[1]),
        joint("jBody", *WAIST),
        joint("jRopeMan", *HAND_ROPE_END),
        joint("jFoot1", *ANKLE[1]),
        joint("jHead", *NECK),
        joint("jMouseAnim1", *HEAD_ROPE),
        joint("jRope1", HEAD[0] - 4, HEAD[1] - 4),
        joint("jropeCar", *HITCH),
        joint("jropeCarBase", *FOOT_ROPE_END),
        joint("jBody2", WAIST[0] + 12, Y),
        joint("jBody1", SHOULDER[0] + 4, Y),
        joint("jBodyBot1", WAIST[0] + 4, Y),
        joint("jBodyBot2", KNEE[1][0] - 4, Y),
        joint("jFootPos1", HIP[0] + 2, Y),
        joint("jFootPos2", ANKLE[1][0] - 2, Y),
        joint("jrope", *ROPE_FIXED),
    ]


# --- art ---
def pickup_art():
    body_color, shade, light, glass = "#8d2b24", "#5e1b17", "#c2443a", "#9fc7d6"
    outline = [(52, -49.5), (96.1, -16.2), (179.8, -5.9), (187.75, 24.75), (182.75, 43.8), (102.5, 50.55),
               (-98.15, 50.55), (-193.9, 34.3), (-195.3, 23.65), (-182.15, -13.1), (-32, -15.3), (-28.1, -49.5)]
    flat = [c for p in outline for c in p]
    return {"base": "MovieClip", "elements": [{"art": [
        {"polygon": flat, "fill": body_color, "stroke": {"width": 3, "color": OUT}},
        {"polygon": [-182, 2, 96, -2, 186, 10, 186, 24, -190, 28], "fill": shade},
        {"polygon": [-24, -44, 48, -44, 86, -18, -24, -18], "fill": glass, "stroke": {"width": 2, "color": OUT}},
        {"rect": [18, -44, 6, 26], "fill": body_color},
        {"rect": [-182, -13, 150, 6], "fill": light},
        {"rect": [170, 2, 14, 10], "fill": "#ffe8a3", "stroke": OUT},
        {"rect": [-194, 16, 8, 10], "fill": "#ff4d4d", "stroke": OUT},
        {"circle": [-118, 44, 40], "fill": "#1b1b1b"},
        {"circle": [118, 44, 40], "fill": "#1b1b1b"},
        {"rect": [-196, 8, 14, 6], "fill": "#6d6d6d", "stroke": OUT},
    ]}]}


def wheel_art():
    r = WHEEL_R
    return {"base": "MovieClip", "layers": [
        {"name": "art", "keyframes": [{"frame": 1, "elements": [{"art": [
            {"circle": [0, 0, r], "fill": "#262626", "stroke": {"width": 2, "color": OUT}},
            {"circle": [0, 0, r * 0.55], "fill": "#b8b8b8", "stroke": OUT},
            {"rect": [-1.5, -r * 0.55, 3, r * 1.1], "fill": "#6d6d6d"},
            {"circle": [0, 0, 2], "fill": "#4a4a4a"}]}]}]},
        {"name": "shape", "keyframes": [{"frame": 1, "elements": [
            {"symbol": "circleDyn", "name": "__id164_", "scaleX": r / 10, "scaleY": r / 10}]}]}]}


def scenery():
    hills = "M 0 188 Q 80 138 170 178 Q 260 128 350 173 Q 420 143 480 168 L 480 320 L 0 320 Z"
    return {"base": "Sprite", "elements": [{"art": [
        {"rect": [0, 0, 480, 320], "fill": "#f4a261"},
        {"rect": [0, 0, 480, 120], "fill": "#e76f51"},
        {"circle": [412, 122, 30], "fill": "#ffd6a5"},
        {"path": hills, "fill": "#9c6644"},
        {"rect": [0, GROUND, 480, 320 - GROUND], "fill": "#7f5539"},
        {"rect": [0, GROUND, 480, 4], "fill": "#b08968"},
        {"rect": [POST_X - 5, GROUND - 115, 10, 115], "fill": "#6f4518", "stroke": OUT},
        {"rect": [POST_X - 8, GROUND - 119, 16, 6], "fill": "#583101", "stroke": OUT},
    ]}]}


def symbols():
    s = man_symbols()
    s["carDodgeRam"] = pickup_art()
    s["carDodgeRamWheel"] = wheel_art()
    s["level7Scenery"] = scenery()
    s["level7RopeSegment"] = sprite([{"rect": [0, -1.5, 10, 3], "fill": "#d4a373"},
                                      {"path": "M 2 -1.5 L 5 1.5 M 6 -1.5 L 9 1.5", "stroke": "#8b5e34"}])
    s["level7RopeKnot"] = sprite([{"circle": [0, 0, 4], "fill": "#d4a373", "stroke": OUT}])
    s["level7TorsoPiece"] = bridge(16, JACKET)
    s["level7HipsPiece"] = bridge(10, JEANS)   # as wide as his thighs: behind them, it shows only in a gap
    s["level7LegPiece"] = bridge(8, JEANS)
    s["level7Censor"] = {"base": "Sprite", "elements": [
        {"art": [{"rect": [-20, -10, 40, 20], "fill": "#000000"}]},
        {"text": "CENSORED", "x": -20, "y": -7, "width": 40, "height": 14, "size": 6, "color": "#ffffff",
         "align": "center"}]}
    s["level7TensionMeter"] = {"base": "Sprite", "layers": [
        {"name": "track", "keyframes": [{"frame": 1, "elements": [{"art": [
            {"roundRect": [-4, -8, 108, 16, 6], "fill": {"color": "#000000", "alpha": 0.55}},
            {"rect": [0, -4, 85, 8], "fill": "#52b788"},
            {"rect": [85, -4, 15, 8], "fill": "#d00000"}]}]}]},
        {"name": "indicator", "keyframes": [{"frame": 1, "elements": [
            {"symbol": "level7MeterNeedle", "name": "spineHBarIndicatorMC", "x": 0, "y": 0}]}]}]}
    s["level7MeterNeedle"] = sprite([{"polygon": [0, -9, 4, -13, -4, -13], "fill": "#ffffff", "stroke": OUT},
                                      {"rect": [-1, -9, 2, 18], "fill": "#ffffff"}])
    s["level7MeterLabel"] = {"base": "Sprite", "elements": [
        {"text": "ROPE", "x": 0, "y": 0, "width": 40, "height": 14, "size": 10, "bold": True, "color": "#ffffff"}]}
    s["level7TouchArea"] = sprite([{"rect": [-34, -34, 68, 68], "fill": "#ffffff"}])
    s["level7Pedals"] = {"base": "Sprite", "elements": [
        place("Tamsel2CS6_fla::breakRaceButNew_763", "breakButImg", -140, -42),
        place("Tamsel2CS6_fla::gasRaceButNew_762", "gasButImg", -52, -42),
        place("level7TouchArea", "breakBut", -140, -42),
        place("level7TouchArea", "gasBut", -52, -42)]}
    return s


def level_symbol():
    overlays = [
        place("level7TorsoPiece", "bPartSpriteMC", SHOULDER[0], Y),
        place("level7HipsPiece", "bBPartSpriteMC", WAIST[0], Y),
        place("level7LegPiece", "fPartSpriteMC", HIP[0], Y),
    ]
    ropes = [place("level7RopeSegment", "ropeText%d" % k) for k in range(1, 8)]
    ropes.append(place("level7RopeKnot", "ropeTextBody", *FOOT_ROPE_END))
    blood = [
        place("Tamsel2CS6_fla::bloodLev7_105", "blood1L1MC", *WAIST),
        place("Tamsel2CS6_fla::bloodLev7_105", "blood2L1MC", *WAIST),
        place("Tamsel2CS6_fla::bloodLev7_105", "blood3L1MC", *WAIST),
        place("Tamsel2CS6_fla::bloodLev7Ground_106", "blood1GroundL1MC", WAIST[0], GROUND + 2),
        place("Tamsel2CS6_fla::bloodLev7Ground_106", "blood2GroundL1MC", WAIST[0] - 16, GROUND + 2),
        place("level7Censor", "censMC", *SHOULDER, visible=False),
        place("level7Censor", "censMC2", *WAIST, visible=False),
    ]
    hud = [
        place("level7TensionMeter", "spineHealthBarMC", 14, 96),
        place("level7MeterLabel", "spineHealthBarImgMC", 12, 66),  # above the needle's head (y 83)
        place("heroSpeechPanelLev7", "heroSpeechPanelMCL7", 120, 4),
        place("level7Pedals", "buttonGroupTwoMC", 480, 320),
    ]

    return {
        "frames": 1,
        "layers": [
            still_layer("Background", [place("level7Scenery", "scenery")]),
            still_layer("PhysObj", ground() + car() + far_statics()),
            still_layer("CarWheels", wheels()),
            still_layer("Ropes", ropes),
            still_layer("ManL2", man_l2()),
            still_layer("Pieces", overlays),
            still_layer("Man", man()),
            still_layer("ManJoints", man_joints()),
            still_layer("Blood", blood),
            still_layer("Hud", hud),
        ],
    }


def generate(root):
    return {"content/levels/level7.json": {"symbols": {**symbols(), "Level7": level_symbol()}}}
