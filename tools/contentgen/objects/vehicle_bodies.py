"""Vehicle body symbols without behaviour of their own (the quest cars of Levels 7 and 8 are
written with their levels): the art of the outlined hulls (their
outlines are in code), and the wheels, doors, parked cars, sports-car pieces and motorcycles
whose fixtures are the primitive clips nested in them (boxDyn and circleDyn draw 20 x 20)."""

from ..art import people
from .drivers import window_with_driver

OUTLINE = {"width": 1.2, "color": "#1b1b1f"}
GLASS = "#aed6f1"

# Outlined hulls: the outline pieces (as in code) drawn in the paint, plus windows and lamps.
HULLS = {
    "carChryslerVoyag": {
        "paint": ("#a93226", "#7b241c"),
        "pieces": [[66.5, -35.5, 69.9, -29.85, 32.5, -29.7, -26.6, -34.95], [-87.45, -9, -53, -17.5, -91.35, 18],
                   [-53, -17.5, -26.6, -34.95, 32.5, -29.7, 32.4, 4.55, -91.35, 18],
                   [80.4, 18, -91.35, 18, 32.4, 4.55, 80.4, 4.55]],
        "windows": [[-50, -14, -26, -30, -4, -30, -4, -10], [2, -30, 30, -27, 30, -10, 2, -10],
                    [36, -28, 66, -31, 68, -10, 36, -10]],
        "front": -90, "rear": 80,
    },
    "carOnAvtovoz": {
        "paint": ("#f1c40f", "#b7950b"),
        "pieces": [[13.1, -23.55, 38.35, -6.8, 76.25, 20, -67.6, 19.8, -72, 7.75, -69.7, -5.45, -42.5, -22.8],
                   [76.25, 20, 38.35, -6.8, 78.4, -1.5, 82.9, 11.05]],
        "windows": [[-38, -19, -14, -20, -14, -6, -52, -6], [-9, -20, 12, -20, 30, -6, -9, -6]],
        "front": 82, "rear": -71,
    },
}


def hull_art(spec):
    base, shade = spec["paint"]
    art = [{"polygon": piece, "fill": base, "stroke": {"width": 1.2, "color": base}} for piece in spec["pieces"]]
    art += [{"polygon": w, "fill": GLASS, "stroke": {"width": 1, "color": "#1b2631"}} for w in spec["windows"]]
    front, rear = spec["front"], spec["rear"]
    bottom = max(max(piece[1::2]) for piece in spec["pieces"])
    art += [
        {"rect": [min(front, rear) + 4, bottom - 8, abs(front - rear) - 8, 5], "fill": shade},
        {"ellipse": [front - 3 if front > rear else front - 3, bottom - 22, 6, 5], "fill": "#fff3b0", "stroke": OUTLINE},
        {"rect": [rear - 3, bottom - 22, 5, 5], "fill": "#e74c3c", "stroke": OUTLINE},
    ]
    return art


def wheel_art(r, hub="#bdc3c7"):
    return [{"circle": [0, 0, r], "fill": "#1b1b1f"},
            {"circle": [0, 0, r * 0.58], "fill": hub, "stroke": {"width": 0.8, "color": "#566573"}},
            {"rect": [-1, -r * 0.58, 2, r * 1.16], "fill": "#566573"}]


def circle_wheel(inner, r, hub="#bdc3c7", shape="circleDyn"):
    circle = {"symbol": shape, "scaleX": r / 10, "scaleY": r / 10}
    if shape != "circleDyn":
        circle["alpha"] = 0  # only circleDyn hides itself
    if inner:
        circle["name"] = inner
    return {"base": "MovieClip", "elements": [{"art": wheel_art(r, hub)}, circle]}


def box_wheel(inner, r):
    return {"base": "MovieClip", "elements": [
        {"art": wheel_art(r)},
        {"symbol": "boxDyn", "name": inner, "scaleX": r / 10, "scaleY": r / 10}]}


def parked_car(inner, paint):
    base, shade = paint
    art = [
        {"path": "M -60 10 L -58 -6 L -30 -10 L -16 -26 L 22 -26 L 38 -10 L 58 -6 L 60 10 Z", "fill": base, "stroke": OUTLINE},
        {"polygon": [-12, -22, 2, -22, 2, -11, -24, -11], "fill": GLASS},
        {"polygon": [6, -22, 20, -22, 32, -11, 6, -11], "fill": GLASS},
        {"rect": [-58, 2, 116, 5], "fill": shade},
        {"circle": [-36, 12, 10], "fill": "#1b1b1f"}, {"circle": [-36, 12, 5], "fill": "#bdc3c7"},
        {"circle": [36, 12, 10], "fill": "#1b1b1f"}, {"circle": [36, 12, 5], "fill": "#bdc3c7"},
    ]
    return {"base": "MovieClip", "elements": [
        {"art": art}, {"symbol": "boxDyn", "name": inner, "y": -6, "scaleX": 6, "scaleY": 1.6}]}


def door():
    return {"base": "MovieClip", "elements": [
        {"art": [{"roundRect": [-20, -18, 40, 36, 3], "fill": "#a93226", "stroke": OUTLINE},
                 {"polygon": [-16, -15, 16, -15, 16, -2, -16, -2], "fill": GLASS},
                 {"rect": [8, 4, 7, 2], "fill": "#1b1b1f"}]},
        {"symbol": "BoxCar", "name": "__id446_", "y": -9, "scaleX": 2, "scaleY": 0.9},
        {"symbol": "BoxCar", "name": "__id447_", "y": 9, "scaleX": 2, "scaleY": 0.9},
    ]}


