#!/usr/bin/env python3
"""Writes the screens' content package files (content/screens/*.json) from the templates here.

Run from the repository root: tools/screens-content/generate.py. The output is committed; edit
the templates, not the output."""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bets  # noqa: E402
import cutscenes  # noqa: E402
import maps  # noqa: E402
import menus  # noqa: E402
import titles  # noqa: E402


def write(path, symbols):
    with open(path, "w") as f:
        json.dump({"symbols": symbols}, f, indent=1, sort_keys=False)
        f.write("\n")


def main():
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    out = os.path.join(root, "content", "screens")
    os.makedirs(out, exist_ok=True)
    parts = {}
    parts["menus.json"] = {}
    menus.build(parts["menus.json"], os.path.join(root, "content", "main", "achievements.json"))
    parts["maps.json"] = {}
    maps.build(parts["maps.json"])
    parts["bets.json"] = {}
    bets.build(parts["bets.json"])
    parts["cutscenes.json"] = {}
    cutscenes.build(parts["cutscenes.json"])
    parts["titles.json"] = {}
    titles.build(parts["titles.json"])
    # The map reuses the component warning made with the menus; one definition per name.
    parts["maps.json"].pop(menus.FLA + "componentWarningWindow_1238", None)
    for name, symbols in parts.items():
        write(os.path.join(out, name), symbols)


if __name__ == "__main__":
    main()
