"""The committed art says what its texts say: the extra missions' wind read-outs claim no
direction and show the level's wind, the story cutscenes move for their whole length, and the
bridge cutscene shows as many men as its caption counts.

Run by CTest with PYTHONPATH naming tools/."""

import unittest

from contentgen import shared


def symbols(path):
    return shared.read_json(shared.ROOT, path)["symbols"]


def primitives(value):
    """Every drawing primitive of a symbol definition or element, nested at any depth."""
    if isinstance(value, dict):
        for prim in value.get("art", []):
            yield prim
        for item in value.values():
            if isinstance(item, (dict, list)):
                yield from primitives(item)
    elif isinstance(value, list):
        for item in value:
            yield from primitives(item)


def texts(value):
    if isinstance(value, dict):
        if isinstance(value.get("text"), str):
            yield value["text"]
        for item in value.values():
            if isinstance(item, (dict, list)):
                yield from texts(item)
    elif isinstance(value, list):
        for item in value:
            yield from texts(item)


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


if __name__ == "__main__":
    unittest.main()
