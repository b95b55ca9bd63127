"""Every rig is drawn as a person: its head shows a face and hair or a hat, each forearm ends in
a hand and each leg in a shoe, drawn and as a ragdoll; and the art that dresses a ragdoll's body
stays inside the body's rectangle, so no body changes its size. The parts are where a body has
them: a hand's centre at the far end of its forearm, a shoe's at the far end of the leg, and a
head's crown pointing away from its neck, however the figure lies.

A forearm is the bone that hangs on an arm, an arm a bone that hangs on the upper half of the bone
the head sits on; a leg hangs on the lower half of the torso and ends in its last bone. A hand and
a shoe are elements named "hand" and "shoe" in a part's art.

Run by CTest with PYTHONPATH naming tools/."""

import math
import pathlib
import re
import unittest

from contentgen import shared
from contentgen.art import figures
from contentgen.rigs import level20_men

SOURCES = sorted((shared.ROOT / shared.RIG_SOURCES).glob("*.json"))
# The rigs whose person wears a tie, and the frames of the drawing he stands in: Level 20's man
# walking to his lit window, talking on his phone in it and turning away, until he runs.
TIE_IN_VIEW = {"miss20MC1": level20_men.STANDING}
# Drawings whose hands hold on to a part of the figure's own body from a frame on: Level 15's man
# at the bushes, his hands at his fly once he has raised them.
HANDS_ON = {"miss15Main": ("Tamsel2CS6_fla::mainAnimLev15_52", "bodyB", 16)}


def package():
    symbols = {}
    for path in list((shared.ROOT / "content/rigs").glob("*.json")) + list((shared.ROOT / "content/figures").glob("*.json")):
        symbols.update(shared.read_json(shared.ROOT, path.relative_to(shared.ROOT))["symbols"])
    return symbols


def elements(symbols, name, matrix=(1, 0, 0, 1, 0, 0)):
    """(element, matrix to the symbol's frame) of a symbol and of the symbols it places, nested."""
    for element in symbols[name].get("elements", []):
        yield element, compose(matrix, element) if "art" in element else matrix
        if "symbol" in element and element["symbol"] in symbols:
            yield from elements(symbols, element["symbol"], compose(matrix, element))


compose = shared.placed_within  # (outer, element)


def points(prim):
    """The corner points of a primitive's geometry (strokes without their width)."""
    for key in ("rect", "roundRect", "ellipse"):
        if key in prim:
            x, y, w, h = prim[key][:4]
            return [(x, y), (x + w, y), (x, y + h), (x + w, y + h)]
    if "circle" in prim:
        x, y, r = prim["circle"]
        return [(x - r, y - r), (x + r, y + r), (x - r, y + r), (x + r, y - r)]
    if "polygon" in prim:
        v = prim["polygon"]
        return list(zip(v[0::2], v[1::2]))
    if "path" in prim:
        v = [float(t) for t in re.findall(r"-?[\d.]+", prim["path"])]
        return list(zip(v[0::2], v[1::2]))
    return []


def colours(prim):
    out = set()
    for key in ("fill", "stroke"):
        value = prim.get(key)
        if isinstance(value, dict):
            value = value.get("color")
        if value:
            out.add(value.lower())
    return out


class Skeleton:
    def __init__(self, source):
        skeleton = source["skeleton"]
        joints = {j["instance"]: j for j in source["joints"]}
        self.bones = {b["body"]: b for b in [skeleton["root"]] + skeleton.get("bones", [])}
        self.head, self.neck, self.root = skeleton["head"]["body"], skeleton["head"]["on"], skeleton["root"]["body"]
        self.parent = {}
        for bone in skeleton.get("bones", []):
            joint = joints[bone["joint"]]
            names = {joint["target1Name"], joint.get("target2Name", "")} - {bone["body"], ""}
            self.parent[bone["body"]] = bone.get("parent") or names.pop()
        self.torso, bone = set(), self.neck
        while bone:
            self.torso.add(bone)
            bone = self.parent.get(bone)

    def children(self, body):
        return [b for b, p in self.parent.items() if p == body]

    def forearms(self):
        arms = [b for b in self.children(self.neck) if b not in self.torso and self.bones[b].get("at", 1) > 0.5]
        return [fore for arm in arms for fore in self.children(arm)]

    def leg_ends(self):
        ends = []
        for top in sorted(self.torso):
            for leg in self.children(top):
                if leg in self.torso or (top == self.neck and self.bones[leg].get("at", 1) > 0.5):
                    continue
                while self.children(leg):
                    leg = self.children(leg)[0]
                ends.append(leg)
        return ends


