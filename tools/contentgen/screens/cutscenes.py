"""The story's cutscenes, their censorship overlays, the scene clips and the credits.

A cutscene is a list of captioned scenes; each scene has a backdrop, actors that move across
it by motion tweens, and optional named clips that the cutscene's frame scripts drive. The
last scene ends on the cutscene's end frame, so the clip has exactly that many frames."""

from ..shared import figure_palette, symbol_file
from .art import (OUTLINE, art, bridge, car, caption_band, circle, ellipse, figure, place, poly, rect, room, road,
                 rooftop, rrect, skyline, text)
from .menus import FLA

HERO = figure("#3d3a33", coat="#2b2b2b", hat="#22201c")
DAUGHTER = figure("#d0587a", pants="#5a3a6a", hair="#8a5a2a", small=True, long_hair=True)
STRANGER = figure("#6a6a4a", coat="#4a4a3a", hair="#777777")
KILLER = figure("#1a1a1a", pants="#1a1a1a", coat="#202024", hat="#101010")
OFFICER = figure("#2b3f6a", pants="#1e2a44", cap="#1e2a44", long_hair=True)
# A mark as the title cards show one (the bridge's mark dresses as his level: case_carrier).
MARK = figure("#9a3a2a", pants="#3a3a44")
MAN = figure("#4a6a8a", pants="#2d3340")
CAPTIVE = figure("#d8d0b0", pants="#5a4a3a")
RIFLE = "#2a2620"
# The bridge mission's man with the case (Level 13's man 2): the cutscenes dress him as the
# level's rig source paints him.
CASE_CARRIER_RIG = "miss13Main3MC"


def case_carrier(root):
    """The bridge's mark, in the clothes the level gives him."""
    c = figure_palette(root, CASE_CARRIER_RIG)
    return figure(c["coat"], pants=c["trousers"], skin=c["skin"], hair=c["hair"])


def rifle(x, y, length=46, rise=-14):
    """A rifle from its butt at (x, y) to its muzzle `length` on and `rise` up."""
    return [poly([x, y - 2, x + length, y + rise - 1, x + length, y + rise + 1, x, y + 3], RIFLE, OUTLINE),
            rect(x + length * 0.45, y + rise * 0.45 - 5, 9, 3, "#111111")]


def with_case(prims):
    """A figure holding a brown case in his right hand."""
    return prims + [rrect(8, -30, 14, 11, 2, "#6b4a32", OUTLINE), rect(13, -33, 4, 3, "#3a2a1a")]


def hero_prone():
    """The hero lying on a roof's parapet, aiming along it to the right; about 90 pt long, feet at x 0."""
    o = OUTLINE
    return [rect(0, -8, 34, 7, "#2d3340", o), rect(30, -12, 30, 12, "#2b2b2b", o),
            circle(66, -10, 7, "#e3b48c", o), ellipse(59, -18, 14, 7, "#22201c"), rect(58, -20, 16, 3, "#22201c"),
            rect(56, -6, 16, 4, "#2b2b2b", o), circle(74, -4, 2.6, "#e3b48c")] + rifle(58, -4, 52, -4)


def hero_driving():
    """The hero's car going right, the hero at the wheel behind the front window."""
    return car() + [circle(12, -29, 4.5, "#e3b48c", OUTLINE), rect(7, -35, 10, 2, "#22201c"), rect(9, -38, 6, 3, "#22201c")]


def reading_file(prims):
    """A figure holding an open file in front of her chest."""
    return prims + [rect(-13, -44, 26, 16, "#e8d8a8", OUTLINE), rect(-1, -44, 2, 16, "#c8b888"),
                    rect(-10, -40, 7, 1.5, "#6a6a6a"), rect(-10, -36, 7, 1.5, "#6a6a6a"), rect(3, -40, 7, 1.5, "#6a6a6a")]


def envelope_photo(coat):
    """The opened envelope and the photo from it: a man with a case, ringed in red."""
    return [rect(-30, -4, 60, 36, "#e8dcc0", OUTLINE), poly([-30, -4, 0, 16, 30, -4], "#d4c6a4", OUTLINE),
            rect(-22, -40, 44, 52, "#f4f0e8", OUTLINE), rect(-18, -36, 36, 40, "#9fb2c0"),
            circle(0, -24, 6, "#e3b48c", OUTLINE), rect(-8, -17, 16, 18, coat, OUTLINE),
            rrect(6, -10, 10, 8, 1.5, "#6b4a32", OUTLINE), {"circle": [0, -16, 17], "stroke": {"width": 2, "color": "#d02020"}}]


