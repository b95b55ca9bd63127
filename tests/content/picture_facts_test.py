"""Pictures of the package that must agree with themselves or with the bodies they are drawn on,
read from the package: the casino's screens and cards, the city map, the riders' fists on their
grips, the raised phone's and the coin table's hands, and the levels' people, vehicles and streets
where a body puts them (each test class says what it holds).

Run by CTest with PYTHONPATH naming tools/; MARKSMAN_CONTENT may name another package."""

import json
import math
import os
import pathlib
import re
import unittest

from contentgen import shared

PACKAGE = pathlib.Path(os.environ.get("MARKSMAN_CONTENT", shared.ROOT / shared.CONTENT))
STAGE = (0, 0, 480, 320)
COIN_CARD = "Tamsel2CS6_fla::coinBetButton_1163"
CAR_CARD = "Tamsel2CS6_fla::carBetButton_1262"


def symbols_of(name):
    return json.loads((PACKAGE / name).read_text())["symbols"]


def elements_of(symbol):
    if "elements" in symbol:
        return symbol["elements"]
    return [e for layer in symbol["layers"] for key in layer["keyframes"] for e in key["elements"]]


def primitive_box(p):
    """(left, top, right, bottom) of a rect, roundRect, ellipse or circle primitive; None for others."""
    for kind in ("rect", "roundRect", "ellipse"):
        if kind in p:
            x, y, w, h = p[kind][:4]
            return (x, y, x + w, y + h)
    if "circle" in p:
        x, y, r = p["circle"]
        return (x - r, y - r, x + r, y + r)
    return None


def polygon_box(p):
    """(left, top, right, bottom) of a polygon or a path's points; None for others."""
    if "polygon" in p:
        v = p["polygon"]
    elif "path" in p:
        v = [float(t) for t in re.findall(r"-?[\d.]+", p["path"])]
    else:
        return None
    return (min(v[0::2]), min(v[1::2]), max(v[0::2]), max(v[1::2]))


def meet(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def placed_box(box, element):
    """A box in a child's coordinates as its placement (x, y, scale, a rotation of 0 or 180) puts it."""
    sx, sy = element.get("scaleX", 1), element.get("scaleY", 1)
    turn = -1 if round(element.get("rotation", 0)) % 360 == 180 else 1
    xs = [element.get("x", 0) + turn * sx * v for v in (box[0], box[2])]
    ys = [element.get("y", 0) + turn * sy * v for v in (box[1], box[3])]
    return (min(xs), min(ys), max(xs), max(ys))


def text_box(t):
    return (t["x"], t["y"], t["x"] + t["width"], t["y"] + t["height"])


def texts_of(symbol):
    return [e for e in elements_of(symbol) if "text" in e]


def art_boxes(symbol):
    return [b for e in elements_of(symbol) if "art" in e for b in map(primitive_box, e["art"]) if b]


def quadratic_path_points(path, step=0.02):
    """The points along a path of one move and quadratic curves ("M x y Q cx cy x y ...")."""
    numbers = [float(n) for n in re.findall(r"-?\d+(?:\.\d+)?", path)]
    x, y, rest = numbers[0], numbers[1], numbers[2:]
    points = [(x, y)]
    for i in range(0, len(rest), 4):
        cx, cy, ex, ey = rest[i:i + 4]
        for k in range(1, int(1 / step) + 1):
            t = k * step
            points.append(((1 - t) ** 2 * x + 2 * (1 - t) * t * cx + t * t * ex,
                           (1 - t) ** 2 * y + 2 * (1 - t) * t * cy + t * t * ey))
        x, y = ex, ey
    return points


def river_crossings(map_art):
    """The boxes drawn before the river (its widest stroke) that lie in a block of the city, and
    that the river's water, banks included, runs over."""
    strokes = [p for p in map_art if "path" in p and isinstance(p.get("stroke"), dict) and "fill" not in p]
    river = max(strokes, key=lambda p: p["stroke"]["width"])
    half = river["stroke"]["width"] / 2
    points = quadratic_path_points(river["path"])
    crossed = []
    for p in map_art[:map_art.index(river)]:
        box = primitive_box(p)
        # the land, its grid and the streets reach across the map; blocks and houses do not
        if box is None or box[2] - box[0] > 120 or box[3] - box[1] > 80:
            continue
        if any(box[0] - half < x < box[2] + half and box[1] - half < y < box[3] + half and
               math.hypot(max(box[0] - x, 0, x - box[2]), max(box[1] - y, 0, y - box[3])) < half
               for x, y in points):
            crossed.append(box)
    return crossed


class CrushedCarTest(unittest.TestCase):
    def test_level_34s_crushed_car_is_its_car_pressed_flat_not_a_slab(self):
        """The wreck Level 34's car shows once the container has crushed it is that car pressed
        flat: its hull in the car's own paint, no taller than the hull's box (the container rests
        on it), with the car's glass squeezed in under the roof, the empty wheel arches, a bumper
        and a lamp at each end."""
        cars = symbols_of("objects/vehicles.json")
        whole = [p for e in elements_of(cars["carBMWSideFull"]) for p in e.get("art", [])]
        wreck = [p for e in elements_of(cars["carBMWSideWreck"]) for p in e.get("art", [])]
        paint, glass = whole[0]["fill"], next(p["fill"] for p in whole if p.get("fill") == "#aed6f1")
        hull = [p for p in wreck if "polygon" in p and p.get("fill") == paint]
        self.assertTrue(hull, "the hull in the car's paint")
        left, top, right, bottom = polygon_box(max(hull, key=lambda p: polygon_box(p)[2] - polygon_box(p)[0]))
        whole_box = polygon_box(whole[0])
        self.assertGreaterEqual(right - left, 0.9 * (whole_box[2] - whole_box[0]), "as long as the car")
        self.assertGreaterEqual(top, -17, "pressed down to the hull's box")
        panes = [polygon_box(p) for p in wreck if "polygon" in p and p.get("fill") == glass]
        self.assertGreaterEqual(len([b for b in panes if b[3] - b[1] >= 2]), 2, "its windows, squeezed")
        arches = [polygon_box(p) for p in wreck if "polygon" in p and p.get("fill") == "#0a0d10"]
        self.assertEqual(len(arches), 2, "its two wheel arches")
        for end in (left, right):
            boxes = [(p, primitive_box(p) or ("polygon" in p and polygon_box(p))) for p in wreck]
            near = [p for p, box in boxes if box and min(abs(end - box[0]), abs(end - box[2])) < 8]
            with self.subTest(end=end):
                self.assertTrue([p for p in near if p.get("fill") == "#3a3f44"], "a bumper")
                self.assertTrue([p for p in near if "ellipse" in p or "rect" in p and p["rect"][2] <= 8], "a lamp")


class CasinoBetScreenTest(unittest.TestCase):
    def setUp(self):
        self.bets = symbols_of("screens/bets.json")

    def test_the_screens_art_stands_inside_the_stage(self):
        for screen in ("CasinoSelectScreenArt", "RaceSelectScreenArt"):
            outside = [b for b in art_boxes(self.bets[screen]) if not (b[0] >= 0 and b[1] >= 0 and b[2] <= 480 and b[3] <= 320)]
            self.assertEqual(outside, [], screen)

    def test_each_coin_card_shows_its_own_side(self):
        self.assertEqual([t["text"] for t in texts_of(self.bets[COIN_CARD])], [],
                         "the one class of both cards names no side")
        panel = elements_of(self.bets["casinoBetPanel1"])
        for name, side in (("coin1Bet", "HEADS"), ("coin2Bet", "TAILS")):
            card = next(e for e in panel if e.get("name") == name)
            under = panel[:panel.index(card)]
            faces = [e for e in under if "art" in e and (e.get("x"), e.get("y")) == (card["x"], card["y"])]
            self.assertEqual(len(faces), 1, "one face drawn under %s" % name)
            caption = [t["text"] for t in panel if "text" in t and t["x"] < card["x"] < t["x"] + t["width"]
                       and card["y"] < t["y"] < card["y"] + 40]
            self.assertEqual(caption, [side], name)
        heads, tails = ([e for e in panel if e.get("name") == "coin%dFace" % k][0]["art"] for k in (1, 2))
        self.assertNotEqual(heads, tails)


class RaceStakeCardTest(unittest.TestCase):
    def test_each_car_card_is_named_once_under_it_not_on_its_face(self):
        bets = symbols_of("screens/bets.json")
        self.assertEqual([t["text"] for t in texts_of(bets[CAR_CARD])], [],
                         "the one class of the four cards carries no header")
        panel = elements_of(bets["raceBetPanel2"])
        for k in range(1, 5):
            card = next(e for e in panel if e.get("name") == "car%dBet" % k)
            caption = [t["text"] for t in panel if "text" in t and t["x"] < card["x"] < t["x"] + t["width"]
                       and card["y"] < t["y"] < card["y"] + 40]
            self.assertEqual(caption, ["CAR %d" % k])


def inside_polygon(point, flat):
    """Whether the point lies inside the closed polygon of flat coordinates (even-odd)."""
    x, y = point
    points = list(zip(flat[0::2], flat[1::2]))
    inside = False
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (x1 - x0) * (y - y0) / (y1 - y0):
            inside = not inside
    return inside


def covers(p, point, at=(0, 0)):
    """Whether an opaque fill of the primitive (placed at `at`) covers the point: a polygon by its
    outline, any other shape by its box (a path by the box of its points)."""
    fill = p.get("fill")
    if fill is None or (isinstance(fill, dict) and fill.get("alpha", 1) < 0.6):
        return False
    x, y = point[0] - at[0], point[1] - at[1]
    if "polygon" in p:
        return inside_polygon((x, y), p["polygon"])
    box = primitive_box(p)
    if box is None and "path" in p:
        numbers = [float(v) for v in re.findall(r"-?[\d.]+", p["path"])]
        box = (min(numbers[0::2]), min(numbers[1::2]), max(numbers[0::2]), max(numbers[1::2]))
    return box is not None and box[0] < x < box[2] and box[1] < y < box[3]


class Level16DriverTest(unittest.TestCase):
    def test_the_driver_shows_through_his_window(self):
        level = symbols_of("levels/level16.json")["Level16"]
        layer = next(l for l in level["layers"] if l["name"] == "carBack")["keyframes"][0]["elements"]
        man = next(e for e in layer if e.get("name") == "animMan2")
        area = next(e for l in level["layers"] for k in l["keyframes"] for e in k["elements"]
                    if e.get("name") == "headArea2")
        head = (area["x"], area["y"])
        self.assertLess(math.dist(head, (man["x"], man["y"] - 14)), 1, "the head area on his head")
        over = [e.get("name") for e in layer[layer.index(man) + 1:]
                if any(covers(p, head, (e.get("x", 0), e.get("y", 0))) for p in e.get("art", []))]
        self.assertEqual(over, [], "nothing opaque is drawn over the driver's head")


class LandedCoinTest(unittest.TestCase):
    def test_the_side_label_stands_clear_of_the_coin(self):
        casinos = symbols_of("levels/casinos.json")
        coin = casinos["coinBody"]
        coin_box = art_boxes({"elements": [e for e in elements_of(coin) if "art" in e]})
        faces = [e for e in elements_of(coin) if e.get("name") in ("coinSide1MC", "coinSide2MC")]
        self.assertEqual(len(faces), 2)
        for face in faces:
            for label in texts_of(casinos[face["symbol"]]):
                if label["text"] not in ("HEADS", "TAILS"):
                    continue
                box = placed_box(text_box(label), face)
                self.assertEqual([b for b in coin_box if meet(b, box)], [], (face["name"], label["text"]))


class CityMapTest(unittest.TestCase):
    def test_the_river_runs_over_no_block(self):
        map_art = elements_of(symbols_of("screens/maps.json")["LevelScreenArt"])[0]["art"]
        self.assertEqual(river_crossings(map_art), [])

    def test_a_river_over_a_house_is_found(self):
        house = {"rect": [100, 100, 20, 20], "fill": "#c9b79a"}
        river = {"path": "M 90 90 Q 110 110 130 130", "stroke": {"width": 16, "color": "#8fbfdc"}}
        self.assertEqual(river_crossings([house, river]), [(100, 100, 120, 120)])
        far = {"path": "M 200 90 Q 210 110 220 130", "stroke": {"width": 16, "color": "#8fbfdc"}}
        self.assertEqual(river_crossings([house, far]), [])


# A bike's grip: the rubber sleeve on the handlebar's end (objects/vehicle_bodies.handlebar), the
# one path stroked in rubber this wide.
GRIP_STROKE = ("#1b1b1f", 3.6)


def path_points(path):
    v = [float(t) for t in re.findall(r"-?[\d.]+", path)]
    return list(zip(v[0::2], v[1::2]))


def grip_of(art, dx=0, dy=0):
    """The grip's line (its points, moved by dx, dy) in a bike's art."""
    grips = [p for p in art if "path" in p and isinstance(p.get("stroke"), dict) and
             (p["stroke"]["color"].lower(), p["stroke"]["width"]) == GRIP_STROKE]
    assert len(grips) == 1, "one grip in the bike's art, found %d" % len(grips)
    return [(x + dx, y + dy) for x, y in path_points(grips[0]["path"])]


def distance_to_line(point, line):
    best = math.inf
    for (ax, ay), (bx, by) in zip(line, line[1:]):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((point[0] - ax) * dx + (point[1] - ay) * dy) / (dx * dx + dy * dy)))
        best = min(best, math.hypot(point[0] - ax - t * dx, point[1] - ay - t * dy))
    return best


