"""One person, one look: the information shop's dossier photo of each person and the figure his
mission draws of him (and the ragdoll that takes over from it) wear the look the people table (contentgen/art/people.py) gives him: his
skin, what covers his chest, his hat's colour, his hair's colour where it shows, and glasses and a
moustache in both pictures or in neither. The Intro2 bridge's man with the case is Carl Benz in his clothes.

The pictures are read from the package, the figure as every symbol its root places, nested.
Run by CTest with PYTHONPATH naming tools/."""

import functools
import math
import re
import unittest

from contentgen import shared
from contentgen.art import figures, people
from contentgen.screens import cutscenes
from contentgen.screens.art import story_person

GLASSES_FRAME = "#2b2b2b"
EYE_WHITE = "#ffffff"

# Where each person's mission draws him: the package file and the symbols of his figure (a name
# ending in "*": every symbol of the file with that prefix).
FIGURES = {
    "Victor Lang": ("content/rigs/miss6Main1MC.json", ["Tamsel2CS6_fla::miss6Main1MC_745"]),
    "Ray Osgood": ("content/rigs/miss17MainMC.json", ["Tamsel2CS6_fla::miss17MainMC_906"]),
    "Mia Ferrer": ("content/objects/street_cars.json", ["carAudiTTRSDriver"]),
    "Carl Benz": ("content/rigs/miss13Main3MC.json", ["Tamsel2CS6_fla::miss13Main3MC_849"]),
    "Tony Marsh": ("content/levels/level9.json", ["level9Body_*"]),
    "Oleg Petrov": ("content/rigs/miss01.json", ["Tamsel2CS6_fla::miss01_736"]),
    "Sam Reeve": ("content/objects/vehicles.json", ["man*"]),
    "Leo Brandt": ("content/rigs/miss03Main.json", ["Tamsel2CS6_fla::miss03Main_717"]),
    "Nick Hall": ("content/rigs/miss12Main2MC.json", ["Tamsel2CS6_fla::miss12Main2MC_834"]),
    "Hugo Stein": ("content/levels/level7.json", ["level7Body_*"]),
    "Max Kroll": ("content/rigs/miss20MC1.json", ["Tamsel2CS6_fla::miss20MC1_943"]),
    "Ivan Dolgov": ("content/objects/vehicles.json", ["carSubaruImprezaBody"]),
    "Rick Cole": ("content/rigs/symbol1_817.json", ["Tamsel2CS6_fla::Symbol1_817"]),
    "The Boss": ("content/levels/level19.json", ["riderLev19"]),
}
# The figures that take over from a mission's figure in the mission: Level 19's rider falls as the
# ragdoll the shot makes of him.
TAKING_OVER = {
    "The Boss": ("content/objects/vehicles.json", ["motoFinalBody"]),
}


@functools.cache
def package():
    """Every symbol of the package's symbol files."""
    symbols = {}
    for path in sorted((shared.ROOT / "content").rglob("*.json")):
        if "sounds" in path.parts:
            continue
        symbols.update(shared.read_json(shared.ROOT, path.relative_to(shared.ROOT)).get("symbols", {}))
    return symbols


def element_lists(symbol):
    yield symbol.get("elements", [])
    for layer in symbol.get("layers", []):
        for key in layer["keyframes"]:
            yield key["elements"]
    for state in symbol.get("states", {}).values():
        yield state


def primitives(elements, seen=None):
    """The art primitives of the elements and of every symbol they place, nested."""
    symbols, seen = package(), set() if seen is None else seen
    for element in elements:
        yield from element.get("art", [])
        name = element.get("symbol")
        if name in symbols and name not in seen:
            seen.add(name)
            for inner in element_lists(symbols[name]):
                yield from primitives(inner, seen)


def colour(paint):
    return paint.get("color") if isinstance(paint, dict) else paint


