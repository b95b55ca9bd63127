"""Writes content/levels/level16.json: the billboard mission's scene and clips.

A billboard stands on one leg at the left; the smoking man (the rig miss16Main1MC_900 from
tools/rigs/) waits between it and a parked red sports car with a second man at the wheel.
The physical scene: the leg and the board hinged on it, two sensors (over the smoking man and
left of the leg), the car's static base with a roof of eight pieces ("rect0" .. "rect7") on
hinges, welds and springs, and three static boxes. Body clips take their size from their art:
the primitives draw 20 x 20, so placements scale them.
"""

import math

from ..art import figures
from ..art.sniper_hud import gun_controls
from ..objects.vehicle_bodies import moto_wheel
from ..shared import FAILURE_CAPTION_AT, INK, art, facts, place, still_layer

UNIT = 20.0
GROUND = 290

LEG_X, LEG_TOP, LEG_W = 150, 130, 14
BOARD_X, BOARD_Y, BOARD_W, BOARD_H = 205, 95, 220, 80
HINGE = (150, 132)          # inside the board's box and the leg's top
MAN1 = (235, GROUND)        # the rig's origin: between his feet
CAR_BASE = (380, 266, 170, 28)  # centre x, centre y, width, height
ROOF = [(305, 250), (322, 240), (342, 230), (365, 224), (390, 222), (412, 224), (430, 232), (446, 242),
        (458, 250)]
# Content sizes of the car pieces' symbols (their inner boxDyn), "rect0" .. "rect7".
PIECE_SIZE = [(44, 14), (30, 12), (26, 10), (36, 8), (20, 20), (20, 20), (24, 10), (18, 8)]
ROOF_THICKNESS = 7
MAN2 = (394, 250)


def scaled(symbol, name, x, y, width, height, rotation=0.0, **extra):
    e = place(symbol, name, x, y, scaleX=round(width / UNIT, 4), scaleY=round(height / UNIT, 4), **extra)
    if rotation:
        e['rotation'] = round(rotation, 3)
    return e


def joint(name, x, y):
    return place('Joint1', name, x, y)


# ----------------------------------------------------------------------------- scenery
def street():
    prims = [{'rect': [-60, 0, 600, 320], 'fill': '#f6c98a'},
             {'circle': [400, 60, 26], 'fill': '#fff4d2'},
             {'rect': [-60, 150, 600, 140], 'fill': '#e8b77a'}]
    for bx, bw, bh, col in ((-50, 90, 120, '#a1887f'), (250, 70, 150, '#8d6e63'), (330, 120, 110, '#bcaaa4'),
                            (460, 90, 170, '#9e8b80')):
        prims.append({'rect': [bx, GROUND - bh - 40, bw, bh], 'fill': col, 'stroke': INK})
        for wy in range(GROUND - bh - 30, GROUND - 50, 22):
            for wx in range(bx + 8, bx + bw - 12, 18):
                prims.append({'rect': [wx, wy, 9, 12], 'fill': '#5d7896'})
    prims += [{'rect': [-60, GROUND - 8, 600, 8], 'fill': '#b0a9a0', 'stroke': INK},
              {'rect': [-60, GROUND, 600, 40], 'fill': '#4f4f55'},
              {'rect': [-60, GROUND + 14, 600, 3], 'fill': '#e6e0c8'}]
    return prims


def grass():
    prims = []
    for i in range(7):
        x = LEG_X - 36 + i * 12
        prims.append({'polygon': [x, GROUND + 2, x + 5, GROUND - 22 + (i % 3) * 4, x + 11, GROUND + 2],
                      'fill': '#5d8a3a', 'stroke': INK})
    return prims


