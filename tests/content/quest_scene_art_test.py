"""The pictures of the quest and sniper scenes of Levels 2, 7 and 8 drawn where their bodies and
joints are, read from the package: Level 2's branch filling the box its body is measured from,
tapering to its leaves; Level 7's captive's fist closed on his rope's end; Level 8's crane arms
pinned where their joints turn, the sedan's doors on its body, and the guard's light coming from
the torch in his hand.

Run by CTest with PYTHONPATH naming tools/; MARKSMAN_CONTENT may name another package."""

import json
import math
import os
import pathlib
import re
import unittest

from contentgen import shared

PACKAGE = pathlib.Path(os.environ.get("MARKSMAN_CONTENT", shared.ROOT / shared.CONTENT))


def package_symbols():
    """Every symbol of the package by name."""
    symbols = {}
    for path in sorted(PACKAGE.rglob("*.json")):
        document = json.loads(path.read_text())
        if isinstance(document, dict):
            symbols.update(document.get("symbols", {}))
    return symbols


SYMBOLS = package_symbols()


def elements_of(symbol, frame=1):
    """The elements a symbol shows at `frame` (its still elements, or each layer's keyframe)."""
    if "elements" in symbol:
        return symbol["elements"]
    shown = []
    for layer in symbol["layers"]:
        keys = [k for k in layer["keyframes"] if k["frame"] <= frame]
        if keys:
            shown += keys[-1]["elements"]
    return shown


def art_of(symbol):
    return [p for e in elements_of(symbol) for p in e.get("art", [])]


def placed(name, level):
    for element in elements_of(SYMBOLS[level]):
        if element.get("name") == name:
            return element
    raise KeyError(name)


def transform(element, point):
    """A point of a placed child's frame in its parent's: scaled, turned, then moved."""
    x, y = point[0] * element.get("scaleX", 1), point[1] * element.get("scaleY", 1)
    a = math.radians(element.get("rotation", 0))
    return (element.get("x", 0) + x * math.cos(a) - y * math.sin(a),
            element.get("y", 0) + x * math.sin(a) + y * math.cos(a))


