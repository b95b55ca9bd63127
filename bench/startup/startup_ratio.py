#!/usr/bin/env python3
"""The game's start-up against the bare start of the same libraries, process against process.

    bench/startup/startup_ratio.py [--runs N] [--instructions] [--game PROGRAM] BUILD_DIR [CONTENT_DIR]

Runs `marksman --headless --frames 1` (BUILD_DIR/src/app/marksman, a save folder of its own
each run, the package of this checkout unless CONTENT_DIR) and BUILD_DIR/bench/bare_start in
turn, one of each per pair after a warm-up of both, and prints the CPU time (user + system, from
the kernel's accounting of each finished process) of each as min / median / max, and the ratio
of each pair, whose median is the figure to quote: pairing keeps a drift of the machine's speed
out of it. With --instructions it also counts the instructions of one run of each under
valgrind's callgrind, which repeat exactly from run to run. --game times another build's
program (an earlier commit's, built apart) against the same bare start. Exit code 1 when a run of the game
fails: a ratio of a start that did not happen is no figure."""

import argparse
import os
import pathlib
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]


def cpu_seconds(command):
    """Runs `command` to its end, its output thrown away; its exit code and CPU time."""
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    return os.waitstatus_to_exitcode(status), usage.ru_utime + usage.ru_stime


def instructions(command):
    """The instructions one run of `command` executes, counted by callgrind."""
    result = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"] + command,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    found = re.search(r"Collected : (\d+)", result.stderr)
    if not found:
        sys.exit("no instruction count from callgrind:\n" + result.stderr[-2000:])
    return int(found.group(1))


def spread(values, unit=""):
    return "min %.4g%s  median %.4g%s  max %.4g%s" % (min(values), unit, statistics.median(values), unit,
                                                       max(values), unit)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", type=pathlib.Path)
    parser.add_argument("content", type=pathlib.Path, nargs="?", default=ROOT / "content")
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--instructions", action="store_true")
    parser.add_argument("--game", type=pathlib.Path, help="the game program (default BUILD_DIR/src/app/marksman)")
    options = parser.parse_args()
    game = options.game or options.build / "src" / "app" / "marksman"
    bare = [str(options.build / "bench" / "bare_start")]
    with tempfile.TemporaryDirectory(prefix="startup-ratio-") as scratch:
        def start(run):
            return [str(game), "--headless", "--frames", "1", "--content", str(options.content),
                    "--save-dir", str(pathlib.Path(scratch) / ("saves%d" % run))]

        game_times, bare_times, ratios = [], [], []
        for run in range(options.runs + 1):
            code, game_time = cpu_seconds(start(run))
            if code != 0:
                sys.exit("the game's start failed (exit code %d): %s" % (code, " ".join(start(run))))
            _, bare_time = cpu_seconds(bare)
            shutil.rmtree(pathlib.Path(scratch) / ("saves%d" % run), ignore_errors=True)
            if run == 0:
                continue  # the warm-up
            game_times.append(game_time), bare_times.append(bare_time), ratios.append(game_time / bare_time)
        print("start-up (marksman --headless --frames 1), CPU s: " + spread(game_times))
        print("bare start (bench/bare_start), CPU s:           " + spread(bare_times))
        print("ratio, pair by pair:                            " + spread(ratios))
        if options.instructions:
            started, bared = instructions(start(options.runs + 1)), instructions(bare)
            print("instructions: start-up %.1f M, bare start %.1f M, ratio %.2f" % (started / 1e6, bared / 1e6,
                                                                                  started / bared))
    return 0


if __name__ == "__main__":
    sys.exit(main())
