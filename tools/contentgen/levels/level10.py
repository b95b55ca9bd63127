"""Writes content/levels/level10.json (the saw-table scene, its clips and controls) and
content/objects/saw_table.json (the saw carriage, the log and its two halves).

The captive lies along the table on his back, feet towards the saw, held by two rope joints (not drawn) from the
beam and pinned at the hip and the raised hand (the rig: tools/rigs/symbol1_817.json, placed
at RIG). The carriage starts at SAW_START and runs 180 px right along the table. In the order
the saw's right edge meets them: the gate (x 132), the foot area (165), the marked area (180),
the lower torso (215), the cut-through area (246). Four logs lie piled at the table's left end, short of
the blade's reach; dragged over the blade and let go, a log falls onto it.
"""

import math

from ..art import figures
from ..shared import RIG_SOURCES, facts, figure_palette, read_json

OUT = "#1f1a17"
UNIT = 20.0
# A dark rim around the captive and the halves he falls into: the figure reads as one shape
# against the table and the planks behind it.
FIGURE_RIM = [{"type": "glow", "color": "#0d0a08", "alpha": 1, "blurX": 3, "blurY": 3, "strength": 10}]

SAW_START = (90, 240)
BLADE_RADIUS = 22
RIG = (235, 233)
TABLE_TOP = 240
LOG_X = 36
LOG_YS = [234, 222, 210, 198]
LOG_NAMES = ["brevno1B", "brevno2B", "brevno3B", "brevno4B"]
# The left side of the post past the captive's head, which his raised hand is tied to: his fist
# (the rig's pinned forearm ends at x 299) lies on its face.
TIE_POST = 300
# The gap the saw leaves between the captive's halves, at his waist.
CUT_GAP = 4


def bone_places(source):
    """Where a rig source lays each bone: (its joint's point, its angle in degrees), in the rig's
    frame. A bone's angle is its own; it hangs at `at` along the bone it is jointed to."""
    skeleton = source["skeleton"]
    joints = {j["instance"]: j for j in source["joints"]}
    root = skeleton["root"]
    places = {root["body"]: (tuple(root["start"]), root["angle"])}
    lengths = {b["body"]: b["length"] for b in [root] + skeleton.get("bones", [])}
    for bone in skeleton.get("bones", []):
        joint = joints.get(bone.get("joint"), {})
        ends = {joint.get("target1Name"), joint.get("target2Name")} - {bone["body"]}
        parent = bone.get("parent") or next(iter(ends))
        (px, py), angle = places[parent]
        along = bone.get("at", 1) * lengths[parent]
        start = (round(px + along * math.cos(math.radians(angle)), 2),
                 round(py + along * math.sin(math.radians(angle)), 2))
        places[bone["body"]] = (start, bone["angle"])
    return places


def box(symbol, name, left, top, right, bottom, **extra):
    e = {"symbol": symbol, "name": name, "x": (left + right) / 2, "y": (top + bottom) / 2,
         "scaleX": round((right - left) / UNIT, 4), "scaleY": round((bottom - top) / UNIT, 4)}
    e.update(extra)
    return e


def place(symbol, name=None, x=0, y=0, **extra):
    e = {"symbol": symbol, "x": x, "y": y}
    if name:
        e["name"] = name
    e.update(extra)
    return e


def art(*primitives):
    return {"elements": [{"art": list(primitives)}]}


def sprite_art(*primitives):
    return {"base": "Sprite", "elements": [{"art": list(primitives)}]}


def frames_symbol(frames, keyframes, labels=None):
    s = {"frames": frames, "layers": [{"name": "anim", "keyframes": keyframes}]}
    if labels:
        s["labels"] = labels
    return s


def blade(radius, teeth_turn=0.0):
    points = []
    teeth = 16
    for i in range(teeth * 2):
        a = math.radians(teeth_turn + i * 180.0 / teeth)
        r = radius if i % 2 == 0 else radius - 3
        points += [round(r * math.cos(a), 2), round(r * math.sin(a), 2)]
    return [{"polygon": points, "fill": "#c9d1d9", "stroke": OUT},
            {"circle": [0, 0, radius - 7], "fill": "#9aa5b1"},
            {"circle": [0, 0, 4], "fill": "#39424e", "stroke": OUT}]


