"""Writes level 13: the four runner rigs' sources (tools/rigs/miss13Main*MC.json, which
the rig generator turns into content/rigs/) and the scene (content/levels/level13.json).

The bridge is seen in the still river under it, so the whole scene stands turned over: the deck
runs along the top of the view, the four men stand on it head down, and the world's gravity
(-10) pulls up the stage, towards the deck. The rigs are placed turned by 180 degrees; each
man's ground lies on the -y side of his feet.
"""

import functools
import math

from ..art.bodies import sized
from ..art.people import rig_colours
from ..art.sniper_hud import SPRAY, SPREAD, blood_splash, gun_controls
from ..shared import INK, RIG_SOURCES, art, hint_plate, place, still_layer
from .scope import RING_REACH


# ----------------------------------------------------------------------------------- rigs
FIGURE = ['armT2', 'armB2', 'armT1', 'armB1', 'footB2', 'footT2', 'footB1', 'footT1', 'foot1', 'foot2', 'body', 'head']
SIDE1 = ['armB1', 'armT1', 'footB1', 'footT1', 'foot1']
SIDE2 = ['armB2', 'armT2', 'footB2', 'footT2', 'foot2']
CONSTRUCTOR_ORDER = ['body', 'footB2', 'footT2', 'foot2', 'footB1', 'footT1', 'foot1',
                     'armB1', 'armB2', 'armT1', 'armT2', 'head']
# The eleven joints, in the order of their instance numbers: (role, target1, target2).
JOINTS = [('elbow1', 'armB1', 'armT1'), ('elbow2', 'armB2', 'armT2'), ('shoulder2', 'armB2', 'body'),
          ('shoulder1', 'armB1', 'body'), ('neck', 'body', 'head'), ('knee2', 'footB2', 'footT2'),
          ('ankle2', 'footT2', 'foot2'), ('ankle1', 'footT1', 'foot1'), ('knee1', 'footB1', 'footT1'),
          ('hip2', 'body', 'footB2'), ('hip1', 'body', 'footB1')]

# One entry per rig class. `man` is the level's number of the man it stands for; `faces` +1
# right, -1 left (the side its knees bend to, in its own coordinates); `run` the run-away clip.
RUNNERS = {
    1: dict(symbol='miss13Main1MC_852', file='miss13Main1MC', prefix='miss13a', man=1, faces=1, gray=False,
            torso=('0x0001', '0x0001'), head=('0x0001', '0x0001'), side1=('0x0010', '0x0010'),
            side2=('0x0100', '0x0100'), first=344,
            limits={'neck': (-0.5, 0.5), 'elbow1': (0, 2.3), 'knee1': (-0.3, 2.5), 'knee2': (-0.3, 2.0)},
            run=('Tamsel2CS6_fla::level13Run1_40', 26, 6),
            colors={'skin': '#e0b18e', 'coat': '#8c5a3c', 'trousers': '#3f3a35', 'shoes': '#1e1a17',
                    'hair': '#3b2616'}),
    2: dict(symbol='miss13Main2MC_842', file='miss13Main2MC', prefix='miss13b', man=3, faces=-1, gray=True,
            torso=('0x0001', '0xFFFF'), head=('0x0001', '0xFFFF'), side1=('0x0010', '0x0010'),
            side2=('0x0100', '0x0100'), first=310,
            limits={'neck': (-0.5, 0.5), 'elbow1': (-0.2, 2.2), 'shoulder2': (-0.3, 1.5),
                    'knee1': (-2.3, 0.3), 'knee2': (-2.3, 0.3)},
            run=('Tamsel2CS6_fla::level13Run3_41', 13, 18),
            colors={'skin': '#d9a27c', 'coat': '#7d858c', 'trousers': '#4a4f55', 'shoes': '#1c1c1c',
                    'hair': '#a7a7a7'}),
    3: dict(symbol='miss13Main3MC_849', file='miss13Main3MC', prefix='miss13c', man=2, faces=-1, gray=False,
            torso=('0x0001', '0xFFFF'), head=('0x0001', '0xFFFF'), side1=('0x0010', '0x0010'),
            side2=('0x0100', '0x0100'), first=332,
            limits={'neck': (-0.5, 0.5), 'elbow1': (-0.7, 2.3), 'knee1': (-2.3, 0.3), 'knee2': (-0.1, 2.3)},
            run=('Tamsel2CS6_fla::level13Run2_43', 36, 11),
            person='Carl Benz'),
    4: dict(symbol='miss13Main4MC_847', file='miss13Main4MC', prefix='miss13d', man=4, faces=-1, gray=True,
            torso=('0x0100', '0x0001'), head=('0x0100', '0x0001'), side1=('0x0010', '0x0001'),
            side2=('0x0100', '0x0001'), first=321,
            limits={'neck': (-0.5, 0.5), 'elbow1': (-0.7, 2.3), 'knee1': (-2.3, 0.3), 'knee2': (-0.1, 2.3),
                    'hip1': (-0.5, 1.5), 'hip2': (-2.0, 1.0)},
            run=('Tamsel2CS6_fla::level13Run4_42', 13, 10),
            colors={'skin': '#c68e64', 'coat': '#3d5a40', 'trousers': '#2e2e2e', 'shoes': '#15110e',
                    'hair': '#2a1a10'}),
}

