"""Writes Level 15's layout into content/levels/level15.json: a park path at dusk; the man walks in
from the left for 85 frames and stops at the bushes, where his rig ("animManL15", generated from
tools/rigs/miss15Main.json) takes over; the aim area rides on his head along the walk.

The man's head stands HEAD_Y above his feet in the rig's rest pose and in the walk; the read-out
holder sits beside it. A shot lands 45 right of and 30 below the cross-hair, so the scope held at
(STOP_X - 45, GROUND_Y + HEAD_Y - 30) hits him: inside the scope's bounds.
"""

from ..art.portraits import Look, portrait_at
from ..art.sniper_hud import gun_controls
from ..shared import FAILURE_CAPTION_AT, INK, art, facts, failure_caption, place, still_layer

GROUND_Y = 262
START_X = -30
STOP_X = 300
HEAD_Y = -110
WALK_FRAMES = facts('level15')['stopFrame']


def park():
    prims = [{'rect': [-60, 0, 600, 320], 'fill': '#2c3e5c'},
             {'rect': [-60, 110, 600, 90], 'fill': '#4b5f7e'},
             {'circle': [330, 70, 14], 'fill': '#f1e7c4'}]
    for i, x in enumerate(range(-50, 540, 46)):  # far tree line
        h = 60 + (i * 23) % 40
        prims.append({'ellipse': [x - 26, 200 - h, 60, h + 10], 'fill': '#24384a' if i % 2 else '#2a4253'})
    prims += [{'rect': [-60, 200, 600, 120], 'fill': '#3e5a3a'},
              {'rect': [-60, GROUND_Y - 6, 600, 14], 'fill': '#9b8a6a'},  # the path
              {'rect': [-60, GROUND_Y + 8, 600, 60], 'fill': '#34502f'},
              {'rect': [40, 170, 4, 92], 'fill': '#2a2a2e'}, {'circle': [42, 168, 7], 'fill': '#ffe9a8'},  # lamp
              {'rect': [170, 236, 60, 5], 'fill': '#6b4a2e', 'stroke': INK},  # bench
              {'rect': [174, 241, 4, 18], 'fill': '#3b2a1a'}, {'rect': [222, 241, 4, 18], 'fill': '#3b2a1a'},
              {'rect': [170, 222, 60, 4], 'fill': '#6b4a2e', 'stroke': INK}]
    return prims


def bush():
    leaves = []
    for i, (x, y, r) in enumerate(((0, 0, 22), (-22, 8, 16), (22, 6, 18), (-8, -16, 15), (12, -14, 14),
                                   (34, 14, 12), (-34, 16, 11))):
        leaves.append({'circle': [x, y, r], 'fill': '#2f6a2c' if i % 2 else '#3b7d35', 'stroke': '#1d3f1b'})
    return art(*leaves)


def speech_panel():
    lines = [(10, 'Here he comes. Wait until he\nstops by the bushes.'),
             (151, 'The read-out: %d m, wind %d.\nAt this range the bullet drops.' % (
                 facts('level15')['distanceOff'], facts('wind')['level15'])),
             (207, 'Hold the cross-hair above his\nhead and to the left.'),
             (259, 'Clean shot.\nNobody saw a thing.')]
    # The caller's photo at the panel's left: the man on the other end of the line.
    caller = Look(skin='#c9a27c', shirt='#3a3a44', hair='#2b2b2b', cut='parted', moustache=True, backdrop='#3a4656')
    box = art({'roundRect': [0, 0, 250, 52, 8], 'fill': {'alpha': 0.88, 'color': '#1d232b'}, 'stroke': '#0b0e12'},
              *portrait_at(caller, 24, 26, 36, 42))
    text_keys = [{'frame': 1, 'elements': []}]
    for frame, line in lines:
        text_keys.append({'frame': frame, 'elements': [
            {'text': line, 'x': 46, 'y': 8, 'width': 198, 'height': 40, 'size': 10, 'color': '#e8eef5'}]})
    return {'frames': 293, 'labels': {'tut3': 151, 'tut4': 207, 'tut5': 259}, 'layers': [
        {'name': 'panel', 'keyframes': [{'frame': 1, 'elements': [dict(box, name='panelBox', alpha=0, tween=True)]},
                                        {'frame': 8, 'elements': [dict(box, name='panelBox')]}]},
        {'name': 'text', 'keyframes': text_keys}]}


def stream(scale, alpha=1.0, wobble=0):
    return dict(art({'path': 'M 0 0 Q 12 %d 24 12' % (-6 + wobble), 'stroke': {'width': 1.5, 'color': '#f2dd6b'}},
                    {'circle': [24, 12, 1.2], 'fill': '#f2dd6b'}),
                name='stream', scaleX=scale, scaleY=scale, alpha=alpha)


def tween(frame):
    return {'tween': True} if frame == 1 else {}


