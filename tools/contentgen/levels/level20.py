"""Writes Level 20's layout into content/levels/level20.json: the player's room at night, with a
light switch, a curtain over the window, a mobile phone and a home phone, facing a house with
three lit windows and a man behind each.

Man 1's animation is his rig's drawing (content/rigs/miss20MC1.json, whose source
rigs/level20_men.py writes) with the head's hit area moving inside it, so this runs after that rig.
"""

import copy

from ..art.sniper_hud import gun_controls, wind_icon
from ..shared import INK, art, facts, place, read_json, still_layer

# The window of the player's room: the curtain hangs over it (Level20 makes the curtain at
# (120, 20), 286 x 200), so the closed curtain covers every head seen through it.
WINDOW = tuple(facts('level20')['curtain'])
# The house across the street: window 1 (man 3), window 2 (man 2), window 3 (man 1's room), all
# right of x 215, where the opened curtain gathers.
HOUSE_WINDOWS = {1: (222, 62, 42, 63), 2: (280, 62, 42, 63), 3: (338, 55, 64, 117)}
LAMP_X = 84        # the ceiling lamp's cord
MAN1 = (378, 170)  # his rig's origin: his feet where he talks on the phone
MAN2 = (301, 125)  # the window men's rigs: the waist on the sill
MAN3 = (243, 125)
FLOOR_Y = 172
# The raised mobile phone's keypad panel (top left): above the hero's speech bubble along the
# bottom (from y 265) and left of the pause button at the top right.
PHONE_AT = (301, 30)
SILL_Y = 125
DESK_RIGHT = WINDOW[0] - 6   # the desk's right end, short of the drape (from the window's left edge)


def sky_and_house():
    prims = [{'rect': [-60, 0, 600, 320], 'fill': '#0f1530'},
             {'circle': [150, 40, 12], 'fill': '#f3f0d2'},
             {'rect': [100, 30, 330, 300], 'fill': '#3a3440', 'stroke': INK}]
    for y in range(40, 300, 9):
        prims.append({'rect': [100, y, 330, 1], 'fill': '#332e39'})
    for number, (x, y, w, h) in HOUSE_WINDOWS.items():
        prims.append({'rect': [x - 4, y - 4, w + 8, h + 8], 'fill': '#5a5060', 'stroke': INK})
        prims.append({'rect': [x, y, w, h], 'fill': '#e8c873' if number != 3 else '#d9b866'})
        prims.append({'rect': [x + 3, y + 3, w - 6, 10], 'fill': '#f3dc96'})
    x, y, w, h = HOUSE_WINDOWS[3]
    prims += [{'rect': [x + 6, y + 18, 14, 20], 'fill': '#b08d57', 'stroke': INK},  # a picture on the wall
              {'rect': [x + 44, y + 84, 18, 28], 'fill': '#6b4f3a', 'stroke': INK}]  # a chest of drawers
    prims.append({'rect': [100, 230, 330, 90], 'fill': '#26222c'})
    return prims


def house_front():
    """The facade round man 1's window, drawn over him: beside it, so that he leaves the window's
    view, and under it, the sill and the wall below his floor, so that a body lying on the floor
    sinks behind the sill rather than over it."""
    x, y, w, h = HOUSE_WINDOWS[3]
    return [{'rect': [x + w + 4, y - 8, 35, h + 16], 'fill': '#3a3440'},
            {'rect': [x - 11, y - 8, 7, h + 16], 'fill': '#3a3440'},
            {'rect': [x - 11, y + h + 4, w + 50, 14], 'fill': '#3a3440'},
            {'rect': [x - 11, y + h + 12, w + 50, 1], 'fill': '#332e39'},
            {'rect': [x + w, y - 4, 4, h + 8], 'fill': '#5a5060', 'stroke': INK},
            {'rect': [x - 4, y - 4, 4, h + 8], 'fill': '#5a5060', 'stroke': INK},
            {'rect': [x - 4, y + h, w + 8, 4], 'fill': '#5a5060', 'stroke': INK}] + window_sills()


