"""The committed art says what its texts say: the extra missions' wind read-outs claim no
direction and show the level's wind, the story cutscenes move for their whole length, the
bridge cutscene shows as many men as its caption counts and dresses its mark as his level does,
women and girls are drawn as such, and the grown-ups of a shot stand at one scale.

What each shot draws is checked on rendered frames by the screens' StoryShotsTest.

Run by CTest with PYTHONPATH naming tools/."""

import unittest

from contentgen import shared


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
PEOPLE = {"storyHero", "storyDaughter", "storyStranger", "storyKiller", "storyOfficer", "storyMark", "storyMan",
          "storyCaptive", "storyMarkWithCase", "storyWalkingMan", "storyWalkingKiller", "storyWalkingMark",
          "storyHeroWithRifle", "storyHeroProne", "storyOfficerReading"}
WOMEN_AND_GIRLS = {"storyDaughter", "storyOfficer", "storyOfficerReading"}
CHILDREN = {"storyDaughter"}
LYING = {"storyHeroProne"}


def story_symbols():
    found = symbols("content/screens/cutscenes.json")
    found.update(symbols("content/screens/opening.json"))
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
                    first = {e["name"]: e for e in actors[0]["elements"] if e.get("tween")} if actors else {}
                    last = {e["name"]: e for e in actors[-1]["elements"]} if len(actors) > 1 else {}
                    travel = [moves(first[n], last[n]) for n in first if n in last]
                    self.assertTrue(travel and max(travel) >= 30, "a figure moves at least 30 pt over the shot")

    def test_the_bridge_story_shows_four_men_and_never_five(self):
        library = story_symbols()
        bridge = library["Intro2MC"]
        counts = {frame: people_on(library, bridge, frame) for frame in range(1, bridge["frames"] + 1, 7)}
        self.assertLessEqual(max(counts.values()), 4, [f for f, c in counts.items() if c > 4][:5])
        self.assertEqual(people_on(library, bridge, 480), 4, "the caption's four men, together")


def hair_behind_the_head(prims):
    """Whether a standing figure wears hair down behind its head: a shape drawn before the head
    (the topmost outlined circle) that rises above the head's centre and hangs past its chin."""
    heads = [(k, p["circle"]) for k, p in enumerate(prims) if "circle" in p and "stroke" in p and p["circle"][2] >= 4]
    index, (hx, hy, r) = min(heads, key=lambda head: head[1][1])
    for p in prims[:index]:
        if not {"rect", "roundRect", "circle", "polygon"} & set(p):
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
                area = {}
                for p in primitives(library[name]):
                    if "rect" in p or "roundRect" in p:
                        w, h = (p.get("rect") or p["roundRect"])[2:4]
                        area[p["fill"]] = area.get(p["fill"], 0) + w * h
                self.assertEqual(max(area, key=area.get), colors["coat"], "his coat")
                self.assertIn(colors["trousers"], area, "his trousers")
        photo = [p["fill"] for p in primitives(library["storyEnvelope"]) if "rect" in p]
        self.assertIn(colors["coat"], photo, "the envelope's photo shows the same man")

    def test_women_and_girls_wear_their_hair_down_and_men_do_not(self):
        library = story_symbols()
        for name in sorted(PEOPLE - LYING):
            prims = list(primitives(library[name]))
            if not prims:
                continue  # a walk cycle places one of the others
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
        skin = [p for p in scene if p.get("fill") == "#e8b48f"]
        self.assertGreaterEqual(len(skin), 3, "the back of the hand, curled fingers and a knuckle")
        self.assertFalse([p for p in skin if "rect" in p], "no square block for a hand")


class SpeakerTest(unittest.TestCase):
    def test_the_hubs_task_giver_is_a_whole_figure_not_a_floating_head(self):
        clip = symbols("content/levels/level28.json")["Tamsel2CS6_fla::heroTaskTalking_1076"]
        drawn = [p for layer in clip["layers"] if layer["name"] != "speech"
                 for p in primitives(layer["keyframes"][0]["elements"])]
        head = max((p["circle"][2] for p in drawn if "circle" in p), default=0)
        top, bottom = vertical_extent(drawn)
        self.assertGreaterEqual(bottom - top, 6 * head, "a head, a body and legs under it")

    def test_talk_panels_show_a_face_on_a_panel_nothing_shows_through(self):
        for name, panel in symbols("content/panels/speech_panels.json").items():
            if "layers" not in panel:
                continue
            with self.subTest(panel=name):
                box = list(primitives(panel["layers"][0]["keyframes"][0]["elements"]))
                self.assertIsInstance(box[0]["fill"], str, "an opaque panel")
                eyes = [p for p in box if "circle" in p and p["circle"][2] < 3 and p.get("fill") == "#15181c"]
                mouths = [p for p in box if "path" in p and "Q" in p["path"] and "fill" not in p]
                self.assertEqual(len(eyes), 2, "two eyes")
                self.assertTrue(mouths, "a mouth")


if __name__ == "__main__":
    unittest.main()
