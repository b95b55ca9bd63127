"""The story's cutscenes, their censorship overlays, the scene clips and the credits.

A cutscene is a list of captioned scenes; each scene has a backdrop, actors that move across
it by motion tweens, and optional named clips that the cutscene's frame scripts drive. The
last scene ends on the cutscene's end frame, so the clip has exactly that many frames."""

import math

from ..art import figures as figures_kit
from ..art.people import DAUGHTER as THE_DAUGHTER, portrait_look, story_look
from ..art.portraits import portrait_at
from ..objects import vehicle_bodies
from ..shared import symbol_file
from .art import (OFFICER, OUTLINE, SHOE, STORY_BUILD, TABLE_LEFT, TABLE_TOP, art, bridge, car, car_axle, car_drawn, car_wheels, caption_band, circle, corridor, drawn_as, ellipse, figure,
                  figure_pose, harbour, hotel_room, houses, lamp_street, line_up, lowered, place, police_car, poly, SIREN_BLUE, SIREN_RED, siren_lit, rect, room,
                  road, rooftop, rrect, skyline, story_person, text)
from .menus import FLA

HERO_LOOK = {"shirt": "#3d3a33", "coat": "#2b2b2b", "hat": "#22201c"}
# The daughter as the hub's call shows her (the people table's), her hair down.
DAUGHTER = {"shirt": "#d0587a", "pants": "#5a3a6a", "skin": THE_DAUGHTER.skin, "hair": THE_DAUGHTER.hair, "small": True,
            "long_hair": True}
STRANGER = {"shirt": "#6a6a4a", "coat": "#4a4a3a", "hair": "#777777"}
# The man paid to kill the marksman: nothing like him. Bare-headed in a knitted mask, an olive
# jacket, grey trousers, a pistol in his raised hand.
KILLER = {"shirt": "#2a2a2a", "pants": "#55565c", "coat": "#5a6440", "hair": "#1c1c1c"}
MASK = "#1c1c1c"
MAN = {"shirt": "#4a6a8a", "pants": "#2d3340"}
# The other men of the stories, each his own: on the bridge the mark's three companions, in the
# line-up the officer's three suspects beside the marksman.
FAIR_MAN = {"shirt": "#8a2a2a", "pants": "#26262c", "hair": "#c8a048"}
GREY_MAN = {"shirt": "#e0dcc8", "coat": "#4a5a3a", "pants": "#3a3a32", "hair": "#9a9a96"}
BIG_MAN = {"shirt": "#3a5a4a", "coat": "#6a6a72", "pants": "#4a4030", "hair": "#201810", "hat": "#5a4630"}
RED_MAN = {"shirt": "#c8b060", "coat": "#7a3a24", "pants": "#2a2a30", "hair": "#a8401c"}
CAPTIVE = {"shirt": "#d8d0b0", "pants": "#5a4a3a"}
CALLER = {"shirt": "#d8d8d0", "coat": "#3a2f45", "hair": "#9a9a9a"}
RIFLE = "#2a2620"
# The hero and a mark as the title cards show them, standing.
HERO = figure(**HERO_LOOK)
MARK = figure("#9a3a2a", pants="#3a3a44")
# The killer's car: a dark saloon, not the marksman's red one.
KILLER_CAR = ("#34363c", "#1f2024")
# The bridge mission's man with the case (Level 13's man 2).
CASE_CARRIER = "Carl Benz"
# A walking figure swings its legs this far (degrees) and goes this far a frame per unit of scale.
STRIDE = 16
WALK_SPEED = 1.6
# The bridge's deck: the men on it stand with their feet here, at this scale.
DECK_Y = 196
BRIDGE_SCALE = 0.8


def case_carrier(root):
    """The bridge's mark, as his level and his dossier photo show him (the people table's look)."""
    return story_look(CASE_CARRIER)


def pistol(hand, facing=-1):
    """A pistol held in the hand at `hand`, its barrel pointing to `facing` (-1: left)."""
    x, y = hand
    k = facing
    return [poly([x, y - 3, x + 13 * k, y - 3, x + 13 * k, y + 0.5, x, y + 0.5], "#202226", OUTLINE),
            poly([x - 1 * k, y, x + 3 * k, y, x + 2 * k, y + 6, x - 2 * k, y + 6], "#202226", OUTLINE)]


class Person:
    """A figure that can be drawn in any pose: `look` dresses it; `held` adds what it holds to
    the drawn pose (given the pose's joints and ends by name, as art.figure_pose names them, and
    the arms' angles): primitives, and placed symbols (elements with a "symbol") among them,
    drawn over the body and under the hands; `grips` closes the (left, right) hand as a fist on
    it (the held thing's axis, degrees); `arms` fixes an arm (degrees outwards) that holds
    something, None leaving it free to swing and gesture; `reach` puts a hand at a point, the
    arm bent to it (see art.figure). A figure whose right hand is fixed gestures with its left."""

    def __init__(self, look, held=None, arms=(None, None), gesture=True, reach=(None, None), grips=(None, None)):
        self.look, self.held, self.arms, self.gesture, self.reach, self.grips = look, held, arms, gesture, reach, grips

    def posed(self, stride=0, arms=(0, 0), mouth="shut", reach=(None, None), eyes=None):
        """(the drawn pose, its points by name)."""
        fixed = tuple(a if f is None else f for a, f in zip(arms, self.arms))
        reach = tuple(mine if mine is not None else pose for mine, pose in zip(self.reach, reach))
        pose = figure_pose(**self.look, stride=stride, arms=fixed if (stride or any(fixed)) else None, mouth=mouth,
                           reach=reach, grips=self.grips, eyes=eyes)
        held = self.held(pose.points, fixed) if self.held else []
        return pose.back + held + pose.hands, pose.points

    def draw(self, stride=0, **pose):
        return self.posed(stride, **pose)[0]


def figure_elements(drawn):
    """The elements of a figure's symbol: its primitives as art, a placed symbol among them (a
    held prop drawn by its own symbol) in its turn."""
    elements, chunk = [], []
    for item in drawn:
        if "symbol" in item:
            if chunk:
                elements.append(art(chunk))
            elements.append(item)
            chunk = []
        else:
            chunk.append(item)
    return elements + ([art(chunk)] if chunk else [])


def offset(point, dx, dy):
    return (round(point[0] + dx, 2), round(point[1] + dy, 2))


# The right hand of a figure on the telephone holds the receiver at his ear, his elbow out.
EAR_GRIP = ((10.5, -58.5), (20, -45))
RECEIVER = "#1e1e22"
# The receiver's axis, from the ear down to the mouth (degrees).
RECEIVER_AXIS = round(math.degrees(math.atan2(15, -4)), 1)


def receiver_at_ear(cord, points):
    """The receiver from his ear down to his mouth, its cord (a path from the mouthpiece) under
    it; his right hand closes round its middle."""
    head = points["head"]
    ear, mouth = offset(head, 11.5, -6), offset(head, 7.5, 9)
    return ([{"path": "M %g %g " % offset(head, 7.5, 10) + cord, "stroke": {"width": 1, "color": RECEIVER}}] +
            figures_kit.limb(ear, mouth, 3.2, RECEIVER) + [circle(*ear, 2.6, RECEIVER, OUTLINE),
                                                          circle(*mouth, 2.6, RECEIVER, OUTLINE)])


def on_the_phone(points, arms):
    """The receiver at his ear in his right hand; its cord runs down to the wall phone, to the right."""
    return receiver_at_ear("Q 26 -34 40 -60", points)


# The caller's telephone on his desk, in the inset's frame; the caller stands at (60, 104) in it at
# scale 1.2, so its cord socket (the base's left end) is at DESK_PHONE_SOCKET of his figure.
DESK_PHONE = (90, 62, 24, 9)
CALLER_AT, CALLER_SCALE = (60, 104), 1.2
DESK_PHONE_SOCKET = (round((DESK_PHONE[0] + 2 - CALLER_AT[0]) / CALLER_SCALE, 2),
                     round((DESK_PHONE[1] + 3 - CALLER_AT[1]) / CALLER_SCALE, 2))


def caller_on_the_phone(points, arms):
    """The caller's receiver at his ear in his right hand, its cord down to the phone on his desk."""
    return receiver_at_ear("Q 18 -26 %g %g" % DESK_PHONE_SOCKET, points)


def desk_phone():
    """The caller's telephone on his desk, its receiver lifted: the base and its dial."""
    x, y, w, h = DESK_PHONE
    return [rrect(x, y, w, h, 3, "#3a2a22", OUTLINE), circle(x + w / 2, y + h / 2, 2.6, "#d8d0c0", OUTLINE),
            circle(x + w / 2, y + h / 2, 0.8, "#3a2a22")]


def with_case(points, arms):
    """A brown case held by its handle in his right hand."""
    x, y = points["handR"]
    return [rrect(round(x - 2.5, 2), round(y - 1.5, 2), 5, 5, 1.5, CASE, OUTLINE),
            rrect(round(x - 6.5, 2), round(y + 2, 2), 14, 11, 2, CASE, OUTLINE)]


CASE = "#6b4a32"


# Her hands hold the open file by its lower corners, in front of her chest.
FILE_HANDS = ((-11, -30), (11, -30))


def reading_file(points, arms):
    """An open file held in front of her chest, a hand on each lower corner."""
    (lx, ly), (rx, ry) = points["handL"], points["handR"]
    x, y = (lx + rx) / 2, max(ly, ry) + 2   # the middle of its lower edge
    return [rect(x - 13, y - 16, 26, 16, "#e8d8a8", OUTLINE), rect(x - 1, y - 16, 2, 16, "#c8b888"),
            rect(x - 10, y - 12, 7, 1.5, "#6a6a6a"), rect(x - 10, y - 8, 7, 1.5, "#6a6a6a"), rect(x + 3, y - 12, 7, 1.5, "#6a6a6a")]


def mask(points, dead=False):
    """The killer's knitted mask over his head, his eyes in its slit (crossed out when he is dead)."""
    x, y = (round(v, 2) for v in points["head"])
    return mask_at(x, y, STORY_BUILD.head, dead)


def mask_at(x, y, r, dead=False):
    """The knitted mask over the kit's head of radius r at (x, y): it covers the head and the
    face but for the slit his eyes look out of."""
    s = r / STORY_BUILD.head

    def at(dx, dy):
        return round(x + dx * s, 2), round(y + dy * s, 2)

    def size(v):
        return round(v * s, 2)

    eyes = figures_kit.dead_eyes(r, x, y) if dead else [circle(*at(-3, -0.5), size(1), "#15181c"),
                                                        circle(*at(3, -0.5), size(1), "#15181c")]
    return [circle(x, y, size(8.4), MASK, OUTLINE), rect(*at(-6, -2.5), size(12), size(4.5), "#e3b48c")] + eyes + \
        [rect(*at(-3, 5.5), size(6), size(1.2), "#3a3a3a")]


def masked(points, arms):
    return mask(points)


def masked_dead(points, arms):
    return mask(points, dead=True)


# (hand, elbow) of the hands raised beside the head, the palms out.
HANDS_UP = (((-15, -70), (-23, -53)), ((15, -70), (23, -53)))


def officer_pistol(points, arms):
    """Her service pistol in her right hand, the arm raised to aim it to the right."""
    return pistol(points["handR"], facing=1)


# His wrists held together in front of him, handcuffed.
CUFFED_HANDS = ((-3, -31), (3, -31))


def handcuffs(points, arms):
    """The handcuffs round his wrists, just above his hands, and their short chain."""
    ring = {"width": 1.2, "color": "#b8bcc4"}
    (lx, ly), (rx, ry) = points["handL"], points["handR"]
    return [{"circle": [lx, round(ly - 2.6, 2), 1.9], "stroke": ring}, {"circle": [rx, round(ry - 2.6, 2), 1.9], "stroke": ring},
            {"path": "M %g %g L %g %g" % (round(lx + 1.9, 2), round(ly - 2.6, 2), round(rx - 1.9, 2), round(ry - 2.6, 2)),
             "stroke": ring}]


def masked_with_pistol(points, arms):
    """The killer's knitted mask over his head and the pistol in his left hand."""
    return mask(points) + pistol(points["handL"])


# The envelope as he carries it: the opened envelope with its photo (storyEnvelope) at this
# size, held by its top edge (its art's y -40) in his right hand.
ENVELOPE_SCALE = 0.24


def envelope_in(hand, by_the_side=False):
    """The envelope held in the hand at `hand`: by its top edge, hanging, or by its right side,
    held up to be read."""
    k = ENVELOPE_SCALE
    x, y = (hand[0] - 27 * k, hand[1] + 4 * k) if by_the_side else (hand[0], hand[1] + 40 * k - 1)
    return [place("storyEnvelope", x=round(x, 2), y=round(y, 2), scaleX=k, scaleY=k)]