def symbols():
    walk = lambda symbol, name, **extra: place(symbol, name, **extra)
    moving = []
    for frame, x in ((1, START_X), (WALK_FRAMES, STOP_X)):
        moving.append({'frame': frame, 'elements': [
            dict(walk('miss15WalkCycle', 'lev15WalkAnimation', x=x, y=GROUND_Y), **tween(frame)),
            dict(walk('Tamsel2CS6_fla::Lev15RunTo_873', 'lev15RunAnimation', x=x, y=GROUND_Y), **tween(frame))]})
    area = []
    for frame, x in ((1, START_X), (WALK_FRAMES, STOP_X)):
        area.append({'frame': frame, 'elements': [
            dict(place('miss15HeadAreaAim', 'headAreaAimInf', x, GROUND_Y + HEAD_Y), **tween(frame))]})
    return {
        'failureTextL15': failure_caption('He saw it coming and got away.'),
        'Level15': {'base': 'MovieClip', 'layers': [
            still_layer('far', [art(*park())]),
            still_layer('ground', [
                place('boxStatic', '__id150_', 240, GROUND_Y + 16, scaleX=30, scaleY=1.6),
                place('boxStatic', '__id151_', 420, GROUND_Y - 2, scaleX=6, scaleY=0.4)]),
            still_layer('puddle', [
                place('Tamsel2CS6_fla::urineTrailAnim_51', 'urineTrailAnimMC', STOP_X + 34, GROUND_Y + 1)]),
            still_layer('man', [
                place('Tamsel2CS6_fla::miss15MainMC_871', 'animManL15', STOP_X, GROUND_Y),
                place('miss15WalkIn', 'animManL15Run'),
                place('Tamsel2CS6_fla::miss15MainWalkRunMCReverse_874', 'animManL15RunRev'),
                place('Tamsel2CS6_fla::headAreaContainL15_877', 'headArContL15', visible=False),
                place('Tamsel2CS6_fla::urineAnim_50', 'urineAnimMC', STOP_X, GROUND_Y - 56)]),
            still_layer('bush', [place('miss15Bush', 'bushBackMC', 352, 246)]),
            still_layer('effects', [
                place('Tamsel2CS6_fla::bloodLev1_19', 'bloodL15MC', STOP_X, GROUND_Y + HEAD_Y),
                place('censMC', 'censMC', STOP_X, GROUND_Y + HEAD_Y)]),
            still_layer('controls', [
                place('Tamsel2CS6_fla::tutTalkingL15_881', 'tutTalkingMC', 8, 8),
                place('aimInfoAnimMC', 'aimInfoAnimL15', STOP_X, GROUND_Y + HEAD_Y),
                place('WindIcon30', 'windIc', 392, 24),
                place('StoryButton', 'shootBut', 300, 30, visible=False),
                place('StoryButton', 'runBut', 370, 30, visible=False),
                *gun_controls(),
                place('aimMCAnim', 'aimL15', 150, 150)]),
            # Over the scope and every control: the failure text shows with the result screen.
            still_layer('failure', [place('failureTextL15', 'txtL15', *FAILURE_CAPTION_AT, visible=False)]),
        ]},
        'miss15WalkIn': {'frames': WALK_FRAMES, 'layers': [{'name': 'walker', 'keyframes': moving}]},
        'Tamsel2CS6_fla::miss15MainWalkRunMCReverse_874': {'frames': WALK_FRAMES, 'layers': [
            still_layer('walker', [
                place('miss15WalkCycle', 'lev15WalkAnimationRev', STOP_X, GROUND_Y, scaleX=-1),
                place('Tamsel2CS6_fla::Lev15RunTo_873', 'lev15RunAnimationRev', STOP_X, GROUND_Y, scaleX=-1)])]},
        'Tamsel2CS6_fla::headAreaContainL15_877': {'frames': WALK_FRAMES, 'layers': [{'name': 'area', 'keyframes': area}]},
        'miss15HeadAreaAim': {'base': 'Sprite', 'elements': [
            art({'circle': [0, 0, 11], 'fill': {'color': '#ff0000', 'alpha': 0.3}})]},
        'miss15Bush': {'base': 'Sprite', 'elements': [bush()]},
        'Tamsel2CS6_fla::tutTalkingL15_881': speech_panel(),
        'Tamsel2CS6_fla::urineAnim_50': {'frames': 132, 'layers': [{'name': 'stream', 'keyframes': [
            {'frame': 1, 'elements': [dict(stream(0.1), tween=True)]},
            {'frame': 20, 'elements': [stream(1)]},
            {'frame': 81, 'elements': [dict(stream(1), tween=True)]},
            {'frame': 101, 'elements': [dict(stream(1.05, wobble=3), tween=True)]},
            {'frame': 121, 'elements': [stream(1)]},
            {'frame': 122, 'elements': [dict(stream(1), tween=True)]},
            {'frame': 132, 'elements': [stream(0.2, alpha=0)]}]}]},
        'Tamsel2CS6_fla::urineTrailAnim_51': {'frames': 95, 'layers': [{'name': 'puddle', 'keyframes': [
            {'frame': 1, 'elements': [dict(art({'ellipse': [-14, -3, 28, 6], 'fill': {'color': '#c9b65a', 'alpha': 0.7}}),
                                           name='puddle', scaleX=0.05, scaleY=0.05, tween=True)]},
            {'frame': 95, 'elements': [dict(art({'ellipse': [-14, -3, 28, 6], 'fill': {'color': '#c9b65a', 'alpha': 0.7}}),
                                            name='puddle')]}]}]},
    }


def generate(root):
    if facts('wind')['level15'] != facts('wind')['level3']:
        raise ValueError("level 15 shows level 3's wind icon (WindIcon30): their winds must be the same")
    return {'content/levels/level15.json': {'symbols': symbols()}}