def window_sills():
    """The sills of windows 1 and 2 and the wall under them, drawn over the men leaning there:
    their rigs' torsos end in a round hip below the sill's top, which the sill hides."""
    prims = []
    for number in (1, 2):
        x, y, w, h = HOUSE_WINDOWS[number]
        prims.append({'rect': [x - 5, y + h + 4, w + 10, 10], 'fill': '#3a3440'})
        prims += [{'rect': [x - 5, line, w + 10, 1], 'fill': '#332e39'}
                  for line in range(40, 300, 9) if y + h + 4 <= line < y + h + 14]
        prims.append({'rect': [x - 4, y + h, w + 8, 4], 'fill': '#5a5060', 'stroke': INK})
    return prims


def room():
    """The player's room around the window: wall, window frame, desk with the phones, switch."""
    wx, wy, ww, wh = WINDOW
    wall = '#8c7a64'
    return [
        {'rect': [-60, 0, wx + 60, 320], 'fill': wall}, {'rect': [wx + ww, 0, 540 - wx - ww, 320], 'fill': wall},
        {'rect': [wx, 0, ww, wy], 'fill': wall}, {'rect': [wx, wy + wh, ww, 320 - wy - wh], 'fill': wall},
        {'rect': [wx - 6, wy - 6, ww + 12, 6], 'fill': '#5b4a38', 'stroke': INK},
        {'rect': [wx - 6, wy + wh, ww + 12, 8], 'fill': '#5b4a38', 'stroke': INK},
        {'rect': [wx - 6, wy, 6, wh], 'fill': '#5b4a38', 'stroke': INK},
        {'rect': [wx + ww, wy, 6, wh], 'fill': '#5b4a38', 'stroke': INK},
        {'rect': [wx + ww / 2 - 2, wy, 4, wh], 'fill': '#5b4a38'},
        {'rect': [wx - 10, 10, ww + 20, 4], 'fill': '#3b3026'},  # the curtain rail
        # The curtain is a long drape that hangs to the floor (it falls to about y 296), so the desk
        # stands beside the window, left of it, and under the window the wall meets the floor.
        {'rect': [-60, 292, 600, 8], 'fill': '#6b5a48', 'stroke': INK},  # the skirting board
        {'rect': [-60, 300, 600, 20], 'fill': '#4a3a2e'},  # the floor
        {'rect': [-60, 262, DESK_RIGHT + 60, 58], 'fill': '#5e4a36', 'stroke': INK},  # the desk
        {'rect': [-60, 262, DESK_RIGHT + 60, 5], 'fill': '#7a6248'},
        # the home phone, left of where the hanging curtain (from x 120) reaches down over the desk
        {'roundRect': [44, 240, 56, 24, 6], 'fill': '#2b2d42', 'stroke': INK},
        {'roundRect': [50, 232, 44, 10, 4], 'fill': '#1d1e2c', 'stroke': INK},
        {'circle': [72, 252, 8], 'fill': '#f4ecd8', 'stroke': INK},
        {'roundRect': [52, 130, 16, 26, 3], 'fill': '#efe6d2', 'stroke': INK},  # the light switch
        {'rect': [57, 137, 6, 12], 'fill': '#cfc4aa', 'stroke': INK},
        # The ceiling lamp hangs over the desk, clear of the HUD's pause button and read-outs (top right).
        {'path': 'M %d 0 L %d 40' % (LAMP_X, LAMP_X), 'stroke': {'width': 2, 'color': '#2b2b2b'}},
        {'polygon': [LAMP_X - 16, 40, LAMP_X + 16, 40, LAMP_X + 8, 28, LAMP_X - 8, 28], 'fill': '#e0c070', 'stroke': INK},
    ]