def actor_symbols(symbols, root):
    mark = case_carrier(root)
    for name, prims in (("storyHero", HERO), ("storyDaughter", DAUGHTER), ("storyStranger", STRANGER),
                        ("storyKiller", KILLER), ("storyOfficer", OFFICER), ("storyMark", mark), ("storyMan", MAN),
                        ("storyCaptive", CAPTIVE)):
        symbols[name] = {"elements": [art(prims)]}
    symbols["storyMarkWithCase"] = {"elements": [art(with_case(mark))]}
    symbols["storyOfficerReading"] = {"elements": [art(reading_file(OFFICER))]}
    symbols["storyHeroCar"] = {"elements": [art(hero_driving())]}
    symbols["storyHeroWithRifle"] = {"elements": [art(HERO + rifle(-12, -30, 50, -34))]}
    symbols["storyHeroProne"] = {"elements": [art(hero_prone())]}
    symbols["storyEnvelope"] = {"elements": [art(envelope_photo(figure_palette(root, CASE_CARRIER_RIG)["coat"]))]}
    symbols["storySun"] = {"elements": [art([circle(0, 0, 22, "#ffd27a"), circle(0, 0, 16, "#ffe9b0")])]}
    # A flag on a pole that flaps in the wind: three shapes in turn.
    flaps = [[-1, 0, 26, 4, 30, 12, 2, 14], [-1, 0, 24, 6, 32, 10, 2, 14], [-1, 0, 26, 2, 28, 14, 2, 14]]
    symbols["storyFlag"] = {"frames": 6, "layers": [
        {"name": "pole", "keyframes": [{"frame": 1, "elements": [art([rect(-2, 0, 3, 60, "#3a3a40")])]}]},
        {"name": "cloth", "keyframes": [{"frame": 1 + 2 * k, "elements": [art([poly(f, "#c8102e", OUTLINE)])]}
                                        for k, f in enumerate(flaps)]}]}
    symbols["storyCar"] = {"elements": [art(car())]}
    symbols["storyRifle"] = {"elements": [art(rifle(-50, 0, 100, 0))]}
    symbols["storyLampPost"] = {"elements": [art([rect(-3, -150, 6, 150, "#3a3a40", OUTLINE),
                                                   rect(-3, -150, 26, 5, "#3a3a40", OUTLINE),
                                                   ellipse(12, -146, 16, 8, "#ffe9a0")])]}
    symbols["storyPoliceCar"] = {"elements": [art(car("#e8e8ee", "#2b3f6a") + [rect(-8, -44, 16, 5, "#3a6fe8")])]}
    symbols["storyPhone"] = {"elements": [art([rrect_(-6, -11, 12, 22, "#202428"), rect(-4, -8, 8, 12, "#8fd0f0")])]}
    # A figure that walks on the spot: a bob every 6 frames.
    for name, base in (("storyWalkingMan", "storyMan"), ("storyWalkingKiller", "storyKiller"),
                       ("storyWalkingMark", "storyMarkWithCase")):
        symbols[name] = walk_cycle(base)


def rrect_(x, y, w, h, fill):
    return {"roundRect": [x, y, w, h, 3], "fill": fill, "stroke": OUTLINE}


