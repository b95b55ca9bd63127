"""The committed art says what its texts say: the extra missions' wind read-outs claim no
direction and show the level's wind, the story cutscenes move for their whole length, the
bridge cutscene shows as many men as its caption counts and dresses its mark as his level does,
women and girls are drawn as such, and the grown-ups of a shot stand at one scale.

What each shot draws is checked on rendered frames by the screens' StoryShotsTest.

Run by CTest with PYTHONPATH naming tools/."""

import math
import re
import unittest

from contentgen import shared
from contentgen.art import figures


def symbols(path):
    return shared.read_json(shared.ROOT, path)["symbols"]


def dictionaries(value):
    """Every object of a symbol definition or element, nested at any depth."""
    if isinstance(value, dict):
        yield value
        value = list(value.values())
    if isinstance(value, list):
        for item in value:
            if isinstance(item, (dict, list)):
                yield from dictionaries(item)


def primitives(value):
    """Every drawing primitive of a symbol definition or element."""
    for d in dictionaries(value):
        yield from d.get("art", [])


def texts(value):
    for d in dictionaries(value):
        if isinstance(d.get("text"), str):
            yield d["text"]


def named(scene, name):
    for layer in scene["layers"]:
        for keyframe in layer["keyframes"]:
            for element in keyframe["elements"]:
                if element.get("name") == name:
                    return element
    raise AssertionError("no element named %s" % name)


class ExtraMissionWindTest(unittest.TestCase):
    def test_wind_read_out_shows_the_levels_wind_and_no_direction(self):
        extra = symbols("content/levels/extra.json")
        wind = shared.facts("wind")
        for level, text in ((31, "+20"), (32, "-60"), (33, "+30"), (34, "-10")):
            with self.subTest(level=level):
                self.assertEqual(wind["level%d" % level], int(text))
                icon = extra[named(extra["Level%d" % level], "windIc")["symbol"]]
                self.assertEqual(list(texts(icon)), [text])
                self.assertEqual([p for p in primitives(icon) if "polygon" in p], [], "an arrow claims a direction")


STORIES = ["Intro%dMC" % n for n in range(10)]
# The standing figures; each also walks ("...Walk"), stands and speaks now and then ("...Idle0"..)
# and speaks on ("...Speak").
FIGURES = {"storyHero", "storyDaughter", "storyStranger", "storyKiller", "storyOfficer", "storyMark", "storyMan",
           "storyFairMan", "storyGreyMan", "storyBigMan", "storyRedMan",
           "storyCaptive", "storyCaller", "storyMarkWithCase", "storyHeroWithRifle", "storyOfficerReading",
           "storyHeroCarryingRifle", "storyHeroWithEnvelope", "storyHeroHandsUp", "storyOfficerWithPistol",
           "storyStrangerHandsUp", "storyStrangerCuffed"}
VARIANTS = ("Walk", "Speak", "Idle0", "Idle1", "Idle2", "PoseStepA", "PoseStepB", "PoseTalkA", "PoseTalkB", "PoseOpen")
PEOPLE = FIGURES | {"storyHeroProne", "storyHeroProneBreathing", "storyHeroOnPhone"} | \
    {name + suffix for name in FIGURES for suffix in VARIANTS}
WOMEN_AND_GIRLS = {name + suffix for name in ("storyDaughter", "storyOfficer", "storyOfficerReading", "storyOfficerWithPistol")
                   for suffix in ("",) + VARIANTS}
CHILDREN = {"storyDaughter"} | {"storyDaughter" + suffix for suffix in VARIANTS}
LYING = {"storyHeroProne", "storyHeroProneBreathing"}


def story_symbols():
    found = symbols("content/screens/cutscenes.json")
    found.update(symbols("content/screens/opening.json"))
    for story in sorted((shared.ROOT / "content/screens/stories").glob("*.json")):
        found.update(symbols(str(story.relative_to(shared.ROOT))))
    return found


def shown(symbol, frame):
    """The elements a timeline shows on `frame`: on each layer, those of its last keyframe so far."""
    elements = list(symbol.get("elements", []))
    for layer in symbol.get("layers", []):
        current = [k for k in layer["keyframes"] if k["frame"] <= frame]
        if current:
            elements += current[-1]["elements"]
    return elements


def people_on(library, symbol, frame):
    """The figures a timeline shows on `frame`, counting those inside the clips it places (each
    clip taken at the same frame, as a clip placed from the first frame plays along)."""
    count = 0
    for element in shown(symbol, frame):
        name = element.get("symbol")
        if name in PEOPLE:
            count += 1
        elif name in library:
            count += people_on(library, library[name], min(frame, library[name].get("frames", 1)))
    return count


def moves(first, last):
    """How far an actor goes between its keyframes, counting a change of size as movement."""
    distance = abs(last.get("x", 0) - first.get("x", 0)) + abs(last.get("y", 0) - first.get("y", 0))
    grown = abs(last.get("scaleX", 1) - first.get("scaleX", 1))
    return distance + 100 * grown


class StoryCutsceneTest(unittest.TestCase):
    def test_every_shot_of_every_story_has_a_figure_that_moves(self):
        library = story_symbols()
        for story in STORIES:
            layers = {layer["name"]: layer for layer in library[story]["layers"]}
            shots = [k["frame"] for k in layers["backdrop"]["keyframes"]]
            with self.subTest(story=story):
                self.assertGreaterEqual(len(shots), 3, "several shots")
            ends = shots[1:] + [library[story]["frames"] + 1]
            for start, end in zip(shots, ends):
                with self.subTest(story=story, shot=start):
                    actors = [k for k in layers["actors"]["keyframes"] if start <= k["frame"] < end]
                    travel = {}
                    for before, after in zip(actors, actors[1:]):
                        now = {e["name"]: e for e in after["elements"]}
                        for e in before["elements"]:
                            if e.get("tween") and e["name"] in now:
                                travel[e["name"]] = travel.get(e["name"], 0) + moves(e, now[e["name"]])
                    self.assertTrue(travel and max(travel.values()) >= 30, "a figure moves at least 30 pt over the shot")

    def test_the_bridge_story_shows_four_men_and_never_five(self):
        library = story_symbols()
        bridge = library["Intro2MC"]
        counts = {frame: people_on(library, bridge, frame) for frame in range(1, bridge["frames"] + 1, 7)}
        self.assertLessEqual(max(counts.values()), 4, [f for f, c in counts.items() if c > 4][:5])
        self.assertEqual(people_on(library, bridge, 480), 4, "the caption's four men, together")


def placements_at(symbol, frame):
    """The elements a timeline shows on `frame`, each where its tween has taken it by then."""
    out = list(symbol.get("elements", []))
    for layer in symbol.get("layers", []):
        keys = layer["keyframes"]
        for i, key in enumerate(keys):
            following = keys[i + 1] if i + 1 < len(keys) else None
            if key["frame"] <= frame and (following is None or frame < following["frame"]):
                for e in key["elements"]:
                    target = next((t for t in (following or {}).get("elements", []) if e.get("tween") and
                                   t.get("name") == e.get("name") and t.get("symbol") == e.get("symbol")), None)
                    if target is not None and e.get("name"):
                        k = (frame - key["frame"]) / (following["frame"] - key["frame"])
                        e = dict(e, **{a: e.get(a, d) + (target.get(a, d) - e.get(a, d)) * k for a, d in
                                       (("x", 0), ("y", 0), ("rotation", 0), ("scaleX", 1), ("scaleY", 1))})
                    out.append(e)
    return out


compose = shared.placed_within  # (outer, element)


def apply(m, point):
    return (m[0] * point[0] + m[2] * point[1] + m[4], m[1] * point[0] + m[3] * point[1] + m[5])


def flattened(library, symbol, frame, m=(1, 0, 0, 1, 0, 0), whole=frozenset()):
    """(element, transform to the top) of everything shown at `frame`, nested clips taken at the
    same frame (as a clip placed from the first frame plays along); the symbols in `whole` are
    not looked into."""
    for e in placements_at(symbol, frame):
        t = compose(m, e)
        yield e, t
        child = library.get(e.get("symbol"))
        if child is not None and e.get("symbol") not in whole:
            yield from flattened(library, child, min(frame, child.get("frames", 1)), t, whole)


def figure_feet(library, story, frame):
    """(symbol, feet x, feet y, scale) of every figure shown at `frame`."""
    return [(e["symbol"], *apply(m, (0, 0)), abs(m[0])) for e, m in flattened(library, story, frame, whole=PEOPLE)
            if e.get("symbol") in PEOPLE - LYING]


