"""Writes content/levels/hub_calls.json: the daughter's phone call in the home hub
(daughterTalking: the opening, the call from "quest0", two questions with answer bubbles and the
end at frame 2036), the cross-promotion panel fullAppPellow, the house telephone with its rotary
dial (homephone), its conversation clip (homephoneTalking) and the physical rotaryDial.
"""

import math

from ..art import figures
from ..art.people import DAUGHTER
from ..art.panels import OUTLINE, text_box as text
from ..shared import symbol_file

PURPLE, CREAM = "#6d597a", "#fff1e6"

# The call ends on this frame and rests there: it shows no bubble, so nothing stays over the room.
END = 2036

# (first frame, line): each line shows until the next one; the frames are the timeline's stops,
# jumps and labels.
LINES = [
    (1, "Dad? Are you home?"), (110, "I'm at grandma's.\nCall me!"), (220, "The note in PHONE\nhas my number."),
    (330, "Hi Dad! It's me!"), (420, "I miss you so much."), (510, "Grandma says hello."),
    (602, "Will you come\nthis weekend?"),
    (603, "Really? Yay!\nI'll bake a cake!"), (800, "Bring the big\numbrella."), (950, "Grandma will\nbe happy."),
    (1054, "You always\nhave work..."), (1250, "Promise you'll\nbe careful."), (1400, "OK. Next time then."),
    (1538, "..."),
    (1608, "Dad... do you\nlove me?"),
    (1609, "I love you too!\nBye, Dad!"), (1800, "See you soon."), (1950, "Bye!"), (END, ""),
]
LABELS = {"quest0": 330, "quest1": 602, "answer1_1": 603, "answer1_2": 1054, "quest2": 1608, "answer2_1": 1609}
ANSWERS = ["Of course!", "Maybe later.", "Sorry..."]


# The task giver of the hub (placed by the hand-written Level 28's heroTaskTalking clip, which
# opens his mouth as he talks): a stout man in a dark suit and tie, his shoes above y 181, his head's
# centre at (16, 92).
GIVER = figures.Person(skin="#e0b48c", hair="#3d2b1f", cut="parted", collar="#e8e4da", tie="#7a2a2a")
GIVER_HEAD = (16, 92)


def task_giver(symbols):
    build = figures.Build(hip=40, thigh=20, shin=19, back=35, neck=14, head=15, upper_arm=18, forearm=17,
                          shoulder=14, hip_side=6, torso=36, arm=9, leg=11, shoe=12)
    body = figures.posed(GIVER, "#3d3a33", "#2d3340", build=build, at=(GIVER_HEAD[0], 175 - build.hip),
                         arms=((100, -12), (60, -75)), shoes="#15181c", mouth="shut")
    symbols["hubTaskGiver"] = {"elements": [{"art": body.prims}]}
    s = build.head / 9.0
    hx, hy = body.points["head"]
    symbols["hubTaskGiverMouth"] = {"elements": [{"art": [
        {"ellipse": [round(hx - 2.5 * s, 2), round(hy + 2.5 * s, 2), round(5 * s, 2), round(3.6 * s, 2)], "fill": "#4a1a1a"}]}]}


def daughter(symbols):
    for n, answer in enumerate(ANSWERS, start=1):
        symbols["daughterAnswer%d" % n] = {"elements": [
            {"art": [{"roundRect": [0, 0, 92, 24, 10], "fill": "#ffffff", "stroke": {"width": 1.5, "color": PURPLE}}]},
            text(answer, 0, 4, 92, 16, 11, PURPLE, True, "center")]}
    words = [{"frame": frame, "elements": [text(line, 52, 10, 144, 40, 12, PURPLE, True)] if line else []}
             for frame, line in LINES]
    face = figures.head(28, 30, 18, DAUGHTER, hair_length=18)
    symbols["daughterTalking"] = {
        "frames": END,
        "labels": LABELS,
        "layers": [
            {"name": "bubble", "keyframes": [{"frame": 1, "elements": [
                {"art": [{"roundRect": [0, 0, 200, 60, 12], "fill": CREAM, "stroke": {"color": PURPLE, "width": 2}}] + face}]},
                {"frame": END, "elements": []}]},
            {"name": "words", "keyframes": words},
            {"name": "answers", "keyframes": [{"frame": 1, "elements": [
                {"symbol": "daughterAnswer%d" % n, "name": "speech%d" % n, "x": 4 + (n - 1) * 98, "y": 66}
                for n in range(1, 4)]}]},
        ]}


