"""The figure kit's art of every rig's limbs and heads (`art/figures.part_looks`): one symbol per
part of each rig source that describes its person (`look`), which the rig's drawn limbs and its
ragdoll's bodies both place."""

from ..art.figures import part_looks
from ..registry import rig_generators, rig_source
from ..shared import read_json

OUTPUT = "content/figures/rig_looks.json"


def generate(root):
    symbols = {}
    for rig in rig_generators():
        source = read_json(root, rig_source(rig))
        if "look" in source:
            symbols.update(part_looks(source))
    return {OUTPUT: {"symbols": dict(sorted(symbols.items()))}}
