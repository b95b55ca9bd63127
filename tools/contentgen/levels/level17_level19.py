"""Writes the layouts of levels 17 and 19 into content/levels/level17.json and level19.json.

Level 17: a car transporter at a roadside stop, its top deck lowered as a ramp with a car held
by a chock; a red minivan with its door open; its owner lies on his back before it, his head at its front
wheel under the front bumper.
Level 19: a street at dusk; a rider leaves a gate in the middle of the scene and rides right;
a bird crosses the sky.
"""

import dataclasses
import math

from ..art import figures, people
from ..art.sniper_hud import blood_splash, gun_controls
from ..objects.vehicle_bodies import MOTO_GRIP, MOTO_PEG, level19_build
from ..objects.vehicle_bodies import open_door_art
from ..objects.vehicles import moto_final_bike_art
from ..shared import FAILURE_CAPTION_AT, INK, art, facts, failure_caption, place, still_layer

GROUND = 262

# The ramp of the transporter: a static box turned 20 degrees, down to the right.
RAMP_CENTRE, RAMP_LENGTH, RAMP_THICKNESS, RAMP_ANGLE = (142.2, 149.3), 240.0, 10.0, 20.0
CAR_ALONG = 50.0           # the car's centre along the ramp from its centre: its front wheel at the end
WHEEL_X, WHEEL_Y, WHEEL_R = 47.0, 19.0, 14.0
MINIVAN = (380.0, 230.0)   # the minivan rig; its wheels stand on the ground
DOOR = (-97.0, -4.0)       # the open door's centre in the minivan rig (frame 32 of its picture)
DOOR_CLOSED = (-62.0, -4.0)
HINGE = (-77.0, -4.0)


def on_ramp(along, height):
    """A point `along` the ramp from its centre, `height` above its top surface."""
    a = math.radians(RAMP_ANGLE)
    d = (math.cos(a), math.sin(a))
    n = (math.sin(a), -math.cos(a))
    h = RAMP_THICKNESS / 2 + height
    return (round(RAMP_CENTRE[0] + d[0] * along + n[0] * h, 2), round(RAMP_CENTRE[1] + d[1] * along + n[1] * h, 2))


def box(symbol, name, x, y, width, height, rotation=0, **extra):
    return place(symbol, name, x, y, scaleX=width / 20, scaleY=height / 20, rotation=rotation, **extra)


def controls(scope, holder, extra):
    return [place('aimInfoAnimMC', holder, 300, 200)] + extra + [
        *gun_controls(),
        place('aimMCAnim', scope, 150, 150)]


# --- level 17 ---

def roadside():
    prims = [{'rect': [-60, 0, 600, 320], 'fill': '#8fc6e8'},
             {'rect': [-60, 150, 600, 120], 'fill': '#b7d9a8'},
             {'circle': [70, 40, 18], 'fill': '#fff6c8'}]
    for i, x in enumerate(range(-40, 540, 70)):
        h = 40 + (i * 29) % 45
        prims.append({'ellipse': [x, 170 - h, 80, h + 30], 'fill': '#6f9e5a' if i % 2 else '#5e8a4b'})
    prims.append({'rect': [-60, GROUND, 600, 60], 'fill': '#5d5d66', 'stroke': INK})
    for x in range(-40, 520, 60):
        prims.append({'rect': [x, GROUND + 22, 30, 4], 'fill': '#e8e3c9'})
    return prims


CAB_PAINT, CAB_SHADE = '#d9822b', '#a85f1c'


