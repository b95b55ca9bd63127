"""Writes the vehicles' symbols (content/objects/vehicles.json) from the tables below: the
race cars seen from above with their liveries, their markers, and the vehicle body symbols."""

import copy
import functools
import math

from ..art import figures, people
from ..art import seen_from_above as above
from . import moto_show, side_bmw
from . import vehicle_bodies as bodies
from .race_cars import RACE_CAR_PAINT

OUTLINE = "#1b1b1f"

# Liveries of the opponents' car art, frame k for car k: (base, shade, light).
LIVERIES = RACE_CAR_PAINT
HERO = ("#eeeeee", "#aab0b7", "#ffffff")
PLAYER_SCALE = 0.9
# The 60 x 30 art drawn over the race car hull of 56.7 x 20.85 pixels.
ART_X, ART_Y = 0.95, 0.7
# The share of that frame an opponent's livery fills (55.8 x 25.8, on the hull 53 x 18).
LIVERY_INSET = (0.93, 0.86)


def car_top_art(base, shade, light):
    """A car seen from above, nose along +x, 60 x 30 pixels: its four tyres showing at the
    sides, the body with its sills, the bonnet's creases and a stripe, the windscreen, the roof,
    the rear window, the doors' seams and handles, the mirrors, the lamps and a rear spoiler."""
    ink = {"width": 1.2, "color": OUTLINE}
    seam = {"width": 0.6, "color": "#1b1b1f"}
    # The body first (the bet cards take the car's colour from it), the tyres just outside its sides.
    art = [
        {"path": "M -27 -13 L 18 -13 Q 30 -12 30 0 Q 30 12 18 13 L -27 13 Q -30 13 -30 10 L -30 -10 Q -30 -13 -27 -13 Z",
         "fill": base, "stroke": ink}]
    art += [{"roundRect": [x, y, 11, 2.6, 1], "fill": "#15151a"} for x in (-22, 11) for y in (-15, 12.4)]
    art += [
        {"rect": [-24, -13, 44, 2.5], "fill": shade},                                     # the sills
        {"rect": [-24, 10.5, 44, 2.5], "fill": shade},
        {"path": "M 15 -8 Q 24 -7 28 -3", "stroke": {"width": 0.7, "color": shade}},         # the bonnet's creases
        {"path": "M 15 8 Q 24 7 28 3", "stroke": {"width": 0.7, "color": shade}},
        {"rect": [15, -2, 13, 4], "fill": light},                                        # the stripe
        {"rect": [-29, -2, 7, 4], "fill": light},
        {"polygon": [7, -10, 15, -9, 15, 9, 7, 10], "fill": "#1d2b3a"},                  # the windscreen
        {"path": "M 9 -7 L 13 -6.5", "stroke": {"width": 0.8, "color": "#5d7b96"}},
        {"roundRect": [-14, -10, 21, 20, 3], "fill": light, "stroke": seam},             # the roof
        {"polygon": [-14, -9, -21, -8, -21, 8, -14, 9], "fill": "#1d2b3a"},             # the rear window
        {"path": "M -3 -13 L -3 -10.5 M -3 13 L -3 10.5 M 8 -13 L 8 -10.5 M 8 13 L 8 10.5", "stroke": seam},
        {"rect": [-1, -12.6, 3, 1], "fill": "#d5d8dc"}, {"rect": [-1, 11.6, 3, 1], "fill": "#d5d8dc"},  # handles
        {"polygon": [8, -13, 11, -15, 12, -13], "fill": shade, "stroke": seam},          # the mirrors
        {"polygon": [8, 13, 11, 15, 12, 13], "fill": shade, "stroke": seam},
        {"ellipse": [25, -11, 4, 5], "fill": "#fff3b0", "stroke": seam},                 # the headlamps
        {"ellipse": [25, 6, 4, 5], "fill": "#fff3b0", "stroke": seam},
        {"rect": [-30, -11, 2, 5], "fill": "#e74c3c"},                                    # the tail lamps
        {"rect": [-30, 6, 2, 5], "fill": "#e74c3c"},
        {"roundRect": [-28, -12, 3, 24, 1], "fill": shade, "stroke": seam},              # the spoiler
    ]
    return art


def one_frame(elements, base="MovieClip"):
    return {"base": base, "elements": elements}


