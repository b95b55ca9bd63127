"""What every generator shares: where things are, the one way generated JSON is written, and the
art primitives of the level scenes."""

import json
import math
import pathlib

# ------------------------------------------------------------------------------------ paths

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONTENT = "content"                    # the package the game loads
RIG_SOURCES = "tools/rigs"             # rig sources; the rig generator makes content/rigs/ from them
INPUTS = "tests/levels/inputs"         # recorded input scripts that the tests replay
FACTS = "tools/facts"                  # data that the generators and the program both read

# ------------------------------------------------------------------------------------ writing


def json_text(document):
    """The text of every generated JSON file, as the rig generator writes its own: a value that
    fits in 150 characters on one line, a longer object or array one member a line indented by two
    spaces, keys in the order the generator built them, a final newline. (Every file is read whole
    when a game starts: the text stays readable without a line a number.)"""
    out = []
    _format(document, 0, out)
    return "".join(out) + "\n"


def _format(value, indent, out):
    flat = json.dumps(value, separators=(",", ":"))
    if len(flat) + indent <= 150 or not isinstance(value, (dict, list)):
        out.append(flat)
        return
    pad = " " * (indent + 2)
    opening, closing = ("{", "}") if isinstance(value, dict) else ("[", "]")
    members = list(value.items()) if isinstance(value, dict) else [(None, item) for item in value]
    out.append(opening + "\n")
    for index, (key, item) in enumerate(members):
        out.append(pad)
        if key is not None:
            out.append(json.dumps(key) + ": ")
        _format(item, indent + 2, out)
        out.append(",\n" if index + 1 < len(members) else "\n")
    out.append(" " * indent + closing)


def read_json(root, path):
    """A file of the tree being generated (`root`: the checkout, or the check's scratch copy)."""
    with open(pathlib.Path(root) / path) as f:
        return json.load(f)


def facts(name, root=ROOT):
    """A file of tools/facts/: values that the program compiles in as well (the header
    "facts/NAME.h", cmake/embed_facts.cmake), so the art and the code read the same numbers."""
    return read_json(root, f"{FACTS}/{name}.json")


def symbol_file(*fillers):
    """A symbol file whose symbols the `fillers` add, in turn, to the dictionary each is given."""
    symbols = {}
    for fill in fillers:
        fill(symbols)
    return {"symbols": symbols}


def figure_palette(root, rig):
    """The colours of a rig's figure (`rig`: its source's name under tools/rigs/): skin, clothes and
    hair as its drawing paints them. Art that stands for that figure takes them from here, so a
    figure wears the same clothes drawn and as a ragdoll."""
    return read_json(root, f"{RIG_SOURCES}/{rig}.json")["colors"]

# ------------------------------------------------------------------------------------ art

INK = '#1b1b22'    # the outline of the sniper levels' drawings


# The transform (a, b, c, d, tx, ty) that places nothing: the stage's own.
IDENTITY = (1, 0, 0, 1, 0, 0)


def placed_within(outer, element):
    """The transform (a, b, c, d, tx, ty) of `element`'s placement (scaled, then turned, then
    moved) inside the transform `outer`, as the player composes a display list's placements."""
    turn = math.radians(element.get("rotation", 0))
    sx, sy = element.get("scaleX", 1), element.get("scaleY", 1)
    a, b, c, d = math.cos(turn) * sx, math.sin(turn) * sx, -math.sin(turn) * sy, math.cos(turn) * sy
    x, y = element.get("x", 0), element.get("y", 0)
    oa, ob, oc, od, ox, oy = outer
    return (oa * a + oc * b, ob * a + od * b, oa * c + oc * d, ob * c + od * d, oa * x + oc * y + ox, ob * x + od * y + oy)


def art(*prims, **extra):
    """An element drawing the primitives, with any other keys of an element."""
    e = {'art': list(prims)}
    e.update(extra)
    return e


def sprite(primitives):
    """A Sprite symbol that draws the primitives."""
    return {"base": "Sprite", "elements": [{"art": primitives}]}


def still_layer(name, elements):
    """A layer that shows `elements` from the first frame on."""
    return {'name': name, 'keyframes': [{'frame': 1, 'elements': elements}]}


def place(symbol, name=None, x=0, y=0, **extra):
    """An element placing a symbol; zero coordinates are left out."""
    e = {'symbol': symbol}
    if name:
        e['name'] = name
    if x:
        e['x'] = x
    if y:
        e['y'] = y
    e.update(extra)
    return e



# The place of a level's failure text: centred under the MISSION FAILED banner (y 86..154) and above
# the result screen's buttons (y 204..236), so the player reads why the mission failed.
FAILURE_CAPTION_AT = (240, 179)


def failure_caption(caption, width=300, size=14, color='#ffdddd'):
    """A failure text's symbol: the caption on a dark plate of its own, centred on its origin. The
    plate keeps the caption readable over any scene once the result screen shades it."""
    return {'base': 'Sprite', 'elements': [
        art({'roundRect': [-width / 2, -18, width, 36, 8], 'fill': {'color': '#101418', 'alpha': 0.85}}),
        {'text': caption, 'x': -width / 2, 'y': -size * 0.8, 'width': width, 'height': 24, 'size': size,
         'color': color, 'align': 'center', 'bold': True}]}


def hint_plate(lines, at, width):
    """A level's lead for the player: its first line in gold, the rest in white, on a dark plate
    whose top left is `at`, `width` wide."""
    x, y = at
    texts = [{'text': t, 'x': x + 6, 'y': y + 4 + 15 * n, 'width': width - 12, 'height': 16, 'size': 11,
              'color': '#ffd166' if n == 0 else '#ffffff'} for n, t in enumerate(lines)]
    return {'base': 'Sprite', 'elements': [
        art({'roundRect': [x, y, width, 8 + 15 * len(lines), 8], 'fill': {'color': '#101418', 'alpha': 0.8}})] + texts}
