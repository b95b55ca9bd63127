"""The race and casino betting screens."""

from ..objects.race_cars import body_colour, tint_to
from ..shared import symbol_file
from .art import OUTLINE, art, car, circle, place, poly, rect, rrect, text
from .menus import FLA, plain_button, warning_window

CARD_CAR_BODY = "#ffffff"


def arrow(up):
    tip = [-12, 8, 12, 8, 0, -10] if up else [-12, -8, 12, -8, 0, 10]
    look = lambda fill: [art([circle(0, 0, 15, fill, OUTLINE), poly(tip, "#ffffff")])]
    return {"base": "SimpleButton", "states": {"up": look("#2f6f9f"), "over": look("#3f84b8"), "down": look("#1f4c6e"),
                                               "hit": [art([circle(0, 0, 16, "#000000")])]}}


# The window of a coin card (x, y, w, h in the card), through which the face drawn under the card shows.
COIN_WINDOW = (-24, -22, 48, 44)


def windowed_back(fill):
    """A tile's back with the window left open: four bars round it (the top and bottom ones with
    the tile's round corners) and the two outlines."""
    x, y, w, h = COIN_WINDOW
    top = "M -40 %g L -40 -22 Q -40 -30 -32 -30 L 32 -30 Q 40 -30 40 -22 L 40 %g Z" % (y, y)
    bottom = "M -40 %g L -40 22 Q -40 30 -32 30 L 32 30 Q 40 30 40 22 L 40 %g Z" % (y + h, y + h)
    return [{"path": top, "fill": fill}, {"path": bottom, "fill": fill},
            # the side bars reach a little under the top and bottom ones, so no seam shows
            rect(-40, y - 1, x + 40, h + 2, fill), rect(x + w, y - 1, 40 - x - w, h + 2, fill),
            rrect(-40, -30, 80, 60, 8, {"color": "#000000", "alpha": 0}, OUTLINE),
            rect(x, y, w, h, {"color": "#000000", "alpha": 0}, OUTLINE)]


def toggle(symbol_look, label, look_y=6):
    """A choice tile: its label above the drawing, never over it. A tile may be tinted as a whole
    (each car's button takes its car's colour), so it is drawn dark with the drawing light, and the
    choice is shown by what a tint cannot hide: a tile not chosen is veiled dark; the chosen one
    is bright, ringed and ticked. Without a drawing (`symbol_look` None) the tile is a frame round
    an open window, and what lies under it (each coin card's own face) is its drawing."""
    def frame(chosen):
        fill = "#8a93a0" if chosen else "#3a3f46"
        if symbol_look:
            back = [art([rrect(-40, -30, 80, 60, 8, fill, OUTLINE)])]
            look = [place(symbol_look, None, y=look_y)]
        else:
            back, look = [art(windowed_back(fill))], []
        # A car card is shown in its car's colours (the clip placing it tints it all): its label
        # is white, on a dark strip where the chosen card's face is light, to read in any tint.
        strip = [art([rect(-36, -29, 72, 14, "#15181c")])] if label and symbol_look and chosen else []
        mark = strip + [text(label, -40, -29, 80, 14, 10, "#ffffff" if chosen or symbol_look else "#aab0b8",
                             bold=True)] if label else []
        if chosen:
            mark += [art([rrect(-42, -32, 84, 64, 10, {"color": "#ffffff", "alpha": 0},
                                {"width": 4, "color": "#ffffff"}),
                          circle(32, -24, 9, "#15181c", {"width": 2, "color": "#ffffff"}),
                          {"path": "M 27 -24 L 31 -20 L 37 -29", "stroke": {"width": 2.5, "color": "#ffffff"}}])]
        else:
            look.append(art([rrect(-40, -30, 80, 60, 8, {"color": "#000000", "alpha": 0.45})]))
        return back + look + mark
    return {"frames": 2, "labels": {"_up": 1, "_selected": 2}, "layers": [{"name": "look", "keyframes": [
        {"frame": 1, "elements": frame(False)}, {"frame": 2, "elements": frame(True)}]}]}


