"""Writes content/panels/cellphone.json: the mobile phone keypad panel, its key clips, its
screen, the slide-in phone graphic, the note with the numbers and the phone button.
"""

from .. import shared
from ..art import figures


def note_numbers(root):
    """The numbers on the note, one page per level that carries the phone, page 1 first. The
    program compiles in the same file and the levels compare the dialled text with them."""
    return shared.facts("phone_note", root)["pages"]


OUTLINE = {"width": 1.5, "color": "#15181c"}
BODY = "#2b2f36"
BODY_LIGHT = "#434a55"
SCREEN = "#a9d4a4"
SCREEN_DARK = "#5d8a5a"
KEY = "#e6e8ec"
KEY_PRESSED = "#9aa3b0"
KEY_TEXT = "#1d2229"

KEY_W, KEY_H = 30, 22
KEY_X0, KEY_DX = 15, 35
KEY_Y0, KEY_DY = 118, 27
KEYPAD = [["1", "2", "3"], ["4", "5", "6"], ["7", "8", "9"], ["*", "0", "#"]]
KEY_CLASS = {"*": ("mobileStarBut", "butStar"), "#": ("mobileSharpBut", "butSharp")}


def key_class(label):
    if label in KEY_CLASS:
        return KEY_CLASS[label]
    return ("mobile%sBut" % label, "but%s" % label)


def key_symbol(label, face, pressed_face, text_color="#1d2229", size=13):
    """Three frames: 1 at rest, 2 and 3 pressed; the clip wraps to 1 and stops there."""
    def face_art(color):
        return [{"roundRect": [-KEY_W / 2, -KEY_H / 2, KEY_W, KEY_H, 6], "fill": color, "stroke": OUTLINE},
                {"rect": [-KEY_W / 2 + 3, -KEY_H / 2 + 2, KEY_W - 6, 3], "fill": {"color": "#ffffff", "alpha": 0.35}}]
    return {
        "frames": 3,
        "layers": [
            {"name": "face", "keyframes": [
                {"frame": 1, "elements": [{"art": face_art(face)}]},
                {"frame": 2, "elements": [{"art": face_art(pressed_face)}]},
            ]},
            {"name": "label", "keyframes": [
                {"frame": 1, "elements": [{"text": label, "x": -KEY_W / 2, "y": -9, "width": KEY_W, "height": 18,
                                            "size": size, "bold": True, "align": "center", "color": text_color}]},
            ]},
        ],
    }


def menu_symbol():
    """The phone's screen: 1 ready, 2 dialling, 3 connected, 4 unused, 5 call ended."""
    captions = {1: "Dial number", 2: "Calling...", 3: "Connected", 4: "", 5: "Call ended"}
    keyframes = []
    for frame, caption in captions.items():
        elements = [{"art": [{"rect": [0, 0, 100, 56], "fill": SCREEN},
                             {"rect": [0, 0, 100, 12], "fill": SCREEN_DARK}]}]
        if caption:
            elements.append({"text": caption, "x": 2, "y": 12, "width": 96, "height": 16, "size": 11,
                             "align": "center", "color": "#1f3320"})
        if frame == 3:
            elements.append({"art": [{"circle": [14, 44, 4], "fill": "#2f7d32"}]})
        keyframes.append({"frame": frame, "elements": elements})
    bars = [{"rect": [3 + 4 * i, 9 - 2 * i, 3, 2 + 2 * i], "fill": "#1f3320"} for i in range(4)]
    return {
        "frames": 5,
        "layers": [
            {"name": "screen", "keyframes": keyframes},
            {"name": "signal", "keyframes": [{"frame": 1, "elements": [
                {"symbol": "cellphoneSignalBars", "name": "roam1", "x": 2, "y": 1},
                {"symbol": "cellphoneSignalBars", "name": "roam2", "x": 80, "y": 1},
            ]}]},
        ],
    }, {"base": "Sprite", "elements": [{"art": bars}]}


# The keypad's keys: (class, instance name, centre x, centre y, label, face, text colour, size).
def key_places():
    keys = []
    for row, labels in enumerate(KEYPAD):
        for column, label in enumerate(labels):
            cls, name = key_class(label)
            keys.append((cls, name, KEY_X0 + KEY_W / 2 + column * KEY_DX, KEY_Y0 + row * KEY_DY, label, KEY, KEY_TEXT, 13))
    keys.append(("mobileCallBut", "butCall", KEY_X0 + KEY_W / 2, 91, "CALL", "#2b8a3e", "#ffffff", 9))
    keys.append(("mobileBackspaceBut", "butBackspace", KEY_X0 + KEY_W / 2 + 2 * KEY_DX, 91, "<", "#b06a00", "#ffffff", 13))
    return keys


def body_art(dx=0, dy=0):
    return [{"roundRect": [dx, dy, 130, 232, 16], "fill": BODY, "stroke": {"width": 2, "color": "#15181c"}},
            {"roundRect": [dx + 6, dy + 6, 118, 220, 12], "fill": BODY_LIGHT},
            {"rect": [dx + 48, dy + 9, 34, 4], "fill": "#15181c"}]


