"""The billboard mission's side-view BMW: the assembly, its hull with the whole and the wrecked
picture, and its wheels. The car faces left (it drives towards decreasing x); wheel 1 is the
front wheel, on the left."""

import math

OUTLINE = {"width": 1.5, "color": "#1a1a1a"}
HULL_W, HULL_H = 150, 34   # the inner box of the hull, centred on the hull's origin
WHEELS = [(-48, 20), (50, 20)]
RADIUS = 13
PAINT = ("#1c2833", "#0b1116", "#5d6d7e")
SILHOUETTE = [-76, 4, -70, -6, -40, -10, -20, -26, 30, -26, 52, -10, 74, -6, 77, 8, 72, 15, -72, 15]


def full_art():
    base, shade, light = PAINT
    return [
        {"polygon": SILHOUETTE, "fill": base, "stroke": OUTLINE},
        {"rect": [-70, 5, 140, 8], "fill": shade},
        {"path": "M -66 -2 L 70 -2", "stroke": {"width": 1, "color": light}},
        {"polygon": [-36, -10, -18, -23, 2, -23, 2, -10], "fill": "#aed6f1", "stroke": {"width": 1, "color": "#1b2631"}},
        {"polygon": [6, -10, 6, -23, 28, -23, 46, -10], "fill": "#aed6f1", "stroke": {"width": 1, "color": "#1b2631"}},
        # The wheels' arches (the wheels turn in front of the hull), the doors' seams down from the
        # pillars with their handles, the wing mirror and the bumpers.
        *[{"polygon": [v for a in range(180, 361, 15) for v in (round(x + (RADIUS + 2) * math.cos(math.radians(a)), 2),
                                                               round(y + (RADIUS + 2) * math.sin(math.radians(a)), 2))],
           "fill": "#0a0d10", "stroke": {"width": 1.5, "color": light}} for x, y in WHEELS],
        *[{"path": "M %g -10 L %g 5" % (x, x), "stroke": {"width": 0.8, "color": light}} for x in (-37, 4, 47)],
        {"roundRect": [-10, -7, 6, 1.8, 0.9], "fill": "#d5d8dc", "stroke": {"width": 0.5, "color": "#1a1a1a"}},
        {"roundRect": [34, -7, 6, 1.8, 0.9], "fill": "#d5d8dc", "stroke": {"width": 0.5, "color": "#1a1a1a"}},
        {"polygon": [-36, -10, -42, -13, -43, -8, -37, -7], "fill": shade, "stroke": {"width": 1, "color": "#1a1a1a"}},
        {"roundRect": [-75, 7, 14, 6, 2], "fill": "#3a3f44", "stroke": {"width": 1, "color": "#1a1a1a"}},
        {"roundRect": [62, 7, 14, 6, 2], "fill": "#3a3f44", "stroke": {"width": 1, "color": "#1a1a1a"}},
        {"ellipse": [-76, -1, 8, 5], "fill": "#fff3b0", "stroke": {"width": 1, "color": "#1a1a1a"}},
        {"rect": [71, -5, 6, 6], "fill": "#e63946", "stroke": {"width": 1, "color": "#1a1a1a"}},
        {"circle": [-57, 0, 2.5], "fill": "#5dade2"},
    ]


def wreck_art():
    return [
        {"polygon": SILHOUETTE, "fill": {"color": "#2b2b2b", "alpha": 0.9}},
        {"path": "M -34 -8 Q -22 -50 -4 -22 Q 8 -60 24 -20 Q 38 -44 46 -8 Z", "fill": "#f77f00",
         "stroke": {"width": 1, "color": "#9d0208"}},
        {"path": "M -20 -10 Q -10 -32 2 -18 Q 10 -38 22 -12 Z", "fill": "#fcbf49"},
    ]


def wheel_art():
    r = RADIUS
    return [{"circle": [0, 0, r], "fill": "#212121", "stroke": OUTLINE},
            {"circle": [0, 0, r * 0.55], "fill": "#d5d8dc", "stroke": {"width": 1, "color": "#495057"}},
            {"rect": [-1.5, -r * 0.55, 3, r * 1.1], "fill": "#7f8c8d"},
            {"rect": [-r * 0.55, -1.5, r * 1.1, 3], "fill": "#7f8c8d"}]


def symbols():
    s = {}
    s["carBMWSideFull"] = {"base": "MovieClip", "elements": [{"art": full_art()}]}
    s["carBMWSideWreck"] = {"base": "MovieClip", "elements": [{"art": wreck_art()}]}
    s["carBMWSideBody"] = {"base": "MovieClip", "elements": [
        {"symbol": "boxDyn", "name": "__id1_", "scaleX": HULL_W / 20, "scaleY": HULL_H / 20},
        {"symbol": "carBMWSideFull", "name": "fullImg"},
        {"symbol": "carBMWSideWreck", "name": "explosImg", "visible": False},
    ]}
    s["carBMWSideWhBody"] = {"base": "MovieClip", "elements": [
        {"art": wheel_art()},
        {"symbol": "circleDyn", "name": "__id2_", "scaleX": RADIUS / 10, "scaleY": RADIUS / 10},
    ]}
    # The wheels turn in their arches, in front of the hull.
    elements = [{"symbol": "carBMWSideBody", "name": "carBMWSide"}]
    for index, (x, y) in enumerate(WHEELS, start=1):
        elements.append({"symbol": "carBMWSideWhBody", "name": "carBMWSideWheel%d" % index, "x": x, "y": y})
    for index, (x, y) in enumerate(WHEELS, start=1):
        elements.append({"symbol": "Joint1", "name": "jCarWheel%d" % index, "x": x, "y": y})
    s["carBMWSideScrollChild"] = {"base": "MovieClip", "elements": elements}
    return s
