"""The two campaign maps and their buttons."""

from ..art.panels import wrap_words
from .art import OUTLINE, art, button, circle, ellipse, place, police_officer, poly, rect, rrect, text
from .menus import FLA, plain_button, warning_window
from .titles import TITLES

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


ROAD_ROWS = (45, 125, 195, 268)
ROAD_COLUMNS = (40, 160, 280, 400)
PARK_BLOCKS = (5, 10)      # indexes of the blocks that are parks
LAND, ROAD, ROAD_EDGE, WATER = "#e6dfc8", "#fbf8ee", "#b3a684", "#8fbfdc"


def footprints(x, y, w, h, seed):
    """A block of buildings seen from above: three or four roofs of the same district colour."""
    roofs = ["#c9b79a", "#bfc3c4", "#d2b8a8"][seed % 3]
    shade = ["#a89474", "#9da1a3", "#b0927f"][seed % 3]
    prims = [rect(x, y, w, h, "#d9d0b6", {"width": 1, "color": ROAD_EDGE})]
    cut = 0.38 + 0.08 * (seed % 3)
    parts = [(x + 4, y + 4, w * cut - 6, h / 2 - 6), (x + w * cut + 2, y + 4, w * (1 - cut) - 6, h / 2 - 6),
             (x + 4, y + h / 2 + 2, w * (1 - cut) - 6, h / 2 - 6), (x + w * (1 - cut) + 2, y + h / 2 + 2, w * cut - 6, h / 2 - 6)]
    for bx, by, bw, bh in parts:
        prims += [rect(bx, by, bw, bh, roofs, {"width": 1, "color": shade}), rect(bx, by + bh - 3, bw, 3, shade)]
    return prims


def park(x, y, w, h):
    prims = [rect(x, y, w, h, "#a9c98a", {"width": 1, "color": "#7fa364"}),
             {"path": "M %d %d Q %d %d %d %d" % (x, y + h * 0.7, x + w / 2, y + h * 0.2, x + w, y + h * 0.5),
              "stroke": {"width": 2, "color": "#efe6c8"}}]
    for i in range(7):
        tx, ty = x + 10 + (i * 37) % (w - 16), y + 10 + (i * 23) % (h - 16)
        prims += [circle(tx, ty, 6, "#6f9a52", {"width": 1, "color": "#52773b"})]
    return prims


def compass(cx, cy):
    return [circle(cx, cy, 13, "#fbf8ee", {"width": 1, "color": ROAD_EDGE}),
            poly([cx, cy - 12, cx + 4, cy, cx - 4, cy], "#b8322c"), poly([cx, cy + 12, cx + 4, cy, cx - 4, cy], "#6b6250"),
            {"path": "M %g %g L %g %g L %g %g L %g %g" % (cx - 3, cy - 17, cx - 3, cy - 23, cx + 3, cy - 17, cx + 3, cy - 23),
             "stroke": {"width": 1.2, "color": "#4a4332"}}]


RIVER = "M 307 22 Q 298 60 307 95 Q 316 130 307 165 Q 298 200 307 235 Q 314 262 307 290"
RIVER_BED = (292, 322)     # the band of x the river keeps to, its banks included
RIVER_BANK = 324           # where the blocks beyond the river begin


def bridge(road_y):
    """Where the street at `road_y` crosses the river: a bridge, its deck a little wider than the
    water, with a parapet along each side."""
    left, right = RIVER_BED
    stone = {"width": 1, "color": "#7d6a4c"}
    return [rect(left - 2, road_y - 3, right - left + 4, 3, "#b09a74", stone),
            rect(left - 2, road_y + 10, right - left + 4, 3, "#b09a74", stone),
            rect(left - 2, road_y, right - left + 4, 10, ROAD)]


