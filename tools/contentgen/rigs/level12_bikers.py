"""Writes the rig sources of the four bikers of level 12 (tools/rigs/miss12Main{1..4}MC.json).

Each biker sits on his motorcycle (a loose body at the rig's origin) in one shared pose. The
rig's tables (bodies, joints, filters, limits) are written here only: the rig classes apply the
rows of the written sources (src/Tamsel2CS6_fla/rig_tables.h). The hands and seat that the
tables join to the motorcycle are closing joints at the points where the skeleton puts them. The drawn idle
animation, the phone call of the second biker and the four ride-offs are pose tracks of the same
skeleton.
"""

import math

from ..art.people import rig_colours
from ..shared import RIG_SOURCES, facts


# Bodies in the order the rig classes set them up, with their filters (the same in all four).
BODY_ROWS = [
    ("body", "0x0001", "0xFFFF"), ("armB2", "0x0100", "0x0100"), ("armT2", "0x0100", "0x0100"),
    ("armB1", "0x0010", "0x0010"), ("armT1", "0x0001", "0xFFFF"), ("footB1", "0x0010", "0x0010"),
    ("footT1", "0x1000", "0x1000"), ("footB2", "0x0100", "0x0100"), ("footT2", "0x1000", "0x1000"),
    ("foot2", "0x1000", "0x1000"), ("foot1", "0x1000", "0x1000"), ("head", "0x0001", "0xFFFF"),
]

# Joint tables: (instance, target1, target2, limits or None).
JOINTS = {
    1: [("__id241_", "body", "head", None), ("__id242_", "armB1", "armT1", None), ("__id243_", "armB2", "armT2", None),
        ("__id244_", "footB2", "footT2", None), ("__id245_", "footB1", "footT1", (-0.5, 1.6)),
        ("__id246_", "footT1", "foot1", (-1.5, 0.7)), ("__id247_", "footT2", "foot2", None),
        ("__id248_", "body", "armB1", None), ("__id249_", "body", "armB2", None),
        ("__id250_", "footB1", "body", (-0.5, 0.3)), ("__id251_", "footB2", "body", (-0.5, 0.2)),
        ("__id252_", "moto1Bod", "armT1", None), ("__id253_", "body", "moto1Bod", None)],
    2: [("__id258_", "body", "head", None), ("__id259_", "armB1", "armT1", None), ("__id260_", "armB2", "armT2", None),
        ("__id261_", "footB2", "footT2", (-0.1, 2.0)), ("__id262_", "footB1", "footT1", (-1.5, 0.2)),
        ("__id263_", "footT1", "foot1", (-1.5, 0.7)), ("__id264_", "footT2", "foot2", None),
        ("__id265_", "armB1", "body", None), ("__id266_", "footB1", "body", (-0.5, 0.3)),
        ("__id267_", "armB2", "body", (-0.5, 0.2)), ("__id268_", "moto1Bod", "armT1", None),
        ("__id269_", "body", "moto1Bod", None), ("__id270_", "footB2", "body", (-0.5, 0.3))],
    3: [("__id275_", "body", "head", None), ("__id276_", "armB1", "armT1", None), ("__id277_", "armB2", "armT2", None),
        ("__id278_", "footB2", "footT2", (-0.3, 2.0)), ("__id279_", "footB1", "footT1", (-1.5, 0.6)),
        ("__id280_", "footT1", "foot1", (-1.5, 0.7)), ("__id281_", "footT2", "foot2", None),
        ("__id282_", "armB1", "body", None), ("__id283_", "footB1", "body", (-0.5, 0.3)),
        ("__id284_", "armB2", "body", (-0.5, 0.2)), ("__id285_", "moto1Bod", "armT1", None),
        ("__id286_", "body", "moto1Bod", None), ("__id287_", "footB2", "body", (-0.5, 0.3)),
        ("__id288_", "moto1Bod", "armT2", None)],
    4: [("__id293_", "body", "head", None), ("__id294_", "armB1", "armT1", None), ("__id295_", "armB2", "armT2", None),
        ("__id296_", "footB2", "footT2", (-0.3, 2.0)), ("__id297_", "footB1", "footT1", (-1.5, 0.6)),
        ("__id298_", "footT1", "foot1", (-1.5, 0.7)), ("__id299_", "footT2", "foot2", None),
        ("__id300_", "armB1", "body", None), ("__id301_", "armB2", "body", (-2.0, 0.5)),
        ("__id302_", "body", "moto1Bod", None), ("__id303_", "footB1", "body", (-0.5, 0.3)),
        ("__id304_", "footB2", "body", (-0.5, 0.3))],
}
MOTO_FILTER = {1: ("0x1000", "0x1000"), 2: ("0x0001", "0xFFFF"), 3: ("0x0001", "0xFFFF"), 4: ("0x0001", "0xFFFF")}
SYMBOLS = {1: "miss12Main1MC_832", 2: "miss12Main2MC_834", 3: "miss12Main3MC_836", 4: "miss12Main4MC_838"}
RUNS = {1: "level12Run1_79", 2: "level12Run2_84", 3: "level12Run3_89", 4: "level12Run4_94"}
IDLE = {1: "biker1IdleLev12", 2: "Tamsel2CS6_fla::mainAnim2Lev12_100", 3: "biker3IdleLev12", 4: "biker4IdleLev12"}
JACKETS = {1: "#23232b", 2: "#a8322d", 3: "#3b5b8c", 4: "#6b4a2f"}
# The target among them, dressed as the people table has him (his dossier photo too).
TARGET, TARGET_NAME = 2, "Nick Hall"