def phone_picture(dx, dy):
    """The keypad panel drawn still, its top left corner at (dx, dy): what the phone in the hand
    shows while it is raised and lowered, when the working panel is hidden."""
    art = body_art(dx, dy) + [{"rect": [dx + 15, dy + 18, 100, 56], "fill": SCREEN},
                              {"rect": [dx + 15, dy + 18, 100, 12], "fill": SCREEN_DARK}]
    texts = [{"text": "Dial number", "x": dx + 17, "y": dy + 30, "width": 96, "height": 16, "size": 11,
              "align": "center", "color": "#1f3320"}]
    for _, _, x, y, label, face, text_color, size in key_places():
        art += [{"roundRect": [dx + x - KEY_W / 2, dy + y - KEY_H / 2, KEY_W, KEY_H, 6], "fill": face, "stroke": OUTLINE},
                {"rect": [dx + x - KEY_W / 2 + 3, dy + y - KEY_H / 2 + 2, KEY_W - 6, 3],
                 "fill": {"color": "#ffffff", "alpha": 0.35}}]
        texts.append({"text": label, "x": dx + x - KEY_W / 2, "y": dy + y - 9, "width": KEY_W, "height": 18,
                      "size": size, "bold": True, "align": "center", "color": text_color})
    return [{"art": art}] + texts


def panel_symbol():
    keys = [{"symbol": cls, "name": name, "x": x, "y": y} for cls, name, x, y, *_ in key_places()]
    return {
        "elements": [{"art": body_art()}]
        + [{"symbol": "Tamsel2CS6_fla::cellphoneMenu_202", "name": "menu", "x": 15, "y": 18}]
        + [{"symbol": "cellphoneNumberMask", "name": "contentMask", "x": 17, "y": 48},
           {"text": "", "name": "phoneString", "x": 17, "y": 48, "width": 96, "height": 22, "size": 13,
            "bold": True, "color": "#1f3320", "mask": "contentMask"},
           {"text": "00:00", "name": "timeString", "x": 60, "y": 56, "width": 50, "height": 14, "size": 10,
            "color": "#1f3320"}]
        + keys
    }


def slide(symbol_elements, rest_y, up_y, extra_layers=(), ease=60):
    """55 frames: 1 put away, 1..28 the raise (28 up), 29..55 the lowering (55 put away)."""
    return {
        "frames": 55,
        "layers": [{"name": "slide", "keyframes": [
            {"frame": 1, "elements": [dict(symbol_elements, y=rest_y, tween={"ease": ease})]},
            {"frame": 28, "elements": [dict(symbol_elements, y=up_y)]},
            {"frame": 29, "elements": [dict(symbol_elements, y=up_y, tween={"ease": -ease})]},
            {"frame": 55, "elements": [dict(symbol_elements, y=rest_y)]},
        ]}] + list(extra_layers),
    }


# The player's own sleeve, cuff and skin, as the casino tables draw his hand.
PLAYER_SLEEVE, PLAYER_CUFF, PLAYER_SKIN = "#34495e", "#f1f1e6", "#e8b48f"
PHONE_BODY = {"roundRect": [20, 0, 140, 245, 18], "fill": "#1b1e23", "stroke": {"width": 2, "color": "#0c0d10"}}
# Where a fist closes on each of the phone's sides (the hand picture's frame: the phone's body is
# x 20 .. 160, y 0 .. 245).
LEFT_GRIP, RIGHT_GRIP = (20, 192), (160, 192)


def phone_in_hands(arms, fists):
    """The hand picture: the arms behind the phone's body, the still keypad (`picture`) on it and
    the fists closed over its sides. Raised, the working keypad lies exactly over the picture
    (the slide's x 290 and raised y 40 against the panel's 315, 46)."""
    return {"base": "Sprite", "elements": [{"art": arms + [PHONE_BODY]},
                                           {"symbol": "cellphonePictureArt", "name": "picture", "x": 25, "y": 6},
                                           {"art": fists}]}


def hand_with_phone():
    """The phone held in both hands, drawn by the figure kit: each forearm rises straight from
    below the picture's bottom edge (raised, the stage ends at y 280 of the picture or higher
    wherever a level places it) to a fist closed on the phone's side. No wider than the fists,
    the arms stand clear of the hub's way onward at the raised hand's left."""
    arms, fists = [], []
    for grip, elbow, wrist in ((LEFT_GRIP, (26, 380), (22, 226)), (RIGHT_GRIP, (154, 380), (158, 226))):
        arms += figures.near_forearm(elbow, wrist, 34, PLAYER_SLEEVE, PLAYER_CUFF)
        fists += figures.fist(grip, 36, PLAYER_SKIN, 90, back=wrist)
    return phone_in_hands(arms, fists)


def hand_with_phone_from_the_side(elbow, wrist):
    """The phone held by one hand closed on its right side, the forearm coming in from `elbow`
    (beyond the picture's edge where a level places it) to `wrist`: for a small raised phone
    with something to see under it."""
    return phone_in_hands(figures.near_forearm(elbow, wrist, 34, PLAYER_SLEEVE, PLAYER_CUFF),
                          figures.fist(RIGHT_GRIP, 36, PLAYER_SKIN, 90, back=wrist))


