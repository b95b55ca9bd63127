"""The two campaign maps and their buttons."""

from .art import OUTLINE, art, button, circle, ellipse, figure, place, poly, rect, rrect, text
from .menus import FLA, plain_button, warning_window

# The map's button classes, by instance.
LEVEL_BUTTON_CLASSES = {
    1: "level_1_1211", 2: "level_2_1212", 3: "level_3_1213", 4: "level_4_1214", 5: "level_5_1215",
    6: "level_6_1216", 7: "level_7_1217", 8: "level_8_1218", 9: "level_9_1219", 10: "level_10_1220",
    11: "level_11_1221", 12: "level_12_1222", 13: "level_13_1223", 14: "level_14_1224", 15: "level_15_1225",
    16: "level_16_1226", 17: "level_17_1227", 18: "level_18_1207", 19: "level_19_1228", 20: "level_20_1229",
}

# Where each mission's pin stands on the city map.
PINS = {1: (70, 90), 2: (130, 70), 3: (190, 100), 4: (250, 70), 5: (310, 95), 6: (370, 70), 7: (430, 100),
        8: (60, 150), 9: (120, 175), 10: (185, 150), 11: (245, 180), 12: (305, 150), 13: (365, 175),
        14: (425, 150), 15: (70, 215), 16: (130, 240), 17: (195, 215), 18: (255, 240), 19: (315, 215),
        20: (375, 240)}


def pin_button(label, fill, wide=False):
    """A map marker that rests on frame 1 and, tapped, pulses once over 8 frames."""
    w = 56 if wide else 30
    look = [art([rrect(-w / 2, -14, w, 28, 7, fill, OUTLINE), poly([-5, 13, 5, 13, 0, 22], fill, OUTLINE)]),
            text(label, -w / 2, -9, w, 18, 12 if not wide else 10, "#ffffff", bold=True)]
    symbol = "mapPin_" + label.replace(" ", "").replace("$", "S")
    return symbol, {"elements": look}, {"frames": 8, "layers": [{"name": "pin", "keyframes": [
        {"frame": 1, "elements": [place(symbol, "look", tween=True)]},
        {"frame": 4, "elements": [place(symbol, "look", scaleX=1.3, scaleY=1.3, tween=True)]},
        {"frame": 8, "elements": [place(symbol, "look")]}]}]}


def city_map():
    prims = [rect(0, 0, 480, 320, "#6f8a5a"), rect(0, 0, 480, 22, "#4b6b8a")]
    for y in (45, 125, 195, 268):
        prims.append(rect(0, y, 480, 10, "#c9c2a8"))
    for x in (40, 160, 280, 400):
        prims.append(rect(x, 22, 10, 298, "#c9c2a8"))
    blocks = [(55, 60), (175, 60), (295, 60), (415, 60), (55, 140), (175, 140), (295, 140), (415, 140),
              (55, 210), (175, 210), (295, 210), (415, 210)]
    for i, (x, y) in enumerate(blocks):
        prims.append(rect(x, y, 100 if x < 415 else 60, 55, ["#a3a9ad", "#b8a48c", "#9bb0a0"][i % 3], OUTLINE))
    prims += [poly([0, 290, 480, 300, 480, 320, 0, 320], "#3f6f9a")]
    return prims


def main_map(symbols):
    for n, cls in LEVEL_BUTTON_CLASSES.items():
        look_name, look, clip = pin_button(str(n), "#b8322c" if n % 2 else "#c2562a")
        symbols[look_name] = look
        symbols[FLA + cls] = clip
    for cls, label, fill in (("level_25_1230", "INFO", "#3a6fa8"), ("level_26_1232", "GUNS", "#5a5f66"),
                             ("level_28_1234", "HOME", "#3f8f4f"), ("level_race_1237", "RACE", "#c28a1a"),
                             ("level_casino_1235", "CASINO", "#7a3a9a")):
        look_name, look, clip = pin_button(label, fill, wide=True)
        symbols[look_name] = look
        symbols[FLA + cls] = clip
    symbols["mapMenuButton"] = plain_button("MENU", 70, 22, "#3a3f46", "#24282d")
    symbols[FLA + "componentWarningWindow_1238"] = symbols.get(FLA + "componentWarningWindow_1238") or warning_window(
        ["?"] * 5)
    elements = [art(city_map()), text("CITY MAP", 160, 2, 160, 18, 13, "#ffffff", bold=True),
                text("0$", 380, 2, 90, 18, 13, "#f2d36b", "right", True, "moneyTxt")]
    for n in range(1, 21):
        x, y = PINS[n]
        elements.append(place(FLA + LEVEL_BUTTON_CLASSES[n], "level_" + str(n), x=x, y=y))
    elements += [place(FLA + "level_25_1230", "level_25", x=445, y=300), place(FLA + "level_26_1232", "level_26", x=385, y=300),
                 place(FLA + "level_race_1237", "raceButton", x=60, y=300),
                 place(FLA + "level_casino_1235", "casinoButton", x=125, y=300),
                 place(FLA + "level_28_1234", "backButton", x=240, y=300),
                 place("mapMenuButton", "MenuBut", x=42, y=11),
                 place(FLA + "componentWarningWindow_1238", "componentWarning", x=240, y=-30)]
    symbols["LevelScreenArt"] = {"elements": elements}