def billboard_board():
    w, h = BOARD_W, BOARD_H
    return {'base': 'MovieClip', 'elements': [
        art({'rect': [-w / 2, -h / 2, w, h], 'fill': '#f4f1de', 'stroke': {'width': 3, 'color': INK}},
            {'rect': [-w / 2 + 6, -h / 2 + 6, w - 12, h - 12], 'fill': '#3d5a80'},
            {'circle': [-w / 2 + 40, 0, 22], 'fill': '#ee6c4d'},
            # The slogan's plate holds its letters with a margin above and below.
            {'rect': [-w / 2 + 68, -25, 130, 21], 'fill': '#e0fbfc'},
            {'rect': [-w / 2 + 68, 4, 90, 9], 'fill': '#98c1d9'}),
        {'text': 'DRIVE RED', 'x': -w / 2 + 68, 'y': -23, 'width': 130, 'height': 18, 'size': 12,
         'color': '#293241', 'bold': True, 'align': 'center'},
        scaled('boxDyn', 'billboardMain', 0, 0, w, h)]}


def leg_art():
    h = GROUND - LEG_TOP
    return [{'rect': [-LEG_W / 2, -h / 2, LEG_W, h], 'fill': '#8a8f98', 'stroke': {'width': 1.5, 'color': INK}},
            {'rect': [-LEG_W / 2 + 3, -h / 2, 3, h], 'fill': '#b4b9c2'}]


def car_body_art():
    """The sports car's body below its roof, facing right: the hull, its sill stripe, the door
    under the window with its seams and handle, the lamps and bumpers at both ends, and the
    wheels in their arches (as the streets' side-view cars are drawn)."""
    x0, x1, base_top = 288, 472, 250
    shade = '#7b241c'
    seam = {'width': 0.9, 'color': shade}
    wheels = (322, 440)
    art = [{'path': 'M %d 282 L %d 262 Q %d %d %d %d L 305 250 L 446 242 L %d %d Q %d 256 %d 282 Z' % (
                x0, x0, x0, base_top, x0 + 20, base_top, x1 - 12, base_top - 4, x1, x1),
             'fill': '#c0392b', 'stroke': {'width': 1.5, 'color': INK}},
           {'rect': [x0 + 4, 264, x1 - x0 - 8, 3], 'fill': shade},
           # the door: its rear and front seams down from the window's foot, its foot above the sill
           {'path': 'M 350 247 L 349 276 Q 350 279 354 279 L 428 279 Q 433 279 433 275 L 434 244', 'stroke': seam},
           {'roundRect': [354, 253, 9, 2.4, 1.2], 'fill': '#d5d8dc', 'stroke': {'width': 0.5, 'color': '#1a1a1a'}},
           {'path': 'M 356 256.8 L 361 256.8', 'stroke': {'width': 0.6, 'color': shade}},
           # the lamps and the bumpers
           {'path': 'M 463 254 Q 469 255 470 260 L 462 260 Z', 'fill': '#fff3b0', 'stroke': {'width': 0.8, 'color': INK}},
           {'roundRect': [289, 255, 5, 6, 1.5], 'fill': '#e74c3c', 'stroke': {'width': 0.8, 'color': INK}},
           {'roundRect': [458, 272, 14, 6, 2.5], 'fill': '#3a3f44', 'stroke': {'width': 0.8, 'color': INK}},
           {'roundRect': [288, 272, 14, 6, 2.5], 'fill': '#3a3f44', 'stroke': {'width': 0.8, 'color': INK}}]
    for x in wheels:
        art.append({'polygon': [v for a in range(180, 361, 15)
                                for v in (round(x + 16 * math.cos(math.radians(a)), 2),
                                          round(282 + 16 * math.sin(math.radians(a)), 2))], 'fill': '#141418'})
        art += moto_wheel(x, 282, 13)
    return art


# The car's side window under the roof: the driver shows through it.
WINDOW = [328, 246, 346, 234, 366, 229, 388, 227, 408, 229, 424, 236, 436, 246]


def car_roof_art():
    """The roof round the window (its band and pillars, not the glass's area) and the glass,
    light enough that the man at the wheel shows through it."""
    outline = [c for p in ROOF for c in p]
    back = [c for i in range(len(WINDOW) - 2, -1, -2) for c in WINDOW[i:i + 2]]  # the window's edge, right to left
    return [{'polygon': outline + back, 'fill': '#a93226'},
            {'rect': [WINDOW[0], WINDOW[-1], WINDOW[-2] - WINDOW[0], 4], 'fill': '#a93226'},
            {'polygon': outline, 'stroke': {'width': 1.5, 'color': INK}, 'fill': {'color': '#000000', 'alpha': 0}},
            {'polygon': WINDOW, 'fill': {'color': '#aed6f1', 'alpha': 0.25}, 'stroke': INK}]