def coin_face(side):
    """A face of the coin as the coin table draws it, at the size of a card's window: heads a head
    and shoulders, tails the figure 1 in a ring."""
    x, y, w, h = COIN_WINDOW
    prims = [rect(x, y, w, h, "#4a515b"), circle(0, 0, 18, "#f2c14e", OUTLINE)]
    if side == "HEADS":
        prims += [circle(0, -4, 6.5, "#b8892a"), {"path": "M -10 12 Q 0 0 10 12 Z", "fill": "#b8892a"}]
    else:
        prims += [{"circle": [0, 0, 12.5], "stroke": {"width": 2, "color": "#b8892a"}},
                  {"path": "M -3 -4 L 1 -7 L 1 7 M -3 7 L 5 7", "stroke": {"width": 2.2, "color": "#b8892a"}}]
    return prims


def shifted(elements, inset):
    """The elements moved `inset` to the right inside their panel."""
    for e in elements:
        e["x"] = round(e.get("x", 0) + inset, 2)
    return elements


def bet_panel(title, extra=(), height=200, inset=0):
    elements = [art([rrect(0, 0, 262, height, 10, "#1f2a36", OUTLINE), rect(0, 0, 262, 30, "#16202a")]),
                text(title, 0, 6, 262, 20, 14, "#f2d36b", bold=True), text("BET", 20, 52, 60, 20, 12, "#d0d4dc", "left"),
                text("100", 90, 44, 80, 30, 22, "#ffffff", name="betTxt"),
                place("betArrowUp", "upButton", x=200, y=50), place("betArrowDown", "downButton", x=200, y=84),
                place("betBackButton", "backButton", x=60, y=height - 24),
                place("betStartButton", "startButton", x=190, y=height - 24)]
    elements[4:4] = list(extra)
    return {"elements": shifted(elements, inset)}


def choice_panel(title, first, second, first_name, second_name, inset=0):
    return {"elements": shifted([art([rrect(0, 0, 262, 200, 10, "#1f2a36", OUTLINE), rect(0, 0, 262, 30, "#16202a")]),
                         text(title, 0, 6, 262, 20, 14, "#f2d36b", bold=True),
                         place(first, first_name, x=131, y=70), place(second, second_name, x=131, y=120),
                         place("betBackButton", "backButton", x=131, y=176)], inset)}


def screen(background, warning_symbol, panels):
    # The field holds the most money the game can keep (2147483647 at 16 pt bold).
    elements = [art(background), text("MONEY:", 272, 8, 80, 20, 13, "#d0d4dc", "right"),
                text("400", 357, 6, 118, 22, 16, "#f2d36b", "left", True, "moneyVal"),
                text("", 357, 30, 118, 20, 10, "#888888", "left", name="moneyValOld")]
    for name, symbol, x in panels:
        elements.append(place(symbol, name, x=x, y=60))
    elements.append(place(warning_symbol, "moneyWarning", x=240, y=-30))
    return {"elements": elements}


