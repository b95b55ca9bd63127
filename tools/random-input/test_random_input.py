#!/usr/bin/env python3
"""Tests of random_input.py: a seed is one script, the scripts are well-formed input scripts
(frames in order, on the stage, every finger and key that goes down comes up, touch ids and key
codes in range) and, over a few seeds, hold every kind of input the layout check should meet."""
import pathlib
import re
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import random_input  # noqa: E402

LINE = re.compile(r"^(\d+) (?:(tap|down|move|up) (-?[\d.]+) (-?[\d.]+)(?: (\d+))?|key (down|up) (\d+)|(activate|deactivate))$")


def events(text):
    out = []
    for line in text.splitlines():
        if line.startswith("#") or not line:
            continue
        match = LINE.match(line)
        assert match, f"not an input line: {line!r}"
        out.append(match.groups())
    return out


class RandomInputTest(unittest.TestCase):
    def test_a_seed_is_one_script(self):
        self.assertEqual(random_input.generate(7, 300), random_input.generate(7, 300))
        self.assertNotEqual(random_input.generate(7, 300), random_input.generate(8, 300))
        # The numbers of the generator itself, so a seed means the same script on any Python.
        rng = random_input.SplitMix64(0)
        self.assertEqual([rng.next() for _ in range(2)], [0xE220A8397B1DCDAF, 0x6E789E6AA1B965F4])

    def test_scripts_are_well_formed(self):
        for seed in range(1, 60):
            held, keys, last = {}, set(), 0
            for frame, action, x, y, finger, key_action, code, focus in events(random_input.generate(seed, 300)):
                frame = int(frame)
                self.assertGreaterEqual(frame, last, f"seed {seed}: frames out of order")
                self.assertLessEqual(frame, 300)
                last = frame
                if action:
                    finger = int(finger or 1)
                    self.assertIn(finger, range(1, 5))
                    self.assertTrue(0 <= float(x) < 480 and 0 <= float(y) < 320, f"seed {seed}: off the stage")
                    if action == "down":
                        self.assertNotIn(finger, held, f"seed {seed}: finger {finger} down twice")
                        held[finger] = frame
                    elif action in ("move", "up"):
                        self.assertIn(finger, held, f"seed {seed}: finger {finger} {action} while up")
                        if action == "up":
                            del held[finger]
                    else:
                        self.assertNotIn(finger, held, f"seed {seed}: a tap with a finger that is down")
                elif key_action:
                    self.assertIn(int(code), range(0, 256))
                    if key_action == "down":
                        self.assertNotIn(code, keys, f"seed {seed}: key {code} down twice")
                        keys.add(code)
                    else:
                        keys.discard(code)
            self.assertFalse(held, f"seed {seed}: fingers left down: {held}")

    def test_every_kind_of_input_comes(self):
        seen = set()
        for seed in range(1, 30):
            down, taps_in_frame = set(), {}
            for frame, action, x, y, finger, key_action, code, focus in events(random_input.generate(seed, 300)):
                if action == "tap":
                    taps_in_frame[frame] = taps_in_frame.get(frame, 0) + 1
                    if taps_in_frame[frame] > 1:
                        seen.add("two taps in one frame")
                    if down:
                        seen.add("a tap while another finger drags")
                elif action == "down":
                    down.add(finger)
                    if len(down) > 1:
                        seen.add("two fingers down at once")
                elif action == "up":
                    down.discard(finger)
                elif action == "move":
                    seen.add("a drag")
                if key_action:
                    seen.add("a key")
                if focus:
                    seen.add("the focus lost and regained")
        self.assertEqual(seen, {"two taps in one frame", "a tap while another finger drags", "two fingers down at once",
                                "a drag", "a key", "the focus lost and regained"})


if __name__ == "__main__":
    unittest.main()
