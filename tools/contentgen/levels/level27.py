"""Writes the training range's layout into content/levels/level27.json: a desert range at noon
with three triangle targets at growing distances, the sparks of a hit, the burst of six shards,
the wind read-out, the reload arrow and the skip button.

Every target is reachable for every draw of wind (drift -75 .. 75) and distance (drop 6 .. 45):
its centre lies at x 100 .. 380 and y 60 .. 300, so the scope centre that hits it stays inside the
scope's bounds (0 .. 480, 0 .. 320).
"""

from ..art.sniper_hud import gun_controls, gust_icon
from ..shared import INK, art, place, still_layer

TARGETS = [  # instance, x, y, scale
    ('triangSimBody1', 112, 236, 1.0),
    ('triangSimBody2', 252, 186, 0.75),
    ('triangSimBody3', 372, 146, 0.55),
]
TRIANGLE = [0, -26, 24, 16, -24, 16]
TALK_PANEL_AT, TALK_PANEL_SCALE = (6, 6), 0.8


def desert():
    prims = [{'rect': [-60, 0, 600, 320], 'fill': '#8fc3e8'},
             {'rect': [-60, 150, 600, 40], 'fill': '#b9d7ec'},
             {'circle': [366, 62, 20], 'fill': '#fff4c2'},  # clear of SKIP and the wind box
             {'polygon': [-60, 180, 40, 140, 130, 170, 230, 128, 330, 166, 430, 136, 540, 176, 540, 200, -60, 200],
              'fill': '#c7a57a'},
             {'rect': [-60, 196, 600, 130], 'fill': '#e3c48f'},
             {'rect': [-60, 262, 600, 60], 'fill': '#d4b07a'}]
    for x in range(-40, 540, 70):  # range lanes
        prims.append({'rect': [x, 262, 2, 60], 'fill': '#c29c67'})
    for x, h in ((40, 30), (200, 22), (470, 34)):  # cacti
        prims += [{'rect': [x - 3, 200 - h, 6, h], 'fill': '#4f7f3a', 'stroke': INK},
                  {'rect': [x - 9, 200 - h + 8, 6, 3], 'fill': '#4f7f3a'},
                  {'rect': [x - 9, 200 - h + 2, 3, 9], 'fill': '#4f7f3a'}]
    return prims


def target_stand(x, y, scale):
    """A post and a sand bag under each target, drawn on the scene (they stay after the burst)."""
    h = 16 * scale
    return [{'rect': [x - 2 * scale, y + h, 4 * scale, 262 - y - h], 'fill': '#6b5034', 'stroke': INK},
            {'ellipse': [x - 12 * scale, 256, 24 * scale, 10], 'fill': '#a8875a', 'stroke': INK}]


