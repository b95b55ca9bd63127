"""Writes the two race levels (content/levels/races.json) from one track source: the course
below is sampled once, and both Level21 and Level22 take the same borders, obstacles, way
points, check points, grid and track art from it, under their own instance names.

  * "wpp11" is the start and finish line, just ahead of the grid; "wpp1" .. "wpp10" follow
    at equal distances along the course, so the cars meet them in order.
  * "wp1" .. "wp10" are the steering points. A computer car steers straight at its next way
    point, so they stand on the corners of the course: the road is the polygon of the ten
    corners with each corner rounded off (an arc of CORNER_RADIUS), and the straight from one
    corner to the next never leaves the road. A car cannot be led into the inner curb of a bend.
  * The borders run along both edges of the road; mapRace draws the road between them.
"""


import math

from ..art import figures


# The course: the corners of the road (pixels), driven in this order, "wp1" on the second.
# They lie on an oval, spaced so that the road turns by 33 to 38 degrees at each.
COURSE = [(787, 1335), (1913, 1335), (2373, 1041), (2450, 820), (2373, 599), (1913, 305),
          (787, 305), (327, 599), (250, 820), (327, 1041)]
CORNER_RADIUS = 260
# The way points stand this far outside each corner, on the racing line: a car that turns for
# the next one early, from the inside of the road, still passes the inner curb.
RACING_LINE_OUT = 45
ROAD_WIDTH = 220
# Half a car's width: the racing line keeps the car's middle this far inside the borders.
CAR_HALF_WIDTH = 20
BORDER_PIECES_PER_SIDE = 49
START_AT = 0.06          # where the start line lies, as a share of the course from COURSE[0]
SAMPLES = 3000

OUTLINE = "#1b1b1f"


def direction(a, b):
    """The unit vector from point a towards point b."""
    return (b[0] - a[0]) / math.dist(a, b), (b[1] - a[1]) / math.dist(a, b)


def corner(corners, i):
    """Corner i of the closed polygon `corners`, the direction of the side that arrives at it and
    that of the side that leaves it."""
    a, v, b = corners[i - 1], corners[i], corners[(i + 1) % len(corners)]
    return v, direction(a, v), direction(v, b)


def rounded_polygon(corners, radius, samples):
    """The closed polygon through `corners` with each corner replaced by an arc of `radius`
    tangent to both sides, sampled about evenly; the samples start where the arc of the first
    corner ends."""
    n = len(corners)
    turns = []
    for i in range(n):
        v, d1, d2 = corner(corners, i)
        angle = math.atan2(d1[0] * d2[1] - d1[1] * d2[0], d1[0] * d2[0] + d1[1] * d2[1])
        reach = radius * math.tan(abs(angle) / 2)
        enter = (v[0] - d1[0] * reach, v[1] - d1[1] * reach)
        leave = (v[0] + d2[0] * reach, v[1] + d2[1] * reach)
        side = 1 if angle > 0 else -1  # the centre lies to the right of travel for a right turn
        centre = (enter[0] - d1[1] * radius * side, enter[1] + d1[0] * radius * side)
        turns.append((enter, leave, centre, angle))
    perimeter = sum(math.dist(turns[i][1], turns[(i + 1) % n][0]) + radius * abs(turns[(i + 1) % n][3])
                    for i in range(n))
    step = perimeter / samples
    out = []
    for i in range(n):
        start = turns[i][1]
        enter, leave, centre, angle = turns[(i + 1) % n]
        pieces = max(1, round(math.dist(start, enter) / step))
        out += [(start[0] + (enter[0] - start[0]) * k / pieces, start[1] + (enter[1] - start[1]) * k / pieces)
                for k in range(pieces)]
        a0 = math.atan2(enter[1] - centre[1], enter[0] - centre[0])
        pieces = max(1, round(radius * abs(angle) / step))
        out += [(centre[0] + radius * math.cos(a0 + angle * k / pieces), centre[1] + radius * math.sin(a0 + angle * k / pieces))
                for k in range(pieces)]
    return out


