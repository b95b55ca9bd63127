"""The story's cutscenes, their censorship overlays, the scene clips and the credits.

A cutscene is a list of captioned scenes; each scene has a backdrop, actors that move across
it by motion tweens, and optional named clips that the cutscene's frame scripts drive. The
last scene ends on the cutscene's end frame, so the clip has exactly that many frames."""

import math

from ..shared import figure_palette, symbol_file
from .art import (OFFICER, OUTLINE, art, bridge, car, caption_band, circle, ellipse, figure, place, poly, rect,
                  lowered, room, road, rooftop, rrect, skyline, text, turned, turned_point)
from .menus import FLA

HERO_LOOK = {"shirt": "#3d3a33", "coat": "#2b2b2b", "hat": "#22201c"}
DAUGHTER = {"shirt": "#d0587a", "pants": "#5a3a6a", "hair": "#8a5a2a", "small": True, "long_hair": True}
STRANGER = {"shirt": "#6a6a4a", "coat": "#4a4a3a", "hair": "#777777"}
# The man paid to kill the marksman: nothing like him. Bare-headed in a knitted mask, an olive
# jacket, grey trousers, a pistol in his raised hand.
KILLER = {"shirt": "#2a2a2a", "pants": "#55565c", "coat": "#5a6440", "hair": "#1c1c1c"}
MASK = "#1c1c1c"
MAN = {"shirt": "#4a6a8a", "pants": "#2d3340"}
CAPTIVE = {"shirt": "#d8d0b0", "pants": "#5a4a3a"}
CALLER = {"shirt": "#d8d8d0", "coat": "#3a2f45", "hair": "#9a9a9a"}
RIFLE = "#2a2620"
# The hero and a mark as the title cards show them, standing.
HERO = figure(**HERO_LOOK)
MARK = figure("#9a3a2a", pants="#3a3a44")
# The killer's car: a dark saloon, not the marksman's red one.
KILLER_CAR = ("#34363c", "#1f2024")
# The bridge mission's man with the case (Level 13's man 2): the cutscenes dress him as the
# level's rig source paints him.
CASE_CARRIER_RIG = "miss13Main3MC"
# A walking figure swings its legs this far (degrees) and goes this far a frame per unit of scale.
STRIDE = 16
WALK_SPEED = 1.6
# The bridge's deck: the men on it stand with their feet here, at this scale.
DECK_Y = 196
BRIDGE_SCALE = 0.8


def case_carrier(root):
    """The bridge's mark, in the clothes the level gives him."""
    c = figure_palette(root, CASE_CARRIER_RIG)
    return {"shirt": c["coat"], "pants": c["trousers"], "skin": c["skin"], "hair": c["hair"]}


def rifle(x, y, length=46, rise=-14):
    """A rifle from its butt at (x, y) to its muzzle `length` on and `rise` up."""
    return [poly([x, y - 2, x + length, y + rise - 1, x + length, y + rise + 1, x, y + 3], RIFLE, OUTLINE),
            rect(x + length * 0.45, y + rise * 0.45 - 5, 9, 3, "#111111")]


def pistol(hand, facing=-1):
    """A pistol held in the hand at `hand`, its barrel pointing to `facing` (-1: left)."""
    x, y = hand
    k = facing
    return [poly([x, y - 3, x + 13 * k, y - 3, x + 13 * k, y + 0.5, x, y + 0.5], "#202226", OUTLINE),
            poly([x - 1 * k, y, x + 3 * k, y, x + 2 * k, y + 6, x - 2 * k, y + 6], "#202226", OUTLINE)]


class Person:
    """A figure that can be drawn in any pose: `look` dresses it; `held` adds what it holds to
    the drawn pose (given the primitives and the arms' angles); `arms` fixes an arm (degrees
    outwards) that holds something, None leaving it free to swing and gesture."""

    def __init__(self, look, held=None, arms=(None, None), gesture=True):
        self.look, self.held, self.arms, self.gesture = look, held, arms, gesture

    def draw(self, stride=0, arms=(0, 0), mouth="shut"):
        fixed = tuple(a if f is None else f for a, f in zip(arms, self.arms))
        prims = figure(**self.look, stride=stride, arms=fixed if (stride or any(fixed)) else None, mouth=mouth)
        if not self.held:
            return prims
        # What the figure holds goes down with its body as it strides.
        drop = 26 * (0.6 if self.look.get("small") else 1) * (1 - math.cos(math.radians(abs(stride))))
        return prims + lowered(self.held([], fixed), drop)


def with_case(prims, arms):
    """A figure holding a brown case in his right hand."""
    return prims + [rrect(8, -30, 14, 11, 2, "#6b4a32", OUTLINE), rect(13, -33, 4, 3, "#3a2a1a")]


def reading_file(prims, arms):
    """A figure holding an open file in front of her chest."""
    return prims + [rect(-13, -44, 26, 16, "#e8d8a8", OUTLINE), rect(-1, -44, 2, 16, "#c8b888"),
                    rect(-10, -40, 7, 1.5, "#6a6a6a"), rect(-10, -36, 7, 1.5, "#6a6a6a"), rect(3, -40, 7, 1.5, "#6a6a6a")]


