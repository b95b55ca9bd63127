"""Every generated file and the generator that writes it.

A generator is named by what it makes (`levels/level12`, `screens/titles`, `rigs/miss02`). Each
entry of `GENERATORS` is a module of this package (`levels/level12` is levels/level12.py, whose
`generate(root)` returns the files it writes) and names every file it writes, relative to the
repository root; `needs` names the generators whose output it uses (it runs after them, and
`tools/content generate` runs it again when they run). The rigs under content/rigs/
come from the rig sources, one generator per source, made by the rig generator program. Files
under content/ that no generator writes are listed in hand-written.txt.
"""

import collections
import importlib
import pathlib

from . import shared

Generator = collections.namedtuple("Generator", "name outputs needs")


def _generator(name, outputs, needs=()):
    return Generator(name, tuple(outputs), tuple(needs))


def _levels(*numbers):
    return ["content/levels/level%s.json" % n for n in numbers]


GENERATORS = [
    _generator("levels/scope", ["content/levels/scope.json"]),
    _generator("levels/level1", _levels(1)),
    _generator("levels/level2_level6", _levels(2, 6)),
    _generator("levels/level3", _levels(3)),
    _generator("levels/level4", _levels(4)),
    _generator("levels/level5", _levels(5)),
    _generator("levels/level7", _levels(7)),
    _generator("levels/level8", _levels(8)),
    _generator("levels/level9", _levels(9)),
    _generator("levels/level10", _levels(10) + ["content/objects/saw_table.json"]),
    _generator("levels/level11", _levels(11)),
    _generator("levels/level12", _levels(12), needs=["objects/vehicles"]),
    _generator("levels/level13", _levels(13) +
               ["%s/miss13Main%dMC.json" % (shared.RIG_SOURCES, n) for n in (1, 2, 3, 4)]),
    _generator("levels/level14", _levels(14), needs=["objects/vehicles"]),
    _generator("levels/level15", _levels(15)),
    _generator("levels/level16", _levels(16)),
    _generator("levels/level17_level19", _levels(17, 19)),
    _generator("levels/level18", _levels(18)),
    _generator("levels/level20", _levels(20), needs=["rigs/miss20MC1"]),
    _generator("levels/level27", _levels(27)),
    _generator("levels/extra", ["content/levels/extra.json"]),
    _generator("levels/races", ["content/levels/races.json"]),
    _generator("levels/shops", ["content/levels/shops.json"]),
    _generator("levels/casinos", ["content/levels/casinos.json"]),
    _generator("levels/hub_calls", ["content/levels/hub_calls.json"]),
    _generator("objects/street_cars", ["content/objects/street_cars.json"]),
    _generator("objects/vehicles", ["content/objects/vehicles.json"]),
    _generator("panels/cellphone", ["content/panels/cellphone.json"]),
    _generator("panels/speech_panels", ["content/panels/speech_panels.json"]),
    _generator("screens/menus", ["content/screens/menus.json", "content/screens/intro_container.json"]),
    _generator("screens/maps", ["content/screens/maps.json"]),
    _generator("screens/bets", ["content/screens/bets.json"]),
    _generator("screens/cutscenes", ["content/screens/cutscenes.json", "content/screens/opening.json"] +
               ["content/screens/stories/intro%d.json" % n for n in (1, 2, 3, 4, 5, 6, 7, 8, 9, 99)],
               needs=["levels/level13"]),
    _generator("screens/titles", ["content/screens/titles.json"]),
    _generator("rigs/level12_bikers", ["%s/miss12Main%dMC.json" % (shared.RIG_SOURCES, n) for n in (1, 2, 3, 4)]),
    _generator("rigs/level20_men", ["%s/miss20MC%d.json" % (shared.RIG_SOURCES, n) for n in (1, 2, 3)]),
    _generator("rigs/looks", ["content/figures/rig_looks.json"],
               needs=["rigs/level12_bikers", "rigs/level20_men", "levels/level13"]),
    # Lists what every other generator writes and hand-written.txt names; run by every
    # `tools/content generate` (pipeline.generate), and alone after a merge.
    _generator("manifest", ["content/manifest.txt"]),
    # Reads every file of the package: run by every `tools/content generate` after all others.
    _generator("package_index", ["content/index.txt"]),
    _generator("inputs/level20", ["%s/level20-%s.txt" % (shared.INPUTS, name)
                                  for name in ("bystander", "miss", "timeout", "win")]),
]


def module(generator):
    """The module of a generator of GENERATORS."""
    return importlib.import_module(__package__ + "." + generator.name.replace("/", "."))


def rig_generators():
    """One generator per rig source (committed, or written by a generator above): `rigs/NAME`
    writes content/rigs/NAME.json from the source NAME.json."""
    folder = shared.RIG_SOURCES + "/"
    writers = {output: g.name for g in GENERATORS for output in g.outputs if output.startswith(folder)}
    sources = set(writers) | {folder + source.name for source in (shared.ROOT / shared.RIG_SOURCES).glob("*.json")}
    return [_generator("rigs/" + pathlib.PurePosixPath(source).stem,
                       ["content/rigs/" + pathlib.PurePosixPath(source).name],
                       [writers[source]] if source in writers else [])
            for source in sorted(sources)]


def rig_source(rig):
    """The source of a generator of rig_generators()."""
    return shared.RIG_SOURCES + "/" + pathlib.PurePosixPath(rig.outputs[0]).name


def is_rig(generator):
    return generator.name.startswith("rigs/") and generator.outputs[0].startswith("content/rigs/")


def hand_written():
    """The hand-written files under content/, as repository-relative paths."""
    lines = (pathlib.Path(__file__).parent / "hand-written.txt").read_text().splitlines()
    return [line.split("#")[0].strip() for line in lines if line.split("#")[0].strip()]


def all_generators():
    return GENERATORS + rig_generators()