def colours(prims):
    """Every colour the primitives fill or stroke with."""
    out = set()
    for p in prims:
        for key in ("fill", "stroke"):
            if key in p and colour(p[key]):
                out.add(colour(p[key]).lower())
    return out


def wears_glasses(prims):
    rims = [p for p in prims if "circle" in p and "fill" not in p and colour(p.get("stroke")) == GLASSES_FRAME]
    return len(rims) >= 2


def wears_moustache(prims, hair):
    """A moustache is the one stroke drawn in the hair's own colour (brows are a shade darker)."""
    return any(colour(p.get("stroke")) and colour(p["stroke"]).lower() == hair.lower() for p in prims)


def figure_primitives(name, figures=FIGURES):
    path, roots = figures[name]
    own = shared.read_json(shared.ROOT, path)["symbols"]
    names = [n for root in roots for n in ([k for k in own if k.startswith(root[:-1])] if root.endswith("*") else [root])]
    assert names and all(n in own for n in names), "%s: %s has no symbol %s" % (name, path, roots)
    return list(primitives([{"symbol": n} for n in names]))


def photo_primitives(k):
    photo = package()["Tamsel2CS6_fla::persPhoto_1003"]
    page = next(key for layer in photo["layers"] for key in layer["keyframes"] if key["frame"] == k)
    return list(primitives(page["elements"]))


def face_under_visor(prims, person):
    """Whether a face shows its eyes or its brows: open eyes' whites, or the brows a shut or dead
    face lowers (the figure kit's brows are a shade of the hair, of the skin on a bald head). A
    visor down over the eyes leaves neither."""
    whites = [p for p in prims if colour(p.get("fill")) and colour(p["fill"]).lower() == EYE_WHITE]
    brow = figures.shade(person.hair, 0.8) if person.cut != "bald" else figures.shade(person.skin, 0.55)
    brows = [p for p in prims if "fill" not in p and colour(p.get("stroke")) and colour(p["stroke"]).lower() == brow]
    return len(whites) >= 2 or len(brows) >= 2


def hat_kind(prims, person):
    """The kind of hat a picture of the person shows in his hat's colour: a fedora by its shaped
    crown (a path, narrowing and pinched) with the band round it (the hat's colour darkened), a
    top hat by its straight crown and brim, two plain rectangles of that colour; empty: neither
    (a fedora's crown drawn as a box reads as a low top hat)."""
    if not person.hat:
        return ""
    c = person.hat_colour.lower()
    filled = lambda p, paint: colour(p.get("fill")) and colour(p["fill"]).lower() == paint
    if any(filled(p, figures.shade(c, 0.55)) for p in prims) and any("path" in p and filled(p, c) for p in prims):
        return "fedora"
    if sum(1 for p in prims if "rect" in p and filled(p, c)) >= 2:
        return "top hat"
    return ""


def worn(name, picture="photo"):
    """What of the person's look a picture must show: (what, colour). A rider in a helmet and
    gloves shows no skin on his figure (the photo shows his face under the raised visor)."""
    entry = people.look(name)
    p = entry.person
    covered = picture == "figure" and p.hat == "helmet" and p.hands
    shown = ([] if covered else [("skin", p.skin)]) + [("top", entry.top)]
    if p.hat:
        shown.append(("hat", p.hat_colour))
    if p.hat not in ("helmet", "beanie"):
        shown.append(("hair", p.hair))
    return shown


