"""Runs generators into a folder laid out like the repository, and compares such a folder with the
committed files."""

import concurrent.futures
import os
import pathlib
import shutil
import subprocess
import sys

from . import paths, registry


class GeneratorFailed(Exception):
    pass


def find_rig_generator(explicit=None, build_if_missing=True):
    """The rig generator program: given, from MARKSMAN_RIG_GENERATOR, or built in the build folder."""
    if explicit:
        return pathlib.Path(explicit)
    if os.environ.get("MARKSMAN_RIG_GENERATOR"):
        return pathlib.Path(os.environ["MARKSMAN_RIG_GENERATOR"])
    build = pathlib.Path(os.environ.get("MARKSMAN_BUILD_DIR", paths.ROOT / "build"))
    program = build / "src" / "content" / "rig-generator"
    if not program.exists() and build_if_missing:
        if not (build / "build.ninja").exists() and not (build / "Makefile").exists():
            subprocess.run(["cmake", "-S", str(paths.ROOT), "-B", str(build), "-G", "Ninja"],
                           check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", str(build), "--target", "rig-generator"],
                       check=True, stdout=subprocess.DEVNULL)
    return program


def run_generator(generator, root):
    """Runs one generator with `root` as the repository root; raises GeneratorFailed."""
    result = subprocess.run([sys.executable] + [str(root / part) for part in generator.command],
                            cwd=root, capture_output=True, text=True)
    if result.returncode != 0:
        raise GeneratorFailed("%s failed:\n%s%s" % (generator.name, result.stdout, result.stderr))


def compile_rig(generator, root, rig_program):
    output = root / generator.outputs[0]
    source = root / registry_source(generator)
    output.parent.mkdir(parents=True, exist_ok=True)
    result = subprocess.run([str(rig_program), str(source), str(output)], capture_output=True, text=True)
    if result.returncode != 0:
        raise GeneratorFailed("%s failed:\n%s%s" % (generator.name, result.stdout, result.stderr))


def registry_source(generator):
    return paths.RIG_SOURCES.relative_to(paths.ROOT) / pathlib.Path(generator.outputs[0]).name


def generate(root, names=None, rig_program=None):
    """Runs the named generators (all when `names` is empty) into `root`. A generator runs after
    those it needs that run too; independent ones run side by side."""
    wanted = set(names or [])
    chosen = [g for g in registry.GENERATORS if not wanted or g.name in wanted]
    rigs = [g for g in registry.rig_generators()
            if not wanted or g.name in wanted or "rigs" in wanted]
    program = find_rig_generator(rig_program) if rigs else None
    pending = chosen + rigs
    done = set()
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        while pending:
            names_pending = {g.name for g in pending}
            ready = [g for g in pending if not any(need in names_pending for need in g.needs)]
            if not ready:
                raise GeneratorFailed("generators that need each other: %s" % ", ".join(sorted(names_pending)))
            jobs = [pool.submit(compile_rig, g, root, program) if not g.command else
                    pool.submit(run_generator, g, root) for g in ready]
            for job in jobs:
                job.result()
            done.update(g.name for g in ready)
            pending = [g for g in pending if g.name not in done]
    return [g.name for g in chosen + rigs]


def registry_source_folder():
    return paths.RIG_SOURCES.relative_to(paths.ROOT)


def unknown_names(names):
    known = {g.name for g in registry.all_generators()} | {"rigs"}
    return [name for name in names if name not in known]


def problems_in_checkout(rig_program=None, root=None):
    """Regenerates everything into a temporary copy and returns one line per problem."""
    import tempfile
    root = pathlib.Path(root or paths.ROOT)
    problems = []
    with tempfile.TemporaryDirectory(prefix="content-check-") as scratch:
        scratch = pathlib.Path(scratch)
        for folder in ("scripts", "tools", "content"):
            shutil.copytree(root / folder, scratch / folder,
                            ignore=shutil.ignore_patterns("__pycache__", "*.pyc"))
        generators = registry.all_generators()
        for generator in generators:
            for output in generator.outputs:
                (scratch / output).unlink(missing_ok=True)
        try:
            generate(scratch, rig_program=rig_program)
        except GeneratorFailed as failure:
            return [str(failure)]
        generated = {}
        for generator in generators:
            for output in generator.outputs:
                generated[output] = generator.name
        for output, name in sorted(generated.items()):
            made, committed = scratch / output, root / output
            if not made.exists():
                problems.append("%s: %s did not write it" % (output, name))
            elif not committed.exists():
                problems.append("%s: missing; %s writes it (run tools/content generate %s)" % (output, name, name))
            elif made.read_bytes() != committed.read_bytes():
                problems.append("%s: differs from what %s writes (run tools/content generate %s)"
                                % (output, name, name))
        hand = set(registry.hand_written())
        for path in sorted(hand):
            if path in generated:
                problems.append("%s: marked hand-written but %s writes it" % (path, generated[path]))
            elif not (root / path).exists():
                problems.append("%s: listed as hand-written but absent" % path)
        for path in sorted((root / "content").rglob("*")):
            relative = path.relative_to(root).as_posix()
            if path.is_file() and relative not in generated and relative not in hand:
                problems.append("%s: no generator writes it and it is not listed as hand-written" % relative)
    return problems
