"""Writes Level 3's layout into content/levels/level3.json: a park walk at night under a street
lamp, where the couple meet and kiss; and the woman's body-part symbols, whose nested shape
clips give the bodies their fixtures.
"""

from ..art.sniper_hud import blood_splash, gun_controls, wind_icon
from ..shared import FAILURE_CAPTION_AT, INK, RIG_SOURCES, art, facts, failure_caption, figure_palette, place, read_json, still_layer

def park():
    prims = [{'rect': [-60, 0, 600, 320], 'fill': '#0f1a2e'},
             {'rect': [-60, 150, 600, 170], 'fill': '#16233a'},
             {'circle': [70, 46, 14], 'fill': '#eef0d8'}]
    for i, x in enumerate(range(-40, 520, 64)):
        h = 70 + (i * 37) % 50
        prims.append({'ellipse': [x, 200 - h, 70, h + 20], 'fill': '#1b3a2b' if i % 2 else '#16321f'})
    for x in range(-20, 500, 90):
        prims.append({'rect': [x, 60, 30, 100], 'fill': '#1c2a40'})
        for wy in range(68, 150, 14):
            if (x + wy) % 3:
                prims.append({'rect': [x + 6, wy, 6, 7], 'fill': '#e9c46a'})
    return prims


def near():
    return [
        {'rect': [-60, 262, 600, 70], 'fill': '#3b4a3a', 'stroke': INK},
        {'rect': [-60, 262, 600, 5], 'fill': '#55684f'},
        {'rect': [96, 104, 6, 158], 'fill': '#2b2b33', 'stroke': INK},
        {'polygon': [86, 104, 112, 104, 106, 92, 92, 92], 'fill': '#2b2b33', 'stroke': INK},
        {'circle': [99, 108, 7], 'fill': '#ffe8a3'},
        {'ellipse': [40, 100, 120, 170], 'fill': {'color': '#ffe8a3', 'alpha': 0.08}},
        {'rect': [330, 236, 90, 6], 'fill': '#6b4f3a', 'stroke': INK},
        {'rect': [330, 222, 90, 5], 'fill': '#6b4f3a', 'stroke': INK},
        {'rect': [336, 242, 5, 20], 'fill': '#2b2b33'}, {'rect': [409, 242, 5, 20], 'fill': '#2b2b33'},
    ]


def part(colour, nested, nested_name=None, look=None):
    """A body part: its picture, in the colour the woman's drawing gives that part, and the shape
    clip that gives the body its fixture (drawn under the picture, the same size). `look`: the
    figure kit's art of the part (its rig's `Look` symbol), placed as the rig places it on a
    dressed body, so she wears on the ground what she wears standing."""
    if nested == 'circleHead':
        return {'base': 'MovieClip', 'elements': [
            place('circleHead', nested_name), art({'circle': [0, 0, 10], 'fill': colour})] + ([look] if look else [])}
    return {'base': 'MovieClip', 'elements': [
        art({'roundRect': [-10, -10, 20, 20, 4], 'fill': colour, 'stroke': INK}), place('boxDyn', nested_name)] +
        ([look] if look else [])}


def woman_parts(root):
    """The woman's ragdoll parts, dressed as her drawing (the rig source's palette, paint and look)."""
    source = read_json(root, f"{RIG_SOURCES}/miss03Extra.json")
    palette, paint = figure_palette(root, 'miss03Extra'), source['paint']
    colour = {body: palette[name] for body, name in paint.items()}
    skeleton = source['skeleton']
    bones = {b['body']: b for b in [skeleton['root']] + skeleton['bones']}

    def look(body):
        symbol = source['prefix'] + 'Look_' + body
        if body == skeleton['head']['body']:
            scale = round(10 / skeleton['head']['radius'], 4)
            return place(symbol, scaleX=scale, scaleY=scale)
        bone = bones[body]
        return place(symbol, x=-10, scaleX=round(20 / bone['length'], 4), scaleY=round(20 / bone['width'], 4))

    def dressed(body, nested, name):
        return part(colour[body], nested, name, look(body))

    parts = {
        'babeArmB1Lev3': dressed('armB1', 'boxDyn', '__id66_'), 'babeArmB2Lev3': dressed('armB2', 'boxDyn', '__id57_'),
        'babeArmT1Lev3': dressed('armT1', 'boxDyn', '__id67_'), 'babeArmT2Lev3': dressed('armT2', 'boxDyn', '__id58_'),
        'babeHeadLev3': dressed('head', 'circleHead', 'headBody'),
        'babeHeadBefKiss': dressed('head', 'circleHead', 'headBefKissBody'),
    }
    for pose in ('Lev3', 'BefKiss'):
        parts['babeBody' + pose] = dressed('body', 'boxDyn', 'shape')
        parts['babeHip' + pose] = dressed('hip', 'boxDyn', 'shape')
        for leg in ('FootT1', 'FootB1', 'FootT2', 'FootB2'):
            parts['babe' + leg + pose] = dressed(leg[0].lower() + leg[1:], 'boxDyn', 'shape')
    return parts


def level3(root):
    hidden = dict(visible=False)
    symbols = {
        'Level3': {'base': 'MovieClip', 'layers': [
            still_layer('far', [art(*park())]),
            still_layer('PhysObj', [
                place('boxStatic', '__id36_', 240, 278, scaleX=30, scaleY=1.6)]),
            still_layer('near', [art(*near())]),
            # She is drawn over him: in their embrace her head leans on his shoulder, in front of
            # his near arm, and her arms go round his neck.
            still_layer('couple', [
                place('Tamsel2CS6_fla::miss03Main_717', 'animMan1', 215, 262),
                place('Tamsel2CS6_fla::miss03Extra_698', 'animWoman2', 260, 262)]),
            still_layer('effects', [
                place('Tamsel2CS6_fla::bloodLev3_39', 'bloodL3MC', 235, 150),
                place('censMC', 'censMC', 235, 150)]),
            still_layer('controls', [
                place('aimInfoAnimMC', 'aimInfoAnimL3', 235, 150),
                place('WindIcon30', 'windIc', 392, 24),
                place('StoryButton', 'shootBut1', 60, 30, **hidden),
                place('StoryButton', 'runBut1', 130, 30, **hidden),
                place('StoryButton', 'runBut2', 200, 30, **hidden),
                place('StoryButton', 'shootBut3', 270, 30, **hidden),
                place('StoryButton', 'shootBut4', 340, 30, **hidden),
                *gun_controls('shootBut2'),
                place('aimMCAnim', 'aimL3', 150, 150)]),
            # Over the scope and every control: the failure text shows with the result screen.
            still_layer('failure', [place('failureTextL3', 'txtL3', *FAILURE_CAPTION_AT)]),
        ]},
        'WindIcon30': wind_icon(facts('wind')['level3']),
        'Tamsel2CS6_fla::bloodLev3_39': blood_splash(17),
    }
    symbols.update(woman_parts(root))
    symbols['failureTextL3'] = failure_caption('They saw you. Both of them got away.', width=320)
    return symbols


def generate(root):
    return {'content/levels/level3.json': {'symbols': level3(root)}}