def centre_of(element, m):
    """The centre of an element's drawing (its points' box), moved by `m`."""
    pts = [(m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]) for prim in element["art"] for x, y in points(prim)]
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    return (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2, pts


def along(point, start, end):
    """How far along start -> end a point lies (0 at the start, 1 at the end)."""
    dx, dy = end[0] - start[0], end[1] - start[1]
    return ((point[0] - start[0]) * dx + (point[1] - start[1]) * dy) / (dx * dx + dy * dy)


def part_ends(symbols, name, length):
    """The start and end of a part's bone in its symbol's frame: a drawn limb runs from its
    joint along +x, a dressed body across its class's 20 x 20 box."""
    return ((-10, 0), (10, 0)) if symbols[name].get("base", "Sprite") != "Sprite" else ((0, 0), (length, 0))


def crown_and_neck(head, neck_bone, radius, gap):
    """The crown's direction of a placed head (its rotation turns the face's up, (0, -1)) and
    the direction from the neck (the neck bone's end) to the head's centre."""
    a = math.radians(head.get("rotation", 0))
    crown = (math.sin(a), -math.cos(a))
    b = math.radians(neck_bone["angle"])
    end = (neck_bone["start"][0] + math.cos(b) * neck_bone["length"], neck_bone["start"][1] + math.sin(b) * neck_bone["length"])
    to_head = (head.get("x", 0) - end[0], head.get("y", 0) - end[1])
    size = math.hypot(*to_head) or 1
    return crown, (to_head[0] / size, to_head[1] / size)


def placed_bones(elements, skeleton):
    """The bones of a placed pose (symbol elements named by their bodies): start, angle, length.
    A drawn limb stands at its joint; a body at its middle."""
    out = {}
    for e in elements:
        bone = skeleton.bones.get(e.get("name"))
        if not bone:
            continue
        a = math.radians(e.get("rotation", 0))
        x, y = e.get("x", 0), e.get("y", 0)
        if "Body_" in e.get("symbol", "") or not e.get("symbol", "").count("Limb_"):
            x, y = x - math.cos(a) * bone["length"] / 2, y - math.sin(a) * bone["length"] / 2
        out[e["name"]] = {"start": (x, y), "angle": e.get("rotation", 0), "length": bone["length"]}
    return out


def moved(m, point):
    x, y = point
    return m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]


def covered(prim, m, point):
    """Whether a primitive drawn with transform `m` covers `point` (its strokes by their width,
    its filled circles by their radius); the kit draws limbs and hands as strokes."""
    scale = math.hypot(m[0], m[1])
    if "circle" in prim and prim.get("fill"):
        x, y, r = prim["circle"]
        cx, cy = moved(m, (x, y))
        return math.hypot(point[0] - cx, point[1] - cy) <= r * scale
    stroke = prim.get("stroke")
    if "path" not in prim or not isinstance(stroke, dict) or prim.get("fill"):
        return False
    half = stroke["width"] * scale / 2
    pts = [moved(m, p) for p in points(prim)]
    for (ax, ay), (bx, by) in zip(pts, pts[1:] or pts):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((point[0] - ax) * dx + (point[1] - ay) * dy) / ((dx * dx + dy * dy) or 1)))
        if math.hypot(point[0] - ax - dx * t, point[1] - ay - dy * t) <= half:
            return True
    return False


class RigFigureTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.symbols = package()

    def drawn_and_body(self, source, part):
        """The symbols that draw a part: the drawn limb and the ragdoll's dressed bodies."""
        names = [source["prefix"] + "Limb_" + part, source["prefix"] + "Body_" + part]
        names += [source["prefix"] + "Body_" + part + s["suffix"] for s in source["skeleton"].get("sets", [])]
        return [n for n in names if n in self.symbols]

    def test_every_rig_is_a_person_with_a_face_hands_and_shoes(self):
        for path in SOURCES:
            source = shared.read_json(shared.ROOT, path.relative_to(shared.ROOT))
            skeleton = Skeleton(source)
            with self.subTest(rig=path.stem, part="head"):
                drawn = self.drawn_and_body(source, skeleton.head)
                self.assertTrue(drawn, "the head is drawn")
                for name in drawn:
                    prims = [p for e, _ in elements(self.symbols, name) for p in e.get("art", [])]
                    self.assertGreaterEqual(len(prims), 4, name + ": a face and hair, not a disc")
                    self.assertGreaterEqual(len(set().union(*map(colours, prims))), 3, name + ": skin, hair, eyes")
            for part, wanted in [(f, "hand") for f in skeleton.forearms()] + [(s, "shoe") for s in skeleton.leg_ends()]:
                with self.subTest(rig=path.stem, part=part):
                    drawn = self.drawn_and_body(source, part)
                    self.assertTrue(drawn, "the part is drawn")
                    for name in drawn:
                        named = [e.get("name") for e, _ in elements(self.symbols, name)]
                        self.assertIn(wanted, named, name)

    def test_hands_and_shoes_sit_at_the_far_ends_of_their_bones(self):
        """A hand's centre lies in the last fifth of its forearm; a shoe on a shin in its last
        fifth, a shoe that is the foot bone reaches the toe's end and is centred past its first
        two fifths: never at the elbow or the knee."""
        for path in SOURCES:
            source = shared.read_json(shared.ROOT, path.relative_to(shared.ROOT))
            skeleton = Skeleton(source)
            roles = figures.rig_roles(source)
            parts = [(f, "hand") for f in skeleton.forearms()] + [(s, "shoe") for s in skeleton.leg_ends()]
            for part, wanted in parts:
                for name in self.drawn_and_body(source, part):
                    with self.subTest(rig=path.stem, symbol=name):
                        start, end = part_ends(self.symbols, name, skeleton.bones[part]["length"])
                        found = [(e, m) for e, m in elements(self.symbols, name) if e.get("name") == wanted]
                        self.assertTrue(found)
                        for element, m in found:
                            x, y, pts = centre_of(element, m)
                            t = along((x, y), start, end)
                            if wanted == "hand" or roles[part] == "shodShin":
                                self.assertGreaterEqual(t, 0.8, "the %s's centre lies %.2f along its bone" % (wanted, t))
                            else:
                                self.assertGreaterEqual(t, 0.4, "the shoe's centre lies %.2f along the foot" % t)
                                self.assertGreaterEqual(max(along(p, start, end) for p in pts), 0.9, "the toe's end")
                            self.assertLessEqual(t, 1.25, "the %s lies past its bone's end" % wanted)

    def test_a_heads_crown_points_away_from_its_neck(self):
        """The rig's placed bodies and every key of its drawings: the head is turned so that the
        top of its face points from the neck to the head, within 40 degrees (an upright face on a
        lying man points 90 degrees off)."""
        for path in SOURCES:
            source = shared.read_json(shared.ROOT, path.relative_to(shared.ROOT))
            skeleton = Skeleton(source)
            head = source["skeleton"]["head"]
            poses = []
            rig = self.symbols[source["symbol"]]
            for layer in rig.get("layers", []):
                if layer["name"] == "bodies":
                    poses.append(("placed", layer["keyframes"][0]["elements"]))
            for name, symbol in self.symbols.items():
                if not name.startswith(source["prefix"]) or "layers" not in symbol:
                    continue
                layers = {layer["name"]: layer for layer in symbol["layers"]}
                if head["body"] not in layers or head["on"] not in layers:
                    continue
                for key in layers[head["body"]]["keyframes"]:
                    neck = [k for k in layers[head["on"]]["keyframes"] if k["frame"] <= key["frame"]][-1]
                    poses.append(("%s frame %d" % (name, key["frame"]), key["elements"] + neck["elements"]))
            self.assertTrue(poses, path.stem)
            for where, placed in poses:
                heads = [e for e in placed if e.get("name") == head["body"]]
                bones = placed_bones(placed, skeleton)
                if not heads or head["on"] not in bones:
                    continue
                with self.subTest(rig=path.stem, pose=where):
                    crown, to_head = crown_and_neck(heads[0], bones[head["on"]], head["radius"], head.get("gap", 0))
                    cos = crown[0] * to_head[0] + crown[1] * to_head[1]
                    self.assertGreaterEqual(cos, math.cos(math.radians(40)), "the crown points %.0f degrees off" %
                                            math.degrees(math.acos(max(-1, min(1, cos)))))

    def test_a_tie_shows_while_he_stands_in_view(self):
        """A rig whose person wears a tie (as his dossier photo shows it) keeps a stretch of it in
        sight on every key of the frames of his drawing he stands in (`TIE_IN_VIEW`): the limbs
        and the head drawn over the torso leave at least 3 px of the tie's line uncovered (an arm
        across the chest hides it)."""
        for rig, (first, last) in TIE_IN_VIEW.items():
            source = shared.read_json(shared.ROOT, "%s/%s.json" % (shared.RIG_SOURCES, rig))
            tie = figures.rig_person(source).tie
            neck = source["skeleton"]["head"]["on"]
            layers = self.symbols[source["drawing"]]["layers"]
            names = [layer["name"] for layer in layers]
            self.assertTrue(tie, rig)
            self.assertIn(neck, names)
            frames = sorted({first, last} | {k["frame"] for layer in layers for k in layer["keyframes"]
                                             if first <= k["frame"] <= last})
            for frame in frames:
                with self.subTest(rig=rig, frame=frame):
                    placed = [[k for k in layer["keyframes"] if k["frame"] <= frame][-1]["elements"] for layer in layers]
                    drawn = lambda elements_: [(prim, m) for element in elements_
                                               for e, m in elements(self.symbols, element["symbol"],
                                                                    compose((1, 0, 0, 1, 0, 0), element))
                                               for prim in e.get("art", [])]
                    lines = [(prim, m) for prim, m in drawn(placed[names.index(neck)])
                             if (prim.get("stroke") or {}).get("color") == tie]
                    self.assertTrue(lines, "the torso draws the tie")
                    covers = [c for over in placed[names.index(neck) + 1:] for c in drawn(over)]
                    prim, m = lines[0]
                    (x0, y0), (x1, y1) = [moved(m, p) for p in points(prim)[:2]]
                    steps = 40
                    shown = sum(1 for i in range(steps + 1) if not any(
                        covered(c, cm, (x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps)) for c, cm in covers))
                    length = math.hypot(x1 - x0, y1 - y0)
                    self.assertGreaterEqual(shown * length / steps, 3, "the tie shows %.1f px of its %.1f" % (
                        shown * length / steps, length))

    def test_hands_that_hold_on_to_a_part_reach_it_with_bent_elbows(self):
        """A drawing whose hands hold on to a part of his own body (`HANDS_ON`) reaches it on every
        key from the frame named on: each hand's centre lies within the part's half width and a hand's breadth of its
        bone, and each elbow bends (not an arm stretched out stiff before him)."""
        for rig, (drawing, part, first) in HANDS_ON.items():
            source = shared.read_json(shared.ROOT, "%s/%s.json" % (shared.RIG_SOURCES, rig))
            skeleton = Skeleton(source)
            layers = {layer["name"]: layer for layer in self.symbols[drawing]["layers"]}
            frames = sorted({k["frame"] for layer in layers.values() for k in layer["keyframes"] if k["frame"] >= first})
            self.assertTrue(frames, rig)
            for frame in frames:
                at = {name: [k for k in layer["keyframes"] if k["frame"] <= frame][-1]["elements"]
                      for name, layer in layers.items()}
                bones = placed_bones([e for elements_ in at.values() for e in elements_], skeleton)
                held = bones[part]
                a = math.radians(held["angle"])
                start = held["start"]
                end = (start[0] + math.cos(a) * held["length"], start[1] + math.sin(a) * held["length"])
                for forearm in skeleton.forearms():
                    with self.subTest(rig=rig, frame=frame, forearm=forearm):
                        element = at[forearm][0]
                        hands = [(e, m) for e, m in elements(self.symbols, element["symbol"],
                                                             compose((1, 0, 0, 1, 0, 0), element))
                                 if e.get("name") == "hand"]
                        self.assertTrue(hands)
                        x, y, _ = centre_of(*hands[0])
                        t = max(0.0, min(1.0, along((x, y), start, end)))
                        gap = math.dist((x, y), (start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t))
                        reach = skeleton.bones[part]["width"] / 2 + skeleton.bones[forearm]["width"]
                        self.assertLessEqual(gap, reach, "the hand is %.1f px from the %s" % (gap, part))
                        upper = skeleton.parent[forearm]
                        bend = abs((bones[forearm]["angle"] - bones[upper]["angle"] + 180) % 360 - 180)
                        self.assertGreaterEqual(bend, 20, "the elbow bends %.0f degrees" % bend)

    def test_every_dressed_body_of_the_package_keeps_its_classs_size(self):
        """A body symbol that dresses a plain body class (its first art the class's 20 x 20 box or
        circle: a rig's dressed part, a level's dressed figure) draws nothing past it: the body's
        size is measured from its art."""
        everything = {}
        for path in (shared.ROOT / "content").rglob("*.json"):
            if "sounds" not in path.parts:
                everything.update(shared.read_json(shared.ROOT, path.relative_to(shared.ROOT)).get("symbols", {}))
        def class_art(symbol):
            first = (symbol.get("elements") or [{}])[0].get("art", [{}])[0]
            return first.get("rect") == [-10, -10, 20, 20] or first.get("circle") == [0, 0, 10]

        dressed = [n for n, s in everything.items()
                   if s.get("base") in ("boxDynX", "boxDynXGray", "circleHead", "circleHeadGray") and class_art(s)]
        self.assertGreater(len(dressed), 100)
        for name in dressed:
            with self.subTest(body=name):
                for element, m in elements(everything, name):
                    for prim in element.get("art", []):
                        for x, y in points(prim):
                            px, py = m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]
                            self.assertTrue(-10 - 1e-6 <= px <= 10 + 1e-6 and -10 - 1e-6 <= py <= 10 + 1e-6,
                                            "%s reaches (%.3f, %.3f)" % (name, px, py))

    def test_a_ragdolls_dressed_body_keeps_its_size(self):
        for path in SOURCES:
            source = shared.read_json(shared.ROOT, path.relative_to(shared.ROOT))
            body_art = source["bodyArt"]
            classes = {b["instance"]: b["class"] for b in source["bodies"]}
            prefix = source["prefix"] + "Body_"
            for name in [n for n in self.symbols if n.startswith(prefix)]:
                instance = name[len(prefix):]
                size = body_art[classes[instance]]
                hw, hh = size["width"] / 2, size["height"] / 2
                with self.subTest(rig=path.stem, body=instance):
                    for element, m in elements(self.symbols, name):
                        for prim in element.get("art", []):
                            for x, y in points(prim):
                                px, py = m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]
                                self.assertTrue(-hw - 1e-6 <= px <= hw + 1e-6 and -hh - 1e-6 <= py <= hh + 1e-6,
                                                "%s reaches (%.3f, %.3f), past its %g x %g art" % (
                                                    name, px, py, size["width"], size["height"]))


