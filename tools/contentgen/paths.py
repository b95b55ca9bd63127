"""Where things are: the repository root and the folders the generators write into."""

import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
RIG_SOURCES = ROOT / "scripts" / "rigs"
