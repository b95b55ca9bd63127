"""Panels of the shops, the casino tables and the hub's calls: text boxes, plate buttons and
words wrapped into lines."""

OUTLINE = {"width": 1.5, "color": "#1b1712"}  # the edge of their plates and drawings


def text_box(value, x, y, w, h, size=12, color="#ffffff", bold=False, align="left", name=None):
    """A text field in the box (x, y, w, h); `bold`, a non-left `align` and `name` only when set."""
    element = {"text": value, "x": x, "y": y, "width": w, "height": h, "size": size, "color": color}
    if bold:
        element["bold"] = True
    if align != "left":
        element["align"] = align
    if name:
        element["name"] = name
    return element


def plate_button_art(w, h, fill, label, size=13, label_color="#ffffff", corner=6):
    """A w x h rounded plate centred on (0, 0) with a light strip along its top and a bold
    centred label."""
    return [{"art": [{"roundRect": [-w / 2, -h / 2, w, h, corner], "fill": fill, "stroke": OUTLINE},
                     {"rect": [-w / 2 + 4, -h / 2 + 3, w - 8, 3], "fill": {"color": "#ffffff", "alpha": 0.3}}]},
            text_box(label, -w / 2, -size * 0.75, w, size * 1.6, size, label_color, True, "center")]


def plate_button(w, h, fill, label, size=13, corner=6):
    """A one-frame clip of plate_button_art."""
    return {"base": "MovieClip", "elements": plate_button_art(w, h, fill, label, size, corner=corner)}


def wrap_words(sentence, width):
    """The sentence in lines of at most `width` characters, broken between words (a longer word
    stands on a line of its own)."""
    lines, line = [], ""
    for word in sentence.split():
        if line and len(line) + 1 + len(word) > width:
            lines.append(line)
            line = word
        else:
            line = (line + " " + word).strip()
    return lines + [line]