def bone_end(element):
    """The far end of a bone placed as a 20 x 20 box scaled along its rotation."""
    half, a = element.get("scaleX", 1) * 10, math.radians(element.get("rotation", 0))
    return element["x"] + half * math.cos(a), element["y"] + half * math.sin(a)


INK = "#1b1b22"   # the figure kit's outline


def stroke_colour(prim):
    stroke = prim.get("stroke")
    return (stroke.get("color", "") if isinstance(stroke, dict) else stroke or "").lower()


def colour_of(paint):
    """The colour of a fill or a stroke (a colour or {"color": ...}), lower case; empty: none."""
    return ((paint.get("color", "") if isinstance(paint, dict) else paint) or "").lower()


def transformed(m, point):
    return (m[0] * point[0] + m[2] * point[1] + m[4], m[1] * point[0] + m[3] * point[1] + m[5])


def nested_art(symbols, element, outer=(1, 0, 0, 1, 0, 0)):
    """(art element, matrix to the placing frame) of everything a placed element draws, nested."""
    m = shared.placed_within(outer, element)
    if "art" in element:
        yield element, m
    if element.get("symbol") in symbols:
        for inner in elements_of(symbols[element["symbol"]]):
            yield from nested_art(symbols, inner, m)


class Level10CaptiveHandTest(unittest.TestCase):
    def test_the_captives_raised_hand_lies_on_the_post_it_is_tied_to(self):
        """The hand drawn at the end of the pinned forearm (as the rig places it in the level)
        reaches the post's body: the post's box lies within the hand's outline."""
        level = symbols_of("levels/level10.json")
        rig = {**symbols_of("rigs/symbol1_817.json"), **symbols_of("figures/rig_looks.json")}
        placed = {e.get("name"): e for layer in level["Level10"]["layers"] for e in layer["keyframes"][0]["elements"]}
        man = placed["animMan"]
        bodies = next(l for l in rig[man["symbol"]]["layers"] if l["name"] == "bodies")["keyframes"][0]["elements"]
        forearm = next(e for e in bodies if e.get("name") == "armT1")
        hands = [(e, m) for e, m in nested_art(rig, forearm, shared.placed_within(shared.IDENTITY, man)) if e.get("name") == "hand"]
        self.assertEqual(len(hands), 1)
        element, m = hands[0]
        outline = max(element["art"], key=lambda p: p.get("stroke", {}).get("width", 0))
        (ax, ay), (bx, by) = (transformed(m, p) for p in path_points(outline["path"]))
        centre, radius = ((ax + bx) / 2, (ay + by) / 2), outline["stroke"]["width"] / 2 * math.hypot(m[0], m[1])
        post = placed["__id216_"]   # the post past his head, the frame's middle one
        half_w, half_h = 10 * post["scaleX"], 10 * post["scaleY"]
        gap = math.hypot(max(post["x"] - half_w - centre[0], 0, centre[0] - post["x"] - half_w),
                         max(post["y"] - half_h - centre[1], 0, centre[1] - post["y"] - half_h))
        self.assertLessEqual(gap, radius, "the hand at (%.1f, %.1f) stops %.1f px short of the post" % (*centre, gap))


def part_centres(symbols, placed, name):
    """The centres (on the level) of the parts named `name` ("hand", "shoe") a placed element
    draws: the middle of each one's outline, its widest stroke."""
    centres = []
    for element, m in nested_art(symbols, placed):
        if element.get("name") == name:
            outline = max(element["art"], key=lambda p: p.get("stroke", {}).get("width", 0) if isinstance(p.get("stroke"), dict) else 0)
            points = [transformed(m, p) for p in path_points(outline["path"])]
            centres.append((sum(x for x, _ in points) / len(points), sum(y for _, y in points) / len(points)))
    return centres


