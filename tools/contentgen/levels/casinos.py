"""Writes content/levels/casinos.json: the coin-toss table (Level23) and the dice table (Level24)
with their bodies, the coin and its faces, the two die drawings and their faces, the dice cup and its arm.

Every body primitive of the kit draws a 20 x 20 box centred on its origin, so a placement's
scale is its size / 20.
"""

import functools

from ..art.figures import near_forearm, pointing_finger, pointing_fist
from ..art.panels import OUTLINE, plate_button, text_box as text
from ..shared import symbol_file

FELT, FELT_DARK, WOOD, WOOD_DARK = "#1f6f4a", "#17583a", "#7a4a2a", "#5a3420"
WALL, WALL_SHADE = "#3b2f4a", "#2e2440"
GOLD, GOLD_DARK = "#f2c14e", "#b8892a"
# The figure struck on a coin's face: dark enough to read on the gold.
GOLD_INK = "#6b4a0a"
INK = "#1d1a16"
SKIN, SKIN_SHADE = "#e8b48f", "#b98262"
SLEEVE, CUFF = "#34495e", "#f1f1e6"


# The knuckle, where the finger hinges on the hand (the joint), and the finger's length.
KNUCKLE, FINGER_LENGTH = (66, 208), 60
# What a pointer takes hold of to flick: the finger body's fill, in its own frame (a pointer hits
# fills, not strokes, and the kit draws with strokes). The recorded flicks are made on it.
FINGER_HOLD = [-30, -4, 60, 8, 4]


def hand():
    """The player's hand at the table's edge, drawn by the figure kit: his forearm in its sleeve
    comes in past the picture's lower left edge to a cuff at the wrist, and the fist, about as
    long as the forefinger (a body of its own) that leaves its upper front at the knuckle, has
    its other fingers curled under it and the thumb laid over them."""
    size = 34
    wrist = (KNUCKLE[0] - 1.3 * size, KNUCKLE[1] + 0.3 * size)
    return near_forearm((-40, 262), wrist, 24, SLEEVE, CUFF) + pointing_fist(KNUCKLE, size, SKIN)


def finger():
    """The forefinger, hinged at its left end (the knuckle, over the fist's front), pointing along
    +x: the kit's finger over an unseen fill that is what a pointer takes hold of."""
    return ([{"roundRect": FINGER_HOLD, "fill": {"color": SKIN, "alpha": 0}}]
            + pointing_finger((-FINGER_LENGTH / 2 + 3.5, 0), (FINGER_LENGTH / 2 - 3.5, 0), 7, SKIN))


def cup_arm():
    """The arm that holds the dice cup, drawn from the hand at its origin (on the cup's knob) out
    to the right, where the sleeve leaves the stage: fingers curled round the knob, the back of
    the hand with its thumb along the top, the wrist, a cuff and the sleeve as the coin table's
    hand has them."""
    return [{"polygon": [70, -10, 240, -17, 240, 17, 70, 10], "fill": SLEEVE, "stroke": OUTLINE},
            {"path": "M 110 -12 L 112 12 M 160 -14 L 163 14", "stroke": {"width": 1, "color": "#22303d"}},
            {"rect": [62, -9, 10, 18], "fill": CUFF, "stroke": OUTLINE},
            {"polygon": [16, -8, 64, -7, 64, 7, 16, 9], "fill": SKIN, "stroke": OUTLINE},
            {"roundRect": [-1, -11, 26, 24, 9], "fill": SKIN, "stroke": OUTLINE},
            {"roundRect": [-8, -9, 14, 6, 3], "fill": SKIN, "stroke": OUTLINE},
            {"roundRect": [-8, -3, 14, 6, 3], "fill": SKIN, "stroke": OUTLINE},
            {"roundRect": [-8, 3, 14, 6, 3], "fill": SKIN, "stroke": OUTLINE},
            {"roundRect": [-7, 9, 12, 5.5, 2.75], "fill": SKIN_SHADE, "stroke": OUTLINE},
            {"roundRect": [2, -15, 20, 7, 3.5], "fill": SKIN, "stroke": OUTLINE},
            {"ellipse": [14, -6, 6, 4], "fill": "#f6d7c3"}]


