"""Writes content/levels/level9.json: the birch quest's scene.

Two birches (four welded links each, a spring at the top), two pegs on a rail below the
ground pulling the tops with ropes, the captive spread between the birches on four ropes, and
the art, ropes, hints and controls that Level9 finds by name. Positions are in the level's
pixels; body clips take their size from the 20 x 20 art of their class, scaled.
"""

from ..art.bodies import body, joint, limb, placed_at as place
from ..art import figures, people
from ..art.figures import dressed_box, dressed_head, dressed_limbs, part_elements
from ..shared import facts, still_layer

OUT = "#1f1a17"


# --- birches: links 42 px tall on 40 px centres, so welded neighbours overlap by 2 px ---
BIRCH_X = {1: 120, 2: 370}
LINK_Y = {"BlockBottom": 280, "BlockMid1": 240, "BlockMid2": 200, "BlockTop": 160}
FOOT_Y = 300
# The zone hint's plate (68 x 58, four lines): in the bottom left corner, under the result
# screen's buttons, left of the left birch's ropes and of the left rope peg.
ZONE_HINT_AT = (2, 241)
ZONE_HINT_SIZE = (68, 58)
RAIL_Y = 318
DRAG = facts('level9')  # where the drag areas start, and the pegs' distance from them
PEG_X = {1: DRAG['dragArea1X'] + DRAG['pegOffset'], 2: DRAG['dragArea2X'] - DRAG['pegOffset']}
# Where the two rope ends go for each pair (drag area 1's mark, then area 2's): the hit areas
# that score and the lettered marks that show them.
MARKS = {"A": (175, 325), "B": (265, 235)}


def birches():
    out = []
    for n, x in BIRCH_X.items():
        for link, y in LINK_Y.items():
            out.append(body("boxDyn", "tree%d%s" % (n, link), x, y, 10, 42))
    return out


def birch_joints():
    out = []
    for n, x in BIRCH_X.items():
        out.append(joint("dragJointTree%dTop" % n, x, LINK_Y["BlockTop"]))
        out.append(joint("treeJointBottom%d" % n, x, FOOT_Y - 2))
        out.append(joint("treeJointMidOne%d" % n, x, 260))
        out.append(joint("treeJointMidTwo%d" % n, x, 220))
        out.append(joint("treeJointTop%d" % n, x, 180))
    return out


# --- the captive, spread between the birches ---
HIP = {1: (240, 208), 2: (250, 208)}
SHOULDER = {1: (238, 170), 2: (252, 170)}
ELBOW = {1: (222, 156), 2: (268, 156)}
HAND = {1: (206, 142), 2: (284, 142)}
KNEE = {1: (228, 226), 2: (262, 226)}
ANKLE = {1: (216, 244), 2: (274, 244)}
TOE = {1: (205, 246), 2: (285, 246)}
NECK = (242, 166)
BODY = (245, 188)


# The captive as the figure kit dresses him: each body wears its part of him (the physics boxes
# keep their sizes), so he has a face, hands and shoes, and rounded joints that close when the
# ropes pull his limbs apart.
# He is Tony Marsh, as the people table has him (his dossier photo too).
TONY = people.look("Tony Marsh")
CAPTIVE = TONY.person
SHIRT, JEANS, SHOES = TONY.top, TONY.legs, TONY.shoes
# (body, role, start, end, width, colour)
CAPTIVE_LIMBS = [
    ("footT1L9", "thigh", HIP[1], KNEE[1], 8, JEANS), ("footT2", "thigh", HIP[2], KNEE[2], 8, JEANS),
    ("footB1L9", "shin", KNEE[1], ANKLE[1], 7, JEANS), ("footB2", "shin", KNEE[2], ANKLE[2], 7, JEANS),
    ("armB1L9", "upperArm", SHOULDER[1], ELBOW[1], 7, SHIRT), ("armT1L9", "forearm", ELBOW[1], HAND[1], 6, CAPTIVE.skin),
    ("armB2", "upperArm", SHOULDER[2], ELBOW[2], 7, SHIRT), ("armT2", "forearm", ELBOW[2], HAND[2], 6, CAPTIVE.skin),
    ("footPes1", "foot", ANKLE[1], TOE[1], 4, SHOES), ("footPes2", "foot", ANKLE[2], TOE[2], 4, SHOES),
]
TORSO_HALF = (10, 44)


def dressed(name):
    return "level9Body_" + name


