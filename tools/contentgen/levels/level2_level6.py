"""Writes the layouts of levels 2 and 6 and their props into content/levels/.

Level 2: a man under a tree whose branch the shot can cut. Level 6: two painters at a house
wall. The rigs come from tools/rigs/ (the rig generator); the scope, buttons and ammunition
icon from scope.json.
"""

import functools

from ..art.bodies import sized
from ..art.sniper_hud import SPRAY, SPREAD, blood_splash, gun_controls
from ..shared import (FAILURE_CAPTION_AT, INK, RIG_SOURCES, art, failure_caption, figure_palette, place, read_json,
                      still_layer)


def controls(scope_name, story):
    buttons = [place('StoryButton', name, 60 + 70 * i, 30, visible=False) for i, name in enumerate(story)]
    return buttons + [
        *gun_controls(),
        place('aimMCAnim', scope_name, 90, 110)]


box = functools.partial(sized, 'boxStatic')  # a static box of the level: boxStatic hides itself


# ------------------------------------------------------------------------------- level 6
GROUND6 = 270


def house_wall():
    prims = [{'rect': [-60, 0, 600, 320], 'fill': '#9cc7e8'},
             {'circle': [60, 40, 18], 'fill': '#fff3c4'},
             {'rect': [-60, 30, 600, 240], 'fill': '#d8c8a6', 'stroke': INK},
             {'rect': [-60, 30, 250, 240], 'fill': '#e9c46a'},          # freshly painted by worker 1
             {'rect': [250, 30, 120, 240], 'fill': '#8fb8a8'},          # rolled by worker 2
             {'rect': [-60, 20, 600, 14], 'fill': '#7a4b3a', 'stroke': INK}]
    for wx in (10, 120, 400, 500):
        prims += [{'rect': [wx, 70, 46, 60], 'fill': '#f4f1e8', 'stroke': INK},
                  {'rect': [wx + 4, 74, 38, 52], 'fill': '#4a6d8c'},
                  {'rect': [wx + 22, 74, 2, 52], 'fill': '#f4f1e8'}]
    prims += [{'rect': [-60, GROUND6, 600, 60], 'fill': '#6d6d6d', 'stroke': INK},
              {'rect': [-60, GROUND6, 600, 5], 'fill': '#8a8a8a'}]
    return prims


def scaffold():
    """Two scaffolds against the wall. Worker 1 stands on the left one's bottom deck, inside its
    second bay, with its first deck over his head; the planks the bodies stand for are drawn
    where the bodies lie."""
    prims = []
    for x0, x1, y in ((56, 234, 166), (56, 162, 96)):
        for bx in range(x0, x1, 58):
            prims.append({'path': 'M %d %d L %d %d' % (bx, y + 8, min(bx + 58, x1), y + 70 if y == 96 else GROUND6 - 6),
                          'stroke': {'width': 2, 'color': '#8a8a8a'}})
    for x, y, w in ((50, 166, 190), (400, 166, 100), (20, 96, 80), (400, 96, 100), (44, GROUND6 - 6, 196)):
        prims.append({'rect': [x, y, w, 8 if y < GROUND6 - 6 else 6], 'fill': '#a47148', 'stroke': INK})
    for x in (52, 162, 232, 402, 492):
        prims.append({'rect': [x, 96 if x < 232 or x > 300 else 166, 4, GROUND6 - (96 if x < 232 or x > 300 else 166)],
                      'fill': '#9a9a9a', 'stroke': INK})
    # a paint bucket, a sawhorse and a sack on the pavement
    prims += [{'polygon': [242, 254, 258, 254, 256, 270, 244, 270], 'fill': '#dfe6ec', 'stroke': INK},
              {'rect': [241, 252, 18, 3], 'fill': '#e9c46a'},
              {'rect': [400, 258, 60, 7], 'fill': '#8d6e4f', 'stroke': INK},
              {'rect': [-10, 246, 30, 24], 'fill': '#c9b38a', 'stroke': INK}]
    return prims