def city_map():
    """The city seen from above, drawn like a paper map: districts of roofs between streets, two
    parks, the river with its bridges, the harbour and its piers at the bottom, a compass."""
    prims = [rect(0, 0, 480, 320, LAND)]
    for x in range(0, 480, 40):
        prims.append(rect(x, 22, 1, 298, {"color": "#bdb394", "alpha": 0.35}))
    for y in range(22, 320, 40):
        prims.append(rect(0, y, 480, 1, {"color": "#bdb394", "alpha": 0.35}))
    # The blocks of the third column stand back from its street to leave the river its bed.
    blocks = [(55, 60), (175, 60), (RIVER_BANK, 60), (415, 60), (55, 140), (175, 140), (RIVER_BANK, 140), (415, 140),
              (55, 210), (175, 210), (RIVER_BANK, 210), (415, 210)]
    for i, (x, y) in enumerate(blocks):
        w = {RIVER_BANK: 395 - RIVER_BANK, 415: 60}.get(x, 100)
        prims += park(x, y, w, 55) if i in PARK_BLOCKS else footprints(x, y, w, 55, i)
    # The river winds down from the hills to the harbour in its bed between the street at x 280 and
    # the blocks beyond it.
    prims += [{"path": RIVER, "stroke": {"width": 16, "color": "#6f9fbf"}},
              {"path": RIVER, "stroke": {"width": 12, "color": WATER}}]
    for y in ROAD_ROWS:
        prims += [rect(0, y - 1, 480, 12, ROAD_EDGE), rect(0, y, 480, 10, ROAD),
                  rect(0, y + 4.5, 480, 1, {"color": "#e2c56a", "alpha": 0.8})]
        prims += bridge(y)
    for x in ROAD_COLUMNS:
        prims += [rect(x - 1, 22, 12, 298, ROAD_EDGE), rect(x, 22, 10, 298, ROAD),
                  rect(x + 4.5, 22, 1, 298, {"color": "#e2c56a", "alpha": 0.8})]
    # The harbour: the sea along the bottom, its quay and piers.
    prims += [poly([0, 288, 480, 296, 480, 320, 0, 320], WATER, {"width": 1, "color": "#6f9fbf"}),
              rect(0, 284, 480, 4, "#a89c80")]
    for x in (20, 150, 330, 460):
        prims += [rect(x, 286, 10, 26, "#b09a74", {"width": 1, "color": "#7d6a4c"})]
    for i in range(8):
        prims.append({"path": "M %d %d Q %d %d %d %d" % (8 + 60 * i, 306 + (i % 2) * 6, 20 + 60 * i, 302 + (i % 2) * 6,
                                                         32 + 60 * i, 306 + (i % 2) * 6),
                      "stroke": {"width": 1, "color": "#e8f6ff"}})
    prims += [rect(0, 0, 480, 22, "#4b6b8a")] + compass(458, 52)
    prims.append(rect(0.5, 22.5, 479, 297, {"color": "#000000", "alpha": 0}, {"width": 1, "color": "#8a7f62"}))
    return prims


# What the map says while it shows no mission but the information shop has the next dossier.
DOSSIER_HINT = "Buy the next dossier at INFO: its mission appears on this map."
DOSSIER_HINT_WIDTH = 370
# What it says while it shows neither a mission nor the information shop but the weapon shop: the
# second scope bought there is what brings the information shop onto the map.
GUNS_HINT = "Buy scope 2 at GUNS: then INFO sells the next dossier."
GUNS_HINT_WIDTH = 330


def map_hint(words, width):
    """A line the map says over its streets: where the way on lies."""
    return {"elements": [
        art([rrect(0, 0, width, 20, 6, "#fdf6d8", {"width": 1, "color": "#8a7f62"})]),
        text(words, 4, 2, width - 8, 16, 10, "#1d232b", bold=True)]}