def build(symbols):
    symbols["betArrowUp"] = arrow(True)
    symbols["betArrowDown"] = arrow(False)
    symbols["betBackButton"] = plain_button("BACK", 90, 28, "#5a5f66", "#3a3e44")
    symbols["betStartButton"] = plain_button("START", 100, 28, "#3f8f4f", "#2a6a36")
    # The warning slides down to the stage's middle (x 240) in the MONEY line's row: its plate is
    # drawn left of its origin, from x 4 to 288 on the stage, clear of the money and the casino's
    # plate under it (from x 292).
    symbols[FLA + "moneyWarningWindow_1024"] = warning_window(
        ["Your bet is more than your money.", "Make your choice first.", "No money left:\ntry your luck at the casino."],
        left=4 - 240, width=284)
    # The car on the cards is drawn white; each card's tint paints it in its own car's colour.
    symbols["betCarLook"] = {"elements": [art(car(CARD_CAR_BODY, "#b4b9c0"), scaleX=0.6, scaleY=0.6)]}
    # The car on the card is its picture; the caption under each card names it ("CAR 1" ..).
    symbols[FLA + "carBetButton_1262"] = toggle("betCarLook", None, look_y=12)
    symbols["raceChoiceRace1"] = plain_button("DRIVE THE RACE", 200, 34, "#c28a1a", "#8a6210")
    symbols["raceChoiceRace2"] = plain_button("BET ON A CAR", 200, 34, "#2f6f9f", "#1f4c6e")
    symbols["raceChoicePanel"] = choice_panel("STREET RACE", "raceChoiceRace1", "raceChoiceRace2", "raceSelect1", "raceSelect2")
    symbols["raceBetPanel1"] = bet_panel("DRIVE: YOUR STAKE", height=160)
    # One class for the four car buttons; each instance is tinted to its car's body colour.
    cars = []
    for k in range(1, 5):
        car_button = place(FLA + "carBetButton_1262", "car%dBet" % k, x=36 + (k - 1) * 63, y=140, scaleX=0.7, scaleY=0.7)
        car_button["colorTransform"] = tint_to(body_colour(k), CARD_CAR_BODY)
        cars.append(car_button)
        cars.append(text("CAR %d" % k, 6 + (k - 1) * 63, 166, 60, 14, 10, "#d0d4dc"))
    symbols["raceBetPanel2"] = bet_panel("BET: PICK A CAR", cars, height=230)
    race_bg = [rect(0, 0, 480, 320, "#1d2630"), rect(0, 250, 480, 70, "#3a3d42")]
    for x in range(0, 480, 40):
        race_bg.append(rect(x, 282, 20, 4, "#e8e2b0"))
    symbols["RaceSelectScreenArt"] = screen(race_bg, FLA + "moneyWarningWindow_1024",
                                            [("raceScr1", "raceChoicePanel", 109), ("raceScr2", "raceBetPanel1", -320),
                                             ("raceScr3", "raceBetPanel2", 530)])
    # One class for both coin cards: each card is a frame round a window, and under each window
    # the panel draws that card's own face of the coin, the faces the coin table shows.
    symbols[FLA + "coinBetButton_1163"] = toggle(None, None)
    symbols["casinoChoiceGame1"] = plain_button("COIN TOSS", 200, 34, "#c28a1a", "#8a6210")
    symbols["casinoChoiceGame2"] = plain_button("DICE", 200, 34, "#7a3a9a", "#55266c")
    # The casino's panels stand at x 98 (the race's at 109): each is drawn 11 to the right inside
    # itself, so that a shown one stands centred on the stage as the race's do.
    casino_inset = 240 - 131 - 98
    symbols["casinoChoicePanel"] = choice_panel("CASINO", "casinoChoiceGame1", "casinoChoiceGame2", "casinoSelect1",
                                                "casinoSelect2", casino_inset)
    coins = []
    for k, (side, x) in enumerate((("HEADS", 80), ("TAILS", 180)), start=1):
        coins += [art(coin_face(side), name="coin%dFace" % k, x=x, y=140, scaleX=0.7, scaleY=0.7),
                  place(FLA + "coinBetButton_1163", "coin%dBet" % k, x=x, y=140, scaleX=0.7, scaleY=0.7),
                  text(side, x - 30, 166, 60, 14, 10, "#d0d4dc")]
    symbols["casinoBetPanel1"] = bet_panel("COIN TOSS: STAKE", coins, height=230, inset=casino_inset)
    symbols["casinoBetPanel2"] = bet_panel("DICE: STAKE", height=160, inset=casino_inset)
    casino_bg = [rect(0, 0, 480, 320, "#2a1630"), rect(0, 230, 480, 90, "#1d5a34")]
    # The lamps hang left of the plate under the money (x 292..476, y 4..32), none of them cut by it;
    # the plate stands inside the stage.
    for x in range(20, 292 - 20, 70):
        casino_bg += [circle(x, 30, 6, "#f2d36b"), rect(x - 1, 0, 2, 24, "#8a7a5a")]
    casino_bg += [rrect(292, 4, 184, 28, 8, "#1c0f22", {"width": 1.5, "color": "#8a7a5a"})]
    symbols["CasinoSelectScreenArt"] = screen(casino_bg, FLA + "moneyWarningWindow_1024",
                                              [("casinoScr1", "casinoChoicePanel", 98), ("casinoScr2", "casinoBetPanel1", -360),
                                               ("casinoScr3", "casinoBetPanel2", 540)])


def generate(root):
    return {"content/screens/bets.json": symbol_file(build)}