def level6():
    return {
        'Level6': {'base': 'MovieClip', 'layers': [
            still_layer('wall', [art(*house_wall())]),
            still_layer('props', [art(*scaffold())]),
            still_layer('PhysObj', [
                box('__id119_', 110, 170, 120, 8), box('__id120_', 450, 170, 100, 8),
                box('__id121_', 60, 100, 80, 8), box('__id122_', 450, 100, 100, 8),
                box('__id123_', 430, 261, 60, 7), box('__id124_', 5, 258, 30, 24),
                box('__id125_', 240, GROUND6 + 15, 640, 30), box('__id126_', -70, 160, 20, 320),
                box('__id127_', 550, 160, 20, 320), box('__id128_', 250, 262, 16, 16),
                box('__id129_', 240, -10, 640, 20)]),
            still_layer('workers', [
                place('Tamsel2CS6_fla::miss6Main1MC_745', 'animMan1', 170, GROUND6),
                place('Tamsel2CS6_fla::miss6Main2MC_749', 'animMan2', 330, GROUND6),
                place('Tamsel2CS6_fla::bloodLev6_27', 'bloodL6MC', 170, 200),
                place('censMC', 'censMC', 170, 200)]),
            still_layer('controls', controls(
                'aimL6', ['shootBut1', 'runBut1', 'shootBut2', 'runBut2'])),
        ]},
        'Tamsel2CS6_fla::bloodLev6_27': blood_splash(17, SPRAY, growth=SPREAD),
        'brushBody': {'elements': [
            art({'rect': [-8, -1, 11, 2], 'fill': '#8a5a2b', 'stroke': '#5a3a1b'},
                {'rect': [2, -2.5, 6, 5], 'fill': '#e9c46a', 'stroke': INK}),
            place('boxDyn', None, 0, 0, scaleX=0.8, scaleY=0.25)]},
        'rollerBrush': {'elements': [
            art({'rect': [-23, -1.5, 38, 3], 'fill': '#6b6b6b', 'stroke': INK},
                {'roundRect': [15, -7, 8, 14, 2], 'fill': '#8fb8a8', 'stroke': INK}),
            place('boxDyn', '__id153_', -4, 0, scaleX=1.9, scaleY=0.15),
            place('boxDyn', '__id154_', 19, 0, scaleX=0.4, scaleY=0.7)]},
    }


# ------------------------------------------------------------------------------- level 2
GROUND2 = 280
BRANCH_Y = 120
BARK = [{'rect': [-180, -8, 360, 16], 'fill': '#6b4a2f', 'stroke': '#3e2a19'},
        {'rect': [-180, -3, 360, 2], 'fill': '#7d5a3a'},
        {'ellipse': [-120, -4, 10, 6], 'fill': '#4f3522'}, {'ellipse': [-20, -3, 8, 5], 'fill': '#4f3522'},
        {'ellipse': [90, -4, 9, 6], 'fill': '#4f3522'}, {'rect': [150, 2, 28, 2], 'fill': '#7d5a3a'}]


def park():
    prims = [{'rect': [-60, 0, 600, 320], 'fill': '#f2a65a'},
             {'rect': [-60, 120, 600, 200], 'fill': '#e9c28b'},
             {'circle': [420, 70, 22], 'fill': '#fff1c9'},
             {'ellipse': [-80, 190, 320, 140], 'fill': '#8aa66b'},
             {'ellipse': [200, 200, 420, 130], 'fill': '#7b9a5d'},
             {'rect': [-60, GROUND2, 600, 40], 'fill': '#5c7a3d', 'stroke': INK},
             {'rect': [-60, GROUND2, 600, 4], 'fill': '#7da052'}]
    # the trunk and its crown, behind the branch
    prims += [{'polygon': [48, GROUND2, 58, 150, 60, 96, 82, 96, 86, 150, 96, GROUND2], 'fill': '#5a3d26', 'stroke': INK},
              {'circle': [40, 80, 34], 'fill': '#476b34'}, {'circle': [90, 70, 30], 'fill': '#52793b'},
              {'circle': [64, 50, 28], 'fill': '#5c8744'}]
    return prims


def hedge():
    prims = [{'rect': [250, 240, 160, GROUND2 - 240], 'fill': '#3f6b2e', 'stroke': INK}]
    for i in range(9):
        prims.append({'circle': [258 + i * 18, 242, 11], 'fill': '#4a7a36'})
    return prims