class Course:
    def __init__(self):
        self.points = rounded_polygon(COURSE, CORNER_RADIUS, SAMPLES)
        self.lengths = [0.0]
        for i in range(1, len(self.points) + 1):
            a, b = self.points[i - 1], self.points[i % len(self.points)]
            self.lengths.append(self.lengths[-1] + math.dist(a, b))
        self.total = self.lengths[-1]

    def at(self, share):
        """Point and heading (degrees) at a share of the course from its first point."""
        s = (share % 1.0) * self.total
        lo, hi = 0, len(self.lengths) - 1
        while hi - lo > 1:
            mid = (lo + hi) // 2
            if self.lengths[mid] <= s:
                lo = mid
            else:
                hi = mid
        a, b = self.points[lo % len(self.points)], self.points[(lo + 1) % len(self.points)]
        t = (s - self.lengths[lo]) / max(1e-9, self.lengths[lo + 1] - self.lengths[lo])
        x, y = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
        heading = math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))
        return (x, y), heading

    def offset(self, share, lateral):
        """The point `lateral` pixels to the right of the centre line (seen in the direction of travel)."""
        (x, y), heading = self.at(share)
        h = math.radians(heading)
        return (x - math.sin(h) * lateral, y + math.cos(h) * lateral), heading


def r2(v):
    return round(v, 2)


def place(symbol, name, xy, rotation=0.0, scale_x=1.0, scale_y=1.0, **extra):
    element = {"symbol": symbol, "x": r2(xy[0]), "y": r2(xy[1])}
    if name:
        element["name"] = name
    if abs(rotation) > 1e-9:
        element["rotation"] = r2(rotation)
    if abs(scale_x - 1) > 1e-9:
        element["scaleX"] = round(scale_x, 4)
    if abs(scale_y - 1) > 1e-9:
        element["scaleY"] = round(scale_y, 4)
    element.update(extra)
    return element


def borders(course, first_id):
    """99 border clips: 98 boxStatic along both edges, and one static circle: the fountain
    on the inside of the hairpin. Returns the elements in instance order."""
    pieces = []
    for side in (-1, 1):
        lateral = side * (ROAD_WIDTH / 2 + 10)
        for i in range(BORDER_PIECES_PER_SIDE):
            a, _ = course.offset(i / BORDER_PIECES_PER_SIDE, lateral)
            b, _ = course.offset((i + 1) / BORDER_PIECES_PER_SIDE, lateral)
            centre = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
            length = math.dist(a, b) + 10
            angle = math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))
            pieces.append(("boxStatic", centre, angle, length / 20, 1.0))
    circle_at, _ = course.offset(0.555, -(ROAD_WIDTH / 2 + 70))
    # The circle stands 14th among the borders, as the track's instance order has it.
    pieces.insert(13, ("circleDyn", circle_at, 0.0, 6.0, 6.0))
    return [place(cls, "__id%d_" % (first_id + i), xy, rot, sx, sy) for i, (cls, xy, rot, sx, sy) in enumerate(pieces)]


OBSTACLES = [  # (share of the course, lateral offset, class)
    (0.16, -60, "boxRaceBody"), (0.16, -30, "boxRaceBody"), (0.21, 70, "boxRaceBody"), (0.30, -70, "boxRaceBody"),
    (0.38, 60, "boxRaceBody"), (0.45, -65, "boxRaceBody"), (0.52, 75, "boxRaceBody"), (0.60, -70, "boxRaceBody"),
    (0.66, 70, "boxRaceBody"), (0.73, -72, "boxRaceBody"), (0.80, 70, "boxRaceBody"), (0.86, -70, "boxRaceBody"),
    (0.92, 72, "boxRaceBody"), (0.34, 80, "brevnoBody"), (0.56, -80, "brevnoBody"), (0.70, 80, "brevnoBody"),
    (0.89, -82, "brevnoBody"),
]


def obstacles(course, first_id):
    out = []
    for i, (share, lateral, cls) in enumerate(OBSTACLES):
        xy, heading = course.offset(share, lateral)
        out.append(place(cls, "__id%d_" % (first_id + i), xy, heading + 20 * (i % 3)))
    return out


def way_points():
    """The ten steering points: each corner moved RACING_LINE_OUT outwards along its bisector."""
    out = []
    for i in range(len(COURSE)):
        v, d1, d2 = corner(COURSE, i)
        bisector = (d1[0] - d2[0], d1[1] - d2[1])
        length = math.hypot(*bisector)
        out.append((v[0] + bisector[0] / length * RACING_LINE_OUT, v[1] + bisector[1] / length * RACING_LINE_OUT))
    return out


# A car turns for its next way point when it touches the marker: up to this far before it.
SWITCH_REACH = 125