def car_inside_art():
    """The dark inside of the car behind the window, behind the driver."""
    return [{'polygon': WINDOW, 'fill': '#2a2630'}]


def car_interior_art():
    return [{'rect': [-40, -8, 80, 16], 'fill': '#3b2f2f'}, {'rect': [-30, -16, 12, 14], 'fill': '#5a4540'}]


def man2_symbols():
    # The driver, seen through his car's window: the figure kit's head (a face, short black hair,
    # a moustache) over his shirt.
    driver = figures.Person(skin='#e0b090', hair='#1b1b1f', cut='crew', moustache=True)
    head = figures.head(0, -14, 7, driver)
    # His shoulders in a dark blue shirt, drawn by the kit (the door hides him below them).
    torso = figures.limb((0, -7), (0, -5.5), 3, driver.skin) + figures.torso((0, 6), (0, -3), 14, '#2e4057', driver)

    def figure(dx=0.0, dy=0.0, rot=0.0, alpha=1.0, **extra):
        e = art(*torso, *head)
        e.update(name='man', x=dx, y=dy)
        if rot:
            e['rotation'] = rot
        if alpha != 1.0:
            e['alpha'] = alpha
        e.update(extra)
        return e

    main = {'frames': 50, 'layers': [
        {'name': 'man', 'keyframes': [
            {'frame': 1, 'elements': [figure(tween=True)]},
            {'frame': 20, 'elements': [figure(1.5, 0.5, 4, tween=True)]},
            {'frame': 42, 'elements': [figure()]},
            {'frame': facts('level16')['man2DeathFrame'], 'elements': [figure(0, 0, -10, tween=True)]},
            {'frame': 50, 'elements': [figure(-4, 6, -55)]}]},
        still_layer('area', [
            dict(art({'circle': [0, 0, 8], 'fill': {'color': '#ff0000', 'alpha': 0.3}}), name='headArea', y=-14)])]}
    run = {'frames': 26, 'layers': [{'name': 'man', 'keyframes': [
        {'frame': 1, 'elements': [figure(0, 0, 0, tween=True)]},
        {'frame': 8, 'elements': [figure(30, 6, 10, tween=True)]},
        {'frame': 26, 'elements': [figure(150, 30, 15, alpha=0.0)]}]}]}
    return {'Tamsel2CS6_fla::mainAnim2Lev16_64': main, 'Tamsel2CS6_fla::level16Run2_67': run,
            'miss16Man2': {'elements': [place('Tamsel2CS6_fla::mainAnim2Lev16_64', 'mainAnim'),
                                        place('Tamsel2CS6_fla::level16Run2_67', 'runAnim', visible=False)]}}