def room_dark():
    wx, wy, ww, wh = WINDOW
    shade = {'color': '#05060c', 'alpha': 0.72}
    return {'base': 'Sprite', 'elements': [art(
        {'rect': [-60, 0, wx + 54, 320], 'fill': shade}, {'rect': [wx + ww + 6, 0, 540 - wx - ww - 6, 320], 'fill': shade},
        {'rect': [wx - 6, 0, ww + 12, wy - 6], 'fill': shade}, {'rect': [wx - 6, wy + wh + 8, ww + 12, 320], 'fill': shade})]}


def h_room_dark():
    x, y, w, h = HOUSE_WINDOWS[3]
    return {'base': 'Sprite', 'elements': [art({'rect': [x, y, w, h], 'fill': '#0b0a12'})]}


def broken_glass(number):
    x, y, w, h = HOUSE_WINDOWS[number]
    cx, cy = x + w * 0.55, y + h * 0.4
    prims = [{'rect': [x, y, w, h], 'fill': {'color': '#dde8ff', 'alpha': 0.18}}]
    for dx, dy in [(-1, -1), (1, -0.6), (0.8, 1), (-0.7, 0.9), (0.1, -1), (-1, 0.2)]:
        prims.append({'path': 'M %g %g L %g %g' % (cx, cy, cx + dx * w * 0.45, cy + dy * h * 0.45),
                      'stroke': {'width': 1, 'color': '#f4f8ff'}})
    prims.append({'circle': [cx, cy, 3], 'fill': '#10101a', 'stroke': {'width': 1, 'color': '#f4f8ff'}})
    return {'base': 'Sprite', 'elements': [art(*prims)]}


def arrow():
    """A hint arrow pointing down, bobbing."""
    shape = art({'polygon': [-8, -30, 8, -30, 8, -12, 16, -12, 0, 0, -16, -12, -8, -12], 'fill': '#ffd43b', 'stroke': INK})
    return {'frames': 24, 'layers': [{'name': 'arrow', 'keyframes': [
        {'frame': 1, 'elements': [dict(shape, name='arrow', tween=True)]},
        {'frame': 12, 'elements': [dict(shape, name='arrow', y=-8, tween=True)]},
        {'frame': 24, 'elements': [dict(shape, name='arrow')]}]}]}


def switch_button():
    return {'base': 'Sprite', 'elements': [art({'rect': [-14, -20, 28, 40], 'fill': '#ffffff'})]}


def aim_button():
    return {'base': 'Sprite', 'elements': [
        art({'circle': [0, 0, 22], 'fill': '#37474f', 'stroke': {'width': 2, 'color': INK}},
            {'rect': [-14, -2, 28, 4], 'fill': '#cfd8dc'}, {'rect': [2, -7, 6, 5], 'fill': '#cfd8dc'},
            {'rect': [-12, 2, 5, 7], 'fill': '#cfd8dc'}),
        {'text': 'RIFLE', 'x': -22, 'y': 9, 'width': 44, 'height': 10, 'size': 7, 'color': '#ffffff', 'align': 'center',
         'bold': True}]}


def phone_fall():
    """Man 1's phone slipping from his ear to the floor (44 frames, resting on the last)."""
    phone = art({'roundRect': [-2, -4, 4, 8, 1], 'fill': '#202228', 'stroke': {'width': 0.5, 'color': '#5d6470'}})
    return {'frames': 44, 'layers': [{'name': 'fall', 'keyframes': [
        {'frame': 1, 'elements': [dict(phone, name='phone', tween=True)]},
        {'frame': 16, 'elements': [dict(phone, name='phone', x=4, y=40, rotation=160, tween=True)]},
        {'frame': 22, 'elements': [dict(phone, name='phone', x=6, y=68, rotation=270, tween=True)]},
        {'frame': 28, 'elements': [dict(phone, name='phone', x=9, y=62, rotation=300, tween=True)]},
        {'frame': 44, 'elements': [dict(phone, name='phone', x=12, y=68, rotation=360)]}]}]}


