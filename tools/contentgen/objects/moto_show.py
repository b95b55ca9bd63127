"""The two bikes of the motorbike jump show, each with its rider. Bike 2
(carKawasakiScrollChild) faces right; bike 1 (carKawasakiScrollChildFake) is its mirror image
and faces left. Pixels, the bike's origin between its wheels at the height of the frame."""

import math

from ..art import figures
from . import vehicle_bodies as bodies

OUTLINE = {"width": 1, "color": "#1b1b1f"}
WHEEL_R = 7
REAR, FRONT = (-20, 9), (17, 9)
PIVOT = (-6, 3)               # the swingarm's hinge on the frame
SHOCK_TOP, SHOCK_FOOT = (-12, -4), (-15, 6.9)
FORK_TOP = (12, -5)           # the front slider's clip, apart from the wheel it slides to
# The rider's joints: neck, shoulder, elbow, hand, hip, knee, ankle.
NECK, SHOULDER, ELBOW, HAND = (-2, -28), (-3, -25), (4, -18), (10, -11)
HIP, KNEE, ANKLE = (-7, -7), (3, -4), (0, 3)
HEAD = (-1, -33)


# The riders: helmeted, in leathers and gloves. Both bikes' riders wear the same parts (mirrored
# with their bones).
RIDER = "motoShowRider_"
RIDER_LOOK = figures.Person(skin="#e0ac84", hat="helmet", hat_colour="#f1c40f", hands="#1b1b1f", sleeves="#2c3e50")
LEATHERS, BOOTS = "#2c3e50", "#1b1b1f"
RIDER_LIMBS = [("footB1", "thigh", HIP, KNEE, 4, LEATHERS), ("footT1", "shodShin", KNEE, ANKLE, 3.5, LEATHERS),
               ("torso", "torso", HIP, NECK, 6, LEATHERS), ("armB1", "upperArm", SHOULDER, ELBOW, 3.5, LEATHERS),
               ("armT1", "forearm", ELBOW, HAND, 3, LEATHERS)]


def mirror(p):
    return (-p[0], p[1])


def bar(symbol, name, a, b, width):
    """A box clip from a to b, `width` thick (the box symbols draw 20 x 20)."""
    element = {"symbol": symbol, "x": round((a[0] + b[0]) / 2, 2), "y": round((a[1] + b[1]) / 2, 2),
               "rotation": round(math.degrees(math.atan2(b[1] - a[1], b[0] - a[0])), 2),
               "scaleX": round(math.dist(a, b) / 20, 4), "scaleY": round(width / 20, 4)}
    if name:
        element["name"] = name
    return element


def show_build(x, y):
    """Level 12's motorcycle drawing (axles at y 18, x -34 and 36) mapped onto this bike: its axles
    on REAR and FRONT, halved in height and leant back so its grip comes under the rider's HAND and
    its seat under his HIP."""
    return (round(37 / 70 * x - 0.1355 * y + 0.41, 2), round(y / 2, 2))


def frame_art(colors, flip):
    """The frame, engine, tank, seat, fork, lamps, peg and handlebar; the wheels and the swingarm are
    bodies of their own."""
    base, shade = colors
    t = (lambda x, y: mirror(show_build(x, y))) if flip else show_build
    return bodies.motorcycle_art(base, shade, t=t, wheel_r=WHEEL_R, wheels=False)


def wheel_art():
    """A spoked wheel the size of the wheel's disc; the spokes turn with it."""
    return bodies.moto_wheel(0, 0, WHEEL_R)


def bike(frame_symbol, flip, torso):
    p = mirror if flip else (lambda q: q)
    swing_a, swing_b = (p(PIVOT), p(REAR)) if flip else (p(REAR), p(PIVOT))
    elements = [
        dict(bar("mSwingarmBody", "motoSwingarm", swing_a, swing_b, 20), scaleX=1, scaleY=1),
        {"symbol": "carKawasakiWheel", "name": "motoWheel1", "x": p(REAR)[0], "y": REAR[1]},
        {"symbol": "carKawasakiWheel", "name": "motoWheel2", "x": p(FRONT)[0], "y": FRONT[1]},
        {"symbol": frame_symbol, "name": "motoBody"},
        # The rider, far side first, dressed by the figure kit (the boxes keep their sizes).
        bar(RIDER + "footB1", "footB1", p(HIP), p(KNEE), 4),
        bar(RIDER + "footT1", "footT1", p(KNEE), p(ANKLE), 3.5),
        bar(RIDER + "torso", torso, p(HIP), p(NECK), 6),
        {"symbol": RIDER + "head", "name": "headB", "x": p(HEAD)[0], "y": HEAD[1], "scaleX": 0.5, "scaleY": 0.5},
        bar(RIDER + "armB1", "armB1", p(SHOULDER), p(ELBOW), 3.5),
        bar(RIDER + "armT1", "armT1", p(ELBOW), p(HAND), 3),
    ]
    ids = ["__id10_", "__id11_", "__id12_", "__id13_"] if flip else ["__id5_", "__id6_", "__id7_", "__id8_"]
    joints = [
        (ids[0], FORK_TOP), ("jointMotoBody", FRONT), (ids[1], REAR), (ids[2], PIVOT), (ids[3], SHOCK_TOP),
        ("jointMotoSwingarm", SHOCK_FOOT), ("jHead", NECK), ("jBodyB1", HIP), ("jArmB1", SHOULDER),
        ("jArmT1", ELBOW), ("jFootT1", KNEE), ("jArmMoto", HAND), ("jFootMoto", ANKLE), ("jFootMoto2", HIP),
    ]
    for name, at in joints:
        elements.append({"symbol": "Joint1", "name": name, "x": p(at)[0], "y": at[1]})
    return {"base": "MovieClip", "elements": elements}


def symbols():
    s = {}
    s["carKawasaki"] = {"base": "MovieClip", "elements": [{"art": frame_art(("#27ae60", "#1e8449"), False)}]}
    s["carKawasakiFake"] = {"base": "MovieClip", "elements": [
        {"art": frame_art(("#e67e22", "#ba4a00"), True)}]}
    s["carKawasakiWheel"] = {"base": "MovieClip", "elements": [
        {"art": wheel_art()},
        {"symbol": "circleDyn", "name": "__id9_", "scaleX": WHEEL_R / 10, "scaleY": WHEEL_R / 10},
    ]}
    # The swingarm's box is as heavy as a wheel: a light link between the frame and the driven
    # wheel would let the chain of joints shake.
    s["mSwingarmBody"] = {"base": "MovieClip", "elements": [
        {"art": [{"roundRect": [-8, -1.6, 16, 3.2, 1.6], "fill": bodies.STEEL, "stroke": {"width": 0.6, "color": "#1b1b1f"}},
                 {"circle": [-7, 0, 1.2], "fill": bodies.CHROME}, {"circle": [7, 0, 1.2], "fill": bodies.CHROME}]},
        {"symbol": "boxDyn", "scaleX": 0.8, "scaleY": 0.5},
    ]}
    s.update(figures.dressed_limbs(RIDER, RIDER_LIMBS, RIDER_LOOK))
    s[RIDER + "head"] = figures.dressed_head("circleHead", 5, RIDER_LOOK)
    s["carKawasakiScrollChild"] = bike("carKawasaki", False, "bodyM")
    s["carKawasakiScrollChildFake"] = bike("carKawasakiFake", True, "body")
    return s