def effect_symbols():
    def burst(frames, colours, count, reach, size):
        layers = []
        for i in range(count):
            a = 2 * math.pi * i / count
            dot = {'circle': [0, 0, size], 'fill': colours[i % len(colours)]}
            layers.append({'name': 'p%d' % i, 'keyframes': [
                {'frame': 1, 'elements': [dict(art(dot), name='p%d' % i, tween=True)]},
                {'frame': frames, 'elements': [dict(art(dot), name='p%d' % i, x=round(reach * math.cos(a), 1),
                                                    y=round(reach * math.sin(a) + reach / 3, 1), alpha=0)]}]})
        return {'frames': frames, 'layers': layers}

    blood = burst(17, ['#9b0d0d', '#c21b1b'], 6, 18, 3)
    glass = burst(15, ['#d6f0ff', '#aed6f1', '#ffffff'], 9, 30, 2)
    particles = burst(24, ['#8a8f98', '#b4b9c2', '#ffd166'], 8, 26, 2)
    cig = {'rect': [0, -1, 9, 2], 'fill': '#f4f4f4'}
    siga = {'frames': 22, 'layers': [{'name': 'cig', 'keyframes': [
        {'frame': 1, 'elements': [dict(art(cig), name='cig', tween=True)]},
        {'frame': 22, 'elements': [dict(art(cig), name='cig', x=6, y=58, rotation=170)]}]}]}
    hint = lambda text: {'base': 'Sprite', 'elements': [
        art({'roundRect': [-135, -14, 270, 28, 8], 'fill': {'color': '#10141c', 'alpha': 0.8}, 'stroke': '#ffd166'}),
        {'text': text, 'x': -131, 'y': -9, 'width': 262, 'height': 20, 'size': 11, 'color': '#ffffff',
         'align': 'center', 'bold': True}]}
    return {
        'Tamsel2CS6_fla::billboardParticleAnim_59': particles,
        'Tamsel2CS6_fla::bloodLev16_60': blood,
        'Tamsel2CS6_fla::glassBrokenL16_61': glass,
        'Tamsel2CS6_fla::sigaFallLev16_62': siga,
        'hintL16Shot': hint('Make it look like an accident.'),
        'hintL16Fall': hint('The billboard must fall towards the car.'),
        'WindIconL16': {'elements': [
            art({'roundRect': [-26, -14, 52, 28, 6], 'fill': {'color': '#10141c', 'alpha': 0.7}, 'stroke': '#9fd4ff'},
                {'polygon': [16, -2, -8, -2, -8, -7, -18, 0, -8, 7, -8, 2, 16, 2], 'fill': '#9fd4ff'}),
            {'text': 'WIND %d' % -facts('wind')['level16'], 'x': -24, 'y': -14, 'width': 48, 'height': 10, 'size': 6, 'color': '#d6ecff',
             'align': 'center'}]},
        'grassL16': {'base': 'Sprite', 'elements': [art(*grass())]},
        'TextureBranch': {'elements': [art(*leg_art())]},
        'boxBillboardLeg': {'base': 'MovieClip', 'elements': [art(*leg_art())]},
        'boxBillboardBoard': billboard_board(),
    }


# ----------------------------------------------------------------------------- the physics
def roof_pieces():
    pieces, hinges, springs = [], [], []
    for i in range(8):
        (x0, y0), (x1, y1) = ROOF[i], ROOF[i + 1]
        length = math.hypot(x1 - x0, y1 - y0)
        angle = math.degrees(math.atan2(y1 - y0, x1 - x0))
        w, h = PIECE_SIZE[i]
        e = place('carTestarossaP%d' % (i + 1), 'rect%d' % i, round((x0 + x1) / 2, 2), round((y0 + y1) / 2, 2),
                  scaleX=round(length / w, 4), scaleY=round(ROOF_THICKNESS / h, 4), rotation=round(angle, 3))
        pieces.append(e)
    return pieces


def physics():
    cx, cy, cw, ch = CAR_BASE
    legs = GROUND - LEG_TOP
    els = [
        scaled('boxSens1', '__id956_', MAN1[0] + 2, GROUND - 75, 30, 60),
        scaled('boxSens2', '__id957_', 50, GROUND - 30, 70, 56),
        scaled('boxDyn', 'rectBase', cx, cy, cw, ch),
        place('boxBillboardLeg', 'billboardLeg', LEG_X, GROUND - legs / 2),
        scaled('boxStatic', '__id958_', 240, GROUND + 10, 620, 20),      # the street (holds every limb)
    ]
    pieces = roof_pieces()
    hinge_names = ['__id976_', '__id959_', '__id960_', '__id966_', '__id967_', '__id969_', '__id971_']
    spring_names = ['__id961_', '__id962_', '__id963_', '__id965_', '__id968_', '__id970_']
    els += pieces
    for name, (x, y) in zip(hinge_names, ROOF[1:8]):
        els.append(joint(name, x, y))
    for i, name in enumerate(spring_names, start=1):
        piece = pieces[i]
        els.append(joint(name, piece['x'], cy + 4))                      # inside the base, under the piece
    els += [joint('__id964_', ROOF[0][0] + 2, ROOF[0][1] + 1), joint('__id972_', ROOF[8][0] - 2, ROOF[8][1] + 1)]
    els += [scaled('boxStatic', '__id973_', 200, GROUND - 4, 90, 8),    # the kerb by the smoker
            scaled('boxStatic', '__id974_', 530, 200, 40, 200),         # the wall past the car
            place('boxBillboardBoard', 'billboardBoard', BOARD_X, BOARD_Y),
            joint('__id975_', HINGE[0], HINGE[1])]
    return els