def rider_look(n):
    """Biker n's colours and look: riders in helmets the colour of their jackets, in leather gloves."""
    if n == TARGET:
        worn = rig_colours(TARGET_NAME)
        colours = {"skin": worn["skin"], "jacket": worn["top"], "jeans": worn["legs"], "boots": worn["shoes"],
                   "glove": "#141414"}
        return colours, {"person": TARGET_NAME}
    return ({"skin": "#e0ac84", "jacket": JACKETS[n], "jeans": "#2e3f5c", "boots": "#1e1a17", "glove": "#141414"},
            {"hat": "helmet", "hat_colour": JACKETS[n], "hands": "glove", "sleeves": "jacket"})

# The seated pose: (bone, parent, at, angle, length, width); the hips at HIP above the seat.
HIP = (-10.0, -17.0)
BONES = [
    ("body", None, 0, -78, 24, 11),
    ("footB1", "body", 0, 8, 17, 8), ("footT1", "footB1", 1, 96, 16, 7), ("foot1", "footT1", 1, 4, 8, 5),
    ("footB2", "body", 0, 14, 17, 8), ("footT2", "footB2", 1, 92, 16, 7), ("foot2", "footT2", 1, 0, 8, 5),
    ("armB1", "body", 0.9, 65, 13, 6), ("armT1", "armB1", 1, 20, 13, 5),
    ("armB2", "body", 0.9, 60, 13, 6), ("armT2", "armB2", 1, 24, 13, 5),
]
HEAD_RADIUS, HEAD_GAP = 7, 1
MOTO_ART = {"width": 100, "height": 45}


def rad(degrees):
    return degrees * math.pi / 180


def pose(angles=None):
    """Start and end of every bone, as the generator computes them."""
    angles = angles or {}
    placed = {}
    for body, parent, at, angle, length, _ in BONES:
        a = angles.get(body, angle)
        if parent is None:
            start = HIP
        else:
            ps, pe = placed[parent][:2]
            start = (ps[0] + (pe[0] - ps[0]) * at, ps[1] + (pe[1] - ps[1]) * at)
        end = (start[0] + length * math.cos(rad(a)), start[1] + length * math.sin(rad(a)))
        placed[body] = (start, end, a)
    return placed