def prop_symbols():
    s = {}
    s["level10SawBlade"] = art(*blade(BLADE_RADIUS))
    s["level10SawSpin"] = frames_symbol(4, [
        {"frame": f, "elements": [{"art": blade(BLADE_RADIUS, teeth_turn=f * 2.8)}]} for f in range(1, 5)])
    s["sawBody"] = {"layers": [{"name": "body", "keyframes": [{"frame": 1, "elements": [
        {"art": [{"rect": [-30, 8, 60, 24], "fill": "#5c677d", "stroke": OUT},
                 {"rect": [-26, 12, 52, 6], "fill": "#33415c"}]},
        place("circleDyn", "__id218_", 0, 0, scaleX=BLADE_RADIUS / 10, scaleY=BLADE_RADIUS / 10),
        place("level10SawBlade", "sawImg"),
        place("level10SawSpin", "sawAnim"),
    ]}]}]}
    wood = {"roundRect": [-20, -6, 40, 12, 5], "fill": "#9c6644", "stroke": OUT}
    rings = {"ellipse": [14, -5, 6, 10], "fill": "#ddb892", "stroke": "#7f5539"}
    s["brevno"] = {"layers": [{"name": "body", "keyframes": [{"frame": 1, "elements": [
        {"art": [wood, rings, {"path": "M -14 -2 L 6 -2", "stroke": "#7f5539"}]},
        place("boxDyn", "__id219_", 0, 0, scaleX=2.0, scaleY=0.6)]}]}]}
    for n, box_name in ((1, "__id789_"), (2, "__id790_")):
        s["brevnoCutP%d" % n] = {"layers": [{"name": "body", "keyframes": [{"frame": 1, "elements": [
            {"art": [{"roundRect": [-10, -6, 20, 12, 4], "fill": "#9c6644", "stroke": OUT},
                     {"ellipse": [(5 if n == 2 else -10), -5, 5, 10], "fill": "#ddb892", "stroke": "#7f5539"}]},
            place("boxDyn", box_name, 0, 0, scaleX=1.0, scaleY=0.6)]}]}]}
    s["brevnoBroken"] = {"elements": [place("brevnoCutP1", "brevnoPart1", -10, 0),
                                      place("brevnoCutP2", "brevnoPart2", 10, 0)]}
    return s


def clip_symbols():
    s = {}
    red = "#a4161a"
    # The saw in the leg: sparks and spray loop over frames 1..13; "dead" (14..38) gushes and
    # thins out to nothing by its last frame (the level carries it with the foot meanwhile).
    loop = [{"frame": 1, "elements": []}] + [{"frame": f, "elements": [{"art": [
        {"circle": [0, -4 - (f % 4) * 3, 3 + f % 3], "fill": red},
        {"circle": [6 + f % 5, -8 - (f % 3) * 4, 2], "fill": "#e5383b"},
        {"polygon": [-2, 0, -10 - f % 4, -6, -6, -10], "fill": "#f4d35e"}]}]} for f in range(2, 14)]
    def gush_alpha(f):
        return round(0.85 * (38 - f) / 24, 3)
    dead = [{"frame": f, "elements": [{"art": [
        {"ellipse": [-6 - f, -10 - f / 2, 12 + 2 * f, 16 + f / 2], "fill": {"color": red, "alpha": gush_alpha(f)}},
        {"circle": [f / 2, -16 - f / 3, 4], "fill": {"color": "#e5383b", "alpha": gush_alpha(f)}}]}]}
        for f in list(range(14, 38, 4)) + [38]]
    s["Tamsel2CS6_fla::footSaw_805"] = frames_symbol(38, loop + dead, {"dead": 14})
    s["Tamsel2CS6_fla::bloodLev10Ground_804"] = frames_symbol(15, [
        {"frame": 1, "elements": [{"art": [{"ellipse": [-10, -3, 20, 6], "fill": red}]}]},
        {"frame": 15, "elements": [{"art": [{"ellipse": [-40, -6, 80, 12], "fill": red}]}]}])
    s["Tamsel2CS6_fla::censAnimLev10_819"] = frames_symbol(17, [
        {"frame": f, "elements": [{"art": [{"rect": [-34 - f, -22, 68 + 2 * f, 44], "fill": "#111111"},
                                           {"rect": [-30, -6, 60, 12], "fill": "#f2f2f2"}]}]} for f in (1, 9, 17)])
    arrow = [{"polygon": [-14, 0, 8, -14, 8, 14], "fill": "#f1faee", "stroke": OUT}]
    s["Tamsel2CS6_fla::buttonSawLeft_821"] = frames_symbol(2, [
        {"frame": 1, "elements": [{"art": [{"roundRect": [-24, -22, 48, 44, 8], "fill": "#457b9d", "stroke": OUT}] + arrow}]},
        {"frame": 2, "elements": [{"art": [{"roundRect": [-24, -22, 48, 44, 8], "fill": "#1d3557", "stroke": OUT}] + arrow}]}])
    s["Tamsel2CS6_fla::buttonSawOn_823"] = frames_symbol(2, [
        {"frame": 1, "elements": [{"art": [{"circle": [0, 0, 20], "fill": "#6c757d", "stroke": OUT}]},
                                  {"text": "OFF", "x": -20, "y": -8, "width": 40, "height": 16, "size": 11,
                                   "bold": True, "color": "#ffffff", "align": "center"}]},
        {"frame": 2, "elements": [{"art": [{"circle": [0, 0, 20], "fill": "#d00000", "stroke": OUT}]},
                                  {"text": "ON", "x": -20, "y": -8, "width": 40, "height": 16, "size": 11,
                                   "bold": True, "color": "#ffffff", "align": "center"}]}])
    return s


