"""Writes content/objects/street_cars.json: the three side-view street cars (assemblies, hulls,
wheels, wreck art) and the road fragments and manhole cover of the sewer charge.
"""

import math

from ..art import people
from ..art.figures import Person
from .drivers import window_with_driver

OUTLINE = {"width": 1.5, "color": "#1a1a1a"}

# Who drives each car down Level 4's street: car 3 (the Audi) is the target's, Mia Ferrer's.
DRIVERS = {
    "carAudiTTRS": people.look("Mia Ferrer"),
    "carBuickEx": people.Look(Person(skin="#c68a64", hair="#4d331f", cut="crew", moustache=True), top="#6b8f71"),
    "carDodgeChall8": people.Look(Person(skin="#f1c6a6", hair="#8a8a8a", cut="bald", glasses=True), top="#495057"),
}

# name, hull class, wheel class, nested circle, body instance, wheel instances, paint, the
# hull's drawn silhouette (clip pixels, facing left), windows, wheel centres, wheel radius.
CARS = [
    {
        "assembly": "carAudiScrollChild", "hull": "carAudiTTRS", "wheel": "carAudiWheel", "inner": "__id0_",
        "body": "carAudi", "wheels": ["carAudiTTWheel1", "carAudiTTWheel2"],
        "paint": ("#d62828", "#9d0208", "#f77f7f"),
        "silhouette": [-90.65, 8.05, -84.65, 2.05, -56.9, -5.2, -28.4, -8.15, -4.4, -20.95, 16, -22.6, 37.1, -20.95,
                       79.6, -10.7, 81.6, 11.3, 74.1, 21.05, -87.65, 21.05],
        "windows": [[-22, -9, -3, -18.5, 14, -19.8, 14, -9], [19, -9, 19, -19.6, 34, -18.6, 55, -9]],
        "wheelAt": [(-58, 17), (54, 17)], "radius": 14,
    },
    {
        "assembly": "carBuickScrollChild", "hull": "carBuickEx", "wheel": "carBuickExWheel", "inner": "__id3_",
        "body": "carBuick", "wheels": ["carBuickWheel1", "carBuickWheel2"],
        "paint": ("#2a6f97", "#184e77", "#89c2d9"),
        "silhouette": [-91.8, 7.1, -84.1, -2.75, -32.6, -9.35, -9.15, -23.1, 44.35, -21.6, 55.1, -6.6, 91.85, -4.6,
                       98.25, 9.75, 96.35, 20.4, -90.3, 20.05],
        "windows": [[-27, -10, -8, -20.5, 14, -20.5, 14, -10], [19, -10, 19, -20.5, 42, -19.5, 50, -9]],
        "wheelAt": [(-60, 16), (64, 16)], "radius": 15,
    },
    {
        "assembly": "carDodgeScrollChild", "hull": "carDodgeChall8", "wheel": "carDodgeChallWheel", "inner": "__id4_",
        "body": "carDodge", "wheels": ["carDodgeWheel1", "carDodgeWheel2"],
        "paint": ("#6a994e", "#4a7036", "#b5d99c"),
        "silhouette": [-90, -3.5, -32.65, -9.5, -8.6, -23.35, 31.15, -21.85, 91.15, -6.35, 93.65, 7.9, 80, 18.25,
                       -80, 18, -89.75, 9],
        "windows": [[-27, -10.5, -7, -20.8, 10, -20.8, 10, -10], [15, -10, 15, -20.5, 29, -19.5, 50, -10]],
        "wheelAt": [(-57, 15), (58, 15)], "radius": 15,
    },
]