if __name__ == "__main__":
    unittest.main()


class EmbraceTest(unittest.TestCase):
    """Level 3's couple in their embrace (the last frame of both drawings, which they hold): her
    head, leant against him, shows; the man's figure drawn over her covers at most half of it."""

    def test_the_womans_head_shows_in_the_embrace(self):
        symbols = package()
        level = shared.read_json(shared.ROOT, "content/levels/level3.json")["symbols"]["Level3"]
        couple = next(layer for layer in level["layers"] if layer["name"] == "couple")["keyframes"][0]["elements"]
        order = [e["name"] for e in couple]
        at = {e["name"]: (1, 0, 0, 1, e.get("x", 0), e.get("y", 0)) for e in couple}
        woman = shared.read_json(shared.ROOT, "%s/miss03Extra.json" % shared.RIG_SOURCES)
        man = shared.read_json(shared.ROOT, "%s/miss03Main.json" % shared.RIG_SOURCES)
        frame = woman["frames"]
        self.assertEqual(frame, man["frames"])

        def last_keys(drawing):
            return [[k for k in layer["keyframes"] if k["frame"] <= frame][-1]["elements"]
                    for layer in symbols[drawing]["layers"]]

        head_layer = next(layer for layer in symbols[woman["drawing"]]["layers"]
                          if layer["name"] == woman["skeleton"]["head"]["body"])
        head = [k for k in head_layer["keyframes"] if k["frame"] <= frame][-1]["elements"][0]
        centre = moved(at["animWoman2"], (head["x"], head["y"]))
        radius = woman["skeleton"]["head"]["radius"]
        over = []
        if order.index("animMan1") > order.index("animWoman2"):
            over = [(prim, m) for placed in last_keys(man["drawing"]) for element in placed
                    for e, m in elements(symbols, element["symbol"], compose(at["animMan1"], element))
                    for prim in e.get("art", [])]
        samples = [(centre[0] + radius * 0.9 * i / 4, centre[1] + radius * 0.9 * j / 4)
                   for i in range(-4, 5) for j in range(-4, 5) if i * i + j * j <= 16]
        hidden = sum(1 for p in samples if any(covered(prim, m, p) for prim, m in over))
        self.assertLessEqual(hidden, len(samples) / 2, "the man's figure hides %d of %d points of her head" % (
            hidden, len(samples)))