def sawmill_room():
    """The sawmill's shed: dim plank walls, a window on the yard, tools on a rack, and
    one lamp over the saw table whose warm light picks out the man on it."""
    prims = [{"rect": [0, 0, 480, 320], "fill": "#4a3628"}]
    for x in range(0, 480, 30):
        prims += [{"rect": [x, 0, 1.5, 300], "fill": "#33251b"},
                  {"circle": [x + 15, 40 + (x * 7) % 160, 1.5], "fill": "#33251b"}]
    prims += [{"rect": [0, 0, 480, 18], "fill": "#4a3526"},
              {"rect": [0, 96, 480, 6], "fill": "#5e4431"},
              # the beam, resting on the frame's end posts (x 10 and 430)
              {"rect": [6, 96, 434, 8], "fill": "#8b6446", "stroke": OUT},
              {"rect": [290, 22, 80, 52], "fill": "#9fd0ea", "stroke": OUT},
              {"rect": [290, 56, 80, 18], "fill": "#8fbf6a"},
              {"rect": [328, 22, 4, 52], "fill": "#5e4431"}, {"rect": [290, 46, 80, 4], "fill": "#5e4431"},
              {"rect": [286, 74, 88, 5], "fill": "#8b6446", "stroke": OUT}]
    # the tool rack: a hand saw, a hammer and a spanner
    prims += [{"rect": [60, 28, 150, 56], "fill": "#a07a58", "stroke": OUT},
              {"polygon": [72, 40, 122, 40, 122, 52, 78, 60], "fill": "#c9d1d9", "stroke": OUT},
              {"roundRect": [60, 38, 16, 14, 4], "fill": "#8d2f23", "stroke": OUT},
              {"rect": [138, 36, 5, 40], "fill": "#6d4c41", "stroke": OUT}, {"rect": [130, 34, 21, 9], "fill": "#5c677d", "stroke": OUT},
              {"rect": [170, 40, 6, 36], "fill": "#8a939d", "stroke": OUT}, {"circle": [173, 40, 7], "fill": "#8a939d", "stroke": OUT},
              {"circle": [173, 38, 3], "fill": "#a07a58"}]
    # the lamp and its light over the table
    prims += [{"rect": [239, 0, 2, 112], "fill": "#2b2b2b"},
              {"polygon": [222, 126, 230, 110, 250, 110, 258, 126], "fill": "#2a9d8f", "stroke": OUT},
              {"polygon": [222, 126, 258, 126, 440, 248, 40, 248], "fill": {"color": "#ffe8a3", "alpha": 0.22}},
              {"polygon": [230, 126, 250, 126, 360, 244, 120, 244], "fill": {"color": "#fff3c4", "alpha": 0.18}},
              {"ellipse": [236, 122, 8, 6], "fill": "#fff8dc"},
              {"rect": [0, 296, 480, 24], "fill": "#5a4634"}]
    for x in range(30, 480, 47):
        prims.append({"ellipse": [x, 298 + (x % 3) * 4, 18, 4], "fill": "#d9b77e"})
    return prims


def frame_post(left, width=6):
    """A post of the saw table's frame from the table top up to the beam, a brace under the beam
    on each side and a foot block on the table."""
    return [{"rect": [left, 104, width, TABLE_TOP - 104], "fill": "#6d4c41", "stroke": OUT},
            {"polygon": [left - 8, 104, left, 104, left, 114], "fill": "#5d4037", "stroke": OUT},
            {"polygon": [left + width, 104, left + width + 8, 104, left + width, 114], "fill": "#5d4037", "stroke": OUT},
            {"rect": [left - 2, TABLE_TOP - 5, width + 4, 5], "fill": "#5d4037", "stroke": OUT}]


