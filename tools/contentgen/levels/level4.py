"""Writes content/levels/level4.json: the sewer-charge street of Level4 (a day street seen
from the side), its bodies, cars, blast clip, phone and buttons.
"""

from ..panels.cellphone import hand_with_phone_from_the_side, phone_slide
from ..shared import FAILURE_CAPTION_AT, failure_caption, hint_plate

OUTLINE = {"width": 1.5, "color": "#1a1a1a"}

ROAD_TOP = 250          # the road bodies' top, where the cars' wheels rest
# The street as drawn, seen a little from above: the far pavement at the buildings' feet, its kerb,
# then the asphalt from behind the cars' wheels on down, so they drive on the road.
PAVEMENT_TOP, KERB_TOP, ASPHALT_TOP = 215, 227, 231
LANE_LINE_Y = 276       # the dashes between the cars' lane and the near one
# The manhole over the charge, near the left edge (just clear of the phone button): a call
# catches car 3 only in the three quarters of a second while it drives over the charge, so the
# further left the charge lies, the longer the car is in view before it.
CHARGE_X = 60
HOLE_HALF = 30          # half the width of the removable road piece
# Where the cars wait (x of each assembly; y puts their wheels on the road).
# Each stands as far from the charge as the timetable needs (car 1 halts over it).
CAR_PLACES = {"carDodgeSC": ("carDodgeScrollChild", CHARGE_X + 510, 220),
              "carBuickSC": ("carBuickScrollChild", CHARGE_X + 740, 219),
              "carAudiSC": ("carAudiScrollChild", CHARGE_X + 980, 219)}
BLAST_HALF = HOLE_HALF  # the blast zone: a car that stands over the charge, over the hole it opens
# The charge lies this far under the road, in the sewer. The blast sensor's origin is the blast
# point, so the sensor is centred there: the zone reaches as high above the road as ever and
# down through the sewer, and a car over the charge is thrown upwards, not along the street.
CHARGE_DEPTH = 30
ESCAPE_X = CHARGE_X - 290
# The raised phone stands small in the top right, above the cars' roofs (car 3's roof is at
# y 181): the target drives in from the right while the player dials, and it must stay in view.
# The slide and the keypad are placed as the panel's own layout pairs them (the slide 25, 46
# up-left of the keypad), at this scale.
PHONE_SCALE = 0.68
PHONE_SLIDE_AT = (306.5, -22.5)
PHONE_AT = (PHONE_SLIDE_AT[0] + 25 * PHONE_SCALE, PHONE_SLIDE_AT[1] + 46 * PHONE_SCALE)
# The small phone is held by the right hand alone, the forearm running out of the stage's right
# edge level with the phone's lower half (in the hand picture's frame, raised at the slide's y 40):
# arms that rose from below, as the carried phone's do elsewhere, would cover the target driving
# under it. The slide is the carried phone's class, so it stops raised and put away as it does.
PHONE_SLIDE = "level4PhoneSlide"
PHONE_HAND = "level4PhoneInHand"
PHONE_ELBOW = (300, 214)
PHONE_WRIST = (178, 200)


def box(symbol, name, left, top, width, height):
    """A box body clip (its art is 20 x 20, centred) scaled to the rectangle."""
    element = {"symbol": symbol, "x": left + width / 2, "y": top + height / 2,
               "scaleX": width / 20, "scaleY": height / 20}
    if name:
        element["name"] = name
    return element


def backdrop():
    buildings = []
    x = -10
    shades = ["#8d99ae", "#a3b1c6", "#7d8ba1"]
    heights = [120, 160, 95, 140, 110, 170, 130]
    for i, h in enumerate(heights):
        w = 70 + (i * 13) % 30
        buildings.append({"rect": [x, 215 - h, w, h], "fill": shades[i % 3], "stroke": {"width": 1, "color": "#5c677d"}})
        for row in range(int((h - 20) / 26)):
            for col in range(int((w - 14) / 18)):
                buildings.append({"rect": [x + 8 + col * 18, 215 - h + 12 + row * 26, 9, 13], "fill": "#e0fbfc"})
        x += w + 4
    return [
        {"rect": [0, 0, 480, 215], "fill": "#bde0fe"},
        {"ellipse": [360, 24, 70, 26], "fill": "#ffffff"},
        {"ellipse": [90, 40, 90, 24], "fill": "#ffffff"},
    ] + buildings + [
        {"rect": [0, PAVEMENT_TOP, 480, KERB_TOP - PAVEMENT_TOP], "fill": "#ced4da",
         "stroke": {"width": 1, "color": "#868e96"}},
        {"rect": [0, KERB_TOP, 480, ASPHALT_TOP - KERB_TOP], "fill": "#adb5bd"},
    ] + [{"path": "M %d %d L %d %d" % (x, PAVEMENT_TOP + 1, x - 4, KERB_TOP), "stroke": {"width": 1, "color": "#adb5bd"}}
         for x in range(30, 480, 60)]