# How far out from a figure's middle its hand goes when it raises it to speak (scale 1).
GESTURE_REACH = 28
# Figures whose hands hold something and so never raise one as they speak.
HANDS_FULL = {"storyOfficerReading", "storyHeroWithRifle", "storyMarkWithCase", "storyHeroHandsUp",
              "storyOfficerWithPistol", "storyStrangerHandsUp", "storyStrangerCuffed"}


def gestures(symbol):
    """Whether a figure's clip raises its right hand as it speaks (its standing and talking clips)."""
    for suffix in ("Idle0", "Idle1", "Idle2", "Speak"):
        if symbol.endswith(suffix):
            return symbol[:-len(suffix)] not in HANDS_FULL
    return False


def person_of(symbol):
    """The figure a pose or clip of the story draws: its name less the pose's or clip's."""
    for suffix in sorted(VARIANTS, key=len, reverse=True):
        if symbol.endswith(suffix) and symbol[:-len(suffix)] in FIGURES:
            return symbol[:-len(suffix)]
    return symbol


def shots_of(story):
    frames = [k["frame"] for layer in story["layers"] if layer["name"] == "backdrop" for k in layer["keyframes"]]
    backdrops = [k["elements"][0]["name"] for layer in story["layers"] if layer["name"] == "backdrop"
                 for k in layer["keyframes"]]
    return list(zip(frames, frames[1:] + [story["frames"] + 1], backdrops))


def named_at(story, name, frame):
    """The element called `name` that the story's timeline shows on `frame`."""
    return next(e for e in shown(story, frame) if e.get("name") == name)


def deck_on_stage(library, backdrop, local_frame):
    """The height on the stage of the bridge's deck (the long low grey band) that a backdrop
    element draws: in its own art, or in the clip of a camera going over the scene, that clip
    taken at `local_frame`."""
    clip = library.get(backdrop.get("symbol"), {})
    outer = compose((1, 0, 0, 1, 0, 0), backdrop)
    drawn = [(backdrop.get("art", []), outer)] + [(list(primitives(library.get(e.get("symbol"), {}))), compose(outer, e))
                                                  for e in placements_at(clip, local_frame)]
    for prims, m in drawn:
        for p in prims:
            if "rect" in p and p["rect"][2] >= 480 and p["rect"][3] <= 20 and p.get("fill") == "#5a5a60":
                yield apply(m, (0, p["rect"][1]))[1]


class StoryStagingTest(unittest.TestCase):
    """Where the figures of the story shots stand and what they do."""

    def test_a_figure_that_moves_walks(self):
        library = story_symbols()
        for name, symbol in library.items():
            for layer in symbol.get("layers", []):
                for key, following in zip(layer["keyframes"], layer["keyframes"][1:]):
                    for e in key["elements"]:
                        target = next((t for t in following["elements"] if t.get("name") == e.get("name")
                                       and t.get("symbol") == e.get("symbol")), None)
                        if not e.get("tween") or target is None or e.get("symbol") not in FIGURES:
                            continue
                        with self.subTest(symbol=name, frame=key["frame"], figure=e["symbol"]):
                            distance = abs(target.get("x", 0) - e.get("x", 0)) + abs(target.get("y", 0) - e.get("y", 0))
                            self.assertLess(distance, 2, "a figure glides on its feet instead of walking")

    def test_the_men_on_the_bridge_stand_on_its_deck(self):
        library = story_symbols()
        story = library["Intro2MC"]
        for start, end, backdrop in shots_of(story):
            if backdrop != "bridgeBackdrop":
                continue
            for frame in range(start, end, 25):
                deck = list(deck_on_stage(library, named_at(story, backdrop, start), frame - start + 1))
                self.assertEqual(len(deck), 1, "the deck")
                for symbol, x, y, scale in figure_feet(library, story, frame):
                    with self.subTest(frame=frame, figure=symbol, x=round(x)):
                        self.assertAlmostEqual(y, deck[0], delta=1.5, msg="his feet on the deck")

    def test_figures_on_one_ground_line_never_walk_through_each_other(self):
        library = story_symbols()
        for story in STORIES:
            for frame in range(1, library[story]["frames"] + 1, 3):
                feet = figure_feet(library, library[story], frame)
                for i, (s1, x1, y1, k1) in enumerate(feet):
                    for s2, x2, y2, k2 in feet[i + 1:]:
                        if abs(y1 - y2) > 4:
                            continue  # one stands behind the other
                        with self.subTest(story=story, frame=frame, figures=(s1, s2)):
                            # A figure's body and arms are 30 pt wide at scale 1, its shoulders 20.
                            self.assertGreaterEqual(abs(x1 - x2), 10 * (k1 + k2), (round(x1), round(x2)))
                            # A figure that speaks raises its right hand outwards: it stops short
                            # of the neighbour on that side.
                            (lx, kl, ls), (rx, kr, rs) = sorted(((x1, k1, s1), (x2, k2, s2)))
                            # A girl is drawn at 0.6 of a grown-up's size.
                            kl, kr = (k * (0.6 if name in CHILDREN else 1) for name, k in ((ls, kl), (rs, kr)))
                            if gestures(ls):
                                self.assertGreaterEqual(rx - lx, GESTURE_REACH * kl + 15 * kr,
                                                        ("the raised hand reaches the neighbour", round(lx), round(rx)))

    def test_no_two_people_of_a_shot_are_one_figure(self):
        """Men side by side (the mark's companions, the suspects of a line-up) are each their own."""
        library = story_symbols()
        for story in STORIES:
            for frame in range(1, library[story]["frames"] + 1, 10):
                people = [person_of(symbol) for symbol, *_ in figure_feet(library, library[story], frame)]
                with self.subTest(story=story, frame=frame):
                    self.assertEqual(sorted(set(people)), sorted(people), "the same figure twice")

    def test_the_rope_ends_at_the_captives_tied_feet_as_it_swings(self):
        library = story_symbols()
        scene = library["intro3RopeScene"]
        for frame in range(1, scene["frames"] + 1):
            parts = list(flattened(library, scene, frame))
            rope = [(e, m) for e, m in parts if e.get("name") == "rope" and "art" in e]
            self.assertEqual(len(rope), 1)
            x, y, w, h = rope[0][0]["art"][0]["rect"]
            end = apply(rope[0][1], (x + w, y + h / 2))
            feet = [apply(m, (0, 0)) for e, m in parts if e.get("symbol") == "storyCaptive"]
            with self.subTest(frame=frame):
                self.assertEqual(len(feet), 1)
                self.assertLessEqual(math.dist(end, feet[0]), 3, "the rope's end at his feet")

    def test_the_car_drives_off_down_the_long_road(self):
        library = story_symbols()
        story = library["Intro3MC"]
        shot = next(s for s in shots_of(story) if "long road" in " ".join(
            texts(shown(story, s[0]))))
        cars = [[apply(m, (0, 0))[0] for e, m in flattened(library, story, frame) if e.get("symbol") in
                 ("storyCar", "storyHeroCar")] for frame in (shot[0], shot[1] - 1)]
        self.assertTrue(cars[0] and cars[1])
        self.assertGreaterEqual(max(cars[1]) - max(cars[0]), 150, "the car goes")

    def test_the_intruder_is_not_the_marksman_and_comes_armed_in_his_own_car(self):
        library = story_symbols()
        hero = list(primitives(library["storyHero"]))
        killer = list(primitives(library["storyKiller"]))
        top_hat = [p["rect"][2:] for p in hero if "rect" in p and p["rect"][:2] == [-7, -78]]
        self.assertTrue(top_hat)
        self.assertFalse([p for p in killer if "rect" in p and p["rect"][2:] == top_hat[0]], "no top hat")
        area = painted_areas(hero)
        coat = max(area, key=area.get)
        self.assertNotIn(coat, painted_areas(killer), "not the marksman's coat")
        self.assertTrue([p for p in killer if "polygon" in p and p.get("fill") == "#202226"], "a pistol")
        red = next(p["fill"] for p in primitives(library["storyHeroCar"]) if "path" in p and "fill" in p)  # its body's paint
        story = library["Intro5MC"]
        for frame in range(1, 420, 20):
            for e, _ in flattened(library, story, frame):
                if "Car" in str(e.get("symbol", "")):
                    with self.subTest(frame=frame, car=e["symbol"]):
                        self.assertNotIn(red, {p.get("fill") for p in primitives(library[e["symbol"]])})

    def test_the_caller_is_seen_speaking_by_the_phone_while_his_words_show(self):
        library = story_symbols()
        story = library["Intro0MC"]
        quoted = [s for s in shots_of(story) if any(t.startswith('"') for t in texts(shown(story, s[0])))]
        self.assertTrue(quoted)
        for start, end, _ in quoted:
            for frame in range(start + 30, end, 30):
                symbols = {e.get("symbol") for e, _ in flattened(library, story, frame)}
                with self.subTest(frame=frame):
                    self.assertTrue(symbols & {"storyPhone", "storyPhoneBase"}, "the wall phone stays")
                    talking = [s for s in symbols if s in library and opens_a_mouth(library, library[s])]
                    self.assertTrue(talking, "someone speaks: a clip that opens a mouth")