def scene_symbols(captive):
    s = {}
    s["level10Room"] = art(*sawmill_room())
    s["level10Table"] = art(
        # the top reaches under the frame's end posts (x 10..16 and 430..436)
        {"rect": [6, TABLE_TOP, 434, 8], "fill": "#8d6e63", "stroke": OUT},
        {"rect": [7, TABLE_TOP + 1, 432, 2], "fill": "#c9a27e"},
        {"rect": [16, 248, 8, 58], "fill": "#6d4c41", "stroke": OUT},
        {"rect": [416, 248, 8, 58], "fill": "#6d4c41", "stroke": OUT},
        # The frame's posts carry the beam (y 96..104): the two at the table's ends and the one
        # past the captive's head, each braced under the beam and footed on the table.
        *frame_post(10), *frame_post(430), *frame_post(TIE_POST),
        {"rect": [132, 212, 6, 28], "fill": "#adb5bd", "stroke": OUT},
        {"rect": [10, 290, 420, 6], "fill": "#5d4037"})
    s["level10TableFront"] = art(
        {"rect": [6, 248, 434, 14], "fill": "#6d4c41", "stroke": OUT},
        {"rect": [180, 250, 20, 10], "fill": "#ffd60a", "stroke": OUT},
        {"path": "M 90 255 L 270 255", "stroke": {"width": 2, "color": "#3e2723"}})
    s["level10HitArea"] = sprite_art({"rect": [-10, -10, 20, 20], "fill": {"color": "#ff006e", "alpha": 0.4}})
    s["level10BloodSpray"] = frames_symbol(6, [
        {"frame": f, "elements": [{"art": [
            {"polygon": [0, 0, -12 - 2 * f, -14 - f, -4, -20 - f], "fill": "#a4161a"},
            {"circle": [-8 - f, -18 - f, 2 + f % 3], "fill": "#e5383b"}]}]} for f in range(1, 7)])
    s["level10Guts"] = frames_symbol(20, [
        {"frame": 1, "elements": [{"art": [{"ellipse": [-6, -3, 12, 6], "fill": "#b23a48"}]}]},
        {"frame": 20, "elements": [{"art": [{"ellipse": [-22, -6, 44, 14], "fill": "#b23a48", "stroke": OUT},
                                            {"ellipse": [-26, 6, 60, 8], "fill": "#a4161a"}]}]}])
    # The halves of the cut captive, lying as he lay on the table when the saw went through his
    # waist: the lower one his hips, legs and shoes, the upper one his chest, the arm raised to the
    # post and the head (its crown pointing away from the neck, the face dead). Every whole part
    # is the rig's own picture of it, placed where the rig lays that bone, so the halves are the
    # man drawn before them and not a shorter lump; only the chest, which the cut crosses, is
    # drawn here, by the figure kit as the rig draws it.
    person, bones = captive["person"], captive["bones"]
    look = lambda body: place(captive["prefix"] + "Look_" + body, x=bones[body][0][0], y=bones[body][0][1],
                              rotation=bones[body][1])
    waist = bones["bodyT"][0][0]
    neck = waist + captive["chest"]
    red = "#a4161a"
    s["level10BodyHalf"] = {"elements": [look(b) for b in ("footT1", "foot1", "footB1", "bodyB")] + [
        {"art": [{"roundRect": [waist - 3, -6, 4, 12, 1.5], "fill": red}]}]}
    head_x = neck + captive["headGap"]
    upper = {"elements": [
        {"art": [*figures.torso((waist + CUT_GAP, 0), (neck, 0), captive["chestWidth"], captive["vest"], person),
                 {"roundRect": [waist + CUT_GAP - 1, -6, 4, 12, 1.5], "fill": red}]},
        look("armB1"), look("armT1"),
        {"art": figures.head(head_x, 0, captive["headRadius"], person, eyes="dead", turn=90)}]}
    # The level keeps the upper half on the head until the cut: drawn about the head's centre.
    s["level10HeadHalf"] = {"elements": [dict(e, x=round(e.get("x", 0) - head_x, 2)) if "symbol" in e
                                         else {"art": figures.shifted(e["art"], -head_x, 0)}
                                         for e in upper["elements"]]}
    s["level10PanelGreen"] = art({"roundRect": [-62, -28, 124, 56, 10], "fill": "#2a9d8f", "stroke": OUT})
    s["level10PanelRed"] = {"elements": [
        {"art": [{"roundRect": [-30, -30, 60, 60, 10], "fill": "#6a040f", "stroke": OUT}]},
        place("Tamsel2CS6_fla::buttonSawOn_823", "sawBut")]}
    return s