def check_racing_line(course):
    """Fails unless a car that turns for the next way point anywhere it may touch the last one
    (up to SWITCH_REACH before it, up to 80 px to either side) drives straight to the next one
    without its side touching a border."""
    points = course.points[::4]

    def lateral(p):
        i = min(range(len(points)), key=lambda k: (p[0] - points[k][0]) ** 2 + (p[1] - points[k][1]) ** 2)
        a, b = points[i], points[(i + 1) % len(points)]
        h = math.atan2(b[1] - a[1], b[0] - a[0])
        return (p[0] - a[0]) * -math.sin(h) + (p[1] - a[1]) * math.cos(h)

    limit = ROAD_WIDTH / 2 - CAR_HALF_WIDTH
    wps = way_points()
    for k, here in enumerate(wps):
        before, after = wps[k - 1], wps[(k + 1) % len(wps)]
        d = direction(before, here)
        for back in (0, SWITCH_REACH / 2, SWITCH_REACH):
            for side in (-80, 0, 80):
                start = (here[0] - d[0] * back - d[1] * side, here[1] - d[1] * back + d[0] * side)
                if abs(lateral(start)) > limit:
                    continue
                for t in (i / 30 for i in range(31)):
                    p = (start[0] + (after[0] - start[0]) * t, start[1] + (after[1] - start[1]) * t)
                    if abs(lateral(p)) > limit:
                        raise ValueError("the straight from corner %d to corner %d leaves the road at (%.0f, %.0f)"
                                 % (k, (k + 1) % len(wps), p[0], p[1]))


def markers(course):
    out = []
    wps = way_points()
    for n in range(1, 11):
        # Two and a half times the marker's size: a car anywhere across the road near the corner
        # touches it.
        out.append(place("wayPoint", "wp%d" % n, wps[n % len(wps)], scale_x=2.5, scale_y=2.5))
    for n in range(1, 12):
        xy, heading = course.at(START_AT + n / 11)
        out.append(place("wayPoint_place", "wpp%d" % n, xy, heading))
    return out


def grid(course, names):
    """The cars two by two behind the start line, facing along the course."""
    out = []
    for i, (symbol, name) in enumerate(names):
        row, column = divmod(i, 2)
        xy, heading = course.offset(START_AT - 0.012 - 0.018 * row, -45 if column == 0 else 45)
        out.append(place(symbol, name, xy, heading))
    return out


def road_path(course, step):
    pts = course.points[::step]
    return "M %s Z" % " L ".join("%.1f %.1f" % p for p in pts)


def track_art(course, step):
    (sx, sy), heading = course.at(START_AT)
    line = []
    for k in range(-5, 6):
        (x, y), _ = course.offset(START_AT, k * 20)
        line.append({"rect": [r2(x - 5), r2(y - 10), 10, 20], "fill": "#ffffff" if k % 2 else "#111111"})
    return [
        {"rect": [-400, -400, 3300, 2300], "fill": "#4c8c3a"},
        {"path": road_path(course, step), "stroke": {"width": ROAD_WIDTH + 24, "color": "#c0392b"}},
        {"path": road_path(course, step), "stroke": {"width": ROAD_WIDTH + 8, "color": "#ecf0f1"}},
        {"path": road_path(course, step), "stroke": {"width": ROAD_WIDTH, "color": "#4a4d52"}},
        {"path": road_path(course, step), "stroke": {"width": 3, "color": "#f4f4f4", "alpha": 0.6}},
    ] + line


def trees(course):
    art = []
    k = 0
    for share in [i / 40 for i in range(40)]:
        for lateral in (-(ROAD_WIDTH / 2 + 95), ROAD_WIDTH / 2 + 95):
            k += 1
            if k % 3 == 0:
                continue
            (x, y), _ = course.offset(share, lateral)
            r = 34 + (k * 7) % 14
            art.append({"circle": [r2(x), r2(y), r], "fill": "#2d6a2d", "stroke": {"width": 1.5, "color": "#1e4620"}})
            art.append({"circle": [r2(x - r * 0.3), r2(y - r * 0.3), r * 0.45], "fill": "#4f9a44"})
    return art


def svetofor():
    lamps = [("#e74c3c", "#5a1d17"), ("#f1c40f", "#5a4a10"), ("#2ecc71", "#174d2c")]
    frames = []
    for frame in range(1, 14):
        lit = {1: [0], 2: [0, 1], 3: [1], 4: [1, 2]}.get(frame, [2])
        art = [{"roundRect": [-16, -44, 32, 88, 8], "fill": "#2b2b2b", "stroke": {"width": 1.5, "color": OUTLINE}}]
        for i, (on, off) in enumerate(lamps):
            color = on if i in lit else off
            if frame >= 5 and i == 2 and frame % 2 == 0:
                color = "#7dffb0"
            art.append({"circle": [0, -26 + 26 * i, 10], "fill": color})
        frames.append({"frame": frame, "elements": [{"art": art}]})
    return {"base": "MovieClip", "frames": 13, "layers": [{"name": "lamps", "keyframes": frames}]}