def level2(root):
    skin = figure_palette(root, 'miss03')['skin']
    radius = read_json(root, RIG_SOURCES + '/miss03.json')['skeleton']['head']['radius']
    head_scale = round(10 / radius, 4)  # the look is drawn in pixels about the head's centre
    return {
        'failureTextL2': failure_caption('He saw it coming.', color='#ffffff'),
        'Level2': {'base': 'MovieClip', 'layers': [
            still_layer('park', [place('Map_lvl_2', None, 0, 0)]),
            still_layer('PhysObj', [
                place('boxDyn', 'treeBase', 72, BRANCH_Y, scaleX=1.4, scaleY=2.4),
                box('__id22_', 240, GROUND2 + 15, 640, 30),
                box('__id23_', 330, 261, 140, 38),
                place('boxBranchTree', 'treeBranch', 250, BRANCH_Y),
                place('Joint1', '__id24_', 84, BRANCH_Y)]),
            still_layer('man', [
                place('Tamsel2CS6_fla::miss03_691', 'animMan', 330, GROUND2)]),
            still_layer('hedge', [place('Green', None, 0, 0)]),
            still_layer('effects', [
                place('Tamsel2CS6_fla::bloodLev2_23', 'bloodL2MC', 330, 189),
                place('Tamsel2CS6_fla::deathAnimLev2_695', 'deathAnimMC', 330, 189),
                place('Tamsel2CS6_fla::branchParticleAnim_24', 'branchParticle', 250, BRANCH_Y),
                place('censMC', 'censMC', 330, 189)]),
            still_layer('controls', controls('aimL2', ['shootBut', 'runBut'])),
            # Over the scope and every control: the failure text shows with the result screen.
            still_layer('failure', [place('failureTextL2', 'txtL2', *FAILURE_CAPTION_AT, visible=False)]),
        ]},
        # The park behind the scene and the hedge in front of the man: plain pictures.
        'Map_lvl_2': {'elements': [art(*park())]},
        'Green': {'elements': [art(*hedge())]},
        'boxBranchTree': {'elements': [dict(art(*BARK), name='treeBranchImg')]},
        'TextureTree': {'elements': [art(*BARK)]},
        # The man's head and the tail clip on it are ragdoll parts: they wear what his drawing
        # shows, his face and hat (the figure kit's art of his rig's head); the tail keeps its
        # outline unseen.
        'circleHeadLev2Body': {'elements': [art({'circle': [0, 0, 10], 'fill': skin})]},
        'circleHeadLev2': {'elements': [
            art({'circle': [0, 0, 10], 'fill': skin}),
            place('miss03Look_headLev2Dead', None, 0, 0, scaleX=head_scale, scaleY=head_scale),
            dict(place('circleHeadLev2Body', '__id35_'), alpha=0),
            dict(art({'circle': [0, 0, 2.2], 'fill': '#3a0000'}, {'circle': [0, 0, 1.2], 'fill': '#120000'}),
                 name='holeH', x=4, y=-2)]},
        'tailMan': {'elements': [
            art({'roundRect': [-15, -4, 12, 5, 2.5], 'fill': {'color': skin, 'alpha': 0}},
                {'circle': [-16, -1, 2.5], 'fill': {'color': skin, 'alpha': 0}}),
            place('boxDyn', None, -11, -1.5, scaleX=0.5, scaleY=0.22)]},
        'Tamsel2CS6_fla::bloodLev2_23': blood_splash(19, SPRAY, growth=SPREAD),
        'Tamsel2CS6_fla::deathAnimLev2_695': {'frames': 14, 'layers': [{'name': 'stars', 'keyframes': [
            {'frame': 1, 'elements': [dict(art({'polygon': [0, -9, 2, -2, 9, 0, 2, 2, 0, 9, -2, 2, -9, 0, -2, -2],
                                                'fill': '#fff4a8', 'stroke': '#c98a00'}), name='star', scaleX=0.3,
                                           scaleY=0.3, tween=True)]},
            {'frame': 14, 'elements': [dict(art({'polygon': [0, -9, 2, -2, 9, 0, 2, 2, 0, 9, -2, 2, -9, 0, -2, -2],
                                                 'fill': '#fff4a8', 'stroke': '#c98a00'}), name='star', scaleX=1.6,
                                            scaleY=1.6, rotation=90, alpha=0)]}]}]},
        'Tamsel2CS6_fla::branchParticleAnim_24': {'frames': 18, 'layers': [
            {'name': 'chip%d' % i, 'keyframes': [
                {'frame': 1, 'elements': [dict(art({'rect': [-2, -1, 4, 2], 'fill': '#a77a4f'}), name='chip%d' % i,
                                               tween=True)]},
                {'frame': 18, 'elements': [dict(art({'rect': [-2, -1, 4, 2], 'fill': '#a77a4f'}), name='chip%d' % i,
                                                x=dx, y=dy, rotation=180, alpha=0)]}]}
            for i, (dx, dy) in enumerate([(-14, -10), (12, -12), (-6, 16), (16, 10), (2, -18)])]},
    }


def generate(root):
    return {'content/levels/level2.json': {'symbols': level2(root)},
            'content/levels/level6.json': {'symbols': level6()}}
