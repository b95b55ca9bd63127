"""Writes Level 14's layout into content/levels/level14.json: a mountain road under a cliff.
Five rocks rest on a wooden plank that juts out of the cliff above the road; the car drives in
from the right and leaves on the left (its drive: the back and front layers, 209 frames). The
physical car (hull, two wheels on slides, the door on its hinge) waits hidden where the drive
passes in its crash window, under the car sensor into which rock 1 falls.
"""

import functools

from ..art.bodies import sized
from ..art.sniper_hud import gun_controls, wind_icon
from ..objects.vehicles import vehicle_symbol
from ..shared import INK, art, facts, place, still_layer

ROAD = 292                 # top of the road
DRIVE = facts('level14')   # the drive's length and its crash window, as the level uses them
DRIVE_FRAMES = DRIVE['driveEnd']
DRIVE_FROM, DRIVE_TO = 600, -70   # the car's x on the drive's first and last frames
CRASH_FRAME = (DRIVE['crashFrom'] + DRIVE['crashUntil'] - 1) // 2  # middle of the crash window
CAR_OFFSET_Y = -33         # the hull's origin above the road (its wheels reach the road)
WHEEL_DX, WHEEL_DY = 28, 20
PLANK = (166, 112, 140)    # the plank's centre x, top y and length


box = functools.partial(sized, 'boxStatic')  # a static body of w x h
sensor = sized


def drive_x(frame):
    return DRIVE_FROM + (DRIVE_TO - DRIVE_FROM) * (frame - 1) / (DRIVE_FRAMES - 1)


CRASH_X = round(drive_x(CRASH_FRAME), 1)
CAR_Y = ROAD + CAR_OFFSET_Y


def vehicle_art(name):
    symbol = vehicle_symbol(name)
    return symbol['elements'][0]['art']


def sky_and_mountains():
    prims = [{'rect': [-60, 0, 600, 320], 'fill': '#87b5d9'},
             {'rect': [-60, 150, 600, 170], 'fill': '#a9c9e0'},
             {'polygon': [-60, 230, 30, 120, 110, 190, 200, 90, 300, 200, 380, 130, 540, 240, 540, 320, -60, 320],
              'fill': '#6f8fa8'},
             {'polygon': [-60, 260, 60, 190, 150, 240, 250, 170, 350, 250, 540, 200, 540, 320, -60, 320],
              'fill': '#5d7a4e'}]
    for x, y in ((40, 250), (90, 240), (300, 245), (350, 238), (420, 232)):
        prims += [{'polygon': [x - 8, y + 14, x, y - 10, x + 8, y + 14], 'fill': '#2f4f2f'},
                  {'rect': [x - 1.5, y + 14, 3, 5], 'fill': '#5b3a1e'}]
    return prims


def cliff():
    """The cliff on the left, its overhang over the road, and the crash barrier."""
    return [{'polygon': [-60, 0, 120, 0, 132, 40, 118, 95, 108, 124, 70, 140, 40, 200, 20, ROAD - 10,
                         -60, ROAD - 10], 'fill': '#7b6a58', 'stroke': INK},
            {'polygon': [-60, 0, 60, 0, 70, 60, 40, 110, -60, 150], 'fill': '#8e7b67'},
            {'polygon': [30, 60, 60, 50, 50, 80], 'fill': '#6a5a4a'}]


def road():
    """The road, behind the bodies that rest on it (the car's wheels, the rocks) so none sinks
    into it: its kerb line, the asphalt from ROAD down and its lane line."""
    return [{'rect': [-60, ROAD, 600, 40], 'fill': '#3c3f45', 'stroke': INK},
            {'rect': [-60, ROAD + 14, 600, 2], 'fill': '#f2f2f2'},
            {'rect': [-60, ROAD - 3, 600, 3], 'fill': '#8d9299'}]


