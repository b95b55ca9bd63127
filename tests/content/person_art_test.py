"""Every person of the levels is drawn by the figure kit (tools/contentgen/art/figures.py): a
head is a face with eyes, not a bare skin-coloured disc, and a figure's limbs are the kit's
rounded strokes, not boxes standing under its head.

Each picture is read whole from the symbols no other symbol places (a level, a clip that code
makes): its own art and the art of the symbols it places, on every keyframe, moved into its
frame; what is placed fully transparent is not drawn. Skin is any colour that a kit-drawn head or
photo (a disc or an oval with a nose of its shade), or a rig's `skin` wears; a disc beside a photo's
face is its ear. A head is a disc of skin of 2.5 to 24 px radius (a kit hand drawn from afar,
an outlined disc of at most 5 px, is no head, nor a disc on a larger skin shape: a thumb); its face is the kit's when the kit's
nose (a stroke in the skin's shade) lies in it, as on every face the kit draws (open, shut or
dead eyes, a visor). A box limb is a filled upright rectangle 2.5 to 6 times as long as it is
wide, as wide as a third of the head's radius to 1.2 times it, wholly below the head and within
the reach of that figure's body, drawn by the symbol that draws the head, and reaching into no
head (a lock of long hair does).

Run by CTest with PYTHONPATH naming tools/."""

import math
import re
import unittest

from contentgen import shared

# The folders whose pictures this test reads: the levels, their objects and every figure.
FOLDERS = ("levels", "objects", "rigs", "figures", "Tamsel2CS6_fla")
EYE_WHITE = "#ffffff"


def load(folders=FOLDERS):
    symbols = {}
    for folder in folders:
        for path in sorted((shared.ROOT / "content" / folder).rglob("*.json")):
            symbols.update(shared.read_json(shared.ROOT, path.relative_to(shared.ROOT)).get("symbols", {}))
    return symbols


compose = shared.placed_within  # (outer, element)


def element_lists(symbol):
    """The element lists of a symbol: its elements and each keyframe's."""
    if "elements" in symbol:
        yield symbol["elements"]
    for layer in symbol.get("layers", []):
        for keyframe in layer.get("keyframes", []):
            yield keyframe.get("elements", [])


def prims_of(symbols, name, matrix=(1, 0, 0, 1, 0, 0), depth=0):
    """(primitive, matrix into the symbol's frame, the symbol drawing it) of a symbol and the
    symbols it places, but for what is placed fully transparent."""
    if depth > 12 or name not in symbols:
        return
    for elements in element_lists(symbols[name]):
        for element in elements:
            if element.get("alpha", 1) == 0:
                continue
            m = compose(matrix, element)
            for prim in element.get("art", []):
                fill = prim.get("fill")
                if not (isinstance(fill, dict) and fill.get("alpha", 1) == 0):
                    yield prim, m, name
            if "symbol" in element:
                yield from prims_of(symbols, element["symbol"], m, depth + 1)


def roots(symbols):
    placed = {element["symbol"] for symbol in symbols.values() for elements in element_lists(symbol)
              for element in elements if "symbol" in element}
    return [name for name in symbols if name not in placed]


def centre(prim):
    if "path" in prim:
        v = [float(t) for t in re.findall(r"-?[\d.]+", prim["path"])]
        return sum(v[0::2]) / len(v[0::2]), sum(v[1::2]) / len(v[1::2])
    return None


def fill_of(prim):
    fill = prim.get("fill")
    if isinstance(fill, dict):
        fill = fill.get("color")
    return fill.lower() if isinstance(fill, str) else None


def apply(m, x, y):
    return m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]


def scale(m):
    return math.sqrt(abs(m[0] * m[3] - m[1] * m[2]))