def transporter_cab():
    """The transporter's cab seen from the side, facing left: its body on the cab's box (x 2 ..
    58, the picture's left edge 2 px before its nose, so the nose is drawn inside the box), the
    bumper, the grille and the head lamp on the nose, the door with its window, seam and handle,
    the wing mirror, the marker lamps on the roof and the exhaust stack behind the cab."""
    seam = {'width': 0.8, 'color': CAB_SHADE}
    return [
        {'rect': [60, 150, 5, 88], 'fill': '#6c7079', 'stroke': INK},                       # the exhaust stack
        {'roundRect': [59, 146, 7, 6, 2], 'fill': '#3b3b44', 'stroke': INK},
        {'roundRect': [2, 168, 58, 74, 8], 'fill': CAB_PAINT, 'stroke': INK},
        {'rect': [3, 226, 56, 4], 'fill': CAB_SHADE},                                        # the skirt's line
        {'polygon': [13, 176, 48, 176, 52, 204, 13, 204], 'fill': '#bfe3f5', 'stroke': INK},  # the door window
        {'path': 'M 17 180 L 28 180', 'stroke': {'width': 0.8, 'color': '#ffffff'}},
        {'path': 'M 10 172 L 54 172 L 56 234 L 10 234 Z', 'stroke': seam},                   # the door's seam
        {'roundRect': [42, 210, 8, 2.4, 1], 'fill': '#d5d8dc', 'stroke': {'width': 0.5, 'color': INK}},
        {'rect': [3, 180, 4, 40], 'fill': '#8a8f98', 'stroke': INK},                         # the grille, edge-on
        *[{'path': 'M 3.6 %g L 6.4 %g' % (y, y), 'stroke': {'width': 0.8, 'color': '#3b3b44'}}
          for y in range(184, 218, 5)],
        {'roundRect': [3, 221, 5, 5, 1.5], 'fill': '#fff3b0', 'stroke': INK},                # the head lamp
        {'roundRect': [2.5, 230, 8, 9, 2], 'fill': '#3b3b44', 'stroke': INK},                # the bumper
        {'rect': [8, 184, 2, 14], 'fill': '#3b3b44'},                                        # the mirror's arm
        {'roundRect': [5, 186, 4, 10, 1.5], 'fill': '#3b3b44', 'stroke': INK},               # the mirror
        *[{'roundRect': [x, 165, 5, 3, 1], 'fill': '#f5a623', 'stroke': {'width': 0.5, 'color': INK}}
          for x in (16, 28, 40)],                                                            # the marker lamps
    ]


def transporter():
    """Three static boxes (the ramp, the chassis, the cab) under the transporter's artwork."""
    a = RAMP_ANGLE
    cab = transporter_cab() + [
           {'rect': [25, 236, 160, 14], 'fill': '#3b3b44', 'stroke': INK},
           {'rect': [176, 170, 8, 68], 'fill': '#6c7079', 'stroke': INK},
           {'rect': [96, 140, 8, 98], 'fill': '#6c7079', 'stroke': INK}]
    wheels = []
    for x in (32, 110, 150):
        wheels += [{'circle': [x, 250, 12], 'fill': '#1b1b1f'}, {'circle': [x, 250, 5], 'fill': '#9aa0a6'}]
    deck = {'symbol': 'transporterDeckArt', 'x': RAMP_CENTRE[0], 'y': RAMP_CENTRE[1], 'rotation': a}
    return {'elements': [
        art(*cab), deck, art(*wheels),
        box('BoxCar', '__id970_', RAMP_CENTRE[0], RAMP_CENTRE[1], RAMP_LENGTH, RAMP_THICKNESS, a),
        box('BoxCar', '__id971_', 100, 244, 150, 16),
        box('BoxCar', '__id972_', 30, 205, 56, 70)]}


def transporter_deck():
    half = RAMP_LENGTH / 2
    prims = [{'rect': [-half, -RAMP_THICKNESS / 2, RAMP_LENGTH, RAMP_THICKNESS], 'fill': '#9ea3ab', 'stroke': INK}]
    for x in range(int(-half) + 10, int(half), 24):
        prims.append({'rect': [x, -RAMP_THICKNESS / 2 + 2, 10, 2], 'fill': '#70757d'})
    return {'elements': [art(*prims)]}


