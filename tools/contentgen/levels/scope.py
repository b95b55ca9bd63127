"""The sniper levels' scope (content/levels/scope.json): its cross-hair, read-out, marker, buttons
and ammunition icon, shared by every sniper level."""

from ..shared import INK, art, place, still_layer

RING_RADIUS, RING_STROKE = 42, 5
# How far the scope's ring reaches from its centre, to either side (its grip hangs below).
RING_REACH = RING_RADIUS + RING_STROKE / 2

# The read-out box (x 0..78, y -22..22 of its own clip) stands at these points of its holder on the
# "aim" and the "aimMir" branch; the opening's art (x -32..32, y -62..-18 of "prelAnim", which the
# holder keeps at x -86 or 86) lies inside the box on either side.
READ_OUT_AT, READ_OUT_MIRRORED_AT = (-118, -40), (40, -40)
# The holder's frame whose script puts the opening on its side.
OPENING_PLACED = 20
READ_OUT_GREEN, READ_OUT_FILL = '#5dff7a', '#0d1a10'


def opening_symbol():
    """The read-out's opening, looped while the holder opens: the box's edge drawn in from its
    top-left corner, a scanning line running down it and three dots blinking in its middle."""
    edge = {'width': 1, 'color': READ_OUT_GREEN}
    corner = art({'path': 'M -31 -40 L -31 -61 L -10 -61', 'stroke': edge})
    half = art({'path': 'M -31 -19 L -31 -61 L 31 -61', 'stroke': edge},
               {'roundRect': [-31, -61, 62, 42, 4], 'fill': {'color': READ_OUT_FILL, 'alpha': 0.4}})
    whole = art({'roundRect': [-31, -61, 62, 42, 4], 'fill': {'color': READ_OUT_FILL, 'alpha': 0.6},
                 'stroke': edge})
    scan = art({'rect': [-28, 0, 56, 1], 'fill': {'color': READ_OUT_GREEN, 'alpha': 0.7}})
    dots = art(*[{'circle': [x, -40, 1.6], 'fill': READ_OUT_GREEN} for x in (-7, 0, 7)])
    return {'frames': 20, 'layers': [
        {'name': 'edge', 'keyframes': [{'frame': 1, 'elements': [corner]}, {'frame': 6, 'elements': [half]},
                                       {'frame': 11, 'elements': [whole]}]},
        {'name': 'scan', 'keyframes': [{'frame': 11, 'elements': [dict(scan, name='scan', y=-58, tween=True)]},
                                       {'frame': 20, 'elements': [dict(scan, name='scan', y=-22)]}]},
        {'name': 'dots', 'keyframes': [{'frame': 1, 'elements': []}, {'frame': 11, 'elements': [dots]},
                                       {'frame': 16, 'elements': []}]},
    ]}