class Level10CutHalvesTest(unittest.TestCase):
    def test_the_halves_draw_the_man_where_he_lay(self):
        """Sawn through, the captive is drawn by two halves in place of his rig: the lower one's
        shoe lies where the rig draws his shoe, the upper one's hand where it draws his hand on
        the post, and its head's disc on the rig's head (the level keeps that half on the head):
        the halves are the whole man as he lay, not a shorter lump."""
        level = symbols_of("levels/level10.json")
        symbols = {**symbols_of("rigs/symbol1_817.json"), **symbols_of("figures/rig_looks.json"), **level}
        placed = {e.get("name"): e for layer in level["Level10"]["layers"] for e in layer["keyframes"][0]["elements"]}
        man, lower, upper = placed["animMan"], placed["bodyHalf"], placed["headHalf"]
        bodies = next(l for l in symbols[man["symbol"]]["layers"] if l["name"] == "bodies")["keyframes"][0]["elements"]
        head = next(e for e in bodies if e.get("name") == "headLev10")
        self.assertEqual((upper["x"], upper["y"]), (man["x"] + head["x"], man["y"] + head["y"]), "placed on the head")
        for part, half in (("shoe", lower), ("hand", upper)):
            with self.subTest(part=part):
                (want,) = part_centres(symbols, man, part)
                got = part_centres(symbols, half, part)
                self.assertEqual(len(got), 1, "the half draws one %s" % part)
                self.assertLess(math.dist(got[0], want), 1.5, "the %s at %s, the rig's at %s" % (part, got[0], want))
        discs = [(transformed(m, p["circle"][:2]), p["circle"][2]) for e, m in nested_art(symbols, upper)
                 for p in e["art"] if "circle" in p and p.get("fill")]
        (centre, radius), = [d for d in discs if d[1] > 5]
        self.assertLess(math.dist(centre, (upper["x"], upper["y"])), 0.5, "the head's disc on the rig's head")


def stroke_reach_x(prims):
    """How far along +x a drawing of strokes reaches: its paths' ends and their widths' halves."""
    return max(max(x for x, _ in path_points(p["path"])) + p["stroke"]["width"] / 2
               for p in prims if "path" in p and isinstance(p.get("stroke"), dict))


class Level18TowedManTest(unittest.TestCase):
    def test_seen_from_above_his_head_sits_on_his_shoulders_line(self):
        """The towed man's torso (shoulders to +x) and the head drawn with it: the head's centre
        lies past the torso's drawn end, the head still touching it, not inside the chest."""
        torso = symbols_of("objects/vehicles.json")["manBodyTDBody"]
        drawn = [e for e in torso["elements"] if "art" in e]
        chest, head = drawn[0], drawn[1]
        shoulders = stroke_reach_x(chest["art"])
        disc = next(p for p in head["art"] if "circle" in p and p.get("fill"))
        centre, radius = head.get("x", 0) + disc["circle"][0], disc["circle"][2]
        self.assertGreaterEqual(centre, shoulders, "the head's centre lies inside the chest")
        self.assertLessEqual(centre - radius, shoulders, "the head sits on the shoulders, not beyond them")

    # What a man on his back shows from above, part by part (each box along its x): a pair on
    # either side of the part's middle line, at one end of the part when `end` says so (the
    # shoes and hands by their elements' names: "shoe", "shoe2", ...).
    PAIRS = [("manFootUpTDBody", "legs", None), ("manFootBotTDBody", "legs", None), ("manFootBotTDBody", "shoe", -1),
             ("manUpTDBody", "arms", None), ("manUpTDBody", "hand", 1)]

    def test_each_part_draws_both_of_its_pair_side_by_side(self):
        """Both legs side by side on the thigh and on the shin, a shoe at each foot, both arms and
        a hand on each: each piece wholly on one side of the part's middle line, both sides drawn
        (one leg down the middle with one shoe reads as a sausage, not a man)."""
        from contentgen.art import people
        sam = people.look("Sam Reeve")
        symbols = symbols_of("objects/vehicles.json")
        for symbol, kind, end in self.PAIRS:
            with self.subTest(part=symbol, pair=kind):
                elements = symbols[symbol]["elements"]
                box = next(e for e in elements if e.get("symbol") == "boxDyn")
                if kind in ("legs", "arms"):
                    paint = sam.legs if kind == "legs" else sam.person.skin
                    pieces = [path_points(p["path"]) for e in elements for p in e.get("art", [])
                              if "path" in p and stroke_colour(p) == paint.lower()]
                else:
                    pieces = [path_points(max(e["art"], key=lambda p: p.get("stroke", {}).get("width", 0))["path"])
                              for e in elements if re.fullmatch(kind + r"\d*", e.get("name", ""))]
                self.assertTrue(pieces, "nothing drawn")
                sides = set()
                for points in pieces:
                    side = {y > 0.3 for _, y in points} if all(abs(y) > 0.3 for _, y in points) else {None}
                    self.assertEqual(len(side), 1, "a piece across the middle line: %s" % points)
                    sides |= side
                    if end:
                        x = sum(x for x, _ in points) / len(points)
                        self.assertGreater(end * x, 0.6 * 10 * box["scaleX"], "not at the part's end: %s" % points)
                self.assertEqual(sides, {True, False}, "drawn on one side only")

    def test_his_hair_lies_on_the_crowns_side_clear_of_the_brows(self):
        """On the head drawn with the torso (turned with it, the crown away from the shoulders),
        the face reads the right way up: the brows lie between the eyes and the hair over the head,
        clear of that hair, which lies on the crown's side of them (brows swallowed by the
        hairline leave the mouth to read as a brow under an upside-down face)."""
        from contentgen.art import figures, people
        person = people.person("Sam Reeve")
        head = [e for e in symbols_of("objects/vehicles.json")["manBodyTDBody"]["elements"] if "art" in e][1]
        m = shared.placed_within(shared.IDENTITY, head)
        prims = head["art"]
        disc = next(i for i, p in enumerate(prims) if "circle" in p and p.get("fill"))
        centre = transformed(m, prims[disc]["circle"][:2])
        crown = (centre[0] / math.hypot(*centre), centre[1] / math.hypot(*centre))   # from the torso's middle out
        along = lambda point: (point[0] - centre[0]) * crown[0] + (point[1] - centre[1]) * crown[1]
        brow = figures.shade(person.hair, 0.8)
        brows = [p for p in prims if "fill" not in p and stroke_colour(p) == brow]
        eyes = [p for p in prims if colour_of(p.get("fill")) == figures.EYE_WHITE]
        hair = [p for p in prims[disc + 1:] if colour_of(p.get("fill")) == person.hair.lower()]
        self.assertEqual((len(brows), len(eyes)), (2, 2), "two brows and two eyes")
        self.assertTrue(hair, "hair over the head")
        eye_line = max(along(transformed(m, (p["ellipse"][0] + p["ellipse"][2] / 2, p["ellipse"][1] + p["ellipse"][3] / 2)))
                       for p in eyes)
        outlines = [[transformed(m, q) for q in quadratic_path_points(p["path"])] for p in hair]
        for p in brows:
            (x0, y0), (x1, y1) = [transformed(m, q) for q in path_points(p["path"])]
            line = [(x0 + (x1 - x0) * k / 10, y0 + (y1 - y0) * k / 10) for k in range(11)]
            self.assertTrue(all(along(q) > eye_line for q in line), "a brow below the eyes")
            for outline in outlines:
                flat = [v for q in outline for v in q]
                gap = min(math.dist(q, o) for q in line for o in outline) - p["stroke"]["width"] / 2
                self.assertFalse(any(inside_polygon(q, flat) for q in line), "a brow under the hair")
                self.assertGreater(gap, 0.5, "a brow touching the hairline")
                self.assertGreater(sum(map(along, outline)) / len(outline), max(map(along, line)),
                                   "the hair on the chin's side of a brow")


def drawn_on(layers, frame):
    """The symbols a clip's layers show on `frame`: each layer's last keyframe at or before it,
    but for what is placed fully transparent."""
    shown = []
    for layer in layers:
        keys = [k for k in layer["keyframes"] if k["frame"] <= frame]
        if keys:
            shown += [e["symbol"] for e in keys[-1]["elements"] if "symbol" in e and e.get("alpha", 1) > 0]
    return shown