def masked_with_pistol(prims, arms):
    """The killer's knitted mask over his head (his eyes in its slit) and the pistol in his left hand."""
    hand = turned_point(-12.5, -25, (-12.5, -47), arms[0])
    return prims + [circle(0, -60, 8.4, MASK, OUTLINE), rect(-6, -62.5, 12, 4.5, "#e3b48c"),
                    circle(-3, -60.5, 1, "#15181c"), circle(3, -60.5, 1, "#15181c"), rect(-3, -54.5, 6, 1.2, "#3a3a3a")] + \
        pistol(hand)


def with_rifle(prims, arms):
    return prims + rifle(-12, -30, 50, -34)


# The carried rifle reaches this far ahead of his hand on its grip, and this far behind it.
CARRIED_RIFLE = (50, 14)


def carrying_rifle(prims, arms):
    """The rifle held level in the left hand by its grip, the muzzle to the left."""
    x, y = turned_point(-12.5, -25, (-12.5, -47), arms[0])
    ahead, behind = CARRIED_RIFLE
    return prims + [poly([x - ahead, y - 3, x + 4, y - 4, x + behind, y - 1, x + behind, y + 4, x + 2, y + 2, x - ahead, y],
                         RIFLE, OUTLINE), rect(x - 26, y - 7, 12, 3, "#111111")]


def on_the_phone(prims, arms):
    """The right arm bent up to hold the receiver at his ear; its cord runs down to the right."""
    shoulder = (12.5, -47)
    elbow = turned_point(12.5, -34, shoulder, -42)
    hand = (13, -57)
    prims = [p for p in prims if p.get("rect") != [10, -48, 5, 22] and p.get("circle") != [12.5, -25, 2.6]]
    upper = poly(turned(10, -48, 5, 14, shoulder, -42), "#2b2b2b", OUTLINE)
    fx, fy = hand[0] - elbow[0], hand[1] - elbow[1]
    length = (fx * fx + fy * fy) ** 0.5
    nx, ny = -fy / length * 2.5, fx / length * 2.5
    fore = poly([elbow[0] + nx, elbow[1] + ny, hand[0] + nx, hand[1] + ny, hand[0] - nx, hand[1] - ny,
                 elbow[0] - nx, elbow[1] - ny], "#2b2b2b", OUTLINE)
    receiver = poly(turned(9, -67, 5, 16, (11.5, -59), 15), "#1e1e22", OUTLINE)
    return prims + [upper, fore, receiver, circle(hand[0], hand[1], 2.6, "#e3b48c"),
                    {"path": "M 12 -52 Q 30 -40 40 -60", "stroke": {"width": 1, "color": "#1e1e22"}}]


def people(root):
    """Every figure of the story, by symbol name."""
    hero = Person(HERO_LOOK)
    return {"storyHero": hero, "storyDaughter": Person(DAUGHTER), "storyStranger": Person(STRANGER),
            "storyKiller": Person(KILLER, masked_with_pistol, arms=(80, None)),
            "storyOfficer": Person(OFFICER), "storyMark": Person(case_carrier(root)),
            "storyMan": Person(MAN), "storyCaptive": Person(CAPTIVE), "storyCaller": Person(CALLER),
            "storyMarkWithCase": Person(case_carrier(root), with_case, arms=(None, 0)),
            "storyOfficerReading": Person(OFFICER, reading_file, arms=(0, 0), gesture=False),
            "storyHeroWithRifle": Person(HERO_LOOK, with_rifle, arms=(0, 0), gesture=False),
            "storyHeroCarryingRifle": Person(HERO_LOOK, carrying_rifle, arms=(0, None))}


def poses(person):
    """The poses a figure's clips show besides its standing one, by name: the two steps of its
    walk, two of speaking with a gesture of the free hand (a figure whose hands hold something
    shifts its weight instead), and the open mouth."""
    talk, talk2 = ({"arms": (0, 28)}, {"arms": (0, 36)}) if person.gesture else ({"stride": 6}, {"stride": -6})
    return {"StepA": person.draw(STRIDE), "StepB": person.draw(-STRIDE), "TalkA": person.draw(mouth="open", **talk),
            "TalkB": person.draw(mouth="shut", **talk2), "Open": person.draw(mouth="open")}


POSES = ("StepA", "StepB", "TalkA", "TalkB", "Open")


def clip_of_poses(name, frames, keys):
    """A clip of the figure's poses: keys (frame, pose), None being the standing figure itself."""
    return {"frames": frames, "layers": [{"name": "body", "keyframes": [
        {"frame": f, "elements": [place(name + ("Pose" + pose if pose else ""))]} for f, pose in keys]}]}


def walk_cycle(name):
    """The figure walking: the legs and the free arms swing, a step every six frames."""
    return clip_of_poses(name, 12, [(1, None), (4, "StepA"), (7, None), (10, "StepB")])


def idle_cycle(name, variant):
    """The figure standing, now and then speaking a few words. The variants differ in length and
    phase, so that figures side by side do not move as one."""
    frames, first = 60 + 10 * variant, 10 + 16 * variant
    return clip_of_poses(name, frames, [(1, None)] + [(first + 4 * k, ("TalkA", "TalkB")[k % 2]) for k in range(5)] +
                         [(first + 20, None)])


def speaking_cycle(name):
    """The figure talking without a pause: the mouth opens and shuts, now and then with a gesture."""
    return clip_of_poses(name, 48, [(1, None), (5, "Open"), (9, None), (13, "TalkA"), (17, "TalkB"), (21, "TalkA"),
                                    (25, "TalkB"), (29, "TalkA"), (33, "TalkB"), (37, "Open"), (41, None), (45, "Open")])