# What tells the four men apart above the coats.
LOOKS = {1: {'cut': 'parted', 'moustache': True, 'sleeves': 'coat'},
         2: {'cut': 'bald', 'glasses': True, 'sleeves': 'coat'},
         4: {'cut': 'crew', 'hat': 'beanie', 'hat_colour': '#7a2e22', 'beard': True, 'sleeves': 'coat'}}

HIPS_Y = -48      # the root bone (the torso) starts at the hips and points up
TORSO = 30
HEAD_RADIUS = 9
CASE_SIZE = (18, 13)
# Bones of a man facing right: (body, parent, at, angle, length, width); angles in degrees,
# 0 = +x, 90 = down.
BONES = [('footB1', 'body', 0, 92, 24, 9), ('footT1', 'footB1', 1, 90, 22, 8), ('foot1', 'footT1', 1, 0, 10, 5),
         ('footB2', 'body', 0, 88, 24, 9), ('footT2', 'footB2', 1, 90, 22, 8), ('foot2', 'footT2', 1, 0, 10, 5),
         ('armB1', 'body', 0.9, 95, 18, 7), ('armT1', 'armB1', 1, 90, 17, 6),
         ('armB2', 'body', 0.9, 75, 18, 7), ('armT2', 'armB2', 1, 35, 17, 6)]


def mirrored(angle, faces):
    return angle if faces > 0 else 180 - angle


def joint_name(runner, role):
    return '__id%d_' % (runner['first'] + [j[0] for j in JOINTS].index(role))


def joint_of(runner, body):
    """The joint a bone hangs on: the one between it and its parent."""
    for role, a, b in JOINTS:
        if body in (a, b) and role not in ('neck',):
            parent = [p for (bb, p, *_rest) in BONES if bb == body][0]
            if parent in (a, b):
                return joint_name(runner, role)
    raise ValueError(body)


def hand_point(faces):
    """The end of the forearm of side 1 in the rest pose (where the case hangs)."""
    shoulder = (0.0, HIPS_Y - TORSO * 0.9)
    (_, _, _, a1, l1, _), (_, _, _, a2, l2, _) = BONES[6], BONES[7]
    a1, a2 = math.radians(mirrored(a1, faces)), math.radians(mirrored(a2, faces))
    elbow = (shoulder[0] + l1 * math.cos(a1), shoulder[1] + l1 * math.sin(a1))
    return (elbow[0] + l2 * math.cos(a2), elbow[1] + l2 * math.sin(a2))


def case_point(faces):
    x, y = hand_point(faces)
    return (round(x, 2), round(y + CASE_SIZE[1] / 2 + 1, 2))


def idle_poses(runner):
    """He talks: the head nods and the free arm gestures; the body, the legs and the arm of side
    1 (the case hand of man 2) stay still."""
    f = runner['faces']
    nod = {'frame': 12, 'head': [0, 1], 'angles': {'armB2': mirrored(60, f), 'armT2': mirrored(5, f)}}
    back = {'frame': 24}
    turn = {'frame': 36, 'head': [f * 1, 0], 'angles': {'armB2': mirrored(80, f), 'armT2': mirrored(50, f)}}
    return [{'frame': 1}, nod, back, turn, {'frame': 48}]