def with_envelope(points, arms):
    """The envelope carried in his right hand, the arm down at his side."""
    return envelope_in(points["handR"])


# He lifts the envelope to read it: his right hand's places as it comes up in front of his chest.
READING_HANDS = ((13.5, -29), (12, -34), (9, -39), (6, -42))


def lifting_envelope(hand):
    return lambda points, arms: envelope_in(points["handR"], by_the_side=hand != READING_HANDS[0])


def with_rifle(points, arms):
    """The rifle carried upright at his right side, its grip in his right hand, the muzzle up, the
    butt by his hip: the prone aim's rifle stood on end."""
    hx, hy = points["handR"]
    return upright_rifle(hx + 0.25, hy)


HERO_SKIN = "#e3b48c"


# Where the hand holds the rifle's grip in the frame of `rifle_side`.
RIFLE_GRIP = (63, -4.5)
# The rifle carried level is the prone aim's rifle at this scale.
LEVEL_RIFLE_SCALE = 0.8


def rifle_side(bipod_out=True):
    """The hero's rifle from the side, the muzzle to the right, in the frame of his prone aim:
    the stock, the barrel, the scope on its two mounts, the bipod under the muzzle (its legs out
    to y 0, or folded back along the barrel) and the grip behind the trigger."""
    o = OUTLINE
    bipod = ([poly([126, -7, 128, -7, 132, 0, 130, 0], RIFLE), poly([126, -7, 128, -7, 124, 0, 122, 0], RIFLE)] if bipod_out
             else [poly([127, -7, 110, -7, 110, -5.5, 127, -5.5], RIFLE, o)])
    return ([poly([56, -11, 76, -10, 76, -5, 59, -4], RIFLE, o), rect(76, -10, 60, 3, RIFLE, o),
             rect(80, -16, 16, 4, "#111111", o), rect(83, -12, 2, 2, "#111111"), rect(91, -12, 2, 2, "#111111")] +
            bipod + [rect(61, -6, 4, 3, "#3a3530")])


# The carried rifle reaches this far ahead of his hand on its grip, and this far behind it.
CARRIED_RIFLE = tuple(round(v * LEVEL_RIFLE_SCALE, 2) for v in (136 - RIFLE_GRIP[0], RIFLE_GRIP[0] - 56))


def carrying_rifle(points, arms):
    """The rifle held level in the left hand by its grip, the muzzle to the left."""
    return level_rifle(*points["handL"])


def upright_rifle(x, y):
    """The rifle stood on end, its grip at (x, y), the muzzle up, the scope towards +x (away from
    the body of a man who carries it at his right side)."""
    k = LEVEL_RIFLE_SCALE
    gx, gy = RIFLE_GRIP
    level = drawn_as(rifle_side(bipod_out=False), k, -k, round(x - gx * k, 2), round(y + gy * k, 2))
    return [{key: (round_all(v) if key in ("polygon", "path") else v) for key, v in p.items()}
            for p in figures_kit.turned(level, -90, (x, y))]


def round_all(value):
    if isinstance(value, list):
        return [round(v, 2) for v in value]
    return value


def level_rifle(x, y):
    """The rifle lying level, its grip at (x, y), the muzzle to the left, its bipod folded: the
    prone aim's rifle turned round."""
    k = LEVEL_RIFLE_SCALE
    gx, gy = RIFLE_GRIP
    return drawn_as(rifle_side(bipod_out=False), -k, k, round(x + gx * k, 2), round(y - gy * k, 2))


def people(root):
    """Every figure of the story, by symbol name."""
    hero = Person(HERO_LOOK)
    return {"storyHero": hero, "storyDaughter": Person(DAUGHTER), "storyStranger": Person(STRANGER),
            "storyKiller": Person(KILLER, masked_with_pistol, arms=(80, None), grips=(90, None)),
            "storyOfficer": Person(OFFICER), "storyMark": Person(case_carrier(root)),
            "storyMan": Person(MAN), "storyFairMan": Person(FAIR_MAN), "storyGreyMan": Person(GREY_MAN),
            "storyBigMan": Person(BIG_MAN), "storyRedMan": Person(RED_MAN), "storyCaptive": Person(CAPTIVE),
            "storyCaller": Person(CALLER, caller_on_the_phone, reach=(None, EAR_GRIP), grips=(None, RECEIVER_AXIS)),
            "storyMarkWithCase": Person(case_carrier(root), with_case, arms=(None, 0), grips=(None, 0)),
            "storyHeroWithEnvelope": Person(HERO_LOOK, with_envelope, arms=(None, 0), grips=(None, 0)),
            "storyOfficerReading": Person(OFFICER, reading_file, reach=FILE_HANDS, gesture=False, grips=(90, 90)),
            "storyHeroWithRifle": Person(HERO_LOOK, with_rifle, arms=(0, 0), gesture=False, grips=(None, 90)),
            "storyHeroCarryingRifle": Person(HERO_LOOK, carrying_rifle, arms=(0, None), grips=(0, None)),
            "storyHeroHandsUp": Person(HERO_LOOK, reach=HANDS_UP, gesture=False),
            "storyOfficerWithPistol": Person(OFFICER, officer_pistol, arms=(None, 80), gesture=False, grips=(None, 90)),
            "storyStrangerHandsUp": Person(STRANGER, reach=HANDS_UP, gesture=False),
            "storyStrangerCuffed": Person(STRANGER, handcuffs, reach=CUFFED_HANDS, gesture=False)}


# The bridge's men stand this far apart (stage x) in their group; shaking hands, a man's hand
# goes halfway to his neighbour, at the height of his belt.
GROUP_GAP = 45
SHAKE = GROUP_GAP / 2 / 0.8
# (hand, elbow) of a left hand raised to look at the watch on its wrist, the forearm across the chest.
WATCH_HAND = ((-2, -39), (-15, -33))


def gesture_symbols(symbols, name, person):
    """What the bridge's men do with their free hands, each a symbol `name` + what: shaking a
    neighbour's hand on the left or the right (a clip, the hand going up and down), pointing to
    the left, a hand on the shoulder of the man to his left, looking at his watch."""
    for side, which in ((0, "Left"), (1, "Right")):
        if person.reach[side] is not None or person.arms[side] is not None:
            continue
        k = -1 if side == 0 else 1
        up, down = [person.draw(reach=tuple((k * SHAKE, y) if i == side else None for i in (0, 1))) for y in (-34, -30)]
        symbols["%sPoseShake%sUp" % (name, which)] = {"elements": figure_elements(up)}
        symbols["%sPoseShake%sDown" % (name, which)] = {"elements": figure_elements(down)}
        symbols["%sShakes%s" % (name, which)] = clip_of_poses(name, 8, [(1, "Shake%sUp" % which), (5, "Shake%sDown" % which)])
    if person.reach[0] is None and person.arms[0] is None:
        symbols[name + "Points"] = {"elements": figure_elements(person.draw(arms=(84, 0), mouth="open"))}
        symbols[name + "Pats"] = {"elements": figure_elements(person.draw(reach=((-21, -45), None)))}
        drawn, points = person.posed(reach=(WATCH_HAND, None))
        x, y = points["handL"]
        symbols[name + "ChecksWatch"] = {"elements": figure_elements(drawn + [
            circle(round(x - 3.2, 2), round(y + 0.6, 2), 1.6, "#d8d0c0", OUTLINE)])}


def poses(person):
    """The poses a figure's clips show besides its standing one, by name: the two steps of its
    walk, two of speaking with a gesture of the free hand (a figure whose hands hold something
    shifts its weight instead), and the open mouth."""
    talk, talk2 = ({"arms": (0, 28)}, {"arms": (0, 36)}) if person.gesture else ({"stride": 6}, {"stride": -6})
    if person.gesture and person.reach[1] is not None:
        talk, talk2 = {"arms": (28, 0)}, {"arms": (36, 0)}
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


def hero_prone():
    """The hero lying on his belly on a parapet, aiming along it to the right, drawn by the figure
    kit: his legs stretched back, his chest raised on his elbows, the far hand on the rifle's grip
    under his chin, the near one under its fore-end, his head bent to the stock and his hat on;
    about 120 pt long, his feet near x 12, lying on y 0."""
    rifle = rifle_side()
    look = dict(HERO_LOOK)
    pose = figures_kit.posed(story_person(**look), look["coat"], "#2d3340", STORY_BUILD, at=(37, -10), lean=78,
                             hands=((63, -4.5), (82, -6.5)), elbows=(1, 1), feet=((12, -3.5), (14, -4.5)), knees=(1, 1),
                             toes=(1, 1), grips=(0, 0), far=("armL", "legL"), shoes=SHOE, head_turn=15)
    return rifle + pose.back + pose.hands


def envelope_photo(name):
    """The opened envelope and the photo from it: the named person's dossier photo, ringed in red."""
    return [rect(-30, -4, 60, 36, "#e8dcc0", OUTLINE), poly([-30, -4, 0, 16, 30, -4], "#d4c6a4", OUTLINE),
            rect(-22, -40, 44, 52, "#f4f0e8", OUTLINE), *portrait_at(portrait_look(name, "#9fb2c0"), 0, -16, 36, 40),
            {"circle": [0, -16, 17], "stroke": {"width": 2, "color": "#d02020"}}]


def wall_phone(handset=True):
    """A telephone on the wall: its body and dial, and the receiver on its hook unless lifted."""
    prims = [rrect(-11, -16, 22, 30, 4, "#3a2a22", OUTLINE), circle(0, 2, 6, "#d8d0c0", OUTLINE), circle(0, 2, 1.6, "#3a2a22")]
    if handset:
        prims += [rrect(-14, -22, 28, 7, 3, "#1e1e22", OUTLINE)]
    return prims