def walk_cycle(base, frames=12):
    return {"frames": frames, "layers": [{"name": "body", "keyframes": [
        {"frame": 1, "elements": [place(base, "body")]}, {"frame": frames // 2 + 1, "elements": [place(base, "body", y=-2)]}]}]}


def scene_clips(symbols):
    """Clips placed inside the cutscenes; their frame scripts stop them (or loop two frames)."""
    houses = skyline("night", 5)
    symbols["introHousesArt"] = {"elements": [art(houses)]}
    symbols[FLA + "Intro0HousesRotate_271"] = tween_clip("introHousesArt", 12, {"scaleX": 1.25, "scaleY": 1.25, "x": -60, "y": -50})
    symbols["introScrollArt"] = {"elements": [art(skyline("day", 9, width=960))]}
    symbols[FLA + "Intro1backScrollScene3_362"] = tween_clip("introScrollArt", 60, {"x": -480})
    symbols[FLA + "Intro1manStop_402"] = tween_clip("storyMan", 40, {"x": 120}, start={"x": -120, "y": 0})
    symbols["introEyeArt"] = {"elements": [art([ellipse(-40, -14, 80, 28, "#f4f0e8", OUTLINE), circle(0, 0, 11, "#4a6a3a"),
                                                circle(0, 0, 5, "#111111")])]}
    symbols["introEyelid"] = {"elements": [art([ellipse(-42, -16, 84, 32, "#d8a27c", OUTLINE)])]}
    symbols[FLA + "Intro3Sc5eyeBlink_483"] = {"frames": 104, "layers": [
        {"name": "eye", "keyframes": [{"frame": 1, "elements": [place("introEyeArt", "eye")]}]},
        {"name": "lid", "keyframes": [{"frame": 1, "elements": []},
                                      {"frame": 50, "elements": [place("introEyelid", "lid")]},
                                      {"frame": 54, "elements": []},
                                      {"frame": 100, "elements": [place("introEyelid", "lid")]}]}]}
    symbols[FLA + "Intro3carScene4_478"] = tween_clip("storyCar", 28, {"x": 200}, start={"x": -200, "y": 0})
    symbols[FLA + "Intro4manScene1_487"] = tween_clip("storyStranger", 100, {"x": 160}, start={"x": 0, "y": 0})
    symbols[FLA + "Intro7plan1Scene1_631"] = tween_clip("storyPoliceCar", 38, {"x": 160}, start={"x": -160, "y": 0})
    symbols["introSirenRed"] = {"elements": [art([circle(0, 0, 5, "#e83a3a")])]}
    symbols["introSirenBlue"] = {"elements": [art([circle(0, 0, 5, "#3a6fe8")])]}
    symbols[FLA + "Intro7plan2Scene1_626"] = {"frames": 2, "layers": [{"name": "light", "keyframes": [
        {"frame": 1, "elements": [place("introSirenRed")]}, {"frame": 2, "elements": [place("introSirenBlue")]}]}]}
    # The nested clips that the cutscenes' scripts drive by name.
    # The fourth man waits at the bridge's end, apart, until his walk starts (frame 387, when the
    # cutscene sets "manMC" going), and joins the three others by frame 470.
    stand = place("storyWalkingMark", "manMC", x=-90, y=0, scaleX=0.7, scaleY=0.7)
    walk = dict(stand, tween=True)
    symbols["intro2BridgeContent"] = {"frames": 499, "layers": [{"name": "man", "keyframes": [
        {"frame": 1, "elements": [stand]}, {"frame": 387, "elements": [walk]},
        {"frame": 470, "elements": [place("storyWalkingMark", "manMC", x=60, y=0, scaleX=0.7, scaleY=0.7)]}]}]}
    symbols["intro3RopeScene"] = {"frames": 40, "layers": [
        {"name": "rope", "keyframes": [
            {"frame": 1, "elements": [art([rect(0, -2, 160, 3, "#8a6a3a")], name="rope", rotation=-4, tween=True)]},
            {"frame": 20, "elements": [art([rect(0, -2, 160, 3, "#8a6a3a")], name="rope", rotation=4, tween=True)]},
            {"frame": 40, "elements": [art([rect(0, -2, 160, 3, "#8a6a3a")], name="rope", rotation=-4)]}]},
        {"name": "captive", "keyframes": [{"frame": 1, "elements": [place("storyCaptive", "captive", x=170, y=14,
                                                                                rotation=-80)]}]}]}
    symbols["intro7Content"] = {"elements": [art(skyline("night", 11))]}
    symbols["intro8Content"] = {"frames": 60, "layers": [{"name": "lamp", "keyframes": [
        {"frame": 1, "elements": [art(room("interior"), name="room")]},
        {"frame": 3, "elements": [art(room("interior"), name="room"), art([rect(0, 0, 480, 320, "#000000")], alpha=0.3)]},
        {"frame": 30, "elements": [art(room("interior"), name="room")]}]}]}
    symbols["introWheel"] = {"elements": [art([circle(0, 0, 10, "#1d1d22", OUTLINE), circle(0, 0, 4, "#9a9aa2")])]}


def tween_clip(symbol, frames, end, start=None):
    start = start or {"x": 0, "y": 0}
    first = place(symbol, "content", **start)
    first["tween"] = True
    last = place(symbol, "content", **{**start, **end})
    return {"frames": frames, "layers": [{"name": "content", "keyframes": [
        {"frame": 1, "elements": [first]}, {"frame": frames, "elements": [last]}]}]}


# A room at night lies in the dark around its lamp: the lit room under a night shade.
NIGHT_SHADE = [{"rect": [0, 0, 480, 320], "fill": {"color": "#0a1030", "alpha": 0.55}}]
BACKDROPS = {"night": lambda: skyline("night", 1), "dusk": lambda: skyline("dusk", 4), "day": lambda: skyline("day", 2),
             "room": lambda: room("interior"), "nightroom": lambda: room("interior", night=True) + NIGHT_SHADE, "rooftop": lambda: rooftop("dusk"), "bridge": lambda: bridge("dusk"), "road": lambda: road("day"),
             "nightroad": lambda: road("day") + [{"rect": [0, 0, 480, 320], "fill": {"color": "#0a1030", "alpha": 0.55}}],
             "black": lambda: [rect(0, 0, 480, 320, "#000000")]}


def scene(start, end, backdrop, caption, actors=(), named=()):
    """actors: (symbol, (x0, y0), (x1, y1), scale[, instance name]), moved (and scaled, when scale
    is a pair (first, last)) over the scene; named: elements that carry an instance name and stay.
    An actor outdoors stands with his feet at y 278 at most, above the caption band."""
    return {"start": start, "end": end, "backdrop": backdrop, "caption": caption, "actors": actors, "named": named}


def span_layer(name, first, last, element, end_frame):
    keyframes = [{"frame": first, "elements": [element]}]
    if last < end_frame:
        keyframes.append({"frame": last + 1, "elements": []})
    if first > 1:
        keyframes.insert(0, {"frame": 1, "elements": []})
    return {"name": name, "keyframes": keyframes}


def cutscene(scenes, end_frame, spans=(), under=()):
    """spans: (first, last, element) named clips kept on their own layer over a frame range, above
    the actors; under: the same kept below them, over the backdrop (a scene that moves behind the
    actors). The named elements of a scene lie below its actors too. Each backdrop is named by
    its kind ("nightBackdrop"), which says what it shows."""
    layers = [{"name": "backdrop", "keyframes": []}, {"name": "named", "keyframes": []},
              {"name": "actors", "keyframes": []}]
    captions = {"name": "caption", "keyframes": []}
    for index, s in enumerate(scenes):
        layers[0]["keyframes"].append({"frame": s["start"], "elements": [art(BACKDROPS[s["backdrop"]](),
                                                                             name=s["backdrop"] + "Backdrop")]})
        first, last = [], []
        for k, (symbol, (x0, y0), (x1, y1), scale, *name) in enumerate(s["actors"]):
            name = name[0] if name else "actor%d_%d" % (index, k)
            s0, s1 = scale if isinstance(scale, tuple) else (scale, scale)
            a = place(symbol, name, x=x0, y=y0, scaleX=s0, scaleY=s0)
            a["tween"] = True
            first.append(a)
            last.append(place(symbol, name, x=x1, y=y1, scaleX=s1, scaleY=s1))
        layers[2]["keyframes"].append({"frame": s["start"], "elements": first})
        if s["end"] - 1 > s["start"]:
            layers[2]["keyframes"].append({"frame": s["end"] - 1, "elements": last})
        layers[1]["keyframes"].append({"frame": s["start"], "elements": list(s["named"])})
        captions["keyframes"].append({"frame": s["start"], "elements": caption_band(s["caption"]) if s["caption"] else []})
    layers[1:1] = [span_layer("under%d" % number, *span, end_frame) for number, span in enumerate(under)]
    layers += [span_layer("span%d" % number, *span, end_frame) for number, span in enumerate(spans)]
    layers.append(captions)
    return {"frames": end_frame, "layers": layers}


def censor(end_frame, first, last):
    cover = [art([rect(120, 60, 240, 190, "#000000")]), text("CENSORED", 120, 146, 240, 24, 18, "#ffffff", bold=True)]
    keyframes = [{"frame": 1, "elements": []}, {"frame": first, "elements": cover}]
    if last < end_frame:
        keyframes.append({"frame": last + 1, "elements": []})
    return {"frames": end_frame, "layers": [{"name": "cover", "keyframes": keyframes}]}


def stories(symbols):
    symbols["Intro0MC"] = cutscene([
        scene(1, 200, "night", "The city never sleeps. Neither does he.", [("storyHero", (60, 278), (140, 278), 1.4)]),
        scene(200, 420, "night", None, [("storyCar", (-60, 276), (540, 276), 1.0)],
              [place(FLA + "Intro0HousesRotate_271", "houses")]),
        scene(420, 700, "nightroom", "Rent is late. The phone rings at midnight.",
              [("storyHero", (120, 278), (150, 278), 1.6), ("storyPhone", (230, 170), (230, 170), 1.5)]),
        scene(700, 934, "nightroom", "\"There is work for a steady hand. Good money.\"",
              [("storyHero", (110, 278), (200, 278), 1.6)])], 934)
    # The street scrolls by behind the daughter and the car from frame 494, when the cutscene
    # sets "backScene3" going.
    symbols["Intro1MC"] = cutscene([
        scene(1, 300, "room", "His daughter is all he has left.",
              [("storyHero", (150, 278), (170, 278), 1.6), ("storyDaughter", (300, 278), (270, 278), 1.6)]),
        scene(300, 420, "day", "Men have started watching her on the way home.",
              [("storyDaughter", (60, 278), (200, 278), 1.6), ("storyMan", (360, 278), (350, 278), 1.4),
               ("storyMan", (420, 278), (400, 278), 1.4)]),
        scene(420, 900, "day", "He takes the contract. He tells her nothing.",
              [("storyDaughter", (70, 262), (80, 262), 1.4), ("storyHeroCar", (200, 280), (540, 280), 1.0)]),
        scene(900, 1400, "rooftop", "A rooftop, a rifle, a name in an envelope.",
              [("storyHeroWithRifle", (80, 278), (180, 278), 1.4), ("storyEnvelope", (330, 200), (330, 170), (0.8, 1.2))]),
        scene(1400, 1818, "night", "A steady hand needs practice first.",
              [("storyHero", (200, 278), (320, 278), 1.3)])], 1818,
        under=[(420, 899, place(FLA + "Intro1backScrollScene3_362", "backScene3"))])
    # Four men, never more: three wait on the bridge and the fourth ("manMC") walks up to them;
    # then the envelope names him, the four stand together, and the hero lies in wait.
    waiting = [("storyMan", (x0, 196), (x1, 196), 0.7, "animMan%d" % k) for k, (x0, x1) in
               enumerate(((250, 262), (300, 292), (340, 326)), start=1)]
    group = [("storyMan", (x0, 240), (x1, 240), 1.1, "animMan%d" % k) for k, (x0, x1) in
             ((1, (170, 120)), (3, (300, 350)), (4, (340, 420)))]
    symbols["Intro2MC"] = cutscene([
        scene(1, 500, "bridge", "Four men meet on the bridge at sunset.",
              [("storySun", (400, 100), (400, 140), 1)] + waiting),
        scene(500, 1100, "rooftop", "Only one of them is the mark. The envelope says which.",
              [("storyHero", (110, 278), (150, 278), 1.5), ("storyEnvelope", (180, 230), (320, 150), (0.6, 1.8))]),
        scene(1100, 1600, "bridge", "Wrong man, and the other three will run.",
              [("storySun", (400, 125), (400, 146), 1), ("storyMarkWithCase", (236, 240), (236, 240), 1.1, "animMan2")]
              + group),
        scene(1600, 1938, "rooftop", "He breathes out, and waits for the wind to drop.",
              [("storyHeroProne", (150, 226), (120, 226), (1.4, 1.8)), ("storyFlag", (398, 96), (398, 96), 1.6)])], 1938,
        spans=[(1, 499, place("intro2BridgeContent", "allContent", x=240, y=196))])
    # The captive lies at the rope's end behind the car (the rope clip mirrored: it runs to the
    # left of the rear bumper); then the car drives on to the right and drags him.
    symbols["Intro3MC"] = cutscene([
        scene(1, 300, "road", "The bookkeeper knows where the money went.",
              [("storyCaptive", (300, 278), (300, 278), 1.4), ("storyHero", (120, 278), (180, 278), 1.4)]),
        scene(300, 700, "road", None, [("storyHero", (60, 278), (160, 278), 1.3)],
              [place(FLA + "Intro3carScene4_478", "carRun", x=240, y=280)]),
        scene(700, 1000, "road", "A rope, a car, and a long road out of town.",
              [("storyCar", (340, 278), (340, 278), 1.0), ("storyHero", (220, 278), (260, 278), 1.4)],
              [place("intro3RopeScene", "rope", x=295, y=258, scaleX=-1)]),
        # The car drives: the lamp posts go by.
        scene(1000, 1256, "nightroad", "He will talk before the road ends.",
              [("storyLampPost", (520, 236), (-40, 236), 1), ("storyLampPost", (820, 236), (260, 236), 1)])], 1256,
        spans=[(1000, 1256, place("storyCar", "carBody", x=340, y=278)),
               (1000, 1256, place("introWheel", "carWheel1", x=313, y=272)),
               (1000, 1256, place("intro3RopeScene", "ropeScene5MC", x=295, y=258, scaleX=-1))])
    symbols["Intro4MC"] = cutscene([
        scene(1, 400, "night", "A stranger waits for him in the street.", [("storyHero", (360, 278), (330, 278), 1.3)]),
        scene(400, 800, "room", "\"Your last job made enemies. They know your face.\"",
              [("storyHero", (120, 278), (130, 278), 1.6), ("storyStranger", (400, 278), (300, 278), 1.6)]),
        scene(800, 1069, "room", "\"Keep the girl away from the windows.\"",
              [("storyDaughter", (250, 278), (230, 278), 1.6), ("storyStranger", (300, 278), (460, 278), 1.6)])], 1069,
        spans=[(1, 399, place(FLA + "Intro4manScene1_487", "man", x=60, y=278, scaleX=1.3, scaleY=1.3))])
    symbols["Intro5MC"] = cutscene([
        scene(1, 420, "night", "Someone has been paid to end it.", [("storyCar", (540, 276), (-60, 276), 0.9)]),
        scene(420, 800, "room", "He hears a step outside.", [("storyHero", (240, 278), (170, 278), 1.6)]),
        scene(800, 1145, "room", "This time the marksman is the target.",
              [("storyHero", (180, 278), (140, 278), 1.6), ("storyKiller", (460, 278), (330, 278), 1.6)])], 1145,
        spans=[(1, 419, place("storyWalkingKiller", "killer", x=100, y=278, scaleX=1.3, scaleY=1.3))])
    symbols["Intro6MC"] = cutscene([
        scene(1, 500, "dusk", "The last contract paid the most.", [("storyHero", (100, 278), (160, 278), 1.4)]),
        scene(500, 1000, "room", "The mark was never who they said.",
              [("storyEnvelope", (110, 144), (110, 144), (0.7, 0.9)), ("storyHero", (210, 278), (230, 278), 1.6),
               ("storyDaughter", (340, 278), (310, 278), 1.6)]),
        scene(1000, 1400, "night", "It was a mistake he will carry for life.",
              [("storyHero", (240, 278), (380, 278), (1.4, 1.1))]),
        scene(1400, 1626, "nightroom", "He puts the rifle away.",
              [("storyHero", (250, 278), (230, 278), 1.6), ("storyRifle", (240, 200), (125, 166), (1.0, 0.9))])], 1626)
    # She meets the four suspects of her case; the marksman stands third.
    suspects = ("storyMan", "storyMan", "storyHero", "storyMan")
    symbols["Intro7MC"] = cutscene([
        scene(1, 120, "night", "Across town, a police officer reads the file.",
              [("storyPoliceCar", (330, 276), (330, 276), 1, "allContent"), ("storyOfficerReading", (110, 278), (180, 278), 1.3)]),
        scene(120, 220, "nightroad", None, [("storyLampPost", (520, 236), (-40, 236), 1)],
              [place(FLA + "Intro7plan1Scene1_631", "patrol", x=240, y=280)]),
        scene(220, 325, "room", "She takes the case: four suspects, one marksman.",
              [("storyOfficer", (100, 278), (160, 278), 1.3)])], 325,
        spans=[(1, 119, place(FLA + "Intro7plan2Scene1_626", "siren", x=330, y=234))] +
              [(220, 325, place(symbol, "animMan%d" % k, x=230 + k * 50, y=278, scaleX=1.3, scaleY=1.3))
               for k, symbol in enumerate(suspects, start=1)])
    # The room clip ("allContent", its lamp flickering from frame 235) lies below the actors.
    symbols["Intro8MC"] = cutscene([
        scene(1, 600, "black", "The officer closes in on the stranger.",
              [("storyOfficer", (80, 278), (200, 278), 1.6), ("storyStranger", (400, 278), (380, 278), 1.6)]),
        scene(600, 880, "night", "One more street. One more name.", [("storyOfficer", (120, 278), (300, 278), 1.3)]),
        scene(880, 1166, "room", "One more room. One more name.", [("storyOfficer", (20, 278), (230, 278), 1.6)])], 1166,
        under=[(1, 599, place("intro8Content", "allContent"))])
    symbols["Intro9MC"] = cutscene([
        scene(1, 500, "night", "The case is closed. The city sleeps a little better.",
              [("storyOfficer", (120, 278), (220, 278), 1.4)]),
        scene(500, 800, "dusk", "Somewhere, a marksman walks home.",
              [("storyHero", (380, 278), (240, 278), 1.2)]),
        scene(800, 1098, "room", "He is home, for good.",
              [("storyHero", (150, 278), (170, 278), 1.6), ("storyDaughter", (420, 278), (230, 278), 1.6)])], 1098)


CREDITS = ["MARKSMAN", "", "Design and code", "the Marksman team", "", "Art", "made with our own content tools", "",
           "Music and sound", "synthesised at start-up", "", "Physics", "Box2D", "", "Thanks for playing!"]


def credits(symbols):
    lines = [text(line, 0, i * 26, 480, 24, 18 if i == 0 else 14, "#f2d36b" if i == 0 else "#ffffff", bold=(i == 0))
             for i, line in enumerate(CREDITS)]
    symbols["introCreditsText"] = {"elements": lines}
    roll = place("introCreditsText", "roll", y=330)
    roll["tween"] = True
    symbols["Intro99MC"] = {"frames": 650, "layers": [
        {"name": "black", "keyframes": [{"frame": 1, "elements": [art([rect(0, 0, 480, 320, "#0b0d12")])]}]},
        {"name": "roll", "keyframes": [{"frame": 1, "elements": [roll]},
                                       {"frame": 640, "elements": [place("introCreditsText", "roll", y=-400)]}]}]}


# Each overlay covers the cutscene's one hard moment.
CENSOR = {0: (934, 700, 760), 1: (1818, 1400, 1460), 3: (1256, 1000, 1200), 4: (1069, 800, 860),
          5: (1145, 1000, 1145), 6: (1626, 1000, 1100), 7: (325, 220, 260), 9: (1098, 500, 560)}


def build(symbols, root):
    actor_symbols(symbols, root)
    scene_clips(symbols)
    stories(symbols)
    credits(symbols)
    for n, (end, first, last) in CENSOR.items():
        symbols["censIntro%d" % n] = censor(end, first, last)


def placed_symbols(value, found):
    """The names of the symbols that a symbol's definition places, nested at any depth."""
    if isinstance(value, dict):
        if isinstance(value.get("symbol"), str):
            found.add(value["symbol"])
        for item in value.values():
            placed_symbols(item, found)
    elif isinstance(value, list):
        for item in value:
            placed_symbols(item, found)
    return found


def opening_symbols(symbols):
    """The opening scene (shown at every start) and every symbol of this file that it places."""
    names, pending = set(), ["Intro0MC", "censIntro0"]
    while pending:
        name = pending.pop()
        if name in names or name not in symbols:
            continue
        names.add(name)
        pending.extend(placed_symbols(symbols[name], set()))
    return names


def generate(root):
    symbols = symbol_file(lambda s: build(s, root))["symbols"]
    # The opening has a file of its own: a start reads only the files of the symbols it makes,
    # and the other cutscenes are most of this one's text.
    opening = opening_symbols(symbols)
    return {"content/screens/opening.json": {"symbols": {k: v for k, v in symbols.items() if k in opening}},
            "content/screens/cutscenes.json": {"symbols": {k: v for k, v in symbols.items() if k not in opening}}}
