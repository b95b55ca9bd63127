"""Writes Level 12's layout into content/levels/level12.json: a roadside petrol station at
sunset, four bikers waiting on their motorcycles on the forecourt, the phone and its note, the
clips of the bikers riding off, the dust of their departure, the blood and the falling phone.

The rigs themselves come from the rig generator (their sources from rigs/level12_bikers.py).
"""

from ..art.sniper_hud import blood_splash, gun_controls, wind_icon
from ..objects.vehicle_bodies import handlebar
from ..objects.vehicles import vehicle_symbol
from ..shared import INK, art, facts, place, still_layer

GROUND = 290                      # top of the forecourt
RIG_Y = GROUND - 29               # the motorcycles' wheels rest on the ground
BIKER_X = [70, 165, 260, 355]     # rig origins (the motorcycles' centres)
HAND_AT_EAR = (0, -46)            # the target's phone hand, from his rig's origin
HEAD = (-3.3, -48.3)              # a biker's head centre, from his rig's origin
# The raised phone stands left of the rifle's column (fire, reload and the magazine, which the
# tall phone moves 44 further left, and the wind read-out above them), the note left of the
# phone, both over the forecourt's middle so the target at x 165 stays in sight.
PHONE_AT = (185, 58)              # the keypad panel's top left corner, below the achievement pop-up
# The note's slide, beside the phone as the phone art holds it, and low enough that an
# achievement won by the shot pops up above it.
NOTE_AT = (PHONE_AT[0] - 125, 10)
# The scope starts on the right, clear of the phone and the note when they come up.
SCOPE_START = (380, 130)


def sunset():
    prims = [{'rect': [-60, 0, 600, 320], 'fill': '#f3a261'},
             {'rect': [-60, 0, 600, 90], 'fill': '#e76f51'},
             {'rect': [-60, 150, 600, 60], 'fill': '#f6bd60'},
             {'circle': [110, 178, 30], 'fill': {'color': '#ffe8a3', 'alpha': 0.9}},
             {'polygon': [-60, 215, 40, 170, 140, 205, 250, 160, 360, 200, 470, 165, 560, 205, 560, 230, -60, 230],
              'fill': '#6d597a'},
             {'rect': [-60, 228, 600, 62], 'fill': '#8d7b68'}]
    return prims


def station():
    """The petrol station: a shop on the right, a canopy on posts over two pumps, a price sign."""
    return [
        {'rect': [330, 168, 190, 122], 'fill': '#e9e3d5', 'stroke': INK},
        {'rect': [330, 168, 190, 14], 'fill': '#c0392b'},
        {'rect': [350, 200, 60, 40], 'fill': '#9ecae1', 'stroke': INK},
        {'rect': [430, 205, 34, 85], 'fill': '#5d4037', 'stroke': INK},
        {'rect': [40, 150, 250, 12], 'fill': '#f1f1f1', 'stroke': INK},
        {'rect': [40, 162, 250, 5], 'fill': '#c0392b'},
        {'rect': [70, 167, 8, 123], 'fill': '#bdbdbd', 'stroke': INK},
        {'rect': [252, 167, 8, 123], 'fill': '#bdbdbd', 'stroke': INK},
        {'rect': [-30, 120, 6, 170], 'fill': '#4a4a4a'},
        {'roundRect': [-50, 96, 46, 40, 4], 'fill': '#2b2d42', 'stroke': INK},
    ]


def pumps():
    prims = []
    for x in (120, 205):
        prims += [{'roundRect': [x, 236, 22, 44, 3], 'fill': '#c0392b', 'stroke': INK},
                  {'rect': [x + 4, 242, 14, 10], 'fill': '#fdfdfd'},
                  {'rect': [x - 2, 278, 26, 6], 'fill': '#555555'}]
    return prims


def forecourt():
    prims = [{'rect': [-100, GROUND, 700, 40], 'fill': '#4a4e57', 'stroke': INK},
             {'rect': [-100, GROUND, 700, 3], 'fill': '#6b717c'}]
    prims += [{'rect': [x, GROUND + 16, 24, 3], 'fill': '#d9d9d9'} for x in range(-80, 560, 56)]
    return prims


def moto_art(n):
    """The drawing of motorcycle n as its body class draws it, for the ride-off clips."""
    symbol = vehicle_symbol('moto%dLev12' % n)
    return {'base': 'Sprite', 'elements': [symbol['elements'][0]]}


def front_overlay():
    """The handlebar with its grip, drawn in front of the rider so his glove closes round the grip."""
    return {'base': 'Sprite', 'elements': [art(*handlebar())]}