def symbols():
    shard_outlines = [  # six pieces of the triangle, as the burst places them
        ('trPart1', 0, -16, [0, -10, 6, 2, -6, 2]),
        ('trPart2', -8, -2, [-4, -8, 8, 0, -6, 6]),
        ('trPart3', 8, -2, [4, -8, 6, 6, -8, 0]),
        ('trPart4', -15, 10, [-9, 6, 0, -6, 9, 6]),
        ('trPart5', 0, 10, [-8, 6, 0, -6, 8, 6]),
        ('trPart6', 15, 10, [-9, 6, 0, -6, 9, 6]),
    ]
    out = {
        'Level27': {'base': 'MovieClip', 'layers': [
            still_layer('far', [art(*desert())]),
            still_layer('stands', [
                art(*[p for _, x, y, s in TARGETS for p in target_stand(x, y, s)])]),
            still_layer('ground', [
                place('boxStatic', '__id27_', 240, 290, scaleX=40, scaleY=2.8)]),
            still_layer('targets', [
                place('triangSimBody', name, x, y, scaleX=s, scaleY=s) for name, x, y, s in TARGETS]),
            still_layer('sparks', [
                place('Tamsel2CS6_fla::sparksAnSim_17', 'sparkSimMC', 112, 236)]),
            still_layer('scope', [place('aimMCAnim', 'aimL27', 240, 120)]),
            still_layer('controls', [
                place('aimInfoAnimMC', 'aimInfoAnimL27', 250, 120),
                # The wind box stands clear of the HUD's pause button (x 436..468).
                place('rangeWindIcon', 'windIc', 358, 24),
                {'text': '0', 'name': 'windTxt', 'x': 382, 'y': 16, 'width': 52, 'height': 18, 'size': 13,
                 'color': '#10141c', 'bold': True},
                *gun_controls(),
                place('rangeReloadArrow', 'arrowButForReloadMC', 400, 222),
                place('rangeSkipButton', 'skipButton', 448, 60),
                # The talk panel, at 0.8 of its size in the top-left corner (x 6..246, y 6..65), stands
                # clear of the scope's ring wherever the tutorial has it rest: its start (240, 120)
                # and the three aims, the last (297, 101) into the wind.
                place('tutTalking', 'tutTalkingMC', *TALK_PANEL_AT, scaleX=TALK_PANEL_SCALE,
                      scaleY=TALK_PANEL_SCALE)]),
        ]},
        'triangSimBody': {'base': 'Sprite', 'elements': [
            art({'polygon': TRIANGLE, 'fill': '#f2f2f2', 'stroke': {'width': 2, 'color': INK}},
                {'polygon': [0, -14, 13, 9, -13, 9], 'fill': '#d33b2c'},
                {'polygon': [0, -4, 5, 5, -5, 5], 'fill': '#f2f2f2'}),
            place('triangSimArea', 'triangSimArea', visible=False)]},
        'triangSimArea': {'base': 'Sprite', 'elements': [
            art({'polygon': TRIANGLE, 'fill': {'color': '#ff0000', 'alpha': 0.3}})]},
        'Tamsel2CS6_fla::sparksAnSim_17': {'frames': 7, 'layers': [{'name': 'sparks', 'keyframes': [
            {'frame': 1, 'elements': [dict(spark_star(), name='star', scaleX=0.3, scaleY=0.3, tween=True)]},
            {'frame': 4, 'elements': [dict(spark_star(), name='star', scaleX=1.4, scaleY=1.4, alpha=0.9, tween=True)]},
            {'frame': 7, 'elements': [dict(spark_star(), name='star', scaleX=1.8, scaleY=1.8, alpha=0)]}]}]},
        'triangSimParticle': {'elements': [place('rectSnipeSim%d' % (i + 1), name, x, y)
                                           for i, (name, x, y, _) in enumerate(shard_outlines)]},
        'rangeWindIcon': {'elements': [gust_icon()]},
        'rangeReloadArrow': {'frames': 12, 'layers': [{'name': 'arrow', 'keyframes': [
            {'frame': 1, 'elements': [dict(reload_arrow(), name='arrow', tween=True)]},
            {'frame': 6, 'elements': [dict(reload_arrow(), name='arrow', x=-8, tween=True)]},
            {'frame': 12, 'elements': [dict(reload_arrow(), name='arrow')]}]}]},
        'rangeSkipButton': {'base': 'Sprite', 'elements': [
            art({'roundRect': [-26, -12, 52, 24, 6], 'fill': '#2d3a4a', 'stroke': INK}),
            {'text': 'SKIP', 'x': -24, 'y': -8, 'width': 48, 'height': 16, 'size': 11, 'color': '#ffffff',
             'align': 'center', 'bold': True}]},
    }
    for i, (_, _, _, outline) in enumerate(shard_outlines):
        xs, ys = outline[0::2], outline[1::2]
        w, h = round(0.8 * (max(xs) - min(xs)), 2), round(0.8 * (max(ys) - min(ys)), 2)
        out['rectSnipeSim%d' % (i + 1)] = {'base': 'rectSnipeSim', 'elements': [
            shard_chip(w, h, i % 2 == 0),
            place('boxDyn', x=0, y=0, scaleX=round(w / 20, 3), scaleY=round(h / 20, 3), alpha=0)]}
    return out


def shard_chip(w, h, red):
    """A chip of the sign's board, drawn as its box body is (w x h about its centre): a chip at
    rest or stacked on another lies where it is seen, never on an edge that is not drawn. A band
    of the sign's other paint crosses it from corner to corner."""
    paint, band = ('#d33b2c', '#f2f2f2') if red else ('#f2f2f2', '#d33b2c')
    x, y = -w / 2, -h / 2
    return art({'rect': [x, y, w, h], 'fill': paint, 'stroke': INK},
               {'polygon': [x, y + h * 0.55, x + w * 0.45, y + h, x + w * 0.8, y + h, x, y + h * 0.2], 'fill': band})


def spark_star():
    rays = []
    for dx, dy in ((1, 0), (0.7, 0.7), (0, 1), (-0.7, 0.7), (-1, 0), (-0.7, -0.7), (0, -1), (0.7, -0.7)):
        rays.append({'polygon': [dx * 4 - dy * 2, dy * 4 + dx * 2, dx * 22, dy * 22, dx * 4 + dy * 2, dy * 4 - dx * 2],
                     'fill': '#ffd34d'})
    return art({'circle': [0, 0, 6], 'fill': '#fff6c8'}, *rays)


def reload_arrow():
    return art({'polygon': [-34, -6, -14, -6, -14, -13, 0, 0, -14, 13, -14, 6, -34, 6], 'fill': '#ffd34d',
                'stroke': INK})


def generate(root):
    return {'content/levels/level27.json': {'symbols': symbols()}}