class Level30HostageTest(unittest.TestCase):
    def test_set_free_by_the_gunmans_death_the_hostage_reacts(self):
        """From the "killer" label (the gunman shot) to the frame before "both" (where that
        ending stops), the hostage is never drawn in her standing pose with her hands up: she
        ducks, then runs in strides."""
        clip = symbols_of("levels/extra.json")["Tamsel2CS6_fla::mainAnim1Lev30_1084"]
        hostage = [l for l in clip["layers"] if l["name"] in ("hostage", "hostagePose")]
        standing = drawn_on(hostage, 1)
        self.assertEqual(len(standing), 1, "one drawing of her while held")
        start, stop = clip["labels"]["killer"], clip["labels"]["both"] - 1
        drawings = set()
        for frame in range(start, stop + 1):
            shown = drawn_on(hostage, frame)
            with self.subTest(frame=frame):
                self.assertEqual(len(shown), 1, "one drawing of her")
                self.assertNotEqual(shown, standing, "she stands as she was held")
            drawings.update(shown)
        self.assertGreaterEqual(len(drawings), 3, "she ducks and runs: %s" % sorted(drawings))


class RiderGripTest(unittest.TestCase):
    """A rider's hands close on his bike's grip: each fist's centre lies on the grip's rubber."""
    ON_THE_GRIP = GRIP_STROKE[1] / 2

    def test_level12s_riders_hold_their_grips(self):
        bikes = symbols_of("objects/vehicles.json")
        for n, symbol in ((1, "miss12Main1MC_832"), (2, "miss12Main2MC_834"), (3, "miss12Main3MC_836"),
                          (4, "miss12Main4MC_838")):
            rig = symbols_of("rigs/miss12Main%dMC.json" % n)
            placed = {e.get("name"): e for layer in rig["Tamsel2CS6_fla::" + symbol]["layers"]
                      for e in layer["keyframes"][0]["elements"]}   # as the rig stands when placed
            bike = placed["moto1Bod"]
            art = [p for e in elements_of({**rig, **bikes}[bike["symbol"]]) for p in e.get("art", [])]
            grip = grip_of(art, bike.get("x", 0), bike.get("y", 0))
            for arm in ("armT1", "armT2"):
                with self.subTest(biker=n, arm=arm):
                    self.assertLessEqual(distance_to_line(bone_end(placed[arm]), grip), self.ON_THE_GRIP)

    def test_level19s_rider_holds_his_grip(self):
        from contentgen.art import people
        rider = symbols_of("levels/level19.json")["riderLev19"]
        bike_art, rider_art = [e["art"] for e in rider["elements"] if "art" in e][:2]
        grip = grip_of(bike_art)
        glove = people.person("The Boss").hands.lower()
        fists = [p for p in rider_art if "path" in p and isinstance(p.get("stroke"), dict) and
                 p["stroke"]["color"].lower() == glove]
        self.assertEqual(len(fists), 2, "two fists in his gloves")
        for fist in fists:
            (ax, ay), (bx, by) = path_points(fist["path"])
            with self.subTest(fist=fist["path"]):
                self.assertLessEqual(distance_to_line(((ax + bx) / 2, (ay + by) / 2), grip), self.ON_THE_GRIP)

    def test_level19s_bar_ends_in_his_fists_and_both_show(self):
        """Nothing of the drawn bike's bar (no stalk, no mirror) rises above the grip, where it
        would read as the bar's end over his gloves; and the far fist lies far enough along the
        grip from the near one to show beside it rather than hidden behind it."""
        from contentgen.art import people
        rider = symbols_of("levels/level19.json")["riderLev19"]
        bike_art, rider_art = [e["art"] for e in rider["elements"] if "art" in e][:2]
        grip = grip_of(bike_art)
        top = min(y for _, y in grip) - GRIP_STROKE[1] / 2
        for p in bike_art:
            if "path" in p and "fill" not in p:
                with self.subTest(path=p["path"]):
                    self.assertGreaterEqual(min(y for _, y in path_points(p["path"])), top)
        glove = people.person("The Boss").hands.lower()
        centres = [[(a + b) / 2 for a, b in zip(*path_points(p["path"]))] for p in rider_art
                   if "path" in p and stroke_colour(p) == glove]
        self.assertEqual(len(centres), 2, "two fists in his gloves")
        self.assertGreaterEqual(math.dist(*centres), 2.0, "the far fist hides behind the near one")

    def test_level19s_physical_rider_closes_his_fists_on_his_grip(self):
        """The ragdoll that takes over from the drawn rider at the shot, as placed on his bike:
        each forearm's hand is a fist (its glove with the finger creases across it) centred on
        the grip's rubber."""
        from contentgen.art import people
        glove = people.person("The Boss").hands.lower()
        vehicles = symbols_of("objects/vehicles.json")
        placed = {e.get("name"): e for e in vehicles["motoFinalBody"]["elements"]}
        bike = placed["motoB"]
        bike_art = [p for e in elements_of(vehicles[bike["symbol"]]) for p in e.get("art", [])]
        grip = grip_of(bike_art, bike.get("x", 0), bike.get("y", 0))
        for arm in ("armT1", "armT2"):
            with self.subTest(arm=arm):
                hands = [(e, m) for e, m in nested_art(vehicles, placed[arm]) if e.get("name") == "hand"]
                self.assertEqual(len(hands), 1, "one hand on the forearm")
                element, m = hands[0]
                gloves = [p for p in element["art"] if stroke_colour(p) == glove]
                self.assertEqual(len(gloves), 1, "one glove")
                creases = [p for p in element["art"] if stroke_colour(p) not in (glove, INK)]
                self.assertGreaterEqual(len(creases), 3, "a fist: two finger creases and the thumb")
                (ax, ay), (bx, by) = (transformed(m, p) for p in path_points(gloves[0]["path"]))
                self.assertLessEqual(distance_to_line(((ax + bx) / 2, (ay + by) / 2), grip), self.ON_THE_GRIP)


class Level16DepthTest(unittest.TestCase):
    def test_the_smoker_falls_in_front_of_the_grass(self):
        """The grass at the billboard leg's foot hides the foot; the smoker, who falls dead beside
        it, is drawn over it, so his face shows where his head lands."""
        layers = symbols_of("levels/level16.json")["Level16"]["layers"]
        depth = {e.get("name"): i for i, layer in enumerate(layers) for k in layer["keyframes"] for e in k["elements"]}
        self.assertLess(depth["billboardLeg"], depth["grassFront"], "the grass hides the leg's foot")
        self.assertLess(depth["grassFront"], depth["animMan1"], "the grass hides the smoker's head")


class DiceCupTest(unittest.TestCase):
    def test_the_hand_holds_the_cup_by_its_knob(self):
        """The arm's clip (its hand at its origin) is placed on the centre of the knob on the cup's
        dome, not on the dome's side."""
        glass = symbols_of("levels/casinos.json")["glassBody"]
        arm = next(e for e in glass["elements"] if e.get("name") == "armCasino")
        art = [p for e in glass["elements"] for p in e.get("art", [])]
        knob = min((p["circle"] for p in art if "circle" in p), key=lambda c: c[1])   # the topmost disc
        self.assertLessEqual(math.dist((arm.get("x", 0), arm.get("y", 0)), knob[:2]), knob[2] / 2)


class Level14RoadTest(unittest.TestCase):
    """Level 14's road under what comes to rest on it: the car's wheels and the rocks stand in
    front of its drawing, and the shot plank's halves land lying on it."""

    def setUp(self):
        from contentgen.levels import level14
        self.road = level14.ROAD
        self.symbols = symbols_of("levels/level14.json")

    def test_no_layer_over_the_bodies_draws_the_road(self):
        layers = [l["name"] for l in self.symbols["Level14"]["layers"]]
        over = self.symbols["Level14"]["layers"][layers.index("Physics") + 1:]
        for layer in over:
            for e in (e for k in layer["keyframes"] for e in k["elements"]):
                for p in e.get("art", []):
                    box = primitive_box(p)
                    with self.subTest(layer=layer["name"], prim=p):
                        self.assertFalse(box and box[2] - box[0] > 300 and box[1] <= self.road <= box[3],
                                         "the road drawn over the bodies resting on it")

    def test_the_planks_halves_land_lying_on_the_road(self):
        """Each half's last keyframe, placed where the level puts the clip: every corner of its
        board between the road's kerb line and its lane line, the board within 15 degrees of flat."""
        plank = next(e for l in self.symbols["Level14"]["layers"] for k in l["keyframes"] for e in k["elements"]
                     if e.get("name") == "plankBrokeAnimMC")
        clip = self.symbols[plank["symbol"]]
        for layer in clip["layers"]:
            if layer["name"] not in ("left", "right"):
                continue
            half = layer["keyframes"][-1]["elements"][0]
            x, y, w, h = next(p["rect"] for p in half["art"] if "rect" in p)
            a = math.radians(half.get("rotation", 0))
            for cx, cy in ((x, y), (x + w, y), (x, y + h), (x + w, y + h)):
                sy = plank["y"] + half.get("y", 0) + cx * math.sin(a) + cy * math.cos(a)
                with self.subTest(half=layer["name"], corner=(cx, cy)):
                    self.assertGreaterEqual(sy, self.road - 3, "the half floats over the road")
                    self.assertLessEqual(sy, self.road + 14, "the half sticks down into the road")
            with self.subTest(half=layer["name"]):
                self.assertLessEqual(abs(half.get("rotation", 0)), 15, "the half stands on its end")


