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


# The crushed hull's top: the roof pressed down to the door sills and the metal crumpled along
# it, no higher than the hull's box (y -17), where a weight that crushed it comes to rest.
# The crumpled top runs along the hull box's top (y -17), a dent or two below it, so whatever
# lands on the crushed body is drawn lying on it; only the ends round down to the bumpers.
CRUSHED_TOP = [(-72, -8), (-66, -15), (-56, -17), (-46, -15), (-34, -17), (-24, -15), (-12, -17), (0, -15), (12, -17),
               (24, -15), (36, -17), (48, -15), (60, -17), (68, -14), (74, -7)]


def wreck_art():
    """The car crushed flat: its hull squashed to the sills under a crumpled top, the windows
    squeezed to cracked slivers, the doors' seams buckled, dents across the doors, the empty wheel
    arches, the front bumper hanging loose, the lamps broken, glass on the road, and a fire
    with its smoke from the engine."""
    base, shade, light = PAINT
    ink = {"width": 1, "color": "#1a1a1a"}
    body = [-76, 4] + [v for point in CRUSHED_TOP for v in point] + [77, 8, 72, 15, -72, 15]
    glass = "#aed6f1"
    return [
        {"polygon": body, "fill": base, "stroke": OUTLINE},
        {"rect": [-70, 5, 140, 8], "fill": shade},
        {"path": "M -66 0 L -30 -1 L -10 1 L 20 -1 L 70 0", "stroke": {"width": 1, "color": light}},
        # The windows squeezed under the roof, cracked.
        {"polygon": [-32, -11, -22, -9, -12, -14, -4, -10, -6, -7, -30, -7], "fill": glass, "stroke": ink},
        {"polygon": [6, -11, 14, -13, 24, -10, 34, -12, 40, -7, 6, -7], "fill": glass, "stroke": ink},
        *[{"path": path, "stroke": {"width": 0.7, "color": "#5d6d7e"}}
          for path in ("M -24 -9 L -20 -7", "M -14 -12 L -12 -7", "M 16 -12 L 20 -7", "M 28 -10 L 31 -7")],
        # The arches, empty of their wheels: squashed notches in the sills.
        *[{"polygon": [v for a in range(180, 361, 15) for v in (round(x + RADIUS * math.cos(math.radians(a)), 2),
                                                               round(15 + RADIUS * math.sin(math.radians(a)) * 0.7, 2))],
           "fill": "#0a0d10", "stroke": {"width": 1.5, "color": light}} for x, _ in WHEELS],
        # The doors' seams buckled, dents across them.
        *[{"path": path, "stroke": {"width": 0.8, "color": light}} for path in
          ("M -37 -7 L -35 -2 L -38 5", "M 4 -7 L 7 -1 L 3 5", "M 47 -8 L 45 -2 L 48 5")],
        *[{"path": path, "stroke": {"width": 1.2, "color": shade}} for path in
          ("M -28 -4 Q -20 2 -12 -3", "M 14 -3 Q 22 3 32 -4", "M -60 -2 L -52 1")],
        # The front bumper hanging loose, the broken headlamp, the tail lamp.
        {"polygon": [-75, 7, -62, 8, -63, 13, -77, 16], "fill": "#3a3f44", "stroke": ink},
        {"roundRect": [62, 7, 14, 6, 2], "fill": "#3a3f44", "stroke": ink},
        {"ellipse": [-76, -1, 8, 5], "fill": "#6e6a4a", "stroke": ink},
        {"path": "M -75 1 L -71 -1 L -69 2", "stroke": {"width": 0.6, "color": "#1a1a1a"}},
        {"rect": [71, -4, 6, 5], "fill": "#8a2a30", "stroke": ink},
        # Glass on the road.
        *[{"polygon": [x, 15, x + 2, 13.5, x + 3.5, 15], "fill": glass} for x in (-44, -20, 10, 30)],
        # The fire from the engine, under its smoke.
        *[{"circle": [x, y, r], "fill": {"color": "#4a4a4a", "alpha": 0.45}} for x, y, r in ((-52, -30, 9), (-42, -40, 11), (-30, -48, 8))],
        {"path": "M -66 -4 Q -60 -30 -52 -10 Q -46 -36 -38 -12 Q -32 -24 -26 -9 Z", "fill": "#f77f00",
         "stroke": {"width": 1, "color": "#9d0208"}},
        {"path": "M -60 -6 Q -55 -20 -50 -9 Q -46 -24 -40 -10 Z", "fill": "#fcbf49"},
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