def actor_symbols(symbols, root):
    figures = people(root)
    for name, person in figures.items():
        symbols[name] = {"elements": figure_elements(person.draw())}
        for pose, prims in poses(person).items():
            symbols[name + "Pose" + pose] = {"elements": figure_elements(prims)}
        symbols[name + "Walk"] = walk_cycle(name)
        symbols[name + "Speak"] = speaking_cycle(name)
        for variant in range(IDLE_VARIANTS):
            symbols["%sIdle%d" % (name, variant)] = idle_cycle(name, variant)
    for name in ("storyMan", "storyFairMan", "storyGreyMan", "storyMarkWithCase"):
        gesture_symbols(symbols, name, figures[name])
    # He lays the rifle on the table: his left arm lifts it there, lets go and comes down.
    carrying = Person(HERO_LOOK, carrying_rifle, grips=(0, None))
    for k, angle in enumerate(LAYING_ARM):
        symbols["storyHeroLaysRifle%d" % k] = {"elements": [art(carrying.draw(arms=(angle, 0)))]}
    for k, angle in enumerate(reversed(LAYING_ARM[:-1])):
        symbols["storyHeroLowersArm%d" % k] = {"elements": [art(figures["storyHero"].draw(arms=(angle, 0)))]}
    symbols["storyHeroCar"] = {"elements": [art(hero_driving())]}
    # The marksman throws himself at the killer and takes hold of his arm, low and then pushed
    # up; the pistol goes off into the ceiling, drops, and the killer falls.
    for name, pose in (("storyHeroLunges", dict(stride=14, reach=((20, -42), (26, -44)))),
                       ("storyHeroGrabs", dict(reach=((10, -41), (23, -43)))),
                       ("storyHeroGrabsHigh", dict(reach=((14, -55), (26.5, -66)), mouth="open"))):
        symbols[name] = {"elements": [art(figures["storyHero"].draw(**pose))]}
    # The officer, close, takes the stranger's wrists to cuff them.
    symbols["storyOfficerCuffs"] = {"elements": [art(figures["storyOfficer"].draw(reach=((22, -33), (28, -31))))]}
    symbols["storyKillerArmUp"] = {"elements": [art(Person(KILLER, masked_with_pistol, arms=(150, None), grips=(90, None)).draw())]}
    symbols["storyKillerDisarmed"] = {"elements": [art(Person(KILLER, masked).draw(arms=(30, 20)))]}
    symbols["storyMuzzleFlash"] = {"elements": [art([poly([0, -7, 3, -2, 9, 0, 3, 2, 0, 7, -2, 2, -12, 0, -2, -2], "#ffd23a"),
                                                       circle(-1, 0, 2.2, "#fff6d0")])]}
    symbols["storyPistol"] = {"elements": [art(pistol((0, 0)))]}
    fall = place("storyPistol", "pistol", tween=True)
    symbols["storyPistolFalls"] = {"frames": 90, "layers": [{"name": "pistol", "keyframes": [
        {"frame": 1, "elements": [fall]}, {"frame": 12, "elements": [place("storyPistol", "pistol", x=14, y=64, rotation=170)]}]}]}
    # He falls on his back, his feet where he stood, and lies on the floor.
    falls = place("storyKillerDisarmed", "man", tween=True)
    symbols["storyKillerFalls"] = {"frames": 90, "layers": [{"name": "man", "keyframes": [
        {"frame": 1, "elements": [falls]}, {"frame": 12, "elements": [place("storyKillerDisarmed", "man", y=-9, rotation=90)]},
        {"frame": 13, "elements": [place("storyKillerDead", "man", y=-9, rotation=90)]}]}]}
    # Fallen, he lies dead: the dead face's crossed-out eyes in his mask's slit.
    symbols["storyKillerDead"] = {"elements": [art(Person(KILLER, masked_dead).draw(arms=(30, 20), eyes="dead"))]}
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
    symbols["storyHeroOnPhone"] = {"elements": [art(Person(HERO_LOOK, on_the_phone, reach=(None, EAR_GRIP),
                                                          grips=(None, RECEIVER_AXIS)).draw())]}
    for k, hand in enumerate(READING_HANDS):
        symbols["storyHeroReadsEnvelope%d" % k] = {"elements": figure_elements(
            Person(HERO_LOOK, lifting_envelope(hand), reach=(None, hand), grips=(None, 0 if k == 0 else 90)).draw())}
    symbols["storyEnvelope"] = {"elements": [art(envelope_photo(CASE_CARRIER))]}
    # The envelope close, in his hands: his sleeves come up from below, his fists hold its lower corners.
    coat = HERO_LOOK["coat"]
    symbols["storyEnvelopeInHands"] = {"elements": [
        art(figures_kit.limb((-44, 90), (-28, 30), 16, coat) + figures_kit.limb((44, 90), (28, 30), 16, coat)),
        place("storyEnvelope"),
        art(figures_kit.fist((-27, 27), 18, HERO_SKIN, 90, back=(-28, 30)) +
            figures_kit.fist((27, 27), 18, HERO_SKIN, 90, back=(28, 30)))]}
    # A stone that holds down what lies under it: its base on y 0.
    symbols["storyStone"] = {"elements": [art([poly([-10, 0, -9, -6, -3, -9, 5, -8, 10, -3, 10, 0], "#7a7470", OUTLINE),
                                                poly([-7, -5, -3, -7.5, 3, -7], "#9a948e")])]}
    symbols["storySun"] = {"elements": [art([circle(0, 0, 22, "#ffd27a"), circle(0, 0, 16, "#ffe9b0")])]}
    # A flag on a pole that flaps in the wind: three shapes in turn.
    flaps = [[-1, 0, 26, 4, 30, 12, 2, 14], [-1, 0, 24, 6, 32, 10, 2, 14], [-1, 0, 26, 2, 28, 14, 2, 14]]
    symbols["storyFlag"] = {"frames": 6, "layers": [
        {"name": "pole", "keyframes": [{"frame": 1, "elements": [art([rect(-2, 0, 3, 60, "#3a3a40")])]}]},
        {"name": "cloth", "keyframes": [{"frame": 1 + 2 * k, "elements": [art([poly(f, "#c8102e", OUTLINE)])]}
                                        for k, f in enumerate(flaps)]}]}
    # Tin cans on a fence post, shot at for practice; hit, the top one flies off and lands.
    post = [rect(-3, -40, 6, 40, "#6a5a4a", OUTLINE)]
    can = [rect(-3, -8, 6, 8, "#b8b8c0", OUTLINE), rect(-3, -6, 6, 2, "#c8302c")]
    symbols["storyCanArt"] = {"elements": [art(can)]}
    symbols["storyCans"] = {"elements": [art(post + lowered(can, -40) + [rect(x - 3, -48, 6, 8, "#b8b8c0", OUTLINE) for x in (-7, 7)])]}
    symbols["storyCansHit"] = {"frames": 30, "layers": [
        {"name": "post", "keyframes": [{"frame": 1, "elements": [art(post + [rect(x - 3, -48, 6, 8, "#b8b8c0", OUTLINE) for x in (-7, 7)])]}]},
        {"name": "can", "keyframes": [{"frame": 1, "elements": [place("storyCanArt", "can", x=0, y=-40, tween=True)]},
                                      {"frame": 8, "elements": [place("storyCanArt", "can", x=22, y=-62, rotation=120, tween=True)]},
                                      {"frame": 20, "elements": [place("storyCanArt", "can", x=40, y=3, rotation=90)]}]}]}
    symbols["storyCar"] = {"elements": [art(car())]}
    # The hero's car whose rear wheel is a clip of its own (carWheel1 on the night road).
    rear_wheel = car_wheels(axles=vehicle_bodies.SIDE_CAR_AXLES[1:])
    symbols["storyCarBody"] = {"elements": [art([p for p in hero_driving() if p not in rear_wheel])]}
    symbols["storyKillerCar"] = {"elements": [art(car(*KILLER_CAR, flip=True))]}
    # The rifle as he lays it down, about its middle.
    symbols["storyRifle"] = {"elements": [art(level_rifle((CARRIED_RIFLE[0] - CARRIED_RIFLE[1]) / 2, 0))]}
    symbols["storyLampPost"] = {"elements": [art([rect(-3, -150, 6, 150, "#3a3a40", OUTLINE),
                                                   rect(-3, -150, 26, 5, "#3a3a40", OUTLINE),
                                                   ellipse(12, -146, 16, 8, "#ffe9a0")])]}
    symbols["storyPoliceCar"] = {"elements": [art(police_car())]}
    symbols["storyPoliceCarDriven"] = {"elements": [art(officer_driving())]}
    # A car of the night street with a man of the city at its wheel.
    symbols["storyCarDriven"] = {"elements": [art(at_the_wheel(MAN))]}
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
            rect(96, 12, 40, 30, "#3a4a66", OUTLINE), rect(114, 12, 2, 30, "#20242c")] + desk_phone())]}]},
        {"name": "caller", "keyframes": [{"frame": 1, "elements": [place("storyCallerSpeak", "caller", x=CALLER_AT[0], y=CALLER_AT[1],
                                                                        scaleX=CALLER_SCALE, scaleY=CALLER_SCALE)]}]}]}
    # The inset slides down into the picture's top as his words start, and stays for the shot.
    slide = place("storyCallerInset", "inset", x=148, y=-116)
    slide["tween"] = True
    symbols["storyCallerInsetSlidesIn"] = {"frames": 120, "layers": [{"name": "inset", "keyframes": [
        {"frame": 1, "elements": [slide]}, {"frame": 13, "elements": [place("storyCallerInset", "inset", x=148, y=10)]}]}]}
    # The view through the rifle's scope: the picture darkened round a ring, the cross hairs.
    symbols["storyScopeView"] = {"elements": [art([
        {"circle": [240, 140, 260], "stroke": {"width": 300, "color": "#050506", "alpha": 0.8}},
        {"circle": [240, 140, 110], "stroke": {"width": 3, "color": "#1a1a1e"}},
        rect(239.4, 30, 1.2, 220, "#111114"), rect(130, 139.4, 220, 1.2, "#111114"),
        rect(237, 100, 6, 2, "#111114"), rect(237, 178, 6, 2, "#111114"), rect(200, 137, 2, 6, "#111114"),
        rect(278, 137, 2, 6, "#111114")])]}
    # The car's wheels turning as it drives, drawn over its own: the spokes a quarter of their
    # spacing further each second frame.
    symbols["storyWheelsSpin"] = {"frames": 8, "layers": [{"name": "spokes", "keyframes": [
        {"frame": 1 + 2 * k, "elements": [art(car_wheels(turn))]} for k, turn in enumerate((0, -11.25, -22.5, -33.75))]}]}


# The parked car's rear axle (the car facing right), where its wheel is drawn again.
PARKED_REAR_AXLE = car_axle(vehicle_bodies.SIDE_CAR_AXLES[1])
# A driver's head behind his car's front window (the car facing right): its centre and radius.
# He sits forward, nearer the windscreen than the pillar behind the door's glass, his hands on
# the wheel before him.
DRIVER_HEAD = ((8.5, -29), 3.2)
# His shoulders at the glass's foot, his hand on the wheel's rim, and the rim itself: seen from
# the side the wheel is a short dark bar leaning back from the dashboard (the car facing right).
DRIVER_SHOULDER = (7.5, -26.2)
# The front window's foot (its glass's lowest line) on a story's car.
GLASS_FOOT = -24.75
DRIVER_GRIP = (12.6, -27.2)
STEERING_RIM = ((13.6, -24.7), (11.8, -29))
WHEEL_RIM = "#1b1b1f"


# The roof over the front window, in the levels' car's frame (facing left): from the roof's
# line down to the glass, its outline along the top. Drawn again over a driver's head, it hides
# what he wears above the glass (a top hat's crown, a cap's top) as a roof would.
ROOF_OVER_FRONT_WINDOW = [-16.5, -26, 4, -26, 4, -22, -12, -22]


def roof_over_driver(paint, flip=False):
    return car_drawn([{"polygon": ROOF_OVER_FRONT_WINDOW, "fill": paint},
                      {"path": "M -16.5 -26 L 4 -26", "stroke": vehicle_bodies.OUTLINE}], flip)


def seated_driver(look, flip=False, over=()):
    """The person of `look` at the wheel behind a story car's front window (the car facing right,
    left when flipped): his shoulders in his coat at the glass's foot, the kit's head (with `over`
    drawn on it, as he wears it standing), his arm forward to his fist on the steering wheel."""
    side = -1 if flip else 1

    def at(x, y):
        return (round(side * x, 2), y)

    (x, y), r = DRIVER_HEAD
    clothes = look.get("coat") or look["shirt"]
    person = story_person(**look)
    # His shoulders, the kit's capsule lying across under his head, its outline clear of the door.
    across, thick = 2.5, 2
    level = round(GLASS_FOOT - thick / 2 - 1.05, 2)
    shoulders = figures_kit.limb(at(DRIVER_SHOULDER[0] - across, level), at(DRIVER_SHOULDER[0] + across, level), thick, clothes)
    head = figures_kit.head(side * x, y, r, person, mouth="shut")
    arm = figures_kit.limb(at(DRIVER_SHOULDER[0] + 1.5, DRIVER_SHOULDER[1] - 0.6), at(*DRIVER_GRIP), 1.6, clothes)
    rim = [figures_kit.limb(at(*STEERING_RIM[0]), at(*STEERING_RIM[1]), 1.2, WHEEL_RIM, outline=False)[0]]
    (x0, y0), (x1, y1) = STEERING_RIM
    along = math.degrees(math.atan2(y1 - y0, side * (x1 - x0)))
    grip = figures_kit.fist(at(*DRIVER_GRIP), 1.4, person.skin, along, back=at(DRIVER_SHOULDER[0], DRIVER_SHOULDER[1]))
    return shoulders + arm + head + [*over] + rim + grip


def at_the_wheel(look, paint=("#b8322c", "#7c1f1b"), flip=False, over=()):
    """The story's car of `paint` with the person of `look` at the wheel behind its front window,
    under the car's roof."""
    return car(*paint, flip=flip) + seated_driver(look, flip, over) + roof_over_driver(paint[0], flip)


def hero_driving():
    """The hero's car going right, the hero at the wheel behind the front window: the kit's head
    with his face and hat."""
    return at_the_wheel(HERO_LOOK)


def killer_driving():
    """The killer's dark car going left, the killer at the wheel: the kit's head with his face,
    the knitted mask over it as he wears it standing."""
    (x, y), r = DRIVER_HEAD
    return at_the_wheel(KILLER, KILLER_CAR, flip=True, over=mask_at(-x, y, r))