def symbols():
    s = {}
    s["carJaguarTopBody"] = {"base": "MovieClip", "elements": []}
    # Each livery is drawn a little inside the car's 60 x 30 frame, which an unseen rectangle keeps as
    # the picture's box (what the way points and check points meet): cars pushed against each other
    # or a crate in a pile-up sink a pixel or two into each other's hulls, and their pictures then
    # still meet edge to edge.
    s["carJaguarTopImg"] = {
        "base": "MovieClip",
        "frames": len(LIVERIES),
        "layers": [{"name": "livery", "keyframes": [
            {"frame": i + 1, "elements": [{"art": car_top_art(*colors), "scaleX": LIVERY_INSET[0], "scaleY": LIVERY_INSET[1]},
                                          {"art": [{"rect": [-30, -15, 60, 30], "fill": {"color": "#000000", "alpha": 0}}]}]}
            for i, colors in enumerate(LIVERIES)]}],
    }
    s["carHeroWheelTop"] = one_frame([{"art": [{"rect": [-6, -3, 12, 6], "fill": "#222222"}]}])
    s["carHeroJaguarTopImg"] = one_frame([
        {"symbol": "carHeroWheelTop", "name": "left", "x": 18, "y": -15},
        {"symbol": "carHeroWheelTop", "name": "right", "x": 18, "y": 15},
        {"art": car_top_art(*HERO)},
        {"art": [{"rect": [-4, -15, 3, 30], "fill": "#c0392b"}, {"rect": [2, -15, 3, 30], "fill": "#c0392b"}]},
    ])
    s["Tamsel2CS6_fla::carPlayerTopSkins_167"] = one_frame([{"art": car_top_art(*HERO)}])
    s["carJaguarTop"] = one_frame([
        {"symbol": "carJaguarTopBody", "name": "carBody"},
        {"symbol": "carJaguarTopImg", "name": "carImg", "scaleX": ART_X, "scaleY": ART_Y},
    ])
    # The player's sports car is a size smaller than the opponents' saloons: lighter, so its
    # push of 5.5 matches their faster but unsteady one.
    s["carPlayerTop"] = one_frame([
        {"symbol": "carJaguarTopBody", "name": "carBody", "scaleX": PLAYER_SCALE, "scaleY": PLAYER_SCALE},
        {"symbol": "carHeroJaguarTopImg", "name": "carImg", "scaleX": round(PLAYER_SCALE * ART_X, 4),
         "scaleY": round(PLAYER_SCALE * ART_Y, 4)},
    ])
    # Markers: a way point is a spot to steer to, a check point a bar across the track.
    s["wayPoint"] = one_frame([{"art": [{"circle": [0, 0, 40], "fill": {"color": "#ffcc00", "alpha": 0.5}}]}])
    s["wayPoint_place"] = one_frame([{"art": [{"rect": [-6, -130, 12, 260], "fill": {"color": "#00ccff", "alpha": 0.5}}]}])
    return s


def limb(name, a, b, width, symbol="boxDynX"):
    """A box body from point a to point b, `width` thick (boxDynX draws 20 x 20)."""
    import math
    length = math.dist(a, b)
    element = {"symbol": symbol, "name": name, "x": round((a[0] + b[0]) / 2, 2), "y": round((a[1] + b[1]) / 2, 2),
            "rotation": round(math.degrees(math.atan2(b[1] - a[1], b[0] - a[0])), 2),
            "scaleX": round(length / 20, 4), "scaleY": round(width / 20, 4)}
    if name is None:
        del element["name"]
    return element


def hinge(name, at):
    return {"symbol": "Joint1", "name": name, "x": at[0], "y": at[1]}


def moto_final_bike_art():
    """The Boss's red bike: Level 12's motorcycle drawn to this bike's build (wheels of 15), with no
    mirror: its stalk and head over the bar's bend would read as the bar's end above his glove."""
    return bodies.motorcycle_art("#b03a2e", "#7b241c", t=bodies.level19_build, wheel_r=15, mirror=False)


# The physical rider of the last mission, who takes over from the drawn one when a shot is fired:
# The Boss as the people table dresses him, his limbs and head dressed by the figure kit.
MOTO_FINAL_LOOK = "motoFinalLook_"
MOTO_FINAL_HEAD_R = 9.5   # circleHead at 0.95


def moto_final_rider_limbs(boss, neck, shoulder, elbow, hand, hip, knee, ankle, toe, side2):
    """The rider's limbs as the figure kit's rows (body, role, start, end, width, colour), the far
    side's first, then the torso; the boxes keep the sizes the physics has always had."""
    skin = boss.person.skin
    rows = []
    for suffix, at in (("2", side2), ("1", lambda q: q)):
        rows += [("footB" + suffix, "thigh", at(hip), at(knee), 9, boss.legs),
                 ("footT" + suffix, "shin", at(knee), at(ankle), 8, boss.legs),
                 ("foot" + suffix, "foot", at(ankle), at(toe), 5, boss.shoes),
                 ("armB" + suffix, "upperArm", at(shoulder), at(elbow), 7, boss.top),
                 ("armT" + suffix, "forearm", at(elbow), at(hand), 6, skin)]
    return rows + [("body", "torso", hip, neck, 16, boss.top)]