def cross_promotion(symbols):
    symbols["pellowStoreButton"] = {"elements": [
        {"art": [{"roundRect": [-70, -18, 140, 36, 10], "fill": "#2a9d8f", "stroke": OUTLINE}]},
        text("GET IT NOW", -70, -9, 140, 20, 14, "#ffffff", True, "center")]}
    symbols["pellowCloseButton"] = {"base": "shootButton", "elements": [
        {"art": [{"circle": [0, 0, 14], "fill": "#c1121f", "stroke": OUTLINE},
                 {"path": "M -6 -6 L 6 6 M 6 -6 L -6 6", "stroke": {"width": 3, "color": "#ffffff"}}]}]}
    symbols["fullAppPellow"] = {"elements": [
        {"art": [{"rect": [0, 0, 480, 320], "fill": {"color": "#000000", "alpha": 0.6}},
                 {"roundRect": [70, 40, 340, 240, 14], "fill": "#1d3557", "stroke": OUTLINE},
                 {"rect": [90, 90, 300, 110], "fill": "#457b9d"},
                 {"circle": [240, 145, 44], "fill": "#a8dadc", "stroke": {"width": 3, "color": "#1d1a16"}},
                 {"path": "M 196 145 L 284 145 M 240 101 L 240 189", "stroke": {"width": 2, "color": "#c1121f"}},
                 {"circle": [240, 145, 12], "stroke": {"width": 2, "color": "#c1121f"}}]},
        text("PELLOW SCOPE", 70, 52, 340, 28, 22, "#f1faee", True, "center"),
        text("Our other sniper game. Free on the store!", 70, 206, 340, 18, 12, "#f1faee", False, "center"),
        {"symbol": "pellowStoreButton", "name": "appButton", "x": 240, "y": 250},
        {"symbol": "pellowCloseButton", "name": "resumeButton", "x": 398, "y": 52}]}


# The dial: the finger stop stands just above the line to the right of the centre (-12 degrees,
# clockwise positive on screen), so no hole crosses that line on its way to it; hole k
# (1 .. 9, then 0) lies HOLE_FIRST + HOLE_STEP * (k - 1) degrees counter-clockwise of it, which
# is how far the wheel turns to bring it there (the wheel turns at most just under 330).
WHEEL_X, WHEEL_Y, WHEEL_R, HOLE_TRACK, HOLE_R = 240, 180, 82, 58, 11
STOP_ANGLE, HOLE_FIRST, HOLE_STEP = -12, 40, 28
BLACK, IVORY = "#1d1a16", "#f4ecd8"


def hole_angle(k):
    return STOP_ANGLE - HOLE_FIRST - HOLE_STEP * (k - 1)


def polar(angle, radius):
    return (round(radius * math.cos(math.radians(angle)), 3), round(radius * math.sin(math.radians(angle)), 3))