def run_poses(runner):
    symbol, frames, speed = runner['run']
    f = runner['faces']
    stride_a = {'footB1': mirrored(130, f), 'footT1': mirrored(115, f), 'footB2': mirrored(50, f),
                'footT2': mirrored(100, f), 'armB1': mirrored(135, f), 'armB2': mirrored(45, f),
                'armT1': mirrored(100, f), 'armT2': mirrored(0, f)}
    stride_b = {'footB1': mirrored(50, f), 'footT1': mirrored(100, f), 'footB2': mirrored(130, f),
                'footT2': mirrored(115, f), 'armB1': mirrored(45, f), 'armB2': mirrored(135, f),
                'armT1': mirrored(0, f), 'armT2': mirrored(100, f)}
    step = 2 if frames <= 16 else 3
    poses = []
    keys = list(range(1, frames + 1, step))
    if keys[-1] != frames:
        keys.append(frames)
    for i, frame in enumerate(keys):
        poses.append({'frame': frame, 'root': [round(f * speed * (frame - 1), 2), -2 if i % 2 else 0],
                      'angles': stride_a if i % 2 == 0 else stride_b})
    return {'symbol': symbol, 'frames': frames, 'step': step, 'poses': poses}


def rig_source(n):
    r = RUNNERS[n]
    f = r['faces']
    box = 'boxDynXGray' if r['gray'] else 'boxDynX'
    head_class = 'circleHeadGray' if r['gray'] else 'circleHead'
    filters = {'body': r['torso'], 'head': r['head']}
    filters.update({b: r['side1'] for b in SIDE1})
    filters.update({b: r['side2'] for b in SIDE2})
    bodies = []
    for name in CONSTRUCTOR_ORDER:
        differs = {'active': False, 'awake': False, 'categoryBits': filters[name][0], 'maskBits': filters[name][1]}
        if name == 'head':
            differs['density'] = 0.1
        bodies.append({'instance': name, 'class': head_class if name == 'head' else box, 'differs': differs})
    joints = []
    for role, a, b in JOINTS:
        row = {'instance': joint_name(r, role), 'type': 'Revolute', 'target1Name': a, 'target2Name': b}
        if role in r['limits']:
            row['limits'] = list(r['limits'][role])
        joints.append(row)
    bones = [{'body': body, 'joint': joint_of(r, body), 'at': at, 'angle': mirrored(angle, f),
              'length': length, 'width': width} for (body, _parent, at, angle, length, width) in BONES]
    prefix = r['prefix']
    idle = prefix + 'Idle'
    if 'person' in r:  # the target, dressed as the people table has him (his dossier photo too)
        worn = rig_colours(r['person'])
        colors = {'skin': worn['skin'], 'coat': worn['top'], 'trousers': worn['legs'], 'shoes': worn['shoes']}
        look = {'person': r['person']}
    else:
        colors, look = dict(r['colors']), dict(LOOKS[n], hair='hair')
    paint = {'body': 'coat', 'armB1': 'coat', 'armB2': 'coat', 'armT1': 'skin', 'armT2': 'skin',
             'footB1': 'trousers', 'footT1': 'trousers', 'footB2': 'trousers', 'footT2': 'trousers',
             'foot1': 'shoes', 'foot2': 'shoes', 'head': 'skin'}
    children = [{'name': 'mainAnim', 'symbol': idle},
                {'name': 'headArea', 'symbol': 'miss13HeadArea' + str(n), 'follows': 'head'}]
    symbols = {'miss13HeadArea' + str(n): {'elements': [art(
        {'circle': [0, 0, HEAD_RADIUS + 1], 'fill': {'color': '#ff0000', 'alpha': 0.3}})]}}
    source = {
        'symbol': 'Tamsel2CS6_fla::' + r['symbol'],
        'prefix': prefix,
        'frames': 48,
        'dormant': True,
        'bodyArt': {box: {'width': 20, 'height': 20}, head_class: {'width': 20, 'height': 20}},
        'bodies': bodies,
        'joints': joints,
        'skeleton': {
            'root': {'body': 'body', 'start': [0, HIPS_Y], 'angle': -90, 'length': TORSO, 'width': 16},
            'bones': bones,
            'head': {'body': 'head', 'on': 'body', 'radius': HEAD_RADIUS, 'gap': 1, 'joint': joint_name(r, 'neck')},
        },
        'colors': colors,
        'look': dict(look, fallsDead=True),
        'paint': paint,
        'drawOrder': ['armB2', 'armT2', 'footB2', 'footT2', 'foot2', 'body', 'head',
                      'footB1', 'footT1', 'foot1', 'armB1', 'armT1'],
        'animations': [{'symbol': idle, 'frames': 48, 'step': 4, 'poses': idle_poses(r)}, run_poses(r)],
        'drawing': idle,
        'children': children,
        'symbols': symbols,
    }
    if n == 3:
        # The man with the case: his drawn figure carries it in the hand of side 1, which the
        # talk never moves; the case body waits dormant at the same place.
        carried = prefix + 'IdleWithCase'
        cx, cy = case_point(f)
        symbols[carried] = {'elements': [place(idle, 'figure'), dict(case_art(), x=cx, y=cy)]}
        children[0]['symbol'] = carried
        source['bodies'].append({'instance': 'caseB', 'class': 'caseBody',
                                 'differs': {'active': False, 'awake': False,
                                             'categoryBits': '0x1000', 'maskBits': '0x1000'}})
        source['bodyArt']['caseBody'] = {'width': CASE_SIZE[0], 'height': CASE_SIZE[1]}
        source['skeleton']['loose'] = [{'body': 'caseB', 'point': [cx, cy]}]
    return source