def placed(scene, name):
    return next(e for layer in scene["layers"] for key in layer["keyframes"] for e in key["elements"]
                if e.get("name") == name)


def back_art(scene):
    return next(e["art"] for layer in scene["layers"] if layer["name"] == "back" for key in layer["keyframes"]
                for e in key["elements"] if "art" in e)


class ExtraStreetVehiclesTest(unittest.TestCase):
    def test_level30s_police_car_stands_whole_inside_the_picture(self):
        """The police car at the bank's kerb (its tyres, dark discs, and the body over them) shows
        whole all through the level, inside the stage's left and right edges."""
        back = back_art(symbols_of("levels/extra.json")["Level30"])
        tyres = [primitive_box(p) for p in back if "circle" in p and p.get("fill") == "#1d1d22"]
        self.assertEqual(len(tyres), 2, "the police car's two tyres")
        body = [primitive_box(p) for p in back if "roundRect" in p and
                primitive_box(p)[0] < min(t[0] for t in tyres) and primitive_box(p)[2] > max(t[2] for t in tyres)]
        self.assertTrue(body, "the car's body over its tyres")
        for box in tyres + body:
            self.assertGreaterEqual(box[0], STAGE[0], "cut by the picture's left edge: %s" % (box,))
            self.assertLessEqual(box[2], STAGE[2], "cut by the picture's right edge: %s" % (box,))

    def test_level34s_car_drives_on_the_road_not_the_pavement(self):
        """The road is drawn where the car's bodies drive: each of its wheels (placed with the car)
        lies wholly on the asphalt, below the far pavement's kerb, not over the pavement."""
        extra, vehicles = symbols_of("levels/extra.json"), symbols_of("objects/vehicles.json")
        scene = extra["Level34"]
        back = back_art(scene)
        asphalt = min(primitive_box(p)[1] for p in back if "rect" in p and p.get("fill") == "#3b3b3b"
                      and p["rect"][2] >= STAGE[2])
        pavement = max(primitive_box(p)[3] for p in back if "rect" in p and p.get("fill") == "#555a62")
        car = placed(scene, "carBMWSideSC")
        wheels = [e for e in elements_of(vehicles[car["symbol"]]) if e.get("name", "").startswith("carBMWSideWheel")]
        self.assertEqual(len(wheels), 2)
        for wheel in wheels:
            tyre = max((p for e in elements_of(vehicles[wheel["symbol"]]) for p in e.get("art", []) if "circle" in p),
                       key=lambda p: p["circle"][2])
            x, y, r = tyre["circle"]
            top = car["y"] + wheel["y"] + y - r
            with self.subTest(wheel=wheel["name"]):
                self.assertGreaterEqual(top, asphalt, "the wheel's top (y %g) is over the road (from y %g)" % (top, asphalt))
                self.assertGreaterEqual(top, pavement, "the wheel's top (y %g) is over the pavement (to y %g)" % (top, pavement))


class Level34CraneTest(unittest.TestCase):
    def setUp(self):
        self.extra = symbols_of("levels/extra.json")
        self.scene = self.extra["Level34"]

    def test_the_container_hangs_from_the_hook_by_its_slings(self):
        """Lines drawn with the container (so they fall with it) run from its top to the lowest
        point of the hook's bowl, where the hook holds them."""
        container = placed(self.scene, "contPort")
        hook = placed(self.scene, "hookDestrL34")
        bowl = next(p for e in elements_of(self.extra[hook["symbol"]]) for p in e.get("art", [])
                    if "path" in p and "Q" in p["path"])
        low = max(quadratic_path_points(bowl["path"]), key=lambda q: q[1])
        held = (hook["x"] + low[0], hook["y"] + low[1])
        body = next(p["rect"] for p in elements_of(self.extra["containerPort"])[0]["art"] if "rect" in p)
        lines = [path_points(p["path"]) for p in elements_of(self.extra["containerPort"])[0]["art"]
                 if "path" in p and "fill" not in p]
        slings = [(a, b) for a, b in lines if abs(a[1] - body[1]) < 1]
        self.assertGreaterEqual(len(slings), 2, "slings from the container's top")
        for start, end in slings:
            top = (container["x"] + end[0], container["y"] + end[1])
            self.assertLess(math.dist(top, held), 4, "a sling ends in the hook's bowl")
        self.assertTrue(min(a[0] for a, _ in slings) < 0 < max(a[0] for a, _ in slings), "on both sides")

    def test_the_cranes_mast_stands_on_the_pavement(self):
        back = next(e["art"] for layer in self.scene["layers"] if layer["name"] == "back" for key in layer["keyframes"]
            for e in key["elements"] if "art" in e)
        yellow = [p["rect"] for p in back if "rect" in p and p.get("fill") == "#e3a21a"]
        mast = max(yellow, key=lambda r: r[3])
        self.assertGreater(mast[3], mast[2] * 5, "an upright mast")
        pavement = min(p["rect"][1] for p in back if "rect" in p and p.get("fill") == "#555a62")
        footing = [p["rect"] for p in back if "rect" in p and p["rect"][1] <= mast[1] + mast[3] + 0.5 and
                   p["rect"][1] + p["rect"][3] >= pavement - 0.5 and p["rect"][0] <= mast[0] and
                   p["rect"][0] + p["rect"][2] >= mast[0] + mast[2] and p["rect"][2] < 4 * mast[2]]
        self.assertTrue(mast[1] + mast[3] >= pavement - 0.5 or footing, "the mast reaches the pavement")


HANDLE, HEAD_LAMP = "#d5d8dc", "#fff3b0"   # a door handle's chrome and a head lamp's glass


class SideViewVehicleTest(unittest.TestCase):
    """Level 16's sports car and Level 17's transporter cab, drawn over their bodies' boxes, are
    vehicles with doors: a door handle on the body below its window, and a head lamp at the nose
    (the end it faces), not a plain slab of paint."""

    def drawings(self):
        level16 = symbols_of("levels/level16.json")["Level16"]
        car = next(e for layer in level16["layers"] for e in layer["keyframes"][0]["elements"]
                   if e.get("name") == "carTestaFrontImg")
        cab = symbols_of("levels/level17.json")["Tamsel2CS6_fla::carAvtovoz_910"]["elements"][0]
        # (what, its art, the body's box (left, top, right, bottom), the window's foot, the nose's x)
        return [("level 16's car", car["art"], (288, 242, 472, 282), 246, 472),
                ("level 17's cab", cab["art"], (2, 168, 60, 242), 204, 2)]

    def test_a_door_handle_below_the_window_and_a_head_lamp_at_the_nose(self):
        for what, art, (left, top, right, bottom), sill, nose in self.drawings():
            with self.subTest(what):
                def boxes(colour):
                    return [primitive_box(p) or polygon_box(p) for p in art if str(p.get("fill", "")).lower() == colour]
                handles = [b for b in boxes(HANDLE) if left < b[0] and b[2] < right and sill < b[1] and b[3] < bottom]
                self.assertTrue(handles, "a door handle on the body below the window")
                lamps = [b for b in boxes(HEAD_LAMP) if b and min(abs(b[0] - nose), abs(b[2] - nose)) < 12]
                self.assertTrue(lamps, "a head lamp at the nose")


class Level20FloorTest(unittest.TestCase):
    def test_what_lies_on_man_ones_floor_sinks_behind_the_sill(self):
        """Man 1's ragdoll comes to rest on his room's floor (the sill's line, seen from the
        street), where a body standing on its end reaches past the floor by its width's half and
        its outline: the art drawn over him covers the strip below the floor as deep as that,
        across his room, so nothing of him is drawn over the sill."""
        scene = symbols_of("levels/level20.json")["Level20"]
        rig = json.loads((shared.ROOT / shared.RIG_SOURCES / "miss20MC1.json").read_text())
        bones = [rig["skeleton"]["root"]] + rig["skeleton"]["bones"]
        reach = max(bone["width"] for bone in bones) / 2 + 1
        floor = placed(scene, "__id331_")   # his floor, a 20 x 20 static box scaled
        left, right = floor["x"] - 10 * floor["scaleX"], floor["x"] + 10 * floor["scaleX"]
        top = floor["y"] - 10 * floor["scaleY"]
        names = [layer["name"] for layer in scene["layers"]]
        over = [b for layer in scene["layers"][names.index("men") + 1:] for key in layer["keyframes"]
                for e in key["elements"] if "art" in e for b in map(primitive_box, e["art"]) if b]
        for i in range(21):
            for j in range(5):
                x, y = left + (right - left) * i / 20, top + 0.01 + (reach - 0.02) * j / 4
                with self.subTest(x=round(x, 1), y=round(y, 1)):
                    self.assertTrue(any(b[0] <= x <= b[2] and b[1] <= y <= b[3] for b in over),
                                    "a body on the floor shows over the sill here")