def officer_driving():
    """The patrol car going right, the officer at the wheel in her cap."""
    return police_car() + seated_driver(OFFICER) + roof_over_driver("#e8e8ee")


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
    symbols[FLA + "Intro7plan1Scene1_631"] = tween_clip("storyPoliceCarDriven", 38, {"x": 160}, start={"x": -160, "y": 0})
    symbols["introSirenRed"] = {"elements": [art(siren_lit(SIREN_RED))]}
    symbols["introSirenBlue"] = {"elements": [art(siren_lit(SIREN_BLUE))]}
    symbols[FLA + "Intro7plan2Scene1_626"] = {"frames": 2, "layers": [{"name": "light", "keyframes": [
        {"frame": 1, "elements": [place("introSirenRed")]}, {"frame": 2, "elements": [place("introSirenBlue")]}]}]}
    # The nested clips that the cutscenes' scripts drive by name.
    # The fourth man waits at the bridge's end, apart, until his walk starts (frame 387, when the
    # cutscene sets "manMC" going), and stops short of the three others by frame 470 (the clip
    # stands at x 240 on the stage, on the deck).
    symbols["intro2BridgeContent"] = {"frames": 499, "layers": [{"name": "man", "keyframes": [
        {"frame": 1, "elements": [on_deck("storyMarkWithCase", "manMC", BRIDGE_WALKER[0] - 240)]},
        {"frame": 250, "elements": [on_deck("storyMarkWithCaseChecksWatch", "manMC", BRIDGE_WALKER[0] - 240)]},
        {"frame": 296, "elements": [on_deck("storyMarkWithCase", "manMC", BRIDGE_WALKER[0] - 240)]},
        {"frame": 387, "elements": [on_deck("storyMarkWithCaseWalk", "manMC", BRIDGE_WALKER[0] - 240, tween=True)]},
        {"frame": 469, "elements": [on_deck("storyMarkWithCaseWalk", "manMC", BRIDGE_WALKER[1] - 240)]},
        {"frame": 470, "elements": [on_deck("storyMarkWithCaseIdle1", "manMC", BRIDGE_WALKER[1] - 240)]}]}]}
    # The killer gets out of his car and walks to the house; the cutscene holds the clip on its
    # first frame (he is still in the car) until frame 205.
    symbols["storyKillerArrives"] = {"frames": 215, "layers": [{"name": "killer", "keyframes": [
        {"frame": 1, "elements": []}, {"frame": 2, "elements": [place("storyKillerWalk", "man", x=0, tween=True)]},
        {"frame": 119, "elements": [place("storyKillerWalk", "man", x=-150)]},
        {"frame": 120, "elements": [place("storyKillerIdle0", "man", x=-150)]}]}]}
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
    # The hotel's corridor: its bulb flickers out for a moment at the clip's frame 3 (where the
    # cutscene sends it again at its frame 235) and then burns on.
    symbols["intro8Content"] = {"frames": 600, "layers": [
        {"name": "corridor", "keyframes": [{"frame": 1, "elements": [art(corridor(), name="room")]}]},
        {"name": "bulb", "keyframes": [{"frame": f, "elements": [art(BULB_OUT, name="bulbOut")] if out else []}
                                       for f, out in ((1, False), (3, True), (6, False), (9, True), (11, False))]}]}
    # The parked car's rear wheel, drawn again about its axle.
    symbols["introWheel"] = {"elements": [art(figures_kit.shifted(car_wheels(axles=vehicle_bodies.SIDE_CAR_AXLES[1:]),
                                                                  -PARKED_REAR_AXLE[0], -PARKED_REAR_AXLE[1]))]}


# The corridor's bulb gone out for a moment: the bulb dark, the corridor in deeper shadow.
BULB_OUT = [{"rect": [0, 0, 480, 320], "fill": {"color": "#05081a", "alpha": 0.45}}, circle(240, 46, 7, "#5a5040")]
ROPE_LENGTH = 150
ROPE_Y = 262
# Where the wall phone hangs in the hero's room.
PHONE = (250, 160)


def rifle_on_table(x, y, scale):
    """Where the rifle lies (its middle) once the hero standing at (x, y) has laid it down."""
    hx, hy = figure_pose(**HERO_LOOK, arms=(LAYING_ARM[-1], 0)).points["handL"]
    middle = (CARRIED_RIFLE[1] - CARRIED_RIFLE[0]) / 2
    return (round(x + (hx + middle) * scale, 2), round(y + hy * scale, 2))
# Where the bridge's fourth man waits and where his walk ends (stage x).
BRIDGE_WALKER = (70, 205)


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
             "room": lambda: room("interior"), "nightroom": lambda: room("interior", night=True) + NIGHT_SHADE,
             "rooftop": lambda: rooftop("dusk"), "bridge": lambda: bridge("dusk"), "road": lambda: road("day"),
             "nightroad": lambda: road("day") + NIGHT_SHADE,
             "harbour": harbour, "avenue": lambda: skyline("night", 17, moon=(110, 56)),
             "homestreet": lambda: houses("night"), "homedusk": lambda: houses("dusk", 5),
             "downtown": lambda: lamp_street("night"), "lineup": lambda: line_up(LINE_UP, night=True),
             "corridor": lambda: corridor(), "hotelroom": hotel_room, "homeday": lambda: houses("day", 7),
             "black": lambda: [rect(0, 0, 480, 320, "#000000")]}
# The picture's middle, where a camera's focus shows.
VIEW_MIDDLE = (240, 160)


def camera_at(camera, t):
    """(focus x, focus y, zoom) of a camera ((fx, fy, zoom) at the shot's start, at its end) at
    the share t of the shot; the focus is held where the zoomed backdrop still fills the picture."""
    (x0, y0, z0), (x1, y1, z1) = camera
    z = z0 + (z1 - z0) * t
    x = min(max(x0 + (x1 - x0) * t, VIEW_MIDDLE[0] / z), 480 - VIEW_MIDDLE[0] / z)
    y = min(max(y0 + (y1 - y0) * t, VIEW_MIDDLE[1] / z), 320 - VIEW_MIDDLE[1] / z)
    return x, y, z


# Half a standing figure's width at scale 1 (its hands at its sides and their outlines, a gesture's
# hand a little further), and how far inside the picture's edge a figure that opens a shot stands.
FIGURE_HALF_WIDTH = 18
EDGE_MARGIN = 3


def just_inside(camera, scale, side):
    """The scene x where a figure at `scale` stands whole just inside the picture's left (`side`
    -1) or right (1) edge as a shot filmed by `camera` (None: a still picture) opens."""
    fx, _, z = camera_at(camera, 0) if camera else (VIEW_MIDDLE[0], VIEW_MIDDLE[1], 1)
    edge = (EDGE_MARGIN + FIGURE_HALF_WIDTH * scale * z) if side < 0 else (480 - EDGE_MARGIN - FIGURE_HALF_WIDTH * scale * z)
    return round(fx + (edge - VIEW_MIDDLE[0]) / z, 1)


def walks_in(camera, scale, side, first, sets_off, to):
    """An actor's keys for a figure that opens a shot whole at its picture's edge (the left, `side`
    -1, or the right) rather than cut by it, stands there until `sets_off` and walks to `to`
    (frame, x, y): a shot opens on its people whole."""
    x = just_inside(camera, scale, side)
    keys = [(first, x, to[2])] + ([(sets_off, x, to[2])] if sets_off > first else [])
    return keys + [to]


def filmed(camera, t, x, y, scale):
    """Where a thing at (x, y) of the scene, at `scale`, shows through the camera."""
    fx, fy, z = camera_at(camera, t)
    return VIEW_MIDDLE[0] + (x - fx) * z, VIEW_MIDDLE[1] + (y - fy) * z, scale * z


# The clips of the shots whose camera moves: the backdrop going by under the camera, by name.
CAMERA_CLIPS = {}


def camera_backdrop(kind, frames, camera):
    """The backdrop of a shot, filmed by a camera that pans and zooms over its `frames`."""
    view = "storyView_" + kind
    CAMERA_CLIPS[view] = {"elements": [art(BACKDROPS[kind]())]}
    keys = []
    # Keyed where the actors are (every 12 frames and at the end): the camera's focus is held
    # where the zoomed backdrop fills the picture, so between two far keys the backdrop would
    # slide under what stands on it.
    for frame in sorted(set(range(1, frames, 12)) | {frames}):
        x, y, z = filmed(camera, (frame - 1) / max(1, frames - 1), 0, 0, 1)
        e = place(view, "view", x=round(x, 2), y=round(y, 2), scaleX=round(z, 4), scaleY=round(z, 4))
        if frame < frames:
            e["tween"] = True
        keys.append({"frame": frame, "elements": [e]})
    name = "storyCamera_%s_%d_%s" % (kind, frames, "_".join("%g" % v for key in camera for v in key).replace(".", "p"))
    CAMERA_CLIPS[name] = {"frames": frames, "layers": [{"name": "view", "keyframes": keys}]}
    return name


FIGURES = ("storyHero", "storyDaughter", "storyStranger", "storyKiller", "storyOfficer", "storyMark", "storyMan",
           "storyFairMan", "storyGreyMan", "storyBigMan", "storyRedMan",
           "storyCaptive", "storyCaller", "storyMarkWithCase", "storyOfficerReading", "storyHeroWithRifle",
           "storyHeroCarryingRifle", "storyHeroWithEnvelope", "storyHeroHandsUp", "storyOfficerWithPistol",
           "storyStrangerHandsUp", "storyStrangerCuffed")


def actor(symbol, keys, scale=1.4, name=None):
    """An actor that goes through `keys`, each (frame, x, y[, symbol]): between two keys a figure
    walks where it moves and stands (now and then speaking) where it stays; a key's symbol shows
    from that key to the next instead. A scale pair (first, last) changes its size over its time."""
    return {"symbol": symbol, "keys": list(keys), "scale": scale, "name": name}


def scene(start, end, backdrop, caption, actors=(), named=(), camera=None, over=()):
    """actors: actor(...) or (symbol, (x0, y0), (x1, y1), scale[, instance name]): a figure walks
    from the first place to the second soon after the shot starts and then stands there, anything
    else moves (and scales, when scale is a pair) over the whole shot; named: elements that carry
    an instance name and stay. An actor outdoors stands with his feet at y 278 at most, above the
    caption band. A `camera` ((focus x, focus y, zoom) at the start, the same at the end) films
    the backdrop and the actors, panning and zooming over the shot; `over`: elements over the
    picture that the camera does not film (what the marksman sees through)."""
    return {"start": start, "end": end, "backdrop": backdrop, "caption": caption, "camera": camera,
            "actors": [a if isinstance(a, dict) else from_tuple(a, start, end) for a in actors], "named": named, "over": over}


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


def actor_keyframes(actors, start, end, shot, camera=None):
    """The actors' layer keyframes over [start, end): a keyframe wherever a stretch begins or ends
    (and, under a moving camera, every few frames, so that the actors keep to the backdrop)."""
    plans = []
    for k, a in enumerate(actors):
        name = a["name"] or "actor%d_%d" % (shot, k)
        life = (a["keys"][0][0], end - 1)
        plans.append((name, a["scale"], life, segments(a, end, k % IDLE_VARIANTS)))
    frames = {start}
    if camera:
        frames.update(range(start, end - 1, 12))
        frames.add(end - 1)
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
                    x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
                    if camera:
                        x, y, size = filmed(camera, (frame - start) / max(1, end - 1 - start), x, y, size)
                    e = place(symbol, name, x=round(x, 2), y=round(y, 2), scaleX=round(size, 4), scaleY=round(abs(size), 4))
                    if frame < f1:
                        e["tween"] = True
                    elements.append(e)
                    break
        keyframes.append({"frame": frame, "elements": elements})
    return keyframes


def span_layer(name, first, last, element, end_frame, scenes=()):
    """A layer that keeps `element` from frame `first` to `last`; in the scenes whose camera moves
    it is filmed as the actors are, keyframed every few frames."""
    frames = {first}
    for s in scenes:
        if s["camera"] and s["start"] <= last and s["end"] > first:
            frames.update(f for f in list(range(s["start"], s["end"] - 1, 12)) + [s["start"], s["end"] - 1, s["end"]]
                          if first <= f <= last)
    ordered = sorted(frames)
    keyframes = []
    for i, frame in enumerate(ordered):
        shot = next((s for s in scenes if s["start"] <= frame < s["end"]), None)
        e = dict(element)
        if shot and shot["camera"]:
            t = (frame - shot["start"]) / max(1, shot["end"] - 1 - shot["start"])
            x, y, z = filmed(shot["camera"], t, element.get("x", 0), element.get("y", 0), 1)
            e.update(x=round(x, 2), y=round(y, 2), scaleX=round(element.get("scaleX", 1) * z, 4),
                     scaleY=round(element.get("scaleY", 1) * z, 4))
            if i + 1 < len(ordered) and ordered[i + 1] < shot["end"]:
                e["tween"] = True
        keyframes.append({"frame": frame, "elements": [e]})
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
    over = {"name": "over", "keyframes": []}
    for index, s in enumerate(scenes):
        name = s["backdrop"] + "Backdrop"
        drawn = (place(camera_backdrop(s["backdrop"], s["end"] - s["start"], s["camera"]), name) if s["camera"]
                 else art(BACKDROPS[s["backdrop"]](), name=name))
        layers[0]["keyframes"].append({"frame": s["start"], "elements": [drawn]})
        layers[2]["keyframes"] += actor_keyframes(s["actors"], s["start"], s["end"], index, s["camera"])
        layers[1]["keyframes"].append({"frame": s["start"], "elements": list(s["named"])})
        captions["keyframes"].append({"frame": s["start"], "elements": caption_band(s["caption"]) if s["caption"] else []})
        over["keyframes"].append({"frame": s["start"], "elements": list(s["over"])})
    layers[1:1] = [span_layer("under%d" % number, *span, end_frame, scenes) for number, span in enumerate(under)]
    layers += [span_layer("span%d" % number, *span, end_frame, scenes) for number, span in enumerate(spans)]
    if any(k["elements"] for k in over["keyframes"]):
        layers.append(over)
    layers.append(captions)
    return {"frames": end_frame, "layers": layers}