def box(symbol, name, cx, cy, w, h, rotation=0):
    """A kit box primitive of w x h px centred on (cx, cy)."""
    element = {"symbol": symbol, "x": cx, "y": cy, "scaleX": w / 20, "scaleY": h / 20}
    if name:
        element["name"] = name
    if rotation:
        element["rotation"] = rotation
    return element


button = functools.partial(plate_button, corner=7)


def casino_room(lamp_x, table_left, table_right, picture=True):
    """The back room of the casino: striped wallpaper over a wooden wainscot, a framed picture,
    and the cone of light of a lamp hanging over the table (the lamp itself is `lamp`)."""
    prims = [{"rect": [0, 0, 480, 320], "fill": WALL}]
    for x in range(0, 480, 24):
        prims.append({"rect": [x, 24, 10, 176], "fill": {"color": "#ffffff", "alpha": 0.05}})
    prims += [{"rect": [0, 0, 480, 24], "fill": WALL_SHADE},
              {"rect": [0, 200, 480, 100], "fill": "#4a2f26"}, {"rect": [0, 200, 480, 6], "fill": WOOD, "stroke": OUTLINE}]
    for x in range(20, 480, 90):
        prims.append({"rect": [x, 216, 70, 70], "stroke": {"width": 1.5, "color": "#3a231b"}})
    if picture:
        prims += [{"rect": [340, 128, 64, 48], "fill": "#1e3b2c", "stroke": {"width": 4, "color": GOLD_DARK}},
                  {"circle": [372, 152, 14], "fill": GOLD, "stroke": OUTLINE}, {"circle": [372, 152, 9], "stroke": GOLD_DARK}]
    prims += [{"polygon": [lamp_x - 22, 112, lamp_x + 22, 112, table_right, 240, table_left, 240],
               "fill": {"color": "#fff1b8", "alpha": 0.13}},
              {"rect": [0, 300, 480, 20], "fill": "#231a2e"}]
    return prims


def lamp(lamp_x):
    """The lamp over the table, its cord from the ceiling and its shade, named so that the layout
    checks see that it crosses no text or plate."""
    return {"art": [{"rect": [lamp_x - 1, 0, 2, 96], "fill": "#8a7a5a"},
                    {"polygon": [lamp_x - 22, 112, lamp_x - 12, 96, lamp_x + 12, 96, lamp_x + 22, 112],
                     "fill": "#1e6f4a", "stroke": OUTLINE}], "name": "lamp"}


def coin_face(frame, label_y=14):
    """Frame 2 is heads (the betting screen's side 1), frame 1 tails; the side's name below the
    face, or above it at a negative `label_y`."""
    if frame == 2:
        art = [{"circle": [0, 0, 13], "fill": GOLD, "stroke": OUTLINE},
               {"circle": [0, -3, 4.5], "fill": GOLD_DARK},
               {"path": "M -7 8 Q 0 0 7 8 Z", "fill": GOLD_DARK}]
        label = "HEADS"
    else:
        art = [{"circle": [0, 0, 13], "fill": GOLD, "stroke": OUTLINE},
               {"circle": [0, 0, 9], "stroke": {"width": 1.5, "color": GOLD_DARK}}]
        label = "TAILS"
    elements = [{"art": art}]
    if frame == 1:
        elements.append(text("1", -6, -8, 12, 16, 12, GOLD_INK, True, "center"))
    elements.append(text(label, -24, label_y, 48, 12, 8, "#ffffff", True, "center"))
    return elements


