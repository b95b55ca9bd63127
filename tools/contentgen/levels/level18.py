"""Writes content/levels/level18.json: the town of the drag mission seen from above.

One table of the town (TREES, BLOCKS, BOXES, LOGS) gives both the 27 bodies that Level18 places
(`__id448_` .. `__id474_`: the movable obstacles, then the blocks, then the trees) and the map
pictures, so what the player sees stands where the bodies stand. Four of the eight blocks are the
walls that keep the car, the captive and the drawn rope inside x -800 .. 900, y -520 .. 846, within
the rope world's bounds however they are read (x -819.8 .. 919.2 or .. 1739, y -540.7 .. 866.2 or
.. 1406.9). The car starts unturned at CAR,
heading +x along the main street, the captive behind it.

The level builds its drawn rope at y 173 from x 132 (the captive's arm) to x 200 (the car), and
pins its ends to the tow's two joints from the first frame on. CAR puts those joints where the
rope starts (within half a pixel), so no frame draws a rope stretched across the town.
"""

import math

from ..shared import facts, still_layer

OUT = "#1f1a17"
UNIT = 20.0

# The tow's joints in the car clip (carPlayerTopDopros, tools/content generate objects/vehicles).
ARM_JOINT_X, CAR_JOINT_X = -97, -28
# Where the level starts its drawn rope (the arm's end at its first x, the car's at its last),
# and the obstacles' instance numbers.
FACTS = facts('level18')
ROPE_ARM_X, ROPE_CAR_X, ROPE_Y = FACTS['ropeX'][0], FACTS['ropeX'][-1], FACTS['ropeY']
CAR = ((ROPE_ARM_X - ARM_JOINT_X + ROPE_CAR_X - CAR_JOINT_X) / 2, ROPE_Y)
# (x, y, radius)
TREES = [(-180, 60, 22), (120, 60, 22), (420, 60, 22), (-180, 250, 22), (120, 250, 22), (640, 250, 22),
         (700, -120, 24), (-640, 420, 24)]
# walls, then houses: (left, top, right, bottom)
BLOCKS = [(-820, -540, -800, 866), (900, -540, 920, 866), (-800, -540, 900, -520), (-800, 846, 900, 866),
          (-560, -380, -260, -40), (-20, -380, 320, -40), (-560, 360, -260, 700), (-20, 360, 320, 700)]
BOXES = [(-40, 140, 0), (-420, 170, 15), (520, 120, 30), (560, 520, 0), (-700, 220, 10), (760, 40, 45)]
LOGS = [(-120, 200, 80), (340, 130, 10), (-680, -200, 90), (600, -300, 0), (-100, 780, 20)]
STREET = "#6c757d"


def place(symbol, name=None, x=0, y=0, **extra):
    e = {"symbol": symbol, "x": round(x, 2), "y": round(y, 2)}
    if name:
        e["name"] = name
    e.update(extra)
    return e


def bodies():
    """The 27 bodies in instance order: 11 movable (logs first and box-log mix as the table of the
    level's parameters), 8 blocks, 8 trees."""
    movable_kinds = ["brevnoBody", "boxRaceBody", "boxRaceBody", "boxRaceBody", "boxRaceBody", "boxRaceBody",
                     "boxRaceBody", "brevnoBody", "brevnoBody", "brevnoBody", "brevnoBody"]
    assert len(movable_kinds) == FACTS['movableObstacles'], "the level's movable parameter rows"
    assert len(movable_kinds) + len(BLOCKS) + len(TREES) == FACTS['lastObstacle'] - FACTS['firstObstacle'] + 1
    boxes, logs = list(BOXES), list(LOGS)
    out, n = [], FACTS['firstObstacle']
    for kind in movable_kinds:
        x, y, r = (logs.pop(0) if kind == "brevnoBody" else boxes.pop(0))
        out.append(place(kind, "__id%d_" % n, x, y, rotation=r))
        n += 1
    for left, top, right, bottom in BLOCKS:
        out.append(place("boxStatic", "__id%d_" % n, (left + right) / 2, (top + bottom) / 2,
                         scaleX=round((right - left) / UNIT, 4), scaleY=round((bottom - top) / UNIT, 4)))
        n += 1
    for x, y, radius in TREES:
        out.append(place("circleDyn", "__id%d_" % n, x, y, scaleX=radius / 10, scaleY=radius / 10))
        n += 1
    return out


def house_art(left, top, right, bottom, low_res):
    w, h = right - left, bottom - top
    art = [{"rect": [left, top, w, h], "fill": "#8d5b4c", "stroke": OUT},
           {"polygon": [left, top, left + w / 2, top + h / 2, right, top], "fill": "#a06b5a"},
           {"polygon": [left, bottom, left + w / 2, top + h / 2, right, bottom], "fill": "#7a4b3e"}]
    if not low_res:
        art += [{"rect": [left + w / 2 - 20, top + h / 2 - 20, 40, 40], "fill": "#5c3a30", "stroke": OUT}]
    return art


# The camera keeps the car at the stage's centre and stops at no edge: the fields go on past the
# walls by more than half the stage's diagonal, so no view near a wall shows past the town.
BEYOND = 300


