"""The two bikes of the motorbike jump show, each with its rider. Bike 2
(carKawasakiScrollChild) faces right; bike 1 (carKawasakiScrollChildFake) is its mirror image
and faces left. Pixels, the bike's origin between its wheels at the height of the frame."""

import math

from ..art import figures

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


def frame_art(colors, flip):
    base, shade, light = colors
    f = (lambda xs: [(-v if i % 2 == 0 else v) for i, v in enumerate(xs)]) if flip else (lambda xs: xs)
    return [
        {"polygon": f([-17, -5, -6, -6, 2, -10, 10, -9, 17, -3, 9, -1, 4, 6, -5, 6]), "fill": base, "stroke": OUTLINE},
        {"polygon": f([-15, -6, -6, -8, -2, -7, -6, -5]), "fill": "#1b1b1f"},
        {"polygon": f([2, -10, 10, -9, 8, -5, 2, -6]), "fill": light},
        {"polygon": f([-3, 0, 4, 0, 3, 5, -4, 5]), "fill": shade},
        {"path": "M %g %g L %g %g" % (f([FORK_TOP[0], FORK_TOP[1], FRONT[0], FRONT[1]])[0], FORK_TOP[1],
                                      f([FRONT[0], FRONT[1]])[0], FRONT[1]),
         "stroke": {"width": 2, "color": "#7f8c8d"}},
        {"path": "M %g -11 L %g -12" % tuple(f([9, 0, 13, 0])[0::2]), "stroke": {"width": 1.5, "color": "#1b1b1f"}},
    ]


def wheel_art():
    r = WHEEL_R
    return [{"circle": [0, 0, r], "fill": "#1b1b1f"},
            {"circle": [0, 0, r * 0.6], "fill": "#bdc3c7", "stroke": {"width": 0.8, "color": "#566573"}},
            {"rect": [-0.6, -r * 0.6, 1.2, r * 1.2], "fill": "#566573"}]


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
    s["carKawasaki"] = {"base": "MovieClip", "elements": [{"art": frame_art(("#27ae60", "#1e8449", "#82e0aa"), False)}]}
    s["carKawasakiFake"] = {"base": "MovieClip", "elements": [
        {"art": frame_art(("#e67e22", "#ba4a00", "#f5b041"), True)}]}
    s["carKawasakiWheel"] = {"base": "MovieClip", "elements": [
        {"art": wheel_art()},
        {"symbol": "circleDyn", "name": "__id9_", "scaleX": WHEEL_R / 10, "scaleY": WHEEL_R / 10},
    ]}
    # The swingarm's box is as heavy as a wheel: a light link between the frame and the driven
    # wheel would let the chain of joints shake.
    s["mSwingarmBody"] = {"base": "MovieClip", "elements": [
        {"art": [{"rect": [-8, -3, 16, 6], "fill": "#566573", "stroke": {"width": 0.6, "color": "#1b1b1f"}},
                 {"rect": [-6, -1, 12, 2], "fill": "#85929e"}]},
        {"symbol": "boxDyn", "scaleX": 0.8, "scaleY": 0.5},
    ]}
    s.update(figures.dressed_limbs(RIDER, RIDER_LIMBS, RIDER_LOOK))
    s[RIDER + "head"] = figures.dressed_head("circleHead", 5, RIDER_LOOK)
    s["carKawasakiScrollChild"] = bike("carKawasaki", False, "bodyM")
    s["carKawasakiScrollChildFake"] = bike("carKawasakiFake", True, "body")
    return s
