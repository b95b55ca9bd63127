"""Writes content/index.txt: which file of the package defines which symbol and bitmap, and each
file's size, so that a game starts by reading this one file instead of parsing every file of the
package to learn where each name is defined. It reads what the other generators wrote (and the
hand-written files), so it runs after all of them, at every `tools/content generate`.

The format (src/content/package_index_file.h reads it, and the validator writes the same text
to compare): comment lines starting with '#'; for each content file, sorted, a line
"file PATH SIZE" followed by "symbol NAME" and "bitmap NAME" lines, the names sorted."""

import json
import pathlib

from . import manifest, shared

INDEX = shared.CONTENT + "/index.txt"

HEADER = """\
# Which file of this content package defines which symbol and bitmap, and each file's size in
# bytes: the game reads this instead of every file at start, and refuses a package whose files
# no longer match it. Written by `tools/content generate` (tools/contentgen/package_index.py).
"""


def content_files():
    """The package-relative content files the game reads symbols from (the sound recipes aside)."""
    return [path for path in manifest.package_files() if path.endswith(".json") and not path.startswith("sounds/")]


def _names(section, path):
    if not isinstance(section, dict):
        return []
    for name in section:
        if any(ord(c) < 0x20 or c == "\x7f" for c in name):
            raise ValueError("%s: the name %r holds a control character" % (path, name))
    return sorted(section)


def folder_index_text(package, paths):
    """The index of the package folder `package` holding the package-relative content files `paths`."""
    lines = [HEADER]
    for path in sorted(paths):
        file = pathlib.Path(package) / path
        if not file.is_file():
            continue  # the manifest names it as missing
        data = file.read_bytes()
        document = json.loads(data)
        lines.append("file %s %d\n" % (path, len(data)))
        for kind in ("symbols", "bitmaps"):
            for name in _names(document.get(kind) if isinstance(document, dict) else None, path):
                lines.append("%s %s\n" % (kind[:-1], name))
    return "".join(lines)


def index_text(root):
    return folder_index_text(pathlib.Path(root) / shared.CONTENT, content_files())


def generate(root):
    return {INDEX: index_text(root)}