def censor(end_frame, first, last):
    cover = [art([rect(120, 60, 240, 190, "#000000")]), text("CENSORED", 120, 146, 240, 24, 18, "#ffffff", bold=True)]
    keyframes = [{"frame": 1, "elements": []}, {"frame": first, "elements": cover}]
    if last < end_frame:
        keyframes.append({"frame": last + 1, "elements": []})
    return {"frames": end_frame, "layers": [{"name": "cover", "keyframes": keyframes}]}


def cam(x, y, zoom, x1=None, y1=None, zoom1=None):
    """A camera from focus (x, y) at `zoom` to (x1, y1) at zoom1 over its shot (unchanged where None)."""
    return ((x, y, zoom), (x if x1 is None else x1, y if y1 is None else y1, zoom if zoom1 is None else zoom1))


def stories(symbols):
    # He walks home through the city at night, the street of houses turns about the car going
    # by; the phone rings in his room and, while the caller's words show, the caller speaks in
    # his office (an inset) and the hero listens at the wall phone, the receiver at his ear.
    city = "The city never sleeps. Neither does he."
    ringing = "Rent is late. The phone rings at midnight."
    offer = "\"There is work for a steady hand. Good money.\""
    symbols["Intro0MC"] = cutscene([
        scene(1, 100, "night", city, [actor("storyHero", [(1, 40, 278), (99, 200, 278)], 1.4)], camera=cam(200, 170, 1.0, 260, 190, 1.25)),
        scene(100, 200, "downtown", city, [actor("storyHero", walks_in(cam(320, 190, 1.2, 280, 200, 1.3), 1.6, 1, 100, 106,
                                                                     (199, 290, 278)), 1.6)],
              camera=cam(320, 190, 1.2, 280, 200, 1.3)),
        scene(200, 420, "night", None, [actor(FLA + "Intro0HousesRotate_271", [(200, 0, 0)], 1.0, "houses"),
                                        ("storyCarDriven", (-60, 276), (540, 276), 1.0)], camera=cam(200, 200, 1.3, 300, 180, 1.1)),
        scene(420, 500, "nightroom", ringing, [actor("storyPhoneRinging", [(420, PHONE[0], PHONE[1])], 1.5, "phone")],
              camera=cam(PHONE[0], PHONE[1] + 10, 2.2, PHONE[0], PHONE[1] + 10, 1.7)),
        scene(500, 600, "nightroom", ringing,
              [actor("storyPhoneRinging", [(500, PHONE[0], PHONE[1])], 1.5, "phone"),
               actor("storyHero", [(500, 20, 278), (590, 150, 278)], 1.6)],
              camera=cam(240, 160, 1.0, 220, 180, 1.2)),
        scene(600, 700, "nightroom", ringing,
              [actor("storyPhoneRinging", [(600, PHONE[0], PHONE[1])], 1.5, "phone"),
               actor("storyHero", [(600, 150, 278), (625, 150, 278), (660, 200, 278)], 1.6)],
              camera=cam(190, 200, 1.8, 225, 190, 2.0)),
        scene(700, 820, "nightroom", offer,
              [actor("storyPhoneBase", [(700, PHONE[0], PHONE[1])], 1.5, "phone"),
               actor("storyHeroOnPhone", [(700, 200, 278)], 1.6, "listener")],
              [place("storyCallerInsetSlidesIn", "caller")], camera=cam(240, 160, 1.0, 230, 175, 1.15)),
        scene(820, 934, "nightroom", offer,
              [actor("storyPhoneBase", [(820, PHONE[0], PHONE[1])], 1.5, "phone"),
               actor("storyHeroOnPhone", [(820, 200, 278)], 1.6, "listener")],
              [place("storyCallerInset", "caller", x=10, y=10)], camera=cam(240, 200, 1.5, 215, 190, 1.75))], 934)
    # The street scrolls by behind the daughter and the car from frame 494, when the cutscene
    # sets "backScene3" going.
    left = "His daughter is all he has left."
    watching = "Men have started watching her on the way home."
    contract = "He takes the contract. He tells her nothing."
    roof = "A rooftop, a rifle, a name in an envelope."
    practice = "A steady hand needs practice first."
    symbols["Intro1MC"] = cutscene([
        scene(1, 100, "room", left, [actor("storyHero", [(1, 150, 278)], 1.6),
                                     actor("storyDaughter", walks_in(cam(240, 160, 1.0, 230, 180, 1.15), 1.6 * 0.6, 1, 1, 8,
                                                                     (70, 260, 278)), 1.6)],
              camera=cam(240, 160, 1.0, 230, 180, 1.15)),
        scene(100, 200, "room", left, [actor("storyHero", [(100, 150, 278)], 1.6), actor("storyDaughter", [(100, 260, 278)], 1.6)],
              camera=cam(180, 215, 1.9, 220, 215, 2.1)),
        scene(200, 300, "room", left, [actor("storyHero", [(200, 150, 278), (230, 150, 278), (280, 250, 278)], 1.6),
                                       actor("storyDaughter", [(200, 260, 278), (215, 260, 278), (265, 380, 278)], 1.6)],
              camera=cam(230, 190, 1.4, 250, 165, 1.05)),
        scene(300, 360, "day", watching, [actor("storyDaughter", [(300, 40, 278), (359, 190, 278)], 1.6),
                                          actor("storyFairMan", [(300, 360, 278)], 1.4), actor("storyGreyMan", [(300, 440, 278)], 1.4)],
              camera=cam(240, 160, 1.0, 260, 170, 1.1)),
        scene(360, 420, "day", watching, [actor("storyDaughter", [(360, 190, 278), (419, 290, 278)], 1.6),
                                          actor("storyFairMan", [(360, 360, 278)], 1.4), actor("storyGreyMan", [(360, 440, 278)], 1.4)],
              camera=cam(300, 205, 1.4, 320, 210, 1.5)),
        scene(420, 490, "room", contract, [actor("storyHero", [(420, 420, 278), (426, 420, 278), (480, 250, 278)], 1.6),
                                           actor("storyDaughter", [(420, 130, 278)], 1.6)], camera=cam(260, 170, 1.1, 220, 180, 1.25)),
        scene(490, 640, "day", contract, [actor("storyDaughter", [(490, 70, 262), (520, 70, 262), (639, 150, 262)], 1.4),
                                          actor("storyHeroCar", [(490, 200, 280), (639, 540, 280)], 1.0)]),
        # She walks home on the pavement, behind the car that drives by on the road.
        scene(640, 770, "homeday", contract, [actor("storyDaughter", [(640, 140, 248), (700, 140, 248), (769, 250, 248)], 1.4),
                                              actor("storyHeroCar", [(640, -60, 280), (769, 560, 280)], 1.0)],
              camera=cam(200, 180, 1.2, 300, 190, 1.3)),
        scene(770, 900, "room", contract, [actor("storyHero", walks_in(cam(240, 170, 1.0, 250, 190, 1.3), 1.6, 1, 770, 776,
                                                                       (840, 300, 278)), 1.6),
                                           actor("storyDaughter", [(770, 120, 278), (800, 120, 278), (850, 200, 278)], 1.6)],
              camera=cam(240, 170, 1.0, 250, 190, 1.3)),
        scene(900, 1010, "rooftop", roof, [actor("storyHeroWithRifle", [(900, 20, 278), (906, 20, 278), (1000, 170, 278)], 1.4),
                                           actor("storyEnvelope", [(900, *ENVELOPE_ON_LEDGE)], 0.8), actor("storyStone", [(900, *STONE_ON_LEDGE)], 0.8)], camera=cam(200, 170, 1.15, 260, 180, 1.25)),
        scene(1010, 1130, "rooftop", roof, [actor("storyHeroWithRifle", [(1010, 170, 278), (1016, 170, 278), (1080, 270, 278)], 1.4),
                                            actor("storyEnvelope", [(1010, *ENVELOPE_ON_LEDGE)], 0.8), actor("storyStone", [(1010, *STONE_ON_LEDGE)], 0.8)], camera=cam(220, 200, 1.8, 310, 190, 2.0)),
        scene(1130, 1260, "rooftop", roof, [actor("storyHeroWithRifle", [(1130, 270, 278), (1150, 270, 278), (1190, 295, 278)], 1.4),
                                            actor("storyEnvelope", [(1130, *ENVELOPE_ON_LEDGE)], 0.8), actor("storyStone", [(1130, *STONE_ON_LEDGE)], 0.8)], camera=cam(320, 185, 2.0, 325, 170, 2.4)),
        scene(1260, 1400, "rooftop", roof, [actor("storyHeroWithRifle", [(1260, 270, 278), (1280, 270, 278), (1340, 140, 278)], 1.4),
                                            actor("storyEnvelope", [(1260, *ENVELOPE_ON_LEDGE)], 0.8), actor("storyStone", [(1260, *STONE_ON_LEDGE)], 0.8)], camera=cam(280, 180, 1.6, 240, 160, 1.0)),
        scene(1400, 1500, "downtown", practice, [actor("storyHeroWithRifle", walks_in(cam(300, 180, 1.1, 250, 185, 1.2), 1.4, 1,
                                                                                    1400, 1400, (1499, 250, 278)), 1.4)],
              camera=cam(300, 180, 1.1, 250, 185, 1.2)),
        scene(1500, 1620, "nightroad", practice, [actor("storyHeroWithRifle", [(1500, 40, 278), (1580, 170, 278)], 1.4),
                                                  actor("storyCans", [(1500, 400, 236)], 1.2)], camera=cam(240, 170, 1.0, 220, 190, 1.2)),
        scene(1620, 1720, "nightroad", practice, [actor("storyHeroProneBreathing", [(1620, 60, 270)], 1.2, "prone"),
                                                  actor("storyCans", [(1620, 400, 236)], 1.2)], camera=cam(240, 215, 1.3, 250, 215, 1.2)),
        scene(1720, 1818, "nightroad", practice, [actor("storyCans", [(1720, 400, 236), (1740, 400, 236, "storyCansHit")], 1.2)],
              camera=cam(400, 200, 2.4, 400, 205, 2.0))], 1818,
        under=[(490, 639, place(FLA + "Intro1backScrollScene3_362", "backScene3"))])
    # Four men, never more: three walk onto the bridge's deck from either end, meet and shake
    # hands; one points to the fourth ("manMC"), who waits apart with his case and looks at his
    # watch, then walks up to them and is greeted; the envelope names him; through the rifle's
    # scope the marksman goes from man to man while they talk and one of them walks off and comes
    # back, and settles on the man with the case; the hero lies in wait on the roof. The water
    # runs under the bridge.
    meet = "Four men meet on the bridge at sunset."
    # The sun low in the west; a close shot looks its way, the sun just behind the man it shows.
    sun_x = lambda camera: 400 if camera is None or camera[0][0] > 200 else camera[0][0] + 40
    sun = lambda first, y0, y1, camera=None: ("storySun", (sun_x(camera), y0), (sun_x(camera), y1), 1)
    symbols["Intro2MC"] = cutscene([
        scene(a, b, "bridge", meet, [sun(a, 100 + 8 * k, 108 + 8 * k, c)] +
              [actor(who, keys, BRIDGE_SCALE, "animMan%d" % n) for n, (who, keys) in enumerate(crowd, start=1)
               if in_picture(c, keys, a, b)], camera=c)
        for k, (a, b, c, crowd) in enumerate(crowd_shots(MEETING_SHOTS, MEETING))] + [
        # He comes onto the roof with the envelope in his hand, lifts it and reads: the photo in
        # his hands, close; he walks on with it.
        scene(500, 600, "rooftop", "Only one of them is the mark. The envelope says which.",
              [actor("storyHeroWithEnvelope", [(500, 20, 278), (506, 20, 278), (590, 150, 278)], 1.5)],
              camera=cam(200, 180, 1.2, 170, 190, 1.4)),
        scene(600, 700, "rooftop", "Only one of them is the mark. The envelope says which.",
              [actor("storyHeroWithEnvelope", [(600, 150, 278), (612, 150, 278)] +
                     [(614 + 3 * k, 150, 278, "storyHeroReadsEnvelope%d" % k) for k in range(len(READING_HANDS))] +
                     [(699, 150, 278, "storyHeroReadsEnvelope%d" % (len(READING_HANDS) - 1))], 1.5)],
              camera=cam(165, 225, 2.0, 160, 212, 2.6)),
        scene(700, 820, "rooftop", "Only one of them is the mark. The envelope says which.",
              [actor("storyEnvelopeInHands", [(700, 240, 150)], 1.6)], camera=cam(240, 160, 1.0, 240, 150, 1.2)),
        scene(820, 960, "rooftop", "Only one of them is the mark. The envelope says which.",
              [actor("storyHeroWithEnvelope", [(820, 150, 278), (830, 150, 278), (920, 330, 278)], 1.5)],
              camera=cam(200, 170, 1.3, 320, 180, 1.4)),
        scene(960, 1100, "rooftop", "Only one of them is the mark. The envelope says which.",
              [actor("storyHeroWithEnvelope", [(960, 330, 278)], 1.5), ("storyBird", (500, 80), (-30, 110), 1)],
              camera=cam(330, 200, 1.9, 300, 170, 1.2)),
    ] + [scene(a, b, "bridge", "Wrong man, and the other three will run.",
               ([] if scoped else [sun(a, 125 + 4 * k, 130 + 4 * k)]) +
               [actor(who, keys, BRIDGE_SCALE, "animMan%d" % n) for n, (who, keys) in enumerate(crowd, start=1)
                if not scoped or in_sight(c, keys, a, b)],
               camera=c, over=[place("storyScopeView", "scope")] if scoped else ())
         for k, (a, b, c, crowd) in enumerate(crowd_shots(WATCHED_SHOTS, WATCHED)) for scoped in [c[0][2] >= SCOPE_ZOOM]] + [
        scene(1600, 1700, "rooftop", "He breathes out, and waits for the wind to drop.",
              [actor("storyHeroProneBreathing", [(1600, 96, 218)], 1.6, "prone"), ("storyFlag", (398, 96), (398, 96), 1.6),
               ("storyBird", (500, 60), (-30, 90), 1)], camera=cam(240, 160, 1.0, 220, 170, 1.15)),
        scene(1700, 1820, "rooftop", "He breathes out, and waits for the wind to drop.",
              [actor("storyHeroProneBreathing", [(1700, 96, 218)], 1.6, "prone"), ("storyFlag", (398, 96), (398, 96), 1.6)],
              camera=cam(222, 190, 1.9, 268, 180, 1.45)),
        scene(1820, 1938, "rooftop", "He breathes out, and waits for the wind to drop.",
              [actor("storyHeroProneBreathing", [(1820, 96, 218)], 1.6, "prone"), ("storyFlag", (398, 96), (398, 96), 1.6),
               ("storyBird", (-30, 70), (500, 50), 1)], camera=cam(279, 150, 1.36, 265, 160, 1.2))], 1938,
        spans=[(1, 499, place("intro2BridgeContent", "allContent", x=240, y=DECK_Y))],
        under=[(1, 499, place("storyRipples", "water")), (1100, 1599, place("storyRipples", "water2"))])
    # The captive lies at the rope's end behind the car (the rope clip mirrored: it runs to the
    # left of the rear bumper); the hero comes round the car's front, gets in and the car drives
    # off, dragging him.
    knows = "The bookkeeper knows where the money went."
    rope = "A rope, a car, and a long road out of town."
    talk = "He will talk before the road ends."
    symbols["Intro3MC"] = cutscene([
        scene(1, 100, "road", knows, [actor("storyCaptive", [(1, 300, 278)], 1.4),
                                      actor("storyHero", walks_in(cam(200, 170, 1.1, 240, 180, 1.2), 1.4, -1, 1, 8,
                                                                  (90, 170, 278)), 1.4)],
              camera=cam(200, 170, 1.1, 240, 180, 1.2)),
        scene(100, 200, "road", knows, [actor("storyCaptive", [(100, 300, 278)], 1.4)],
              camera=cam(290, 200, 2.0, 300, 195, 2.3)),
        scene(200, 300, "road", knows, [actor("storyCaptive", [(200, 300, 278)], 1.4),
                                        actor("storyHero", [(200, 170, 278), (235, 170, 278), (270, 230, 278)], 1.4)],
              camera=cam(240, 180, 1.4, 290, 180, 1.3)),
        scene(300, 420, "road", None, [("storyHero", (60, 278), (160, 278), 1.3)],
              [place(FLA + "Intro3carScene4_478", "carRun", x=240, y=280)]),
        scene(420, 560, "road", None, [actor("storyCaptive", [(420, 300, 278)], 1.4),
                                       actor("storyHero", [(420, 160, 278), (430, 160, 278), (490, 230, 278)], 1.4)],
              camera=cam(200, 180, 1.2, 270, 200, 1.6)),
        scene(560, 700, "road", None, [actor("intro3TowParked", [(560, 340, 278)], 1.0),
                                       actor("storyHero", [(560, 580, 278), (615, 580, 278), (669, 440, 278)], 1.4)],
              camera=cam(190, 220, 1.8, 290, 190, 1.0)),
        scene(700, 850, "road", rope,
              [actor("intro3TowParked", [(700, 340, 278, "intro3TowParked"), (770, 340, 278, "intro3Tow"),
                                         (790, 340, 278, "intro3Tow"), (849, 560, 278, "intro3Tow")], 1.0),
               actor("storyHero", walks_in(None, 1.4, 1, 700, 716, (760, 400, 278)) + [(766, 400, 278, "")], 1.4)]),
        scene(850, 1000, "road", rope,
              [actor("intro3Tow", [(850, 330, 278)], 1.0),
               ("storyLampPost", (560, 236), (-60, 236), 1), ("storyLampPost", (860, 236), (240, 236), 1)],
              camera=cam(260, 200, 1.3, 240, 190, 1.2)),
        # The car drives: the lamp posts go by.
        scene(1000, 1130, "nightroad", talk,
              [("storyLampPost", (520, 236), (-40, 236), 1), ("storyLampPost", (820, 236), (260, 236), 1),
               ("storyLampPost", (370, 236), (-190, 236), 1)], camera=cam(240, 160, 1.0, 260, 185, 1.25)),
        scene(1130, 1256, "nightroad", talk, [("storyLampPost", (560, 236), (-140, 236), 1)],
              camera=cam(170, 230, 1.6, 200, 222, 1.5))], 1256,
        spans=[(1000, 1256, place("storyCarBody", "carBody", x=340, y=278)),
               (1000, 1256, place("introWheel", "carWheel1", x=340 + PARKED_REAR_AXLE[0], y=278 + PARKED_REAR_AXLE[1])),
               (1000, 1256, place("intro3RopeScene", "ropeScene5MC", x=295, y=ROPE_Y, scaleX=-1))])
    # The stranger waits under the street lamp of the marksman's street ("man", which walks from
    # frame 121), then comes into the marksman's room at night and leaves by the door.
    waits = "A stranger waits for him in the street."
    enemies = "\"Your last job made enemies. They know your face.\""
    windows = "\"Keep the girl away from the windows.\""
    symbols["Intro4MC"] = cutscene([
        scene(1, 121, "homestreet", waits, [actor("storyHero", [(1, 450, 278), (8, 450, 278), (110, 360, 278)], 1.3)],
              camera=cam(240, 160, 1.0, 250, 170, 1.1)),
        scene(121, 220, "homestreet", waits, [actor("storyHero", [(121, 360, 278)], 1.3)], camera=cam(220, 200, 1.5, 300, 195, 1.4)),
        scene(220, 310, "homestreet", waits, [actor("storyHero", [(220, 360, 278)], 1.3)], camera=cam(290, 200, 1.9, 305, 205, 2.2)),
        scene(310, 400, "homestreet", waits, [actor("storyHero", [(310, 360, 278)], 1.3)],
              camera=cam(290, 200, 1.6, 250, 180, 1.2)),
        scene(400, 500, "nightroom", enemies, [actor("storyHero", [(400, 140, 278)], 1.6),
                                               actor("storyStranger", walks_in(cam(260, 170, 1.0, 240, 180, 1.15), 1.6, 1, 400, 406,
                                                                               (490, 310, 278)), 1.6)],
              camera=cam(260, 170, 1.0, 240, 180, 1.15)),
        scene(500, 600, "nightroom", enemies, [actor("storyStranger", [(500, 310, 278, "storyStrangerSpeak")], 1.6)],
              camera=cam(300, 190, 2.0, 290, 185, 2.3)),
        scene(600, 700, "nightroom", enemies, [actor("storyHero", [(600, 140, 278), (640, 140, 278), (690, 200, 278)], 1.6)],
              camera=cam(140, 200, 1.9, 180, 195, 1.7)),
        scene(700, 800, "nightroom", enemies, [actor("storyHero", [(700, 200, 278)], 1.6),
                                               actor("storyStranger", [(700, 310, 278, "storyStrangerSpeak")], 1.6)],
              camera=cam(250, 190, 1.5, 240, 165, 1.05)),
        scene(800, 900, "nightroom", windows, [actor("storyDaughter", [(800, 380, 278)], 1.6),
                                               actor("storyStranger", [(800, 150, 278, "storyStrangerSpeak")], 1.6)],
              camera=cam(280, 170, 1.3, 270, 165, 1.45)),
        scene(900, 990, "nightroom", windows, [actor("storyDaughter", [(900, 380, 278), (920, 380, 278), (985, 270, 278)], 1.6),
                                               actor("storyStranger", [(900, 150, 278), (940, 150, 278), (989, -60, 278)], 1.6)],
              camera=cam(260, 170, 1.2, 240, 165, 1.05)),
        scene(990, 1069, "nightroom", windows, [actor("storyDaughter", [(990, 270, 278), (1010, 270, 278), (1060, 200, 278)], 1.6)],
              camera=cam(250, 190, 1.6, 240, 170, 1.2))], 1069,
        spans=[(1, 399, place(FLA + "Intro4manScene1_487", "man", x=80, y=278, scaleX=1.3, scaleY=1.3))])
    # The killer comes in his own dark car, gets out and walks to the house (his clip, "killer",
    # starts at frame 205); then he walks in on the marksman with his pistol raised.
    paid = "Someone has been paid to end it."
    step = "He hears a step outside."
    target = "This time the marksman is the target."
    car_keys = [(1, 560, 276), (190, 330, 276), (204, 330, 276, "storyKillerCar")]
    symbols["Intro5MC"] = cutscene([
        # One take follows the car in until he gets out (his clip shows him from frame 205).
        scene(1, 260, "homestreet", paid, [actor("storyKillerCarDriven", car_keys, 0.9, "killerCar")],
              camera=cam(400, 200, 1.3, 270, 220, 1.5)),
        scene(260, 420, "homestreet", paid, [actor("storyKillerCarDriven", car_keys, 0.9, "killerCar")],
              camera=cam(230, 210, 1.6, 130, 205, 1.9)),
        scene(420, 520, "nightroom", step, [actor("storyHero", [(420, 100, 278), (510, 260, 278)], 1.6)],
              camera=cam(220, 170, 1.0, 240, 185, 1.2)),
        scene(520, 610, "homestreet", step, [actor("storyKiller", [(520, 420, 300), (528, 420, 300), (609, 210, 300)], 1.6)],
              camera=cam(360, 260, 2.0, 230, 265, 2.1)),
        scene(610, 700, "nightroom", step, [actor("storyHero", [(610, 260, 278), (620, 260, 278), (690, 350, 278)], 1.6)],
              camera=cam(260, 190, 1.4, 320, 170, 1.2)),
        scene(700, 800, "nightroom", step, [actor("storyHero", [(700, 350, 278), (730, 350, 278), (790, 260, 278)], 1.6)],
              camera=cam(340, 150, 1.9, 300, 175, 1.6)),
        # The killer walks in with his pistol raised; the marksman puts his hands up and backs
        # away; the killer closes in; the marksman throws himself at him, they fight for the
        # pistol, it goes off into the ceiling and drops, and the killer falls.
        scene(800, 900, "nightroom", target, [actor("storyHero", [(800, 260, 278), (840, 260, 278, "")], 1.6),
                                              actor("storyHeroHandsUp", [(840, 260, 278), (860, 260, 278), (884, 200, 278)], 1.6),
                                              actor("storyKiller", walks_in(cam(300, 170, 1.1, 280, 175, 1.2), 1.6, 1, 800, 800,
                                                                            (847, 390, 278)), 1.6)],
              camera=cam(300, 170, 1.1, 280, 175, 1.2)),
        scene(900, 1000, "nightroom", target, [actor("storyHeroHandsUp", [(900, 200, 278), (930, 200, 278), (953, 150, 278)], 1.6),
                                               actor("storyKiller", [(900, 390, 278), (935, 390, 278), (962, 320, 278)], 1.6)],
              camera=cam(270, 200, 1.6, 250, 190, 1.7)),
        scene(1000, 1145, "nightroom", target,
              [actor("storyHeroHandsUp", [(1000, 150, 278), (1028, 150, 278, "")], 1.6),
               actor("storyHeroLunges", [(1028, 150, 278), (1036, 228, 278), (1037, 228, 278, "storyHeroGrabs"),
                                         (1044, 240, 278, "storyHeroGrabsHigh"), (1064, 240, 278, "storyHeroGrabs"),
                                         (1076, 240, 278, "")], 1.6),
               actor("storyHero", [(1076, 240, 278)], 1.6),
               actor("storyKiller", [(1000, 320, 278), (1044, 320, 278, "storyKillerArmUp"), (1062, 320, 278, "storyKillerDisarmed"),
                                     (1072, 320, 278, "storyKillerFalls")], 1.6),
               actor("storyMuzzleFlash", [(1046, 262, 170), (1052, 262, 170, "")], 1.6),
               actor("storyPistolFalls", [(1062, 282, 172)], 1.6)],
              camera=cam(230, 190, 1.5, 270, 200, 1.3))], 1145,
        spans=[(1, 419, place("storyKillerArrives", "killer", x=300, y=278, scaleX=1.3, scaleY=1.3))])
    # He walks home at dusk; the envelope on the table names the wrong man; he walks the night;
    # at home he carries the rifle to the table, lifts it onto the table with his left hand and
    # lets go.
    paid_most = "The last contract paid the most."
    never = "The mark was never who they said."
    mistake = "It was a mistake he will carry for life."
    away = "He puts the rifle away."
    symbols["Intro6MC"] = cutscene([
        scene(1, 130, "dusk", paid_most, [actor("storyHero", walks_in(cam(200, 170, 1.1, 260, 180, 1.25), 1.4, -1, 1, 8,
                                                                      (125, 230, 278)), 1.4)],
              camera=cam(200, 170, 1.1, 260, 180, 1.25)),
        scene(130, 250, "dusk", paid_most, [actor("storyHero", [(130, 230, 278), (150, 230, 278), (245, 420, 278)], 1.4)],
              camera=cam(260, 210, 1.9, 380, 200, 1.7)),
        scene(250, 380, "homedusk", paid_most, [actor("storyHero", walks_in(cam(320, 180, 1.2, 270, 185, 1.3), 1.5, 1, 250, 256,
                                                                            (370, 260, 278)), 1.5)],
              camera=cam(320, 180, 1.2, 270, 185, 1.3)),
        scene(380, 500, "homedusk", paid_most, [actor("storyHero", [(380, 260, 278), (400, 260, 278), (460, 210, 278)], 1.5)],
              camera=cam(250, 200, 1.7, 230, 190, 2.0)),
        scene(500, 620, "nightroom", never, [actor("storyEnvelope", [(500, 110, 144)], 0.8),
                                        actor("storyHero", [(500, 430, 278), (506, 430, 278), (580, 230, 278)], 1.6),
                                        actor("storyDaughter", [(500, 120, 278)], 1.6)], camera=cam(260, 170, 1.05, 240, 175, 1.2)),
        scene(620, 740, "nightroom", never, [actor("storyEnvelope", [(620, 110, 144)], 0.8)],
              camera=cam(130, 150, 2.2, 118, 146, 2.8)),
        scene(740, 870, "nightroom", never, [actor("storyEnvelope", [(740, 110, 144)], 0.8),
                                        actor("storyHero", [(740, 230, 278)], 1.6),
                                        actor("storyDaughter", [(740, 60, 278), (760, 60, 278), (815, 135, 278)], 1.6)],
              camera=cam(150, 200, 1.8, 190, 195, 1.6)),
        scene(870, 1000, "nightroom", never, [actor("storyEnvelope", [(870, 110, 144)], 0.8),
                                         actor("storyHero", [(870, 230, 278), (890, 230, 278), (960, 200, 278)], 1.6),
                                         actor("storyDaughter", [(870, 135, 278)], 1.6)], camera=cam(240, 190, 1.5, 240, 160, 1.0)),
        scene(1000, 1130, "harbour", mistake, [actor("storyHero", [(1000, 120, 278), (1010, 120, 278), (1125, 300, 278)], 1.4)],
              camera=cam(200, 180, 1.2, 280, 190, 1.3)),
        scene(1130, 1260, "downtown", mistake, [actor("storyHero", [(1130, 80, 278), (1136, 80, 278), (1255, 280, 278)], 1.4)],
              camera=cam(150, 200, 1.7, 280, 200, 1.6)),
        scene(1260, 1400, "night", mistake, [("storyHero", (240, 278), (380, 278), (1.4, 1.1))],
              camera=cam(260, 180, 1.3, 240, 160, 1.0)),

    ] + [scene(a, b, "nightroom", away, [actor("storyHeroCarryingRifle", LAYING, TABLE_SCALE, "hero")] +
               ([actor("storyRifle", [(1489,) + rifle_on_table(*TABLE_SPOT, TABLE_SCALE)], TABLE_SCALE, "rifle")] if b > 1489 else []),
               camera=c) for a, b, c in ((1400, 1470, cam(240, 170, 1.0, 230, 180, 1.15)), (1470, 1540, cam(125, 190, 2.0, 130, 185, 2.2)),
                                         (1540, 1626, cam(175, 185, 1.6, 240, 165, 1.1)))], 1626)
    # Across town she reads the file by her patrol car; she drives; at the station she meets the
    # four suspects of her case, each his own man; the marksman stands third.
    reads = "Across town, a police officer reads the file."
    suspects = ("storyBigManIdle0", "storyFairManIdle1", "storyHeroIdle2", "storyRedManIdle1")
    symbols["Intro7MC"] = cutscene([
        scene(1, 60, "downtown", reads, [("storyPoliceCar", (330, 276), (330, 276), 1, "allContent"),
                                         actor("storyOfficerReading", [(1, 60, 278), (8, 60, 278), (59, 160, 278)], 1.3)],
              camera=cam(240, 170, 1.05, 250, 180, 1.15)),
        scene(60, 120, "downtown", reads, [("storyPoliceCar", (330, 276), (330, 276), 1, "allContent"),
                                           actor("storyOfficerReading", [(60, 160, 278)], 1.3)], camera=cam(230, 210, 1.6, 240, 205, 1.8)),
        scene(120, 220, "nightroad", None, [("storyLampPost", (520, 236), (-40, 236), 1), ("storyLampPost", (820, 236), (260, 236), 1)],
              [place(FLA + "Intro7plan1Scene1_631", "patrol", x=240, y=280)]),
        scene(220, 270, "lineup", "She takes the case: four suspects, one marksman.",
              [actor("storyOfficer", [(220, 20, 278), (226, 20, 278), (269, 130, 278)], 1.3)], camera=cam(240, 160, 1.0, 250, 165, 1.1)),
        scene(270, 325, "lineup", "She takes the case: four suspects, one marksman.",
              # She and the four, all in the picture as it closes in a little (a pan along the line
              # would cut her and the fourth suspect at its edges).
              [actor("storyOfficer", [(270, 130, 278)], 1.3)], camera=cam(285, 200, 1.2, 285, 195, 1.3))], 325,
        spans=[(1, 119, place(FLA + "Intro7plan2Scene1_626", "siren", x=330, y=276))] +
              [(220, 325, place(symbol, "animMan%d" % k, x=LINE_UP[k - 1], y=278, scaleX=1.3, scaleY=1.3))
               for k, symbol in enumerate(suspects, start=1)])
    # The corridor of the stranger's hotel ("allContent", its bulb flickering once at the start
    # and again from frame 235) lies below the actors.
    closes = "The officer closes in on the stranger."
    # She comes down the hotel's corridor to the stranger at the far door; he sees her and puts
    # his hands up; she draws her pistol and closes in (the bulb flickers as she does), he backs
    # against the door; she puts the pistol away, cuffs him and leads him back down the corridor.
    symbols["Intro8MC"] = cutscene([
        scene(1, 120, "black", closes, [actor("storyOfficer", [(1, 30, 278), (8, 30, 278), (55, 150, 278), (85, 150, 278),
                                                               (115, 225, 278)], 1.6),
                                        actor("storyStranger", [(1, 410, 278)], 1.6)], camera=cam(240, 160, 1.0, 240, 170, 1.1)),
        scene(120, 235, "black", closes, [actor("storyOfficer", [(120, 225, 278), (146, 225, 278, "")], 1.6),
                                          actor("storyOfficerWithPistol", [(146, 225, 278), (178, 225, 278), (196, 270, 278)], 1.6),
                                          actor("storyStranger", [(120, 410, 278), (142, 410, 278, "")], 1.6),
                                          actor("storyStrangerHandsUp", [(142, 410, 278), (160, 410, 278), (168, 430, 278)], 1.6)],
              camera=cam(300, 175, 1.3, 320, 175, 1.35)),
        scene(235, 360, "black", closes, [actor("storyOfficerWithPistol", [(235, 270, 278), (250, 270, 278), (270, 320, 278)], 1.6),
                                          actor("storyStrangerHandsUp", [(235, 430, 278)], 1.6)],
              camera=cam(280, 175, 1.2, 300, 175, 1.35)),
        scene(360, 480, "black", closes, [actor("storyOfficerWithPistol", [(360, 320, 278), (384, 320, 278, "")], 1.6),
                                          actor("storyOfficer", [(384, 320, 278), (407, 380, 278), (408, 380, 278, "storyOfficerCuffs"),
                                                                 (479, 380, 278, "storyOfficerCuffs")], 1.6),
                                          actor("storyStrangerHandsUp", [(360, 430, 278), (412, 430, 278, "")], 1.6),
                                          actor("storyStrangerCuffed", [(412, 430, 278)], 1.6)],
              camera=cam(395, 190, 2.1, 400, 190, 2.3)),
        scene(480, 600, "black", closes, [actor("storyOfficer", [(480, 380, 278, "storyOfficerCuffs"), (490, 380, 278),
                                                                 (599, 101, 278)], 1.6),
                                          actor("storyStrangerCuffed", [(480, 430, 278), (490, 430, 278), (599, 151, 278)], 1.6)],
              camera=cam(260, 165, 1.15, 220, 165, 1.0)),
        scene(600, 740, "avenue", "One more street. One more name.",
              [actor("storyOfficer", [(600, 40, 278), (606, 40, 278), (735, 250, 278)], 1.3)], camera=cam(200, 180, 1.2, 280, 185, 1.3)),
        scene(740, 880, "downtown", "One more street. One more name.",
              [actor("storyOfficer", [(740, 440, 278), (746, 440, 278), (875, 300, 278)], 1.3)], camera=cam(330, 200, 1.6, 270, 195, 1.4)),
        scene(880, 1000, "hotelroom", "One more room. One more name.",
              [actor("storyOfficer", [(880, 20, 278), (890, 20, 278), (990, 170, 278)], 1.6)], camera=cam(220, 170, 1.0, 200, 185, 1.2)),
        scene(1000, 1100, "hotelroom", "One more room. One more name.",
              [actor("storyOfficer", [(1000, 170, 278), (1020, 170, 278), (1086, 340, 278)], 1.6)], camera=cam(220, 200, 1.7, 290, 190, 1.9)),
        # She stops by the bed between its posts: none stands out of her cap.
        scene(1100, 1166, "hotelroom", "One more room. One more name.",
              [actor("storyOfficer", [(1100, 340, 278)], 1.6)], camera=cam(320, 170, 1.6, 330, 160, 1.8))], 1166,
        under=[(1, 599, place("intro8Content", "allContent"))])
    closed = "The case is closed. The city sleeps a little better."
    home = "Somewhere, a marksman walks home."
    good = "He is home, for good."
    symbols["Intro9MC"] = cutscene([
        scene(1, 130, "avenue", closed, [actor("storyOfficer", [(1, 120, 278), (20, 120, 278), (125, 300, 278)], 1.4)],
              camera=cam(240, 200, 1.3, 240, 160, 1.0)),
        scene(130, 260, "downtown", closed, [actor("storyOfficer", [(130, 460, 278), (136, 460, 278), (255, 260, 278)], 1.4)],
              camera=cam(340, 190, 1.3, 280, 190, 1.4)),
        scene(260, 380, "downtown", closed, [actor("storyOfficer", [(260, 260, 278), (280, 260, 278), (375, 60, 278)], 1.4)],
              camera=cam(250, 200, 1.8, 150, 190, 1.5)),
        scene(380, 500, "avenue", closed, [actor("storyOfficer", [(380, 300, 278), (390, 300, 278), (495, 440, 278)], 1.2)],
              camera=cam(240, 160, 1.0, 260, 140, 1.25)),
        scene(500, 620, "dusk", home, [actor("storyHero", walks_in(cam(320, 170, 1.15, 260, 180, 1.2), 1.2, 1, 500, 506,
                                                                   (615, 260, 278)), 1.2)],
              camera=cam(320, 170, 1.15, 260, 180, 1.2)),
        scene(620, 720, "homedusk", home, [actor("storyHero", walks_in(cam(340, 190, 1.4, 300, 185, 1.5), 1.4, 1, 620, 626,
                                                                       (715, 300, 278)), 1.4)],
              camera=cam(340, 190, 1.4, 300, 185, 1.5)),
        scene(720, 800, "homedusk", home, [actor("storyHero", [(720, 300, 278), (730, 300, 278), (795, 220, 278)], 1.4)],
              camera=cam(280, 200, 2.0, 240, 195, 2.2)),
        scene(800, 920, "nightroom", good, [actor("storyHero", walks_in(cam(260, 170, 1.0, 260, 180, 1.15), 1.6, 1, 800, 806,
                                                                        (870, 300, 278)), 1.6),
                                            actor("storyDaughter", [(800, 100, 278), (830, 100, 278), (900, 220, 278)], 1.6)],
              camera=cam(260, 170, 1.0, 260, 180, 1.15)),
        scene(920, 1020, "nightroom", good, [actor("storyHero", [(920, 300, 278)], 1.6), actor("storyDaughter", [(920, 220, 278)], 1.6)],
              camera=cam(260, 205, 2.0, 265, 200, 2.3)),
        scene(1020, 1098, "nightroom", good, [actor("storyHero", [(1020, 300, 278)], 1.6),
                                              actor("storyDaughter", [(1020, 220, 278)], 1.6)], camera=cam(260, 190, 1.6, 240, 160, 1.0))],
        1098)


