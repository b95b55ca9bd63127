"""Writes the rig sources of Level 20's three men into tools/rigs/ (the rig generator then
turns them into content/rigs/): man 1, the target, a full figure who walks into his lit room,
talks on his phone and runs; men 2 and 3, upper bodies at their windows, pinned at the waist.

The binding tables (bodies, joints, filters, limits) are written here only: the rig classes
(src/Tamsel2CS6_fla/rigs_level20.cpp) apply the rows of the written sources; the skeleton,
colours and poses are this file's too.
"""

from ..art.people import rig_colours
from ..shared import RIG_SOURCES, facts

TARGET = 'Max Kroll'  # man 1

ART = {'boxDynX': {'width': 20, 'height': 20}, 'circleHead': {'width': 20, 'height': 20}}
SECOND_SET = {'categoryBits': '0x0010', 'maskBits': '0x0010'}

# Man 1's timeline: in the dark at the side of his room until the light comes (frame 1), walks to
# the window (13..40), lifts his phone (41..60), talks standing still in the placed pose
# (TALK_FROM..TALK_TO: 73..163, which the level reads too), turns (..178), runs out of the window's
# view (179..198), stays out (199..210).
TALK_FROM, TALK_TO = facts('level20')['talking']
# Talking, the near arm's elbow goes out to his side, not across his chest, so his tie shows as in
# his dossier photo; the hand holds the phone at his ear.
TALK = {'armB1': 159, 'armT1': -62}
# Standing and walking, his near arm hangs at his side, off the middle of his chest where his tie
# runs (the bone's rest angle would hang it straight over the tie).
STAND = {'armB1': 140, 'armT1': 100}
# The frames he stands (and walks) in, until he runs off.
STANDING = (1, 178)
WALK_A = {'footT1': 70, 'footB1': 105, 'footT2': 110, 'footB2': 95, 'armB1': 150, 'armT1': 105, 'armB2': 110}
WALK_B = {'footT1': 110, 'footB1': 95, 'footT2': 70, 'footB2': 105, 'armB1': 135, 'armT1': 95, 'armB2': 70}
RUN_A = {'footT1': 50, 'footB1': 120, 'footT2': 125, 'footB2': 80, 'armB1': 40, 'armT1': -20,
         'armB2': 140, 'armT2': 60, 'bodyB': -80, 'bodyT': -75}
RUN_B = {'footT1': 125, 'footB1': 80, 'footT2': 50, 'footB2': 120, 'armB1': 140, 'armT1': 60,
         'armB2': 40, 'armT2': -20, 'bodyB': -80, 'bodyT': -75}


def man1_poses():
    poses = [{'frame': 1, 'root': [-30, 0], 'angles': STAND}, {'frame': 12, 'root': [-30, 0], 'angles': STAND}]
    for i, frame in enumerate(range(16, 40, 4)):
        poses.append({'frame': frame, 'root': [-30 + 30 * (frame - 12) / 28, -1 if i % 2 else 0],
                      'angles': WALK_A if i % 2 == 0 else WALK_B})
    poses += [{'frame': 40, 'angles': STAND}, {'frame': 44, 'angles': {'armB1': 165, 'armT1': 60}},
              {'frame': 48, 'angles': {'armB1': 160, 'armT1': -40}},
              {'frame': 60, 'angles': TALK}, {'frame': TALK_FROM, 'angles': TALK}, {'frame': TALK_TO, 'angles': TALK},
              {'frame': 170, 'root': [4, 0], 'angles': {'armB1': 145, 'armT1': 70}},
              {'frame': 178, 'root': [10, 0], 'angles': STAND}]
    for i, frame in enumerate(range(182, 198, 4)):
        poses.append({'frame': frame, 'root': [10 + 100 * (frame - 178) / 20, -2 if i % 2 else 0],
                      'angles': RUN_A if i % 2 == 0 else RUN_B})
    poses += [{'frame': 198, 'root': [110, 0]}, {'frame': 210, 'root': [110, 0]}]
    return poses


def joint(instance, target1, target2, limits=None):
    row = {'instance': instance, 'type': 'Revolute', 'target1Name': target1, 'target2Name': target2}
    if limits:
        row['limits'] = limits
    return row


