"""Runs generators into a tree laid out like the repository (the checkout itself, or a scratch copy
that the check compares with the checkout)."""

import concurrent.futures
import os
import pathlib
import shutil
import subprocess
import tempfile

from . import registry, shared


MANIFEST_GENERATOR = "manifest"
INDEX_GENERATOR = "package_index"


class GeneratorFailed(Exception):
    pass


def find_rig_generator(explicit=None):
    """The rig generator program: given, from MARKSMAN_RIG_GENERATOR, or built in the build folder."""
    if explicit:
        return pathlib.Path(explicit)
    if os.environ.get("MARKSMAN_RIG_GENERATOR"):
        return pathlib.Path(os.environ["MARKSMAN_RIG_GENERATOR"])
    build = pathlib.Path(os.environ.get("MARKSMAN_BUILD_DIR", shared.ROOT / "build"))
    if not (build / "build.ninja").exists() and not (build / "Makefile").exists():
        subprocess.run(["cmake", "-S", str(shared.ROOT), "-B", str(build), "-G", "Ninja"],
                       check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", str(build), "--target", "rig-generator"],
                   check=True, stdout=subprocess.DEVNULL)
    return build / "src" / "content" / "rig-generator"


def write(root, path, document):
    target = pathlib.Path(root) / path
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_text(document if isinstance(document, str) else shared.json_text(document))


def run_generator(generator, root):
    """Runs one generator of the package and writes its files under `root`."""
    try:
        files = registry.module(generator).generate(root)
    except Exception as error:  # a generator's fault, reported with its name
        raise GeneratorFailed("%s failed: %s: %s" % (generator.name, type(error).__name__, error)) from error
    unlisted = sorted(set(files) - set(generator.outputs))
    missing = sorted(set(generator.outputs) - set(files))
    if unlisted or missing:
        raise GeneratorFailed("%s: writes %s but the registry lists %s" % (
            generator.name, ", ".join(unlisted) or "nothing else", ", ".join(missing) or "nothing else"))
    for path, document in files.items():
        write(root, path, document)


def compile_rig(generator, root, rig_program):
    output = pathlib.Path(root) / generator.outputs[0]
    output.parent.mkdir(parents=True, exist_ok=True)
    result = subprocess.run([str(rig_program), str(pathlib.Path(root) / registry.rig_source(generator)), str(output)],
                            capture_output=True, text=True)
    if result.returncode != 0:
        raise GeneratorFailed("%s failed:\n%s%s" % (generator.name, result.stdout, result.stderr))


def generate(root, names=None, rig_program=None):
    """Runs the named generators (all when `names` is empty; `rigs` names every rig) into `root`,
    every generator that uses what they write, and the manifest. A generator runs after those it needs when they
    run too; rigs are made side by side."""
    everything = registry.all_generators()
    wanted = set(names or [])
    if "rigs" in wanted:
        wanted |= {g.name for g in everything if registry.is_rig(g)}
    # What uses a chosen generator's files is made again too (a rig after its source).
    while wanted:
        more = {g.name for g in everything if wanted & set(g.needs)} - wanted
        if not more:
            break
        wanted |= more
    # The manifest lists what the registry names, so every run writes it again: a generator
    # added or a file renamed shows in it at once (it reads no other generator's files).
    # The index reads every file of the package, so it too is written by every run, after the rest.
    chosen = [g for g in everything
              if not wanted or g.name in wanted or g.name in (MANIFEST_GENERATOR, INDEX_GENERATOR)]
    index = [g for g in chosen if g.name == INDEX_GENERATOR]
    chosen = [g for g in chosen if g.name != INDEX_GENERATOR]
    program = find_rig_generator(rig_program) if any(registry.is_rig(g) for g in chosen) else None
    pending = list(chosen)
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        while pending:
            waiting = {g.name for g in pending}
            ready = [g for g in pending if not any(need in waiting for need in g.needs)]
            if not ready:
                raise GeneratorFailed("generators that need each other: %s" % ", ".join(sorted(waiting)))
            rigs = [pool.submit(compile_rig, g, root, program) for g in ready if registry.is_rig(g)]
            for generator in ready:
                if not registry.is_rig(generator):
                    run_generator(generator, root)
            for job in rigs:
                job.result()
            pending = [g for g in pending if g not in ready]
    for generator in index:
        run_generator(generator, root)
    return [g.name for g in chosen + index]


def unknown_names(names):
    known = {g.name for g in registry.all_generators()} | {"rigs"}
    return [name for name in names if name not in known]


def problems(rig_program=None, root=shared.ROOT):
    """Regenerates everything into a scratch copy of `root` and returns one line per problem: a
    generated file that differs from what its generator writes, and a file under content/ that no
    generator writes and that is not listed as hand-written."""
    root = pathlib.Path(root)
    generators = registry.all_generators()
    generated = {output: g.name for g in generators for output in g.outputs}
    found = []
    with tempfile.TemporaryDirectory(prefix="content-check-") as scratch:
        scratch = pathlib.Path(scratch)
        # What the generators read: the hand-written content, the hand-written rig sources and
        # the facts the program shares.
        for folder in (shared.CONTENT, shared.RIG_SOURCES, shared.FACTS):
            shutil.copytree(root / folder, scratch / folder)
        for output in generated:
            (scratch / output).unlink(missing_ok=True)
        try:
            generate(scratch, rig_program=rig_program)
        except GeneratorFailed as failure:
            return [str(failure)]
        for output, name in sorted(generated.items()):
            made, committed = scratch / output, root / output
            if not committed.exists():
                found.append("%s: missing; %s writes it (tools/content generate %s)" % (output, name, name))
            elif made.read_bytes() != committed.read_bytes():
                found.append("%s: differs from what %s writes (tools/content generate %s)" % (output, name, name))
    hand = set(registry.hand_written())
    for path in sorted(hand):
        if path in generated:
            found.append("%s: listed as hand-written but %s writes it" % (path, generated[path]))
        elif not (root / path).is_file():
            found.append("%s: listed as hand-written but absent" % path)
    for path in sorted((root / shared.CONTENT).rglob("*")):
        relative = path.relative_to(root).as_posix()
        if path.is_file() and relative not in generated and relative not in hand:
            found.append("%s: no generator writes it and it is not listed in tools/contentgen/hand-written.txt"
                         % relative)
    return found