# The envelope on the roof stands on the parapet's coping (its top at y 218), its lower corner
# under a stone that holds it against the wind: its art's bottom is 32 below its origin. The stone
# holds the corner away from where he stands with the rifle upright, clear of its barrel.
ROOF_LEDGE = 218
ENVELOPE_ON_LEDGE = (330, ROOF_LEDGE - 32 * 0.8)
STONE_ON_LEDGE = (348, ROOF_LEDGE)


def laying_path():
    """He carries the rifle in, lifts it onto the table with his left hand, lets go, stands, and
    walks off to the right: the keys of his actor."""
    return ([(1400, 380, 278), (1406, 380, 278), (1470, *TABLE_SPOT)] +
            [(1474 + 3 * k, *TABLE_SPOT, "storyHeroLaysRifle%d" % k) for k in range(len(LAYING_ARM))] +
            [(1489 + 3 * k, *TABLE_SPOT, "storyHeroLowersArm%d" % k) for k in range(len(LAYING_ARM) - 1)] +
            [(1501, *TABLE_SPOT, "storyHeroIdle0"), (1545, *TABLE_SPOT, "storyHeroIdle0"), (1546, *TABLE_SPOT, "storyHeroWalk"),
             (1600, 330, 278, "storyHeroIdle1")])


# Where he stands to lay the rifle on the table (his feet by the table, further into the room
# than the stage's front) and how large he is there.
TABLE_SPOT = (TABLE_LEFT + 136, 245)
TABLE_SCALE = 1.45