def transported_car():
    return {'elements': [
        place('carOnAvtovoz', 'carOnAvtov'),
        place('carOnAvtovozWheel', 'carOnAvtovWheel1', WHEEL_X, WHEEL_Y),
        place('Joint1', 'jCarOnAvtovWheel1', WHEEL_X, WHEEL_Y),
        place('carOnAvtovozWheel', 'carOnAvtovWheel2', -WHEEL_X, WHEEL_Y),
        place('Joint1', 'jCarOnAvtovWheel2', -WHEEL_X, WHEEL_Y)]}


def door_picture():
    door = art({'roundRect': [-20, -18, 40, 36, 3], 'fill': '#a93226', 'stroke': {'color': INK, 'width': 1.2}},
               {'polygon': [-16, -15, 16, -15, 16, -2, -16, -2], 'fill': '#aed6f1'},
               {'rect': [-15, 4, 7, 2], 'fill': INK})
    closed = dict(door, name='door', x=DOOR_CLOSED[0], y=DOOR_CLOSED[1])

    def swung(opened):
        """The door swung out towards the viewer on its hinges at the body's edge (HINGE): its
        hinged edge stays there, the free edge comes round as it opens (`opened` 0..1)."""
        width = 0.2 + 0.8 * opened
        return dict(art(*open_door_art()), name='doorSwung', x=round(HINGE[0] - 20 * width, 2), y=DOOR[1],
                    scaleX=round(width, 2))
    return {'frames': 43, 'layers': [{'name': 'door', 'keyframes': [
        {'frame': 1, 'elements': [closed]},
        {'frame': 2, 'elements': [dict(swung(0), tween=True)]},
        {'frame': 32, 'elements': [dict(swung(1), tween=True)]},
        {'frame': 42, 'elements': [swung(0)]},
        {'frame': 43, 'elements': [closed]}]}]}


def minivan():
    # The shade under the van, from its front bumper to its rear and from its sills to the road,
    # behind its owner's head at the front wheel.
    under = art({'polygon': [-92, 14, 81, 14, 86, GROUND - MINIVAN[1], -97, GROUND - MINIVAN[1]],
                 'fill': {'color': '#141418', 'alpha': 0.55}})
    return {'elements': [
        under,
        place('carChryslerVoyag', 'carChrysler'),
        place('carChryslerVoyagWheel', 'carChryslerWheel1', -58, 17),
        place('carChryslerVoyagWheel', 'carChryslerWheel2', 52, 17),
        place('Joint1', 'jCarChryslerWheel1', -58, 17),
        place('Joint1', 'jCarChryslerWheel2', 52, 17),
        place('carChryslerVoyagDoor', 'carChryslerDoor', DOOR[0], DOOR[1]),
        place('Joint1', '__id973_', HINGE[0], HINGE[1]),
        place('Tamsel2CS6_fla::chryslerDoorAnimMC_33', 'chryslerDoorMC')]}