def opens_a_mouth(library, clip):
    """Whether a clip shows, on some of its frames, a face with its mouth open (a dark oval)."""
    if clip.get("frames", 1) < 2:
        return False
    drawn = [clip] + [library[d["symbol"]] for d in dictionaries(clip) if d.get("symbol") in library]
    return any(p.get("fill") == "#4a1a1a" and "ellipse" in p for d in drawn for p in primitives(d))


class OfficerTest(unittest.TestCase):
    def test_the_extra_campaigns_map_shows_the_cutscenes_officer(self):
        officer = list(primitives(story_symbols()["storyOfficer"]))
        on_the_map = list(primitives(symbols("content/screens/maps.json")["policeOfficer"]))
        self.assertEqual(on_the_map, officer)


def has_a_head(prims):
    """Whether primitives draw a head (an outlined circle), not only what a hand holds."""
    return any("circle" in p and "stroke" in p and p["circle"][2] >= 4 for p in prims)


def hair_behind_the_head(prims):
    """Whether a standing figure wears hair down behind its head: a shape drawn before the head
    (the topmost outlined circle) that rises above the head's centre and hangs past its chin."""
    heads = [(k, p["circle"]) for k, p in enumerate(prims) if "circle" in p and "stroke" in p and p["circle"][2] >= 4]
    # The first of those at one height: a mask drawn over the head is no hair.
    index, (hx, hy, r) = min(heads, key=lambda head: (round(head[1][1]), head[0]))
    for p in prims[:index]:
        # A hand raised to the ear (skin, as the head) is no hair.
        if not {"rect", "roundRect", "circle", "polygon"} & set(p) or p.get("fill") == prims[index].get("fill"):
            continue
        top, bottom = vertical_extent([p])
        if top < hy and bottom > hy + r / 2:
            return True
    return False


class StoryFiguresTest(unittest.TestCase):
    def test_the_bridge_storys_mark_wears_the_clothes_of_the_levels_man_with_the_case(self):
        rigs = [shared.read_json(shared.ROOT, "%s/miss13Main%dMC.json" % (shared.RIG_SOURCES, n)) for n in (1, 2, 3, 4)]
        carriers = [r for r in rigs if any(b["class"] == "caseBody" for b in r["bodies"])]
        self.assertEqual(len(carriers), 1, "one man of the level carries the case")
        colors = carriers[0]["colors"]
        library = story_symbols()
        for name in ("storyMarkWithCase", "storyMark"):
            with self.subTest(symbol=name):
                area = painted_areas(primitives(library[name]))
                self.assertEqual(max(area, key=area.get), colors["coat"], "his coat")
                self.assertIn(colors["trousers"], area, "his trousers")
        photo = [p.get("fill") for p in primitives(library["storyEnvelope"])]
        self.assertIn(colors["coat"], photo, "the envelope's photo shows the same man")
        # A photo, not a pictogram: a face with two eyes, as his dossier photo has.
        self.assertEqual(photo.count("#ffffff"), 2, "the photo's face has two eyes")

    def test_women_and_girls_wear_their_hair_down_and_men_do_not(self):
        library = story_symbols()
        for name in sorted((PEOPLE - LYING) & set(library)):
            # Each pose a figure's clip draws (a step, a gesture) is a figure of its own.
            for prims in (d["art"] for d in dictionaries(library[name]) if "art" in d and has_a_head(d["art"])):
                with self.subTest(figure=name):
                    self.assertEqual(hair_behind_the_head(prims), name in WOMEN_AND_GIRLS)

    def test_the_grown_ups_of_a_shot_stand_at_one_scale(self):
        library = story_symbols()
        for story in STORIES:
            layers = {layer["name"]: layer for layer in library[story]["layers"]}
            for start in [k["frame"] for k in layers["backdrop"]["keyframes"]]:
                scales = {e.get("name"): abs(e.get("scaleX", 1)) for e in shown(library[story], start)
                          if e.get("symbol") in PEOPLE - CHILDREN}
                if len(scales) > 1:
                    with self.subTest(story=story, shot=start):
                        self.assertLessEqual(max(scales.values()) / min(scales.values()), 1.2, scales)


def painted_areas(prims):
    """The area each colour paints, by the fills of boxes and the strokes along paths (the figure
    kit's capsule limbs and torso), the kit's ink outlines left out."""
    area = {}
    for p in prims:
        if ("rect" in p or "roundRect" in p) and isinstance(p.get("fill"), str):
            w, h = (p.get("rect") or p["roundRect"])[2:4]
            area[p["fill"]] = area.get(p["fill"], 0) + w * h
        elif "path" in p and "fill" not in p and p.get("stroke", {}).get("color") != figures.INK:
            points = path_points(p["path"])
            length = sum(math.dist(a, b) for a, b in zip(points, points[1:]))
            colour = p["stroke"]["color"]
            area[colour] = area.get(colour, 0) + length * p["stroke"]["width"]
    return area


def person_drawn_by(symbol, people):
    """The story's person a symbol draws (its name begins with his: a pose, a clip, what he does),
    or None."""
    mine = [name for name in people if symbol.startswith(name)]
    return max(mine, key=len) if mine else None


class StoryBodiesTest(unittest.TestCase):
    def test_a_storys_people_are_drawn_by_the_figure_kit_not_in_boxes(self):
        """The levels' people have the kit's capsule torso and limbs; a story's person (in every
        pose and clip, lying or driving) is drawn so too: none of his clothes' colours fills a
        box (a rectangle, a rounded one or a four-cornered polygon) for a torso, a sleeve or a
        leg."""
        from contentgen.screens import cutscenes
        people = cutscenes.people(shared.ROOT)
        library = story_symbols()
        for symbol in sorted(library):
            person = person_drawn_by(symbol, people)
            if person is None:
                continue
            look = people[person].look
            clothes = {look.get(part) for part in ("shirt", "coat")} | {look.get("pants", "#2d3340")}
            # A hat or a cap (over the head's middle, 60 above the feet) may be a box.
            boxes = [p for d in dictionaries(library[symbol]) for p in d.get("art", [])
                     if p.get("fill") in clothes and ("rect" in p or "roundRect" in p or len(p.get("polygon", ())) == 8)
                     and vertical_extent([p])[1] > -60]
            with self.subTest(symbol=symbol):
                self.assertEqual(boxes, [], "a torso, sleeve or leg drawn as a box")


def open_eyes(prims):
    """The open eyes a face shows: the kit's eye whites, or dark pupils (as in a mask's slit)."""
    return [p for p in prims if p.get("fill") == figures.EYE_WHITE and "ellipse" in p or
            "circle" in p and p.get("fill") in (figures.INK, "#15181c") and p["circle"][2] <= 1.2]


def crossed_eyes(prims):
    """The strokes of the kit's dead face that cross out its eyes: short ink lines, two an eye."""
    return [p for p in prims if "path" in p and "fill" not in p and p.get("stroke", {}).get("color") == figures.INK
            and p["stroke"]["width"] < 2 and len(path_points(p["path"])) == 2 and 1 < math.dist(*path_points(p["path"])) < 6]


class FelledManTest(unittest.TestCase):
    def test_a_man_who_falls_lies_with_the_dead_face(self):
        """A person a clip turns from standing to lying (the gunman felled in the fight) wears the
        kit's dead face once down: his eyes crossed out, none left open."""
        from contentgen.screens import cutscenes
        people = cutscenes.people(shared.ROOT)
        library = story_symbols()
        felled = 0
        for name, clip in sorted(library.items()):
            for layer in clip.get("layers", []):
                placed = [(k["frame"], e) for k in layer["keyframes"] for e in k["elements"]
                          if person_drawn_by(e.get("symbol", ""), people)]
                upright = [f for f, e in placed if abs(e.get("rotation", 0)) < 10]
                lying = [(f, e) for f, e in placed if abs(e.get("rotation", 0)) >= 60 and upright and f > upright[0]]
                if not lying:
                    continue
                felled += 1
                frame, last = lying[-1]
                drawn = list(primitives(library[last["symbol"]]))
                with self.subTest(clip=name, frame=frame, figure=last["symbol"]):
                    self.assertEqual(open_eyes(drawn), [], "his eyes left open")
                    self.assertGreaterEqual(len(crossed_eyes(drawn)), 4, "his eyes crossed out")
        self.assertGreaterEqual(felled, 1, "the gunman falls")