def resting_arm(low=78, high=108):
    """The left arm's angle (outwards, degrees) at which the rifle in his hand, standing at the
    table's spot, lies on the table's top: its lowest point on TABLE_TOP."""
    bottom = max(p["rect"][1] + p["rect"][3] if "rect" in p else max(p["polygon"][1::2]) for p in level_rifle(0, 0))

    def above(angle):
        hand_y = figure_pose(**HERO_LOOK, arms=(angle, 0)).points["handL"][1]
        return TABLE_TOP - (TABLE_SPOT[1] + (hand_y + bottom) * TABLE_SCALE)

    for _ in range(30):
        middle = (low + high) / 2
        low, high = (low, middle) if above(middle) > 0 else (middle, high)
    return round(low, 2)


# The left arm's angles as he lifts the rifle onto the table; the last lays it on the table's top.
LAYING_ARM = (30, 55, 78, 96, resting_arm())
# The line-up's four places (stage x), under the numbers on its wall.
LINE_UP = (260, 320, 380, 440)
LAYING = laying_path()


def crowd_shots(shots, crowd):
    """The shots of a scene whose people go through paths that run on across its cuts: (first
    frame, end, camera, [(figure, keys)]) for each shot (first, end, camera); `crowd` is
    [(figure, path)], a path's keys (frame, x, y[, symbol]) as an actor's."""
    out = []
    for a, b, c in shots:
        people = []
        for who, path in crowd:
            before = [key for key in path if key[0] <= a]
            x, y = position_at([key[:3] for key in path], a)
            held = before[-1][3:] if before else ()
            people.append((who, [(a, round(x, 2), round(y, 2)) + tuple(held)] + [key for key in path if a < key[0] < b]))
        out.append((a, b, c, people))
    return out