def case_art():
    w, h = CASE_SIZE
    return art({'roundRect': [-w / 2, -h / 2, w, h, 2], 'fill': '#6b4226', 'stroke': INK},
               {'rect': [-w / 2, -1, w, 2], 'fill': '#4e2f1a'},
               {'roundRect': [-4, -h / 2 - 3, 8, 4, 1.5], 'stroke': {'width': 1.5, 'color': INK}},
               {'rect': [-w / 2 + 3, -h / 2 + 2, 2, 2], 'fill': '#d4af37'},
               {'rect': [w / 2 - 5, -h / 2 + 2, 2, 2], 'fill': '#d4af37'})


# ---------------------------------------------------------------------------------- scene
DECK_Y = 70          # the men's feet; their grounds lie above it
MAN_X = {1: 70, 2: 180, 3: 300, 4: 410}
RIG_OF_MAN = {RUNNERS[n]['man']: n for n in RUNNERS}
HEAD_CENTRE_Y = DECK_Y - (HIPS_Y - TORSO - 1 - HEAD_RADIUS)   # the rig is turned: its -y is the level's +y
GROUND_THICKNESS = 30
SCOPE_START = (240, 190)
WATER = '#5f8fa8'
SKY_REFLECTION = '#a9cfe0'


box = functools.partial(sized, 'boxStatic')  # a static box of the level: boxStatic hides itself


def ground(name, centre_x, width):
    """A ground on the -y side of the feet, 1 px clear of the shoes."""
    bottom = DECK_Y - 1
    return box(name, centre_x, bottom - GROUND_THICKNESS / 2, width, GROUND_THICKNESS)


def river():
    """The reflected sky and the water surface, with ripples across."""
    prims = [{'rect': [-80, -60, 640, 440], 'fill': WATER},
             {'rect': [-80, 40, 640, 200], 'fill': SKY_REFLECTION},
             {'rect': [-80, 200, 640, 60], 'fill': '#8dbdd2'}]
    for i, y in enumerate(range(90, 320, 22)):
        x0 = -60 + (i * 37) % 90
        for x in range(x0, 540, 120):
            prims.append({'rect': [x, y, 46, 2], 'fill': {'color': '#ffffff', 'alpha': 0.25}})
    return prims


def water_surface():
    """The river's surface over the reflected scene: a thin green-blue veil and ripples that break
    every line of the picture, so it reads as the bridge seen in the water."""
    prims = [{'rect': [-80, -60, 640, 440], 'fill': {'color': '#2f6f7f', 'alpha': 0.22}}]
    for i, y in enumerate(range(66, 320, 13)):
        x0 = -70 + (i * 53) % 110
        length = 30 + (i * 17) % 40
        for x in range(x0, 520, 96 + (i % 3) * 14):
            prims.append({'path': 'M %d %d Q %d %d %d %d Q %d %d %d %d' % (
                x, y, x + length / 4, y - 2, x + length / 2, y, x + 3 * length / 4, y + 2, x + length, y),
                'stroke': {'width': 1.5, 'color': '#e8f6ff', 'alpha': 0.45}})
            prims.append({'rect': [x + 8, y + 4, length * 0.6, 1], 'fill': {'color': '#1d4a5a', 'alpha': 0.35}})
    return prims


def bank():
    """The real river bank at the top of the view, the right way up: the quay's stone edge, its
    grass, and the water line where the reflection begins."""
    prims = [{'rect': [-80, -60, 640, 69], 'fill': '#6f8f4a'},
             {'rect': [-80, 9, 640, 12], 'fill': '#9a948a', 'stroke': INK}]
    for x in range(-80, 560, 28):
        prims.append({'rect': [x, 9, 1.5, 12], 'fill': '#6e685f'})
    for x in range(-70, 560, 23):
        prims.append({'polygon': [x, 9, x + 3, 2, x + 6, 9], 'fill': '#4f7435'})
    prims += [{'rect': [-80, 21, 640, 3], 'fill': {'color': '#1d2f38', 'alpha': 0.6}},
              {'rect': [-80, 24, 640, 2], 'fill': {'color': '#e8f6ff', 'alpha': 0.7}}]
    return prims


