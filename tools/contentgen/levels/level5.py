"""Writes Level 5's layout into content/levels/level5.json: two roof-tops over an alley at dusk,
the target on the left roof (he jumps to the right one), the bystander on a tower balcony.
"""

from ..art.sniper_hud import blood_splash, gun_controls, wind_icon
from ..shared import INK, art, facts, place, still_layer


def dusk_sky():
    prims = [{'rect': [-60, 0, 600, 320], 'fill': '#3b2d4f'},
             {'rect': [-60, 120, 600, 200], 'fill': '#6b4a5e'},
             {'circle': [90, 150, 26], 'fill': {'color': '#f2a65a', 'alpha': 0.85}}]
    x, i = -60, 0
    heights = [90, 140, 70, 120, 160, 100]
    while x < 540:
        h = heights[i % len(heights)]
        w = 46 + (i * 13) % 28
        prims.append({'rect': [x, 232 - h, w, h], 'fill': '#2a2238' if i % 2 else '#31283f'})
        for wy in range(232 - h + 8, 226, 16):
            for wx in range(x + 6, x + w - 6, 11):
                if (wx * 5 + wy * 7 + i) % 6 < 2:
                    prims.append({'rect': [wx, wy, 4, 6], 'fill': '#f6c86e'})
        x += w + 6
        i += 1
    return prims


def roofs():
    roof = '#4d4a57'
    edge = '#6d6a78'
    return [
        {'rect': [0, 232, 200, 100], 'fill': roof, 'stroke': INK},
        {'rect': [0, 232, 200, 5], 'fill': edge},
        {'rect': [280, 232, 200, 100], 'fill': roof, 'stroke': INK},
        {'rect': [280, 232, 200, 5], 'fill': edge},
    ] + alley() + facade_windows() + [
        {'rect': [0, 212, 16, 20], 'fill': '#5b5866', 'stroke': INK},
        {'rect': [25, 208, 30, 24], 'fill': '#7c8592', 'stroke': INK},
        {'circle': [40, 220, 8], 'stroke': {'width': 1.5, 'color': '#3c424c'}},
        {'rect': [430, 148, 50, 84], 'fill': '#5a4b62', 'stroke': INK},
        {'rect': [440, 165, 12, 16], 'fill': '#f6c86e'}, {'rect': [460, 165, 12, 16], 'fill': '#f6c86e'},
        {'rect': [440, 195, 12, 16], 'fill': '#2b2433'}, {'rect': [460, 195, 12, 16], 'fill': '#f6c86e'},
        {'rect': [426, 144, 58, 5], 'fill': '#6d6a78', 'stroke': INK},
    ]


def alley():
    """The gap between the two buildings: the far wall of the alley deep below with a few lit
    windows, a fire escape, and the glow of a street lamp at its foot."""
    prims = [{'rect': [200, 232, 80, 100], 'fill': '#2a2336'},
             {'rect': [200, 290, 80, 42], 'fill': '#3a2f3c'},
             {'ellipse': [206, 296, 68, 40], 'fill': {'color': '#f6c86e', 'alpha': 0.35}},
             {'rect': [200, 232, 8, 100], 'fill': {'color': '#000000', 'alpha': 0.45}},
             {'rect': [272, 232, 8, 100], 'fill': {'color': '#000000', 'alpha': 0.3}}]
    for wy in (246, 266):
        for wx in (214, 236, 258):
            lit = (wx + wy) % 3 == 0
            prims.append({'rect': [wx, wy, 8, 10], 'fill': '#f6c86e' if lit else '#3f3550'})
    for y in (258, 284):
        prims.append({'rect': [208, y, 26, 2], 'fill': '#15121b'})
        prims.append({'polygon': [210, y, 214, y, 232, y + 24, 228, y + 24], 'fill': '#15121b'})
    prims.append({'rect': [266, 232, 3, 100], 'fill': '#5b5866'})
    return prims


def facade_windows():
    """Dark windows down the two buildings' fronts, so the roofs stand on houses."""
    prims = []
    for left in (0, 280):
        for wy in (256, 290):
            for wx in range(left + 14, left + 200, 34):
                prims.append({'rect': [wx, wy, 14, 18], 'fill': '#35313f', 'stroke': '#5d5968'})
                if (wx // 34 + wy) % 4 == 0:
                    prims.append({'rect': [wx + 2, wy + 2, 10, 14], 'fill': '#c9a35c'})
    return prims


# The tower's balcony: its rail's top, the top of its floor slab, and the slab's front edge.
BALCONY_RAIL_Y, BALCONY_FLOOR_Y, BALCONY_EDGE_Y = 128, 144, 153


def railing():
    """The balcony's front, drawn over the bystander: a closed parapet under the rail and the
    floor slab's edge, so that he stands behind them, seen from the chest up, and nothing of him
    shows below the floor (his rig is a torso whose round end sits lower than the slab's top)."""
    prims = [{'rect': [428, BALCONY_RAIL_Y + 3, 54, BALCONY_FLOOR_Y - BALCONY_RAIL_Y - 3], 'fill': '#4a3d55'},
             {'rect': [428, BALCONY_RAIL_Y, 54, 3], 'fill': '#23202b'}]
    for x in range(430, 482, 8):
        prims.append({'rect': [x, BALCONY_RAIL_Y, 2, BALCONY_FLOOR_Y - BALCONY_RAIL_Y + 1], 'fill': '#23202b'})
    prims.append({'rect': [426, BALCONY_FLOOR_Y, 58, BALCONY_EDGE_Y - BALCONY_FLOOR_Y], 'fill': '#6d6a78', 'stroke': INK})
    return prims


def level5():
    return {
        'Level5': {'base': 'MovieClip', 'layers': [
            still_layer('far', [art(*dusk_sky())]),
            still_layer('PhysicsObjects', [
                place('boxStatic', '__id106_', 100, 276, scaleX=10, scaleY=4.4),
                place('boxStatic', '__id107_', 380, 276, scaleX=10, scaleY=4.4),
                place('boxStatic', '__id108_', 8, 222, scaleX=0.8, scaleY=1),
                place('boxStatic', '__id109_', 40, 220, scaleX=1.5, scaleY=1.2),
                place('boxStatic', '__id110_', 240, 330, scaleX=4, scaleY=1),
                place('boxStatic', '__id111_', 455, 190, scaleX=2.5, scaleY=4.2),
                place('boxStatic', '__id112_', 455, 146, scaleX=2.9, scaleY=0.25)]),
            still_layer('near', [art(*roofs())]),
            still_layer('men', [
                place('Tamsel2CS6_fla::miss01Extra_737', 'animMan2', 452, 140),
                place('Tamsel2CS6_fla::miss01_736', 'animMan1', 100, 232)]),
            still_layer('rail', [art(*railing())]),
            still_layer('effects', [
                place('Tamsel2CS6_fla::bloodLev5_49', 'bloodL5MC', 100, 130),
                place('censMC', 'censMC', 100, 130)]),
            still_layer('controls', [
                place('aimInfoAnimMC', 'aimInfoAnimL5', 330, 70),
                place('WindIcon10', 'windIc', 392, 24),
                place('StoryButton', 'shootBut', 60, 30, visible=False),
                place('StoryButton', 'shootBut2', 130, 30, visible=False),
                *gun_controls(),
                place('aimMCAnim', 'aimL5', 240, 150)]),
        ]},
        'WindIcon10': wind_icon(facts('wind')['level5']),
        'Tamsel2CS6_fla::bloodLev5_49': blood_splash(17),
    }


def generate(root):
    return {'content/levels/level5.json': {'symbols': level5()}}
