#!/usr/bin/env python3
"""Reads a callgrind profile of bench_platform_level_frames and prints one line: the level's
instructions a frame, split the way docs/frame-cost.md's table is.

  frames      calls of the measured game frame (gameFrame): the divisor of every figure
  frame       a game frame, everything it runs
  step        b2World::Step with all it runs: Box2D's code, its C library calls and the game's
              contact callbacks
  clock       the part of the step that is Box2D's profile reading the clock, and the reads
  callbacks   the game's code that Box2D calls back (contact listeners, query callbacks)
  timelines, enter frame, frame scripts, other
              where the frame goes: the timelines' step, the enterFrame broadcast less the
              world's step in it, the frame scripts, and the rest (input, exitFrame, timers,
              the sound update)
  box2d       all of Box2D's own work in the frame, inside the step and outside it (bodies
              moved, queries): its code with the C library calls it makes (maths, memory, the
              clock), without the game's callbacks

Usage: callgrind_level_frames.py NAME callgrind.out
       callgrind_level_frames.py --table < lines   (docs/frame-cost.md's table from those lines)
"""
import re
import sys
from collections import defaultdict

FRAME = "gameFrame(platform::Stage&)"
PARTS = {
    "timelines": "platform::Stage::advanceTimelines()",
    "enter": "platform::Stage::runFrame()::{lambda()#1}>::_M_invoke(std::_Any_data const&)",
    "scripts": "platform::Stage::runFrameScripts()",
}
STEP = "b2World::Step(float, int, int)"