def road_art():
    dashes = [{"rect": [x, LANE_LINE_Y, 26, 4], "fill": "#f8f9fa"} for x in range(-40, 520, 60)]
    return [{"rect": [-200, ASPHALT_TOP, 880, 320 - ASPHALT_TOP], "fill": "#495057"},
            {"rect": [-200, ASPHALT_TOP, 880, 3], "fill": "#343a40"}] + dashes + manhole()


def manhole():
    """The sewer lid over the charge: a ribbed metal disc lying in the road (seen flat, so no
    one takes it for a car's shadow)."""
    cx, cy = CHARGE_X, ROAD_TOP + 9
    prims = [{"ellipse": [cx - 20, cy - 5, 40, 10], "fill": "#868e96", "stroke": {"width": 1.5, "color": "#212529"}},
             {"ellipse": [cx - 15, cy - 3.5, 30, 7], "stroke": {"width": 1, "color": "#495057"}}]
    for dx in (-9, -3, 3, 9):
        prims.append({"rect": [cx + dx - 0.5, cy - 2.5, 1, 5], "fill": "#495057"})
    return prims


def explosion_symbol():
    """50 frames: a flash, a fireball rising and smoke thinning; holds on 50."""
    def ball(r, color, alpha):
        return {"circle": [0, 0, r], "fill": {"color": color, "alpha": alpha}}
    keyframes = []
    steps = [(1, 6, 1.0), (4, 30, 1.0), (10, 46, 0.9), (20, 56, 0.7), (35, 62, 0.4), (49, 66, 0.0)]
    for frame, r, alpha in steps:
        keyframes.append({"frame": frame, "elements": [{"art": [
            ball(r * 1.2, "#6c757d", alpha * 0.6), ball(r, "#f77f00", alpha), ball(r * 0.6, "#fcbf49", alpha),
            ball(r * 0.3, "#ffffff", alpha)]}]})
    keyframes.append({"frame": 50, "elements": []})
    return {"frames": 50, "layers": [{"name": "blast", "keyframes": keyframes}]}


def button_symbol(label, color):
    return {"base": "Sprite", "elements": [
        {"art": [{"roundRect": [-30, -12, 60, 24, 8], "fill": color, "stroke": OUTLINE}]},
        {"text": label, "x": -30, "y": -8, "width": 60, "height": 16, "size": 10, "bold": True,
         "align": "center", "color": "#ffffff"}]}


# The lead the player reads before the call, in the sky's top left: what to tap (the names on the
# buttons) and when, clear of the raised phone and its note (x 190..), of the pause button and of
# the cars under it. A call catches the target from the moment its front is under the phone's
# right half until its front has passed the phone by about 45 points (0.74 s).
CALL_HINT = ["Tap PHONE now and dial", "the number on the note.", "Tap CALL as the front of", "the red car comes under",
             "the phone: the charge goes", "off two seconds after the", "call."]
CALL_HINT_AT = (6, 6)


# Narrow enough to end left of the note (x 189.5 ..) at every height the plate reaches.
CALL_HINT_WIDTH = 180


def call_hint():
    return hint_plate(CALL_HINT, CALL_HINT_AT, CALL_HINT_WIDTH)