def far_city():
    """Layer 1 (a tenth of the scope's way): the turned-over skyline behind the bridge."""
    prims = []
    x = -140
    heights = [70, 110, 55, 90, 130, 60, 100, 80, 120, 65, 95, 75]
    i = 0
    while x < 640:
        h = heights[i % len(heights)]
        w = 40 + (i * 13) % 30
        prims.append({'rect': [x, 60, w, h], 'fill': '#7d9db0', 'stroke': '#6a8797'})
        for wy in range(70, 60 + h - 10, 16):
            prims.append({'rect': [x + 6, wy, 5, 7], 'fill': '#f3e3a1'})
        x += w + 6
        i += 1
    return prims


def near_bridge():
    """Layer 2 (a quarter of the scope's way): the bridge's arches and piers, turned over."""
    prims = []
    for cx in range(-200, 720, 160):
        prims.append({'rect': [cx - 16, 40, 32, 330], 'fill': '#8b7d6b', 'stroke': INK})
        prims.append({'path': 'M %d 80 Q %d 210 %d 80 Z' % (cx + 16, cx + 80, cx + 144), 'fill': '#9c8e7a',
                      'stroke': INK})
    return prims


def deck():
    """The deck along the top, the men's railing posts below it (turned over)."""
    prims = [{'rect': [-80, -40, 640, DECK_Y + 40], 'fill': '#6e6256', 'stroke': INK},
             {'rect': [-80, DECK_Y - 8, 640, 8], 'fill': '#8a7c6c'}]
    for x in range(-60, 560, 36):
        prims.append({'rect': [x, DECK_Y, 4, 46], 'fill': '#4b433b'})
    prims.append({'rect': [-80, DECK_Y + 44, 640, 5], 'fill': '#4b433b', 'stroke': INK})
    return prims


def bubble_left(x, width, gap=4):
    """Where the box of a bubble `width` wide pointing up at x starts: centred on x, unless that
    puts it under the scope's ring where the scope starts; then it stands beside the ring, on the
    side of x, its tail still over the box."""
    left = x - width / 2
    ring_left, ring_right = SCOPE_START[0] - RING_REACH - gap, SCOPE_START[0] + RING_REACH + gap
    if left + width <= ring_left or left >= ring_right:
        return left
    return ring_left - width if x < SCOPE_START[0] else ring_right


def bubble(text, x, y, width):
    left = bubble_left(x, width)
    return [art({'roundRect': [left, y, width, 24, 8], 'fill': '#fdfdf5', 'stroke': INK},
                {'polygon': [x - 6, y, x + 6, y, x, y - 8], 'fill': '#fdfdf5'}),
            {'text': text, 'x': left + 4, 'y': y + 5, 'width': width - 8, 'height': 16, 'size': 10,
             'color': INK, 'align': 'center'}]


def talk():
    """The talk that opens the mission: a line over each man in turn, gone by its last frame."""
    lines = [(1, 'Is that it?', 100), (2, 'Keep your voice down.', 140), (3, 'Nobody saw us.', 112),
             (4, "Let's get moving.", 120)]
    keyframes = []
    for i, (k, text, width) in enumerate(lines):
        keyframes.append({'frame': 1 + i * 19, 'elements': bubble(text, MAN_X[k], HEAD_CENTRE_Y + 18, width)})
    keyframes.append({'frame': 77, 'elements': []})
    return {'frames': 78, 'layers': [{'name': 'lines', 'keyframes': keyframes}]}


# The lead the player reads before and while he aims, in the water at the bottom left: clear of
# the scope's ring where it starts, of the heads' read-out, of the ammunition and the fire button.
# The shot's drop is seen upside down too: it lands 15 px above the scope's centre, so a head is
# hit with the scope from the lower half of the head to about 16 px under it.
SHOT_HINT = ['The bridge is seen in the river, upside down:',
             'the shot drops upward, so aim just under the head.']
SHOT_HINT_AT = (6, 274)


def shot_hint():
    return hint_plate(SHOT_HINT, SHOT_HINT_AT, 320)