def man1():
    worn = rig_colours(TARGET)
    first_set = ['head', 'bodyT', 'bodyB', 'armB1', 'footT1', 'footB1', 'foot1']
    order = ['head', 'bodyT', 'bodyB', 'armB1', 'armT1', 'footT1', 'footB1', 'foot1', 'armB2', 'armT2',
             'footT2', 'footB2', 'foot2']
    bodies = []
    for name in order:
        differs = {'awake': False}
        if name not in first_set:
            differs.update(SECOND_SET)
        bodies.append({'instance': name, 'class': 'circleHead' if name == 'head' else 'boxDynX', 'differs': differs})
    joints = [
        joint('__id301_', 'head', 'bodyT'), joint('__id302_', 'bodyB', 'bodyT'),
        joint('__id303_', 'armB1', 'bodyT'), joint('__id304_', 'armB1', 'armT1', [-2.5, 0.0]),
        joint('__id305_', 'bodyB', 'footT1', [-2.0, 2.0]), joint('__id306_', 'footB1', 'footT1', [0.0, 2.4]),
        joint('__id307_', 'footB1', 'foot1', [-2.0, 0.6]), joint('__id308_', 'armB2', 'bodyT'),
        joint('__id309_', 'armB2', 'armT2', [-0.4, 2.3]), joint('__id310_', 'bodyB', 'footT2'),
        joint('__id311_', 'footB2', 'footT2', [0.0, 2.4]), joint('__id312_', 'footB2', 'foot2', [-2.0, 0.6]),
    ]
    bones = [
        {'body': 'bodyT', 'joint': '__id302_', 'at': 1, 'angle': -90, 'length': 18, 'width': 13},
        {'body': 'footT1', 'joint': '__id305_', 'at': 0, 'angle': 95, 'length': 16, 'width': 7},
        {'body': 'footB1', 'joint': '__id306_', 'at': 1, 'angle': 92, 'length': 16, 'width': 6},
        {'body': 'foot1', 'joint': '__id307_', 'at': 1, 'angle': 0, 'length': 7, 'width': 4},
        {'body': 'footT2', 'joint': '__id310_', 'at': 0, 'angle': 85, 'length': 16, 'width': 7},
        {'body': 'footB2', 'joint': '__id311_', 'at': 1, 'angle': 88, 'length': 16, 'width': 6},
        {'body': 'foot2', 'joint': '__id312_', 'at': 1, 'angle': 0, 'length': 7, 'width': 4},
        {'body': 'armB1', 'joint': '__id303_', 'at': 0.9, 'angle': 100, 'length': 13, 'width': 5},
        {'body': 'armT1', 'joint': '__id304_', 'at': 1, 'angle': 85, 'length': 12, 'width': 4},
        {'body': 'armB2', 'joint': '__id308_', 'at': 0.9, 'angle': 80, 'length': 13, 'width': 5},
        {'body': 'armT2', 'joint': '__id309_', 'at': 1, 'angle': 95, 'length': 12, 'width': 4},
    ]
    return {
        'symbol': 'Tamsel2CS6_fla::miss20MC1_943', 'prefix': 'miss20a', 'frames': 210, 'bodyArt': ART,
        'bodies': bodies, 'joints': joints,
        'skeleton': {'root': {'body': 'bodyB', 'start': [0, -33], 'angle': -90, 'length': 12, 'width': 12},
                     'bones': bones,
                     'head': {'body': 'head', 'on': 'bodyT', 'radius': 6, 'gap': 1, 'joint': '__id301_'}},
        'dormant': True, 'placeAt': TALK_FROM,
        # The target, dressed as the people table has him (his dossier photo too).
        'colors': {'skin': worn['skin'], 'shirt': worn['top'], 'trousers': worn['legs'], 'shoes': worn['shoes']},
        'look': {'person': TARGET, 'fallsDead': True},
        'paint': {'head': 'skin', 'bodyT': 'shirt', 'bodyB': 'trousers', 'armB1': 'shirt', 'armT1': 'skin',
                  'armB2': 'shirt', 'armT2': 'skin', 'footT1': 'trousers', 'footB1': 'trousers', 'foot1': 'shoes',
                  'footT2': 'trousers', 'footB2': 'trousers', 'foot2': 'shoes'},
        'drawOrder': ['armB2', 'armT2', 'footT2', 'footB2', 'foot2', 'bodyB', 'bodyT', 'head', 'footT1', 'footB1',
                      'foot1', 'armB1', 'armT1'],
        'animations': [{'symbol': 'miss20aFigure', 'frames': 210, 'step': 4, 'poses': man1_poses()}],
        'drawing': 'miss20aFigure',
        # The level's mainAnim clip is this drawing with the head's hit area inside it
        # (levels/level20.py composes it).
        'children': [{'name': 'mainAnim', 'symbol': 'Tamsel2CS6_fla::mainAnim1Lev20_110'}],
    }