BRIEFINGS = ["A witness saw the marksman at the docks. Start there.",
             "The docks led to a bookmaker. Find out who paid him.",
             "The money trail ends at a private club.",
             "The marksman's old contact is hiding. Flush him out.",
             "One more name on the list: the man who hired him.",
             "Case closed. Go home, officer."]
BADGES = [("WATCHER", "Watch every scene of the case."), ("CLEAN SHOT", "Make the one shot that counts."),
          ("CASE CLOSED", "Finish the officer's case.")]


def wrap(sentence, width):
    lines, line = [], ""
    for word in sentence.split():
        if line and len(line) + 1 + len(word) > width:
            lines.append(line)
            line = word
        else:
            line = (line + " " + word).strip()
    return lines + [line]


def extra_map(symbols):
    officer = figure("#2b3f6a", pants="#1e2a44", hat="#1e2a44")
    symbols["policeOfficer"] = {"elements": [art(officer)]}
    keyframes = []
    for i, briefing in enumerate(BRIEFINGS):
        lines = wrap(briefing, 26)
        keyframes.append({"frame": i + 1, "elements": [text(line, 70, -66 + k * 15, 156, 16, 11, "#1a1a1a", "left")
                                                        for k, line in enumerate(lines)]})
    symbols["policeTaskTalking"] = {"frames": 6, "layers": [
        {"name": "officer", "keyframes": [{"frame": 1, "elements": [
            place("policeOfficer", "officer", x=30, y=40), art([rrect(62, -72, 166, 74, 8, "#f4f0e0", OUTLINE),
                                                                poly([62, -20, 50, -6, 72, -16], "#f4f0e0", OUTLINE)])]}]},
        {"name": "speech", "keyframes": keyframes}]}
    for k, (title, _) in enumerate(BADGES, start=1):
        symbols["achCopBadge" + str(k)] = {"frames": 2, "layers": [{"name": "badge", "keyframes": [
            {"frame": 1, "elements": [art([circle(0, 0, 18, "#4a4f58", OUTLINE), poly([-8, -4, 0, -12, 8, -4, 0, 10], "#6a707a")])]},
            {"frame": 2, "elements": [art([circle(0, 0, 18, "#d8a93a", OUTLINE), poly([-8, -4, 0, -12, 8, -4, 0, 10], "#fff0b0")])]}]}]}
    panel = [{"frame": 1, "elements": []}]
    for k, (title, description) in enumerate(BADGES, start=2):
        panel.append({"frame": k, "elements": [art([rrect(0, 0, 200, 60, 8, "#1e2a44", OUTLINE)]),
                                                text(title, 8, 6, 184, 18, 13, "#f2d36b", "left", True),
                                                text(description, 8, 28, 184, 18, 11, "#e4e8ee", "left")]})
    symbols["achCopPanel"] = {"frames": 4, "layers": [{"name": "text", "keyframes": panel}]}
    symbols["achCopBackButton"] = plain_button("BACK", 60, 22, "#3a3f46", "#24282d")
    symbols["dlcHomeButton"] = plain_button("MAIN MENU", 110, 28, "#3f8f4f", "#2a6a36")
    for n in range(30, 35):
        look_name, look, clip = pin_button("CASE " + str(n - 29), "#2b3f6a", wide=True)
        symbols[look_name] = look
        symbols["dlcMissionButton" + str(n)] = clip
    night = [rect(0, 0, 480, 320, "#1b2436")]
    for x in range(0, 480, 60):
        night.append(rect(x, 0, 2, 320, "#26324a"))
    for y in range(0, 320, 60):
        night.append(rect(0, y, 480, 2, "#26324a"))
    night += [rrect(250, 40, 210, 150, 6, "#e8e0c8", OUTLINE), rect(250, 40, 210, 20, "#9f2f2a")]
    positions = {30: (300, 90), 31: (380, 90), 32: (300, 140), 33: (380, 140), 34: (340, 170)}
    elements = [art(night), text("CASE FILE", 250, 42, 210, 18, 12, "#ffffff", bold=True),
                text("OFFICER'S CASE", 20, 10, 200, 22, 16, "#f2d36b", "left", True),
                place("policeTaskTalking", "policeTaskTalkingMC", x=20, y=250)]
    for n, (x, y) in positions.items():
        elements.append(place("dlcMissionButton" + str(n), "lev" + str(n), x=x, y=y))
    elements += [place("achCopBadge1", "achCop1", x=300, y=240), place("achCopBadge2", "achCop2", x=350, y=240),
                 place("achCopBadge3", "achCop3", x=400, y=240), place("achCopPanel", "achCopPan", x=255, y=212),
                 place("achCopBackButton", "achCopBack", x=430, y=290),
                 place("dlcHomeButton", "levelButtonHome", x=360, y=200)]
    symbols["LevelScreenDLCArt"] = {"elements": elements}


def build(symbols):
    main_map(symbols)
    extra_map(symbols)


def generate(root):
    symbols = {}
    build(symbols)
    # The map reuses the component warning made with the menus; one definition per name.
    symbols.pop(FLA + "componentWarningWindow_1238", None)
    return {"content/screens/maps.json": {"symbols": symbols}}
