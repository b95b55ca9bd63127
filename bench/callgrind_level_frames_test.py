#!/usr/bin/env python3
"""Checks callgrind_level_frames.py on small profiles written the way callgrind writes them
(compressed names, calls with their inclusive cost on the next line)."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "callgrind_level_frames.py")

# A measured loop of `frames` game frames: each frame runs 100 instructions of its own, one
# world step of 400 instructions inside Box2D (of which a maths call of 30, a clock read of 10
# and a contact callback of 60 into the game), and the level moves a body through Box2D
# outside the step (50 instructions).
PROFILE = """version: 1
creator: callgrind-3.19.0
positions: line
events: Ir
summary: {total}

ob=(1) /build/bench/bench_platform_level_frames
fl=(1) bench/platform_level_frames.cpp
fn=(1) (anonymous namespace)::measureLevelFrames((anonymous namespace)::Scene&, (anonymous namespace)::Totals&, int)
10 5
cfn=(2) (anonymous namespace)::gameFrame(platform::Stage&)
calls={frames} 20
10 {frame_total}

fn=(2)
20 {own}
cob=(2) /usr/lib/x86_64-linux-gnu/libbox2d.so.2.4.1
cfi=(2) b2_world.cpp
cfn=(3) b2World::Step(float, int, int)
calls={frames} 30
20 {step_total}
cob=(2)
cfi=(2)
cfn=(6) b2Body::SetTransform(b2Vec2 const&, float)
calls={frames} 40
20 {move_total}

ob=(2)
fl=(2)
fn=(3)
30 {step_own}
cob=(3) /usr/lib/x86_64-linux-gnu/libm.so.6
cfi=(3) s_sincosf.c
cfn=(4) __sincosf_fma
calls={frames} 1
30 {maths}
cob=(4) /usr/lib/x86_64-linux-gnu/libc.so.6
cfi=(4) gettimeofday.c
cfn=(5) __gettimeofday_syscall
calls={frames} 1
30 {clock}
cob=(1)
cfi=(1)
cfn=(7) kit::ContactRelay::PreSolve(b2Contact*, b2Manifold const*)
calls={frames} 1
30 {callback}

fn=(6)
40 {move}

ob=(3)
fl=(3)
fn=(4)
1 {maths}

ob=(4)
fl=(4)
fn=(5)
1 {clock}

ob=(1)
fl=(1)
fn=(7)
50 {callback}
"""


def profile(frames):
    per = {"own": 100, "step_own": 300, "maths": 30, "clock": 10, "callback": 60, "move": 50}
    values = {key: value * frames for key, value in per.items()}
    values["step_total"] = values["step_own"] + values["maths"] + values["clock"] + values["callback"]
    values["move_total"] = values["move"]
    values["frame_total"] = values["own"] + values["step_total"] + values["move_total"]
    values["total"] = values["frame_total"] + 5
    values["frames"] = frames
    return PROFILE.format(**values)


def run(*args, stdin=None):
    return subprocess.run([sys.executable, SCRIPT, *args], input=stdin, capture_output=True, text=True,
                          check=True).stdout


class PerFrameFigures(unittest.TestCase):
    def line(self, frames, *bench_steps):
        with tempfile.NamedTemporaryFile("w", suffix=".out", delete=False) as out:
            out.write(profile(frames))
        try:
            return run("Level9Scene", out.name, *bench_steps)
        finally:
            os.unlink(out.name)

    def test_steps_a_frame_are_the_programs_own_count(self):
        # The profile's step calls (one a frame here) may include set-up frames; the program's
        # counter is what a measured frame took.
        self.assertRegex(self.line(300, "2"), r"steps/frame 2\.00 ")
        self.assertRegex(self.line(300), r"steps/frame - ")

    def test_figures_are_per_frame_the_profile_measured(self):
        # Whatever the number of frames a scene measures, a frame's figures stay the same.
        for frames in (100, 300, 900):
            with self.subTest(frames=frames):
                line = self.line(frames)
                self.assertIn(f"frames {frames:4d}", line)
                self.assertRegex(line, r"frame +550 ")
                self.assertRegex(line, r"step +400 ")

    def test_box2d_counts_its_library_calls_everywhere_but_not_the_callbacks(self):
        line = self.line(300)
        # 300 of its own code + 30 maths + 10 clock in the step, 50 moving the body outside it.
        self.assertRegex(line, r"box2d +390 ")
        self.assertRegex(line, r"callbacks +60 ")
        self.assertRegex(line, r"clock +10 \( *1\.0 reads a step\)")
        self.assertRegex(line, r"ratio +1\.375 ")


class Table(unittest.TestCase):
    LINES = (
        "Level2Standing      frames  900  frame  20000  step  2000  ratio 10.000  steps/frame 1.20  clock 70 "
        "( 10.0 reads a step)  callbacks 0  box2d 2000  ratio 10.000  timelines 12000  enter frame 4000  "
        "frame scripts 300  other 1700  result_frames=0 achievement_frames=0\n"
        "Level2StandingAllAwake  frames  900  frame 150000  step 140000  ratio 1.071  steps/frame 1.20  clock 70 "
        "( 10.0 reads a step)  callbacks 0  box2d 139000  ratio 1.079  timelines 1  enter frame 1  "
        "frame scripts 1  other 1  result_frames=0 achievement_frames=0\n"
        "Level2StandingAlone  frames  900  frame 8500  step 2000  ratio 4.250  steps/frame 1.20  clock 70 "
        "( 10.0 reads a step)  callbacks 0  box2d 2000  ratio 4.250  timelines 1  enter frame 1  "
        "frame scripts 1  other 1\n"
        "Level10Sawing  frames  900  frame 60000  step 50000  ratio 1.200  steps/frame 1.20  clock 70 "
        "( 10.0 reads a step)  callbacks 0  box2d 50000  ratio 1.200  timelines 1  enter frame 1  "
        "frame scripts 1  other 1  result_frames=447 achievement_frames=0\n"
    )

    def test_a_row_a_scene_in_play_with_its_variants_beside_it(self):
        table = run("--table", stdin=self.LINES)
        self.assertIn("| 2 standing | 2.0 k | 20.0 k | 10.000 | 18.0 k | 2.0 k | 4.250 | 140.0 k, 1.071 | 0 of 900 |",
                      table)
        self.assertIn("| 10 sawing | 50.0 k | 60.0 k | 1.200 | 10.0 k | 50.0 k | - | - | 447 of 900 |", table)

    def test_where_the_frame_goes_only_for_scenes_over_the_bound(self):
        where = run("--table", stdin=self.LINES).split("Where the frame goes")[1]
        self.assertIn("| 2 standing | 10.000 | 2.0 k | 12.0 k | 4.0 k | 0.3 k | 1.7 k | 11.5 k |", where)
        self.assertNotIn("10 sawing", where)


if __name__ == "__main__":
    unittest.main()