def scope_symbols():
    ring = {'circle': [0, 0, RING_RADIUS], 'stroke': {'width': RING_STROKE, 'color': INK}}
    # The lens runs under the whole ring: a stroke takes no tap, and a finger on the ring grabs the scope.
    lens = {'circle': [0, 0, RING_RADIUS + RING_STROKE / 2], 'fill': {'color': '#9fd4ff', 'alpha': 0.12}}
    grip = {'rect': [-6, 42, 12, 18], 'fill': '#2c2c36', 'stroke': INK}
    scope_art = [lens, ring, grip]

    def cross(color, gap, ticks):
        prims = [
            {'rect': [-38, -0.5, 38 - gap, 1], 'fill': color},
            {'rect': [gap, -0.5, 38 - gap, 1], 'fill': color},
            {'rect': [-0.5, -38, 1, 38 - gap], 'fill': color},
            {'rect': [-0.5, gap, 1, 38 - gap], 'fill': color},
        ]
        for t in range(1, ticks + 1):
            prims.append({'rect': [-3, 6 * t - 0.5, 6, 1], 'fill': color})
        prims.append({'circle': [0, 0, 1.2], 'fill': '#ff3030'})
        return prims

    cross_frames = [cross('#111111', 3, 0), cross('#1a3d1a', 2, 2), cross('#3a1010', 2, 3), cross('#10203a', 1, 4)]
    symbols = {
        'aimMC': {'frames': 4, 'layers': [{'name': 'reticle', 'keyframes': [
            {'frame': i + 1, 'elements': [art(*prims)]} for i, prims in enumerate(cross_frames)]}]},
        'aimMCAnim': {
            'frames': 33,
            'labels': {'stand1': 1, 'shoot': 2, 'reload': 19},
            'layers': [
                {'name': 'body', 'keyframes': [
                    {'frame': 1, 'elements': [dict(art(*scope_art), name='scopeBody')]},
                    {'frame': 2, 'elements': [dict(art(*scope_art), name='scopeBody', y=-8, rotation=-4, tween=True)]},
                    {'frame': 18, 'elements': [dict(art(*scope_art), name='scopeBody')]},
                    {'frame': 19, 'elements': [dict(art(*scope_art), name='scopeBody', tween=True)]},
                    {'frame': 26, 'elements': [dict(art(*scope_art), name='scopeBody', x=6, rotation=8, tween=True)]},
                    {'frame': 33, 'elements': [dict(art(*scope_art), name='scopeBody')]},
                ]},
                still_layer('crossHair', [place('aimMC', 'aimAnim')]),
            ]},
        'Aim': {'elements': [art({'circle': [0, 0, 2.5], 'fill': '#2a0000', 'stroke': {'width': 1, 'color': '#ff4040'}})]},
        'shootButton': {'elements': [art(
            {'circle': [0, 0, 24], 'fill': '#b3261e', 'stroke': {'width': 2, 'color': INK}},
            {'circle': [0, 0, 12], 'stroke': {'width': 2, 'color': '#ffffff'}},
            {'rect': [-17, -1, 34, 2], 'fill': '#ffffff'}, {'rect': [-1, -17, 2, 34], 'fill': '#ffffff'})]},
        'ReloadButton': {'base': 'shootButton', 'elements': [
            art({'circle': [0, 0, 20], 'fill': '#3c6e47', 'stroke': {'width': 2, 'color': INK}}),
            {'text': 'RELOAD', 'x': -20, 'y': -6, 'width': 40, 'height': 12, 'size': 8, 'color': '#ffffff',
             'align': 'center', 'bold': True}]},
        'StoryButton': {'base': 'shootButton', 'elements': [
            art({'roundRect': [-30, -12, 60, 24, 6], 'fill': '#44546a', 'stroke': INK}),
            {'text': 'GO', 'x': -28, 'y': -8, 'width': 56, 'height': 16, 'size': 10, 'color': '#ffffff',
             'align': 'center', 'bold': True}]},
        'Tamsel2CS6_fla::ammIcon_687': {'frames': 2, 'layers': [{'name': 'icon', 'keyframes': [
            {'frame': 1, 'elements': [art({'roundRect': [-5, -14, 10, 28, 4], 'fill': '#d4a437', 'stroke': INK},
                                          {'rect': [-5, 4, 10, 10], 'fill': '#9c7a2a'})]},
            {'frame': 2, 'elements': [art({'roundRect': [-5, -14, 10, 28, 4], 'stroke': {'width': 1.5, 'color': '#707070'}})]},
        ]}]},
        'censMC': {'base': 'Sprite', 'elements': [art({'rect': [-16, -16, 32, 32], 'fill': '#101010'})]},
        'aimInfoMC': {'base': 'Sprite', 'elements': [
            art({'roundRect': [0, -22, 78, 44, 5], 'fill': {'color': '#0d1a10', 'alpha': 0.8}, 'stroke': '#5dff7a'}),
            {'text': 'DIST', 'x': 4, 'y': -20, 'width': 34, 'height': 14, 'size': 8, 'color': '#5dff7a'},
            {'text': '', 'name': 'distanceTxt', 'x': 38, 'y': -20, 'width': 38, 'height': 14, 'size': 9, 'color': '#b8ffc4'},
            {'text': 'DUR', 'x': 4, 'y': 0, 'width': 34, 'height': 14, 'size': 8, 'color': '#5dff7a'},
            {'text': '', 'name': 'durabilityTxt', 'x': 38, 'y': 0, 'width': 38, 'height': 14, 'size': 9, 'color': '#b8ffc4'}]},
        'aimInfoPrel': opening_symbol(),
        # The read-out box opens on the side where the holder puts its opening ("prelAnim" at x -86,
        # or 86 when mirrored): "aim" shows it left of the holder, "aimMir" right of it. The side is
        # known from frame 20 on, where the holder's script places the opening: it comes on there
        # (new each time, so it starts from its first frame), never on the other side.
        'aimInfoAnimMC': {'frames': 110, 'labels': {'aim': 95, 'aimMir': 103}, 'layers': [
            {'name': 'opening', 'keyframes': [{'frame': 1, 'elements': []},
                                              {'frame': OPENING_PLACED, 'elements': [
                                                  place('aimInfoPrel', 'prelAnim', -86)]},
                                              {'frame': 95, 'elements': []}]},
            {'name': 'readOut', 'keyframes': [{'frame': 1, 'elements': [place('aimInfoMC', 'aimInfo', *READ_OUT_AT)]},
                                              {'frame': 103, 'elements': [
                                                  place('aimInfoMC', 'aimInfo', *READ_OUT_MIRRORED_AT)]}]},
        ]},
    }
    return symbols


def generate(root):
    return {'content/levels/scope.json': {'symbols': scope_symbols()}}
