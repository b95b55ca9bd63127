"""Writes Level 11's layout into content/levels/level11.json: the motorbike jump show at an
arena. Rider 1 waits on the stand's deck and rides left into the start sensor; rider 2 waits on
the arena floor at the left, rides right up the take-off ramp, jumps the stacked parked cars in
slow motion (the slow sensor spans the take-off and the flight) and lands on the far ramp,
rolling on into the end sensor.
"""

import functools

from ..art import figures
from ..art.bodies import sized
from ..art.sniper_hud import blood_splash, gun_controls, wind_icon
from ..shared import INK, art, facts, place, still_layer

FLOOR = 290          # top of the arena floor
DECK = 150           # top of the stand's deck, rider 1's lane
WHEEL_BOTTOM = 16    # a bike's wheels reach this far below its origin
RIDER1_X, RIDER2_X = 250, 24
RAMP = (112, 279, 84, -24)      # take-off ramp: centre x, y, length, rotation
LANDING = (408, 281, 90, 14)    # landing ramp
SMALL_BLOOD = art({'circle': [0, 0, 5], 'fill': '#9b0d0d'}, {'circle': [-4, 2, 3], 'fill': '#c21b1b'},
                  {'circle': [4, -2, 2], 'fill': '#7d0a0a'})


box = functools.partial(sized, 'boxStatic')  # a static body of w x h
sensor = sized


CROWD_SKINS = ('#f0c8a0', '#e0ac84', '#c68a64', '#9c6645')
CROWD_HAIR = ('#2b1d14', '#6b4a2b', '#c9a227', '#111111', '#8a3b1f')
CROWD_SHIRTS = ('#e74c3c', '#f1c40f', '#ecf0f1', '#3498db', '#e67e22', '#9b59b6')


CROWD_PANTS = ('#2c3e50', '#34495e', '#5d4037', '#1f2a36')
CROWD_BUILD = figures.Build().scaled(0.3)
CROWD_ROW = 18       # each row's rail hides the legs of the row behind it
CROWD_TOP, CROWD_ROWS = 178, 5
CROWD_RAIL = CROWD_TOP + CROWD_ROWS * CROWD_ROW   # the front rail, down to the floor, hides the front row's legs