# The eight pieces of the broken sports car: width, height of each box, and its colour.
TESTAROSSA = [(44, 14, "#c0392b"), (30, 12, "#e74c3c"), (26, 10, "#c0392b"), (36, 8, "#922b21"),
              (20, 20, "#1b1b1f"), (20, 20, "#1b1b1f"), (24, 10, "#aed6f1"), (18, 8, "#e74c3c")]


def testarossa_piece(width, height, color):
    return {"base": "MovieClip", "elements": [
        {"art": [{"roundRect": [-width / 2, -height / 2, width, height, 2], "fill": color, "stroke": OUTLINE}]},
        {"symbol": "boxDyn", "scaleX": width / 20, "scaleY": height / 20}]}


def motorcycle(boxes, colors):
    base, shade = colors
    # The wheels are drawn the size of their boxes (20 wide) and rest on the ground under them, so
    # motorcycles parked side by side (Level 12's, 95 apart) keep their wheels apart.
    art = [
        {"circle": [-34, 18, 11], "fill": "#1b1b1f"}, {"circle": [-34, 18, 5.5], "fill": "#95a5a6"},
        {"circle": [36, 18, 11], "fill": "#1b1b1f"}, {"circle": [36, 18, 5.5], "fill": "#95a5a6"},
        {"polygon": [-34, 14, -10, -6, 22, -8, 36, 14, 14, 4, -12, 6], "fill": base, "stroke": OUTLINE},
        {"roundRect": [-24, -14, 30, 8, 3], "fill": "#1b1b1f"},
        {"polygon": [8, -16, 26, -12, 22, -6, 6, -8], "fill": shade, "stroke": OUTLINE},
    ]
    # Frame, rear wheel, front wheel, seat.
    places = [((0, 4), 80, 12), ((-34, 18), 20, 12), ((36, 18), 20, 12), ((-9, -12), 30, 8)]
    elements = [{"art": art}]
    for name, ((x, y), w, h) in zip(boxes, places):
        elements.append({"symbol": "boxDyn", "name": name, "x": x, "y": y, "scaleX": w / 20, "scaleY": h / 20})
    return {"base": "MovieClip", "elements": elements}


MOTO12 = {
    "moto1Lev12": (["__id254_", "__id255_", "__id256_", "__id257_"], ("#7d3c98", "#5b2c6f")),
    "moto2Lev12": (["__id271_", "__id272_", "__id273_", "__id274_"], ("#1f618d", "#154360")),
    "moto3Lev12": (["__id289_", "__id290_", "__id291_", "__id292_"], ("#117a65", "#0b5345")),
    "moto4Lev12": (["__id305_", "__id306_", "__id307_", "__id308_"], ("#b9770e", "#7e5109")),
}

# The rocks (outlines in code), drawn as themselves.
ROCKS = {
    "stone1": [5, -26.5, 22, -10, 19.5, 18, -7.55, 24.9, -24.5, -4.5],
    "stone2": [-8.2, 18.7, -18.4, 6.95, -2.15, -17.45, 17.35, -6.4, 13.25, 13.3],
}


def rock(points):
    return {"base": "MovieClip", "elements": [{"art": [
        {"polygon": points, "fill": "#7f8c8d", "stroke": OUTLINE},
        {"polygon": [p * 0.55 - 2 for p in points], "fill": "#95a5a6"},
    ]}]}


def subaru():
    art = [
        {"polygon": [27.25, -24.65, 43.65, -1.65, 39.25, 20.15, -0.15, 24.15, -39.55, 20.15, -43.95, -1.65, -27.55, -24.65,
                     -0.15, -26.85], "fill": "#2e86c1", "stroke": OUTLINE},
        # Level 14's target at the wheel, behind the front window.
        *window_with_driver([-22, -21, -2, -23, -2, -5, -34, -5], people.look("Ivan Dolgov"), "#2e86c1", 5.5, x=-10),
        {"polygon": [2, -23, 22, -21, 34, -5, 2, -5], "fill": GLASS, "stroke": {"width": 1, "color": "#1b2631"}},
        {"rect": [-40, 8, 80, 4], "fill": "#f4d03f"},
        {"ellipse": [-44, 0, 6, 5], "fill": "#fff3b0", "stroke": OUTLINE},
        {"rect": [39, -2, 5, 6], "fill": "#e74c3c", "stroke": OUTLINE},
    ]
    return {"base": "MovieClip", "elements": [{"art": art}]}


def symbols():
    s = {}
    for name, spec in HULLS.items():
        s[name] = {"base": "MovieClip", "elements": [{"art": hull_art(spec)}]}
    s["car1XGames"] = parked_car("__id238_", ("#c0392b", "#922b21"))
    s["car2XGames"] = parked_car("__id239_", ("#2874a6", "#1b4f72"))
    s["carChryslerVoyagDoor"] = door()
    s["carChryslerVoyagWheel"] = circle_wheel("__id445_", 15)
    # Plain circles: a head bursts only on the minivan's wheels (circleDyn), not on this car's.
    s["carOnAvtovozWheel"] = circle_wheel(None, 14, shape="shapes.Circle")
    s["shapes.Circle"] = {"base": "MovieClip", "elements": [{"art": [{"circle": [0, 0, 10], "fill": "#8d99ae"}]}]}
    s["wheelSubaru"] = box_wheel("__id374_", 13)
    for index, (w, h, color) in enumerate(TESTAROSSA, start=1):
        s["carTestarossaP%d" % index] = testarossa_piece(w, h, color)
    for name, (boxes, colors) in MOTO12.items():
        s[name] = motorcycle(boxes, colors)
    for name, points in ROCKS.items():
        s[name] = rock(points)
    s["carSubaruImprezaBody"] = subaru()
    return s