def phone_slide(hand_symbol):
    """The slide that raises and lowers a hand picture. Put away, the hand waits wholly below the
    stage wherever a level places the slide (Level 20 places it highest, at y -16; Level 4 small,
    scaled 0.68 from y -22.5, which needs it this far down); it rises fast and slows at the top."""
    return slide({"symbol": hand_symbol, "name": "hand"}, 510, 40, ease=100)


def note_pages(numbers):
    keyframes = []
    for page, number in enumerate(numbers, start=1):
        keyframes.append({"frame": page, "elements": [
            {"text": number, "x": 4, "y": 32, "width": 102, "height": 24, "size": 13, "bold": True,
             "align": "center", "color": "#203a8c"}]})
    return {"frames": len(numbers), "layers": [
        {"name": "paper", "keyframes": [{"frame": 1, "elements": [{"art": [
            {"polygon": [0, 4, 108, 0, 110, 70, 3, 74], "fill": "#f5f0d8", "stroke": {"width": 1, "color": "#8a8060"}},
            {"path": "M 8 22 L 100 20", "stroke": {"width": 1, "color": "#b9c7e6"}},
            {"path": "M 8 58 L 102 56", "stroke": {"width": 1, "color": "#b9c7e6"}},
        ]}, {"text": "call me", "x": 8, "y": 6, "width": 90, "height": 14, "size": 10, "color": "#5a5040"}]}]},
        {"name": "number", "keyframes": keyframes},
    ]}


def phone_button():
    def face(fill, label):
        return [{"art": [{"circle": [0, 0, 20], "fill": fill, "stroke": {"width": 2, "color": "#15181c"}},
                         {"roundRect": [-6, -11, 12, 22, 3], "fill": "#f2f2f2", "stroke": OUTLINE}]},
                {"text": label, "x": -30, "y": 20, "width": 60, "height": 14, "size": 10, "bold": True,
                 "align": "center", "color": "#ffffff"}]
    return {"frames": 2, "layers": [{"name": "face", "keyframes": [
        {"frame": 1, "elements": face("#2f9e44", "PHONE")},
        {"frame": 2, "elements": face("#c92a2a", "HIDE")},
    ]}]}


def generate(root):
    symbols = {}
    for labels in KEYPAD:
        for label in labels:
            symbols[key_class(label)[0]] = key_symbol(label, KEY, KEY_PRESSED)
    symbols["mobileCallBut"] = key_symbol("CALL", "#2b8a3e", "#237032", "#ffffff", 9)
    symbols["mobileBackspaceBut"] = key_symbol("<", "#b06a00", "#8f5600", "#ffffff", 13)
    menu, bars = menu_symbol()
    symbols["Tamsel2CS6_fla::cellphoneMenu_202"] = menu
    symbols["cellphoneSignalBars"] = bars
    symbols["cellphoneNumberMask"] = {"base": "Sprite", "elements": [{"art": [{"rect": [0, 0, 96, 22], "fill": "#000000"}]}]}
    symbols["cellphone"] = panel_symbol()
    # The picture is a plate of its own, so the hands holding it are art and not part of what is read.
    symbols["cellphonePictureArt"] = {"base": "Sprite", "elements": phone_picture(0, 0)}
    symbols["cellphoneHandArt"] = hand_with_phone()
    symbols["Tamsel2CS6_fla::cellphoneGraphicMC_730"] = phone_slide("cellphoneHandArt")
    symbols["cellphoneNotePages"] = note_pages(note_numbers(root))
    symbols["cellphoneNoteArt"] = {"base": "Sprite", "elements": [
        {"symbol": "cellphoneNotePages", "name": "papPhoneNumbMC"}]}
    # The note's page clip is the same instance on every frame, so the page it shows stays.
    note = {
        "frames": 55,
        "layers": [{"name": "slide", "keyframes": [
            {"frame": 1, "elements": [{"symbol": "cellphoneNotePages", "name": "papPhoneNumbMC",
                                       "y": 330, "rotation": -6, "tween": {"ease": 60}}]},
            {"frame": 28, "elements": [{"symbol": "cellphoneNotePages", "name": "papPhoneNumbMC",
                                        "y": 60, "rotation": -6}]},
            {"frame": 29, "elements": [{"symbol": "cellphoneNotePages", "name": "papPhoneNumbMC",
                                        "y": 60, "rotation": -6, "tween": {"ease": -60}}]},
            {"frame": 55, "elements": [{"symbol": "cellphoneNotePages", "name": "papPhoneNumbMC",
                                        "y": 330, "rotation": -6}]},
        ]}],
    }
    symbols["Tamsel2CS6_fla::paperPhoneNumberMC_732"] = note
    del symbols["cellphoneNoteArt"]
    symbols["Tamsel2CS6_fla::phoneHangUpButNew_731"] = phone_button()
    return {"content/panels/cellphone.json": {"symbols": symbols}}