def captive_symbols():
    s = {dressed("headLev9"): dressed_head("circleHead", 9, CAPTIVE, dead_face=True)}
    s.update(dressed_limbs(dressed(""), CAPTIVE_LIMBS, CAPTIVE))
    w, h = TORSO_HALF
    for name in ("bodyPart1", "bodyPart2"):
        s[dressed(name)] = dressed_box("boxDynX", h, w, SHIRT, part_elements("torso", h, w, SHIRT, CAPTIVE),
                                       upright=True)
    return s


# A torn half runs from the hip (its origin) to the shoulder along +x, half the torso wide.
TORN_LENGTH, TORN_WIDTH = 38, 11
TORN_RED, TORN_DARK = "#a4161a", "#6a040f"


def torn_half(inner):
    """Half the captive's torso, torn along its length: the kit's torso (jeans and belt at the
    hip, the shirt up to the shoulder, round ends and its outline), its torn side (`inner`: +1 for
    the bone's +y side, -1 for -y) a ragged red edge."""
    length, width = TORN_LENGTH, TORN_WIDTH
    hips = 10
    prims = figures.torso((0, 0), (hips, 0), width, JEANS, CAPTIVE, top=False)
    prims += figures.limb((hips, 0), (length, 0), width, SHIRT)
    edge, ragged = inner * (width / 2 + 1), [inner * (width / 2 - 2.5), inner * (width / 2 - 1)]
    xs = range(2, length - 1, 3)
    tear = [(x, edge) for x in (2, length - 2)]
    tear += [(x, ragged[i % 2]) for i, x in reversed(list(enumerate(xs)))]
    prims.append({"polygon": [round(v, 2) for point in tear for v in point], "fill": TORN_RED})
    prims.append({"path": "M 4 %s L %s %s" % (round(edge - inner * 1.2, 2), length - 4, round(edge - inner * 1.2, 2)),
                  "stroke": {"width": 0.8, "color": TORN_DARK}})
    return {"base": "Sprite", "elements": [{"art": prims}]}


def captive():
    limbs = {name: limb(name, start, end, width, dressed(name)) for name, _, start, end, width, _ in CAPTIVE_LIMBS}
    w, h = TORSO_HALF
    return [
        body(dressed("headLev9"), "headLev9", 242, 156, 18, 18),
        limbs["footT1L9"], limbs["footT2"], limbs["footB1L9"], limbs["footB2"],
        body(dressed("bodyPart1"), "bodyPart1", 240, 188, w, h),
        limbs["armB1L9"], limbs["armT1L9"], limbs["armB2"], limbs["armT2"],
        limbs["footPes1"], limbs["footPes2"],
        body(dressed("bodyPart2"), "bodyPart2", 250, 188, w, h),
        joint("jHeadL9", *NECK),
        joint("jArm1L9", *SHOULDER[1]),
        joint("jArm2L9", *SHOULDER[2]),
        joint("__id191_", *ELBOW[1]),
        joint("__id192_", *ELBOW[2]),
        joint("__id193_", *KNEE[1]),
        joint("__id194_", *ANKLE[1]),
        joint("jFoot1L9", *HIP[1]),
        joint("jBodyL9", *BODY),
        joint("__id195_", *ANKLE[2]),
        joint("__id196_", *KNEE[2]),
        joint("jFoot2L9", *HIP[2]),
        # rope anchors on the roped segments, near their outer ends
        joint("jArmT1L9", HAND[1][0] + 2, HAND[1][1] + 2),
        joint("jFootB1L9", ANKLE[1][0] + 2, ANKLE[1][1] - 2),
        joint("jArmT2L9", HAND[2][0] - 2, HAND[2][1] + 2),
        joint("jFootB2L9", ANKLE[2][0] - 2, ANKLE[2][1] - 2),
    ]


def statics():
    return [
        body("boxStatic", "groundForBut", 245, RAIL_Y, 470, 8),
        body("boxDyn", "__id197_", BIRCH_X[1], FOOT_Y + 6, 24, 12),
        body("boxDyn", "__id198_", BIRCH_X[2], FOOT_Y + 6, 24, 12),
        # ledges under the torso halves that hold the captive up until a cut opens them
        body("boxStatic", "bodyBorder1", 238, 262, 16, 6),
        body("boxStatic", "bodyBorder2", 252, 262, 16, 6),
    ]


def ground():
    return [body("boxStatic", "__id%d_" % (199 + i), 40 + 80 * i, 310, 82, 16) for i in range(6)]