# Where the plank's halves come to rest in its clip (its origin on the plank's top centre): flat
# on the near lane of the road, a little askew, their undersides on the asphalt between ROAD and
# its lane line rather than standing stuck into it.
PLANK_LANDS = {'halfL': {'x': -12, 'y': ROAD - PLANK[1] + 2, 'rotation': -3},
               'halfR': {'x': 24, 'y': ROAD - PLANK[1] + 1, 'rotation': 4}}


def plank_symbol():
    cx, top, length = 0, 0, PLANK[2]
    half = length / 2
    wood = [{'rect': [-half / 1, top, half, 8], 'fill': '#a0692d', 'stroke': INK},
            {'rect': [-half + 2, top + 2, half - 4, 1.5], 'fill': '#c4894a'}]
    wood2 = [{'rect': [0, top, half, 8], 'fill': '#a0692d', 'stroke': INK},
             {'rect': [2, top + 2, half - 4, 1.5], 'fill': '#c4894a'}]
    left = art(*wood)
    right = art(*wood2)
    splinters = art({'polygon': [-3, 0, 3, 0, 0, -5], 'fill': '#d8a86a'},
                    {'polygon': [-2, 8, 4, 8, 1, 13], 'fill': '#d8a86a'})
    return {'frames': 50, 'layers': [
        {'name': 'left', 'keyframes': [
            {'frame': 1, 'elements': [dict(left, name='halfL')]},
            {'frame': 2, 'elements': [dict(left, name='halfL', tween=True)]},
            {'frame': 50, 'elements': [dict(left, name='halfL', **PLANK_LANDS['halfL'])]}]},
        {'name': 'right', 'keyframes': [
            {'frame': 1, 'elements': [dict(right, name='halfR')]},
            {'frame': 2, 'elements': [dict(right, name='halfR', tween=True)]},
            {'frame': 50, 'elements': [dict(right, name='halfR', **PLANK_LANDS['halfR'])]}]},
        {'name': 'splinters', 'keyframes': [
            {'frame': 1, 'elements': []},
            {'frame': 2, 'elements': [dict(splinters, name='sp', scaleX=0.5, scaleY=0.5, tween=True)]},
            {'frame': 14, 'elements': [dict(splinters, name='sp', scaleX=2.5, scaleY=2.5, y=20, alpha=0)]},
            {'frame': 15, 'elements': []}]}]}


def drive_symbol(front):
    """The car's drive: the back layer carries the hull, the front layer the wheels."""
    body = [dict(art(*vehicle_art('carSubaruImprezaBody')), name='hull')]
    wheel = art(*vehicle_art('wheelSubaru'))
    wheels = [dict(wheel, name='wheel1', x=-WHEEL_DX, y=WHEEL_DY), dict(wheel, name='wheel2', x=WHEEL_DX, y=WHEEL_DY)]
    part = wheels if front else body
    inner = {'elements': part}
    name = 'Tamsel2CS6_fla::carSubaruImprezaAnimFront_868' if front else 'Tamsel2CS6_fla::carSubaruImprezaAnim_114'
    car_part = name + 'Part'
    return {
        name: {'frames': DRIVE_FRAMES, 'layers': [{'name': 'car', 'keyframes': [
            {'frame': 1, 'elements': [place(car_part, 'car', DRIVE_FROM, CAR_Y, tween=True)]},
            {'frame': DRIVE_FRAMES, 'elements': [place(car_part, 'car', DRIVE_TO, CAR_Y)]}]}]},
        car_part: inner,
    }


def glass_symbol():
    shard = art({'polygon': [0, 0, 4, -2, 2, 4], 'fill': {'color': '#d6f0ff', 'alpha': 0.9}, 'stroke': '#5d8aa8'})
    frames = []
    for frame, spread, alpha in ((1, 0.2, 1), (8, 1.6, 0.9), (15, 2.4, 0)):
        frames.append({'frame': frame, 'elements': [
            dict(shard, name='s%d' % i, x=dx * spread * 10, y=dy * spread * 10 + (frame - 1) * 0.8, alpha=alpha,
                 **({'tween': True} if frame < 15 else {}))
            for i, (dx, dy) in enumerate(((-1, -0.5), (0.6, -1), (1, 0.3), (-0.4, 0.8), (0.2, -0.2)))]})
    return {'frames': 15, 'layers': [{'name': 'glass', 'keyframes': frames}]}


