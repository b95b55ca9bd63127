"""The title card: its art, the 26 titles, the loading bar and the pre-render clips."""

from ..shared import symbol_file
from .art import OUTLINE, art, bridge, car, place, rect, road, room, rooftop, rrect, skyline, text
from .cutscenes import HERO, MARK
from .menus import FLA

# Title index k: 0-19 the missions of campaign steps 1-20, 20 the training range, 21-25 the
# extra campaign's missions. (level, title, backdrop)
TITLES = [
    (1, "The Smoker", "roofNight"), (2, "Morning Walk", "day"), (6, "Second Floor", "day"), (17, "The Transporter", "road"),
    (4, "Wrong Number", "day"), (13, "Bridge of Four", "bridge"), (9, "Two Birches", "road"), (15, "The Walker", "day"),
    (5, "Roof Jump", "roofDusk"), (18, "Long Road", "road"), (16, "Billboard", "day"), (3, "Under the Lamp", "night"),
    (12, "The Bikers", "road"), (7, "Tow Rope", "road"), (11, "Jump Show", "day"), (20, "Behind the Curtain", "room"),
    (14, "Roadblock", "road"), (10, "The Sawmill", "room"), (8, "Magnet", "dusk"), (19, "Slow Motion", "night"),
    (27, "Training Range", "day"),
    (30, "Case 1: The Hostage", "night"), (31, "Case 2: The Bookmaker", "night"), (32, "Case 3: The Club", "night"),
    (33, "Case 4: The Contact", "night"), (34, "Case 5: The Client", "night"),
]

BACKDROPS = {"night": lambda: skyline("night", 21), "day": lambda: skyline("day", 22), "dusk": lambda: skyline("dusk", 23),
             "road": lambda: road("day"), "bridge": lambda: bridge("dusk"), "room": lambda: room("interior"),
             "roofNight": lambda: rooftop("night", 21), "roofDusk": lambda: rooftop("dusk", 23)}

# 100 frames: the bar moves one step a frame, and the title stands for over two seconds at 48 frames a second.
PRE_RENDER_FRAMES = 100


def title_text():
    keyframes = []
    for k, (level, title, _) in enumerate(TITLES):
        if k < 20:
            head = "MISSION %d" % (k + 1)
        elif k == 20:
            head = "PRACTICE"
        else:
            head = "OFFICER'S CASE"
        keyframes.append({"frame": k + 1, "elements": [text(head, -220, -40, 440, 20, 14, "#d0d4dc"),
                                                        text(title.upper(), -220, -16, 440, 36, 28, "#f2d36b", bold=True)]})
    return {"frames": len(TITLES), "layers": [{"name": "title", "keyframes": keyframes}]}


def load_bar():
    fill = art([rect(0, 0, 300, 10, "#f2d36b")], name="fill", scaleX=0.01, tween=True)
    return {"frames": 100, "layers": [
        {"name": "frame", "keyframes": [{"frame": 1, "elements": [art([rrect(-4, -4, 308, 18, 4, "#222831", OUTLINE)])]}]},
        {"name": "fill", "keyframes": [{"frame": 1, "elements": [fill]},
                                       {"frame": 100, "elements": [art([rect(0, 0, 300, 10, "#f2d36b")], name="fill")]}]}]}


def pre_render(backdrop, index):
    """The mission's scene, panned slowly over PRE_RENDER_FRAMES frames."""
    first = place("titleScene_" + backdrop, "scene", tween=True)
    last = place("titleScene_" + backdrop, "scene", x=-20)
    figure_symbol = "titleMark" if index % 2 else "titleHero"
    return {"frames": PRE_RENDER_FRAMES, "layers": [
        {"name": "scene", "keyframes": [{"frame": 1, "elements": [first]}, {"frame": PRE_RENDER_FRAMES, "elements": [last]}]},
        {"name": "figure", "keyframes": [{"frame": 1, "elements": [place(figure_symbol, "figure", x=240, y=300, scaleX=1.4,
                                                                        scaleY=1.4)]}]}]}


def build(symbols):
    for backdrop, make in BACKDROPS.items():
        symbols["titleScene_" + backdrop] = {"elements": [art(make())]}
    symbols["titleHero"] = {"elements": [art(HERO)]}
    symbols["titleMark"] = {"elements": [art(MARK)]}
    symbols[FLA + "titleText_1273"] = title_text()
    symbols["titleLoadBar"] = load_bar()
    symbols["TitleScreenArt"] = {"elements": [
        art([rect(0, 0, 480, 320, "#10141b"), rect(0, 110, 480, 100, "#1b2230"), rect(0, 110, 480, 2, "#f2d36b"),
             rect(0, 208, 480, 2, "#f2d36b")]),
        place(FLA + "titleText_1273", "tText", x=240, y=160),
        text("LOADING", 90, 232, 300, 16, 11, "#8a93a0"),
        place("titleLoadBar", "loadBar", x=90, y=252)]}
    # cacheContainer1MC: the training range; cacheContainer<k+2>MC: title index k (0-19).
    symbols["cacheContainer1MC"] = pre_render(TITLES[20][2], 20)
    for k in range(20):
        symbols["cacheContainer%dMC" % (k + 2)] = pre_render(TITLES[k][2], k)


def generate(root):
    return {"content/screens/titles.json": symbol_file(build)}