IDLE_VARIANTS = 3
# The left arm's angles (outwards, degrees) as he lifts the rifle onto the table.
LAYING_ARM = (30, 60, 90, 115, 135)


def hero_prone():
    """The hero lying on his belly on a parapet, aiming along it to the right: legs, coat, both
    arms on the rifle (the near one under its fore-end, the far hand on the grip), his cheek on
    the stock above it and his hat on; about 130 pt long, feet at x 0, lying on y 0."""
    o, skin, coat, pants = OUTLINE, "#e3b48c", "#2b2b2b", "#2d3340"
    return [rect(2, -10, 30, 5, "#262b36", o), rect(0, -6, 32, 6, pants, o),
            rect(-4, -11, 6, 5, "#15181c"), rect(-5, -6, 6, 6, "#15181c"),
            poly(turned(54, -14, 6, 17, (57, -10), -64), coat, o), circle(70.5, -4.5, 2.6, skin),
            rrect(28, -14, 34, 14, 4, coat, o),
            poly([56, -11, 76, -10, 76, -5, 59, -4], RIFLE, o), rect(76, -10, 60, 3, RIFLE, o),
            rect(80, -16, 16, 4, "#111111", o), rect(83, -12, 2, 2, "#111111"), rect(91, -12, 2, 2, "#111111"),
            poly([126, -7, 128, -7, 132, 0, 130, 0], RIFLE), poly([126, -7, 128, -7, 124, 0, 122, 0], RIFLE),
            rect(61, -6, 4, 3, "#3a3530"),
            circle(70, -19, 7, skin, o), ellipse(62, -24, 11, 6, "#3b2a1c"), circle(75, -19.5, 1, "#15181c"),
            rect(73, -15, 3, 1, "#7a3a2a"),
            ellipse(60, -26, 21, 5, "#22201c", o), rect(64, -33, 13, 8, "#22201c", o),
            poly([52, -10, 58, -12, 77, -3, 75, 1], coat, o), poly([73, -3, 77, 1, 98, -7, 96, -11], coat, o),
            circle(97, -9, 2.8, skin)]


def envelope_photo(coat):
    """The opened envelope and the photo from it: a man with a case, ringed in red."""
    return [rect(-30, -4, 60, 36, "#e8dcc0", OUTLINE), poly([-30, -4, 0, 16, 30, -4], "#d4c6a4", OUTLINE),
            rect(-22, -40, 44, 52, "#f4f0e8", OUTLINE), rect(-18, -36, 36, 40, "#9fb2c0"),
            circle(0, -24, 6, "#e3b48c", OUTLINE), rect(-8, -17, 16, 18, coat, OUTLINE),
            rrect(6, -10, 10, 8, 1.5, "#6b4a32", OUTLINE), {"circle": [0, -16, 17], "stroke": {"width": 2, "color": "#d02020"}}]


def wall_phone(handset=True):
    """A telephone on the wall: its body and dial, and the receiver on its hook unless lifted."""
    prims = [rrect(-11, -16, 22, 30, 4, "#3a2a22", OUTLINE), circle(0, 2, 6, "#d8d0c0", OUTLINE), circle(0, 2, 1.6, "#3a2a22")]
    if handset:
        prims += [rrect(-14, -22, 28, 7, 3, "#1e1e22", OUTLINE)]
    return prims