def level_symbol(head_x):
    """The level's clip; `head_x`: the captive's head centre in his rig's frame."""
    sx, sy = SAW_START
    rx, ry = RIG

    def layer(name, elements):
        return {"name": name, "keyframes": [{"frame": 1, "elements": elements}]}

    physics = [
        box("boxStatic", "tableBody", 10, TABLE_TOP, 430, 248),
        box("boxStatic", "__id208_", 0, 306, 480, 320),
        box("boxStatic", "__id209_", 10, 120, 16, TABLE_TOP),
        box("boxStatic", "__id210_", 430, 120, 436, TABLE_TOP),
        box("boxStatic", "__id211_", 16, 248, 24, 306),
        box("boxStatic", "__id212_", 10, 290, 430, 296),
        box("boxSens1", "sensPass", 132, 212, 138, TABLE_TOP),
        box("boxStatic", "__id216_", TIE_POST, 150, TIE_POST + 6, TABLE_TOP),
        box("boxStatic", "__id217_", 10, 96, 430, 104),
    ]
    logs = [place("brevno", name, LOG_X, y) for name, y in zip(LOG_NAMES, LOG_YS)]
    figure = [
        place("Tamsel2CS6_fla::bloodLev10Ground_804", "bloodL10GroundMC", 200, 304),
        place("Tamsel2CS6_fla::Symbol1_817", "animMan", rx, ry, filters=FIGURE_RIM),
        place("level10BodyHalf", "bodyHalf", rx, ry, filters=FIGURE_RIM),
        place("level10HeadHalf", "headHalf", rx + head_x, ry, filters=FIGURE_RIM),
        place("level10Guts", "gutsAnim", rx + 10, ry + 4),
        place("Tamsel2CS6_fla::footSaw_805", "footSawAnim", rx - 64, ry),
    ]
    saw = [
        place("sawBody", "sawBodyMC", sx, sy),
        place("Joint1", "jSaw", sx, sy),
        place("level10BloodSpray", "bloodL10MC", sx + facts('level10')['bloodOffset'], ry),
    ]
    front = [place("level10TableFront", "frontLev10MC")]
    areas = [
        box("level10HitArea", "hitArea1", 165, 215, 185, TABLE_TOP),
        box("level10HitArea", "hitArea2", 180, 248, 200, 258),
        box("level10HitArea", "hitArea3", 246, 215, 256, TABLE_TOP),
    ]
    hud = [
        place("Tamsel2CS6_fla::censAnimLev10_819", "censMC", rx + 10, ry),
        # The arrows keep clear of the switch panel both where it rests and where it slides to at
        # the first cut (x 120).
        place("level10PanelGreen", "butPanelGreenImg", 300, 288),
        place("Tamsel2CS6_fla::buttonSawLeft_821", "leftBut", 270, 288),
        place("Tamsel2CS6_fla::buttonSawLeft_821", "rightBut", 330, 288, scaleX=-1),
        place("level10PanelRed", "butPanelRed", 430, 282),
        place("heroSpeechPanelLev10", "heroSpeechPanelMCL7", 90, 4),
    ]
    return {"frames": 1, "layers": [
        layer("Background", [place("level10Room"), place("level10Table")]),
        layer("PhysGround", physics),
        layer("Logs", logs),
        layer("Figure", figure),
        layer("Saw", saw),
        layer("Front", front),
        layer("Areas", areas),
        layer("Hud", hud),
    ]}


def generate(root):
    s = clip_symbols()
    source = read_json(root, RIG_SOURCES + "/symbol1_817.json")
    skeleton = source["skeleton"]
    chest = next(b for b in skeleton["bones"] if b["body"] == "bodyT")
    captive = dict(figure_palette(root, "symbol1_817"), person=figures.rig_person(source), prefix=source["prefix"],
                   bones=bone_places(source), chest=chest["length"], chestWidth=chest["width"],
                   headRadius=skeleton["head"]["radius"], headGap=skeleton["head"]["gap"] + skeleton["head"]["radius"])
    s.update(scene_symbols(captive))
    s["Level10"] = level_symbol(captive["bones"]["bodyT"][0][0] + captive["chest"] + captive["headGap"])
    return {"content/levels/level10.json": {"symbols": s},
            "content/objects/saw_table.json": {"symbols": prop_symbols()}}
