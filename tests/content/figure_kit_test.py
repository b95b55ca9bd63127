"""The figure kit's poses (tools/contentgen/art/figures.py), as the levels and the stories use
them: a limb that reaches a point bends at the side asked and ends on it, a hand that holds
closes into a fist on the wrist's side of what it holds, a turned head carries its crown with
it, and a dead face shows no open eye.

Run by CTest with PYTHONPATH naming tools/."""

import math
import re
import unittest

from contentgen.art import figures


def path_points(prims):
    out = []
    for prim in prims:
        if "path" in prim:
            v = [float(t) for t in re.findall(r"-?[\d.]+", prim["path"])]
            out += list(zip(v[0::2], v[1::2]))
    return out


class FigureKitTest(unittest.TestCase):
    def test_a_limb_that_reaches_a_point_ends_on_it_and_bends_as_asked(self):
        person = figures.Person()
        for target, bend in (((-35, -88.5), 1), ((21, -89), -1), ((10, -60), 1), ((-20, -128), -1)):
            with self.subTest(target=target, bend=bend):
                body = figures.posed(person, "#336699", "#222222", hands=(target, None), elbows=(bend, -1))
                shoulder, elbow, hand = (body.points[k] for k in ("shoulderL", "elbowL", "handL"))
                self.assertLess(math.dist(hand, target), 0.01)
                self.assertAlmostEqual(math.dist(shoulder, elbow), figures.Build().upper_arm, places=3)
                # The elbow stands on the asked side of the line from the shoulder to the hand.
                cross = (hand[0] - shoulder[0]) * (elbow[1] - shoulder[1]) - (hand[1] - shoulder[1]) * (elbow[0] - shoulder[0])
                self.assertGreater(-cross * bend, 0)
        # Out of reach: the arm points at the target, straight.
        body = figures.posed(person, "#336699", "#222222", hands=((200, -90), None))
        self.assertAlmostEqual(math.dist(body.points["shoulderL"], body.points["handL"]),
                               figures.Build().upper_arm + figures.Build().forearm, places=2)

    def test_a_fist_closes_on_the_wrists_side_of_what_it_holds(self):
        for along, back in ((90, (-10, 0)), (90, (10, 0)), (0, (0, 10)), (45, (-5, 5))):
            with self.subTest(along=along, back=back):
                prims = figures.fist((0, 0), 8, "#e0b090", along, back=back)
                ux, uy = math.cos(math.radians(along)), math.sin(math.radians(along))
                nx, ny = -uy, ux
                if back[0] * nx + back[1] * ny < 0:
                    nx, ny = -nx, -ny
                for x, y in path_points(prims[2:]):   # the creases and the thumb
                    self.assertGreaterEqual(x * nx + y * ny, -1e-6, "a crease or the thumb past the bar")

    def test_a_turned_head_carries_its_crown_and_a_dead_face_shows_no_open_eye(self):
        person = figures.Person(hat="cap", hat_colour="#aa2222")
        for turn, crown in ((0, (0, -1)), (90, (1, 0)), (-90, (-1, 0)), (180, (0, 1))):
            with self.subTest(turn=turn):
                prims = figures.head(0, 0, 10, person, turn=turn)
                hat = [p for p in prims if (p.get("fill") or "") == "#aa2222"]
                x, y = (sum(c) / len(c) for c in zip(*path_points(hat)))
                self.assertGreater(x * crown[0] + y * crown[1], 3, "the cap sits on the crown")
        for eyes in ("dead", "shut"):
            with self.subTest(eyes=eyes):
                prims = figures.head(0, 0, 10, figures.Person(), eyes=eyes)
                self.assertFalse([p for p in prims if p.get("fill") == figures.EYE_WHITE], "an open eye")
        self.assertEqual(2, len([p for p in figures.head(0, 0, 10, figures.Person()) if p.get("fill") == figures.EYE_WHITE]))


if __name__ == "__main__":
    unittest.main()