def moto_final_grip(elbow, hand):
    """Where the forearm from `elbow` towards `hand` crosses the last bike's grip, in the bone's
    own frame (pixels from the elbow along +x), and the grip's axis in that frame (degrees)."""
    gx, gy = bodies.MOTO_GRIP
    (ax, ay), (bx, by) = bodies.level19_build(gx - 3, gy + 0.3), bodies.level19_build(gx + 3.5, gy - 0.3)
    angle = math.atan2(hand[1] - elbow[1], hand[0] - elbow[0])
    ux, uy = math.cos(angle), math.sin(angle)
    # elbow + u * s = a + (b - a) * t, solved for s
    dx, dy = bx - ax, by - ay
    det = ux * -dy + uy * dx
    s = ((ax - elbow[0]) * -dy + (ay - elbow[1]) * dx) / det
    axis = math.degrees(math.atan2(dy, dx) - angle)
    return (round(s, 2), 0.0), round(axis, 2)


def moto_final():
    """The last mission's rider on his bike, facing +x; the bike's centre at the origin."""
    s = {}
    bike_art = moto_final_bike_art()
    s["moto1Lev19"] = {"base": "MovieClip", "elements": [
        {"art": bike_art},
        # The frame, the rear wheel (the light piece), the front wheel, the seat.
        limb("__id791_", (-40, 4), (40, 4), 12, "boxDyn"),
        limb("__id792_", (-44, 18), (-24, 18), 12, "boxDyn"),
        limb("__id793_", (26, 18), (46, 18), 12, "boxDyn"),
        limb("__id794_", (-24, -12), (6, -12), 8, "boxDyn"),
    ]}
    boss = people.look("The Boss")
    # He is shot in the head: the ragdoll wears the dead face under his helmet.
    s["circleHeadHelmet"] = {"base": "MovieClip", "elements": [
        {"symbol": "circleHead", "scaleX": 0.95, "scaleY": 0.95},
        {"art": [{"circle": [0, 0, MOTO_FINAL_HEAD_R], "fill": boss.person.skin}] +
                figures.head_parts(boss.person, MOTO_FINAL_HEAD_R, eyes="dead")},
    ]}
    # Joint points of the pose (pixels): neck, shoulder, elbow, hip, knee, ankle, toe.
    neck, shoulder, elbow, hand = (-2, -56), (-2, -50), (10, -40), (24, -30)
    hip, knee, ankle, toe = (-8, -22), (12, -20), (14, -2), (22, -2)
    side2 = lambda p: (p[0] + 3, p[1] + 1)
    rows = moto_final_rider_limbs(boss, neck, shoulder, elbow, hand, hip, knee, ankle, toe, side2)
    s.update(figures.dressed_limbs(MOTO_FINAL_LOOK, rows, boss.person))
    # His gloved fists close on the bar's grip: a forearm's body reaches past it, so its hand is
    # drawn where its axis crosses the grip, the arm drawn up to it.
    for body, _role, elbow_at, hand_at, width, colour in (row for row in rows if row[1] == "forearm"):
        length = math.dist(elbow_at, hand_at)
        grip, along = moto_final_grip(elbow_at, hand_at)
        s[MOTO_FINAL_LOOK + body] = figures.dressed_box(
            "boxDynX", length, width, colour, figures.gripping_forearm(length, width, colour, boss.person, grip, along))
    placed = {body: limb(body, a, b, width, MOTO_FINAL_LOOK + body) for body, _role, a, b, width, _c in rows}
    far = [placed[b] for b in ("footB2", "footT2", "foot2", "armB2", "armT2")]
    near = [placed[b] for b in ("footB1", "footT1", "foot1", "armB1", "armT1")]
    elements = [{"symbol": "moto1Lev19", "name": "motoB"}] + far + [placed["body"]] + [
        {"symbol": "circleHeadHelmet", "name": "head", "x": 0, "y": -66}] + near + [
        hinge("__id805_", neck), hinge("__id803_", shoulder), hinge("__id795_", elbow),
        hinge("__id804_", side2(shoulder)), hinge("__id796_", side2(elbow)), hinge("__id801_", hip),
        hinge("__id797_", knee), hinge("__id799_", ankle), hinge("__id802_", side2(hip)),
        hinge("__id798_", side2(knee)), hinge("__id800_", side2(ankle)),
    ]
    s["motoFinalBody"] = {"base": "MovieClip", "elements": elements}
    return s