def drag_machinery():
    # The pegs slide on their rail under the ground, out of sight: the player sees and drags the
    # rope pegs at the ropes' ends (rope_peg), which they follow.
    return [
        place("boxButBer", "butBer1", PEG_X[1], RAIL_Y, visible=False),
        place("boxButBer2B", "butBer2", PEG_X[2], RAIL_Y, visible=False),
        joint("__id205_", PEG_X[1], RAIL_Y),
        joint("dragTreeJoint1", PEG_X[1], RAIL_Y),
        joint("__id206_", PEG_X[2], RAIL_Y),
        joint("dragTreeJoint2", PEG_X[2], RAIL_Y),
    ]


# --- art ---
BARK = "#f1efe6"


def birch_segment(length, crown=False):
    if crown:
        return {"base": "Sprite", "elements": [{"art": [
            {"ellipse": [-6, -26, 70, 52], "fill": "#6a994e", "stroke": OUT},
            {"ellipse": [10, -18, 44, 30], "fill": "#90be6d"},
            {"rect": [0, -4, 30, 8], "fill": BARK, "stroke": OUT}]}]}
    marks = [{"rect": [x, -5 if i % 2 else 1, 5, 3], "fill": "#2b2b2b"} for i, x in enumerate(range(6, int(length) - 4, 11))]
    return {"base": "Sprite", "elements": [{"art": [
        {"rect": [0, -5, length + 2, 10], "fill": BARK, "stroke": OUT}] + marks}]}


def mark(letter, x):
    """A lettered tag over the spot (x, the drag areas' rail) where a rope peg goes, its point on
    the peg's head: whole in view, above the rail and the pegs under it."""
    top, tip = 256, DRAG['dragY'] - 16
    return [{"art": [{"polygon": [x - 9, top, x + 9, top, x + 9, top + 18, x + 4, top + 18, x, tip, x - 4, top + 18,
                                  x - 9, top + 18], "fill": "#ffd166", "stroke": OUT}]},
            {"text": letter, "x": x - 9, "y": top + 1, "width": 18, "height": 16, "size": 13, "bold": True,
             "color": OUT, "align": "center"}]


def rope_peg(inward):
    """The rope peg at a rope's end, what a finger drags: a wooden stake driven into the ground at
    the knot (0, 0), with a chevron on the ground pointing the way it slides (inward: +1 to the
    right). Whole in view above the stage's bottom edge."""
    wood, dark = "#d4a373", "#8b5e34"
    chevron = [10, 6, 19, 10.5, 10, 15]
    if inward < 0:
        chevron = [-v if i % 2 == 0 else v for i, v in enumerate(chevron)]
    return {"base": "Sprite", "elements": [{"art": [
        {"ellipse": [-9, 1, 18, 6], "fill": {"color": "#000000", "alpha": 0.3}},
        {"polygon": [-6, -11, 6, -11, 6, 2, 0, 6, -6, 2], "fill": wood, "stroke": OUT},
        {"path": "M -2.5 -9 L -2.5 1", "stroke": {"width": 1, "color": dark}},
        {"roundRect": [-8, -16, 16, 6, 2], "fill": dark, "stroke": OUT},
        {"polygon": chevron, "fill": "#fdf0d5", "stroke": OUT}]}]}


def scenery():
    hills = "M 0 230 Q 60 170 130 215 Q 200 160 280 210 Q 360 150 480 205 L 480 320 L 0 320 Z"
    # The sun stands in the sky's free corner, clear of the CUT button (right, under the pause
    # button), the speech panel (x 90..390) and the left birch's crown.
    return {"base": "Sprite", "elements": [
        {"art": [{"rect": [0, 0, 480, 320], "fill": "#bde0fe"}]},
        {"name": "sun", "art": [{"circle": [44, 40, 20], "fill": "#ffe8a3"}]},
        {"art": [{"path": hills, "fill": "#a3b18a"},
                 {"polygon": [20, 230, 34, 175, 48, 230], "fill": "#3a5a40"},
                 {"polygon": [420, 225, 436, 165, 452, 225], "fill": "#3a5a40"},
                 {"polygon": [300, 215, 312, 175, 324, 215], "fill": "#3a5a40"},
                 {"rect": [0, 300, 480, 20], "fill": "#6b4f2a"},
                 {"rect": [0, 298, 480, 5], "fill": "#588157"}]}]}


