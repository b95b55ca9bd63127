"""Level 1 (content/levels/level1.json): the night city, its static bodies, the rig and the
controls. The scope all sniper levels share is in scope.py."""

from ..art.sniper_hud import blood_splash, gun_controls
from ..shared import FAILURE_CAPTION_AT, INK, art, failure_caption, hint_plate, place, still_layer


def night_city(seed_x):
    prims = [{'rect': [-60, 0, 600, 320], 'fill': '#141a33'},
             {'rect': [-60, 180, 600, 140], 'fill': '#1d2547'},
             {'circle': [400, 50, 16], 'fill': '#f3f0d2'}]
    x = -60
    heights = [120, 170, 95, 150, 200, 130, 165, 110, 185, 140]
    i = 0
    while x < 540:
        h = heights[(i + seed_x) % len(heights)]
        w = 42 + (i * 17 + seed_x) % 30
        prims.append({'rect': [x, 300 - h, w, h], 'fill': '#222b52' if i % 2 else '#28325e'})
        for wy in range(300 - h + 10, 290, 18):
            for wx in range(x + 6, x + w - 8, 12):
                if (wx * 7 + wy * 3 + i) % 5 < 2:
                    prims.append({'rect': [wx, wy, 5, 7], 'fill': '#f2d27a'})
        x += w + 4
        i += 1
    return prims


# The lead the player reads before the shot, in the failure text's own words: on the roof's tar
# left of where he stands, clear of the scope where it starts and where it rests on his head, of
# the fire and reload buttons and of the round. It goes with the shot.
SHOT_HINT = ['Hit his head once he stands still.', 'A miss or an early shot makes him run.']
SHOT_HINT_AT = (6, 272)
SHOT_HINT_WIDTH = 250


