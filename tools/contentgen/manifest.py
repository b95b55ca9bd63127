"""Writes content/manifest.txt: every file of the package, so that the game names a file that is
missing from a package instead of running without it. The list comes from the registry (what the
generators write under content/) and hand-written.txt, not from the folder, so a file lost from
content/ stays listed and `tools/content check` reports the folder and the list apart."""

from . import registry, shared

MANIFEST = shared.CONTENT + "/manifest.txt"
INDEX = shared.CONTENT + "/index.txt"  # the package index (package_index.py): no content file

HEADER = """\
# The files of this content package, one path a line, relative to the package folder. The game
# refuses to start when one of them is missing or a content file is found that is not listed.
# Written by `tools/content generate` (tools/contentgen/manifest.py); never edited by hand.
"""


def package_files():
    """The package-relative paths of every file under content/ that a generator writes or that is
    listed as hand-written, the manifest and the index excepted, sorted."""
    prefix = shared.CONTENT + "/"
    paths = {output for g in registry.all_generators() for output in g.outputs} | set(registry.hand_written())
    listed = {MANIFEST, INDEX}
    return sorted(path[len(prefix):] for path in paths if path.startswith(prefix) and path not in listed)


def generate(root):
    return {MANIFEST: HEADER + "".join(path + "\n" for path in package_files())}
