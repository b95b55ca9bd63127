"""Every generated file and the generator that writes it.

A generator is named by what it makes (`levels/level12`, `screens/titles`, `rigs/miss02`).
`GENERATORS` lists the hand-written generators in the order they run (rig sources before the rigs
made from them); each names every file it writes, relative to the repository root. The rigs under
content/rigs/ come from the rig sources, one generator per source. Files under content/ that no
generator writes are listed in hand-written.txt.
"""

import collections
import pathlib

from . import paths

Generator = collections.namedtuple("Generator", "name outputs command needs")


def _generator(name, outputs, command, needs=()):
    """`needs`: the generators whose files this one reads (they run first when both run)."""
    return Generator(name, tuple(outputs), tuple(command), tuple(needs))


GENERATORS = [
    _generator("levels/level1", ["content/levels/scope.json", "content/levels/level1.json"],
               ["tools/levels/sniper_content.py"]),
    _generator("levels/level2", ["content/levels/level2.json", "content/levels/level6.json"],
               ["tools/levels/level2_level6_content.py"]),
    _generator("levels/level3", ["content/levels/level3.json"], ["tools/levels/level3_content.py"]),
    _generator("levels/level4", ["content/levels/level4.json"], ["scripts/content/level4.py"]),
    _generator("levels/level5", ["content/levels/level5.json"], ["tools/levels/level5_content.py"]),
    _generator("levels/level7", ["content/levels/level7.json"], ["scripts/levels/generate-level7"]),
    _generator("levels/level8", ["content/levels/level8.json"], ["scripts/levels/generate-level8"]),
    _generator("levels/level9", ["content/levels/level9.json"], ["scripts/levels/generate-level9"]),
    _generator("levels/level10", ["content/levels/level10.json", "content/objects/saw_table.json"],
               ["scripts/levels/generate-level10"]),
    _generator("levels/level11", ["content/levels/level11.json"], ["tools/levels/level11_content.py"]),
    _generator("levels/level12", ["content/levels/level12.json"], ["tools/levels/level12_content.py"],
               needs=["objects/vehicles"]),
    _generator("levels/level13", ["content/levels/level13.json"] +
               ["scripts/rigs/miss13Main%dMC.json" % n for n in (1, 2, 3, 4)],
               ["scripts/levels/generate-level13"]),
    _generator("levels/level14", ["content/levels/level14.json"], ["tools/levels/level14_content.py"],
               needs=["objects/vehicles"]),
    _generator("levels/level15", ["content/levels/level15.json"], ["tools/levels/level15_content.py"]),
    _generator("levels/level16", ["content/levels/level16.json"], ["tools/levels/level16_content.py"]),
    _generator("levels/level17", ["content/levels/level17.json", "content/levels/level19.json"],
               ["tools/levels/level17_19_content.py"]),
    _generator("levels/level18", ["content/levels/level18.json"], ["scripts/levels/generate-level18"]),
    _generator("levels/level20", ["content/levels/level20.json"], ["tools/levels/level20_content.py"],
               needs=["rigs/miss20MC1"]),
    _generator("levels/level27", ["content/levels/level27.json"], ["tools/levels/level27_content.py"]),
    _generator("levels/extra", ["content/levels/extra.json"], ["tools/levels/extra_content.py"]),
    _generator("levels/races", ["content/levels/races.json"], ["scripts/generate-races"]),
    _generator("levels/shops", ["content/levels/shops.json"], ["scripts/content/shops.py"]),
    _generator("levels/casinos", ["content/levels/casinos.json"], ["scripts/content/casinos.py"]),
    _generator("levels/hub_calls", ["content/levels/hub_calls.json"], ["scripts/content/hub_calls.py"]),
    _generator("objects/street_cars", ["content/objects/street_cars.json"], ["scripts/content/street_cars.py"]),
    _generator("objects/vehicles", ["content/objects/vehicles.json"], ["scripts/generate-vehicles"]),
    _generator("panels/cellphone", ["content/panels/cellphone.json"], ["scripts/content/phone_panel.py"]),
    _generator("panels/speech", ["content/panels/speech_panels.json"], ["scripts/panels/generate-speech-panels"]),
    _generator("screens/all", ["content/screens/%s.json" % name
                               for name in ("bets", "cutscenes", "maps", "menus", "titles")],
               ["tools/screens-content/generate.py"]),
    _generator("rigs/level12_bikers", ["scripts/rigs/miss12Main%dMC.json" % n for n in (1, 2, 3, 4)],
               ["scripts/rigs/level12_bikers.py"]),
    _generator("rigs/level20_men", ["scripts/rigs/miss20MC%d.json" % n for n in (1, 2, 3)],
               ["tools/levels/level20_rigs.py"]),
    _generator("inputs/level20", ["scripts/levels/inputs/level20-%s.txt" % name
                                  for name in ("bystander", "miss", "timeout", "win")],
               ["tools/levels/level20_inputs.py"]),
]


def rig_generators():
    """One generator per rig source (committed, or written by a generator above): `rigs/NAME`
    writes content/rigs/NAME.json from the source NAME.json."""
    folder = paths.RIG_SOURCES.relative_to(paths.ROOT).as_posix() + "/"
    writers = {output: g.name for g in GENERATORS for output in g.outputs if output.startswith(folder)}
    sources = set(writers) | {folder + source.name for source in paths.RIG_SOURCES.glob("*.json")}
    return [_generator("rigs/" + pathlib.PurePosixPath(source).stem,
                       ["content/rigs/" + pathlib.PurePosixPath(source).name], [],
                       [writers[source]] if source in writers else [])
            for source in sorted(sources)]


def hand_written():
    """The hand-written files under content/, as repository-relative paths."""
    lines = (paths.ROOT / "tools" / "contentgen" / "hand-written.txt").read_text().splitlines()
    return [line.split("#")[0].strip() for line in lines if line.split("#")[0].strip()]


def all_generators():
    return GENERATORS + rig_generators()