def homephone(symbols):
    symbols["homephoneHole"] = {"base": "Sprite", "elements": [
        {"art": [{"circle": [0, 0, HOLE_R], "fill": {"color": "#ffffff", "alpha": 0.25},
                  "stroke": {"width": 1.5, "color": "#c9c2b0"}}]}]}
    holes = []
    for k in range(1, 11):
        x, y = polar(hole_angle(k), HOLE_TRACK)
        holes.append({"symbol": "homephoneHole", "name": "butWheel%d" % (k % 10), "x": x, "y": y})
    symbols["homephoneWheel"] = {"base": "Sprite", "elements": [
        {"art": [{"circle": [0, 0, WHEEL_R], "fill": {"color": "#ffffff", "alpha": 0.02}}]}] + holes}
    digits = []
    for k in range(1, 11):
        x, y = polar(hole_angle(k), HOLE_TRACK)
        digits.append(text(str(k % 10), x - 8, y - 8, 16, 16, 12, BLACK, True, "center"))
    symbols["homephoneDisc"] = {"base": "Sprite", "elements": [
        {"art": [{"circle": [0, 0, WHEEL_R], "fill": "#2b2d42", "stroke": OUTLINE},
                 {"circle": [0, 0, 30], "fill": IVORY, "stroke": OUTLINE}]}] +
        [{"art": [{"circle": [polar(hole_angle(k), HOLE_TRACK)[0], polar(hole_angle(k), HOLE_TRACK)[1], HOLE_R],
                   "fill": IVORY}]} for k in range(1, 11)] + digits}
    sx, sy = polar(STOP_ANGLE, 72)
    symbols["homephoneStop"] = {"base": "Sprite", "elements": [
        {"art": [{"roundRect": [-4, -8, 8, 16, 2], "fill": "#b08d57", "stroke": OUTLINE}], "rotation": STOP_ANGLE}]}
    symbols["homephoneButton_call"] = {"elements": [
        {"art": [{"roundRect": [-34, -14, 68, 28, 8], "fill": "#2a9d8f", "stroke": OUTLINE}]},
        text("CALL", -34, -8, 68, 16, 12, "#ffffff", True, "center")]}
    symbols["homephoneButton_erase"] = {"elements": [
        {"art": [{"roundRect": [-34, -14, 68, 28, 8], "fill": "#6c757d", "stroke": OUTLINE}]},
        text("ERASE", -34, -8, 68, 16, 12, "#ffffff", True, "center")]}
    symbols["homephone"] = {"base": "Sprite", "elements": [
        {"art": [{"rect": [0, 0, 480, 320], "fill": {"color": "#000000", "alpha": 0.45}},
                 {"roundRect": [120, 60, 240, 250, 30], "fill": BLACK, "stroke": OUTLINE},
                 {"roundRect": [140, 16, 200, 44, 18], "fill": "#343a40", "stroke": OUTLINE},
                 {"roundRect": [170, 66, 140, 24, 6], "fill": "#d8e2dc", "stroke": OUTLINE}]},
        text("", 172, 68, 136, 20, 14, BLACK, True, "center", "phoneString"),
        {"symbol": "homephoneDisc", "name": "hPhoneDiskMC", "x": WHEEL_X, "y": WHEEL_Y},
        {"symbol": "homephoneWheel", "name": "spinningWheel", "x": WHEEL_X, "y": WHEEL_Y},
        {"symbol": "homephoneStop", "name": "spinningWheelMark", "x": WHEEL_X + sx, "y": WHEEL_Y + sy},
        {"symbol": "homephoneButton_call", "name": "butCall", "x": 400, "y": 250},
        {"symbol": "homephoneButton_erase", "name": "butBackspace", "x": 400, "y": 290}]}
    lines = [(1, "Hello? Who is this?"), (70, "He left an hour ago."), (140, "Call the house phone."),
             (208, "..."), (210, "Yes. He's in the study."), (253, ""), (255, "Wrong number, mister."),
             (293, ""), (295, "")]
    symbols["homephoneTalking"] = {"frames": 295, "labels": {"quest1": 210, "quest2": 255, "blankFrame": 295},
                                   "layers": [
        # The bubble goes when a call ends (the stops at 253 and 293) and on the blank frame.
        {"name": "bubble", "keyframes": [
            {"frame": f, "elements": [{"art": [{"roundRect": [0, 0, 200, 44, 10], "fill": "#ffffff",
                                                "stroke": {"width": 1.5, "color": BLACK}}]}] if shown else []}
            for f, shown in [(1, True), (253, False), (255, True), (293, False)]]},
        {"name": "words", "keyframes": [{"frame": f, "elements": [text(line, 8, 12, 184, 20, 12, BLACK, True)] if line else []}
                                        for f, line in lines]}]}


def rotary_dial(symbols):
    symbols["rotaryDial"] = {"layers": [{"name": "Layer1", "keyframes": [{"frame": 1, "elements": [
        {"art": [{"circle": [0, 0, 46], "fill": "#2b2d42", "stroke": OUTLINE},
                 {"roundRect": [13, 23, 14, 14, 3], "fill": "#b08d57", "stroke": OUTLINE}]},
        {"symbol": "boxDyn", "name": "rotaryDisc", "scaleX": 4, "scaleY": 4},
        {"symbol": "Joint1", "name": "discJ"},
        {"symbol": "circleHead", "name": "fingerTouch", "x": 30, "y": 0, "scaleX": 0.6, "scaleY": 0.6},
        {"symbol": "Joint1", "name": "weldJ", "x": 30, "y": 0},
        {"symbol": "boxStatic", "name": "__id807_", "x": 20, "y": 30, "scaleX": 0.7, "scaleY": 0.7}]}]}]}


def generate(root):
    return {"content/levels/hub_calls.json": symbol_file(daughter, task_giver, cross_promotion, homephone, rotary_dial)}