def level16():
    controls = [place('StoryButton', name, 60 + 70 * i, 30, visible=False)
                for i, name in enumerate(('shootBut1', 'runBut1', 'shootBut2', 'runBut2'))]
    controls += [place('WindIconL16', 'windIc', 392, 24),
                 *gun_controls(),
                 place('aimInfoAnimMC', 'aimInfoAnimL16', *facts('level16')['legReadOut']),
                 place('aimMCAnim', 'aimL16', 240, 120)]
    head1 = (MAN1[0], MAN1[1] - 91)
    head2 = (MAN2[0], MAN2[1] - 14)
    area = lambda r: art({'circle': [0, 0, r], 'fill': {'color': '#ff0000', 'alpha': 0.3}})
    return {'Level16': {'base': 'MovieClip', 'layers': [
        still_layer('street', [art(*street())]),
        still_layer('carBack', [
            art(*car_inside_art()),
            dict(art(*car_interior_art()), name='carSalonMC', x=392, y=254),
            place('miss16Man2', 'animMan2', MAN2[0], MAN2[1]),
            dict(art(*car_roof_art()), name='carTestaImg'),
            dict(art({'polygon': [408, 229, 424, 236, 436, 246, 410, 246], 'fill': '#d6eaf8', 'stroke': INK},
                     {'path': 'M 412 232 L 420 240 L 416 236 L 428 244', 'stroke': INK}), name='brokWind'),
            dict(art({'rect': [434, 238, 8, 6], 'fill': '#7b241c', 'stroke': INK}), name='carTestaMirImg'),
            dict(art(*car_body_art()), name='carTestaFrontImg')]),
        still_layer('PhysObj', physics()),
        # The grass at the leg's foot hides the foot, not the smoker: he falls in front of it, so
        # his dead face shows where his head lands.
        still_layer('front', [place('grassL16', 'grassFront')]),
        still_layer('man', [
            place('Tamsel2CS6_fla::miss16Main1MC_900', 'animMan1', MAN1[0], MAN1[1])]),
        still_layer('effects', [
            place('Tamsel2CS6_fla::bloodLev16_60', 'bloodL16MC', head2[0], head2[1]),
            place('Tamsel2CS6_fla::bloodLev16_60', 'blood2L16MC', head1[0], head1[1]),
            place('Tamsel2CS6_fla::sparksAnMC_31', 'sparkL16', 380, 236),
            place('Tamsel2CS6_fla::billboardParticleAnim_59', 'billboardParticle', LEG_X, 220),
            place('Tamsel2CS6_fla::sparksAnMC_31', 'spark2L16', LEG_X, 220),
            place('Tamsel2CS6_fla::glassBrokenL16_61', 'glassBrokL16', 400, 236),
            place('Tamsel2CS6_fla::sigaFallLev16_62', 'sigaFallL16', MAN1[0] + 13, MAN1[1] - 61),
            place('censMC', 'censMC', head1[0], head1[1]),
            place('censMC', 'censMC2', head2[0], head2[1]),
            dict(area(11), name='headArea1', x=head1[0], y=head1[1]),
            dict(area(10), name='headArea2', x=head2[0], y=head2[1])]),
        still_layer('controls', controls),
        # Over the scope: the hints show with the result screen.
        still_layer('hints', [place('hintL16Shot', 'txtL16H1', 240, 60),
                              place('hintL16Fall', 'txtL16H2', *FAILURE_CAPTION_AT)]),
    ]}}


def generate(root):
    symbols = {}
    symbols.update(level16())
    symbols.update(effect_symbols())
    symbols.update(man2_symbols())
    return {'content/levels/level16.json': {'symbols': symbols}}