def map_art(low_res):
    art = [{"rect": [-820 - BEYOND, -540 - BEYOND, 1740 + 2 * BEYOND, 1406 + 2 * BEYOND], "fill": "#7a9a55"},
           {"rect": [-800, 90, 1700, 140], "fill": STREET},
           {"rect": [-260, -520, 240, 1366], "fill": STREET},
           {"rect": [320, -520, 200, 1366], "fill": STREET},
           {"rect": [-800, -40, 1700, 60], "fill": STREET},
           {"rect": [-800, 300, 1700, 60], "fill": STREET}]
    if not low_res:
        art += [{"path": "M -800 160 L 900 160", "stroke": {"width": 2, "color": "#f1faee"}}]
    for left, top, right, bottom in BLOCKS[:4]:
        art.append({"rect": [left, top, right - left, bottom - top], "fill": "#495057", "stroke": OUT})
    for x, y, radius in TREES:
        art += tree_art(x, y, radius + 8, low_res)
    return art


def tree_art(x, y, crown, low_res):
    """A tree seen from above: its shadow, a crown of leafy clumps round a middle one, and the
    light on the clumps towards the sun (top left)."""
    clumps = [(x + crown * 0.45 * math.cos(a), y + crown * 0.45 * math.sin(a))
              for a in (math.radians(30 + 60 * k) for k in range(6))]
    art = [{"circle": [x + 4, y + 4, crown], "fill": "#2d4a22"}]
    art += [{"circle": [cx, cy, crown * 0.55], "fill": "#3a7d44", "stroke": OUT} for cx, cy in clumps]
    art.append({"circle": [x, y, crown * 0.6], "fill": "#3f8a4a"})
    if not low_res:
        art += [{"circle": [cx - crown * 0.15, cy - crown * 0.15, crown * 0.2], "fill": "#5fa35f"}
                for cx, cy in clumps[3:]]
        art.append({"circle": [x - crown * 0.15, y - crown * 0.15, crown * 0.22], "fill": "#5fa35f"})
    return art


def symbols():
    s = {}
    s["mapLvl18"] = {"elements": [{"art": map_art(False)}]}
    s["mapLvl18LowRes"] = {"elements": [{"art": map_art(True)}]}
    houses = []
    for block in BLOCKS[4:]:
        houses += house_art(*block, low_res=True)
    s["mapHousesLvl18LowRes"] = {"elements": [{"art": houses}]}
    s["level18RopeSegment"] = {"base": "Sprite", "elements": [{"art": [
        {"rect": [0, -1.5, 10, 3], "fill": "#c8a165"}, {"path": "M 2 -1 L 5 1 M 6 -1 L 9 1", "stroke": "#8a6a3b"}]}]}
    s["level18HealthBar"] = {"elements": [
        {"art": [{"roundRect": [-4, -4, 128, 20, 6], "fill": "#1b1b1f", "stroke": "#f1faee"}]},
        place("level18HealthFill", "bar", 0, 0),
        {"text": "HEALTH", "x": 0, "y": -1, "width": 120, "height": 14, "size": 10, "bold": True,
         "color": "#ffffff", "align": "center"}]}
    s["level18HealthFill"] = {"base": "Sprite", "elements": [{"art": [{"rect": [0, 0, 120, 12], "fill": "#d00000"}]}]}
    s["level18CarPose"] = {"elements": [{"art": [{"rect": [-30, -12, 60, 24], "stroke": "#ffffff"}]}]}
    s["level18Censor"] = {"elements": [{"art": [{"rect": [-40, -24, 80, 48], "fill": "#111111"},
                                                {"rect": [-34, -6, 68, 12], "fill": "#f2f2f2"}]}]}
    return s


def level_symbol():
    phys = bodies()
    ropes = [place("level18RopeSegment", "ropeText%d" % k, CAR[0] - 28 - 7 * k, CAR[1]) for k in range(10)]
    return {"frames": 1, "layers": [
        still_layer("PhysBox", phys[:11]),
        still_layer("PhysicsObjects", phys[11:19]),
        still_layer("PhysTree", phys[19:]),
        still_layer("Rope", ropes),
        still_layer("Car", [place("carPlayerTopDopros", "carPlayerTD", CAR[0], CAR[1])]),
        still_layer("Pose", [place("level18CarPose", "carImg", CAR[0], CAR[1]),
                             place("level18Censor", "censMC", CAR[0] - 82, CAR[1])]),
        still_layer("Hud", [place("raceButtonGroupOne", "buttonGroupOneMC", 0, 320),
                      place("raceButtonGroupTwo", "buttonGroupTwoMC", 480, 320),
                      # The talk panel runs between the health bar and the HUD's pause button (x 436..468).
                      place("level18HealthBar", "healthBarTDMC", 8, 12),
                      place("heroSpeechPanelLev18", "heroSpeechPanelMCL18", 134, 4)]),
    ]}


def generate(root):
    return {"content/levels/level18.json": {"symbols": {**symbols(), "Level18": level_symbol()}}}