def button_art(icon, pressed):
    fill = "#f39c12" if pressed else "#34495e"
    return [{"circle": [0, 0, 30], "fill": {"color": fill, "alpha": 0.85}, "stroke": {"width": 2, "color": "#ecf0f1"}}] + icon


ICONS = {
    "gas": [{"polygon": [-10, 12, 0, -14, 10, 12], "fill": "#ecf0f1"}],
    "break": [{"rect": [-11, -11, 22, 22], "fill": "#ecf0f1"}],
    "left": [{"polygon": [-14, 0, 8, -13, 8, 13], "fill": "#ecf0f1"}],
    "right": [{"polygon": [14, 0, -8, -13, -8, 13], "fill": "#ecf0f1"}],
}


def two_state_button(icon):
    return {"base": "MovieClip", "frames": 2, "layers": [{"name": "face", "keyframes": [
        {"frame": 1, "elements": [{"art": button_art(icon, False)}]},
        {"frame": 2, "elements": [{"art": button_art(icon, True)}]}]}]}


def hud_plate():
    return {"base": "Sprite", "elements": [
        {"art": [{"roundRect": [6, 6, 150, 34, 6], "fill": {"color": "#000000", "alpha": 0.45}}]},
    ]}


# The HUD draws nothing of its own: the plate behind the read-outs is a clip of its own, so each
# part (the read-outs, the lights, the driving buttons) is seen where it is drawn, not as one box
# over the whole stage. Each label stands clear above its figure.
def hud(with_buttons):
    elements = [
        {"symbol": "raceHudPlate", "x": 0, "y": 0},
        {"text": "POS", "x": 14, "y": 6, "width": 40, "height": 14, "size": 10, "color": "#bbbbbb"},
        {"text": "1/4", "name": "pos", "x": 14, "y": 18, "width": 60, "height": 22, "size": 16, "bold": True, "color": "#ffffff"},
        {"text": "LAP", "x": 84, "y": 6, "width": 40, "height": 14, "size": 10, "color": "#bbbbbb"},
        {"text": "0/1", "name": "lap", "x": 84, "y": 18, "width": 60, "height": 22, "size": 16, "bold": True, "color": "#ffffff"},
        # The start lights stand clear of the HUD's pause button (x 436..468).
        {"symbol": "Tamsel2CS6_fla::svetofor_976", "name": "svetofor", "x": 400, "y": 54},
    ]
    if with_buttons:
        elements += [
            {"symbol": "raceButtonGroupOne", "name": "buttonGroupOneMC", "x": 0, "y": 320},
            {"symbol": "raceButtonGroupTwo", "name": "buttonGroupTwoMC", "x": 480, "y": 320},
        ]
    return {"base": "MovieClip", "elements": elements}


def touch_area():
    return {"base": "Sprite", "elements": [{"art": [{"circle": [0, 0, 38], "fill": "#ffffff"}]}]}


def level(name, first_id, cars, extra_names):
    course = Course()
    obstacle_elements = obstacles(course, first_id)
    border_elements = borders(course, first_id + len(obstacle_elements))
    grid_elements = grid(course, cars)
    (sx, sy), heading = course.offset(START_AT - 0.012, -45)
    layers = [
        {"name": "PhysObj", "keyframes": [{"frame": 1, "elements": obstacle_elements}]},
        {"name": "physBorder", "keyframes": [{"frame": 1, "elements": border_elements}]},
        {"name": "markers", "keyframes": [{"frame": 1, "elements": markers(course)}]},
        {"name": "cars", "keyframes": [{"frame": 1, "elements": grid_elements}]},
        {"name": "marks", "keyframes": [{"frame": 1, "elements": extra_names(grid_elements)}]},
    ]
    return {"base": "MovieClip", "layers": layers}


def level21_extras(grid_elements):
    first = grid_elements[0]
    return [
        place("raceCarSelectMarker", "carSelectAnim", (first["x"], first["y"])),
        place("raceFlagMan", "animationMan", (first["x"] + 40, first["y"] - 170)),
        place("raceShootButton", "buttonForShoot", (first["x"] - 60, first["y"] - 170)),
        place("raceHud21", "hudSprite", (0, 0)),
    ]


def level22_extras(grid_elements):
    first = grid_elements[0]
    return [
        place("raceCarImgMarker", "carImg", (first["x"], first["y"])),
        place("raceCarSelectMarker", "carSelectAnim", (first["x"], first["y"])),
        place("raceHud22", "hudSprite", (0, 0)),
    ]