class Drawn:
    """The heads, eyes and upright box strips of one symbol, in its frame."""

    def __init__(self, symbols, name, skins):
        self.discs, self.noses, self.strips, self.faces, self.skin_shapes = [], [], [], [], []
        noses = {shade(skin, factor) for skin in skins for factor in (0.7, 0.72)}
        for prim, m, holder in prims_of(symbols, name):
            fill = fill_of(prim)
            stroke = prim.get("stroke")
            if "circle" in prim and fill in skins:
                x, y, r = prim["circle"]
                width = stroke.get("width", 1) if isinstance(stroke, dict) else (1 if stroke else 0)
                radius = r * scale(m)
                if 2.5 <= radius <= 24 and not (width and width <= 0.8 and radius <= 5):
                    self.discs.append((*apply(m, x, y), radius, holder))
            elif any(k in prim for k in ("roundRect", "polygon", "rect")) and fill in skins:
                self.skin_shapes.append((prim, m, holder))
            elif "path" in prim and isinstance(stroke, dict) and stroke.get("color", "").lower() in noses:
                self.noses.append(apply(m, *centre(prim)))
            elif "ellipse" in prim and fill in skins:   # a photo's face (art/portraits)
                x, y, w, h = prim["ellipse"]
                self.faces.append((*apply(m, x + w / 2, y + h / 2), max(w, h) / 2 * scale(m)))
            elif ("rect" in prim or "roundRect" in prim) and fill and fill not in skins and fill != EYE_WHITE:
                x, y, w, h = (prim.get("rect") or prim.get("roundRect"))[:4]
                corners = [apply(m, cx, cy) for cx, cy in ((x, y), (x + w, y), (x, y + h), (x + w, y + h))]
                xs, ys = [c[0] for c in corners], [c[1] for c in corners]
                upright = abs(m[1]) < 1e-6 and abs(m[2]) < 1e-6
                if upright:
                    self.strips.append((min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys), holder))

    def has_face(self, x, y, r):
        """The kit's nose in the disc, or the disc an ear of a photo's face."""
        return (any(math.hypot(nx - x, ny - y) < r for nx, ny in self.noses) or
                any(math.hypot(fx - x, fy - y) < fr + r and fr > 2 * r for fx, fy, fr in self.faces))

    def on_a_hand(self, x, y, r, holder):
        """The disc is a knuckle or a thumb: it touches a larger skin shape of its symbol."""
        for prim, m, drawer in self.skin_shapes:
            if drawer != holder:
                continue
            box = prim.get("rect") or prim.get("roundRect")
            pts = [(box[0], box[1]), (box[0] + box[2], box[1] + box[3])] if box else list(
                zip(prim["polygon"][0::2], prim["polygon"][1::2]))
            pts = [apply(m, px, py) for px, py in pts]
            xs, ys = [p[0] for p in pts], [p[1] for p in pts]
            if min(xs) - r <= x <= max(xs) + r and min(ys) - r <= y <= max(ys) + r and max(xs) - min(xs) > r:
                return True
        return False

    def meets_a_head(self, x, y, w, h):
        """The rectangle reaches into a head (long hair beside a face)."""
        return any(x - r < hx < x + w + r and y - r < hy < y + h + r for hx, hy, r, _ in self.discs)

    def faceless_heads(self):
        return [(x, y, r, holder) for x, y, r, holder in self.discs
                if not self.has_face(x, y, r) and not self.on_a_hand(x, y, r, holder)]

    def box_limbs(self):
        found = []
        for hx, hy, r, holder in self.discs:
            if not self.has_face(hx, hy, r):
                continue
            for x, y, w, h, drawer in self.strips:
                cx = x + w / 2
                if drawer != holder or self.meets_a_head(x, y, w, h):
                    continue
                if (2.5 * w <= h <= 6 * r and 0.3 * r <= w <= 1.2 * r and abs(cx - hx) <= 2.5 * r and
                        y >= hy + r and y + h <= hy + 13 * r):
                    found.append(((round(x, 1), round(y, 1), round(w, 1), round(h, 1)), holder))
        return found


def shade(colour, factor):
    from contentgen.art import figures
    return figures.shade(colour, factor).lower()


def looks_like_skin(colour):
    import colorsys
    if not re.fullmatch(r"#[0-9a-f]{6}", colour):
        return False
    r, g, b = (int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5))
    h, s, v = colorsys.rgb_to_hsv(r, g, b)
    return 12 / 360 <= h <= 40 / 360 and 0.15 <= s <= 0.45 and v >= 0.75


def skin_colours(symbols):
    skins = set()
    for path in (shared.ROOT / shared.RIG_SOURCES).glob("*.json"):
        skin = shared.read_json(shared.ROOT, path.relative_to(shared.ROOT)).get("colors", {}).get("skin")
        if skin:
            skins.add(skin.lower())
    for name in symbols:
        for elements in element_lists(symbols[name]):
            for element in elements:
                art = element.get("art", [])
                strokes = {p["stroke"].get("color", "").lower() for p in art if isinstance(p.get("stroke"), dict)}
                for prim in art:
                    fill = fill_of(prim)
                    if ("circle" in prim or "ellipse" in prim) and fill and (
                            shade(fill, 0.7) in strokes or shade(fill, 0.72) in strokes):
                        skins.add(fill)
    from contentgen.art import figures
    skins.add(figures.Person().skin.lower())
    for name in symbols:   # and every colour of light skin a disc is filled with
        for elements in element_lists(symbols[name]):
            for element in elements:
                for prim in element.get("art", []):
                    if "circle" in prim and fill_of(prim) and looks_like_skin(fill_of(prim)):
                        skins.add(fill_of(prim))
    return skins


def problems(symbols, skins):
    """picture -> what of a person in it the kit did not draw, by the symbol that draws it."""
    found = {}
    for name in roots(symbols):
        drawn = Drawn(symbols, name, skins)
        said = sorted({"%s: a faceless head" % holder for *_, holder in drawn.faceless_heads()})
        said += sorted({"%s: a box limb" % holder for _, holder in drawn.box_limbs()})
        if said:
            found[name] = said
    return found


class PersonArtTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.symbols = load()
        cls.skins = skin_colours(cls.symbols)

    def test_every_person_of_the_levels_is_drawn_by_the_figure_kit(self):
        found = problems(self.symbols, self.skins)
        self.assertEqual({}, found, "persons drawn outside the figure kit")

    def test_the_reading_finds_a_bare_disc_head_and_box_limbs(self):
        """A person drawn as a disc on a box with strip legs, and a kit face over strip legs, are
        found; a kit figure is not."""
        from contentgen.art import figures
        person = figures.Person()
        skin = person.skin
        bare = [{"circle": [0, -50, 11], "fill": skin, "stroke": "#000000"},
                {"roundRect": [-14, -40, 28, 40, 6], "fill": "#c8c8c8"}]
        strips = figures.head(0, -110, 11, person) + [{"rect": [-11, -52, 9, 52], "fill": "#333333"}]
        kit = figures.posed(person, "#336699", "#222222").prims
        symbols = {"bare": {"elements": [{"art": bare}]}, "strips": {"elements": [{"art": strips}]},
                   "kit": {"elements": [{"art": kit}]}}
        found = problems(symbols, {skin})
        self.assertEqual({"bare", "strips"}, set(found))
        self.assertEqual(["bare: a faceless head"], found["bare"])
        self.assertEqual(["strips: a box limb"], found["strips"])


if __name__ == "__main__":
    unittest.main()