class Level31HangingManTest(unittest.TestCase):
    def test_his_raised_arms_show_beside_his_head(self):
        """The man hanging by his hands from the rope, alive and shot: each arm (a stroke of his
        shirt's colour as wide as an arm) is drawn over his torso, and its elbow stands clear of
        his head's outline by more than the arm's half width, so the arms show coming up past
        his head to the fists on the rope rather than hidden behind him."""
        from contentgen.art import figures
        from contentgen.levels import extra
        shirt, build = extra.L31_MAN_LOOK["shirt"], figures.Build()
        symbols = symbols_of("levels/extra.json")
        for name in ("extraHangingMan", "extraHangingManDead"):
            with self.subTest(symbol=name):
                prims = [p for e in elements_of(symbols[name]) for p in e.get("art", [])]
                strokes = [(i, p) for i, p in enumerate(prims) if isinstance(p.get("stroke"), dict) and
                           p["stroke"]["color"] == shirt and "path" in p]
                torso = max(i for i, p in strokes if p["stroke"]["width"] == build.torso)
                arms = [(i, path_points(p["path"])) for i, p in strokes if p["stroke"]["width"] == build.arm]
                self.assertEqual(len(arms), 2, "two upper arms")
                ring = max((p["circle"] for p in prims if "circle" in p and p.get("fill") == extra.L31_MAN_LOOK["person"].skin),
                           key=lambda c: c[2])   # the head: the largest disc of his skin
                for i, (shoulder, elbow) in arms:
                    self.assertGreater(i, torso, "the arm is drawn over the torso")
                    clear = math.dist(elbow, ring[:2]) - ring[2]
                    self.assertGreater(clear, build.arm / 2, "the elbow stands %.1f px off the head" % clear)


class Level17DoorTest(unittest.TestCase):
    def test_the_open_door_hangs_on_its_hinges_at_the_joint(self):
        """The minivan's open door (the body and its picture while it swings) is drawn hinged:
        its skin has its edge on the door's joint, with the hinges drawn on that edge, and not a
        flat slab standing off the body."""
        level = symbols_of("levels/level17.json")
        vehicles = symbols_of("objects/vehicles.json")
        rig = level["Tamsel2CS6_fla::carChryslerVoyagScrollChild_914"]
        joint = next(e for e in elements_of(rig) if e.get("name") == "__id973_")
        body = next(e for e in elements_of(rig) if e.get("name") == "carChryslerDoor")
        picture = level["Tamsel2CS6_fla::chryslerDoorAnimMC_33"]
        swung = [(e["art"], e) for e in elements_of(picture)
                 if "art" in e and round(e.get("x", 0)) != -62]
        self.assertTrue(swung, "the picture swings the door open")
        drawn = [(next(e["art"] for e in elements_of(vehicles["carChryslerVoyagDoor"]) if "art" in e), body)] + swung
        for art, at in drawn:
            with self.subTest(at=at.get("x")):
                sx = at.get("scaleX", 1)
                skin = art[0].get("polygon")
                self.assertIsNotNone(skin, "the skin drawn turned on its hinges, not a flat slab")
                xs = [at.get("x", 0) + sx * x for x in skin[0::2]]
                self.assertLess(min(abs(x - joint["x"]) for x in xs), 0.6, "the skin's edge on the joint")
                hinges = [p for p in art if "roundRect" in p and abs(at.get("x", 0) + sx * (p["roundRect"][0] + p["roundRect"][2] / 2)
                                                                    - joint["x"]) < 1.5]
                self.assertEqual(len(hinges), 2, "two hinges on that edge")

    def test_level14s_door_is_the_cars_panel_hinged_at_its_joint(self):
        """Level 14's car door wears the hull's paint (not a slab of another blue in front of it)
        and its two hinges lie on its joint."""
        scene = symbols_of("levels/level14.json")
        hull = next(e["art"][0] for e in elements_of(symbols_of("objects/vehicles.json")["carSubaruImprezaBody"]) if "art" in e)
        door_art = next(e["art"] for e in elements_of(scene["doorDMCMirror"]) if "art" in e)
        placed_door = [e for layer in scene["Level14"]["layers"] for k in layer["keyframes"] for e in k["elements"]
                       if e.get("name") in ("dmcDoorBodyTwo", "__id369_")]
        self.assertEqual(door_art[0]["fill"], hull["fill"], "the hull's paint")
        door, joint = (next(e for e in placed_door if e["name"] == n) for n in ("dmcDoorBodyTwo", "__id369_"))
        hinges = [p for p in door_art if "roundRect" in p and
                  abs(door["x"] + p["roundRect"][0] + p["roundRect"][2] / 2 - joint["x"]) < 1]
        self.assertEqual(len(hinges), 2, "two hinges on the joint")


class RaisedPhoneHandsTest(unittest.TestCase):
    """The player's own hands on the raised phone, wherever a level places it: each forearm in its
    sleeve runs on out of the picture, so no wrist ends in a cut in mid-screen."""
    CARRIED = "Tamsel2CS6_fla::cellphoneGraphicMC_730"
    SLEEVE = "#34495e"
    RAISED = 28

    def setUp(self):
        self.symbols = {}
        for name in ["panels/cellphone.json"] + sorted("levels/" + f.name for f in (PACKAGE / "levels").glob("*.json")):
            self.symbols.update(symbols_of(name))

    def placements(self):
        """(level, placed element) of every carried phone's slide a level places."""
        for level, symbol in self.symbols.items():
            for e in elements_of(symbol) if isinstance(symbol, dict) and ("elements" in symbol or "layers" in symbol) else []:
                slide = self.symbols.get(e.get("symbol"))
                if slide and self.CARRIED in (e["symbol"], slide.get("base")):
                    yield level, e

    def test_every_sleeve_of_the_raised_phones_hands_leaves_the_stage(self):
        places = list(self.placements())
        self.assertTrue(places, "no level places the carried phone")
        for level, placement in places:
            with self.subTest(level=level):
                slide = self.symbols[placement["symbol"]]
                raised = [e for layer in slide["layers"] for key in layer["keyframes"] if key["frame"] == self.RAISED
                          for e in key["elements"]]
                self.assertTrue(raised, "the slide has a raised keyframe")
                outer = shared.placed_within((1, 0, 0, 1, 0, 0), placement)
                sleeves = [[transformed(m, point) for point in path_points(p["path"])]
                           for element in raised for art, m in nested_art(self.symbols, element, outer)
                           for p in art["art"] if "path" in p and stroke_colour(p) == self.SLEEVE]
                self.assertTrue(sleeves, "the hands' forearms are in their sleeves")
                for sleeve in sleeves:
                    left, top, right, bottom = STAGE
                    self.assertTrue(any(not (left < x < right and top < y < bottom) for x, y in sleeve),
                                    "a sleeve ending in the picture, at %s" % sleeve)


def drawn_extent(prims):
    """(left, top, right, bottom) the primitives cover: boxes, and paths widened by half their stroke."""
    boxes = [b for b in map(primitive_box, prims) if b]
    for p in prims:
        if "path" in p and isinstance(p.get("stroke"), dict):
            half = p["stroke"]["width"] / 2
            points = path_points(p["path"])
            boxes.append((min(x for x, _ in points) - half, min(y for _, y in points) - half,
                          max(x for x, _ in points) + half, max(y for _, y in points) + half))
    return tuple(f(b[k] for b in boxes) for k, f in enumerate((min, min, max, max)))