def actor_symbols(symbols, root):
    figures = people(root)
    for name, person in figures.items():
        symbols[name] = {"elements": [art(person.draw())]}
        for pose, prims in poses(person).items():
            symbols[name + "Pose" + pose] = {"elements": [art(prims)]}
        symbols[name + "Walk"] = walk_cycle(name)
        symbols[name + "Speak"] = speaking_cycle(name)
        for variant in range(IDLE_VARIANTS):
            symbols["%sIdle%d" % (name, variant)] = idle_cycle(name, variant)
    # He lays the rifle on the table: his left arm lifts it there, lets go and comes down.
    carrying = Person(HERO_LOOK, carrying_rifle)
    for k, angle in enumerate(LAYING_ARM):
        symbols["storyHeroLaysRifle%d" % k] = {"elements": [art(carrying.draw(arms=(angle, 0)))]}
    for k, angle in enumerate(reversed(LAYING_ARM[:-1])):
        symbols["storyHeroLowersArm%d" % k] = {"elements": [art(figures["storyHero"].draw(arms=(angle, 0)))]}
    symbols["storyHeroCar"] = {"elements": [art(hero_driving())]}
    symbols["storyKillerCarDriven"] = {"elements": [art(killer_driving())]}
    # A bird crossing the sky, its wings up and down.
    symbols["storyBird"] = {"frames": 8, "layers": [{"name": "wings", "keyframes": [
        {"frame": 1, "elements": [art([poly([-9, -5, 0, 0, 9, -5, 0, 2], "#2a2226")])]},
        {"frame": 5, "elements": [art([poly([-9, 4, 0, 0, 9, 4, 0, 2], "#2a2226")])]}]}]}
    # Ripples on the water under the bridge, drifting with the stream.
    ripples = [rect(x + (y * 37) % 48, y, 14 + (x + y) % 10, 2, "#6f93ad") for y in range(214, 300, 12)
               for x in range(-48, 528, 48)]
    symbols["storyRippleArt"] = {"elements": [art(ripples)]}
    symbols["storyRipples"] = {"frames": 96, "layers": [{"name": "water", "keyframes": [
        {"frame": 1, "elements": [place("storyRippleArt", "water", x=-48, tween=True)]},
        {"frame": 96, "elements": [place("storyRippleArt", "water", x=-1)]}]}]}
    symbols["storyHeroProne"] = {"elements": [art(hero_prone())]}
    # He breathes: his body rises and sinks a little on the parapet.
    symbols["storyHeroProneBreathing"] = {"frames": 72, "layers": [{"name": "body", "keyframes": [
        {"frame": 1, "elements": [place("storyHeroProne", "body", tween=True)]},
        {"frame": 36, "elements": [place("storyHeroProne", "body", y=-1.2, tween=True)]},
        {"frame": 72, "elements": [place("storyHeroProne", "body")]}]}]}
    symbols["storyHeroOnPhone"] = {"elements": [art(on_the_phone(figure(**HERO_LOOK, mouth="shut"), None))]}
    symbols["storyEnvelope"] = {"elements": [art(envelope_photo(figure_palette(root, CASE_CARRIER_RIG)["coat"]))]}
    symbols["storySun"] = {"elements": [art([circle(0, 0, 22, "#ffd27a"), circle(0, 0, 16, "#ffe9b0")])]}
    # A flag on a pole that flaps in the wind: three shapes in turn.
    flaps = [[-1, 0, 26, 4, 30, 12, 2, 14], [-1, 0, 24, 6, 32, 10, 2, 14], [-1, 0, 26, 2, 28, 14, 2, 14]]
    symbols["storyFlag"] = {"frames": 6, "layers": [
        {"name": "pole", "keyframes": [{"frame": 1, "elements": [art([rect(-2, 0, 3, 60, "#3a3a40")])]}]},
        {"name": "cloth", "keyframes": [{"frame": 1 + 2 * k, "elements": [art([poly(f, "#c8102e", OUTLINE)])]}
                                        for k, f in enumerate(flaps)]}]}
    symbols["storyCar"] = {"elements": [art(car())]}
    symbols["storyKillerCar"] = {"elements": [art(car(*KILLER_CAR))]}
    symbols["storyRifle"] = {"elements": [art(rifle(-50, 0, 100, 0))]}
    symbols["storyLampPost"] = {"elements": [art([rect(-3, -150, 6, 150, "#3a3a40", OUTLINE),
                                                   rect(-3, -150, 26, 5, "#3a3a40", OUTLINE),
                                                   ellipse(12, -146, 16, 8, "#ffe9a0")])]}
    symbols["storyPoliceCar"] = {"elements": [art(car("#e8e8ee", "#2b3f6a") + [rect(-8, -44, 16, 5, "#3a6fe8")])]}
    symbols["storyPhone"] = {"elements": [art(wall_phone())]}
    symbols["storyPhoneBase"] = {"elements": [art(wall_phone(handset=False))]}
    # The phone rings: the receiver rattles on its hook and the bell's marks flash.
    ring = [{"path": "M -20 -26 Q -26 -18 -20 -10", "stroke": {"width": 2, "color": "#f4e8a0"}},
            {"path": "M 20 -26 Q 26 -18 20 -10", "stroke": {"width": 2, "color": "#f4e8a0"}}]
    symbols["storyPhoneRinging"] = {"frames": 24, "layers": [
        {"name": "phone", "keyframes": [{"frame": 1 + 2 * k, "elements": [place("storyPhone", "phone", rotation=(-6, 6)[k % 2])]}
                                        for k in range(6)] + [{"frame": 13, "elements": [place("storyPhone", "phone")]}]},
        {"name": "bell", "keyframes": [{"frame": 1, "elements": [art(ring)]}, {"frame": 13, "elements": []}]}]}
    # The caller, seen in an inset while his words show: in his office, the receiver at his ear.
    symbols["storyCallerInset"] = {"layers": [
        {"name": "office", "keyframes": [{"frame": 1, "elements": [art([
            rrect(0, 0, 150, 112, 6, "#20242c", {"width": 2, "color": "#d8d2b8"}), rect(6, 70, 138, 36, "#3a2e26"),
            rect(96, 12, 40, 30, "#3a4a66", OUTLINE), rect(114, 12, 2, 30, "#20242c")])]}]},
        {"name": "caller", "keyframes": [{"frame": 1, "elements": [place("storyCallerSpeak", "caller", x=60, y=104,
                                                                        scaleX=1.2, scaleY=1.2)]}]},
        {"name": "receiver", "keyframes": [{"frame": 1, "elements": [art([
            poly(turned(69, 16, 6, 20, (72, 26), -20), "#1e1e22", OUTLINE), rect(72, 36, 4, 6, "#d8d0c0")])]}]}]}
    symbols["storyWheelsSpin"] = {"frames": 8, "layers": [{"name": "spokes", "keyframes": [
        {"frame": 1 + 2 * k, "elements": [art([rect(-27 + dx, -7, 1.5, 2, "#c8c8d0"), rect(27 + dx, -7, 1.5, 2, "#c8c8d0")])]}
        for k, dx in enumerate((-2, -1, 0, 1))]}]}


def hero_driving():
    """The hero's car going right, the hero at the wheel behind the front window."""
    return car() + [circle(12, -29, 4.5, "#e3b48c", OUTLINE), rect(7, -35, 10, 2, "#22201c"), rect(9, -38, 6, 3, "#22201c")]