def main_map(symbols):
    # A pin reads the mission number of the title card its level opens with, not the level's number.
    mission_of_level = {level: k + 1 for k, (level, _, _) in enumerate(TITLES[:20])}
    for n, cls in LEVEL_BUTTON_CLASSES.items():
        look_name, look, clip = pin_button(str(mission_of_level[n]), "#b8322c" if n % 2 else "#c2562a")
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
    symbols["mapDossierHint"] = map_hint(DOSSIER_HINT, DOSSIER_HINT_WIDTH)
    symbols["mapGunsHint"] = map_hint(GUNS_HINT, GUNS_HINT_WIDTH)
    elements = [art(city_map()), text("CITY MAP", 160, 2, 160, 18, 13, "#ffffff", bold=True),
                text("0$", 330, 2, 140, 18, 13, "#f2d36b", "right", True, "moneyTxt")]
    for n in range(1, 21):
        x, y = PINS[n]
        elements.append(place(FLA + LEVEL_BUTTON_CLASSES[n], "level_" + str(n), x=x, y=y))
    # The bottom row stands high enough that a tapped pin's pulse stays clear of the screen's frame.
    # The pins of a pair keep apart in every frame of their looks.
    elements += [place(FLA + "level_25_1230", "level_25", x=440, y=288), place(FLA + "level_26_1232", "level_26", x=362, y=288),
                 place(FLA + "level_race_1237", "raceButton", x=46, y=288),
                 place(FLA + "level_casino_1235", "casinoButton", x=132, y=288),
                 place(FLA + "level_28_1234", "backButton", x=240, y=288),
                 place("mapMenuButton", "MenuBut", x=42, y=14),
                 # Under the title bar and MENU, above the first row of pins (a pulse included) and
                 # left of the compass. Hidden until the map finds no mission to offer; the part
                 # warning, which slides over it, comes only from a tapped mission pin. The two
                 # hints never show together: one names INFO, the other a map without it.
                 place("mapDossierHint", "dossierHint", x=240 - DOSSIER_HINT_WIDTH / 2, y=30, visible=False),
                 place("mapGunsHint", "gunsHint", x=240 - GUNS_HINT_WIDTH / 2, y=30, visible=False),
                 place(FLA + "componentWarningWindow_1238", "componentWarning", x=240, y=-30)]
    symbols["LevelScreenArt"] = {"elements": elements}


BRIEFINGS = ["Case 1: a gunman holds a hostage at the bank. Shoot only the gunman.",
             "Case 2: the bookmaker hangs from a hook in a warehouse. Shoot the hook to free him.",
             "Case 3: a gunman guards the door of a night club. Shoot him before he fires.",
             "Case 4: the contact aims a rifle in the park. Hit the rifle, not a man.",
             "Case 5: the client drives from the docks. Shoot the hook: crush his car.",
             "Case closed. Go home, officer."]
BADGES = [("WATCHER", "Watch every scene of the case."), ("CLEAN SHOT", "Make the one shot that counts."),
          ("CASE CLOSED", "Finish the officer's case.")]


def extra_map(symbols):
    symbols["policeOfficer"] = {"elements": [art(police_officer(mouth="shut"))]}
    keyframes = []
    for i, briefing in enumerate(BRIEFINGS):
        lines = wrap_words(briefing, 21)
        keyframes.append({"frame": i + 1, "elements": [text(line, 70, -66 + k * 15, 136, 16, 11, "#1a1a1a", "left")
                                                        for k, line in enumerate(lines)]})
    symbols["policeTaskTalking"] = {"frames": 6, "layers": [
        {"name": "officer", "keyframes": [{"frame": 1, "elements": [
            # The bubble (x 82..228 on the map) ends short of the case file (x 236..474, y 40..190).
            place("policeOfficer", "officer", x=30, y=40), art([rrect(62, -72, 146, 74, 8, "#f4f0e0", OUTLINE),
                                                                poly([62, -20, 50, -6, 72, -16], "#f4f0e0", OUTLINE)],
                                                               name="bubble")]}]},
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
    case_file = [rrect(236, 40, 238, 150, 6, "#e8e0c8", OUTLINE), rect(236, 40, 238, 20, "#9f2f2a")]
    # Three cases a row, each pin's pointer clear of the row below and of the buttons under the file.
    positions = {30: (279, 85), 31: (355, 85), 32: (431, 85), 33: (317, 142), 34: (393, 142)}
    elements = [art(night), art(case_file, name="caseFile"), text("CASE FILE", 236, 42, 238, 18, 12, "#ffffff", bold=True),
                text("OFFICER'S CASE", 20, 10, 200, 22, 16, "#f2d36b", "left", True),
                place("policeTaskTalking", "policeTaskTalkingMC", x=20, y=250)]
    for n, (x, y) in positions.items():
        elements.append(place("dlcMissionButton" + str(n), "lev" + str(n), x=x, y=y))
    elements += [place("achCopBadge1", "achCop1", x=300, y=240), place("achCopBadge2", "achCop2", x=350, y=240),
                 place("achCopBadge3", "achCop3", x=400, y=240), place("achCopPanel", "achCopPan", x=255, y=212),
                 place("achCopBackButton", "achCopBack", x=430, y=290),
                 place("dlcHomeButton", "levelButtonHome", x=330, y=292)]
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
