#!/usr/bin/env python3
"""Plays the betting race from the menu with the real program and checks the saved money.
Usage: play_from_menu.py MARKSMAN SAVE_TEMPLATE INPUT SEED EXPECTED_MONEY"""

import json
import pathlib
import shutil
import subprocess
import sys
import tempfile


def main():
    marksman, template, script, seed, expected = sys.argv[1:6]
    with tempfile.TemporaryDirectory(prefix="marksman-race21-") as folder:
        save = pathlib.Path(folder)
        shutil.copy(template, save / "savegame.json")
        run = subprocess.run([marksman, "--headless", "--save-dir", folder, "--seed", seed, "--frames", "1900",
                              "--input", script], capture_output=True, text=True, timeout=120)
        if run.returncode != 0:
            print(run.stderr[-2000:])
            print("marksman exited with", run.returncode)
            return 1
        money = json.loads((save / "savegame.json").read_text())["data"]["_money"]
        value = next(iter(money.values()))
        print("saved _money:", value)
        return 0 if value == int(expected) else 1


if __name__ == "__main__":
    sys.exit(main())