# The men meeting on the bridge (animMan1..3: the fourth, with the case, is "manMC" of the bridge's
# clip): they walk on from either end, shake hands, the first points to the man who waits.
MEETING = [("storyMan", [(1, 130, DECK_Y), (8, 130, DECK_Y), (102, 250, DECK_Y), (140, 250, DECK_Y, "storyManShakesRight"),
                         (170, 250, DECK_Y), (212, 250, DECK_Y, "storyManPoints"), (250, 250, DECK_Y), (470, 250, DECK_Y),
                         (484, 232, DECK_Y), (486, 232, DECK_Y, "storyManPats"), (499, 232, DECK_Y, "storyManPats")]),
           ("storyFairMan", [(1, 425, DECK_Y), (14, 425, DECK_Y), (116, 295, DECK_Y), (140, 295, DECK_Y, "storyFairManShakesLeft"),
                             (170, 295, DECK_Y), (176, 295, DECK_Y, "storyFairManShakesRight"), (204, 295, DECK_Y)]),
           ("storyGreyMan", [(1, 462, DECK_Y), (40, 462, DECK_Y), (136, 340, DECK_Y), (176, 340, DECK_Y, "storyGreyManShakesLeft"),
                             (204, 340, DECK_Y), (330, 340, DECK_Y, "storyGreyManChecksWatch"), (350, 340, DECK_Y)])]
MEETING_SHOTS = [(1, 100, cam(240, 160, 1.0, 255, 165, 1.1)), (100, 200, cam(225, 165, 1.3, 205, 160, 1.5)),
                 # The first points to the man who waits apart, all four in the picture; a cut to
                 # him looking at his watch (a pan across the deck would cut him, then the third,
                 # at the picture's edges).
                 (200, 240, cam(215, 165, 1.1, 215, 165, 1.2)), (240, 300, cam(110, 170, 2.2, 122, 162, 2.6)), (300, 400, cam(230, 158, 1.15, 240, 160, 1.1)),
                 (400, 500, cam(230, 165, 1.3, 230, 165, 1.45))]
# After the envelope: the four stand together, the man with the case second; through the scope
# (a camera at SCOPE_ZOOM or closer, under the scope's ring) the marksman looks them over; the
# fourth man walks off, looks round and comes back; the first shakes the mark's free hand.
SCOPE_ZOOM = 2.8
WATCHED = [("storyMan", [(1100, 195, DECK_Y), (1320, 195, DECK_Y, "storyManChecksWatch"), (1356, 195, DECK_Y),
                         (1530, 195, DECK_Y, "storyManShakesRight"), (1570, 195, DECK_Y)]),
           ("storyMarkWithCase", [(1100, 240, DECK_Y), (1530, 240, DECK_Y, "storyMarkWithCaseShakesLeft"), (1570, 240, DECK_Y)]),
           ("storyFairMan", [(1100, 290, DECK_Y), (1226, 290, DECK_Y, "storyFairManPoints"), (1250, 290, DECK_Y)]),
           ("storyGreyMan", [(1100, 345, DECK_Y), (1306, 345, DECK_Y), (1370, 430, DECK_Y), (1440, 430, DECK_Y),
                             (1506, 345, DECK_Y)])]
WATCHED_SHOTS = [(1100, 1200, cam(240, 160, 1.0, 255, 165, 1.1)), (1200, 1260, cam(225, 180, 3.0, 300, 180, 3.0)),
                 (1260, 1300, cam(300, 180, 3.0, 240, 180, 3.2)), (1300, 1400, cam(300, 162, 1.3, 320, 160, 1.4)),
                 (1400, 1500, cam(236, 180, 3.2, 246, 181, 3.3)), (1500, 1600, cam(250, 160, 1.45, 240, 160, 1.0))]


def in_sight(camera, keys, first, end):
    """Whether a man going through `keys` comes into the scope's ring (its middle third of the
    picture, across) at some time of a shot."""
    for frame in range(first, end, 4):
        t = (frame - first) / max(1, end - 1 - first)
        x, _, _ = filmed(camera, t, *position_at([key[:3] for key in keys], frame), 1)
        if 130 <= x <= 350:
            return True
    return False


def in_picture(camera, keys, first, end):
    """Whether a man going through `keys` shows in the picture at some time of a shot."""
    for frame in range(first, end, 4):
        t = (frame - first) / max(1, end - 1 - first)
        x, _, _ = filmed(camera, t, *position_at([key[:3] for key in keys], frame), 1)
        if -20 <= x <= 500:
            return True
    return False


def position_at(path, frame):
    """Where an actor going through `path` ((frame, x, y), ...) stands at `frame`."""
    for (f0, x0, y0), (f1, x1, y1) in zip(path, path[1:]):
        if f0 <= frame <= f1:
            t = (frame - f0) / (f1 - f0) if f1 > f0 else 0
            return x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
    return path[-1][1:] if frame > path[-1][0] else path[0][1:]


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
    symbols.update(CAMERA_CLIPS)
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
            ["Walk", "Speak"] + ["Idle%d" % v for v in range(IDLE_VARIANTS)] + ["Pose" + p for p in POSES] +
            ["Shakes%s" % side for side in ("Left", "Right")] + ["PoseShake%s%s" % (side, way) for side in ("Left", "Right")
                                                              for way in ("Up", "Down")] + ["Points", "Pats", "ChecksWatch"]}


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


# The stories with a file each (the Intro<N>MC clips), beside the opening's.
STORIES = (1, 2, 3, 4, 5, 6, 7, 8, 9, 99)
STORY_FILE = "content/screens/stories/intro%d.json"
OUTPUTS = ["content/screens/cutscenes.json", "content/screens/opening.json"] + [STORY_FILE % n for n in STORIES]


def reached_from(symbols, root):
    """The names of `root` and of every symbol it places, through the symbols placed in those."""
    found, pending = set(), [root]
    while pending:
        name = pending.pop()
        if name in found or name not in symbols:
            continue
        found.add(name)
        pending.extend(placed_symbols(symbols[name], set()))
    return found


def generate(root):
    symbols = without_unused_variants(symbol_file(lambda s: build(s, root))["symbols"])
    # A file is read whole when one of its symbols is first made, and the parser and text buffer
    # are sized for the largest file at start-up: the opening has a file of its own (a start reads
    # only the files of the symbols it makes), each story the symbols only it places, and
    # cutscenes.json what several share (places, people, the credits).
    opening = opening_symbols(symbols)
    rest = {k: v for k, v in symbols.items() if k not in opening}
    reached = {n: reached_from(rest, "Intro%dMC" % n) for n in STORIES}
    files = {"content/screens/opening.json": {"symbols": {k: v for k, v in symbols.items() if k in opening}}}
    own = set()
    for n in STORIES:
        others = set().union(*(reached[m] for m in STORIES if m != n))
        mine = reached[n] - others
        own |= mine
        files[STORY_FILE % n] = {"symbols": {k: v for k, v in rest.items() if k in mine}}
    files["content/screens/cutscenes.json"] = {"symbols": {k: v for k, v in rest.items() if k not in own}}
    return files
