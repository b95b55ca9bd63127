"""Writes content/levels/shops.json: the information shop (Level25) with its page panel, paper
page, photo page and the fourteen spoken descriptions, and the weapon shop (Level26) with its
rifle, three parts panels of four parts each, category bar, read-outs, tutorial and warning.
"""

from ..art.panels import OUTLINE, plate_button, plate_button_art, text_box as text, wrap_words
from ..art.people import MISSION_PERSONS, portrait_look
from ..art.portraits import portrait
from ..shared import facts, symbol_file

WALL, WALL_SHADE, FLOOR = "#5d6b78", "#4a5661", "#3a3029"
PAPER, PAPER_SHADE, INK = "#f1e9d2", "#d9cdae", "#2b2620"
GOLD = "#ffd166"

# The fourteen persons: (name, what the dossier says), in order of purchase.
PERSONS = [
    ("Victor Lang", "Paints houses. The one with the brush on the scaffold."),
    ("Ray Osgood", "Lies under his van by the car transporter."),
    ("Mia Ferrer", "Drives the red car down the street, over a manhole. The charge goes off two seconds "
                   "after the call."),
    ("Carl Benz", "Carries the case, with three men on the bridge. Upside down in the river: the shot "
                  "drops up, so aim just under his head."),
    ("Tony Marsh", "Knows who hired him. Make him talk at the birches."),
    ("Oleg Petrov", "Waits on a roof over the alley. Spare the man on the balcony."),
    ("Sam Reeve", "Tied behind our car. A drive round town makes him talk."),
    ("Leo Brandt", "Meets a woman under the park lamp at night."),
    ("Nick Hall", "Rides with three bikers. They stop at the petrol station."),
    ("Hugo Stein", "Knows the safe code. Roped to our pickup in the yard."),
    ("Max Kroll", "Lives across the street. One of three lit windows."),
    ("Ivan Dolgov", "Drives the mountain road under the cliff."),
    ("Rick Cole", "Knows who sold the logs. Tied to the saw table at the mill."),
    ("The Boss", "The last name on the list. Rides out of his gate at dusk."),
]
# The program sells as many persons as the shop has pages.
PERSON_COUNT = facts("level25")["persons"]
assert len(PERSONS) == PERSON_COUNT, "one dossier a person the shop sells"
# Stop frame of each spoken description (the symbols' frame counts).
SPEECH = [(1004, 84), (1006, 86), (1007, 199), (1008, 139), (1009, 71), (1010, 132), (1011, 75),
          (1012, 158), (1013, 133), (1014, 156), (1015, 182), (1016, 167), (1017, 154), (1018, 251)]
# The spoken description stands on the paper page right of the photo (x 25..85 on the page,
# centred on (55, 90)) and under the page's title (y 10..28): its top-left at page (92, 34), its
# width to the page's inner edge (x 194), its lines wrapped to fit.
SPEECH_AT = (92 - 55, 34 - 90)
SPEECH_WIDTH = 102
SPEECH_CHARS = 15
# Each dossier's photo shows its person as his mission draws him: the look of the people table.
assert [name for name, _ in PERSONS] == [name for name, _ in MISSION_PERSONS], "the table's persons, in order"


def simple_button(w, h, fill, pressed, label, size=13, label_color="#ffffff"):
    return {"base": "SimpleButton", "states": {
        "up": plate_button_art(w, h, fill, label, size, label_color),
        "over": plate_button_art(w, h, fill, label, size, label_color),
        "down": plate_button_art(w, h, pressed, label, size, label_color),
        "hit": [{"art": [{"rect": [-w / 2, -h / 2, w, h], "fill": "#000000"}]}]}}


def person_look(k):
    """How person k (1-based) looks in his photos."""
    return portrait_look(PERSONS[k - 1][0])


def portrait_art(k, w=60, h=70):
    """A head-and-shoulders photo of person k (1-based), centred on (0, 0)."""
    return portrait(person_look(k), w, h)