def vertical_extent(prims):
    """The top and bottom of the drawn primitives (circles, rectangles, polygons)."""
    tops, bottoms = [], []
    for p in prims:
        if "circle" in p:
            x, y, r = p["circle"]
            tops.append(y - r), bottoms.append(y + r)
        elif "rect" in p or "roundRect" in p:
            x, y, w, h = (p.get("rect") or p["roundRect"])[:4]
            tops.append(y), bottoms.append(y + h)
        elif "polygon" in p:
            ys = p["polygon"][1::2]
            tops.append(min(ys)), bottoms.append(max(ys))
        elif "path" in p:   # the figure kit's limbs and shoes: strokes along their paths
            ys = [float(t) for t in re.findall(r"-?[\d.]+", p["path"])][1::2]
            tops.append(min(ys)), bottoms.append(max(ys))
    return min(tops), max(bottoms)


class DossierTest(unittest.TestCase):
    def test_the_painter_with_the_brush_stands_on_the_scaffold(self):
        """The information shop's dossier: "The one with the brush on the scaffold."."""
        level = symbols("content/levels/level6.json")["Level6"]
        painter = named(level, "animMan1")
        props = list(primitives([layer for layer in level["layers"] if layer["name"] == "props"]))
        boards = [p["rect"] for p in props if "rect" in p and p["rect"][2] > p["rect"][3] * 8]
        under_feet = [b for b in boards if b[0] < painter["x"] - 10 and b[0] + b[2] > painter["x"] + 10
                      and abs(b[1] + b[3] - painter["y"]) <= 1]
        self.assertTrue(under_feet, "a deck board under his feet")
        self.assertIn("on the scaffold", " ".join(texts(symbols("content/levels/shops.json"))))

    def test_a_womans_photo_shows_her_hair_down_and_a_mans_does_not(self):
        photos = symbols("content/levels/shops.json")["Tamsel2CS6_fla::persPhoto_1003"]
        women = {"Mia Ferrer"}
        for keyframe in (k for layer in photos["layers"] for k in layer["keyframes"]):
            name = next(t for t in texts(keyframe["elements"]))
            prims = list(primitives(keyframe["elements"]))
            face = next(i for i, p in enumerate(prims) if "ellipse" in p)
            x, y, w, h = prims[face]["ellipse"]
            below_the_chin = [p for p in prims[1:face] if "roundRect" in p and p["roundRect"][1] < y
                              and p["roundRect"][1] + p["roundRect"][3] > y + h]
            with self.subTest(person=name):
                self.assertEqual(bool(below_the_chin), name in women)

    def test_a_photo_shows_its_mark_in_his_clothes_and_not_in_the_bystanders(self):
        """The painter with the brush wears white beside a painter in blue; the man with the case
        wears dark among three men: the photo a player buys must not show the other one."""
        photos = symbols("content/levels/shops.json")["Tamsel2CS6_fla::persPhoto_1003"]
        frames = [k for layer in photos["layers"] for k in layer["keyframes"]]
        cases = [(1, "miss6Main1MC", "overall", "miss6Main2MC", "overall"),
                 (4, "miss13Main3MC", "coat", "miss13Main1MC", "coat")]
        for person, mark, chest, other, other_chest in cases:
            with self.subTest(person=person):
                frame = next(k for k in frames if k["frame"] == person)
                fills = {p.get("fill") for p in primitives(frame["elements"])}
                self.assertIn(shared.figure_palette(shared.ROOT, mark)[chest], fills, "his own clothes")
                self.assertNotIn(shared.figure_palette(shared.ROOT, other)[other_chest], fills)


class CoinTableTest(unittest.TestCase):
    def test_the_coin_is_a_disc_a_player_sees_and_the_hand_a_fist(self):
        casino = symbols("content/levels/casinos.json")
        coin = [p for p in primitives(casino["coinBody"]) if "ellipse" in p]
        self.assertTrue(coin, "a disc, seen from a little above")
        top, bottom = vertical_extent([{"rect": p["ellipse"]} for p in coin])
        self.assertGreaterEqual(min(p["ellipse"][2] for p in coin[:2]), 24)
        self.assertGreaterEqual(bottom - top, 10, "thick enough to see it turn")
        scene = list(primitives(casino["Level23"]["layers"][0]["keyframes"][0]["elements"][0]))
        stroke = lambda p: p["stroke"].get("color") if isinstance(p.get("stroke"), dict) else None
        skin = [p for p in scene if "#e8b48f" in (p.get("fill"), stroke(p))]
        self.assertGreaterEqual(len(skin), 3, "the back of the hand, curled fingers and a knuckle")
        self.assertFalse([p for p in skin if "rect" in p], "no square block for a hand")


class SpeakerTest(unittest.TestCase):
    def test_the_hubs_task_giver_is_a_whole_figure_not_a_floating_head(self):
        library = {**symbols("content/levels/level28.json"), **symbols("content/levels/hub_calls.json")}
        clip = library["Tamsel2CS6_fla::heroTaskTalking_1076"]
        # The clip places the giver's figure (drawn by the generator of the hub's people).
        elements = [e for layer in clip["layers"] if layer["name"] != "speech" for e in layer["keyframes"][0]["elements"]]
        drawn = [p for e in elements for p in primitives(library[e["symbol"]] if "symbol" in e else e)]
        head = max((p["circle"][2] for p in drawn if "circle" in p), default=0)
        top, bottom = vertical_extent(drawn)
        self.assertGreaterEqual(bottom - top, 6 * head, "a head, a body and legs under it")

    def test_talk_panels_show_a_face_on_a_panel_nothing_shows_through(self):
        library = symbols("content/panels/speech_panels.json")
        for name, panel in library.items():
            if "layers" not in panel:
                continue
            with self.subTest(panel=name):
                box = list(primitives(panel["layers"][0]["keyframes"][0]["elements"]))
                self.assertIsInstance(box[0]["fill"], str, "an opaque panel")
                # The face on the panel's box, or each speaker's portrait the panel places.
                portraits = [e["symbol"] for layer in panel["layers"] if layer["name"] == "portrait"
                             for k in layer["keyframes"] for e in k["elements"]]
                faces = [list(primitives(library[p])) for p in portraits] or [box]
                for face in faces:
                    eyes = [p for p in face if "circle" in p and p["circle"][2] < 3
                            and p.get("fill") in ("#15181c", "#1b1b22")]
                    mouths = [p for p in face if "path" in p and "Q" in p["path"] and "fill" not in p]
                    self.assertEqual(len(eyes), 2, "two eyes")
                    self.assertTrue(mouths, "a mouth")


if __name__ == "__main__":
    unittest.main()


RIFLE_WOOD = "#2a2620"
SKIN = "#e3b48c"


def fist_at(p, colour=None):
    """The middle of a hand closed on what it holds, as the figure kit draws it (a short thick
    stroke across the held thing, about half as long as it is thick, of the hand's colour), or
    None: a hand left open is a dot, a neck or a limb is long."""
    stroke = p.get("stroke") or {}
    if "path" not in p or "fill" in p or (colour is not None and stroke.get("color") != colour):
        return None
    points = path_points(p["path"])
    if len(points) != 2 or not 0.3 <= math.dist(*points) / stroke.get("width", 1) <= 0.6:
        return None
    return ((points[0][0] + points[1][0]) / 2, (points[0][1] + points[1][1]) / 2)


def extent(prims):
    """(left, top, right, bottom) of rectangles and polygons."""
    xs, ys = [], []
    for p in prims:
        if "rect" in p:
            x, y, w, h = p["rect"]
            xs += [x, x + w]
            ys += [y, y + h]
        elif "polygon" in p:
            xs += p["polygon"][0::2]
            ys += p["polygon"][1::2]
    return min(xs), min(ys), max(xs), max(ys)