def symbols():
    course = Course()
    s = {}
    s["mapRace"] = {"base": "Sprite", "elements": [{"art": track_art(course, 6)}]}
    s["mapRaceLowRes"] = {"base": "Sprite", "elements": [{"art": track_art(course, 30)}]}
    s["mapTreesRaceLowRes"] = {"base": "Sprite", "elements": [{"art": trees(course)}]}
    s["Tamsel2CS6_fla::svetofor_976"] = svetofor()
    for key, cls in (("gas", "gasRaceButNew_762"), ("break", "breakRaceButNew_763"),
                     ("left", "leftRaceButNew_931"), ("right", "rightRaceButNew_932")):
        s["Tamsel2CS6_fla::" + cls] = two_state_button(ICONS[key])
    s["raceTouchArea"] = touch_area()
    s["raceButtonGroupOne"] = {"base": "Sprite", "elements": [
        {"symbol": "Tamsel2CS6_fla::leftRaceButNew_931", "name": "leftButImg", "x": 46, "y": -46},
        {"symbol": "Tamsel2CS6_fla::rightRaceButNew_932", "name": "rightButImg", "x": 122, "y": -46},
        {"symbol": "raceTouchArea", "name": "leftBut", "x": 46, "y": -46},
        {"symbol": "raceTouchArea", "name": "rightBut", "x": 122, "y": -46}]}
    s["raceButtonGroupTwo"] = {"base": "Sprite", "elements": [
        {"symbol": "Tamsel2CS6_fla::breakRaceButNew_763", "name": "breakButImg", "x": -122, "y": -46},
        {"symbol": "Tamsel2CS6_fla::gasRaceButNew_762", "name": "gasButImg", "x": -46, "y": -46},
        {"symbol": "raceTouchArea", "name": "breakBut", "x": -122, "y": -46},
        {"symbol": "raceTouchArea", "name": "gasBut", "x": -46, "y": -46}]}
    s["raceHudPlate"] = hud_plate()
    s["raceHud21"] = hud(False)
    s["raceHud22"] = hud(True)
    s["raceCarSelectMarker"] = {"base": "MovieClip", "elements": [{"art": [
        {"circle": [0, 0, 44], "stroke": {"width": 4, "color": "#f1c40f"}},
        {"polygon": [0, -50, -12, -72, 12, -72], "fill": "#f1c40f", "stroke": {"width": 1, "color": OUTLINE}}]}]}
    s["raceCarImgMarker"] = {"base": "Sprite", "elements": [{"art": [{"rect": [-30, -15, 60, 30], "fill": {"color": "#ffffff", "alpha": 0.0}}]}]}
    s["raceFlagMan"] = {"base": "MovieClip", "elements": [{"art": flag_man()}]}
    s["raceShootButton"] = {"base": "Sprite", "elements": [{"art": [
        {"roundRect": [-20, -12, 40, 24, 6], "fill": "#95a5a6", "stroke": {"width": 1, "color": OUTLINE}}]}]}
    s["Level21"] = level("Level21", 512, [("carJaguarTop", "car%d" % i) for i in range(1, 5)], level21_extras)
    s["Level22"] = level("Level22", 628, [("carPlayerTop", "carPlayer")] + [("carJaguarTop", "car%d" % i) for i in range(2, 5)],
                         level22_extras)
    return s


def flag_man():
    """The starter by the grid, drawn by the figure kit: his soles on y 24, his head's centre at
    (0, -30), his right fist closed on the chequered flag's pole, raised."""
    build = figures.Build().scaled(54 / 110)
    person = figures.Person(skin="#e0ac69", hair="#2b1d14", cut="crew", hat="cap", hat_colour="#c0392b")
    body = figures.posed(person, "#2c3e50", "#34495e", build=build, at=(0, 24 - build.hip),
                         hands=(None, (9, -20)), elbows=(1, -1), grips=(None, 90), arms=((100, -12), (0, 0)))
    flag = [{"rect": [8, -48, 2, 30], "fill": "#7f8c8d"},
            {"rect": [10, -48, 18, 12], "fill": "#ffffff", "stroke": {"width": 1, "color": OUTLINE}},
            {"rect": [10, -48, 6, 6], "fill": "#111111"}, {"rect": [22, -48, 6, 6], "fill": "#111111"},
            {"rect": [16, -42, 6, 6], "fill": "#111111"}]
    dx, dy = -body.points["head"][0], -30 - body.points["head"][1]
    return figures.shifted(body.back, dx, dy) + flag + figures.shifted(body.hands, dx, dy)


def generate(root):
    check_racing_line(Course())
    return {"content/levels/races.json": {"symbols": symbols()}}