def coin_symbols(symbols):
    # The face shown over the landed coin names its side above itself, clear of the coin below.
    faces = {"frames": 2, "layers": [{"name": "face", "keyframes": [
        {"frame": 1, "elements": coin_face(1, -28)}, {"frame": 2, "elements": coin_face(2, -28)}]}]}
    symbols["Tamsel2CS6_fla::coinSideBoth_983"] = faces
    symbols["coinCasinoIcon"] = {"frames": 2, "layers": [{"name": "face", "keyframes": [
        {"frame": 1, "elements": coin_face(1)}, {"frame": 2, "elements": coin_face(2)}]}]}
    # The coin seen from a little above: a gold disc with its rim under it, so a turn of the body
    # shows it tip, spin and land; its faces appear above it once it rests.
    symbols["coinBody"] = {"elements": [
        {"art": [{"ellipse": [-13, -4, 26, 10], "fill": GOLD_DARK, "stroke": OUTLINE},
                 {"ellipse": [-13, -6, 26, 10], "fill": GOLD, "stroke": OUTLINE},
                 {"ellipse": [-9, -4.5, 18, 7], "stroke": {"width": 1, "color": GOLD_DARK}},
                 {"ellipse": [-6, -4, 6, 2.5], "fill": {"color": "#ffffff", "alpha": 0.6}}],
         "filters": [{"type": "glow", "color": "#ffe9a0", "alpha": 0.9, "blurX": 8, "blurY": 8, "strength": 2}]},
        box("BoxCar", "__id763_", 0, 0, 24, 4),
        {"symbol": "Tamsel2CS6_fla::coinSideBoth_983", "name": "coinSide1MC", "x": 0, "y": -22},
        {"symbol": "Tamsel2CS6_fla::coinSideBoth_983", "name": "coinSide2MC", "x": 0, "y": 22, "rotation": 180}]}
    symbols["fingerCasinoBody"] = {"elements": [{"art": finger()}, box("boxDyn", None, 0, 0, FINGER_LENGTH, 4)]}


