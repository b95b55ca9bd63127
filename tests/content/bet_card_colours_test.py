"""The race's bet cards against the race cars, read from the package: card k (instance "car<k>Bet"
of the bet panel) tinted by its colour transform shows car k's body colour, the colour the race
car k wears (frame k of its livery clip). A car's body is the first primitive of its drawing, the
hull that the rest is drawn on.

Run by CTest with PYTHONPATH naming tools/; MARKSMAN_CONTENT may name another package."""

import json
import os
import pathlib
import unittest

from contentgen import shared

PACKAGE = pathlib.Path(os.environ.get("MARKSMAN_CONTENT", shared.ROOT / shared.CONTENT))
CARD_CLASS = "Tamsel2CS6_fla::carBetButton_1262"
CHANNELS = ("red", "green", "blue")


def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))


def first_fill(elements):
    for element in elements:
        if "art" in element:
            return element["art"][0]["fill"]
    raise AssertionError("no drawing among %r" % elements)


def placed(elements, name):
    return next(element for element in elements if element.get("name") == name)


def frame_elements(symbol, frame):
    if "elements" in symbol:
        return symbol["elements"]
    return [element for layer in symbol["layers"] for key in layer["keyframes"] if key["frame"] == frame
            for element in key["elements"]]


def tinted(colour, transform):
    def channel(value, name):
        value = value * transform.get(name + "Multiplier", 1) + transform.get(name + "Offset", 0)
        return max(0, min(255, round(value)))
    return tuple(channel(value, name) for value, name in zip(rgb(colour), CHANNELS))


def mismatched_cards(bet_symbols, vehicle_symbols):
    """(card, colour the card shows, its car's body colour) of every card not in its car's colour."""
    panel = bet_symbols["raceBetPanel2"]["elements"]
    card_look = next(e["symbol"] for e in frame_elements(bet_symbols[CARD_CLASS], 2) if "symbol" in e)
    card_body = first_fill(bet_symbols[card_look]["elements"])
    liveries = vehicle_symbols["carJaguarTopImg"]
    wrong = []
    for car in range(1, 5):
        shown = tinted(card_body, placed(panel, "car%dBet" % car).get("colorTransform", {}))
        body = rgb(first_fill(frame_elements(liveries, car)))
        if any(abs(a - b) > 1 for a, b in zip(shown, body)):
            wrong.append((car, shown, body))
    return wrong


def symbols_of(path):
    return json.loads(path.read_text())["symbols"]


class BetCardColoursTest(unittest.TestCase):
    def test_each_card_shows_its_cars_body_colour(self):
        self.assertEqual(mismatched_cards(symbols_of(PACKAGE / "screens" / "bets.json"),
                                          symbols_of(PACKAGE / "objects" / "vehicles.json")), [])

    def test_cards_tinted_to_each_others_cars_are_named(self):
        def card(name, transform):
            return {"symbol": CARD_CLASS, "name": name, "colorTransform": transform}
        white = {"redMultiplier": 1, "greenMultiplier": 1, "blueMultiplier": 1}
        red, green = {"greenMultiplier": 0, "blueMultiplier": 0}, {"redMultiplier": 0, "blueMultiplier": 0}
        bets = {"raceBetPanel2": {"elements": [card("car1Bet", red), card("car2Bet", white),
                                               card("car3Bet", green), card("car4Bet", red)]},
                CARD_CLASS: {"layers": [{"keyframes": [{"frame": 2, "elements": [{"symbol": "look"}]}]}]},
                "look": {"elements": [{"art": [{"rect": [0, 0, 9, 3], "fill": "#ffffff"}]}]}}
        paint = ["#ff0000", "#ffffff", "#ff0000", "#00ff00"]
        vehicles = {"carJaguarTopImg": {"layers": [{"keyframes": [
            {"frame": k + 1, "elements": [{"art": [{"rect": [0, 0, 9, 3], "fill": colour}]}]}
            for k, colour in enumerate(paint)]}]}}
        self.assertEqual([car for car, _, _ in mismatched_cards(bets, vehicles)], [3, 4])


if __name__ == "__main__":
    unittest.main()