def window_man(symbol, prefix, arm2_filter, shirt, look):
    bodies = []
    for name in ['body', 'head', 'armB1', 'armB2', 'armT1', 'armT2']:
        differs = {'awake': False}
        if arm2_filter and name in ('armB2', 'armT2'):
            differs.update(SECOND_SET)
        bodies.append({'instance': name, 'class': 'circleHead' if name == 'head' else 'boxDynX', 'differs': differs})
    joints = [joint('__id321_', 'armB1', 'armT1'), joint('__id322_', 'armB2', 'armT2'),
              joint('__id323_', 'armB1', 'body'), joint('__id324_', 'armB2', 'body'),
              joint('__id325_', 'body', ''), joint('__id326_', 'head', 'body')]
    bones = [
        {'body': 'armB1', 'joint': '__id323_', 'at': 0.85, 'angle': 135, 'length': 11, 'width': 5},
        {'body': 'armT1', 'joint': '__id321_', 'at': 1, 'angle': 100, 'length': 10, 'width': 4},
        {'body': 'armB2', 'joint': '__id324_', 'at': 0.85, 'angle': 45, 'length': 11, 'width': 5},
        {'body': 'armT2', 'joint': '__id322_', 'at': 1, 'angle': 80, 'length': 10, 'width': 4},
    ]
    return {
        'symbol': symbol, 'prefix': prefix, 'frames': 48, 'bodyArt': ART, 'bodies': bodies, 'joints': joints,
        'skeleton': {'root': {'body': 'body', 'start': [0, 0], 'angle': -90, 'length': 20, 'width': 13},
                     'bones': bones,
                     'head': {'body': 'head', 'on': 'body', 'radius': 6, 'gap': 1, 'joint': '__id326_'},
                     # The waist joint names only the torso: built, it pins the torso to the ground
                     # where nothing else lies under its anchor.
                     'pins': {'__id325_': 0.15}},
        'dormant': True,
        'colors': {'skin': '#d9a27c', 'shirt': shirt},
        'look': dict(look, fallsDead=True),
        'paint': {'head': 'skin', 'body': 'shirt', 'armB1': 'shirt', 'armT1': 'skin', 'armB2': 'shirt',
                  'armT2': 'skin'},
        'drawOrder': ['armB2', 'armT2', 'body', 'head', 'armB1', 'armT1'],
        'animations': [{'symbol': prefix + 'Idle', 'frames': 48, 'step': 4, 'poses': [
            {'frame': 1}, {'frame': 24, 'root': [0, -1], 'angles': {'armB1': 120, 'armT1': 80}}, {'frame': 48}]}],
        'drawing': prefix + 'Idle',
        'children': [{'name': 'mainAnim', 'symbol': prefix + 'Idle'},
                     {'name': 'headArea', 'symbol': prefix + 'HeadArea', 'follows': 'head'}],
        'symbols': {prefix + 'HeadArea': {'elements': [
            {'art': [{'circle': [0, 0, 7], 'fill': {'color': '#ff0000', 'alpha': 0.3}}]}]}},
    }


def generate(root):
    return {RIG_SOURCES + '/miss20MC1.json': man1(),
            RIG_SOURCES + '/miss20MC2.json': window_man('Tamsel2CS6_fla::miss20MC2_944', 'miss20b', False, '#7a4e8c',
                                                             {'hair': '#6a4a2a', 'cut': 'crew', 'moustache': True}),
            RIG_SOURCES + '/miss20MC3.json': window_man('Tamsel2CS6_fla::miss20MC3_945', 'miss20c', True, '#4e7a5a',
                                                             {'hair': '#1a1a1a', 'cut': 'bald', 'beard': True})}