def generate(root):
    symbols = {}
    symbols["Tamsel2CS6_fla::explosAnimLev4_37"] = explosion_symbol()
    symbols["level4CarButton"] = button_symbol("CAR", "#495057")
    symbols["level4ShootButton"] = button_symbol("BLAST", "#c92a2a")
    symbols["level4RunButton"] = button_symbol("RUN", "#1971c2")
    symbols["level4Censor"] = {"base": "Sprite", "elements": [{"art": [
        {"rect": [-70 + 14 * i, -22 + 11 * j, 14, 11], "fill": ["#495057", "#868e96", "#343a40"][(i + j) % 3]}
        for i in range(10) for j in range(4)]}]}
    symbols["level4Caption"] = failure_caption("The target is still alive", color="#ffffff")
    symbols["level4CallHint"] = call_hint()
    symbols[PHONE_HAND] = hand_with_phone_from_the_side(PHONE_ELBOW, PHONE_WRIST)
    symbols[PHONE_SLIDE] = dict(phone_slide(PHONE_HAND), base="Tamsel2CS6_fla::cellphoneGraphicMC_730")
    symbols["level4RoadHole"] = {"base": "Sprite", "elements": [{"art": [
        {"polygon": [-HOLE_HALF, 0, HOLE_HALF, 0, HOLE_HALF - 6, 40, -HOLE_HALF + 6, 40], "fill": "#212529"},
        {"path": "M -24 6 L 24 6", "stroke": {"width": 2, "color": "#0b0c0d"}}]}]}
    # The broken road: jagged asphalt lips over the hole and cracks running away from it.
    symbols["level4RoadFront"] = {"base": "Sprite", "elements": [{"art": [
        {"polygon": [-HOLE_HALF - 18, 0, -HOLE_HALF + 6, 0, -HOLE_HALF + 2, 5, -HOLE_HALF + 8, 9, -HOLE_HALF - 2, 14,
                     -HOLE_HALF - 18, 14], "fill": "#3d434a", "stroke": OUTLINE},
        {"polygon": [HOLE_HALF + 18, 0, HOLE_HALF - 6, 0, HOLE_HALF - 1, 6, HOLE_HALF - 8, 10, HOLE_HALF + 1, 15,
                     HOLE_HALF + 18, 15], "fill": "#3d434a", "stroke": OUTLINE},
        {"path": "M %g 3 L %g 9 L %g 7" % (-HOLE_HALF - 16, -HOLE_HALF - 30, -HOLE_HALF - 44),
         "stroke": {"width": 1.5, "color": "#1a1a1a"}},
        {"path": "M %g 4 L %g 11 L %g 8" % (HOLE_HALF + 16, HOLE_HALF + 28, HOLE_HALF + 40),
         "stroke": {"width": 1.5, "color": "#1a1a1a"}}]}]}

    elements = [{"art": backdrop()}, {"art": road_art()},
                {"symbol": "level4RoadHole", "name": "roadHole", "x": CHARGE_X, "y": ROAD_TOP}]
    # Road bodies: left and right of the charge, the piece over it, the sewer floor and a kerb
    # far to the left that ends the street off screen.
    elements += [
        box("boxStatic", "__id100_", -2600, ROAD_TOP, 2600 + CHARGE_X - HOLE_HALF, 40),
        box("boxStatic", "__id101_", CHARGE_X + HOLE_HALF, ROAD_TOP, 2600, 40),
        box("boxStatic", "__id102_", CHARGE_X - HOLE_HALF - 10, ROAD_TOP + 40, 2 * HOLE_HALF + 20, 20),
        box("boxStatic", "__id103_", -2620, ROAD_TOP - 80, 20, 80),
        box("boxStatic", "groundRemove", CHARGE_X - HOLE_HALF, ROAD_TOP, 2 * HOLE_HALF, 40),
        box("boxSens1", "sensExplos", CHARGE_X - BLAST_HALF, ROAD_TOP - 40, 2 * BLAST_HALF, 2 * (40 + CHARGE_DEPTH)),
        box("boxSens2", "__id104_", ESCAPE_X - 20, ROAD_TOP - 40, 40, 38),
    ]
    for name, (symbol, x, y) in CAR_PLACES.items():
        elements.append({"symbol": symbol, "name": name, "x": x, "y": y})
    elements += [
        {"symbol": "groundPiece1Lev4", "name": "groundPiece1", "x": CHARGE_X - 14, "y": ROAD_TOP + 4},
        {"symbol": "manholeCover", "name": "groundPiece2", "x": CHARGE_X, "y": ROAD_TOP - 2},
        {"symbol": "groundPiece3Lev4", "name": "groundPiece3", "x": CHARGE_X + 20, "y": ROAD_TOP + 10},
        {"symbol": "groundPiece4Lev4", "name": "groundPiece4", "x": CHARGE_X - 20, "y": ROAD_TOP + 16},
        {"symbol": "groundPiece5Lev4", "name": "groundPiece5", "x": CHARGE_X + 6, "y": ROAD_TOP + 26},
        {"symbol": "level4RoadFront", "name": "roadFront", "x": CHARGE_X, "y": ROAD_TOP},
        {"symbol": "Tamsel2CS6_fla::explosAnimLev4_37", "name": "explosAnim", "x": CHARGE_X, "y": ROAD_TOP - 20},
        {"symbol": "level4Censor", "name": "censMC", "x": CHARGE_X, "y": 210},
        {"symbol": "level4ShootButton", "name": "shootBut", "x": 420, "y": 20, "visible": False},
        {"symbol": "level4RunButton", "name": "runBut", "x": 350, "y": 20, "visible": False},
    ]
    for i, name in enumerate(["car1Start", "car1Stop", "car2Start", "car2Stop", "car3Start", "car3Stop"]):
        elements.append({"symbol": "level4CarButton", "name": name, "x": 40 + 66 * i, "y": 60, "visible": False})
    elements += [
        {"symbol": "Tamsel2CS6_fla::paperPhoneNumberMC_732", "name": "papPhoneNumbMCAnim", "x": 190, "y": 0},
        {"symbol": PHONE_SLIDE, "name": "cellphoneAnimMC", "x": PHONE_SLIDE_AT[0],
         "y": PHONE_SLIDE_AT[1], "scaleX": PHONE_SCALE, "scaleY": PHONE_SCALE},
        {"symbol": "cellphone", "name": "phoneL4", "x": round(PHONE_AT[0], 2), "y": round(PHONE_AT[1], 2),
         "scaleX": PHONE_SCALE, "scaleY": PHONE_SCALE},
        {"symbol": "Tamsel2CS6_fla::phoneHangUpButNew_731", "name": "phoneBut", "x": 36, "y": 282},
        {"symbol": "level4CallHint", "name": "callHint"},
        {"symbol": "level4Caption", "name": "txtL4", "x": FAILURE_CAPTION_AT[0], "y": FAILURE_CAPTION_AT[1]},
    ]
    symbols["Level4"] = {"base": "MovieClip", "elements": elements}
    return {"content/levels/level4.json": {"symbols": symbols}}