class CoinTableHandTest(unittest.TestCase):
    """The player's hand at the coin table, drawn by the figure kit: a fist about as long as the
    forefinger it points, and the finger taken hold of where the recorded flicks take it."""
    SKIN = "#e8b48f"
    # What the flicks take hold of, in the finger's own frame: a pointer hits fills, not strokes.
    HOLD = (-30, -4, 30, 4)

    def setUp(self):
        casinos = symbols_of("levels/casinos.json")
        self.finger = [p for e in casinos["fingerCasinoBody"]["elements"] for p in e.get("art", [])]
        room = elements_of(casinos["Level23"])[0]["art"]
        self.hand = [p for p in room if stroke_colour(p) == self.SKIN or str(p.get("fill", "")).lower() == self.SKIN]

    def drawn_finger(self):
        """The finger's skin strokes: the kit's limb from the knuckle to the tip."""
        strokes = [p for p in self.finger if "path" in p and stroke_colour(p) == self.SKIN]
        self.assertTrue(strokes, "the finger is drawn by the kit")
        return strokes

    def test_the_finger_is_taken_hold_of_along_its_whole_length_and_no_further(self):
        fills = [primitive_box(p) for p in self.finger if "fill" in p and primitive_box(p)]
        self.assertTrue(fills, "a fill a pointer can take hold of")
        hold = tuple(f(b[k] for b in fills) for k, f in enumerate((min, min, max, max)))
        self.assertEqual(hold, self.HOLD)
        for stroke in self.drawn_finger():
            (x0, y0), (x1, y1) = path_points(stroke["path"])[:2]
            for t in (0, 0.25, 0.5, 0.75, 1):
                x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
                self.assertTrue(any(b[0] <= x <= b[2] and b[1] <= y <= b[3] for b in fills),
                                "the drawn finger at (%g, %g) is not taken hold of" % (x, y))

    def test_the_fist_is_about_as_long_as_the_finger_it_points(self):
        finger = drawn_extent(self.finger)
        self.assertTrue(self.hand, "the hand's skin")
        left, _, right, _ = drawn_extent(self.hand)
        self.assertGreaterEqual(right - left, 0.8 * (finger[2] - finger[0]),
                                "a fist of %.0f px behind a finger of %.0f px" % (right - left, finger[2] - finger[0]))


class Level4StreetTest(unittest.TestCase):
    """Level 4's cars drive on the road: the asphalt is drawn behind their wheels, where the road
    bodies' top carries them, and the pavement strip lies above, at the buildings' feet."""
    WHEEL_HEIGHT = 12   # how far above the road bodies' top the wheels' rims stand, at least

    def setUp(self):
        level = symbols_of("levels/level4.json")["Level4"]
        self.art = [p for e in elements_of(level)[:2] for p in e.get("art", [])]
        road = next(e for e in elements_of(level) if e.get("name") == "__id101_")
        self.road_top = road["y"] - 10 * road["scaleY"]

    def drawn_at(self, x, y):
        """The fill of the last drawn box that covers (x, y)."""
        fills = [p["fill"] for p in self.art if "fill" in p and primitive_box(p) and
                 primitive_box(p)[0] <= x <= primitive_box(p)[2] and primitive_box(p)[1] <= y <= primitive_box(p)[3]]
        return fills[-1] if fills else None

    def test_the_cars_wheels_stand_on_the_asphalt_not_the_pavement(self):
        for x in range(100, 480, 40):
            asphalt = self.drawn_at(x, self.road_top + 12)
            with self.subTest(x=x):
                kerbside = {y: self.drawn_at(x, y) for y in range(int(self.road_top) - self.WHEEL_HEIGHT, int(self.road_top))
                            if self.drawn_at(x, y) != asphalt}
                self.assertFalse(kerbside, "pavement under a car's wheels, not the road's %s" % asphalt)


class Level7StretchPiecesTest(unittest.TestCase):
    def test_the_pieces_between_his_parts_wear_his_clothes_behind_them(self):
        """The pieces Level 7 stretches between the captive's joints fill the gaps a pull opens:
        each wears the clothes of the part it bridges, with the kit's outline along its sides,
        and lies behind his bodies, so whole he is the kit's figure and not flat slabs over it."""
        level = symbols_of("levels/level7.json")
        layers = level["Level7"]["layers"]
        where = {e.get("name"): (i, e) for i, layer in enumerate(layers) for k in layer["keyframes"] for e in k["elements"]}
        clothes = lambda body: next(p["fill"] for e in elements_of(level[where[body][1]["symbol"]]) if "art" in e
                                    for p in e["art"] if "rect" in p)
        for piece, bridged in (("bPartSpriteMC", "bodyT"), ("bBPartSpriteMC", "bodyB"), ("fPartSpriteMC", "footB1")):
            with self.subTest(piece=piece):
                layer, placed_piece = where[piece]
                fills = [p["fill"] for e in elements_of(level[placed_piece["symbol"]]) if "art" in e for p in e["art"]]
                self.assertIn(clothes(bridged), fills, "the clothes of %s" % bridged)
                self.assertEqual(fills[0], "#1b1b22", "the kit's outline under them")
                for body in ("bodyT", "bodyB", "footB1", "headLev7"):
                    self.assertLess(layer, where[body][0], "behind %s" % body)


class Level7BeardTest(unittest.TestCase):
    def test_hugo_steins_beard_shows_under_his_mouth_living_and_dead(self):
        """Hugo Stein's photo shows a beard along his jaw under his mouth: his head in Level 7
        wears it so, his hair's colour round the chin, the mouth (smiling, or the dead face's
        slack one) clear of it, not a dark hood that hides his mouth."""
        from contentgen.art import people
        look = people.person("Hugo Stein")
        head = symbols_of("levels/level7.json")["level7Body_headLev7"]
        for face in ("face", "faceDead"):
            with self.subTest(face=face):
                art = next(e["art"] for e in head["elements"] if e.get("name") == face)
                beards = [quadratic_path_points(p["path"]) for p in art
                          if p.get("fill") == look.hair and "path" in p
                          and min(y for _, y in quadratic_path_points(p["path"])) > -1]
                self.assertEqual(len(beards), 1, "one beard round the chin")
                beard = [c for point in beards[0] for c in point]
                mouth = [p for p in art if p.get("stroke", {}).get("color") == "#7a3b2e" or p.get("fill") == "#4a1a1a"]
                self.assertEqual(len(mouth), 1, "one mouth")
                points = (quadratic_path_points(mouth[0]["path"]) if "path" in mouth[0] else
                          [(mouth[0]["ellipse"][0] + mouth[0]["ellipse"][2] * fx, mouth[0]["ellipse"][1] + mouth[0]["ellipse"][3] * fy)
                           for fx, fy in ((0.5, 0.5), (0.5, 1), (0, 0.5), (1, 0.5))])
                covered = [pt for pt in points if inside_polygon(pt, beard)]
                self.assertFalse(covered, "the beard covers the mouth at %s" % covered[:3])
                self.assertGreater(max(y for _, y in beards[0]), max(y for _, y in points), "the beard below the mouth")


def luminance(colour):
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return 0.299 * r + 0.587 * g + 0.114 * b


class SideOnFarLegTest(unittest.TestCase):
    def test_each_man_lying_side_on_shows_his_far_leg_darker_above_the_near_one(self):
        """Hugo Stein (Level 7), Rick Cole (Level 10) and Ray Osgood (Level 17) lie side-on: the
        far leg is drawn in a darker shade than the near one, and above it (its knee, as his rig
        or level lays it, higher on the screen), so two legs read and not one tube."""
        from contentgen import shared as gen
        from contentgen.levels.level10 import bone_places
        level7, looks = symbols_of("levels/level7.json"), symbols_of("figures/rig_looks.json")
        base = lambda symbol: next(p["fill"] for e in elements_of(level7[symbol]) if "art" in e for p in e["art"] if "rect" in p)
        strokes = lambda element: [p["stroke"]["color"] for p in element["art"] if isinstance(p.get("stroke"), dict)]
        placed7 = {e.get("name"): e for layer in level7["Level7"]["layers"] for k in layer["keyframes"] for e in k["elements"]}
        knee7 = lambda thigh: placed7[thigh]["y"] + math.sin(math.radians(placed7[thigh].get("rotation", 0))) * \
            placed7[thigh]["scaleX"] * 10
        rick = looks["captive10Look_footB1"]["elements"]
        ray = gen.read_json(gen.ROOT, gen.RIG_SOURCES + "/miss17MainMC.json")
        places = bone_places(ray)
        ray_knee = lambda thigh: places[thigh][0][1] + math.sin(math.radians(places[thigh][1])) * 22
        twin_y = lambda e: sum(y for _, y in path_points(e["art"][-1]["path"])) / 2
        rows = [
            ("Hugo Stein", base("level7Body_footB1"), base("level7Body_footB2L7"), knee7("footB1") - knee7("footB2L7")),
            # his rig's thigh points left (180 degrees): up the screen is +y in its frame
            ("Rick Cole", strokes(rick[-1])[-1], strokes(rick[0])[-1], twin_y(rick[0]) - twin_y(rick[-1])),
            ("Ray Osgood", strokes(looks["miss17Look_footB1"]["elements"][0])[-1],
             strokes(looks["miss17Look_footB2"]["elements"][0])[-1], ray_knee("footB1") - ray_knee("footB2")),
        ]
        for name, near, far, higher in rows:
            with self.subTest(man=name):
                self.assertLess(luminance(far), 0.85 * luminance(near), "far %s, near %s" % (far, near))
                self.assertGreaterEqual(higher, 1.5, "the far knee stands %.1f px above the near one" % higher)