def speech_symbol(k):
    """The spoken description of person k: the bubble fills line by line and rests at its stop."""
    number, stop = SPEECH[k - 1]
    name, line = PERSONS[k - 1]
    lines = [name] + wrap_words(line, SPEECH_CHARS)
    # The bubble hangs from its top, beside the photo, and grows down with its lines; its tail
    # points left at the face.
    height = 8 + 17 * len(lines)
    bubble = {"art": [{"roundRect": [0, 0, SPEECH_WIDTH, height, 8], "fill": "#ffffff", "stroke": OUTLINE},
                      {"polygon": [0, 22, 0, 36, -5, 24], "fill": "#ffffff", "stroke": OUTLINE}]}
    keyframes = []
    shown = []
    # The lines arrive spread over the clip so the speech reads as it is spoken.
    for n, words_line in enumerate(lines):
        frame = 1 + n * max(1, (stop - 10) // len(lines))
        shown.append(text(words_line, 5, 4 + n * 17, SPEECH_WIDTH - 10, 17, 10 if n else 12, INK, n == 0))
        keyframes.append({"frame": frame, "elements": list(shown)})
    return "Tamsel2CS6_fla::personDescriptionSpeech%d_%d" % (k, number), {
        "frames": stop,
        "layers": [{"name": "bubble", "keyframes": [{"frame": 1, "elements": [bubble]}]},
                   {"name": "words", "keyframes": keyframes}]}


def information_shop(symbols):
    for k in range(1, PERSON_COUNT + 1):
        name, body = speech_symbol(k)
        symbols[name] = body
    # The photo page: frame k shows person k and holds the speech clip "persDescr<k>".
    photo_frames = []
    for k in range(1, PERSON_COUNT + 1):
        number, _ = SPEECH[k - 1]
        photo_frames.append({"frame": k, "elements": [
            {"art": portrait_art(k)},
            text(PERSONS[k - 1][0], -40, 38, 80, 14, 10, INK, True, "center"),
            {"symbol": "Tamsel2CS6_fla::personDescriptionSpeech%d_%d" % (k, number), "name": "persDescr%d" % k,
             "x": SPEECH_AT[0], "y": SPEECH_AT[1]}]})
    symbols["Tamsel2CS6_fla::persPhoto_1003"] = {"frames": PERSON_COUNT, "layers": [{"name": "pages", "keyframes": photo_frames}]}
    symbols["infoPortraitUnknown"] = {"base": "MovieClip", "elements": [{"art": [
        {"rect": [-30, -35, 60, 70], "fill": "#9aa5ab", "stroke": OUTLINE},
        {"ellipse": [-13, -25, 26, 30], "fill": "#6d787e"},
        {"polygon": [-26, 35, -20, 15, 20, 15, 26, 35], "fill": "#6d787e"}]},
        text("?", -10, -22, 20, 26, 22, "#ffffff", True, "center")]}
    symbols["infoBuyButton"] = plate_button(90, 30, "#2a9d8f", "BUY", 14)
    symbols["infoPersonButton"] = plate_button(100, 26, "#e76f51", "DOSSIER", 12)
    symbols["infoHomeButton"] = plate_button(70, 28, "#264653", "MAP", 13)
    symbols["pagePaper"] = {"base": "Sprite", "elements": [
        {"art": [{"rect": [0, 0, 200, 222], "fill": PAPER, "stroke": OUTLINE},
                 {"rect": [6, 6, 188, 210], "fill": {"color": PAPER_SHADE, "alpha": 0.35}},
                 {"rect": [70, -6, 60, 14], "fill": {"color": "#f4e3a1", "alpha": 0.85}}]},
        text("DOSSIER", 10, 10, 180, 18, 14, "#8c2f1e", True, "center"),
        {"symbol": "infoPortraitUnknown", "name": "portrNonClip", "x": 55, "y": 90},
        {"symbol": "Tamsel2CS6_fla::persPhoto_1003", "name": "portrClip", "x": 55, "y": 90},
        {"symbol": "infoBuyButton", "name": "buyButton", "x": 100, "y": 200},
        text("", 110, 150, 80, 22, 16, "#8c2f1e", True, "center", "buyButtonTxt")]}
    cards = []
    for k in range(1, PERSON_COUNT + 1):
        cards.append({"frame": k, "elements": [
            {"art": [{"rect": [0, 0, 170, 150], "fill": "#fefcf6", "stroke": OUTLINE},
                     {"rect": [0, 0, 170, 22], "fill": "#394b59"}]},
            text("PERSON %d OF %d" % (k, PERSON_COUNT), 0, 3, 170, 18, 12, "#ffffff", True, "center"),
            # The person's photo, the same as on the dossier's page.
            {"art": portrait_art(k, 50, 60), "x": 40, "y": 62},
            text(PERSONS[k - 1][0], 72, 40, 95, 16, 11, INK, True),
            text("Location known.", 72, 58, 95, 14, 9, INK),
            text("Price on request.", 72, 72, 95, 14, 9, INK)]})
    symbols["panelInformation"] = {"base": "MovieClip", "frames": PERSON_COUNT, "layers": [
        {"name": "cards", "keyframes": cards},
        {"name": "button", "keyframes": [{"frame": 1, "elements": [
            {"symbol": "infoPersonButton", "name": "persBut1MC", "x": 85, "y": 125}]}]}]}
    # The money warning: frame 1 while the map offers no money to win, 2 with the casino on the
    # map, 3 with the casino and the races (the shop picks the frame from the map's pins). It comes
    # to rest on the wall between the clock and the shop's sign, over neither.
    warning_plate = {"art": [{"roundRect": [-100, -22, 200, 44, 8], "fill": "#9b2226", "stroke": OUTLINE}]}
    where_won = [None, "Win some at the casino.", "Win some at the casino or races."]
    symbols["infoMoneyWarning"] = {"base": "MovieClip", "frames": len(where_won), "layers": [
        {"name": "plate", "keyframes": [{"frame": 1, "elements": [warning_plate]}]},
        {"name": "words", "keyframes": [
            {"frame": f + 1, "elements": [text("Not enough money!", -100, -19 if where else -10, 200, 22, 15,
                                               "#ffffff", True, "center")] +
             ([text(where, -100, 1, 200, 18, 10, "#ffe8a3", True, "center")] if where else [])}
            for f, where in enumerate(where_won)]}]}
    symbols["Level25"] = {"base": "MovieClip", "elements": [
        {"art": [{"rect": [0, 0, 480, 320], "fill": WALL},
                 {"rect": [0, 0, 480, 18], "fill": WALL_SHADE},
                 {"rect": [0, 250, 480, 70], "fill": FLOOR},
                 {"rect": [0, 240, 480, 14], "fill": "#6b4f3a", "stroke": OUTLINE},
                 # The sign stands clear of the HUD's pause strip (x 426..478) and above
                 # the paper page (y 62.. with its tape); its word fits its inner panel.
                 {"rect": [288, 12, 128, 40], "fill": "#2b2d42", "stroke": {"width": 4, "color": "#8d99ae"}},
                 {"rect": [296, 20, 112, 24], "fill": "#3d405b"},
                 {"circle": [60, 50, 22], "fill": "#f1faee", "stroke": OUTLINE},
                 {"rect": [59, 32, 2, 18], "fill": INK}, {"rect": [60, 49, 14, 2], "fill": INK}]},
        text("INFORMATION", 292, 22, 120, 20, 12, GOLD, True, "center"),
        {"symbol": "panelInformation", "name": "pageInfMC", "x": 20, "y": 80},
        # Shown by DOSSIER: beside the person's card (x 20..190) with a gap, its title under the
        # money warning's place (y 18..62) and its foot clear of MAP (x 405..).
        {"symbol": "pagePaper", "name": "pagePapMC", "x": 196, "y": 68, "visible": False},
        {"symbol": "infoHomeButton", "name": "homeButMC", "x": 440, "y": 296},
        # The plate holds the most money the game keeps (ten digits).
        {"art": [{"roundRect": [10, 286, 146, 26, 6], "fill": {"color": "#000000", "alpha": 0.45}}]},
        # The money ends where its "$" begins, as in the weapon shop, so the two read as one value.
        text("400", 14, 289, 118, 22, 16, GOLD, True, "right", "moneyTxt"),
        text("$", 134, 289, 20, 22, 16, GOLD, True),
        {"symbol": "infoMoneyWarning", "name": "moneyWarning", "x": 180, "y": -30}]}


KINDS = [("scope", "scopesPanel", "scopeTarget"), ("recoil", "recoilPanel", "recoilTarget"),
         ("damage", "damagePanel", "damageTarget")]
PART_X = [70, 180, 290, 400]
# The price of parts 1 to 4 of each kind, as the shop sets it: what an icon shows before the part is bought.
PART_COST = {"scope": [0, 100, 140, 950], "recoil": [0, 150, 300, 750], "damage": [0, 100, 130, 300]}
PART_Y = 222
METAL, METAL_DARK, METAL_LIGHT = "#4a4e57", "#2b2d33", "#8d939e"


def part_art(kind, n):
    """Part n (1-4) of a kind, centred on (0, 0), about 40 px wide; larger numbers look heavier.
    A scope: eyepiece, tube with its turret, objective bell and lens, on two rings. A recoil pad:
    the rubber pad that closes the butt, ribbed. A damage part: a muzzle brake, ported, that grows
    into a suppressor."""
    if kind == "scope":
        length = 26 + 4 * n
        lens = ["#6ab0de", "#4fc3a1", "#e9c46a", "#e76f51"][n - 1]
        left, right = -length / 2, length / 2
        bell = 4.5 + 0.5 * n
        return [{"rect": [left + length * 0.25 - 2, 3, 4, 7], "fill": METAL_DARK, "stroke": OUTLINE},
                {"rect": [right - length * 0.3 - 2, 3, 4, 7], "fill": METAL_DARK, "stroke": OUTLINE},
                {"polygon": [left, -4.5, left + 6, -3.5, left + 6, 3.5, left, 4.5], "fill": METAL_DARK, "stroke": OUTLINE},
                {"rect": [left + 6, -3.5, length - 16, 7], "fill": METAL, "stroke": OUTLINE},
                {"polygon": [right - 10, -3.5, right, -bell, right, bell, right - 10, 3.5], "fill": METAL_DARK,
                 "stroke": OUTLINE},
                {"ellipse": [right - 1.5, -bell + 1, 3, 2 * bell - 2], "fill": lens},
                {"roundRect": [-4, -8, 8, 4.5, 1.5], "fill": METAL_DARK, "stroke": OUTLINE},
                {"rect": [left + 7, -2.5, length - 18, 1.5], "fill": METAL_LIGHT}]
    if kind == "recoil":
        h = 14 + 2 * n
        pad = ["#6b4f3a", "#3a3a3a", "#7f5539", "#283618"][n - 1]
        return [{"roundRect": [-6, -h, 12, 2 * h, 4], "fill": pad, "stroke": OUTLINE},
                {"rect": [-4, -h + 3, 2, 2 * h - 6], "fill": {"color": "#ffffff", "alpha": 0.25}}] + \
               [{"rect": [-1, y, 5, 1.2], "fill": {"color": "#000000", "alpha": 0.35}}
                for y in range(-h + 5, h - 4, 5)]
    length = 20 + 5 * n
    band = ["#9a8c98", "#c9ada7", "#e63946", "#ffb703"][n - 1]
    radius = 4 + 0.5 * n
    prims = [{"roundRect": [-length / 2, -radius, length, 2 * radius, 2], "fill": METAL_DARK, "stroke": OUTLINE},
             {"rect": [-length / 2 + 2, -radius + 1.5, length - 4, 1.5], "fill": METAL_LIGHT},
             {"rect": [-length / 2, -radius - 0.5, 4, 2 * radius + 1], "fill": band, "stroke": OUTLINE}]
    # the ports near the muzzle end
    prims += [{"rect": [length / 2 - 5 - 4 * k, -1, 2.5, 2.5], "fill": "#0d0e10"} for k in range(1 + n)]
    return prims


def rifle_art():
    """The bolt-action rifle on the wall, muzzle to the right: a wooden stock whose butt ends
    upright where the recoil pad fits (x 64, the recoil target), its comb and pistol grip, the
    receiver with the scope's base on top (under the scope target), the bolt, trigger and guard,
    the magazine, the fore-end and the barrel tapering to its crown under the muzzle target."""
    wood, wood_dark = "#7f5539", "#5e3d25"
    return [
        {"polygon": [64, 140, 112, 134, 150, 128, 168, 128, 168, 152, 134, 156, 100, 172, 64, 184],
         "fill": wood, "stroke": OUTLINE},
        {"path": "M 70 146 Q 105 138 146 133", "stroke": {"width": 1.5, "color": wood_dark}},
        {"polygon": [150, 150, 168, 150, 176, 182, 160, 185], "fill": wood, "stroke": OUTLINE},
        {"polygon": [296, 138, 364, 136, 364, 146, 300, 152], "fill": wood, "stroke": OUTLINE},
        {"polygon": [300, 130, 432, 133, 432, 140, 300, 143], "fill": METAL_DARK, "stroke": OUTLINE},
        {"rect": [428, 132.5, 4, 8], "fill": METAL, "stroke": OUTLINE},
        {"roundRect": [166, 124, 134, 22, 4], "fill": METAL, "stroke": OUTLINE},
        {"rect": [200, 120, 50, 4], "fill": METAL_DARK, "stroke": OUTLINE},
        {"rect": [172, 128, 120, 3], "fill": METAL_LIGHT},
        {"rect": [234, 146, 20, 20], "fill": METAL_DARK, "stroke": OUTLINE},
        {"path": "M 184 146 Q 184 162 200 162 Q 212 162 212 146", "stroke": {"width": 2.5, "color": METAL_DARK}},
        {"path": "M 196 146 Q 198 152 194 157", "stroke": {"width": 2, "color": "#1b1c1f"}},
        {"path": "M 272 134 L 284 150", "stroke": {"width": 3, "color": METAL_DARK}},
        {"circle": [285, 152, 4], "fill": METAL_DARK, "stroke": OUTLINE}]


def price_label(cost):
    """What a part not bought yet reads: its price."""
    return "%d $" % cost if cost else "FREE"


def weapon_shop(symbols):
    for kind, panel, _ in KINDS:
        parts = []
        for n in range(1, 5):
            part_class = "%s%dRifle" % (kind, n)
            symbols[part_class] = {"base": "Sprite", "elements": [{"art": part_art(kind, n)}]}
            icon = "weaponIcon_%s%d" % (kind, n)
            symbols[icon] = {"frames": 2, "layers": [{"name": "state", "keyframes": [
                {"frame": 1, "elements": [{"art": [{"roundRect": [-22, -9, 44, 18, 5], "fill": "#6c757d"}]},
                                          text(price_label(PART_COST[kind][n - 1]), -22, -7, 44, 14, 8, "#f8f9fa",
                                               True, "center")]},
                {"frame": 2, "elements": [{"art": [{"roundRect": [-22, -9, 44, 18, 5], "fill": "#2a9d8f"}]},
                                          text("OWNED", -22, -7, 44, 14, 8, "#ffffff", True, "center")]}]}]}
            parts.append({"art": [{"roundRect": [PART_X[n - 1] - 48, 188, 96, 92, 8], "fill": "#e9ecef",
                                   "stroke": OUTLINE}]})
            parts.append({"symbol": icon, "name": "%s%dIcon" % (kind, n), "x": PART_X[n - 1], "y": 265})
            parts.append({"symbol": part_class, "name": "%s%d" % (kind, n), "x": PART_X[n - 1], "y": PART_Y})
        symbols["weaponPanel_%s" % kind] = {"base": "Sprite", "elements": [
            {"art": [{"roundRect": [6, 176, 468, 112, 10], "fill": "#343a40", "stroke": OUTLINE}]}] + parts}
    symbols["weaponTarget"] = {"base": "MovieClip", "elements": [
        {"art": [{"rect": [-24, -14, 48, 28], "fill": {"color": "#00ff88", "alpha": 0.3}}]}]}
    symbols["weaponCategoryButton_scope"] = simple_button(120, 40, "#3d5a80", "#293241", "SCOPES")
    symbols["weaponCategoryButton_recoil"] = simple_button(120, 40, "#3d5a80", "#293241", "RECOIL")
    symbols["weaponCategoryButton_damage"] = simple_button(120, 40, "#3d5a80", "#293241", "DAMAGE")
    symbols["weaponButtonsBar"] = {"base": "Sprite", "elements": [
        {"art": [{"roundRect": [30, 190, 420, 60, 10], "fill": "#343a40", "stroke": OUTLINE}]},
        {"symbol": "weaponCategoryButton_scope", "name": "buttonHor", "x": 100, "y": 220},
        {"symbol": "weaponCategoryButton_recoil", "name": "buttonRec", "x": 240, "y": 220},
        {"symbol": "weaponCategoryButton_damage", "name": "buttonDam", "x": 380, "y": 220}]}
    symbols["weaponBackButton"] = simple_button(60, 24, "#6c757d", "#495057", "BACK", 11)
    symbols["weaponBuyButton"] = simple_button(70, 28, "#2a9d8f", "#1d6f65", "BUY")
    symbols["weaponTestButton"] = simple_button(70, 28, "#e9c46a", "#b7953f", "TEST", label_color="#2b2f36")
    symbols["weaponHomeButton"] = {"base": "Sprite", "elements": plate_button_art(70, 28, "#264653", "MAP")}
    warnings = ["Fit one scope and one damage part!", "Pay for the fitted parts first!", "",
                "The rifle cannot be tested like this!"]
    symbols["Tamsel2CS6_fla::weaponWarningWindow_1062"] = {"frames": 4, "layers": [
        {"name": "window", "keyframes": [{"frame": 1, "elements": [
            {"art": [{"roundRect": [-150, -22, 300, 44, 8], "fill": "#9b2226", "stroke": OUTLINE}]}]}]},
        {"name": "words", "keyframes": [
            {"frame": f + 1, "elements": [text(words, -150, -9, 300, 20, 13, "#ffffff", True, "center")]}
            for f, words in enumerate(warnings)]}]}
    tutorial = ["Open the SCOPES and\nfit the new scope.", "Drag scope 2 onto the rifle.",
                "Now press BUY.", "Good. Tap MAP, then the\ninformation shop."]
    symbols["weaponTutorialTalk"] = {"frames": 4, "labels": {"tutStep2": 2, "tutStep3": 3, "tutStep4": 4},
                                     "layers": [
        {"name": "bubble", "keyframes": [{"frame": 1, "elements": [
            {"art": [{"roundRect": [0, 0, 190, 40, 8], "fill": "#ffffff", "stroke": OUTLINE},
                     {"polygon": [20, 40, 34, 40, 14, 52], "fill": "#ffffff", "stroke": OUTLINE}]}]}]},
        {"name": "words", "keyframes": [
            {"frame": f + 1, "elements": [text(words, 6, 6, 178, 30, 11, INK, True)]}
            for f, words in enumerate(tutorial)]}]}
    rifle = rifle_art()
    elements = [
        {"art": [{"rect": [0, 0, 480, 320], "fill": "#495057"},
                 {"rect": [0, 0, 480, 190], "fill": "#6c584c"}] +
         [{"rect": [0, y, 480, 2], "fill": "#5a4a40"} for y in range(20, 190, 24)] + rifle},
        {"symbol": "weaponTarget", "name": "scopeTarget", "x": 225, "y": 112},
        {"symbol": "weaponTarget", "name": "recoilTarget", "x": 60, "y": 165},
        {"symbol": "weaponTarget", "name": "damageTarget", "x": 420, "y": 137},
        {"symbol": "weaponPanel_scope", "name": "scopesPanel", "y": 320},
        {"symbol": "weaponPanel_recoil", "name": "recoilPanel", "y": 320},
        {"symbol": "weaponPanel_damage", "name": "damagePanel", "y": 320},
        {"symbol": "weaponButtonsBar", "name": "buttonsPanel", "y": 25.85},
        {"art": [{"roundRect": [6, 6, 250, 40, 6], "fill": {"color": "#000000", "alpha": 0.45}}]},
        text("ZOOM", 12, 8, 60, 14, 9, "#adb5bd", True), text("0", 12, 21, 60, 20, 15, GOLD, True, "left", "horBuy"),
        text("POWER", 80, 8, 60, 14, 9, "#adb5bd", True), text("0", 80, 21, 60, 20, 15, GOLD, True, "left", "damBuy"),
        text("COST", 150, 8, 60, 14, 9, "#adb5bd", True), text("0", 150, 21, 60, 20, 15, GOLD, True, "left", "cost"),
        text("", 0, 0, 1, 1, 1, "#000000", False, "left", "horVal"),
        text("", 0, 0, 1, 1, 1, "#000000", False, "left", "recVal"),
        text("", 0, 0, 1, 1, 1, "#000000", False, "left", "damVal"),
        text("", 0, 0, 1, 1, 1, "#000000", False, "left", "moneyOld"),
        # The plate holds the most money the game keeps (ten digits).
        {"art": [{"roundRect": [262, 6, 152, 30, 6], "fill": {"color": "#000000", "alpha": 0.45}}]},
        text("400", 266, 10, 120, 22, 16, GOLD, True, "right", "money"), text("$", 388, 10, 20, 22, 16, GOLD, True),
        {"symbol": "weaponBuyButton", "name": "buyButton", "x": 290, "y": 60},
        {"symbol": "weaponTestButton", "name": "testButton", "x": 370, "y": 60},
        {"symbol": "weaponHomeButton", "name": "homeButMC", "x": 440, "y": 100},
        {"symbol": "weaponBackButton", "name": "backButtonMC", "x": 440, "y": 170},
        {"symbol": "weaponTutorialTalk", "name": "weapTalkingMC", "x": 20, "y": 50},
        {"symbol": "Tamsel2CS6_fla::weaponWarningWindow_1062", "name": "weaponWarning", "x": 240, "y": -30}]
    symbols["Level26"] = {"base": "MovieClip", "elements": elements}


def generate(root):
    return {"content/levels/shops.json": symbol_file(information_shop, weapon_shop)}