def back_overlay():
    """Biker 2's saddlebag on the rear of his motorcycle, behind him (the exhaust is the bike's own,
    under the seat)."""
    return {'base': 'Sprite', 'elements': [art(
        {'roundRect': [-42, -12, 18, 14, 3], 'fill': '#3e2723', 'stroke': INK},
        {'path': 'M -41 -7 L -25 -7', 'stroke': {'width': 0.8, 'color': '#6d4c41'}},
        {'rect': [-35, -9, 4, 4], 'fill': '#b08d57'})]}


def blood(frames):
    drops = art({'circle': [0, 0, 6], 'fill': '#9b0d0d'}, {'circle': [-6, 3, 3.5], 'fill': '#c21b1b'},
                {'circle': [6, -4, 3], 'fill': '#7d0a0a'}, {'circle': [2, 7, 2], 'fill': '#b71c1c'})
    return blood_splash(frames, drops, fall=14, growth=((0.3, 0.3), (1.9, 1.6, 0.95), (2.3, 2)), peak=8)


def phone_symbols():
    handset = art({'roundRect': [-2.5, -5, 5, 10, 1.5], 'fill': '#263238', 'stroke': {'width': 0.8, 'color': '#000000'}},
                  {'rect': [-1.6, -3.8, 3.2, 5], 'fill': '#80deea'})
    ring = art({'path': 'M -7 -4 Q -10 0 -7 4', 'stroke': {'width': 1.5, 'color': '#fff176'}},
               {'path': 'M 7 -4 Q 10 0 7 4', 'stroke': {'width': 1.5, 'color': '#fff176'}},
               {'path': 'M -11 -7 Q -15 0 -11 7', 'stroke': {'width': 1.5, 'color': '#fff176'}},
               {'path': 'M 11 -7 Q 15 0 11 7', 'stroke': {'width': 1.5, 'color': '#fff176'}})
    fall_keys = []
    # It drops from the hand, bounces once on the forecourt and lies still.
    path = [(1, 0, 0, 0), (10, 4, 40, 260), (16, 7, GROUND - RIG_Y - HAND_AT_EAR[1] - 14, 560),
            (20, 9, GROUND - RIG_Y - HAND_AT_EAR[1] - 24, 640), (25, 11, GROUND - RIG_Y - HAND_AT_EAR[1] - 3, 720),
            (28, 12, GROUND - RIG_Y - HAND_AT_EAR[1] - 3, 810)]
    for i, (frame, x, y, rotation) in enumerate(path):
        element = dict(handset, name='phone', x=x, y=y, rotation=rotation % 360)
        if i + 1 < len(path):
            element['tween'] = True
        fall_keys.append({'frame': frame, 'elements': [element]})
    return {
        'phoneInHandLev12': {'base': 'Sprite', 'elements': [dict(handset, rotation=-20)]},
        'phoneRingLev12': {'frames': 6, 'layers': [{'name': 'waves', 'keyframes': [
            {'frame': 1, 'elements': [ring]}, {'frame': 4, 'elements': []}]}]},
        'Tamsel2CS6_fla::phoneFallLev12_77': {'frames': 28, 'layers': [{'name': 'fall', 'keyframes': fall_keys}]},
    }


def dust_symbols():
    """The departure: dust thrown up along the row and exhaust smoke drifting back."""
    def cloud(x, y, r, alpha):
        return {'ellipse': [x - r, y - r * 0.6, 2 * r, 1.2 * r], 'fill': {'color': '#b0a999', 'alpha': alpha}}
    keys = []
    for frame, r, alpha in [(1, 4, 0.0), (6, 14, 0.75), (16, 24, 0.5), (26, 32, 0.2), (32, 36, 0.0)]:
        prims = []
        for x in BIKER_X:
            prims += [cloud(x - 46, GROUND - 6, r, alpha), cloud(x - 24, GROUND - 10, r * 0.7, alpha)]
        element = dict(art(*prims), name='dust')
        keys.append({'frame': frame, 'elements': [element]})
    for key in keys[:-1]:
        key['elements'][0]['tween'] = True
    smoke = []
    for frame, dx, r, alpha in [(1, 0, 3, 0.8), (10, -14, 8, 0.6), (20, -30, 13, 0.3), (29, -44, 16, 0.0)]:
        smoke.append({'frame': frame, 'elements': [dict(art(
            {'circle': [dx, -dx * 0.2, r], 'fill': {'color': '#78909c', 'alpha': alpha}},
            {'circle': [dx - 6, -dx * 0.3 - 4, r * 0.7], 'fill': {'color': '#90a4ae', 'alpha': alpha}}), name='puff')]})
    for key in smoke[:-1]:
        key['elements'][0]['tween'] = True
    return {
        'Tamsel2CS6_fla::level12RunSmoke_103': {'frames': 29, 'layers': [{'name': 'smoke', 'keyframes': smoke}]},
        'Tamsel2CS6_fla::backFrontRunLev12_831': {'frames': 32, 'layers': [
            {'name': 'dust', 'keyframes': keys},
            still_layer('exhaust', [
                place('Tamsel2CS6_fla::level12RunSmoke_103', 'smoke%d' % (i + 1), x - 50, GROUND - 16)
                for i, x in enumerate(BIKER_X)])]},
    }