def chock():
    """The transporter's chock in front of the car: the wall that the decisive shot hits. Played, it
    tips off the end of the ramp in frames 2 to 6, drops to the road and is gone as it lands there
    (frame 12, its stop frame, CHOCK_FRAMES): nothing of it stays up where the freed car stood. From
    frame 2 it holds the burst of paint chips (autovosParticleAnim_35), which plays once and rests
    on its frame 38."""
    panel = [{'rect': [-7, -17, 14, 34], 'fill': '#c0392b', 'stroke': INK},
             {'rect': [-7, -9, 14, 6], 'fill': '#f4f4f4'}, {'rect': [-7, 5, 14, 6], 'fill': '#f4f4f4'}]
    down = dict(art(*panel), name='panel')
    # The road under the ramp's end in the chock's own frame (it stands turned with the ramp).
    wall = chock_on_ramp()
    a = math.radians(RAMP_ANGLE)
    dx, dy = CHOCK_LANDS_AT[0] - wall[0], CHOCK_LANDS_AT[1] - wall[1]
    road = (round(dx * math.cos(a) + dy * math.sin(a), 2), round(-dx * math.sin(a) + dy * math.cos(a), 2))
    return {'frames': CHOCK_FRAMES, 'layers': [
        {'name': 'panel', 'keyframes': [
            {'frame': 1, 'elements': [down]},
            {'frame': 2, 'elements': [dict(down, tween=True)]},
            {'frame': 6, 'elements': [dict(down, x=6, y=12, rotation=80, tween=True)]},
            {'frame': 12, 'elements': [dict(down, x=road[0], y=road[1], rotation=150, alpha=0)]}]},
        {'name': 'chips', 'keyframes': [
            {'frame': 1, 'elements': []},
            {'frame': 2, 'elements': [place('Tamsel2CS6_fla::autovosParticleAnim_35', 'chips', 0, 0)]}]}]}


def chock_chips():
    """Chips of paint flying off the chock, frames 1 to 38; the clip rests on 38."""
    layers = []
    for i, (dx, dy) in enumerate([(-26, -30), (-8, -40), (14, -34), (30, -12), (-34, -6), (22, -44)]):
        chip = dict(art({'rect': [-2, -1.5, 4, 3], 'fill': '#c0392b' if i % 2 else '#f4f4f4'}), name='chip%d' % i)
        layers.append({'name': 'chip%d' % i, 'keyframes': [
            {'frame': 1, 'elements': [dict(chip, tween=True)]},
            {'frame': 37, 'elements': [dict(chip, x=dx, y=dy + 30, rotation=270, alpha=0)]}]})
    return {'frames': 38, 'layers': layers}


# The chock's timeline in frames: the tip-over and the drop; the clip stops on its last frame.
CHOCK_FRAMES = 12
# Where on the level the chock's drop ends: on the road, just past the ramp's end.
CHOCK_LANDS_AT = (272.0, GROUND - 8)


def chock_on_ramp():
    """The chock's place on the ramp: in front of the car's front wheel."""
    return on_ramp(CAR_ALONG + WHEEL_X + WHEEL_R + 5, 17)


def level17():
    car = on_ramp(CAR_ALONG, WHEEL_Y + WHEEL_R + 1)
    barrier = on_ramp(CAR_ALONG + WHEEL_X + WHEEL_R + 5, 12)
    wall = chock_on_ramp()
    head = (301, 253)
    hidden = dict(visible=False)
    return {
        'failureTextL17': failure_caption('He saw you and got away.'),
        'Level17': {'base': 'MovieClip', 'layers': [
            still_layer('far', [art(*roadside())]),
            still_layer('PhysObj', [
                box('boxStatic', '__id974_', 240, GROUND + 16, 600, 32),
                place('Tamsel2CS6_fla::carAvtovoz_910', '__id975_'),
                box('BoxCar', 'barrierForShoot', barrier[0], barrier[1], 8, 24, RAMP_ANGLE),
                place('Tamsel2CS6_fla::carChryslerVoyagScrollChild_914', 'carChryslerVoyagMC', *MINIVAN),
                place('Tamsel2CS6_fla::miss17MainMC_906', 'animMan'),
                place('Tamsel2CS6_fla::carOnAvtovozScrollChild_911', 'carOnAvtovoz', car[0], car[1],
                      rotation=RAMP_ANGLE)]),
            still_layer('effects', [
                place('Tamsel2CS6_fla::autovosWallLev17', 'autovosWallMC', wall[0], wall[1], rotation=RAMP_ANGLE),
                place('Tamsel2CS6_fla::sparksAnMC_31', 'sparkL17MC', wall[0], wall[1]),
                place('headAreaLev17', 'headArea1', *head),
                place('censMC', 'censMC', *head)]),
            still_layer('controls', controls('aimL17', 'aimInfoAnimL17', [
                place('tutTalkingL17', 'tutTalkingMC', 10, 8),
                place('StoryButton', 'runBut', 60, 120, **hidden)])),
            # Over the scope and every control: the failure text shows with the result screen.
            still_layer('failure', [place('failureTextL17', 'txtL17', *FAILURE_CAPTION_AT)]),
        ]},
        'Tamsel2CS6_fla::carAvtovoz_910': transporter(),
        'transporterDeckArt': transporter_deck(),
        'Tamsel2CS6_fla::carOnAvtovozScrollChild_911': transported_car(),
        'Tamsel2CS6_fla::carChryslerVoyagScrollChild_914': minivan(),
        'Tamsel2CS6_fla::chryslerDoorAnimMC_33': door_picture(),
        'Tamsel2CS6_fla::autovosWallLev17': chock(),
        'Tamsel2CS6_fla::autovosParticleAnim_35': chock_chips(),
        'headAreaLev17': {'base': 'Sprite', 'elements': [art({'circle': [0, 0, 10], 'fill': {'color': '#ff0000', 'alpha': 0.3}})]},
    }