def parse(path):
    tables = {"ob": {}, "fl": {}, "fn": {}}
    kind_of = {"ob": "ob", "cob": "ob", "fl": "fl", "fi": "fl", "fe": "fl", "cfi": "fl", "cfl": "fl",
               "fn": "fn", "cfn": "fn"}
    positions = 1
    ob = fn = None
    fn_object = {}
    self_cost = defaultdict(int)
    arcs = defaultdict(lambda: [0, 0])  # (caller, callee) -> [calls, inclusive]
    callee = callee_ob = None
    pending_calls = None
    name_re = re.compile(r"^\((\d+)\)(?: (.*))?$")

    def name(kind, text):
        match = name_re.match(text)
        if not match:
            return text
        table = tables[kind_of[kind]]
        if match.group(2) is not None:
            table[match.group(1)] = match.group(2)
        return table.get(match.group(1), text)

    with open(path, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            head, eq, rest = line.partition("=")
            if eq and head in kind_of:
                value = name(head, rest)
                if head == "ob":
                    ob = value
                elif head == "fn":
                    fn = value
                    fn_object.setdefault(fn, ob)
                elif head == "cob":
                    callee_ob = value
                elif head == "cfn":
                    callee = value
                continue
            if line.startswith("calls="):
                pending_calls = int(line[6:].split()[0])
                continue
            if line.startswith("positions:"):
                positions = len(line.split(":", 1)[1].split())
                continue
            if line[0] in "0123456789+-*":
                fields = line.split()
                cost = int(fields[positions]) if len(fields) > positions else 0
                if pending_calls is not None:
                    arc = arcs[(fn, callee, callee_ob or ob)]
                    arc[0] += pending_calls
                    arc[1] += cost
                    pending_calls = None
                    callee = callee_ob = None
                else:
                    self_cost[fn] += cost
    return fn_object, self_cost, arcs


LINE = re.compile(r"^(?P<name>\S+)\s+frames\s+(?P<frames>\d+)\s+frame\s+(?P<frame>\d+)"
                  r"(?:\s+step\s+(?P<step>\d+)\s+ratio\s+(?P<ratio>[\d.]+).*?box2d\s+(?P<box2d>\d+))?")
VARIANTS = ("AllAwake", "Alone")


def scene_title(name):
    match = re.match(r"Level(\d+)(.*)", name)
    words = re.sub(r"(?<!^)([A-Z])", r" \1", match.group(2)).lower()
    return f"{match.group(1)} {words}"


def result_cell(scene):
    """The frames measured with the shell's result screen up, and with the achievement pop-up."""
    shown = scene["shown"]
    if "result" not in shown:
        return "?"
    cell = f"{shown['result']} of {scene['frames']}"
    if shown.get("achievement"):
        cell += f" (pop-up {shown['achievement']})"
    return cell


def table(lines):
    """One markdown row a scene in play, with its variants beside it."""
    scenes = {}
    order = []
    for line in lines:
        match = LINE.match(line)
        if not match:
            continue
        name = match.group("name")
        variant = next((v for v in VARIANTS if name.endswith(v)), "")
        base = name[: len(name) - len(variant)]
        if base not in scenes:
            scenes[base] = {}
            order.append(base)
        scenes[base][variant] = match.groupdict()
        shown = dict((key, int(value)) for key, value in re.findall(r"(result|achievement)_frames=(\d+)", line))
        scenes[base][variant]["shown"] = shown
        scenes[base][variant]["parts"] = dict(
            (key, int(value)) for key, value in re.findall(r"(timelines|enter frame|frame scripts|other)\s+(-?\d+)", line))
    k = lambda n: f"{int(n) / 1000:.1f} k"
    print("| level, scene | step | frame | frame/step | outside the step | all Box2D "
          "| alone: frame/step | every body awake: step, frame/step | frames with a result screen |")
    print("|---|---|---|---|---|---|---|---|---|")
    for base in sorted(order, key=lambda name: int(re.match(r"Level(\d+)", name).group(1))):
        play = scenes[base].get("")
        if not play or not play["step"]:
            continue
        alone = scenes[base].get("Alone")
        awake = scenes[base].get("AllAwake")
        alone_cell = f"{float(alone['ratio']):.3f}" if alone and alone["step"] else "-"
        awake_cell = f"{k(awake['step'])}, {float(awake['ratio']):.3f}" if awake and awake["step"] else "-"
        print(f"| {scene_title(base)} | {k(play['step'])} | {k(play['frame'])} | {float(play['ratio']):.3f} "
              f"| {k(int(play['frame']) - int(play['step']))} | {k(play['box2d'])} | {alone_cell} | {awake_cell} "
              f"| {result_cell(play)} |")


    print()
    print("Where the frame goes in the scenes over 1.25 times their step (instructions a frame):")
    print()
    print("| level, scene | frame/step | step | timelines | enterFrame less the step | frame scripts | other "
          "| the shell (frame less the level's alone) |")
    print("|---|---|---|---|---|---|---|---|")
    for base in sorted(order, key=lambda name: int(re.match(r"Level(\d+)", name).group(1))):
        play, alone = scenes[base].get(""), scenes[base].get("Alone")
        if not play or not play["step"] or float(play["ratio"]) <= 1.25:
            continue
        parts = play["parts"]
        # Only where the level alone steps the same world, Box2D's own work the same (a race's
        # random draws may part them).
        same = alone and alone["box2d"] and abs(int(alone["box2d"]) - int(play["box2d"])) <= 0.005 * int(play["box2d"])
        shell = k(int(play["frame"]) - int(alone["frame"])) if same else "-"
        print(f"| {scene_title(base)} | {float(play['ratio']):.3f} | {k(play['step'])} | {k(parts['timelines'])} "
              f"| {k(parts['enter frame'])} | {k(parts['frame scripts'])} | {k(parts['other'])} | {shell} |")


def main():
    if sys.argv[1:] == ["--table"]:
        table(sys.stdin)
        return
    label, path = sys.argv[1], sys.argv[2]
    # Steps a measured frame as the program counted them: callgrind's call counts take in the
    # steps of the scene's set-up frames too, outside the collected part.
    bench_steps = float(sys.argv[3]) if len(sys.argv) > 3 and sys.argv[3] else None
    fn_object, self_cost, arcs = parse(path)

    def is_box2d(fn, ob=None):
        return "libbox2d" in (fn_object.get(fn) or ob or "")

    executable = next((ob for fn, ob in fn_object.items() if fn.endswith(FRAME)), "")
    frames = frame = steps = step = clock = clock_reads = callbacks = library = 0
    for (caller, callee, callee_ob), (calls, cost) in arcs.items():
        callee_ob = fn_object.get(callee, callee_ob)
        if callee.endswith(FRAME):
            frames += calls
            frame += cost
        if callee == STEP and not is_box2d(caller):
            steps += calls
            step += cost
        if is_box2d(caller) and not is_box2d(callee, callee_ob):
            if callee_ob == executable:
                callbacks += cost
            else:
                library += cost
                if "gettimeofday" in callee or "clock_gettime" in callee:
                    clock += cost
                    clock_reads += calls
    box2d = sum(cost for fn, cost in self_cost.items() if is_box2d(fn)) + library
    parts = defaultdict(int)
    for (caller, callee, _), (calls, cost) in arcs.items():
        for part, ending in PARTS.items():
            if callee and callee.endswith(ending):
                parts[part] += cost
    if not frames:
        print(f"{label:<30} no measured frame")
        return
    per = lambda n: n / frames
    line = f"{label:<30} frames {frames:4d}  frame {per(frame):9.0f}"
    if step:
        steps_cell = f"{bench_steps:.2f}" if bench_steps is not None else "-"
        line += (f"  step {per(step):9.0f}  ratio {frame / step:6.3f}  steps/frame {steps_cell}"
                 f"  clock {per(clock):6.0f} ({clock_reads / max(steps, 1):5.1f} reads a step)"
                 f"  callbacks {per(callbacks):7.0f}  box2d {per(box2d):9.0f}  ratio {frame / box2d:6.3f}")
        enter = parts["enter"] - step
        other = frame - step - parts["timelines"] - enter - parts["scripts"]
        line += (f"  timelines {per(parts['timelines']):7.0f}  enter frame {per(enter):7.0f}"
                 f"  frame scripts {per(parts['scripts']):7.0f}  other {per(other):7.0f}")
    else:
        line += "  no step"
    print(line)


if __name__ == "__main__":
    main()