def level12():
    rigs = ['Tamsel2CS6_fla::miss12Main%dMC_%d' % (n, code) for n, code in zip((1, 2, 3, 4), (832, 834, 836, 838))]
    runs = ['Tamsel2CS6_fla::level12Run1_79', 'Tamsel2CS6_fla::level12Run2_84', 'Tamsel2CS6_fla::level12Run3_89',
            'Tamsel2CS6_fla::level12Run4_94']
    bikers = [place('moto2Back', 'moto2Back', BIKER_X[1], RIG_Y)]
    for n in range(4):
        bikers.append(place(rigs[n], 'animMan%d' % (n + 1), BIKER_X[n], RIG_Y))
    for n in (1, 3, 4):
        bikers.append(place('moto%dFront' % n, 'moto%dFront' % n, BIKER_X[n - 1], RIG_Y))
    bikers += [place(runs[n], 'runAnim%dL12' % (n + 1), BIKER_X[n], RIG_Y, visible=False) for n in range(4)]
    buttons = []
    for i, name in enumerate(['shootBut1', 'runBut1', 'shootBut2', 'runBut2', 'shootBut3', 'runBut3', 'shootBut4',
                              'runBut4', 'callBut']):
        buttons.append(place('StoryButton', name, 40 + 50 * i, 30, visible=False))
    target_x, target_y = BIKER_X[1], RIG_Y
    return {
        'Level12': {'base': 'MovieClip', 'layers': [
            still_layer('far', [
                art(*sunset()), art(*station()),
                {'text': 'DINER', 'x': 380, 'y': 169, 'width': 44, 'height': 12, 'size': 9, 'bold': True,
                 'color': '#ffffff'},
                {'text': '1.89', 'x': -48, 'y': 108, 'width': 42, 'height': 14, 'size': 10, 'bold': True,
                 'color': '#ffd166', 'align': 'center'}]),
            still_layer('PhysObj', [
                place('boxStatic', '__id240_', 250, GROUND + 15, scaleX=35, scaleY=1.5)]),
            still_layer('forecourt', [art(*forecourt()), art(*pumps())]),
            still_layer('bikers', bikers),
            still_layer('effects', [
                place('Tamsel2CS6_fla::backFrontRunLev12_831', 'bikersFrontBack'),
                place('Tamsel2CS6_fla::phoneFallLev12_77', 'phoneFallL12', target_x + HAND_AT_EAR[0],
                      target_y + HAND_AT_EAR[1]),
                place('bloodLev12', 'bloodL12MC', target_x + HEAD[0], target_y + HEAD[1]),
                place('censMC', 'censMC', target_x + HEAD[0], target_y + HEAD[1])]),
            still_layer('phone', [
                place('Tamsel2CS6_fla::paperPhoneNumberMC_732', 'papPhoneNumbMCAnim', *NOTE_AT),
                place('Tamsel2CS6_fla::cellphoneGraphicMC_730', 'cellphoneAnimMC', PHONE_AT[0] - 25, PHONE_AT[1] - 46),
                place('cellphone', 'phoneL12', *PHONE_AT),
                place('Tamsel2CS6_fla::phoneHangUpButNew_731', 'phoneBut', 36, 282)]),
            still_layer('controls', buttons + [
                place('aimInfoAnimMC', 'aimInfoAnimL12', 330, 70),
                place('WindIcon26Left', 'windIc', 392, 24),
                *gun_controls(),
                place('aimMCAnim', 'aimL12', *SCOPE_START)]),
        ]},
        # Biker 2's overlay is behind him (the level moves each biker's one overlay with him): his
        # bike's own bar, under his glove, is his grip.
        **{'moto%dFront' % n: front_overlay() for n in (1, 3, 4)},
        'moto2Back': back_overlay(),
        'motoArt1Lev12': moto_art(1), 'motoArt2Lev12': moto_art(2),
        'motoArt3Lev12': moto_art(3), 'motoArt4Lev12': moto_art(4),
        'WindIcon26Left': wind_icon(-facts('wind')['level12'], facing=-1),
        'bloodLev12': blood(18),
        **phone_symbols(),
        **dust_symbols(),
    }


def generate(root):
    return {'content/levels/level12.json': {'symbols': level12()}}