def homephone_slide():
    """The home phone lifted from the desk (1..23, up on 23) and put back (29..45)."""
    handset = {'symbol': 'level20HomephoneArt', 'name': 'phoneArt', 'x': 240}
    mark = {'symbol': 'level20WheelMark', 'name': 'spinningWheelMark2', 'x': 292}  # the dial's finger stop

    def at(y, dy=0, **tween):
        return [dict(handset, y=y, **tween), dict(mark, y=y + dy, **tween)]
    return {'frames': 45, 'layers': [{'name': 'slide', 'keyframes': [
        {'frame': 1, 'elements': at(430, tween={'ease': 60})},
        {'frame': 23, 'elements': at(150)},
        {'frame': 29, 'elements': at(150, tween={'ease': -60})},
        {'frame': 45, 'elements': at(430)}]}]}


def homephone_art():
    return {'base': 'Sprite', 'elements': [art(
        {'roundRect': [-110, -70, 220, 150, 26], 'fill': '#2b2d42', 'stroke': {'width': 2, 'color': INK}},
        {'roundRect': [-120, -100, 240, 40, 18], 'fill': '#1d1e2c', 'stroke': {'width': 2, 'color': INK}},
        {'circle': [0, 10, 52], 'fill': '#f4ecd8', 'stroke': {'width': 2, 'color': INK}},
        {'circle': [0, 10, 18], 'fill': '#2b2d42'})]}


def man1_animation(root):
    """The rig's drawing with the head's hit area following the head inside it."""
    rig = read_json(root, 'content/rigs/miss20MC1.json')['symbols']
    figure = copy.deepcopy(rig['miss20aFigure'])
    head = next(layer for layer in figure['layers'] if layer['name'] == 'head')
    area = {'name': 'headArea', 'keyframes': []}
    for keyframe in head['keyframes']:
        elements = []
        for element in keyframe['elements']:
            moved = dict(element, symbol='miss20aHeadArea', name='headArea')
            elements.append(moved)
        area['keyframes'].append({'frame': keyframe['frame'], 'elements': elements})
    # The phone at his ear while he talks (the level drops a phone of its own when he is hit).
    phone = art({'roundRect': [-2, -4, 4, 8, 1], 'fill': '#202228'})
    talk_from, talk_to = facts('level20')['talking']
    ear = next(e for k in head['keyframes'] if k['frame'] == talk_from for e in k['elements'])
    figure['layers'].append({'name': 'phone', 'keyframes': [
        {'frame': 1, 'elements': []},
        {'frame': 60, 'elements': [dict(phone, name='phoneInHand', x=ear['x'] - 6, y=ear['y'] + 1)]},
        {'frame': talk_to + 1, 'elements': []}]})
    figure['layers'].append(area)
    return figure


def statics():
    x, y, w, h = HOUSE_WINDOWS[3]
    boxes = [  # name, centre x, centre y, width, height (boxStatic art is 20 x 20)
        ('__id330_', x - 4, y + h / 2, 8, h),               # 1: man 1's left wall
        ('__id331_', x + w / 2, FLOOR_Y + 4, w, 8),          # 2: his floor
        ('__id332_', x + w + 4, y + h / 2, 8, h),            # 3: his right wall
        ('__id333_', x + w / 2, y - 4, w, 8),                # 4: his ceiling
        ('__id334_', MAN2[0], SILL_Y + 4, 50, 8),            # 5: window 2's sill
        ('__id335_', MAN3[0], SILL_Y + 4, 50, 8),            # 6: window 1's sill
        ('__id336_', 260, 306, 400, 12),                     # 7: the street
    ]
    return [place('boxStatic', name, cx, cy, scaleX=w / 20, scaleY=h / 20, visible=False)
            for name, cx, cy, w, h in boxes]