def reach(shoulder, target, upper=13.0, lower=13.0, elbow_down=True):
    """Angles (degrees) of an arm of two bones from `shoulder` whose hand lies on `target`."""
    dx, dy = target[0] - shoulder[0], target[1] - shoulder[1]
    d = min(math.hypot(dx, dy), upper + lower - 1e-6)
    base = math.atan2(dy, dx)
    bend = math.acos((upper * upper + d * d - lower * lower) / (2 * upper * d))
    a1 = base + bend if elbow_down else base - bend
    elbow = (shoulder[0] + upper * math.cos(a1), shoulder[1] + upper * math.sin(a1))
    a2 = math.atan2(target[1] - elbow[1], target[0] - elbow[0])
    return round(math.degrees(a1), 3), round(math.degrees(a2), 3)


def hand(placed, arm):
    return placed[arm][1]


def source(n):
    rest = pose()
    colours, look = rider_look(n)
    joints = JOINTS[n]
    bodies = [{"instance": "moto1Bod", "class": f"moto{n}Lev12",
               "differs": {"active": False, "awake": False, "categoryBits": MOTO_FILTER[n][0],
                           "maskBits": MOTO_FILTER[n][1]}}]
    for name, category, mask in BODY_ROWS:
        differs = {"active": False, "awake": False, "categoryBits": category, "maskBits": mask}
        if name == "head":
            differs["density"] = 0.1
        bodies.append({"instance": name, "class": "circleHead" if name == "head" else "boxDynX", "differs": differs})
    joint_rows = []
    for instance, t1, t2, limits in joints:
        row = {"instance": instance, "type": "Revolute", "target1Name": t1, "target2Name": t2}
        if limits:
            row["limits"] = list(limits)
        joint_rows.append(row)

    def joint_of(a, b):
        for instance, t1, t2, _ in joints:
            if {t1, t2} == {a, b}:
                return instance
        raise SystemExit(f"biker {n}: no joint between {a} and {b}")

    bones = []
    root = BONES[0]
    for body, parent, at, angle, length, width in BONES[1:]:
        bones.append({"body": body, "joint": joint_of(body, parent), "at": at, "angle": angle, "length": length,
                      "width": width})
    closing = {joint_of("body", "moto1Bod"): [{"on": "body", "at": 0}, {"on": "moto1Bod"}]}
    for arm in ("armT1", "armT2"):
        try:
            instance = joint_of("moto1Bod", arm)
        except SystemExit:
            continue
        x, y = hand(rest, arm)
        closing[instance] = [{"on": "moto1Bod", "point": [round(x, 4), round(y, 4)]}, {"on": arm, "at": 1}]

    animations = [idle(n, rest), ride_off(n)]
    children = [{"name": "mainAnim", "symbol": IDLE[n]},
                {"name": "headArea", "symbol": f"biker{n}HeadAreaLev12", "follows": "head"}]
    out = {
        "symbol": "Tamsel2CS6_fla::" + SYMBOLS[n],
        "prefix": f"miss12b{n}",
        "frames": 111 if n == 2 else 1,
        "dormant": True,
        "placedAs": {"animation": IDLE[n], "frame": 1},
        "bodyArt": {"boxDynX": {"width": 20, "height": 20}, "circleHead": {"width": 20, "height": 20},
                    f"moto{n}Lev12": MOTO_ART},
        "bodies": bodies,
        "joints": joint_rows,
        "skeleton": {
            "root": {"body": root[0], "start": list(HIP), "angle": root[3], "length": root[4], "width": root[5]},
            "bones": bones,
            "head": {"body": "head", "on": "body", "radius": HEAD_RADIUS, "gap": HEAD_GAP, "joint": joint_of("body", "head")},
            "loose": [{"body": "moto1Bod", "point": [0, 0]}],
            "closing": closing,
        },
        "colors": colours,
        # The riders fall dead; their gloves close on the handlebars.
        "look": dict(look, fallsDead=True, holds=["armT1", "armT2"]),
        "paint": {"body": "jacket", "armB1": "jacket", "armB2": "jacket", "armT1": "glove", "armT2": "glove",
                  "footB1": "jeans", "footT1": "jeans", "footB2": "jeans", "footT2": "jeans", "foot1": "boots",
                  "foot2": "boots", "head": "skin"},
        "drawOrder": ["armB2", "armT2", "footB2", "footT2", "foot2", "body", "head", "footB1", "footT1", "foot1",
                      "armB1", "armT1"],
        "animations": animations,
        "children": children,
        "symbols": {f"biker{n}HeadAreaLev12": {"elements": [{"art": [{"circle": [0, 0, HEAD_RADIUS + 3],
                                                             "fill": {"color": "#ff0000", "alpha": 0.3}}]}]}},
    }
    if n == 2:
        out["labels"] = {"Ring": 6}
    return out