def symbols():
    s = {}
    s["level9Scenery"] = scenery()
    s["level9RopePegRight"] = rope_peg(+1)
    s["level9RopePegLeft"] = rope_peg(-1)
    s.update(captive_symbols())
    s["level9BirchTrunk"] = birch_segment(58)
    s["level9BirchLink"] = birch_segment(40)
    s["level9BirchCrown"] = birch_segment(0, crown=True)
    s["level9RopeSegment"] = {"base": "Sprite", "elements": [{"art": [
        {"rect": [0, -1.5, 10, 3], "fill": "#c2a878"}, {"path": "M 2 -1.5 L 5 1.5 M 6 -1.5 L 9 1.5", "stroke": "#8b6f47"}]}]}
    s["level9Belly"] = {"base": "Sprite", "elements": [{"art": [
        {"roundRect": [-23, -11, 46, 22, 5], "fill": "#bc4749", "stroke": OUT},
        {"rect": [-23, -11, 8, 22], "fill": "#3d405b"}]}]}
    s["level9BellyStrap"] = {"base": "Sprite", "elements": [{"art": [{"rect": [0, -2, 18, 4], "fill": "#6b4f2a"}]}]}
    s["level9TornHalf1"] = torn_half(+1)
    s["level9TornHalf2"] = torn_half(-1)
    s["level9Neck"] = {"base": "Sprite", "elements": [{"art": [{"rect": [-3, -3, 6, 6], "fill": "#e0b090"}]}]}
    s["level9Censor"] = {"base": "Sprite", "elements": [
        {"art": [{"rect": [-20, -9, 40, 18], "fill": "#000000"}]},
        {"text": "CENSORED", "x": -20, "y": -6, "width": 40, "height": 12, "size": 6, "color": "#ffffff", "align": "center"}]}
    s["level9DragArea"] = {"base": "Sprite", "elements": [{"art": [{"rect": [-25, -22, 50, 44], "fill": "#ffffff"}]}]}
    s["level9HitArea"] = {"base": "Sprite", "elements": [{"art": [{"rect": [-15, -15, 30, 30], "fill": "#ff0000"}]}]}
    hint = lambda t: {"text": t, "x": 100, "y": 262, "width": 280, "height": 20, "size": 13, "bold": True,
                      "color": "#ffffff", "align": "center"}
    box = {"art": [{"roundRect": [94, 256, 292, 30, 8], "fill": {"color": "#000000", "alpha": 0.85}}]}
    s["level9Hint1"] = {"base": "Sprite", "elements": [box, hint("Too soon: bend the birches first.")]}
    s["level9Hint2"] = {"base": "Sprite", "elements": [box, hint("Torn before he told you everything.")]}

    # The zone hint stands in the bottom left corner, left of the left birch's ground rope and
    # clear of the man; below the result screen's buttons (a txtL text, it must leave the result
    # screen free). It leads from the level's start: it names the rope pegs the fingers drag and
    # the marks they go to. Its marks stand on the ground, each where a rope peg goes, lettered as
    # the hint names them. Frame 3 tells what is left once the questions are done, frame 4 that
    # the pegs are set and the questions come first: the panel's numbered bubbles are the
    # captive's answers, and the player is the one who picks them.
    x0, y0 = ZONE_HINT_AT
    w0, h0 = ZONE_HINT_SIZE
    zone_box = {"art": [{"roundRect": [x0, y0, w0, h0, 8], "fill": {"color": "#000000", "alpha": 0.85}}]}

    def zone_lines(*lines):
        top = y0 + 2 + 7 * (4 - len(lines))  # three lines stand in the plate's middle
        return [{"text": t, "x": x0 + 1, "y": top + 14 * n, "width": w0 - 2, "height": 14, "size": 10,
                 "bold": True, "color": "#ffffff", "align": "center"} for n, t in enumerate(lines)]

    def zone_marks(letter):
        return [zone_box] + [e for x in MARKS[letter] for e in mark(letter, x)] + \
            zone_lines("Drag the", "rope pegs", "to the", "marks %s" % letter)
    s["level9ZoneHint"] = {"frames": 4, "layers": [{"name": "hint", "keyframes": [
        {"frame": 1, "elements": zone_marks("A")},
        {"frame": 2, "elements": zone_marks("B")},
        {"frame": 3, "elements": [zone_box] + zone_lines("All told:", "now tap", "CUT")},
        {"frame": 4, "elements": [zone_box] + zone_lines("Pegs set:", "you pick", "what he", "answers")}]}]}
    return s