def killer_driving():
    """The killer's dark car going left, the masked killer at the wheel."""
    return car(*KILLER_CAR) + [circle(-10, -29, 4.5, MASK, OUTLINE), rect(-13, -30.5, 6, 2, "#e3b48c")]


def scene_clips(symbols):
    """Clips placed inside the cutscenes; their frame scripts stop them (or loop two frames)."""
    houses = skyline("night", 5)
    symbols["introHousesArt"] = {"elements": [art(houses)]}
    symbols[FLA + "Intro0HousesRotate_271"] = tween_clip("introHousesArt", 12, {"scaleX": 1.25, "scaleY": 1.25, "x": -60, "y": -50})
    symbols["introScrollArt"] = {"elements": [art(skyline("day", 9, width=960))]}
    symbols[FLA + "Intro1backScrollScene3_362"] = tween_clip("introScrollArt", 60, {"x": -480})
    symbols[FLA + "Intro1manStop_402"] = walk_clip("storyMan", 40, -120, 120, stop=37)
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
    symbols[FLA + "Intro4manScene1_487"] = walk_clip("storyStranger", 100, 0, 160, stop=99)
    symbols[FLA + "Intro7plan1Scene1_631"] = tween_clip("storyPoliceCar", 38, {"x": 160}, start={"x": -160, "y": 0})
    symbols["introSirenRed"] = {"elements": [art([circle(0, 0, 5, "#e83a3a")])]}
    symbols["introSirenBlue"] = {"elements": [art([circle(0, 0, 5, "#3a6fe8")])]}
    symbols[FLA + "Intro7plan2Scene1_626"] = {"frames": 2, "layers": [{"name": "light", "keyframes": [
        {"frame": 1, "elements": [place("introSirenRed")]}, {"frame": 2, "elements": [place("introSirenBlue")]}]}]}
    # The nested clips that the cutscenes' scripts drive by name.
    # The fourth man waits at the bridge's end, apart, until his walk starts (frame 387, when the
    # cutscene sets "manMC" going), and stops short of the three others by frame 470 (the clip
    # stands at x 240 on the stage, on the deck).
    symbols["intro2BridgeContent"] = {"frames": 499, "layers": [{"name": "man", "keyframes": [
        {"frame": 1, "elements": [on_deck("storyMarkWithCase", "manMC", BRIDGE_WALKER[0] - 240)]},
        {"frame": 387, "elements": [on_deck("storyMarkWithCaseWalk", "manMC", BRIDGE_WALKER[0] - 240, tween=True)]},
        {"frame": 469, "elements": [on_deck("storyMarkWithCaseWalk", "manMC", BRIDGE_WALKER[1] - 240)]},
        {"frame": 470, "elements": [on_deck("storyMarkWithCaseIdle1", "manMC", BRIDGE_WALKER[1] - 240)]}]}]}
    # The killer gets out of his car and walks to the house; the cutscene holds the clip on its
    # first frame (he is still in the car) until frame 205.
    symbols["storyKillerArrives"] = {"frames": 215, "layers": [{"name": "killer", "keyframes": [
        {"frame": 1, "elements": []}, {"frame": 2, "elements": [place("storyKillerWalk", "man", x=0, tween=True)]},
        {"frame": 119, "elements": [place("storyKillerWalk", "man", x=-200)]},
        {"frame": 120, "elements": [place("storyKillerIdle0", "man", x=-200)]}]}]}
    # The captive is dragged at the rope's end: rope and man swing as one, the rope tied round his
    # ankles (his feet at its end, his head away from the car).
    symbols["intro3Towed"] = {"elements": [art([rect(0, -1.5, ROPE_LENGTH, 3, "#8a6a3a")], name="rope"),
                                           place("storyCaptive", "captive", x=ROPE_LENGTH, rotation=90),
                                           art([rect(ROPE_LENGTH - 3, -6, 4, 12, "#8a6a3a")], name="knot")]}
    symbols["intro3RopeScene"] = {"frames": 40, "layers": [{"name": "tow", "keyframes": [
        {"frame": 1, "elements": [place("intro3Towed", "towed", rotation=-4, tween=True)]},
        {"frame": 20, "elements": [place("intro3Towed", "towed", rotation=4, tween=True)]},
        {"frame": 40, "elements": [place("intro3Towed", "towed", rotation=-4)]}]}]}
    # The car pulls away down the road, towing the captive.
    symbols["intro3Tow"] = {"elements": [place("intro3RopeScene", "rope", x=-45, y=-20, scaleX=-1),
                                         place("storyHeroCar", "car"), place("storyWheelsSpin", "wheels")]}
    symbols["intro3TowParked"] = {"elements": [place("intro3RopeScene", "rope", x=-45, y=-20, scaleX=-1),
                                               place("storyCar", "car")]}
    symbols["intro7Content"] = {"elements": [art(skyline("night", 11))]}
    symbols["intro8Content"] = {"frames": 60, "layers": [{"name": "lamp", "keyframes": [
        {"frame": 1, "elements": [art(room("interior"), name="room")]},
        {"frame": 3, "elements": [art(room("interior"), name="room"), art([rect(0, 0, 480, 320, "#000000")], alpha=0.3)]},
        {"frame": 30, "elements": [art(room("interior"), name="room")]}]}]}
    symbols["introWheel"] = {"elements": [art([circle(0, 0, 10, "#1d1d22", OUTLINE), circle(0, 0, 4, "#9a9aa2")])]}