def level1():
    # The roof he smokes on: its tar and gravel, the brick parapet along its far edge with the city
    # below beyond it, the stair hut (the body __id20_) with its lit window, a vent and an aerial.
    near = [{'rect': [-60, 262, 600, 70], 'fill': '#3a3f4f', 'stroke': INK},
            {'rect': [-60, 254, 600, 10], 'fill': '#6a3a34', 'stroke': INK},
            {'rect': [-60, 252, 600, 3], 'fill': '#8a8a92', 'stroke': INK}]
    near += [{'rect': [x, 255, 1, 8], 'fill': '#4a2824'} for x in range(-50, 540, 18)]
    near += [{'ellipse': [x, 276 + (x * 13) % 30, 5, 2], 'fill': '#4c5264'} for x in range(-40, 540, 23)]
    near += [{'rect': [60, 222, 90, 40], 'fill': '#4b5166', 'stroke': INK},
             {'rect': [56, 218, 98, 6], 'fill': '#5a6072', 'stroke': INK},
             {'rect': [70, 230, 20, 12], 'fill': '#c9d3e8'},
             {'rect': [112, 232, 22, 30], 'fill': '#363b4c', 'stroke': INK},
             {'rect': [140, 180, 2, 38], 'fill': '#8a8a92'}, {'rect': [134, 186, 14, 2], 'fill': '#8a8a92'},
             {'rect': [134, 194, 14, 2], 'fill': '#8a8a92'},
             {'rect': [226, 244, 10, 18], 'fill': '#5a6072', 'stroke': INK},
             {'rect': [222, 240, 18, 5], 'fill': '#6a7084', 'stroke': INK}]
    return {
        'Level1': {'base': 'MovieClip', 'layers': [
            still_layer('far', [art(*night_city(3))]),
            still_layer('ground', [
                place('boxStatic', '__id19_', 240, 278, scaleX=30, scaleY=1.6),
                place('boxStatic', '__id20_', 105, 242, scaleX=4.5, scaleY=2),
                place('boxStatic', '__id21_', 470, 200, scaleX=1, scaleY=8)]),
            still_layer('near', [art(*near)]),
            still_layer('man', [
                place('Tamsel2CS6_fla::miss02_681', 'animMan', 330, 262),
                place('Tamsel2CS6_fla::sigaFallLev1_683', 'sigaFallL1', -40, -40),
                place('Tamsel2CS6_fla::smokeAnimLev1_21', None, 84, 222),
                place('Tamsel2CS6_fla::bloodLev1_19', 'bloodL1MC', 330, 160),
                place('censMC', 'censMC', 330, 160)]),
            still_layer('hint', [place('shotHintL1', 'shotHint')]),
            still_layer('controls', [
                place('StoryButton', 'shootBut', 60, 30, visible=False),
                place('StoryButton', 'runBut', 130, 30, visible=False),
                *gun_controls(),
                place('aimMCAnim', 'aimL1', 150, 150)]),
            # Why he got away, with the result screen: a shot off his head, or one before he stood.
            still_layer('failure', [place('failureTextL1', 'txtL1', *FAILURE_CAPTION_AT, visible=False)]),
        ]},
        'shotHintL1': hint_plate(SHOT_HINT, SHOT_HINT_AT, SHOT_HINT_WIDTH),
        'failureTextL1': failure_caption('He ran: hit his head once he stands still.', width=350, color='#ffffff'),
        'Tamsel2CS6_fla::bloodLev1_19': blood_splash(
            45, art({'circle': [0, 0, 8], 'fill': '#9b0d0d'}, {'circle': [7, -4, 4], 'fill': '#c21b1b'}), fall=30,
            growth=((0.2, 0.2), (1.6, 1.3, 0.9), (2, 1.5)), peak=12),
        # A puff from the kiosk's vent that plays once as the level opens and rests unseen.
        'Tamsel2CS6_fla::smokeAnimLev1_21': {'frames': 17, 'layers': [{'name': 'puff', 'keyframes': [
            {'frame': 1, 'elements': [dict(art({'circle': [0, 0, 6], 'fill': {'color': '#9aa3b5', 'alpha': 0.6}},
                                             {'circle': [6, -3, 4], 'fill': {'color': '#b3bbcc', 'alpha': 0.5}}),
                                         name='puff', scaleX=0.4, scaleY=0.4, tween=True)]},
            {'frame': 17, 'elements': [dict(art({'circle': [0, 0, 6], 'fill': {'color': '#9aa3b5', 'alpha': 0.6}},
                                              {'circle': [6, -3, 4], 'fill': {'color': '#b3bbcc', 'alpha': 0.5}}),
                                          name='puff', x=8, y=-26, scaleX=2.2, scaleY=2.2, alpha=0)]}]}]},
        # A glint of light in the library that no scene places: it flares and fades over 22 frames.
        'Tamsel2CS6_fla::Symbol5_816': {'frames': 22, 'layers': [{'name': 'glint', 'keyframes': [
            {'frame': 1, 'elements': [dict(art({'polygon': [0, -8, 2, -2, 8, 0, 2, 2, 0, 8, -2, 2, -8, 0, -2, -2],
                                                'fill': '#fffbe0'}), name='glint', scaleX=0.2, scaleY=0.2, tween=True)]},
            {'frame': 22, 'elements': [dict(art({'polygon': [0, -8, 2, -2, 8, 0, 2, 2, 0, 8, -2, 2, -8, 0, -2, -2],
                                                 'fill': '#fffbe0'}), name='glint', scaleX=1.5, scaleY=1.5, rotation=90,
                                            alpha=0)]}]}]},
        'Tamsel2CS6_fla::sigaFallLev1_683': {'frames': 21, 'layers': [{'name': 'fall', 'keyframes': [
            {'frame': 1, 'elements': [dict(place('miss02Cigarette', 'cig'), tween=True)]},
            {'frame': 21, 'elements': [place('miss02Cigarette', 'cig', 14, 92, rotation=200)]}]}]},
        'headFullBodyLev1': {'elements': [
            place('headPart0lev1', 'headP1Lev1', 0, -3), place('headPart1lev1', 'headP2Lev1', -4, 3),
            place('headPart2lev1', 'headP3Lev1', 5, 3), place('headPart3lev1', 'headP4Lev1', -3, -8),
            place('headPart4lev1', 'headP5Lev1', 5, -7)]},
        'headPart1lev1': {'elements': [art({'polygon': [-4.4, -1.1, -2.8, -8, 5.8, 3, 0.5, 6.5], 'fill': '#e0b090', 'stroke': '#7a1010'})]},
        'headPart2lev1': {'elements': [art({'polygon': [-5.8, -0.5, -1, -4, 6.7, -3.5, -0.5, 6.5], 'fill': '#d4a07e', 'stroke': '#7a1010'})]},
        'headPart3lev1': {'elements': [art({'polygon': [1.2, -5.8, 5.5, 1.1, -5.8, 3.9], 'fill': '#3a2618', 'stroke': '#7a1010'})]},
        'headPart4lev1': {'elements': [art({'polygon': [-3.6, 2.45, -6, -0.05, 4.8, -3, 4.2, 1.25], 'fill': '#c98f6b', 'stroke': '#7a1010'})]},
    }


def generate(root):
    return {'content/levels/level1.json': {'symbols': level1()}}