def level_symbol():
    art_back = [place("level9Scenery", "scenery")]
    birch_art = []
    for n in (1, 2):
        birch_art += [place("level9BirchTrunk", "tree%dPart1Img" % n, BIRCH_X[n], FOOT_Y, rotation=-90),
                      place("level9BirchLink", "tree%dPart2Img" % n, BIRCH_X[n], 240, rotation=-90),
                      place("level9BirchLink", "tree%dPart3Img" % n, BIRCH_X[n], 200, rotation=-90),
                      place("level9BirchCrown", "tree%dPart4Img" % n, BIRCH_X[n], 160, rotation=-90)]
    ropes = [place("level9RopeSegment", "ropeText%d" % k) for k in list(range(1, 6)) + list(range(8, 13)) + list(range(15, 33))]
    # The torn halves lie under the captive's limbs and head, so the arm and leg each half keeps
    # stay in sight wherever the ropes fold them over it.
    torn_art = [
        place("level9TornHalf1", "bellyPart1", HIP[1][0], HIP[1][1], rotation=-93, visible=False),
        place("level9TornHalf2", "bellyPart2", HIP[2][0], HIP[2][1], rotation=-87, visible=False),
    ]
    figure_art = [
        place("level9Belly", "belly", BODY[0], BODY[1], rotation=-90),
        place("level9BellyStrap", "belly2", BODY[0], BODY[1], rotation=-68),
        # The level never moves the neck piece: shown, it would hang in the air once the figure moves.
        place("level9Neck", "neck", NECK[0], NECK[1], visible=False),
    ]
    overlays = [
        place("level9Censor", "censMC", 238, 190, visible=False),
        place("level9Censor", "censMC2", 252, 190, visible=False),
        place("Tamsel2CS6_fla::bloodLev9_45", "bloodL9MC", BODY[0], BODY[1] - 50),
        place("Tamsel2CS6_fla::bloodLev9Ground_46", "bloodGroundL9MC", BODY[0], 300),
        # Under each rope's knot, its rope peg; both follow their drag area.
        place("level9RopePegRight", "ropePeg1", DRAG['dragArea1X'], DRAG['dragY']),
        place("level9RopePegLeft", "ropePeg2", DRAG['dragArea2X'], DRAG['dragY']),
        place("Tamsel2CS6_fla::handRopeImg_47", "handRope1MC", DRAG['dragArea1X'], DRAG['dragY']),
        place("Tamsel2CS6_fla::handRopeImg_47", "handRope2MC", DRAG['dragArea2X'], DRAG['dragY']),
    ]
    zones = [
        # Area 1 scores on hit area 2 of a pair and area 2 on hit area 1.
        place("level9HitArea", "hitArea2A", MARKS["A"][0], DRAG['dragY']),
        place("level9HitArea", "hitArea1A", MARKS["A"][1], DRAG['dragY']),
        place("level9HitArea", "hitArea2B", MARKS["B"][0], DRAG['dragY']),
        place("level9HitArea", "hitArea1B", MARKS["B"][1], DRAG['dragY']),
        place("level9DragArea", "dragArea1", DRAG['dragArea1X'], DRAG['dragY']),
        place("level9DragArea", "dragArea2", DRAG['dragArea2X'], DRAG['dragY']),
    ]
    front = [
        place("Tamsel2CS6_fla::buttonCut_798", "cutOn", 440, 64),
        place("heroSpeechPanel", "heroSpeechPanelMC", 90, 4),
        # Last: the hints show over every control, also with the result screen.
        place("level9Hint1", "txtL9H1"), place("level9Hint2", "txtL9H2"), place("level9ZoneHint", "txtL9H3"),
    ]

    return {
        "frames": 1,
        "layers": [
            still_layer("Background", art_back),
            still_layer("BirchArt", birch_art),
            still_layer("PhysGround", ground()),
            still_layer("TornHalves", torn_art),
            still_layer("PhysObj", statics() + birches() + birch_joints() + captive()),
            still_layer("physDrag", drag_machinery()),
            still_layer("FigureArt", figure_art),
            still_layer("Ropes", ropes),
            still_layer("Overlays", overlays),
            still_layer("Zones", zones),
            still_layer("Front", front),
        ],
    }


def generate(root):
    return {"content/levels/level9.json": {"symbols": {**symbols(), "Level9": level_symbol()}}}