def crowd():
    """The crowd on the stands' five rows, the kit's posed figures seen from afar: each stands
    behind the rail of the row in front, which hides his legs (the front row's behind the arena's
    rail), every third one cheering with both arms up, the others leaning on the rail."""
    prims = []
    for row in range(CROWD_ROWS):
        y = CROWD_TOP + row * CROWD_ROW
        prims.append({'rect': [-60, y, 600, CROWD_ROW], 'fill': '#26324f' if row % 2 else '#2c3a5a'})
        for i, x in enumerate(range(-56 + (row % 2) * 6, 540, 12)):
            n = i * 7 + row * 3
            person = figures.Person(skin=CROWD_SKINS[n % 4], hair=CROWD_HAIR[(n // 2) % 5],
                                    cut=('short', 'long', 'crew', 'parted', 'bald')[(n // 3) % 5],
                                    hat='cap' if n % 11 == 0 else '', hat_colour=CROWD_SHIRTS[(n + 2) % 6])
            if n % 3 == 0:   # cheering
                arms = ((-115 - n % 4 * 5, 15), (-65 + n % 5 * 4, -15))
            else:            # the forearms on the rail in front
                arms = ((110, -50), (70, 50))
            pose = figures.posed(person, CROWD_SHIRTS[n % 6], CROWD_PANTS[n % 4], build=CROWD_BUILD,
                                 at=(x, y + 24), arms=arms, lean=(n % 5 - 2) * 2)
            prims += pose.prims
    prims.append({'rect': [-60, CROWD_RAIL, 600, FLOOR - CROWD_RAIL], 'fill': '#2c3a5a'})
    prims.append({'rect': [-60, CROWD_RAIL, 600, 2], 'fill': '#3b4a6e'})
    # The stands lie in the flood lights' shade: the crowd stays behind the riders.
    prims.append({'rect': [-60, CROWD_TOP, 600, FLOOR - CROWD_TOP], 'fill': {'color': '#152038', 'alpha': 0.45}})
    return prims


def arena():
    prims = [{'rect': [-60, 0, 600, 320], 'fill': '#1d2b4a'},
             {'rect': [-60, 0, 600, 90], 'fill': '#152038'}]
    # Flood lights.
    for x in (20, 240, 460):
        prims += [{'polygon': [x - 40, 0, x + 40, 0, x + 140, 290, x - 140, 290],
                   'fill': {'color': '#fff6c8', 'alpha': 0.06}},
                  {'rect': [x - 12, 4, 24, 8], 'fill': '#f9f3d2', 'stroke': INK}]
    # The crowd in the stands behind the arena.
    prims += crowd()
    # Banners.
    for x, text_color in ((300, '#f1c40f'), (420, '#e74c3c')):
        prims.append({'roundRect': [x - 48, 100, 96, 22, 4], 'fill': '#10131c', 'stroke': text_color})
    return prims


def banner_texts():
    return [{'text': 'X  GAMES', 'x': 252, 'y': 103, 'width': 96, 'height': 16, 'size': 12, 'color': '#f1c40f',
             'align': 'center', 'bold': True},
            {'text': 'BIG AIR', 'x': 372, 'y': 103, 'width': 96, 'height': 16, 'size': 12, 'color': '#e74c3c',
             'align': 'center', 'bold': True}]


def ramp_art(x, y, length, rotation, color):
    return dict(art({'rect': [-length / 2, -5, length, 10], 'fill': color, 'stroke': INK},
                    {'rect': [-length / 2, -5, length, 2], 'fill': '#f5f5f5'}), x=x, y=y, rotation=rotation)


def course_art():
    prims = [{'rect': [-60, FLOOR, 600, 40], 'fill': '#6e4b2a', 'stroke': INK},
             {'rect': [-60, FLOOR, 600, 4], 'fill': '#8d6a45'},
             # The stand's deck and its posts.
             {'rect': [-60, DECK, 350, 8], 'fill': '#4b5563', 'stroke': INK},
             {'rect': [-60, DECK, 350, 2], 'fill': '#9ca3af'}]
    for x in range(-40, 290, 60):
        prims.append({'rect': [x, DECK + 8, 5, FLOOR - DECK - 8], 'fill': '#374151'})
    # Ramp supports.
    prims += [{'polygon': [70, FLOOR, 150, FLOOR, 150, 262], 'fill': '#7c4a1e', 'stroke': INK},
              {'polygon': [365, FLOOR, 452, FLOOR, 365, 270], 'fill': '#7c4a1e', 'stroke': INK}]
    return prims


def head_area():
    return {'base': 'Sprite', 'elements': [art({'circle': [0, 0, 6.5], 'fill': {'color': '#ff0000', 'alpha': 0.4}})]}


def failure_text():
    return {'base': 'Sprite', 'elements': [
        art({'roundRect': [-150, -16, 300, 32, 6], 'fill': {'color': '#000000', 'alpha': 0.85}}),
        {'text': 'Wrong rider! The show is off.', 'x': -150, 'y': -10, 'width': 300, 'height': 20, 'size': 14,
         'color': '#ffdddd', 'align': 'center', 'bold': True}]}


def level11():
    rx, ry, rlen, rrot = RAMP
    lx, ly, llen, lrot = LANDING
    car_y = FLOOR - 5
    return {
        'Level11': {'base': 'MovieClip', 'layers': [
            still_layer('far', [art(*arena()), *banner_texts()]),
            still_layer('course', [
                art(*course_art()), ramp_art(rx, ry, rlen, rrot, '#b9770e'), ramp_art(lx, ly, llen, lrot, '#b9770e')]),
            still_layer('PhysObj', [
                # The stacked parked cars the jump clears: two on the floor, two on their roofs.
                place('car1XGames', '__id228_', 232, car_y - 17, scaleX=0.42, scaleY=0.42),
                place('car2XGames', '__id229_', 286, car_y - 17, scaleX=0.42, scaleY=0.42),
                place('car1XGames', '__id230_', 232, car_y, scaleX=0.42, scaleY=0.42),
                place('car2XGames', '__id231_', 286, car_y, scaleX=0.42, scaleY=0.42),
                sensor('boxSens1', 'sensorSlow', 245, 186, 180, 150),
                sensor('boxSens2', 'sensorStart', 150, DECK - 25, 14, 50),
                box('__id232_', 240, FLOOR + 10, 800, 20),
                box('__id233_', 115, DECK + 4, 350, 8),
                box('__id234_', rx, ry, rlen, 10, rrot),
                box('__id235_', lx, ly, llen, 10, lrot),
                box('__id236_', -50, 160, 20, 320),
                box('__id237_', 530, 160, 20, 320),
                sensor('boxSens3', 'sensorEnd', 466, FLOOR - 24, 14, 48)]),
            still_layer('riders', [
                place('carKawasakiScrollChildFake', 'moto1', RIDER1_X, DECK - WHEEL_BOTTOM),
                place('carKawasakiScrollChild', 'moto2', RIDER2_X, FLOOR - WHEEL_BOTTOM)]),
            still_layer('areas', [
                place('HeadAreaL11', 'headArea1Lev11', RIDER1_X, DECK - WHEEL_BOTTOM - 33),
                place('HeadAreaL11', 'headArea2Lev11', RIDER2_X, FLOOR - WHEEL_BOTTOM - 33)]),
            still_layer('effects', [
                place('bloodL11', 'bloodL11MC', 240, 200),
                place('censMC', 'censMC', 240, 200)]),
            still_layer('controls', [
                place('aimInfoAnimMC', 'aimInfoAnimL11', RIDER1_X - 5, 70),
                place('WindIconL11', 'windIc', 392, 24),
                place('StoryButton', 'shootBut1', 60, 30, visible=False),
                place('StoryButton', 'shootBut2', 130, 30, visible=False),
                place('shootButton', 'killButOld', 200, 30, visible=False),
                *gun_controls(),
                place('aimMCAnim', 'aimL11', 150, 150)]),
            # Over the scope: the failure text shows with the result screen.
            still_layer('failure', [place('FailureTextL11', 'txtL11', 240, 50)]),
        ]},
        'HeadAreaL11': head_area(),
        'FailureTextL11': failure_text(),
        'WindIconL11': wind_icon(facts('wind')['level11']),
        'bloodL11': blood_splash(17, SMALL_BLOOD, fall=10),
    }


def generate(root):
    return {'content/levels/level11.json': {'symbols': level11()}}