# --- level 19 ---

ROAD = 279
RIDE = tuple(facts('level19')['ride'])  # "animMan" on the level
RIDER_Y = 90             # "mainAnim" in "animMan": the bike's wheels touch the road
RIDE_FRAMES, RIDE_FROM, RIDE_TO = facts('level19')['rideEnd'], 0.0, 330.0
HEAD = (0, -66)          # the rider's head in his drawing, as in the physical rider
BOSS_BIKE = moto_final_bike_art()


def street():
    prims = [{'rect': [-60, 0, 600, 320], 'fill': '#f0a868'},
             {'rect': [-60, 120, 600, 200], 'fill': '#d98a5a'},
             {'circle': [400, 70, 22], 'fill': '#ffe3a3'}]
    for i, x in enumerate(range(-60, 540, 58)):
        h = 90 + (i * 41) % 70
        prims.append({'rect': [x, ROAD - 10 - h, 54, h], 'fill': '#7a4e3a' if i % 2 else '#8c5a43', 'stroke': INK})
        for wy in range(ROAD - h, ROAD - 30, 20):
            prims.append({'rect': [x + 10, wy, 10, 12], 'fill': '#ffd27a'})
            prims.append({'rect': [x + 32, wy, 10, 12], 'fill': '#3a2a22'})
    prims.append({'rect': [-60, ROAD, 600, 50], 'fill': '#4a4a52', 'stroke': INK})
    prims.append({'rect': [-60, ROAD - 10, 600, 10], 'fill': '#9a9aa2', 'stroke': INK})
    return prims


def house_front():
    """The gate house in the middle: its front stands before the rider as he leaves the gate."""
    return {'base': 'Sprite', 'elements': [art(
        {'rect': [176, 150, 124, ROAD - 150], 'fill': '#5b3b2e', 'stroke': INK},
        {'polygon': [166, 150, 238, 108, 310, 150], 'fill': '#3d2a22', 'stroke': INK},
        {'rect': [192, 170, 22, 24], 'fill': '#ffd27a', 'stroke': INK},
        {'rect': [262, 170, 22, 24], 'fill': '#ffd27a', 'stroke': INK},
        {'rect': [222, 214, 32, ROAD - 214], 'fill': '#2b1d17', 'stroke': INK})]}


BOSS = people.look('The Boss')    # his helmet, leather jacket and gloves, as in his dossier photo
# Where the rider sits, holds the bar and rests his boot: on the bike's seat, its grip and its peg.
SEAT = (-6, -18)
GRIP, PEG = level19_build(*MOTO_GRIP), level19_build(*MOTO_PEG)


def far_grip(grip):
    """The far fist on the bar's other grip: seen from the side it lies on the near grip's line,
    a little further forward along it, so it shows past the near fist rather than hidden behind it."""
    return (grip[0] + 2.5, grip[1] - 0.2)