def layer_of(scene, name):
    """The index of the layer of a scene symbol that places the element `name`."""
    for index, layer in enumerate(scene["layers"]):
        if any(e.get("name") == name for key in layer["keyframes"] for e in key["elements"]):
            return index
    raise KeyError(name)


class Level9TornHalvesTest(unittest.TestCase):
    def test_each_half_is_the_kits_torso_under_its_limbs(self):
        """Torn apart, the captive's halves are the figure kit's torso (round-ended strokes over a
        wider ink outline, no hard-cornered fill) and lie under the arm, leg and head each keeps,
        so a limb the ropes fold over a half stays in sight."""
        level = symbols_of("levels/level9.json")
        scene = level["Level9"]
        for half, limbs in (("bellyPart1", ("armB1L9", "armT1L9", "footT1L9", "headLev9")),
                            ("bellyPart2", ("armB2", "armT2", "footT2"))):
            with self.subTest(half=half):
                placed = next(e for e in elements_of(scene) if e.get("name") == half)
                art = [p for e in elements_of(level[placed["symbol"]]) for p in e.get("art", [])]
                self.assertFalse([p for p in art if "rect" in p or "roundRect" in p], "no box in the half")
                strokes = [p["stroke"] for p in art if "path" in p and isinstance(p.get("stroke"), dict)]
                outline = max((s["width"] for s in strokes if s["color"] == shared.INK), default=0)
                body = max((s["width"] for s in strokes if s["color"] != shared.INK), default=0)
                self.assertGreater(body, 8, "the half's torso is a stroke as wide as half the man")
                self.assertGreater(outline, body, "its ink outline is wider than the torso it rims")
                for limb in limbs:
                    self.assertLess(layer_of(scene, half), layer_of(scene, limb), "%s drawn over %s" % (limb, half))


def opaque_rects_over(scene, layer_index):
    """(left, top, right, bottom) of every opaque rect drawn by the scene's layers above
    `layer_index`."""
    boxes = []
    for layer in scene["layers"][layer_index + 1:]:
        for element in (e for key in layer["keyframes"] for e in key["elements"]):
            dx, dy = element.get("x", 0), element.get("y", 0)
            for p in element.get("art", []):
                fill = p.get("fill")
                opaque = isinstance(fill, str) or (isinstance(fill, dict) and fill.get("alpha", 1) >= 1)
                if "rect" in p and opaque:
                    x, y, w, h = p["rect"]
                    boxes.append((dx + x, dy + y, dx + x + w, dy + y + h))
    return boxes


class FrontHidesLowerBodyTest(unittest.TestCase):
    def test_a_torso_rig_ends_behind_what_it_stands_at(self):
        """A man drawn by a torso rig with no legs (Level 5's balcony bystander, Level 20's men at
        windows 1 and 2) stands behind his rail or sill: the round end of his torso, below the
        floor or sill, is covered by an opaque front drawn over him."""
        rows = [("levels/level5.json", "Level5", "animMan2", "miss01Extra"),
                ("levels/level20.json", "Level20", "animMan2MC", "miss20MC2"),
                ("levels/level20.json", "Level20", "animMan3MC", "miss20MC3")]
        for document, name, man, rig in rows:
            with self.subTest(man=man, level=name):
                scene = symbols_of(document)[name]
                placed = next(e for e in elements_of(scene) if e.get("name") == man)
                root = json.loads((shared.ROOT / "tools/rigs" / (rig + ".json")).read_text())["skeleton"]["root"]
                self.assertEqual(root["angle"], -90, "the rig's torso stands up from its start")
                half = root["width"] / 2
                x, y = placed["x"] + root["start"][0], placed["y"] + root["start"][1]
                fronts = opaque_rects_over(scene, layer_of(scene, man))
                for point in ((x, y + half + 0.5), (x - half * 0.7, y + half * 0.7), (x + half * 0.7, y + half * 0.7)):
                    self.assertTrue(any(l <= point[0] <= r and t <= point[1] <= b for l, t, r, b in fronts),
                                    "(%.1f, %.1f) of his torso shows in front" % point)


class CrushedSideCarTopTest(unittest.TestCase):
    def test_the_crushed_top_runs_along_the_hull_box_it_rests_on(self):
        """Whatever lands on the crushed car rests on its hull's box: across the box's length
        (bar the rounded ends) the wreck's drawn top lies on the box's top, a dent below it at most,
        so a load on the wreck is drawn on it rather than over a gap behind it."""
        cars = symbols_of("objects/vehicles.json")
        box = next(e for e in elements_of(cars["carBMWSideBody"]) if e.get("symbol") == "boxDyn")
        half_width, box_top = 10 * box["scaleX"], -10 * box["scaleY"]
        paint = next(p for e in elements_of(cars["carBMWSideFull"]) for p in e.get("art", []))["fill"]
        hull = next(p for e in elements_of(cars["carBMWSideWreck"]) for p in e.get("art", [])
                    if "polygon" in p and p.get("fill") == paint)
        xs, ys = hull["polygon"][0::2], hull["polygon"][1::2]
        edges = list(zip(zip(xs, ys), zip(xs[1:] + xs[:1], ys[1:] + ys[:1])))

        def top_at(x):
            return min(y0 + (y1 - y0) * (x - x0) / (x1 - x0) for (x0, y0), (x1, y1) in edges
                       if x0 != x1 and min(x0, x1) <= x <= max(x0, x1))

        for x in range(round(-half_width) + 12, round(half_width) - 11, 3):
            with self.subTest(x=x):
                self.assertGreaterEqual(top_at(x), box_top - 0.5, "not above the box")
                self.assertLessEqual(top_at(x), box_top + 3, "the top at x %d (y %.1f) is on the box's top (y %g)"
                                     % (x, top_at(x), box_top))


class BlownStreetCarHubsTest(unittest.TestCase):
    def test_a_blown_car_shows_a_hub_in_each_arch_under_its_wheel(self):
        """A blast tears a wheel off a street car: its wreck picture draws a brake disc on each
        axle, inside that wheel's tyre, so the arch that lost its wheel shows the hub it came off
        and a wheel still on its axle covers its own."""
        cars = symbols_of("objects/street_cars.json")
        for assembly in ("carAudiScrollChild", "carBuickScrollChild", "carDodgeScrollChild"):
            elements = elements_of(cars[assembly])
            hull = cars[elements[0]["symbol"]]
            wreck = cars[next(e["symbol"] for e in elements_of(hull) if e.get("name") == "explosImg")]
            discs = [p["circle"] for e in elements_of(wreck) for p in e.get("art", []) if "circle" in p]
            wheels = [e for e in elements[1:] if e["symbol"] != "Joint1"]
            self.assertEqual(len(wheels), 2, assembly)
            for wheel in wheels:
                tyre = max((p["circle"] for e in elements_of(cars[wheel["symbol"]]) for p in e.get("art", [])
                            if "circle" in p), key=lambda c: c[2])
                with self.subTest(car=assembly, axle=wheel["name"]):
                    on_axle = [c for c in discs if math.hypot(c[0] - wheel["x"], c[1] - wheel["y"]) < 0.5]
                    self.assertTrue(on_axle, "a hub on the axle at (%g, %g)" % (wheel["x"], wheel["y"]))
                    self.assertLess(max(c[2] for c in on_axle), tyre[2], "inside the tyre")


class Level19RiderArmsTest(unittest.TestCase):
    def test_both_arms_run_from_under_the_beard_to_the_grips(self):
        """The rider's two fists close on the bar's grips, and each arm leaves his torso below the
        shoulder line, under the neck: an arm's top rising to the neck's foot reads as a fist at
        his chin."""
        from contentgen.levels import level17_level19 as level19
        body, build, (dx, dy) = level19.riding_pose()
        points = body.points
        grip = (level19.GRIP[0] - dx, level19.GRIP[1] - dy)
        cap = build.arm / 2
        for arm, reach in (("L", level19.far_grip(grip)), ("R", (grip[0] - 1, grip[1] + 1))):
            with self.subTest(arm=arm):
                hand = points["hand" + arm]
                self.assertLess(math.dist(hand, reach), 1.5, "the fist %s on its grip %s" % (hand, reach))
                below = points["shoulder" + arm][1] - cap - points["neck"][1]
                self.assertGreaterEqual(below, 2, "the arm's top %.1f px under the shoulder line" % below)

if __name__ == "__main__":
    unittest.main()