def path_points(path):
    values = [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", path)]
    return list(zip(values[0::2], values[1::2]))


def outline_points(p):
    """The points of a fill's outline: a polygon's, a rect's or an ellipse's corners."""
    if "polygon" in p:
        return list(zip(p["polygon"][0::2], p["polygon"][1::2]))
    for kind in ("rect", "roundRect", "ellipse"):
        if kind in p:
            x, y, w, h = p[kind][:4]
            return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
    if "circle" in p:
        x, y, r = p["circle"]
        return [(x - r, y - r), (x + r, y + r)]
    return []


def extent_at(points, x):
    """The vertical span (top, bottom) of a closed outline along the vertical line at x."""
    ys = []
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        if x0 != x1 and min(x0, x1) <= x <= max(x0, x1):
            ys.append(y0 + (y1 - y0) * (x - x0) / (x1 - x0))
    return (min(ys), max(ys)) if ys else None


def inside(points, p):
    x, y = p
    crossings = 0
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (x1 - x0) * (y - y0) / (y1 - y0):
            crossings += 1
    return crossings % 2 == 1


def midpoint(a, b):
    return (a[0] + b[0]) / 2, (a[1] + b[1]) / 2


def is_green(colour):
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return g > r and g > b


class Level2BranchTest(unittest.TestCase):
    """The branch's body is the box of its picture's fills; a shot cuts it where the picture is hit."""

    def fills(self, name):
        return [p for p in art_of(SYMBOLS[name]) if "fill" in p]

    def test_the_picture_fills_the_branchs_box_and_its_cut_pieces_wear_it(self):
        points = [q for p in self.fills("boxBranchTree") for q in outline_points(p)]
        box = (min(x for x, _ in points), min(y for _, y in points), max(x for x, _ in points), max(y for _, y in points))
        self.assertEqual(box, (-180, -8, 180, 8), "the body would change its size")
        self.assertEqual(art_of(SYMBOLS["TextureTree"]), art_of(SYMBOLS["boxBranchTree"]))

    def test_the_bough_tapers_from_the_trunk_to_leaves_at_its_tip(self):
        fills = self.fills("boxBranchTree")
        bark = [outline_points(p) for p in fills if not is_green(p["fill"]) and ("polygon" in p or "rect" in p)]

        def thickness(x):
            spans = [s for s in (extent_at(o, x) for o in bark) if s]
            return max(b for _, b in spans) - min(t for t, _ in spans)

        self.assertGreater(thickness(-150), 2 * thickness(150), "a plank of one thickness")
        leaves = [o for o in (outline_points(p) for p in fills if is_green(p["fill"])) if min(x for x, _ in o) > 120]
        self.assertTrue(leaves, "no leaves at the tip")
        # The tip's shot (Level 2's test cuts at x 428, 178 from the branch's centre) lands on a leaf.
        self.assertTrue(any(inside(o, (178, 0)) for o in leaves))


class Level7RopeHandTest(unittest.TestCase):
    def test_the_captives_fist_closes_on_his_ropes_end(self):
        arm = placed("armT1", "Level7")
        fist = next(e for e in elements_of(SYMBOLS[arm["symbol"]]) if e.get("name") == "hand")
        ends = path_points(fist["art"][0]["path"])
        at = transform(arm, transform(fist, midpoint(ends[0], ends[-1])))
        rope_end = placed("jRopeMan", "Level7")
        self.assertLess(math.dist(at, (rope_end["x"], rope_end["y"])), 1.0, at)


class Level8CraneTest(unittest.TestCase):
    ARMS = {"scrapHand1": ("jScrapCar1", "jScrapCar2"), "scrapHand2": ("jScrapCar2", "ancJoint")}

    def test_each_arm_is_drawn_pinned_where_its_joints_turn(self):
        for arm_name, joints in self.ARMS.items():
            arm = placed(arm_name, "Level8")
            pins = [transform(arm, p["circle"][:2]) for p in art_of(SYMBOLS[arm["symbol"]])
                    if "circle" in p and p["circle"][2] >= 2]
            for joint_name in joints:
                joint = placed(joint_name, "Level8")
                with self.subTest(arm=arm_name, joint=joint_name):
                    self.assertTrue(any(math.dist(p, (joint["x"], joint["y"])) < 0.5 for p in pins), pins)

    def test_the_sedans_doors_have_handles_ahead_of_and_behind_the_pillar(self):
        art = art_of(SYMBOLS["carBMW330"])
        hull = outline_points(art[0])
        windows = [outline_points(p) for p in art if "polygon" in p and p["fill"] == art[1]["fill"]]
        sill = max(y for w in windows for _, y in w)
        pillar = (max(x for x, _ in windows[0]) + min(x for x, _ in windows[1])) / 2
        handles = [outline_points(p) for p in art if "roundRect" in p]
        centres = [(sum(x for x, _ in h) / 4, sum(y for _, y in h) / 4) for h in handles]
        for c in centres:
            self.assertTrue(inside(hull, c) and c[1] > sill, c)
        self.assertTrue(any(c[0] < pillar for c in centres) and any(c[0] > pillar for c in centres), centres)


class Level8TorchTest(unittest.TestCase):
    def test_the_light_cone_starts_at_the_torch_in_the_guards_hand(self):
        cone = [outline_points(p) for p in art_of(SYMBOLS["miss8SeeAreaImg"])
                if "polygon" in p and p["fill"]["alpha"] < 0.5]
        watch = SYMBOLS["miss8Watch"]
        for frame in (1, 60, 120):
            shown = {e.get("name"): e for e in elements_of(watch, frame)}
            with self.subTest(frame=frame):
                self.assertIn("torch", shown, "no torch in his hand")
                torch = shown["torch"]
                # the lens: the middle of the torch's front edge; the cone's apex: of its rear edge
                front = sorted((transform(torch, q) for p in art_of(SYMBOLS[torch["symbol"]]) for q in outline_points(p)),
                               key=lambda q: -q[0])[:2]
                lens = midpoint(*front)
                for outline in cone:
                    apex = midpoint(*sorted(outline)[:2])
                    self.assertLess(math.dist(apex, lens), 3, (apex, lens))
                head = shown["head"] if "head" in shown else None
                if head:
                    self.assertGreater(math.dist(lens, (head["x"], head["y"])), 20)


if __name__ == "__main__":
    unittest.main()