# His shoulders sit low under his short neck, so his arms leave the torso below his beard.
RIDER_SHOULDER_DROP = 7.0


def riding_pose():
    """The rider seen from the side, drawn by the figure kit: sat on the seat, leaning to the bar,
    the elbows and knees bent, the gloved fists closed on the handlebar's grip and the boots on
    the peg; his head (a helmet with its visor) where the physical rider's is. Gives the posed
    figure, its build and the shift that puts it on the bike."""
    build = dataclasses.replace(figures.Build().scaled(9 / 11), shoulder=1.5, hip_side=1, torso=17)
    hx, hy = HEAD[0] - SEAT[0], HEAD[1] - SEAT[1]
    lean = math.degrees(math.atan2(hx, -hy))
    # The figure is placed so that his head is the physical rider's: reach for the grip and the peg
    # from where they lie in his own frame.
    head = figures.posed(BOSS.person, BOSS.top, BOSS.legs, build=build, at=SEAT, lean=lean).points['head']
    dx, dy = HEAD[0] - head[0], HEAD[1] - head[1]
    grip, peg = (GRIP[0] - dx, GRIP[1] - dy), (PEG[0] - dx, PEG[1] - dy)
    body = figures.posed(BOSS.person, BOSS.top, BOSS.legs, build=build, at=SEAT, lean=lean,
                         hands=(far_grip(grip), (grip[0] - 1, grip[1] + 1)), elbows=(-1, -1), grips=(75, 75),
                         feet=(peg, (peg[0] + 1, peg[1])), knees=(1, 1), toes=(1, 1),
                         far=('armL', 'legL'), shoes=BOSS.shoes, head_turn=0, shoulder_drop=RIDER_SHOULDER_DROP)
    return body, build, (dx, dy)


def riding_figure():
    body, _, (dx, dy) = riding_pose()
    return figures.shifted(body.prims, dx, dy)


def rider_drawing():
    """The drawn rider on his bike, laid out as the physical rider that replaces him."""
    # The bike as the physical one draws it (objects/vehicles moto1Lev19): wheels on its fork and
    # swingarm, the engine, the tank, the seat, the lamps and the bar the rider's fists close on.
    bike = BOSS_BIKE
    rider = riding_figure()
    return {'elements': [art(*bike), art(*rider),
                         place('headAreaLev19', 'headArea', HEAD[0], HEAD[1])]}


def ride():
    """The crossing: the rider leaves the gate (x 0) and rides right out of the scene."""
    rider = place('riderLev19', 'mainAnim', RIDE_FROM, RIDER_Y)
    return {'frames': RIDE_FRAMES, 'layers': [{'name': 'rider', 'keyframes': [
        {'frame': 1, 'elements': [dict(rider, tween=True)]},
        {'frame': RIDE_FRAMES, 'elements': [dict(rider, x=RIDE_TO)]}]}]}


def bird_shape(wings_up):
    y = -7 if wings_up else 5
    return art({'ellipse': [-6, -3, 12, 6], 'fill': '#2b2b33'},
               {'polygon': [-2, 0, -9, y, 1, -1], 'fill': '#2b2b33'},
               {'polygon': [1, 0, 8, y, 3, -1], 'fill': '#2b2b33'})


def bird_flight():
    keys = []
    for frame in range(1, 173, 6):
        x = -20 + (frame - 1) * 520 / 171
        y = 70 + 18 * math.sin(frame / 14)
        bird = dict(bird_shape(frame % 12 < 6), name='bird', x=round(x, 1), y=round(y, 1))
        if frame < 169:
            bird['tween'] = True
        keys.append({'frame': frame, 'elements': [bird]})
    keys.append({'frame': 172, 'elements': [dict(bird_shape(True), name='bird', x=500, y=70)]})
    return {'frames': 172, 'layers': [{'name': 'bird', 'keyframes': keys}]}