def level13():
    men = []
    for k in (1, 2, 3, 4):
        men.append(place('Tamsel2CS6_fla::' + RUNNERS[RIG_OF_MAN[k]]['symbol'], 'animMan%d' % k, MAN_X[k], DECK_Y,
                         rotation=180))
    runs = []
    for k in (1, 2, 3, 4):
        runs.append(place(RUNNERS[RIG_OF_MAN[k]]['run'][0], 'runAnim%dL13' % k, MAN_X[k], DECK_Y, rotation=180,
                          visible=False))
    markers = [place('headMarkerL13', 'headArea%d' % k, MAN_X[k], HEAD_CENTRE_Y) for k in (1, 2, 3, 4)]
    story = []
    for i, k in enumerate((1, 2, 3, 4)):
        story += [place('StoryButton', 'shootBut%d' % k, 40 + 110 * i, 300, visible=False),
                  place('StoryButton', 'runBut%d' % k, 95 + 110 * i, 300, visible=False)]
    grounds = [
        ground('__id309_', MAN_X[1], 100),
        ground('groundCaseLev13', MAN_X[2], 160),
        ground('ground1Lev13', MAN_X[2], 200),
        ground('ground2Lev13', MAN_X[3], 200),
        ground('ground3Lev13', MAN_X[4], 200),
    ]
    return {
        'Level13': {'base': 'MovieClip', 'layers': [
            still_layer('river', [art(*river())]),
            still_layer('far', [place('bridgeFarL13', 'bridgeBack1MC')]),
            still_layer('near', [place('bridgeNearL13', 'bridgeBack2MC')]),
            still_layer('deck', [art(*deck())]),
            still_layer('man1', [grounds[0], grounds[1]]),
            still_layer('man2', [grounds[2]]),
            still_layer('man3', [grounds[3]]),
            still_layer('man4', [grounds[4]]),
            still_layer('men', men + runs),
            still_layer('markers', markers),
            still_layer('effects', [place('bloodLev13', 'bloodL13MC', MAN_X[2], HEAD_CENTRE_Y),
                              place('censMC', 'censMC', MAN_X[2], HEAD_CENTRE_Y)]),
            still_layer('surface', [art(*water_surface())]),
            still_layer('bank', [art(*bank())]),
            still_layer('talk', [place('Tamsel2CS6_fla::lvl13Talking_856', 'lev13TalkingMC')]),
            still_layer('hint', [place('shotHintL13', 'shotHint')]),
            still_layer('controls', story + [
                place('shootButton', 'killButOld', 440, 220, visible=False),
                *gun_controls(),
                place('aimInfoAnimMC', 'aimInfoAnimL13', MAN_X[2], HEAD_CENTRE_Y),
                place('aimMCAnim', 'aimL13', *SCOPE_START)]),
            # Over the scope: the failure text shows with the result screen.
            still_layer('text', [place('failureTextL13', 'txtL13', 240, 36)]),
        ]},
        'shotHintL13': shot_hint(),
        'bridgeFarL13': {'base': 'Sprite', 'elements': [art(*far_city())]},
        'bridgeNearL13': {'base': 'Sprite', 'elements': [art(*near_bridge())]},
        'failureTextL13': {'base': 'Sprite', 'elements': [
            art({'roundRect': [-160, -16, 320, 32, 8], 'fill': {'color': '#1b1b22', 'alpha': 0.85}}),
            {'text': 'The man with the case got away.', 'x': -150, 'y': -10, 'width': 300, 'height': 22,
             'size': 14, 'color': '#fdfdf5', 'align': 'center', 'bold': True}]},
        # Over the head and the 15 px below it, where the scope rests for a head shot.
        'headMarkerL13': {'base': 'Sprite', 'elements': [art(
            {'roundRect': [-16, -14, 32, 46, 14], 'fill': {'color': '#ffcc00', 'alpha': 0.3}})]},
        'bloodLev13': blood_splash(16, SPRAY, fall=-12, growth=SPREAD),
        'Tamsel2CS6_fla::lvl13Talking_856': talk(),
        'caseBody': {'elements': [case_art(), place('boxDyn', '__id343_', 0, 0, scaleX=CASE_SIZE[0] / 20,
                                                    scaleY=CASE_SIZE[1] / 20)]},
    }


def generate(root):
    files = {'%s/%s.json' % (RIG_SOURCES, RUNNERS[n]['file']): rig_source(n) for n in RUNNERS}
    files['content/levels/level13.json'] = {'symbols': level13()}
    return files