def body_details(car):
    """What makes the hull a car (it faces left): the arches over its wheels, the doors' seams
    down from the pillars with their handles, the wing mirror and the bumpers."""
    base, shade, light = car["paint"]
    ink = {"width": 1, "color": "#1a1a1a"}
    xs = car["silhouette"][0::2]
    front, rear = min(xs), max(xs)
    front_window, rear_window = car["windows"]
    sill = max(front_window[1::2])
    foot = 8  # the doors end on the sill stripe
    art = []
    for x, y in car["wheelAt"]:
        # The wheel's arch: a dark well a little wider than the tyre, which turns in front of it.
        r = car["radius"] + 2
        top = [v for a in range(180, 361, 15)
               for v in (round(x + r * math.cos(math.radians(a)), 2), round(y + r * math.sin(math.radians(a)), 2))]
        art.append({"polygon": top, "fill": "#141418", "stroke": {"width": 1.5, "color": shade}})
    front_pillar = min(front_window[0::2])
    middle = (max(front_window[0::2]) + min(rear_window[0::2])) / 2
    back = max(rear_window[0::2])
    for x in (front_pillar + 2, middle, back - 2):
        art.append({"path": "M %g %g L %g %g" % (x, sill, x, foot), "stroke": {"width": 0.8, "color": shade}})
    for x in (middle - 7, back - 9):
        art.append({"roundRect": [x, sill + 2.5, 5, 1.6, 0.8], "fill": "#d5d8dc", "stroke": {"width": 0.5, "color": "#1a1a1a"}})
    fx, fy = front_pillar + 1, sill
    art.append({"polygon": [fx, fy, fx - 5, fy - 3, fx - 6, fy + 1, fx - 1, fy + 2], "fill": shade, "stroke": ink})
    art += [{"roundRect": [front + 1, 11, 14, 5, 2], "fill": "#3a3f44", "stroke": ink},
            {"roundRect": [rear - 15, 11, 14, 5, 2], "fill": "#3a3f44", "stroke": ink}]
    return art


def hull_symbol(car):
    base, shade, light = car["paint"]
    xs = car["silhouette"][0::2]
    front, rear = min(xs), max(xs)
    art = [
        {"polygon": car["silhouette"], "fill": base, "stroke": OUTLINE},
        {"rect": [front + 6, 4, rear - front - 12, 6], "fill": shade},
        {"path": "M %g -1 L %g -1" % (front + 10, rear - 14), "stroke": {"width": 1, "color": light}},
    ]
    # The rear window shows the empty back seat; the front one is drawn with its driver.
    for window in car["windows"][1:]:
        art.append({"polygon": window, "fill": "#a8dadc", "stroke": {"width": 1, "color": "#1d3557"}})
    art += body_details(car)
    art += [
        {"ellipse": [front - 1, 0, 8, 6], "fill": "#fff3b0", "stroke": {"width": 1, "color": "#1a1a1a"}},
        {"rect": [rear - 6, -8, 6, 6], "fill": "#e63946", "stroke": {"width": 1, "color": "#1a1a1a"}},
    ]
    wreck = [
        {"polygon": car["silhouette"], "fill": {"color": "#2b2b2b", "alpha": 0.85}},
        {"path": "M -30 -8 Q -20 -45 -5 -20 Q 5 -55 20 -18 Q 32 -40 40 -10 Z", "fill": "#f77f00",
         "stroke": {"width": 1, "color": "#9d0208"}},
        {"path": "M -18 -10 Q -10 -30 0 -16 Q 8 -34 18 -12 Z", "fill": "#fcbf49"},
    ]
    return {"base": "MovieClip", "elements": [{"art": art}, {"art": wreck, "name": "explosImgArt"}]}


def driver_symbol(car):
    """The front window with the car's driver at the wheel, near its rear pillar."""
    window = car["windows"][0]
    right = max(window[0::2])
    return {"base": "MovieClip", "elements": [
        {"art": window_with_driver(window, DRIVERS[car["hull"]], car["paint"][0], 3.8, x=right - 8)}]}


def torn_hub(x, y, r):
    """What a blast leaves in an arch whose wheel it tore off: the brake disc on its hub, with the
    hub's studs. It lies inside the tyre's circle, so a wheel still on its axle covers it."""
    disc, hub = round(r * 0.6, 2), round(r * 0.25, 2)
    studs = [{"circle": [round(x + hub * 1.2 * math.cos(math.radians(a)), 2),
                         round(y + hub * 1.2 * math.sin(math.radians(a)), 2), 0.8], "fill": "#c8ccd2"}
             for a in range(0, 360, 72)]
    return [{"circle": [x, y, disc], "fill": "#6b6f76", "stroke": {"width": 1, "color": "#1a1a1a"}},
            {"circle": [x, y, round(disc * 0.7, 2)], "stroke": {"width": 0.6, "color": "#3d4046"}},
            {"circle": [x, y, hub], "fill": "#3a3d42", "stroke": {"width": 0.8, "color": "#1a1a1a"}}] + studs