class OnePersonOneLookTest(unittest.TestCase):
    def test_every_dossier_person_has_a_mission_figure(self):
        self.assertEqual(sorted(FIGURES), sorted(name for name, _ in people.MISSION_PERSONS))

    def test_the_dossier_photo_and_the_mission_figure_wear_the_persons_look(self):
        for k, (name, mission) in enumerate(people.MISSION_PERSONS, 1):
            with self.subTest(person=name):
                photo, figure = photo_primitives(k), figure_primitives(name)
                pictures = [("dossier photo", "photo", photo), ("Level %d's figure" % mission, "figure", figure)]
                if name in TAKING_OVER:
                    pictures.append(("Level %d's fallen figure" % mission, "figure",
                                     figure_primitives(name, TAKING_OVER)))
                for picture, kind, prims in pictures:
                    shown = colours(prims)
                    for what, value in worn(name, kind):
                        with self.subTest(picture=picture, what=what):
                            self.assertIn(value.lower(), shown, "%s's %s %s" % (name, what, value))
                    with self.subTest(picture=picture, what="fedora"):
                        self.assertEqual(hat_kind(prims, people.person(name)) == "fedora",
                                         people.person(name).hat == "fedora", "a fedora where he wears one")
                person = people.person(name)
                with self.subTest(what="glasses"):
                    self.assertEqual(wears_glasses(photo), person.glasses, "glasses in the photo")
                    self.assertEqual(wears_glasses(figure), person.glasses, "glasses on the figure")
                with self.subTest(what="moustache"):
                    self.assertEqual(wears_moustache(photo, person.hair), person.moustache, "a moustache in the photo")
                    self.assertEqual(wears_moustache(figure, person.hair), person.moustache, "a moustache on the figure")

    def test_a_riders_visor_is_raised_or_down_alike_in_his_photo_and_on_his_figures(self):
        """A helmet's visor down over the eyes hides them; raised, the face shows under it. The
        photo, the mission's figure and the ragdoll that takes over from it agree."""
        riders = [(k, name) for k, (name, _) in enumerate(people.MISSION_PERSONS, 1)
                  if people.person(name).hat == "helmet"]
        self.assertTrue(riders)
        for k, name in riders:
            person = people.person(name)
            pictures = [("dossier photo", photo_primitives(k)), ("mission figure", figure_primitives(name))]
            if name in TAKING_OVER:
                pictures.append(("fallen figure", figure_primitives(name, TAKING_OVER)))
            for picture, prims in pictures:
                with self.subTest(person=name, picture=picture):
                    self.assertEqual(face_under_visor(prims, person), person.visor_up,
                                     "the face shows under the visor" if person.visor_up else "the visor hides the eyes")
            with self.subTest(person=name, picture="dossier photo", what="visor up"):
                self.assertTrue(person.visor_up, "the photo shows the face under a raised visor")

    def test_the_bridge_story_shows_carl_benz_in_his_clothes(self):
        story = package()
        shown = colours(primitives([{"symbol": "storyMark"}, {"symbol": "storyMarkWithCase"}]))
        self.assertIn("storyMark", story)
        for what, value in worn("Carl Benz"):
            with self.subTest(what=what):
                self.assertIn(value.lower(), shown, "Carl Benz's %s %s" % (what, value))
        for symbol in ("storyMark", "storyMarkWithCase"):
            with self.subTest(symbol=symbol, what="his fedora"):
                self.assertEqual(hat_kind(list(primitives([{"symbol": symbol}])), people.person("Carl Benz")), "fedora")

    def test_the_marksman_and_his_daughter_look_alike_in_their_portraits_and_their_figures(self):
        """The marksman's portrait beside his interrogations and his story figure, the daughter's
        face in the hub's call and her story figure: the same hat (its kind and colour) and the same
        hair and skin."""
        story = package()
        hero = story_person(**cutscenes.HERO_LOOK)
        pairs = [("the marksman", hero, ["speechPortraitMarksman"], ["storyHero"]),
                 ("the daughter", people.DAUGHTER, ["daughterTalking"], ["storyDaughter"])]
        for who, person, portraits, figure in pairs:
            pictures = [("portrait", list(primitives([{"symbol": n} for n in portraits]))),
                        ("story figure", list(primitives([{"symbol": n} for n in figure])))]
            for picture, prims in pictures:
                with self.subTest(who=who, picture=picture):
                    self.assertTrue(prims, "%s is drawn" % picture)
                    shown = colours(prims)
                    for what, value in (("skin", person.skin), ("hair", person.hair)) + (
                            (("hat", person.hat_colour),) if person.hat else ()):
                        self.assertIn(value.lower(), shown, "%s's %s %s" % (who, what, value))
                    self.assertEqual(hat_kind(prims, person), person.hat, "%s wears his own hat" % who)

    def test_no_two_dossier_persons_have_one_head(self):
        """Two persons' photos differ above the shirt: in what the head wears or grows (a hat's
        kind, the haircut where it shows, a beard, a moustache, glasses), or else clearly in the
        colour of the crown (the hat, or the hair when bare-headed)."""
        def head(p):
            hidden = p.hat in ("helmet", "beanie")
            return (p.hat, None if hidden else p.cut, p.moustache, p.beard, p.glasses)

        def crown(p):
            c = p.hat_colour if p.hat else p.hair
            return tuple(int(c[i:i + 2], 16) for i in (1, 3, 5))

        names = [name for name, _ in people.MISSION_PERSONS]
        for i, a in enumerate(names):
            for b in names[i + 1:]:
                pa, pb = people.person(a), people.person(b)
                if head(pa) == head(pb):
                    with self.subTest(persons=(a, b)):
                        self.assertGreater(math.dist(crown(pa), crown(pb)), 80, "%s and %s have one head" % (a, b))

    def test_level3s_walker_wears_his_tie_clear_of_his_near_arm(self):
        """Leo Brandt walks past seen from the side, his near arm hanging from his spine over his
        chest: his torso's tie (drawn along the bone, across it in y) lies beside that arm."""
        source = shared.read_json(shared.ROOT, "tools/rigs/miss03Main.json")
        arm = next(b for b in source["skeleton"]["bones"] if b["body"] == source["drawOrder"][-2])  # the near upper arm
        torso = package()["miss03MainLook_bodyT"]
        tie = people.person("Leo Brandt").tie.lower()
        lines = [p for e in torso["elements"] for p in e.get("art", [])
                 if isinstance(p.get("stroke"), dict) and p["stroke"]["color"].lower() == tie]
        self.assertEqual(len(lines), 1, "one tie on his chest")
        numbers = [float(t) for t in re.findall(r"-?[\d.]+", lines[0]["path"])]
        across = min(abs(y) for y in numbers[1::2]) - lines[0]["stroke"]["width"] / 2
        self.assertGreaterEqual(across, arm["width"] / 2, "the near arm hides the tie")

    def test_carl_benzs_fedora_covers_his_hair_above_its_brim(self):
        """Small and dimmed in Level 13's reflection, black hair showing beside a narrow crown reads
        as a dark cap: the crown of his grey fedora covers the head's top from side to side just
        above the brim (points of the head there lie inside the crown's outline)."""
        r = 10
        prims = figures.head(0, 0, r, people.person("Carl Benz"))
        colour = people.person("Carl Benz").hat_colour
        crown = next(p for p in prims if p.get("fill") == colour and "path" in p)
        numbers = [float(t) for t in re.findall(r"-?[\d.]+", crown["path"])]
        corners = list(zip(numbers[0::2], numbers[1::2]))
        corners = corners[:2] + corners[3:]            # the outline without the dent's control point

        def inside(x, y):
            hits = 0
            for (ax, ay), (bx, by) in zip(corners, corners[1:] + corners[:1]):
                if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                    hits += 1
            return hits % 2 == 1

        for x in (-0.8 * r, -0.4 * r, 0.4 * r, 0.8 * r):
            with self.subTest(x=x):
                self.assertTrue(inside(x, -0.55 * r), "his hair shows beside the crown")

    def test_an_unknown_name_is_an_error_that_names_it(self):
        with self.assertRaisesRegex(KeyError, "Nobody Here"):
            people.look("Nobody Here")


if __name__ == "__main__":
    unittest.main()