ROPE_LENGTH = 150
ROPE_Y = 262
# Where the wall phone hangs in the hero's room.
PHONE = (250, 160)
# The three men who wait on the bridge (stage x).
BRIDGE_MEN = (285, 325, 365)


def rifle_on_table(x, scale):
    """Where the rifle lies (its middle) once the hero standing at x has laid it down."""
    hx, hy = turned_point(-12.5, -25, (-12.5, -47), LAYING_ARM[-1])
    middle = (CARRIED_RIFLE[1] - CARRIED_RIFLE[0]) / 2
    return (round(x + (hx + middle) * scale, 2), round(278 + hy * scale, 2))
# Where the bridge's fourth man waits and where his walk ends (stage x).
BRIDGE_WALKER = (70, 230)


def on_deck(symbol, name, x, tween=False):
    e = place(symbol, name, x=x, y=0, scaleX=BRIDGE_SCALE, scaleY=BRIDGE_SCALE)
    if tween:
        e["tween"] = True
    return e


def walk_clip(symbol, frames, x0, x1, stop):
    """A clip that holds the figure standing on its first frame, walks it from x0 to x1 and has it
    standing there from `stop`, the frame its frame script stops it on."""
    walk = place(symbol + "Walk", "content", x=x0, tween=True)
    return {"frames": frames, "layers": [{"name": "content", "keyframes": [
        {"frame": 1, "elements": [place(symbol, "content", x=x0)]}, {"frame": 2, "elements": [walk]},
        {"frame": stop - 1, "elements": [place(symbol + "Walk", "content", x=x1)]},
        {"frame": stop, "elements": [place(symbol + "Idle0", "content", x=x1)]}]}]}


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


FIGURES = ("storyHero", "storyDaughter", "storyStranger", "storyKiller", "storyOfficer", "storyMark", "storyMan",
           "storyCaptive", "storyCaller", "storyMarkWithCase", "storyOfficerReading", "storyHeroWithRifle",
           "storyHeroCarryingRifle")


def actor(symbol, keys, scale=1.4, name=None):
    """An actor that goes through `keys`, each (frame, x, y[, symbol]): between two keys a figure
    walks where it moves and stands (now and then speaking) where it stays; a key's symbol shows
    from that key to the next instead. A scale pair (first, last) changes its size over its time."""
    return {"symbol": symbol, "keys": list(keys), "scale": scale, "name": name}


def scene(start, end, backdrop, caption, actors=(), named=()):
    """actors: actor(...) or (symbol, (x0, y0), (x1, y1), scale[, instance name]): a figure walks
    from the first place to the second soon after the shot starts and then stands there, anything
    else moves (and scales, when scale is a pair) over the whole shot; named: elements that carry
    an instance name and stay. An actor outdoors stands with his feet at y 278 at most, above the
    caption band."""
    return {"start": start, "end": end, "backdrop": backdrop, "caption": caption,
            "actors": [a if isinstance(a, dict) else from_tuple(a, start, end) for a in actors], "named": named}


