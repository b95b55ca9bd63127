"""Writes a generated content file, or with --check tells whether the committed one matches."""

import json
import sys


def write_or_check(path, document, argv=None):
    """Returns the exit code: 0 written or matching, 1 when --check finds the file differs."""
    argv = sys.argv if argv is None else argv
    text_out = json.dumps(document, indent=1) + "\n"
    if "--check" in argv:
        with open(path) as f:
            if f.read() != text_out:
                print("%s differs from what %s writes" % (path, argv[0]))
                return 1
        return 0
    with open(path, "w") as f:
        f.write(text_out)
    return 0