class HeldThingsTest(unittest.TestCase):
    def test_a_carried_rifle_is_held_by_a_hand_drawn_over_it(self):
        library = story_symbols()
        carrying = ["storyHeroWithRifle"] + ["storyHeroLaysRifle%d" % k for k in range(5)]
        for name in carrying:
            prims = list(primitives(library[name]))
            rifle = [k for k, p in enumerate(prims) if p.get("fill") == RIFLE_WOOD]
            with self.subTest(figure=name):
                self.assertTrue(rifle, "a rifle")
                left, top, right, bottom = extent([prims[k] for k in rifle])
                hands = [fist_at(p) for p in prims[max(rifle) + 1:] if fist_at(p, SKIN)]
                self.assertTrue([h for h in hands if left - 1 <= h[0] <= right + 1 and top - 1 <= h[1] <= bottom + 1],
                                "a fist on the rifle, drawn over it")

    def test_the_rifle_laid_on_the_table_lies_on_its_top_between_its_ends(self):
        from contentgen.screens import art, cutscenes
        table = next(p["rect"] for p in art.room("interior") if "rect" in p and p.get("fill") == "#6b4a32" and p["rect"][2] > 100)
        x, y = cutscenes.rifle_on_table(*cutscenes.TABLE_SPOT, cutscenes.TABLE_SCALE)
        left, top, right, bottom = extent(list(primitives(story_symbols()["storyRifle"])))
        k = cutscenes.TABLE_SCALE
        self.assertGreaterEqual(x + left * k, table[0], "within the table's left end")
        self.assertLessEqual(x + right * k, table[0] + table[2], "within the table's right end")
        self.assertAlmostEqual(y + bottom * k, table[1], delta=0.5, msg="on the table's top, not above it")

    def test_the_rifle_carried_level_is_the_rifle_of_the_prone_aim_not_a_slab(self):
        """The rifle he carries in and lays on the table shows the parts his rifle shows when he
        aims it lying down: a stock taller than the barrel, a barrel reaching well ahead of the
        stock, and the scope on its mounts above the barrel."""
        library = story_symbols()
        for name in ("storyRifle", "storyHeroCarryingRifle", "storyHeroLaysRifle0"):
            prims = list(primitives(library[name]))
            wood = [p for p in prims if p.get("fill") == RIFLE_WOOD]
            with self.subTest(rifle=name):
                left, top, right, bottom = extent(wood)
                barrels = [p for p in wood if "rect" in p and p["rect"][2] >= (right - left) / 2 and p["rect"][3] <= 3]
                self.assertTrue(barrels, "a barrel, thinner than the rifle is long")
                bx, by, bw, bh = barrels[0]["rect"]
                stocks = [extent([p]) for p in wood if "polygon" in p and extent([p])[3] - extent([p])[1] >= 2 * bh]
                self.assertTrue(stocks, "a stock taller than the barrel")
                self.assertTrue(all(s[0] >= bx + bw - 1 or s[2] <= bx + 1 for s in stocks), "the stock behind the barrel")
                scopes = [p["rect"] for p in prims if "rect" in p and p.get("fill") == "#111111" and p["rect"][2] >= 8 and
                          p["rect"][1] + p["rect"][3] < by and bx <= p["rect"][0] <= bx + bw]
                self.assertTrue(scopes, "the scope above the barrel")


class LampTest(unittest.TestCase):
    def test_the_corridors_lamp_flickers_for_moments_not_on_and_off_all_along(self):
        """Intro8's "allContent" plays along with the cutscene from frame 1 and is sent back to
        its frame 3 at the cutscene's frame 235; a shade over the whole picture that its frame 1
        does not show is the lamp gone out."""
        library = story_symbols()
        clip = library[named(library["Intro8MC"], "allContent")["symbol"]]

        def shades(frame):
            return [p for e in shown(clip, frame) for p in e.get("art", [])
                    if p.get("rect") == [0, 0, 480, 320]]
        lit = shades(1)
        dark = []
        for frame in range(1, 600):
            local = frame if frame < 235 else 3 + frame - 235
            local = (local - 1) % clip["frames"] + 1  # a clip at its end plays on from its start
            if shades(local) != lit:
                dark.append(frame)
        self.assertLessEqual(len(dark), 12, dark[:20])



def path_points(path):
    numbers = [float(t) for t in path.split() if not t.isalpha()]
    return list(zip(numbers[0::2], numbers[1::2]))


def box_of(prims, m=(1, 0, 0, 1, 0, 0)):
    """(left, top, right, bottom) on the stage of primitives drawn through transform m."""
    points = []
    for p in prims:
        if "rect" in p or "roundRect" in p or "ellipse" in p:
            x, y, w, h = (p.get("rect") or p.get("roundRect") or p["ellipse"])[:4]
            points += [(x, y), (x + w, y + h)]
        elif "polygon" in p:
            points += list(zip(p["polygon"][0::2], p["polygon"][1::2]))
        elif "circle" in p:
            x, y, r = p["circle"]
            points += [(x - r, y - r), (x + r, y + r)]
        elif "path" in p:
            points += path_points(p["path"])
    points = [apply(m, q) for q in points]
    return (min(x for x, _ in points), min(y for _, y in points), max(x for x, _ in points), max(y for _, y in points))


# What each figure holds, told by its colour (a fill, or a stroke for a receiver drawn as a line),
# or a symbol drawn inside the figure's own.
HELD = {"storyCaller": "#1e1e22", "storyHeroOnPhone": "#1e1e22", "storyMarkWithCase": "#6b4a32",
        "storyKiller": "#202226", "storyOfficerReading": "#e8d8a8", "storyHeroWithEnvelope": "storyEnvelope"}


class HeldPropsTest(unittest.TestCase):
    def test_what_a_figure_holds_is_in_a_hand_closed_over_it(self):
        """A receiver at the caller's ear, a case, a pistol, a file, an envelope: each drawn with
        the figure, a hand closed as a fist over it and on it, in every pose the figure takes."""
        library = story_symbols()
        for figure, prop in HELD.items():
            for name in [figure] + [figure + "Pose" + pose for pose in ("StepA", "StepB", "TalkA", "TalkB", "Open")]:
                if name not in library:  # a pose no clip shows is not kept
                    self.assertNotEqual(name, figure, "%s is drawn" % name)
                    continue
                drawn = []  # (primitive or placed prop, transform), in the order drawn
                for e, m in flattened(library, library[name], 1):
                    if e.get("symbol") == prop:
                        drawn.append(("prop", box_of(list(primitives(library[prop])), m)))
                    for p in e.get("art", []):
                        colour = p.get("fill") if isinstance(p.get("fill"), str) else p.get("stroke", {}).get("color")
                        if colour == prop:
                            drawn.append(("prop", box_of([p], m)))
                        elif fist_at(p, SKIN_OF.get(figure, SKIN)):
                            drawn.append(("hand", apply(m, fist_at(p))))
                with self.subTest(figure=name):
                    props = [k for k, (kind, _) in enumerate(drawn) if kind == "prop"]
                    self.assertTrue(props, "it holds %s" % prop)
                    left = min(drawn[k][1][0] for k in props)
                    top = min(drawn[k][1][1] for k in props)
                    right = max(drawn[k][1][2] for k in props)
                    bottom = max(drawn[k][1][3] for k in props)
                    hands = [at for kind, at in drawn[max(props) + 1:] if kind == "hand"]
                    self.assertTrue([h for h in hands if left - 1.5 <= h[0] <= right + 1.5 and top - 1.5 <= h[1] <= bottom + 1.5],
                                    "a fist on it, drawn over it: fists %s, the prop %s" %
                                    (hands, [round(v, 1) for v in (left, top, right, bottom)]))

    def test_an_envelope_keeps_its_size_in_the_scene(self):
        """An envelope on a parapet, a table or in a hand is seen closer only as the camera
        closes in: its size over the camera's zoom stays the same through a shot."""
        library = story_symbols()
        for story in STORIES:
            symbol = library[story]
            actors = next(layer for layer in symbol["layers"] if layer["name"] == "actors")
            for start, end, backdrop in shots_of(symbol):
                view = named_at(symbol, backdrop, start)
                clip = library.get(view.get("symbol"), {})
                sizes = []
                for key in actors["keyframes"]:
                    if not start <= key["frame"] < end:
                        continue
                    zoom = placements_at(clip, key["frame"] - start + 1)[0].get("scaleX", 1) if clip else 1
                    sizes += [abs(e.get("scaleX", 1)) / zoom for e in key["elements"] if e.get("symbol") == "storyEnvelope"]
                if sizes:
                    with self.subTest(story=story, shot=start):
                        self.assertLessEqual(max(sizes) / min(sizes), 1.03, "the envelope grows on its own")