def coin_table(symbols):
    coin_symbols(symbols)
    symbols["casinoRestartButton"] = button(110, 32, "#c1121f", "RESTART")
    symbols["casinoCoinTutorial"] = {"elements": [
        {"art": [{"roundRect": [-10, 0, 230, 44, 8], "fill": {"color": "#000000", "alpha": 0.7}}]},
        text("Pull the finger down and let go", -10, 6, 230, 16, 12, "#ffffff", True, "center"),
        text("to flick the coin onto the table.", -10, 22, 230, 16, 11, "#ffd166", False, "center")]}
    scene = [
        # the room and the table top (drawn), then the bodies (hidden by their classes)
        # No light of its own on the post: the coin's glow travels with the coin, and a halo drawn
        # here would stay on the empty post once the coin is flicked off.
        {"art": casino_room(96, 170, 400) + [
                 {"rect": [150, 240, 270, 16], "fill": FELT, "stroke": OUTLINE},
                 {"rect": [150, 256, 270, 10], "fill": WOOD, "stroke": OUTLINE},
                 {"rect": [170, 266, 12, 34], "fill": WOOD_DARK}, {"rect": [390, 266, 12, 34], "fill": WOOD_DARK},
                 *hand(),
                 {"rect": [128, 205, 16, 95], "fill": "#6c757d", "stroke": OUTLINE}]},
        # the lamp hangs left of the title and the tutorial (x 125..355)
        lamp(96),
        text("COIN TOSS", 160, 40, 160, 24, 20, GOLD, True, "center"),
        box("boxStatic", "handStat", 43, 205, 46, 30),
        {"symbol": "fingerCasinoBody", "name": "fingerCasino", "x": KNUCKLE[0] + FINGER_LENGTH // 2, "y": KNUCKLE[1]},
        box("boxSens1", "tableCasino", 300, 250, 240, 20),
        box("boxStatic", "__id744_", 240, 310, 480, 20),
        box("boxStatic", "__id745_", -10, 160, 20, 320),
        box("boxStatic", "__id746_", 490, 160, 20, 320),
        {"symbol": "Joint1", "name": "__id747_", "x": KNUCKLE[0], "y": KNUCKLE[1]},
        {"symbol": "coinBody", "name": "coinCasino", "x": 130, "y": 203},
        box("boxStatic", "__id748_", 136, 252.5, 16, 95),
        box("boxStatic", "__id749_", 240, -10, 480, 20),
        box("boxStatic", "__id750_", 176, 283, 12, 34),
        box("boxStatic", "__id751_", 396, 283, 12, 34),
        box("boxStatic", "__id752_", 16, 207, 16, 22),
        box("boxStatic", "__id753_", 285, 261, 270, 10),
        box("boxSens1", "__id754_", 157, 244, 14, 8),
        box("boxSens1", "__id755_", 172, 244, 16, 8),
        box("boxSens1", "__id756_", 428, 244, 16, 8),
        box("boxSens1", "__id757_", 413, 244, 14, 8),
        box("boxStatic", "__id758_", 448, 305, 24, 10),
        box("boxStatic", "__id759_", 465, 305, 10, 10),
        box("boxStatic", "__id760_", 140, 305, 20, 10),
        box("boxStatic", "__id761_", 90, 305, 20, 10),
        # The bet stands clear of the HUD's pause button (x 436..468), the restart button under the tutorial.
        {"symbol": "coinCasinoIcon", "name": "coinCasIconMC", "x": 392, "y": 40},
        text("YOUR BET", 352, 66, 80, 12, 9, "#ffffff", True, "center"),
        {"symbol": "casinoRestartButton", "name": "restBut", "x": 240, "y": 150},
        {"symbol": "casinoCoinTutorial", "name": "tutorCoinMC", "x": 135, "y": 80}]
    symbols["Level23"] = {"layers": [{"name": "PhysObj", "keyframes": [{"frame": 1, "elements": scene}]}]}


# The pips of each face of a die 20 pt wide, as on a real die.
PIPS = {1: [(0, 0)], 2: [(-5, -5), (5, 5)], 3: [(-5, -5), (0, 0), (5, 5)],
        4: [(-5, -5), (5, -5), (-5, 5), (5, 5)], 5: [(-5, -5), (5, -5), (0, 0), (-5, 5), (5, 5)],
        6: [(-5, -5), (5, -5), (-5, 0), (5, 0), (-5, 5), (5, 5)]}


def die_faces(pip):
    """The face a die shows: frame k draws the k pips. The table turns this clip so that the face
    on top (the one it counts) is the one seen, upright."""
    return {"frames": 6, "layers": [{"name": "pips", "keyframes": [
        {"frame": value, "elements": [{"art": [{"circle": [x, y, 3 if value == 1 else 2.2], "fill": pip}
                                               for x, y in PIPS[value]]}]}
        for value in range(1, 7)]}]}


def die_symbol(shape, faces, colour):
    """A die: a rounded square with a rim of light and the clip of its faces "faceMC"."""
    art = [{"roundRect": [-10, -10, 20, 20, 3.5], "fill": colour, "stroke": OUTLINE},
           {"roundRect": [-8.6, -8.6, 17.2, 17.2, 2.6], "stroke": {"width": 0.6, "color": "#ffffff", "alpha": 0.4}}]
    return {"elements": [{"art": art}, {"symbol": faces, "name": "faceMC"}, box("boxDyn", shape, 0, 0, 20, 20)]}


GLASS_KNOB = (0, -38)   # the knob on the dice glass's dome, where the hand holds it


def dice_glass():
    """The dice glass held mouth down, drawn over its walls (x -60..60, y -30..30): a thick domed
    base above with a knob, glass walls that curve into it, the light caught on the left wall and
    on the dome, a brass band round the mouth, and the dice seen through it."""
    glass = {"color": "#bfe3ea", "alpha": 0.28}
    edge = {"width": 1.5, "color": "#2b4a57"}
    return [{"circle": [*GLASS_KNOB, 6], "fill": {"color": "#9fd0db", "alpha": 0.85}, "stroke": edge},
            {"path": "M -60 30 L -60 -16 Q -60 -30 -46 -31 Q 0 -38 46 -31 Q 60 -30 60 -16 L 60 30 Z",
             "fill": glass, "stroke": edge},
            {"path": "M -57 -17 Q -57 -28 -45 -28.5 Q 0 -35 45 -28.5 Q 57 -28 57 -17 L 50 -19 Q 0 -27 -50 -19 Z",
             "fill": {"color": "#8cc4d2", "alpha": 0.7}},
            {"rect": [-60, -16, 7, 40], "fill": {"color": "#8cc4d2", "alpha": 0.45}},
            {"rect": [53, -16, 7, 40], "fill": {"color": "#8cc4d2", "alpha": 0.45}},
            {"path": "M -48 18 L -48 -12 Q -47 -20 -38 -22", "stroke": {"width": 3, "color": "#ffffff", "alpha": 0.55}},
            {"path": "M -40 12 L -40 -8", "stroke": {"width": 1.5, "color": "#ffffff", "alpha": 0.4}},
            {"path": "M 14 -30 Q 30 -30 40 -27", "stroke": {"width": 2, "color": "#ffffff", "alpha": 0.5}},
            {"rect": [-60, 24, 120, 6], "fill": GOLD, "stroke": OUTLINE}]


def dice_table(symbols):
    symbols["dice1Faces"] = die_faces("#ffffff")
    symbols["dice2Faces"] = die_faces("#16161c")
    symbols["dice1Body"] = die_symbol("__id769_", "dice1Faces", "#c8102e")
    symbols["dice2Body"] = die_symbol("__id770_", "dice2Faces", "#fbf8ef")
    arm_frames = []
    # The hand shakes the cup about its grip on the wall and keeps holding it after the throw: the
    # arm turns about the hand only a few degrees, so the fingers stay over the wall at every frame.
    for frame, angle in ((1, 0), (5, -3), (9, 3), (13, -3), (17, 3), (21, 0), (36, 0)):
        element = {"art": cup_arm(), "name": "arm", "rotation": angle}
        if frame < 21:
            element["tween"] = True
        arm_frames.append({"frame": frame, "elements": [element]})
    symbols["Tamsel2CS6_fla::armCasinoAnim_992"] = {"frames": 36, "layers": [{"name": "arm", "keyframes": arm_frames}]}
    # The cup, held mouth down: closed above, its lid below keeps the dice in until the throw. The
    # hand holds it up by the knob on its dome, in front of it.
    symbols["glassBody"] = {"elements": [
        {"art": dice_glass()},
        {"symbol": "Tamsel2CS6_fla::armCasinoAnim_992", "name": "armCasino", "x": GLASS_KNOB[0], "y": GLASS_KNOB[1]},
        box("boxDyn", "glassRoof", 0, -26, 120, 8),
        box("boxDyn", "glassLeft", -56, 0, 8, 60),
        box("boxDyn", "glassRight", 56, 0, 8, 60),
        {"symbol": "glassLid", "name": "topGlass", "x": 0, "y": 34}]}
    # The lid is a body shape of the cup that stays drawn (the kit's visible box): a brass slide
    # across the glass's mouth, a finger grip at its end.
    symbols["glassLid"] = {"base": "boxDynX", "elements": [
        {"art": [{"roundRect": [-60, -4, 120, 8, 3], "fill": GOLD_DARK, "stroke": OUTLINE},
                 {"rect": [-56, -2.5, 112, 1.5], "fill": {"color": "#ffffff", "alpha": 0.35}},
                 {"roundRect": [-8, -1.5, 16, 3, 1.5], "fill": "#8a6420"}]}]}
    symbols["casinoThrowButton"] = button(110, 34, "#2a9d8f", "THROW", 15)
    symbols["casinoDiceTutorial"] = {"elements": [
        {"art": [{"roundRect": [0, 0, 216, 44, 8], "fill": {"color": "#000000", "alpha": 0.7}}]},
        text("Tap THROW to roll the dice.", 0, 6, 216, 16, 12, "#ffffff", True, "center"),
        text("Top faces count. Beat the opponent!", 0, 22, 216, 16, 11, "#ffd166", False, "center")]}
    scene = [
        # the tray's felt floor seen from a little above, lit where the dice land
        {"art": casino_room(160, 100, 420, picture=False) + [
                 {"rect": [84, 211, 352, 4], "fill": WOOD_DARK, "stroke": OUTLINE},
                 {"polygon": [88, 215, 432, 215, 440, 240, 80, 240], "fill": FELT_DARK, "stroke": OUTLINE},
                 {"ellipse": [150, 217, 230, 22], "fill": {"color": "#4cb07a", "alpha": 0.45}},
                 {"rect": [80, 240, 360, 16], "fill": FELT, "stroke": OUTLINE},
                 {"rect": [80, 256, 360, 12], "fill": WOOD, "stroke": OUTLINE},
                 {"rect": [68, 150, 12, 106], "fill": WOOD_DARK, "stroke": OUTLINE},
                 {"rect": [440, 150, 12, 106], "fill": WOOD_DARK, "stroke": OUTLINE},
                 {"rect": [100, 268, 14, 52], "fill": WOOD_DARK}, {"rect": [406, 268, 14, 52], "fill": WOOD_DARK}]},
        # the lamp hangs between the opponent's plate (x 10..100) and the tutorial (x 196..412)
        lamp(160),
        box("boxStatic", "__id764_", 74, 203, 12, 106),
        box("boxStatic", "__id765_", 446, 203, 12, 106),
        box("boxSens1", "tableCasino", 260, 250, 280, 20),
        {"symbol": "glassBody", "name": "glBody", "x": 260, "y": 86},
        {"symbol": "dice1Body", "name": "dice1Casino", "x": 228, "y": 96},
        {"symbol": "dice2Body", "name": "dice2Casino", "x": 260, "y": 96},
        {"symbol": "dice2Body", "name": "dice3Casino", "x": 292, "y": 96},
        # the cup's slide: on its knob, where no nested shape lies, so it joins the cup to the ground
        {"symbol": "Joint1", "name": "__id766_", "x": 260, "y": 51},
        box("boxSens1", "__id767_", 105, 250, 50, 20),
        box("boxSens1", "__id768_", 415, 250, 50, 20),
        # The opponent's plate (x 10..100) top left, the tutorial (x 196..412) right of the lamp and
        # clear of the HUD's pause button (x 436..468); the player's plate (y 128..184) below the arm
        # that holds the cup, as low as the arm comes when the cup drops (y 120).
        {"art": [{"roundRect": [10, 30, 90, 56, 8], "fill": {"color": "#000000", "alpha": 0.5}},
                 {"roundRect": [336, 128, 90, 56, 8], "fill": {"color": "#000000", "alpha": 0.5}}]},
        text("OPPONENT", 10, 34, 90, 14, 10, "#ffffff", True, "center"),
        text("0", 10, 50, 90, 32, 26, GOLD, True, "center", "opponentScore"),
        text("YOU", 336, 132, 90, 14, 10, "#ffffff", True, "center"),
        text("", 336, 148, 90, 32, 26, GOLD, True, "center", "playerCasinoScore"),
        {"symbol": "casinoThrowButton", "name": "shootBut", "x": 240, "y": 292},
        {"symbol": "casinoRestartButton", "name": "restBut", "x": 240, "y": 200},
        {"symbol": "casinoDiceTutorial", "name": "tutorDiceMC", "x": 196, "y": 4}]
    symbols["Level24"] = {"layers": [{"name": "PhysObj", "keyframes": [{"frame": 1, "elements": scene}]}]}


def generate(root):
    return {"content/levels/casinos.json": symbol_file(coin_table, dice_table)}