def idle(n, rest):
    """The seated idle: the rider breathes (his torso rises 0.8 px); biker 2 adds the phone call."""
    if n != 2:
        return {"symbol": IDLE[n], "frames": 48, "step": 4,
                "poses": [{"frame": 1}, {"frame": 24, "root": [0, -0.8]}, {"frame": 48}]}
    shoulder = rest["armB2"][0]
    pocket = ((rest["footB2"][0][0] + rest["footB2"][1][0]) / 2, (rest["footB2"][0][1] + rest["footB2"][1][1]) / 2 - 3)
    head_centre = (rest["body"][1][0] + (HEAD_RADIUS + HEAD_GAP) * math.cos(rad(-78)),
                   rest["body"][1][1] + (HEAD_RADIUS + HEAD_GAP) * math.sin(rad(-78)))
    ear = (head_centre[0] + 3, head_centre[1] + 2)
    at_pocket = dict(zip(("armB2", "armT2"), reach(shoulder, pocket, elbow_down=False)))
    at_ear = dict(zip(("armB2", "armT2"), reach(shoulder, ear, elbow_down=True)))
    phone_from, phone_to = facts('level12')['phoneInHand']  # the phone leaves and reaches the pocket
    return {
        "symbol": IDLE[2], "frames": 173, "step": 4,
        "labels": {"Ring": 68},
        "poses": [{"frame": 1}, {"frame": 34, "root": [0, -0.8]}, {"frame": 67}, {"frame": 80},
                  {"frame": 88, "angles": at_pocket}, {"frame": phone_from, "angles": at_pocket},
                  {"frame": 100, "angles": at_ear}, {"frame": 150, "angles": at_ear},
                  {"frame": phone_to, "angles": at_pocket}, {"frame": 160, "angles": at_pocket}, {"frame": 173}],
        "props": [{"name": "ringing", "symbol": "phoneRingLev12", "follows": "footB2", "at": 0.5, "offset": [0, -9],
                   "from": 68, "to": 89, "turns": False},
                  {"name": "phone", "symbol": "phoneInHandLev12", "follows": "armT2", "at": 1,
                   "from": phone_from, "to": phone_to}],
    }


def ride_off(n):
    """Riding off to the right: the rider and his motorcycle speed up out of the picture."""
    poses = []
    for frame in range(1, 77, 5):
        t = (frame - 1) / 75
        poses.append({"frame": frame, "root": [round(640 * t * t, 2), 0]})
    return {"symbol": "Tamsel2CS6_fla::" + RUNS[n], "frames": 76, "step": 5, "poses": poses,
            "props": [{"name": "moto", "symbol": f"motoArt{n}Lev12", "follows": "body", "at": 0,
                       "offset": [-HIP[0], -HIP[1]], "turns": False, "behind": True}]}


def generate(root):
    return {f"{RIG_SOURCES}/miss12Main{n}MC.json": source(n) for n in (1, 2, 3, 4)}