def jaguar_xf():
    """The driverless side-view sports car: hull, two box wheels on sliding suspension, and
    art layers that follow them. Facing +x; the hull's origin at the symbol's origin."""
    s = {}
    body, shade, light = "#1f4e79", "#163a5a", "#5b9bd5"
    # The hull's own drawing is an invisible outline: the suspension joints find the hull as
    # the body under their clips; cJagLay draws the car.
    s["carJaguarXF"] = {"base": "MovieClip", "elements": [{"art": [
        {"polygon": [9.05, -31, 37.95, -28.55, 50.75, -7.75, 51.5, 19.25, 34.5, 24.5, -38.45, 22.25, -40.55, -7.6, -17.7, -27.7],
         "fill": {"color": "#000000", "alpha": 0}}]}]}
    s["carJaguarXFArt"] = {"base": "MovieClip", "elements": [{"art": [
        {"path": "M -40.5 -7.6 L -17.7 -27.7 Q -4 -31 9 -31 L 38 -28.5 L 50.7 -7.7 L 51.5 19.2 L 34.5 24.5 L -38.4 22.2 Z",
         "fill": body, "stroke": {"width": 1.5, "color": OUTLINE}},
        {"polygon": [-14, -24, 8, -27, 34, -25, 44, -9, -32, -9], "fill": "#a9d1f5", "stroke": {"width": 1, "color": OUTLINE}},
        {"rect": [4, -26, 3, 17], "fill": shade},
        {"rect": [-39, 10, 90, 10], "fill": shade},
        {"rect": [-36, -3, 84, 2], "fill": light},
        {"rect": [-40, -6, 4, 6], "fill": "#e74c3c"},
    ]}]}
    wheel = [{"circle": [0, 0, 14], "fill": "#222222", "stroke": {"width": 1.5, "color": OUTLINE}},
             {"circle": [0, 0, 7], "fill": "#bbbbbb"}, {"rect": [-1, -7, 2, 14], "fill": "#777777"}]
    s["carJaguarWheelLMC"] = {"base": "MovieClip", "elements": [{"art": wheel}]}
    s["carJaguarWheelRMC"] = {"base": "MovieClip", "elements": [{"art": wheel}]}
    beams = []
    for frame in range(1, 5):
        alpha = [0.9, 0.6, 0.9, 0.6][frame - 1]
        beams.append({"frame": frame, "elements": [{"art": [
            {"polygon": [50, 2, 130, -18, 130, 22], "fill": {"color": "#fff7c2", "alpha": alpha * 0.6}},
            {"circle": [49, 2, 4], "fill": {"color": "#fffbe0", "alpha": alpha}}]}]})
    s["carJaguarFarsMC"] = {"base": "MovieClip", "frames": 4, "layers": [{"name": "beam", "keyframes": beams}]}
    wheel1, wheel2 = (-24, 30), (36, 30)
    s["carJaguarXFScrollChild"] = {"base": "MovieClip", "elements": [
        {"symbol": "carJaguarXF", "name": "carJaguar"},
        {"symbol": "boxDyn", "name": "carJaguarWheel1", "x": wheel1[0], "y": wheel1[1]},
        {"symbol": "boxDyn", "name": "carJaguarWheel2", "x": wheel2[0], "y": wheel2[1]},
        {"symbol": "Joint1", "name": "__id778_", "x": wheel1[0], "y": 12},
        {"symbol": "Joint1", "name": "__id779_", "x": wheel2[0], "y": 12},
        {"symbol": "Joint1", "name": "jCarJaguarWheel1", "x": wheel1[0], "y": wheel1[1]},
        {"symbol": "Joint1", "name": "jCarJaguarWheel2", "x": wheel2[0], "y": wheel2[1]},
        {"symbol": "carJaguarXFArt", "name": "cJagLay"},
        {"symbol": "carJaguarWheelLMC", "name": "cJagWh1MC", "x": wheel1[0], "y": wheel1[1]},
        {"symbol": "carJaguarWheelRMC", "name": "cJagWh2MC", "x": wheel2[0], "y": wheel2[1]},
        {"symbol": "carJaguarFarsMC", "name": "cJagFarsMC"},
    ]}
    return s