def smoke_symbol():
    puff = art({'circle': [0, 0, 8], 'fill': {'color': '#b8a992', 'alpha': 0.8}},
               {'circle': [-7, 3, 6], 'fill': {'color': '#a89a84', 'alpha': 0.8}},
               {'circle': [7, 3, 6], 'fill': {'color': '#c6b8a2', 'alpha': 0.8}})
    return {'frames': 13, 'layers': [{'name': 'dust', 'keyframes': [
        {'frame': 1, 'elements': [dict(puff, name='puff', scaleX=0.3, scaleY=0.3, tween=True)]},
        {'frame': 13, 'elements': [dict(puff, name='puff', scaleX=2.2, scaleY=1.6, y=-10, alpha=0)]}]}]}


def rock_symbol(points):
    return {'base': 'MovieClip', 'elements': [art(
        {'polygon': points, 'fill': '#7f8c8d', 'stroke': {'width': 1.2, 'color': '#1b1b1f'}},
        {'polygon': [round(p * 0.55 - 1, 2) for p in points], 'fill': '#95a5a6'})]}


def door_symbol():
    """The car's front door, hinged at its front (left) edge on the joint at x -16: the body's own
    paint and seam colour, so it reads as the body's door panel, with its two hinges on that edge."""
    return {'base': 'MovieClip', 'elements': [
        art({'polygon': [-16, -12, 14, -12, 16, 10, -16, 10], 'fill': '#2e86c1', 'stroke': {'width': 1, 'color': '#1f618d'}},
            {'polygon': [-13, -10, 10, -10, 12, -2, -13, -2], 'fill': '#aed6f1'},
            {'rect': [6, 1, 6, 2], 'fill': '#1b1b1f'},
            *[{'roundRect': [-18, y, 4, 4, 1.5], 'fill': '#3a3f44', 'stroke': INK} for y in (-9, 3)]),
        place('boxDyn', 'doorBox', 0, -1, scaleX=1.6, scaleY=1.1)]}