class EnvelopeRestsTest(unittest.TestCase):
    def test_an_envelope_not_in_a_hand_stands_on_a_top_the_backdrop_draws(self):
        """An envelope the story places by itself (not in a hand) stands on something: its
        bottom edge on the top of a ledge, a table or a parapet of its shot's backdrop, within
        that top's ends, never hanging in the air in front of it."""
        from contentgen.screens import cutscenes
        library = story_symbols()
        envelope = list(primitives(library["storyEnvelope"]))
        checked = 0
        for story in STORIES:
            symbol = library[story]
            for start, end, backdrop in shots_of(symbol):
                tops = [p["rect"] for p in cutscenes.BACKDROPS[backdrop[:-len("Backdrop")]]()
                        if "rect" in p and isinstance(p.get("fill"), str) and p["rect"][2] >= 40]
                view = named_at(symbol, backdrop, start)
                clip = library.get(view.get("symbol"))
                for frame in range(start, end, 10):
                    m = compose(compose((1, 0, 0, 1, 0, 0), view), placements_at(clip, frame - start + 1)[0]) if clip \
                        else compose((1, 0, 0, 1, 0, 0), view)
                    for e in placements_at(symbol, frame):
                        if e.get("symbol") != "storyEnvelope":
                            continue
                        checked += 1
                        left, _, right, bottom = box_of(envelope, compose((1, 0, 0, 1, 0, 0), e))
                        under = []
                        for x, y, w, _ in tops:
                            (ax, ay), (bx, _) = apply(m, (x, y)), apply(m, (x + w, y))
                            if ax <= (left + right) / 2 <= bx and abs(ay - bottom) <= 1.5 * abs(m[0]):
                                under.append(ay)
                        with self.subTest(story=story, frame=frame):
                            self.assertTrue(under, "the envelope's bottom at y %.1f rests on nothing" % bottom)
        self.assertGreater(checked, 0)


# The bridge's mark is dressed (and skinned) as his level's man with the case.
SKIN_OF = {"storyMarkWithCase": shared.figure_palette(shared.ROOT, "miss13Main3MC")["skin"]}


def covered(index, drawn):
    """Whether the top end of the post drawn `index`-th is hidden by a wider shape drawn over it
    (a lamp's arm) or ends under one (a table's leg under its top)."""
    x, y, w, _ = drawn[index]["rect"]
    for k, p in enumerate(drawn):
        if "rect" not in p or not isinstance(p.get("fill"), str) or p["rect"][2] <= w:
            continue
        px, py, pw, ph = p["rect"]
        if px <= x + w / 2 <= px + pw and ((k > index and py <= y + 1 <= py + ph) or abs(py + ph - y) <= 1):
            return True
    return False


def standing_before_backdrop(pick):
    """Every 5th frame of every story shot whose backdrop draws what `pick` picks from its
    primitives: (story, frame, the picked rects, the backdrop's matrix at that frame, (who, x, y,
    scale) of a figure who stands there). One who walks is left out: he is past it in a moment."""
    from contentgen.screens import cutscenes
    library = story_symbols()
    for story in STORIES:
        symbol = library[story]
        for start, end, backdrop in shots_of(symbol):
            picked = pick(cutscenes.BACKDROPS[backdrop[:-len("Backdrop")]]())
            if not picked:
                continue
            view = named_at(symbol, backdrop, start)
            clip = library.get(view.get("symbol"))
            for frame in range(start, end, 5):
                m = compose(compose((1, 0, 0, 1, 0, 0), view), placements_at(clip, frame - start + 1)[0]) if clip \
                    else compose((1, 0, 0, 1, 0, 0), view)
                for figure in figure_feet(library, symbol, frame):
                    if not figure[0].endswith("Walk"):
                        yield story, frame, picked, m, figure


class BackdropPostTest(unittest.TestCase):
    def test_no_post_of_a_room_grows_out_of_a_head(self):
        """A bedpost, a lamp's stem or a table leg ends at its top: that end never shows within a
        standing figure's head (its hat or cap), as if it grew out of it."""
        def posts_of(drawn):
            return [p["rect"] for k, p in enumerate(drawn) if "rect" in p and p["rect"][3] >= 3 * p["rect"][2]
                    and p["rect"][2] <= 20 and p["rect"][3] < 200 and not covered(k, drawn)]
        for story, frame, posts, m, (who, x, y, k) in standing_before_backdrop(posts_of):
            small = 0.6 if person_of(who) in CHILDREN else 1
            left, right, top, bottom = x - 11 * k * small, x + 11 * k * small, y - 80 * k * small, y - 52 * k * small
            for px, py, w, h in posts:
                (ax, ay), (bx, _) = apply(m, (px, py)), apply(m, (px + w, py))
                with self.subTest(story=story, frame=frame, figure=who):
                    self.assertFalse(ax < right and bx > left and top < ay < bottom,
                                     "the top of the post at x %g grows out of the head" % px)


# A standing figure's head with its hat (scale 1, above his feet): from the top hat's crown down
# to his chin, and half its width (the brim's).
HEAD_AND_HAT = (-78, -52, 10)


class BackdropBoardTest(unittest.TestCase):
    def test_no_table_top_runs_through_a_standing_head(self):
        """A table's top behind a figure who stands (not one walking by) lies clear of his head
        and hat: below his chin, or above his crown, never along his hat's brim or his face."""
        def boards_of(drawn):
            return [p["rect"] for p in drawn if "rect" in p and p.get("fill") == "#6b4a32" and p["rect"][2] >= 60 and
                    p["rect"][3] <= 12]
        checked = 0
        for story, frame, boards, m, (who, x, y, k) in standing_before_backdrop(boards_of):
            if person_of(who) in CHILDREN:
                continue
            crown, chin, half = HEAD_AND_HAT
            left, right, top, bottom = x - half * k, x + half * k, y + crown * k, y + chin * k
            for bx, by, bw, bh in boards:
                (ax, ay), (cx, cy) = apply(m, (bx, by)), apply(m, (bx + bw, by + bh))
                checked += 1
                with self.subTest(story=story, frame=frame, figure=who):
                    self.assertFalse(ax < right and cx > left and ay < bottom and cy > top,
                                     "the table's top (y %.1f..%.1f) across the head (y %.1f..%.1f)" % (ay, cy, top, bottom))
        self.assertGreater(checked, 0)


def luminance(colour):
    r, g, b = (int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5))
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def fills(prims, test):
    return [p for p in prims if isinstance(p.get("fill"), str) and test(p["fill"])]


STORY_CARS = ("storyCar", "storyKillerCar", "storyPoliceCar", "storyHeroCar", "storyKillerCarDriven", "storyCarDriven",
              "storyPoliceCarDriven")


def car_wheels(prims):
    """(x, y, r) of each wheel a car draws: a dark tyre (a circle) with a lighter hub on its axle."""
    circles = [p["circle"] for p in fills(prims, lambda c: True) if "circle" in p]
    tyres = {tuple(c) for c in circles if c[2] >= 5 and luminance(
        next(p["fill"] for p in prims if p.get("circle") == c and isinstance(p.get("fill"), str))) < 0.15}
    return sorted(t for t in tyres if any(h[:2] == list(t[:2]) and h[2] < t[2] / 2 and luminance(
        next(p["fill"] for p in prims if p.get("circle") == h and isinstance(p.get("fill"), str))) > 0.5 for h in circles))