def towing_car():
    """The town car seen from above with the captive tied behind it: car facing +x at the
    origin, the captive lying along -x, the rope from the car's tail to his shoulder."""
    s = {}
    s["cars4"] = {"base": "MovieClip", "elements": [{"symbol": "cars4Art", "scaleX": 1.08, "scaleY": 0.7}]}
    s["cars4Art"] = {"base": "MovieClip", "elements": [{"art": car_top_art("#7d3c98", "#5b2c6f", "#bb8fce")}]}
    # He is Sam Reeve, as the people table has him (his dossier photo too).
    sam = people.look("Sam Reeve")
    head_r = 8   # his head seen from above
    captive = sam.person
    skin, trousers = captive.skin, sam.legs

    def part(symbol, length, width, art, over=()):
        """A part of the captive lying on his back: its picture (`art`, then the elements `over`
        it) drawn along x about its centre over its collision box (boxDyn draws 20 x 20)."""
        box = {"symbol": "boxDyn", "scaleX": round(length / 20, 4), "scaleY": round(width / 20, 4)}
        s[symbol] = {"base": "MovieClip", "elements": [{"art": art}, *over, box]}

    # The torso with the head past its shoulders (+x): seen from above his head sits on the
    # shoulders' line, its centre just past it and its crown to the car, the face up to the sky.
    # Knocked dead he wears the dead face ("faceDead", shown by the level in place of "face").
    on_shoulders = {"x": 20 + head_r / 2, "rotation": 90}
    part("manBodyTDBody", 40, 18, above.chest(40, 18, sam, skin),
         [{"art": above.head(head_r, captive), "name": "face", **on_shoulders},
          {"art": above.head(head_r, captive, mouth=None, eyes="dead"), "name": "faceDead", "visible": False,
           **on_shoulders}])
    # Both arms raised over his head, the rope round his wrists: from the shoulders (under the
    # torso's end, which lies over the arm's) past the head.
    arms, fists = above.raised_arms(32, 5, 18, head_r, sam, skin, captive.hands or skin)
    part("manUpTDBody", 32, 8, arms, [{"name": "hand%d" % k, "art": fist} for k, fist in enumerate(fists, 1)])
    part("manFootUpTDBody", 26, 10, above.legs(26, 6.0, 5.5, trousers, into_hip=3))
    part("manFootBotTDBody", 26, 9, above.legs(26, 5.4, 4.8, trousers, into_hip=2),
         [{"name": "shoe%d" % k, "art": shoe} for k, shoe in enumerate(above.shoes(26, 5.4, sam.shoes), 1)])
    hand, shoulder, hip, knee, foot = -70, -96, -136, -162, -188
    s["carPlayerTopDopros"] = {"base": "MovieClip", "elements": [
        {"symbol": "manFootBotTDBody", "name": "footTMan", "x": (knee + foot) / 2, "y": 0},
        {"symbol": "manFootUpTDBody", "name": "footBMan", "x": (hip + knee) / 2, "y": 0},
        {"symbol": "manUpTDBody", "name": "armMan", "x": shoulder + 14, "y": 0},
        # The torso lies over the arm, so the rope's hinge, searching under its point past the
        # arm, meets the torso first.
        {"symbol": "manBodyTDBody", "name": "bodyMan", "x": (shoulder + hip) / 2, "y": 0},
        {"symbol": "cars4", "name": "carBody"},
        {"symbol": "carHeroWheelTop", "name": "left", "x": 18, "y": -15},
        {"symbol": "carHeroWheelTop", "name": "right", "x": 18, "y": 15},
        # Where the arm overlaps the torso: the rope's hinge finds the torso as its second body.
        {"symbol": "Joint1", "name": "jBodyTop", "x": shoulder - 1, "y": 0},
        {"symbol": "Joint1", "name": "jArmRope", "x": shoulder - 1, "y": 0},
        {"symbol": "Joint1", "name": "jBodyBot", "x": hip, "y": 0},
        {"symbol": "Joint1", "name": "jFootT", "x": knee, "y": 0},
        {"symbol": "Joint1", "name": "jArmRopeOnCar", "x": -28, "y": 0},
    ]}
    return s


@functools.cache
def _all_symbols():
    all_symbols = symbols()
    all_symbols.update(moto_final())
    all_symbols.update(jaguar_xf())
    all_symbols.update(towing_car())
    all_symbols.update(side_bmw.symbols())
    all_symbols.update(moto_show.symbols())
    all_symbols.update(bodies.symbols())
    return all_symbols


def vehicle_symbol(name):
    """One vehicle symbol as this file writes it (levels draw some vehicles in their own clips)."""
    return copy.deepcopy(_all_symbols()[name])


def generate(root):
    return {"content/objects/vehicles.json": {"symbols": copy.deepcopy(_all_symbols())}}
