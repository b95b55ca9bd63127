#!/usr/bin/env python3
"""Tests of random_input.py: a seed is one script, the scripts are well-formed input scripts
(frames in order, on the stage, every finger and key that goes down comes up, touch ids and key
codes in range) and, over a few seeds, hold every kind of input the layout check should meet; the
long scripts too. And of random-layout: a run that hangs is reported and the sweep goes on."""
import importlib.machinery
import importlib.util
import pathlib
import stat
import subprocess
import re
import tempfile
import unittest

import random_input  # beside this script

HERE = pathlib.Path(__file__).resolve().parent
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
        for long, frames, fingers in ((False, 300, 4), (True, 2000, 5)):
            for seed in range(1, 60 if not long else 20):
                with self.subTest(long=long, seed=seed):
                    self.check_well_formed(random_input.generate(seed, frames, long), seed, frames, fingers)

    def check_well_formed(self, text, seed, frames, fingers):
        held, keys, last = {}, set(), 0
        for frame, action, x, y, finger, key_action, code, focus in events(text):
            frame = int(frame)
            self.assertGreaterEqual(frame, last, f"seed {seed}: frames out of order")
            self.assertLessEqual(frame, frames)
            last = frame
            if action:
                finger = int(finger or 1)
                self.assertIn(finger, range(1, fingers + 1))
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

    def test_long_scripts_hold_a_rougher_players_input(self):
        self.assertEqual(random_input.generate(7, 300), random_input.generate(7, 300, False))
        seen = set()
        for seed in range(1, 10):
            down, keys, tapped = set(), set(), []
            for frame, action, x, y, finger, key_action, code, focus in events(random_input.generate(seed, 2000, True)):
                frame = int(frame)
                if action == "down":
                    down.add(finger)
                    if len(down) == 5:
                        seen.add("five fingers down at once")
                elif action == "up":
                    down.discard(finger)
                elif action == "tap":
                    if tapped and tapped[-1][0] == frame - 1 and len(tapped) >= 20:
                        seen.add("taps on 20 frames in a row")
                    if not tapped or tapped[-1][0] < frame - 1:
                        tapped = []
                    if not tapped or tapped[-1][0] != frame:
                        tapped.append((frame, x, y))
                if key_action == "down":
                    keys.add(code)
                    if len(keys) >= 3:
                        seen.add("three keys held at once")
                elif key_action == "up":
                    keys.discard(code)
        self.assertEqual(seen, {"five fingers down at once", "taps on 20 frames in a row", "three keys held at once"})


def random_layout():
    path = HERE / "random-layout"
    loader = importlib.machinery.SourceFileLoader("random_layout", str(path))
    spec = importlib.util.spec_from_loader("random_layout", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


class RandomLayoutTest(unittest.TestCase):
    def test_long_runs_start_at_campaign_steps(self):
        layout = random_layout()
        steps = set()
        for seed in range(1, 80):
            save = layout.campaign_save("Level28", seed)
            self.assertEqual(save, layout.campaign_save("Level28", seed))
            step = save["data"]["_levelPassed"]["int"]
            self.assertIn(step, range(0, layout.LAST_STEP + 1))
            self.assertGreaterEqual(save["data"]["_money"]["int"], 0)
            steps.add(step)
        self.assertGreater(len(steps), 15, "the seeds reach most steps of the campaign")

    def test_a_hung_run_is_reported_and_the_sweep_goes_on(self):
        with tempfile.TemporaryDirectory() as folder:
            fake = pathlib.Path(folder) / "marksman"
            # Level2 hangs; Level3 finds a problem; the others find nothing.
            fake.write_text("#!/bin/sh\n"
                            "case \"$*\" in\n"
                            "  *'--scene Level2'*) exec sleep 30 ;;\n"
                            "  *'--scene Level3'*) echo 'marksman: layout: frame 9: a fault' >&2; exit 1 ;;\n"
                            "esac\n")
            fake.chmod(fake.stat().st_mode | stat.S_IXUSR)
            result = subprocess.run([str(HERE / "random-layout"), "--marksman", str(fake), "--scenes",
                                     "Level1,Level2,Level3,Level4", "--seeds", "1", "--frames", "10",
                                     "--timeout", "1", "--jobs", "2"], capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout.splitlines(), ["Level2 seed 1: the run hung: no end after 1.0 s",
                                                      "Level3 seed 1: frame 9: a fault"])
        self.assertIn("2 problem(s) in 2 of 4 run(s) of 10 frames", result.stderr)


    def test_a_run_that_cannot_start_is_reported_and_the_sweep_goes_on(self):
        with tempfile.TemporaryDirectory() as folder:
            fake = pathlib.Path(folder) / "marksman"
            fake.write_text("#!/bin/sh\n")  # not executable: no run can start
            result = subprocess.run([str(HERE / "random-layout"), "--marksman", str(fake), "--scenes",
                                     "Level1,Level2", "--seeds", "1", "--frames", "10", "--jobs", "2"],
                                    capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout.splitlines(), ["Level1 seed 1: the run could not start: Permission denied",
                                                      "Level2 seed 1: the run could not start: Permission denied"])

if __name__ == "__main__":
    unittest.main()