class StoryCarTest(unittest.TestCase):
    def test_a_storys_car_is_drawn_as_the_levels_cars_are(self):
        """Every car of the stories is drawn as the levels' side-view cars: two wheels (a tyre with
        its hub) at its ends, their feet on y 0, each under an arch; windows side by side with a
        pillar between; a door handle; bumpers at both ends, a headlamp at one and a tail lamp at
        the other. The patrol car has its light bar on the roof and a stripe along its doors."""
        library = story_symbols()
        for name in STORY_CARS:
            prims = list(primitives(library[name]))
            left, top, right, bottom = box_of(prims)
            with self.subTest(car=name):
                wheels = car_wheels(prims)
                self.assertEqual(len(wheels), 2, "two wheels")
                (x0, y0, r0), (x1, _, _) = wheels
                self.assertLess(abs(x0 + x1), 3, "centred on x 0")
                self.assertGreater(x1 - x0, 40, "at the car's ends")
                self.assertLess(abs(y0 + r0), 1.5, "the wheels' feet on y 0")
                for x, y, r in wheels:
                    arches = [p for p in fills(prims, lambda c: luminance(c) < 0.1) if "polygon" in p and
                              min(p["polygon"][0::2]) < x - r and max(p["polygon"][0::2]) > x + r and
                              y - 1.5 * r < min(p["polygon"][1::2]) < y - r]
                    self.assertTrue(arches, "an arch over the wheel at x %g" % x)
                glass = sorted((min(p["polygon"][0::2]), max(p["polygon"][0::2]))
                               for p in fills(prims, lambda c: int(c[5:7], 16) > int(c[1:3], 16) + 20 and luminance(c) > 0.6)
                               if "polygon" in p and max(p["polygon"][1::2]) < y0 - r0)
                self.assertGreaterEqual(len(glass), 2, "windows")
                self.assertTrue(all(b[0] - a[1] >= 1 for a, b in zip(glass, glass[1:])), "a pillar between the windows")
                self.assertTrue([p for p in fills(prims, lambda c: luminance(c) > 0.75) if "roundRect" in p and
                                 p["roundRect"][2] <= 6 and p["roundRect"][3] <= 2], "a door handle")
                ends = [[p for p in prims if box_of([p])[0] - left < 6], [p for p in prims if right - box_of([p])[2] < 6]]
                for end in ends:
                    self.assertTrue([p for p in fills(end, lambda c: luminance(c) < 0.3) if "roundRect" in p], "a bumper")
                lamps = [{p["fill"] for p in fills(end, lambda c: True) if "ellipse" in p or "rect" in p and p["rect"][2] <= 5}
                         for end in ends]
                head = [k for k, end in enumerate(lamps) if any(luminance(c) > 0.85 and c[5:7] < c[1:3] for c in end)]
                tail = [k for k, end in enumerate(lamps) if any(c[1:3] > "c0" and c[3:5] < "60" for c in end)]
                self.assertEqual(len(head), 1, "a headlamp at one end")
                self.assertEqual(len(tail), 1, "a tail lamp at one end")
                self.assertNotEqual(head, tail, "the lamps at opposite ends")
        police = list(primitives(library["storyPoliceCar"]))
        roof = min(box_of([p])[1] for p in police if "path" in p and "fill" in p)
        above = [p["fill"] for p in police if isinstance(p.get("fill"), str) and box_of([p])[3] <= roof + 0.5]
        self.assertTrue({"red", "blue"} <= {("red" if c[1:3] > "c0" and c[5:7] < "60" else "blue" if c[5:7] > "c0" and
                                             c[1:3] < "60" else "") for c in above}, "the light bar's red and blue lamps")
        width = box_of(police)[2] - box_of(police)[0]
        self.assertTrue([p for p in police if "rect" in p and p["rect"][2] > width * 0.6 and p["rect"][3] <= 3 and
                         p["fill"] != police[0]["fill"]], "a stripe along the doors")

    def test_a_car_drives_headlamps_first(self):
        """A car that drives across a shot (over the ground its backdrop draws, whatever the
        camera does) goes the way its headlamp faces, not backwards."""
        library = story_symbols()
        seen = set()
        for story, frame, places in cars_twenty_frames_apart(library):
            for name in set(places[0]) & set(places[1]):
                (x0, m), (x1, _) = places[0][name], places[1][name]
                if abs(x1 - x0) < 15:
                    continue
                lamp = next(p for p in primitives(library[name]) if p.get("fill") in ("#fff3b0", "#ffe9a0"))
                ahead = (box_of([lamp], m)[0] + box_of([lamp], m)[2]) / 2 - apply(m, (0, 0))[0]
                seen.add(name)
                with self.subTest(story=story, frame=frame, car=name):
                    self.assertGreater(ahead * (x1 - x0), 0, "the headlamp ahead as it goes")
        self.assertTrue({"storyKillerCarDriven", "storyHeroCar"} <= seen, seen)


    def test_no_one_stands_in_a_cars_lane_where_it_is(self):
        """Where a car is shown, no one standing or walking has his feet on the car's own ground
        line inside its length: a car drives by those on the pavement, never through them."""
        library = story_symbols()
        for story in STORIES:
            symbol = library[story]
            for frame in range(1, symbol.get("frames", 1) + 1, 5):
                cars = [box_of(primitives(library[e["symbol"]]), m) for e, m in flattened(library, symbol, frame)
                        if e.get("symbol") in STORY_CARS]
                for who, x, y, k in figure_feet(library, symbol, frame) if cars else []:
                    for left, top, right, bottom in cars:
                        with self.subTest(story=story, frame=frame, figure=who):
                            self.assertFalse(left < x < right and abs(y - bottom) < 0.25 * (bottom - top),
                                             "his feet (%.0f, %.0f) on the road under the car (%.0f..%.0f, foot %.0f)" %
                                             (x, y, left, right, bottom))


def cars_twenty_frames_apart(library):
    """(story, frame, [cars on the ground at `frame`, 20 frames on]) every 10 frames of every
    story's shots (see `cars_on_the_ground`)."""
    for story in STORIES:
        for start, end, backdrop in shots_of(library[story]):
            for frame in range(start, end - 20, 10):
                yield story, frame, [cars_on_the_ground(library, library[story], f, backdrop, start)
                                     for f in (frame, frame + 20)]


def cars_on_the_ground(library, story, frame, backdrop, start):
    """{car: (its x over the backdrop's ground, its transform to the stage)} of the cars shown at
    `frame` of the shot from `start`: the stage's x taken back through the camera's view of the
    backdrop (its clip plays from the shot's start)."""
    shown_now = list(flattened(library, story, frame))
    view = named_at(story, backdrop, start)
    clip = library.get(view.get("symbol"))
    m = compose((1, 0, 0, 1, 0, 0), view)
    if clip:
        m = compose(m, placements_at(clip, frame - start + 1)[0])
    a, b, c, d, tx, ty = m
    det = a * d - b * c
    cars = {}
    for e, m in shown_now:
        if e.get("symbol") in STORY_CARS:
            x, y = apply(m, (0, 0))
            cars[e["symbol"]] = ((d * (x - tx) - c * (y - ty)) / det, m)
    return cars


def head_look(prims, skin):
    """What a head (the figure kit's: an ink-outlined disc of the skin) shows, with what is drawn
    over it: (kind, colour) of each primitive that lies within the disc (a little enlarged), in
    order. A face drawn at another size and place shows the same."""
    disc = next(p["circle"] for p in prims if "circle" in p and p.get("fill") == skin and
                p.get("stroke", {}).get("color") == figures.INK and p["circle"][2] >= 3)
    x, y, r = disc
    looks = []
    for p in prims:
        left, top, right, bottom = box_of([p])
        if max(math.dist((x, y), corner) for corner in ((left, top), (right, top), (left, bottom), (right, bottom))) <= 1.1 * r:
            kind = next(k for k in ("circle", "rect", "roundRect", "ellipse", "polygon", "path") if k in p)
            looks.append((kind, p.get("fill") if isinstance(p.get("fill"), str) else p.get("stroke", {}).get("color")))
    return looks


class StoryDriverTest(unittest.TestCase):
    def test_a_man_at_the_wheel_shows_the_head_he_shows_standing(self):
        """A driver behind his car's window is the man who stands in the stories: the kit's head
        with his face, and what he wears over it (the killer's knitted mask with his eyes in its
        slit), as his standing figure shows them."""
        from contentgen.screens import cutscenes
        library = story_symbols()
        for car, standing, look in (("storyHeroCar", "storyHero", cutscenes.HERO_LOOK),
                                    ("storyKillerCarDriven", "storyKiller", cutscenes.KILLER)):
            skin = look.get("skin", "#e3b48c")
            with self.subTest(car=car):
                seated = head_look(list(primitives(library[car])), skin)
                self.assertTrue([kind for kind, colour in seated if colour == figures.EYE_WHITE or colour in ("#15181c", figures.INK)
                                 and kind == "circle"], "his eyes")
                self.assertEqual(seated, head_look(list(primitives(library[standing])), skin))


def driver_in_the_window(prims):
    """(the driver's head disc, the primitives drawn with it, the front window's glass) of a car's
    art, or None where no kit head (an ink-outlined skin disc) lies in a window."""
    glass = [p for p in prims if "polygon" in p and p.get("fill") == "#aed6f1"]
    for k, p in enumerate(prims):
        if "circle" not in p or p.get("stroke", {}).get("color") != figures.INK or p["circle"][2] < 3:
            continue
        x, y, r = p["circle"]
        for pane in glass:
            left, top, right, bottom = box_of([pane])
            if left <= x <= right and top <= y <= bottom:
                return p["circle"], prims[k + 1:], pane
    return None