def level14():
    px, ptop, plen = PLANK
    wheel1 = (CRASH_X - WHEEL_DX, CAR_Y + WHEEL_DY)
    wheel2 = (CRASH_X + WHEEL_DX, CAR_Y + WHEEL_DY)
    rocks_y = ptop
    symbols = {
        'Level14': {'base': 'MovieClip', 'layers': [
            still_layer('far', [art(*sky_and_mountains(), *road())]),
            still_layer('drive', [
                place('Tamsel2CS6_fla::carSubaruImprezaAnim_114', 'animCar')]),
            still_layer('Physics', [
                sensor('boxSens1', 'carSens', CRASH_X, CAR_Y - 4, 60, 56),
                sensor('boxSens2', 'smoke1Sens', CRASH_X, ROAD - 5, 40, 10),
                sensor('boxSens3', 'smoke2Sens', CRASH_X + 70, ROAD - 5, 60, 10),
                box('ground1', 240, ROAD + 10, 800, 20),
                place('stone1', 'stone1B', CRASH_X + 2, rocks_y - 25.5),
                place('stone2', 'stone2B', px + 58, rocks_y - 19.2),
                place('stone5', 'stone5B', px - 26, rocks_y - 16.6),
                # The cliff: its face, the overhang the plank is wedged into, and its foot.
                box('__id355_', 10, 150, 100, 280),
                box('__id356_', 80, 60, 90, 100, 12),
                box('__id357_', 90, 124, 36, 24),
                box('__id358_', 20, ROAD - 30, 60, 40),
                # The road's bed in pieces, the car's driving surface.
                box('__id359_', 60, ROAD + 30, 200, 20),
                box('__id360_', 260, ROAD + 30, 200, 20),
                box('__id361_', 460, ROAD + 30, 200, 20),
                box('__id362_', -90, ROAD + 10, 100, 20),
                box('__id363_', 570, ROAD + 10, 100, 20),
                # A boulder on the right, the barrier posts.
                box('__id364_', 520, ROAD - 20, 40, 40),
                box('__id365_', 240, ROAD + 50, 800, 20),
                box('__id366_', 240, ROAD + 70, 800, 20),
                box('boardForShoot', px, ptop + 4, plen, 8),
                place('wheelSubaru', 'wheelSubaru1B', *wheel1),
                place('wheelSubaru', 'wheelSubaru2B', *wheel2),
                place('carSubaruImprezaBody', 'carSubaru', CRASH_X, CAR_Y),
                place('Joint1', 'jCarJaguarWheel1', *wheel1),
                place('Joint1', 'jCarJaguarWheel2', *wheel2),
                place('Joint1', '__id367_', wheel1[0], wheel1[1] - 14),
                place('Joint1', '__id368_', wheel2[0], wheel2[1] - 14),
                place('stone3', 'stone3B', px - 54, rocks_y - 14.1),
                place('stone4', 'stone4B', 24, ROAD - 59.5),
                place('doorDMCMirror', 'dmcDoorBodyTwo', CRASH_X - 2, CAR_Y - 2),
                place('Joint1', '__id369_', CRASH_X - 18, CAR_Y - 2)]),
            still_layer('near', [art(*cliff())]),
            still_layer('plank', [
                place('Tamsel2CS6_fla::plankBrokeAnim_126', 'plankBrokeAnimMC', px, ptop)]),
            still_layer('driveFront', [
                place('Tamsel2CS6_fla::carSubaruImprezaAnimFront_868', 'animCarFront')]),
            still_layer('effects', [
                place('Tamsel2CS6_fla::glassBrokenL14_127', 'glassBroken', CRASH_X - 10, CAR_Y - 14),
                place('Tamsel2CS6_fla::sparksAnMC_31', 'sparkL14', CRASH_X, CAR_Y - 20),
                place('Tamsel2CS6_fla::smokeStone_113', 'smoke1', CRASH_X, ROAD - 8),
                place('Tamsel2CS6_fla::smokeStone_113', 'smoke2', CRASH_X + 70, ROAD - 8),
                place('censMC', 'censMC', CRASH_X, CAR_Y)]),
            still_layer('controls', [
                place('aimInfoAnimMC', 'aimInfoAnimL14', px + 40, ptop - 40),
                place('WindIconL14', 'windIc', 392, 24),
                place('shootButton', 'killButOld', 200, 30, visible=False),
                *gun_controls(),
                place('aimMCAnim', 'aimL14', 300, 160)]),
        ]},
        'Tamsel2CS6_fla::plankBrokeAnim_126': plank_symbol(),
        'Tamsel2CS6_fla::glassBrokenL14_127': glass_symbol(),
        'Tamsel2CS6_fla::smokeStone_113': smoke_symbol(),
        'stone3': rock_symbol([-0.95, 13.65, -10.65, 6.2, -7.3, -7.45, 7.45, -12.1, 10.95, 6.3]),
        'stone4': rock_symbol([1.1, -9.25, 9.3, -1.75, 6.75, 8.3, -7.55, 9.35, -8.5, 1.7]),
        'stone5': rock_symbol([-0.4, 16.15, -14.15, 2.7, -8.95, -9.7, 7, -15.15, 12.2, 1.85]),
        'doorDMCMirror': door_symbol(),
        'WindIconL14': wind_icon(facts('wind')['level14']),
    }
    symbols.update(drive_symbol(False))
    symbols.update(drive_symbol(True))
    return symbols


def generate(root):
    return {'content/levels/level14.json': {'symbols': level14()}}
