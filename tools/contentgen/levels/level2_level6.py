"""Writes the layouts of levels 2 and 6 and their props into content/levels/.

Level 2: a man under a tree whose branch the shot can cut. Level 6: two painters at a house
wall. The rigs come from tools/rigs/ (the rig generator); the scope, buttons and ammunition
icon from scope.json.
"""

import functools
import math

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
# The branch's body is the box of its picture's fills (360 x 16 about its centre, its left end in
# the trunk), and a shot cuts it only where the picture is hit: the drawing fills that box to its
# edges (the thick end at the trunk, the leaves at the tip) and keeps its bough near the middle
# line, where every shot along it passes.
BRANCH_HALF = (180.0, 8.0)
BARK_FILL, BARK_DARK, BARK_LIGHT = '#6b4a2f', '#3e2a19', '#8a6442'
LEAF_FILLS = ('#4f7a32', '#5f8f3c', '#446b2b')


def _branch_middle(x):
    """The bough's middle line: a slight sag past the trunk, rising again towards the tip."""
    t = (x + BRANCH_HALF[0]) / (2 * BRANCH_HALF[0])
    return round(2.6 * math.sin(math.pi * t) - 0.8 * math.sin(2 * math.pi * t), 2)


def _branch_half_width(x):
    """Thick where it leaves the trunk, tapering to the tip."""
    t = (x + BRANCH_HALF[0]) / (2 * BRANCH_HALF[0])
    return 8.0 if t == 0 else round(7.4 - 5.2 * t, 2)


def _bough_outline():
    xs = [-180.0, -170.0] + [float(x) for x in range(-160, 161, 20)] + [168.0]
    top = [(x, _branch_middle(x) - _branch_half_width(x)) for x in xs]
    bottom = [(x, _branch_middle(x) + _branch_half_width(x)) for x in reversed(xs)]
    return top + [(172.0, _branch_middle(172))] + bottom


def _leaf(base, tip, width):
    """A pointed leaf from its stalk's end to its tip."""
    (x0, y0), (x1, y1) = base, tip
    length = math.hypot(x1 - x0, y1 - y0)
    nx, ny = -(y1 - y0) / length * width / 2, (x1 - x0) / length * width / 2
    at = lambda f: (x0 + (x1 - x0) * f, y0 + (y1 - y0) * f)
    (ax, ay), (bx, by) = at(0.35), at(0.7)
    points = [(x0, y0), (ax + nx, ay + ny), (bx + nx * 0.6, by + ny * 0.6), (x1, y1), (bx - nx * 0.6, by - ny * 0.6),
              (ax - nx, ay - ny)]
    # leaves that would reach past the branch's box are pressed flat along its edge
    return [round(v, 2) for x, y in points
            for v in (min(x, BRANCH_HALF[0]), max(-BRANCH_HALF[1], min(BRANCH_HALF[1], y)))]


def _flat(points):
    return [round(v, 2) for p in points for v in p]


def branch_art():
    """The branch: a bough of bark tapering from the trunk with a slight bend, its grain, knots
    and the stub of a broken twig, forking at its end into twigs in leaf."""
    mid = _branch_middle
    prims = [{'polygon': _flat(_bough_outline()), 'fill': BARK_FILL, 'stroke': {'width': 1, 'color': BARK_DARK}}]
    # the light along its top and the grain along its length
    prims.append({'path': 'M -176 %g' % (mid(-176) - 5) + ''.join(
        ' L %g %g' % (x, mid(x) - _branch_half_width(x) * 0.55) for x in range(-160, 141, 20)),
        'stroke': {'width': 1.4, 'color': BARK_LIGHT}})
    for offset, span in ((0.2, (-172, 100)), (0.55, (-150, 40)), (-0.15, (-120, 130))):
        prims.append({'path': 'M %g %g' % (span[0], mid(span[0]) + _branch_half_width(span[0]) * offset) + ''.join(
            ' L %g %g' % (x, round(mid(x) + _branch_half_width(x) * offset + (0.6 if (x // 20) % 2 else -0.6), 2))
            for x in range(span[0] + 14, span[1], 16)), 'stroke': {'width': 0.7, 'color': BARK_DARK}})
    # knots: a ring of bark round a dark eye
    for x, dy, w, h in ((-112, 0.5, 10, 7), (-28, -1, 8, 5.5), (62, 0.5, 7, 4.5)):
        y = mid(x) + dy
        prims += [{'ellipse': [x - w / 2, y - h / 2, w, h], 'fill': BARK_LIGHT, 'stroke': {'width': 0.8, 'color': BARK_DARK}},
                  {'ellipse': [x - w / 4, y - h / 4, w / 2, h / 2], 'fill': BARK_DARK}]
    # the stub of a twig broken off its top
    stub = [(-72, mid(-72) - 4), (-66, mid(-66) - 7.6), (-62, mid(-62) - 7.2), (-62, mid(-62) - 4)]
    prims.append({'polygon': _flat(stub), 'fill': BARK_FILL, 'stroke': {'width': 0.8, 'color': BARK_DARK}})
    prims.append({'ellipse': [-67.5, mid(-66) - 7.9, 5, 1.8], 'fill': '#c9a97a'})
    # a side twig in leaf off its top, and the twigs the tip forks into, in leaf
    twigs = [[(14, mid(14) - 2), (30, -5.4), (44, -6.4)],
             [(104, mid(104) - 1.5), (124, -5), (146, -5.8), (160, -6.4)],
             [(118, mid(118) + 1.5), (138, 4.6), (156, 5.6), (166, 6)],
             [(148, mid(148)), (164, 0.4), (168, 0.2)]]
    for twig in twigs:
        prims.append({'path': 'M %g %g' % twig[0] + ''.join(' L %g %g' % p for p in twig[1:]),
                      'stroke': {'width': 1.5, 'color': BARK_DARK}})
    leaves = [((30, -5.4), (20, -7.4), 4.4), ((44, -6.4), (57, -7.2), 4.6),
              ((124, -5), (112, -7.3), 4.6), ((136, -5.4), (148, -7.4), 4.4), ((160, -6.4), (174, -6.6), 4.4),
              ((138, 4.6), (126, 7.2), 4.6), ((150, 5.2), (160, 7.4), 4.4), ((166, 6), (178, 6.2), 4.4),
              ((168, 0.2), (180, 0.0), 5.4), ((156, -1.6), (170, -3.2), 4.6), ((158, 2.2), (172, 3.4), 4.6),
              ((140, 0.4), (152, -2.4), 4.2), ((142, 2.4), (154, 1.6), 4.2)]
    for n, (base, tip, width) in enumerate(leaves):
        prims.append({'polygon': _leaf(base, tip, width), 'fill': LEAF_FILLS[n % 3], 'stroke': {'width': 0.5, 'color': '#2f4a1e'}})
        prims.append({'path': 'M %g %g L %g %g' % (*base, round((base[0] + 2 * tip[0]) / 3, 2), round((base[1] + 2 * tip[1]) / 3, 2)),
                      'stroke': {'width': 0.4, 'color': '#a8c686'}})
    return prims


BARK = branch_art()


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