class StoryDriverSeatedTest(unittest.TestCase):
    def test_a_car_that_drives_has_its_driver_at_the_wheel(self):
        """Every car that drives across a story's shot, or that stays in the picture while the
        street's lamp posts go by it, shows a head behind its front window."""
        library = story_symbols()
        driving = set()
        for story, frame, places in cars_twenty_frames_apart(library):
            posts = [sorted(apply(m, (0, 0))[0] for e, m in flattened(library, library[story], f)
                            if e.get("symbol") == "storyLampPost") for f in (frame, frame + 20)]
            posts_go_by = len(posts[0]) == len(posts[1]) > 0 and any(abs(a - b) >= 15 for a, b in zip(*posts))
            driving |= {name for name in set(places[0]) & set(places[1])
                        if posts_go_by or abs(places[1][name][0] - places[0][name][0]) >= 15}
            if posts_go_by:
                driving |= {e["symbol"] for e, _ in flattened(library, library[story], frame)
                            if e.get("symbol") in STORY_CARS + ("storyCarBody",)}
        self.assertTrue({"storyHeroCar", "storyKillerCarDriven", "storyCarBody"} <= driving, driving)
        for name in sorted(driving):
            with self.subTest(car=name):
                self.assertIsNotNone(driver_in_the_window(list(primitives(library[name]))), "nobody at the wheel")

    def test_what_a_driver_wears_above_the_glass_is_under_the_roof(self):
        """A hat or cap that reaches above the front window's top is drawn over by the car's roof
        (a polygon of the body's paint from the roof's line down to the glass), so no crown pokes
        through the roof."""
        library = story_symbols()
        for name in ("storyHeroCar", "storyCarDriven", "storyPoliceCarDriven", "storyKillerCarDriven", "storyCarBody"):
            prims = list(primitives(library[name]))
            body = next(p for p in prims if "path" in p and "fill" in p)
            roof = box_of([body])[1]
            (x, y, r), after, pane = driver_in_the_window(prims)
            glass_top = box_of([pane])[1]
            with self.subTest(car=name):
                for k, p in enumerate(after):
                    left, top, right, bottom = box_of([p])
                    if top >= glass_top - 0.3 or p.get("fill") == body["fill"] or "stroke" in p and "fill" not in p:
                        continue
                    self.assertGreaterEqual(top, roof - 0.6, "drawn above the roof")
                    over = [q for q in after[k + 1:] if "polygon" in q and q.get("fill") == body["fill"] and
                            box_of([q])[0] <= left + 0.3 and box_of([q])[2] >= right - 0.3 and
                            box_of([q])[1] <= max(top, roof) + 0.3 and box_of([q])[3] >= glass_top - 0.3]
                    self.assertTrue(over, "the roof over what pokes above the glass (%s)" % (p,))


    def test_the_driver_sits_forward_in_the_front_window_his_hand_on_the_wheel(self):
        """The driver's head is in the window nearer the headlamp, nearer its windscreen than the
        pillar behind it, and his fist (of his skin) closes on the steering wheel before his face,
        inside that window's glass: a head at the pillar, or no hands, reads as a passenger."""
        library = story_symbols()
        for name in ("storyHeroCar", "storyCarDriven", "storyPoliceCarDriven", "storyKillerCarDriven", "storyCarBody"):
            prims = list(primitives(library[name]))
            (x, y, r), after, pane = driver_in_the_window(prims)
            lamp = next(p for p in prims if p.get("fill") in ("#fff3b0", "#ffe9a0"))
            ahead = 1 if box_of([lamp])[0] > x else -1
            skin = next(p["fill"] for p in prims if p.get("circle") == [x, y, r])
            with self.subTest(car=name):
                panes = [p for p in prims if "polygon" in p and p.get("fill") == pane["fill"]]
                self.assertEqual(pane, max(panes, key=lambda p: ahead * box_of([p])[0]), "in the front window")
                front, back = sorted(glass_across(pane, y), key=lambda v: -ahead * v)
                self.assertLess(abs(front - x), abs(back - x), "nearer the windscreen than the pillar")
                left, top, right, bottom = box_of([pane])
                fists = [f for f in map(lambda p: fist_at(p, skin), after) if f and ahead * (f[0] - x) > r / 2 and
                         left <= f[0] <= right and top <= f[1] <= bottom]
                self.assertTrue(fists, "his fist on the wheel before him")


def glass_across(pane, y):
    """The x where the line at height y crosses a window polygon's edges."""
    v = pane["polygon"]
    points = list(zip(v[0::2], v[1::2]))
    return [x0 + (x1 - x0) * (y - y0) / (y1 - y0) for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1])
            if y0 != y1 and min(y0, y1) <= y <= max(y0, y1)][:2]


class CallerPhoneTest(unittest.TestCase):
    def test_the_callers_cord_runs_to_a_phone_in_his_office(self):
        """The cord from the caller's receiver ends on a telephone the inset's office draws, not
        in the air: its end lies on a box of the office art smaller than his desk."""
        library = story_symbols()
        inset = library["storyCallerInset"]
        caller = named(inset, "caller")
        office = [p for p in primitives(inset) if "rect" in p or "roundRect" in p]
        for frame in ("storyCaller", *sorted(n for n in library if n.startswith("storyCallerSpeak") and "elements" in library[n])):
            cords = [p for p in primitives(library[frame]) if "path" in p and "fill" not in p and
                     p.get("stroke", {}).get("color") == "#1e1e22" and p["stroke"]["width"] == 1]
            for cord in cords:
                x, y = [float(v) for v in cord["path"].split()[-2:]]
                end = (caller.get("x", 0) + caller.get("scaleX", 1) * x, caller.get("y", 0) + caller.get("scaleY", 1) * y)
                with self.subTest(frame=frame):
                    on = [p for p in office if box_of([p])[2] - box_of([p])[0] < 40 and
                          box_of([p])[0] - 1 <= end[0] <= box_of([p])[2] + 1 and box_of([p])[1] - 1 <= end[1] <= box_of([p])[3] + 1]
                    self.assertTrue(on, "the cord ends at %s on nothing" % (end,))


class StoryHatTest(unittest.TestCase):
    def test_a_hat_sits_on_the_head_in_every_pose(self):
        """A story's hat (a top hat's brim) or peaked cap (its visor) sits on its wearer's head at
        the same height over the head's centre in every pose (a step, a gesture, at the wheel), as
        the figure kit's headwear does, never floating above a head lowered in a stride."""
        from contentgen.screens import cutscenes
        people = cutscenes.people(shared.ROOT)
        library = story_symbols()
        checked = 0
        for symbol in sorted(library):
            person = person_drawn_by(symbol, people)
            if person is None or symbol in LYING:
                continue
            look = people[person].look
            if look.get("hat"):
                colour, rise = look["hat"], 1.25
            elif look.get("cap"):
                colour, rise = "#111418", 1.125
            else:
                continue
            skin = look.get("skin", "#e3b48c")
            for prims in (d["art"] for d in dictionaries(library[symbol]) if "art" in d):
                discs = [p["circle"] for p in prims if "circle" in p and p.get("fill") == skin and
                         p.get("stroke", {}).get("color") == figures.INK and p["circle"][2] >= 3]
                brims = [p["rect"] for p in prims if "rect" in p and p.get("fill") == colour]
                if not discs or not brims:
                    continue
                (x, y, r), brim = discs[0], max(brims, key=lambda b: b[2])
                checked += 1
                with self.subTest(symbol=symbol):
                    self.assertAlmostEqual(brim[0] + brim[2] / 2, x, delta=0.3, msg="over the head's middle")
                    self.assertAlmostEqual(y - brim[1], rise * r, delta=0.3, msg="on the head")
        self.assertGreater(checked, 0)


def stage_box(prims, m):
    """The stage bounds (x0, y0, x1, y1) of filled polygons and rects drawn under transform `m`."""
    corners = []
    for p in prims:
        if "polygon" in p:
            corners += list(zip(p["polygon"][::2], p["polygon"][1::2]))
        elif "rect" in p:
            x, y, w, h = p["rect"][:4]
            corners += [(x, y), (x + w, y + h)]
    moved = [apply(m, c) for c in corners]
    return (min(x for x, _ in moved), min(y for _, y in moved), max(x for x, _ in moved), max(y for _, y in moved))


class RooftopEnvelopeTest(unittest.TestCase):
    def test_the_stone_on_the_envelope_lies_clear_of_the_carried_rifle(self):
        """On the roof the envelope's stone never meets the rifle the marksman carries upright: a
        stone over the barrel (the rest of it behind the envelope) reads as the head of a hammer."""
        from contentgen.screens import cutscenes
        library = story_symbols()
        story = library["Intro1MC"]
        rifle_art = [p for e in library["storyHeroWithRifle"]["elements"] for p in e.get("art", [])
                     if p.get("fill") == cutscenes.RIFLE]
        stone_art = [p for e in library["storyStone"]["elements"] for p in e.get("art", [])]
        self.assertTrue(rifle_art and stone_art)
        checked = 0
        for first, after, _ in shots_of(story):
            for frame in range(first, after):
                placed = {e.get("symbol"): m for e, m in flattened(library, story, frame)
                          if e.get("symbol") in ("storyHeroWithRifle", "storyStone")}
                if len(placed) < 2:
                    continue
                checked += 1
                rifle = stage_box(rifle_art, placed["storyHeroWithRifle"])
                stone = stage_box(stone_art, placed["storyStone"])
                gap = max(stone[0] - rifle[2], rifle[0] - stone[2], stone[1] - rifle[3], rifle[1] - stone[3])
                if gap < 4:
                    self.fail("frame %d: the stone (%.0f..%.0f) meets the rifle (%.0f..%.0f), %.1f px apart" % (
                        frame, stone[0], stone[2], rifle[0], rifle[2], gap))
        self.assertGreater(checked, 0)
