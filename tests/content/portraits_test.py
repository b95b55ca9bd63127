"""The portraits the game shows are faces: the information shop's cards and dossier photos show
each person with eyes, pupils and a mouth, no two persons alike, and Level 15's caller has a face
too (not a blank disc).

Run by CTest with PYTHONPATH naming tools/."""

import json
import unittest

from contentgen import shared


def symbols(path):
    return shared.read_json(shared.ROOT, path)["symbols"]


def primitives(elements):
    for element in elements:
        yield from element.get("art", [])


def face_parts(prims):
    """(eye whites, pupils, mouths) among the primitives."""
    prims = list(prims)
    whites = [p for p in prims if "ellipse" in p and p.get("fill") == "#ffffff"]
    pupils = [p for p in prims if "circle" in p and p.get("fill") == "#1b1b22" and p["circle"][2] < 2]
    mouths = [p for p in prims if "path" in p and p.get("stroke", {}).get("color") == "#7a3b2e"]
    return whites, pupils, mouths


class PortraitTest(unittest.TestCase):
    def assert_face(self, prims):
        whites, pupils, mouths = face_parts(prims)
        self.assertEqual(len(whites), 2, "two eyes")
        self.assertEqual(len(pupils), 2, "a pupil in each")
        self.assertEqual(len(mouths), 1, "a mouth")

    def test_each_person_of_the_information_shop_has_a_face_of_his_own(self):
        shop = symbols("content/levels/shops.json")
        cards = [k for layer in shop["panelInformation"]["layers"] if layer["name"] == "cards"
                 for k in layer["keyframes"]]
        photos = [k for layer in shop["Tamsel2CS6_fla::persPhoto_1003"]["layers"] for k in layer["keyframes"]]
        self.assertEqual(len(cards), len(photos))
        for where, pages in (("card", cards), ("dossier photo", photos)):
            seen = set()
            for page in pages:
                with self.subTest(where=where, person=page["frame"]):
                    prims = list(primitives(page["elements"]))
                    self.assert_face(prims)
                    look = json.dumps(prims, sort_keys=True)
                    self.assertNotIn(look, seen, "no two persons look alike")
                    seen.add(look)

    def test_level_15s_caller_has_a_face(self):
        panel = symbols("content/levels/level15.json")["Tamsel2CS6_fla::tutTalkingL15_881"]
        box = [k for layer in panel["layers"] if layer["name"] == "panel" for k in layer["keyframes"]][-1]
        self.assert_face(primitives(box["elements"]))


if __name__ == "__main__":
    unittest.main()