def level20(root):
    x3, y3, w3, h3 = HOUSE_WINDOWS[3]
    layers = [
        ('house', [art(*sky_and_house())]),
        ('PhysicsObjects', statics()),
        ('men', [place('Tamsel2CS6_fla::miss20MC3_945', 'animMan3MC', *MAN3),
                 place('Tamsel2CS6_fla::miss20MC2_944', 'animMan2MC', *MAN2),
                 place('Tamsel2CS6_fla::miss20MC1_943', 'animMan1MC', *MAN1),
                 place('Tamsel2CS6_fla::phoneFallLev20_111', 'phoneFallL20MC', MAN1[0] - 6, MAN1[1] - 69)]),
        ('glass', [place('level20BrokenGlass1', 'brokWind1'), place('level20BrokenGlass2', 'brokWind2'),
                   place('level20BrokenGlass3', 'brokWind3'), place('level20HouseDark', 'hRoomDarkImg')]),
        ('houseFront', [art(*house_front())]),
        ('censor', [place('censMC', 'censMC', MAN1[0], MAN1[1] - 70)]),
        ('room', [art(*room())]),
        ('roomDark', [place('level20RoomDark', 'roomDarkImg')]),
        ('scope', [place('aimMCAnim', 'aimL20', 240, 150)]),
        ('readOut', [place('aimInfoAnimMC', 'aimInfoAnimL20', 330, 70)]),
        ('switch', [place('level20SwitchButton', 'switchBut', 60, 143)]),
        ('arrows', [place('level20Arrow', 'arrowAnimMC', 60, 118),
                    place('level20Arrow', 'arrow2AnimMC', 398, 52, rotation=180),
                    place('level20Arrow', 'arrow3AnimMC', 36, 248)]),
        ('story', [place('StoryButton', 'shoot1But', 60, 30, visible=False),
                   place('StoryButton', 'shoot2But', 130, 30, visible=False),
                   place('StoryButton', 'shoot3But', 200, 30, visible=False),
                   place('StoryButton', 'run1But', 270, 30, visible=False)]),
        ('phones', [place('Tamsel2CS6_fla::homephoneGraphicMC_949', 'homephoneAnimMC'),
                    place('homephone', 'homephoneMC'),
                    place('Tamsel2CS6_fla::paperPhoneNumberMC_732', 'papPhoneNumbMCAnim', 6, 0),
                    place('Tamsel2CS6_fla::cellphoneGraphicMC_730', 'cellphoneAnimMC', PHONE_AT[0] - 25,
                          PHONE_AT[1] - 46),
                    place('cellphone', 'phoneL20', *PHONE_AT),
                    place('homephoneTalking', 'phoneTalkingMC', 130, 266)]),
        ('controls', [place('Tamsel2CS6_fla::phoneHangUpButNew_731', 'phoneBut2', 36, 282),
                      place('Tamsel2CS6_fla::phoneHangUpButNew_731', 'phoneBut', 100, 282),
                      place('level20AimButton', 'aimBut', 36, 282),
                      place('level20Wind', 'windMC', 392, 24),
                      *gun_controls(ammo_name='ammMC')]),
    ]
    return {
        'Level20': {'base': 'MovieClip', 'layers': [
            still_layer(name, elements) for name, elements in layers]},
        'Tamsel2CS6_fla::mainAnim1Lev20_110': man1_animation(root),
        'Tamsel2CS6_fla::phoneFallLev20_111': phone_fall(),
        'Tamsel2CS6_fla::homephoneGraphicMC_949': homephone_slide(),
        'level20HomephoneArt': homephone_art(),
        'level20WheelMark': {'base': 'Sprite', 'elements': [art({'roundRect': [-3, -7, 6, 14, 2], 'fill': '#b08d57',
                                                                 'stroke': INK})]},
        'miss20aHeadArea': {'elements': [art({'circle': [0, 0, 7], 'fill': {'color': '#ff0000', 'alpha': 0.3}})]},
        'level20RoomDark': room_dark(),
        'level20HouseDark': h_room_dark(),
        'level20BrokenGlass1': broken_glass(1),
        'level20BrokenGlass2': broken_glass(2),
        'level20BrokenGlass3': broken_glass(3),
        'level20Arrow': arrow(),
        'level20SwitchButton': switch_button(),
        'level20AimButton': aim_button(),
        'level20Wind': wind_icon(facts('wind')['level20']),
    }


def generate(root):
    return {'content/levels/level20.json': {'symbols': level20(root)}}