def wreck_symbol(car):
    hubs = [prim for x, y in car["wheelAt"] for prim in torn_hub(x, y, car["radius"])]
    return {"base": "MovieClip", "elements": [
        {"art": [{"polygon": car["silhouette"], "fill": {"color": "#2b2b2b", "alpha": 0.85}}] + hubs},
        {"art": [{"path": "M -30 -8 Q -20 -45 -5 -20 Q 5 -55 20 -18 Q 32 -40 40 -10 Z", "fill": "#f77f00",
                  "stroke": {"width": 1, "color": "#9d0208"}},
                 {"path": "M -18 -10 Q -10 -30 0 -16 Q 8 -34 18 -12 Z", "fill": "#fcbf49"}]},
    ]}


def wheel_symbol(car):
    r = car["radius"]
    art = [{"circle": [0, 0, r], "fill": "#212121", "stroke": OUTLINE},
           {"circle": [0, 0, r * 0.55], "fill": "#adb5bd", "stroke": {"width": 1, "color": "#495057"}},
           {"rect": [-1.5, -r * 0.55, 3, r * 1.1], "fill": "#6c757d"},
           {"rect": [-r * 0.55, -1.5, r * 1.1, 3], "fill": "#6c757d"}]
    return {"base": "MovieClip", "elements": [
        {"art": art},
        {"symbol": "circleDyn", "name": car["inner"], "scaleX": r / 10, "scaleY": r / 10},
    ]}


def assembly_symbol(car):
    # The wheels turn in their arches, in front of the hull.
    elements = [{"symbol": car["hull"], "name": car["body"]}]
    for name, (x, y) in zip(car["wheels"], car["wheelAt"]):
        elements.append({"symbol": car["wheel"], "name": name, "x": x, "y": y})
    for index, (x, y) in enumerate(car["wheelAt"], start=1):
        elements.append({"symbol": "Joint1", "name": "jCarWheel%d" % index, "x": x, "y": y})
    return {"base": "MovieClip", "elements": elements}


# Road fragments: the polygons of their classes, drawn as broken asphalt.
FRAGMENTS = {
    "groundPiece1Lev4": [0.5, 4.75, -37.75, -3, 34.75, -3],
    "groundPiece3Lev4": [-13.5, 4.75, -2.75, -2.75, 8.75, -2.75, 7, 2.25],
    "groundPiece4Lev4": [-13.75, 4.5, -11.25, -2.5, 33.25, -2.5],
    "groundPiece5Lev4": [-34.75, -3.5, -22.5, -6.25, 28.25, -0.5, 9.5, 7.25],
}


def fragment_symbol(points):
    return {"base": "MovieClip", "elements": [{"art": [
        {"polygon": points, "fill": "#495057", "stroke": OUTLINE},
        {"polygon": points[:4] + [points[0], points[1] + 1.5], "fill": "#6c757d"},
    ]}]}


def manhole_symbol():
    return {"base": "MovieClip", "elements": [
        {"art": [{"roundRect": [-14, -3, 28, 6, 2], "fill": "#343a40", "stroke": OUTLINE},
                 {"path": "M -10 0 L 10 0", "stroke": {"width": 1, "color": "#868e96"}}]},
        {"symbol": "boxDyn", "scaleX": 1.4, "scaleY": 0.3},
    ]}


def generate(root):
    symbols = {}
    for car in CARS:
        hull = hull_symbol(car)
        hull["elements"] = hull["elements"][:1] + [{"symbol": car["hull"] + "Driver"},
                                                    {"symbol": car["hull"] + "Wreck", "name": "explosImg"}]
        symbols[car["hull"]] = hull
        symbols[car["hull"] + "Driver"] = driver_symbol(car)
        symbols[car["hull"] + "Wreck"] = wreck_symbol(car)
        symbols[car["wheel"]] = wheel_symbol(car)
        symbols[car["assembly"]] = assembly_symbol(car)
    for name, points in FRAGMENTS.items():
        symbols[name] = fragment_symbol(points)
    symbols["manholeCover"] = manhole_symbol()
    return {"content/objects/street_cars.json": {"symbols": symbols}}