def bird_fall():
    falling = bird_shape(False)
    return {'frames': 16, 'layers': [{'name': 'bird', 'keyframes': [
        {'frame': 1, 'elements': [dict(falling, name='bird', tween=True)]},
        {'frame': 16, 'elements': [dict(falling, name='bird', y=150, rotation=160, alpha=0.3)]}]}]}


def smoke():
    puff = art({'circle': [0, 0, 8], 'fill': {'color': '#dddddd', 'alpha': 0.7}},
               {'circle': [9, -4, 6], 'fill': {'color': '#cccccc', 'alpha': 0.6}})
    return {'frames': 25, 'layers': [{'name': 'puff', 'keyframes': [
        {'frame': 1, 'elements': [dict(puff, name='puff', scaleX=0.3, scaleY=0.3, tween=True)]},
        {'frame': 25, 'elements': [dict(puff, name='puff', x=-30, y=-20, scaleX=2, scaleY=2, alpha=0)]}]}]}


def level19():
    origin = (RIDE[0] + RIDE_FROM, RIDE[1] + RIDER_Y)
    return {
        'failureTextL19': failure_caption('He got away.'),
        'Level19': {'base': 'MovieClip', 'layers': [
            still_layer('far', [art(*street())]),
            still_layer('PhysObj', [
                box('boxStatic', '__id976_', 520, ROAD - 30, 40, 60),
                box('boxStatic', '__id977_', 560, ROAD - 60, 20, 120),
                box('boxStatic', '__id978_', 240, ROAD + 15, 640, 30),
                box('boxStatic', '__id979_', 240, ROAD + 10, 640, 20)]),
            still_layer('ride', [
                place('Tamsel2CS6_fla::smokeLev19_137', 'smokeAnim', origin[0] - 40, origin[1] + 10),
                place('Tamsel2CS6_fla::mainAnimLev19_138', 'animMan', *RIDE),
                place('Tamsel2CS6_fla::bloodLev19_139', 'bloodL19MC', origin[0], origin[1] + HEAD[1]),
                place('backHouseFrontLev19', 'backHouseFrontR'),
                place('Tamsel2CS6_fla::birdAnimation2_140', 'birdAnim'),
                place('Tamsel2CS6_fla::birdDieAnimation_141', 'birdDieAnim', 240, 70),
                place('censMC', 'censMC', origin[0], origin[1] + HEAD[1])]),
            still_layer('controls', controls('aimL19', 'aimInfoAnimL19', [
                place('WindIcon10', 'windIc', 392, 24),
                place('StoryButton', 'shootBut', 60, 120, visible=False)])),
            # Over the scope and every control: the failure text shows with the result screen.
            still_layer('failure', [place('failureTextL19', 'txtL19', *FAILURE_CAPTION_AT)]),
        ]},
        'Tamsel2CS6_fla::mainAnimLev19_138': ride(),
        'riderLev19': rider_drawing(),
        'headAreaLev19': {'base': 'Sprite', 'elements': [art({'circle': [0, 0, 11], 'fill': {'color': '#ff0000', 'alpha': 0.3}})]},
        'backHouseFrontLev19': house_front(),
        'Tamsel2CS6_fla::birdAnimation2_140': bird_flight(),
        'Tamsel2CS6_fla::birdDieAnimation_141': bird_fall(),
        'Tamsel2CS6_fla::smokeLev19_137': smoke(),
        'Tamsel2CS6_fla::bloodLev19_139': blood_splash(20),
    }


def generate(root):
    if facts('wind')['level19'] != facts('wind')['level5']:
        raise ValueError("level 19 shows level 5's wind icon (WindIcon10): their winds must be the same")
    return {'content/levels/level17.json': {'symbols': level17()},
            'content/levels/level19.json': {'symbols': level19()}}