def from_tuple(spec, start, end):
    symbol, (x0, y0), (x1, y1), scale, *name = spec
    if symbol in FIGURES and (x0, y0) != (x1, y1):
        size = scale[1] if isinstance(scale, tuple) else scale
        steps = -(-max(abs(x1 - x0), abs(y1 - y0)) // (WALK_SPEED * abs(size)))
        keys = [(start, x0, y0), (start + 8, x0, y0), (start + 8 + int(steps), x1, y1)]
    else:
        keys = [(start, x0, y0), (end - 1, x1, y1)]
    return actor(symbol, keys, scale, name[0] if name else None)


def segments(a, end, variant):
    """(first frame, last frame, symbol, (x, y) at the first, (x, y) at the last) of each stretch."""
    keys, out = a["keys"], []
    for i, key in enumerate(keys):
        f0, x0, y0 = key[:3]
        f1, x1, y1 = (keys[i + 1][0] - 1, *keys[i + 1][1:3]) if i + 1 < len(keys) else (end - 1, x0, y0)
        if f1 < f0:
            continue
        symbol = key[3] if len(key) > 3 else a["symbol"]
        if len(key) <= 3 and a["symbol"] in FIGURES:
            symbol += "Walk" if (x0, y0) != (x1, y1) else "Idle%d" % variant
        if symbol:  # an empty symbol: the actor is gone (into a car, out of the shot)
            out.append((f0, f1, symbol, (x0, y0), (x1, y1)))
    return out


def actor_keyframes(actors, start, end, shot):
    """The actors' layer keyframes over [start, end): a keyframe wherever a stretch begins or ends."""
    plans = []
    for k, a in enumerate(actors):
        name = a["name"] or "actor%d_%d" % (shot, k)
        life = (a["keys"][0][0], end - 1)
        plans.append((name, a["scale"], life, segments(a, end, k % IDLE_VARIANTS)))
    frames = {start}
    for _, _, _, segs in plans:
        for f0, f1, *_ in segs:
            frames.update((f0, f1))
    keyframes = []
    for frame in sorted(f for f in frames if start <= f < end):
        elements = []
        for name, scale, (born, dies), segs in plans:
            for f0, f1, symbol, (x0, y0), (x1, y1) in segs:
                if f0 <= frame <= f1:
                    t = (frame - f0) / (f1 - f0) if f1 > f0 else 0
                    s0, s1 = scale if isinstance(scale, tuple) else (scale, scale)
                    size = s0 + (s1 - s0) * ((frame - born) / (dies - born) if dies > born else 0)
                    e = place(symbol, name, x=round(x0 + (x1 - x0) * t, 2), y=round(y0 + (y1 - y0) * t, 2),
                              scaleX=round(size, 4), scaleY=round(abs(size), 4))
                    if frame < f1:
                        e["tween"] = True
                    elements.append(e)
                    break
        keyframes.append({"frame": frame, "elements": elements})
    return keyframes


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
        layers[2]["keyframes"] += actor_keyframes(s["actors"], s["start"], s["end"], index)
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
    # He walks to the ringing phone; while the caller's words show, the caller speaks in his
    # office (an inset) and the hero listens at the wall phone, the receiver at his ear.
    symbols["Intro0MC"] = cutscene([
        scene(1, 200, "night", "The city never sleeps. Neither does he.", [("storyHero", (60, 278), (140, 278), 1.4)]),
        scene(200, 420, "night", None, [("storyCar", (-60, 276), (540, 276), 1.0)],
              [place(FLA + "Intro0HousesRotate_271", "houses")]),
        scene(420, 700, "nightroom", "Rent is late. The phone rings at midnight.",
              [actor("storyPhoneRinging", [(420, PHONE[0], PHONE[1])], 1.5, "phone"),
               actor("storyHero", [(420, 60, 278), (436, 60, 278), (480, 150, 278), (620, 150, 278), (640, 200, 278)], 1.6)]),
        scene(700, 934, "nightroom", "\"There is work for a steady hand. Good money.\"",
              [actor("storyPhoneBase", [(700, PHONE[0], PHONE[1])], 1.5, "phone"),
               actor("storyHeroOnPhone", [(700, 200, 278)], 1.6, "listener"),
               actor("storyCallerInset", [(700, 148, -116), (724, 148, 10)], 1, "caller")])], 934)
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
    # Four men, never more: three wait on the bridge's deck, talking, and the fourth ("manMC")
    # walks up to them; then the envelope names him, the four stand together on the deck again,
    # and the hero lies in wait on the roof. The water runs under the bridge.
    waiting = [actor("storyMan", [(1, x, DECK_Y)], BRIDGE_SCALE, "animMan%d" % k)
               for k, x in enumerate(BRIDGE_MEN, start=1)]
    group = [actor("storyMan", [(1100, 170, DECK_Y), (1150, 170, DECK_Y), (1175, 205, DECK_Y)], BRIDGE_SCALE, "animMan1"),
             actor("storyMarkWithCase", [(1100, 250, DECK_Y)], BRIDGE_SCALE, "animMan2"),
             actor("storyMan", [(1100, 300, DECK_Y)], BRIDGE_SCALE, "animMan3"),
             actor("storyMan", [(1100, 420, DECK_Y), (1300, 420, DECK_Y), (1340, 350, DECK_Y), (1460, 350, DECK_Y),
                                (1480, 380, DECK_Y)], BRIDGE_SCALE, "animMan4")]
    symbols["Intro2MC"] = cutscene([
        scene(1, 500, "bridge", "Four men meet on the bridge at sunset.",
              [("storySun", (400, 100), (400, 140), 1)] + waiting),
        scene(500, 1100, "rooftop", "Only one of them is the mark. The envelope says which.",
              [("storyHero", (40, 278), (150, 278), 1.5), ("storyEnvelope", (200, 230), (320, 150), (0.6, 1.8))]),
        scene(1100, 1600, "bridge", "Wrong man, and the other three will run.",
              [("storySun", (400, 125), (400, 146), 1)] + group),
        scene(1600, 1938, "rooftop", "He breathes out, and waits for the wind to drop.",
              [actor("storyHeroProneBreathing", [(1600, 96, 218)], 1.6, "prone"),
               ("storyFlag", (398, 96), (398, 96), 1.6), ("storyBird", (500, 60), (-30, 90), 1)])], 1938,
        spans=[(1, 499, place("intro2BridgeContent", "allContent", x=240, y=DECK_Y))],
        under=[(1, 499, place("storyRipples", "water")), (1100, 1599, place("storyRipples", "water2"))])
    # The captive lies at the rope's end behind the car (the rope clip mirrored: it runs to the
    # left of the rear bumper); the hero gets in and the car drives off, dragging him.
    symbols["Intro3MC"] = cutscene([
        scene(1, 300, "road", "The bookkeeper knows where the money went.",
              [("storyCaptive", (300, 278), (300, 278), 1.4), ("storyHero", (120, 278), (180, 278), 1.4)]),
        scene(300, 700, "road", None, [("storyHero", (60, 278), (160, 278), 1.3)],
              [place(FLA + "Intro3carScene4_478", "carRun", x=240, y=280)]),
        scene(700, 1000, "road", "A rope, a car, and a long road out of town.",
              [actor("intro3TowParked", [(700, 340, 278, "intro3TowParked"), (790, 340, 278, "intro3Tow"),
                                         (820, 340, 278, "intro3Tow"), (990, 660, 278, "intro3Tow")], 1.0),
               actor("storyHero", [(700, 150, 278), (716, 150, 278), (776, 296, 278), (790, 296, 278, "")], 1.4)]),
        # The car drives: the lamp posts go by.
        scene(1000, 1256, "nightroad", "He will talk before the road ends.",
              [("storyLampPost", (520, 236), (-40, 236), 1), ("storyLampPost", (820, 236), (260, 236), 1)])], 1256,
        spans=[(1000, 1256, place("storyCar", "carBody", x=340, y=278)),
               (1000, 1256, place("introWheel", "carWheel1", x=313, y=272)),
               (1000, 1256, place("intro3RopeScene", "ropeScene5MC", x=295, y=ROPE_Y, scaleX=-1))])
    symbols["Intro4MC"] = cutscene([
        scene(1, 400, "night", "A stranger waits for him in the street.", [("storyHero", (360, 278), (330, 278), 1.3)]),
        scene(400, 800, "room", "\"Your last job made enemies. They know your face.\"",
              [("storyHero", (120, 278), (130, 278), 1.6), ("storyStranger", (400, 278), (300, 278), 1.6)]),
        scene(800, 1069, "room", "\"Keep the girl away from the windows.\"",
              [("storyDaughter", (250, 278), (230, 278), 1.6), ("storyStranger", (300, 278), (460, 278), 1.6)])], 1069,
        spans=[(1, 399, place(FLA + "Intro4manScene1_487", "man", x=60, y=278, scaleX=1.3, scaleY=1.3))])
    # The killer comes in his own dark car, gets out and walks to the house (his clip, "killer",
    # starts at frame 205); then he walks in on the marksman with his pistol raised.
    symbols["Intro5MC"] = cutscene([
        scene(1, 420, "night", "Someone has been paid to end it.",
              [actor("storyKillerCarDriven", [(1, 560, 276), (190, 330, 276), (204, 330, 276, "storyKillerCar")], 0.9,
                     "killerCar")]),
        scene(420, 800, "room", "He hears a step outside.", [("storyHero", (240, 278), (170, 278), 1.6)]),
        scene(800, 1145, "room", "This time the marksman is the target.",
              [actor("storyHero", [(800, 180, 278), (830, 180, 278), (850, 150, 278)], 1.6),
               actor("storyKiller", [(800, 500, 278), (812, 500, 278), (870, 350, 278), (1000, 350, 278), (1020, 320, 278)],
                     1.6)])], 1145,
        spans=[(1, 419, place("storyKillerArrives", "killer", x=300, y=278, scaleX=1.3, scaleY=1.3))])
    symbols["Intro6MC"] = cutscene([
        scene(1, 500, "dusk", "The last contract paid the most.", [("storyHero", (100, 278), (160, 278), 1.4)]),
        scene(500, 1000, "room", "The mark was never who they said.",
              [("storyEnvelope", (110, 144), (110, 144), (0.7, 0.9)), ("storyHero", (210, 278), (230, 278), 1.6),
               ("storyDaughter", (340, 278), (310, 278), 1.6)]),
        scene(1000, 1400, "night", "It was a mistake he will carry for life.",
              [("storyHero", (240, 278), (380, 278), (1.4, 1.1))]),
        # He carries the rifle to the table, lifts it onto the table with his left hand and lets go.
        scene(1400, 1626, "nightroom", "He puts the rifle away.",
              [actor("storyHeroCarryingRifle", [(1400, 400, 278), (1410, 400, 278), (1470, 235, 278)] +
                     [(1474 + 3 * k, 235, 278, "storyHeroLaysRifle%d" % k) for k in range(len(LAYING_ARM))] +
                     [(1489 + 3 * k, 235, 278, "storyHeroLowersArm%d" % k) for k in range(len(LAYING_ARM) - 1)] +
                     [(1501, 235, 278, "storyHeroIdle0"), (1560, 235, 278, "storyHeroIdle0"), (1561, 235, 278, "storyHeroWalk"),
                      (1600, 300, 278, "storyHeroIdle1")], 1.6, "hero"),
               actor("storyRifle", [(1489,) + rifle_on_table(235, 1.6)], 1.6 * sum(CARRIED_RIFLE) / 100, "rifle")])], 1626)
    # She meets the four suspects of her case; the marksman stands third.
    suspects = ("storyManIdle0", "storyManIdle1", "storyHeroIdle2", "storyManIdle1")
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


def figure_variants():
    """The names of the figures' clips and poses, made for every figure and kept where used."""
    return {name + suffix for name in FIGURES for suffix in
            ["Walk", "Speak"] + ["Idle%d" % v for v in range(IDLE_VARIANTS)] + ["Pose" + p for p in POSES]}


def without_unused_variants(symbols):
    """The symbols less the figures' clips and poses that nothing places."""
    variants = figure_variants()
    used, pending = set(), [name for name in symbols if name not in variants]
    while pending:
        name = pending.pop()
        if name in used or name not in symbols:
            continue
        used.add(name)
        pending.extend(placed_symbols(symbols[name], set()))
    return {k: v for k, v in symbols.items() if k in used}


def generate(root):
    symbols = without_unused_variants(symbol_file(lambda s: build(s, root))["symbols"])
    # The opening has a file of its own: a start reads only the files of the symbols it makes,
    # and the other cutscenes are most of this one's text.
    opening = opening_symbols(symbols)
    return {"content/screens/opening.json": {"symbols": {k: v for k, v in symbols.items() if k in opening}},
            "content/screens/cutscenes.json": {"symbols": {k: v for k, v in symbols.items() if k not in opening}}}
