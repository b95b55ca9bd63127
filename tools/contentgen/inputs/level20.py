"""Writes Level 20's input scripts into tests/levels/inputs/ (frames counted from the level's
load, 24 a second): the whole chain by touch (the light switch, the curtain's peg dragged open,
the mobile phone's keys, the home phone's rotary dial, the rifle), then one ending each:

  level20-win.txt        man 1 shot while he talks on the phone: "level16Passed"
  level20-bystander.txt  man 2 shot: "endGame"
  level20-miss.txt       a miss while man 1 talks (he runs): "endGame"
  level20-timeout.txt    no shot until man 1 has left: "endGame"
"""

import math

from ..levels.level20 import PHONE_AT
from ..panels.cellphone import note_numbers, panel_symbol
from ..shared import INPUTS

NOTE_PAGE = 3  # the page of the phone note that Level 20 shows; both phones dial its number
KEYPAD = PHONE_AT  # the mobile phone's panel
# Where the panel places its keys ("but1" .. "but9", "but0", "butCall"), by what they dial.
KEYS = {element['name'][3:].lower(): (element['x'], element['y'])
        for element in panel_symbol()['elements'] if element.get('name', '').startswith('but')}
WHEEL = (240, 180)  # the rotary dial's centre; its holes, digit 1 first
HOLES = {'1': (35.708, -45.705), '2': (10.072, -57.119), '3': (-17.923, -55.161), '4': (-41.722, -40.29),
         '5': (-55.753, -15.987), '6': (-56.733, 12.059), '7': (-44.431, 37.282), '8': (-21.727, 53.777),
         '9': (6.063, 57.682), '0': (32.433, 48.084)}
SHOT_OFFSET = (73.5, 18.36)  # the shot lands this far right of and below the cross-hair
SCOPE = (240, 150)
HEADS = {1: (378, 100), 2: (301, 98)}  # man 1 while he talks, man 2


class Script:
    def __init__(self, title):
        self.lines = ['# ' + line for line in title]
        self.frame = 1

    def wait(self, frames):
        self.frame += frames

    def add(self, action, x, y, comment=None):
        line = '%d %s %s %s' % (self.frame, action, fmt(x), fmt(y))
        self.lines.append(line + ('  # ' + comment if comment else ''))

    def tap(self, x, y, comment=None):
        self.add('tap', x, y, comment)
        self.wait(1)

    def drag(self, start, end, steps, comment=None):
        self.add('down', *start, comment=comment)
        for i in range(1, steps + 1):
            self.wait(1)
            self.add('move', start[0] + (end[0] - start[0]) * i / steps, start[1] + (end[1] - start[1]) * i / steps)
        self.wait(1)
        self.add('up', *end)
        self.wait(1)

    def text(self):
        return '\n'.join(self.lines) + '\n'


def fmt(value):
    return ('%.2f' % value).rstrip('0').rstrip('.')


def dial_digit(script, digit):
    """Turns the wheel by the hole of the digit clockwise onto the finger stop and lets go."""
    hx, hy = HOLES[digit]
    radius = math.hypot(hx, hy)
    start = math.atan2(hy, hx)
    turn = math.radians(40 + 28 * ((int(digit) or 10) - 1))
    steps = max(3, math.ceil(math.degrees(turn) / 14))
    point = lambda a: (WHEEL[0] + radius * math.cos(a), WHEEL[1] + radius * math.sin(a))
    script.add('down', *point(start), comment='dial %s' % digit)
    for i in range(1, steps + 1):
        script.wait(1)
        script.add('move', *point(start + turn * i / steps))
    script.wait(4)  # the wheel's tween catches up
    script.add('up', *point(start + turn))
    script.wait(30)  # the wheel turns back over a second


def chain(title, number):
    s = Script(title)
    s.wait(4)
    s.tap(60, 143, 'the light switch')
    s.wait(3)
    s.drag((404, 26), (170, 26), 12, 'the curtain\'s right peg')
    s.wait(6)
    s.tap(36, 282, 'the mobile phone up')
    s.wait(32)
    for digit in number:
        s.tap(KEYPAD[0] + KEYS[digit][0], KEYPAD[1] + KEYS[digit][1])
        s.wait(1)
    s.tap(KEYPAD[0] + KEYS['call'][0], KEYPAD[1] + KEYS['call'][1], 'call: no connection')
    s.wait(24 * 4 + 212)  # the call, then the dialogue's first section
    s.tap(100, 282, 'the home phone up (the mobile phone goes)')
    s.wait(36 + 28)
    for digit in number:
        dial_digit(s, digit)
    s.tap(400, 250, 'call: the checkpoint')
    s.wait(10)
    s.tap(100, 282, 'the home phone down')
    s.wait(3)
    s.tap(36, 282, 'the rifle')
    s.wait(2)
    return s


def aim_at(script, head, comment):
    target = (head[0] - SHOT_OFFSET[0], head[1] - SHOT_OFFSET[1])
    script.drag(SCOPE, target, 8, comment)


def scripts(number):
    win = chain(['Level 20: the chain, then a head shot on man 1 while he talks (success).'], number)
    aim_at(win, HEADS[1], 'the scope onto man 1\'s window')
    win.wait(24 * 6 + 60)
    win.tap(440, 280, 'fire')
    by = chain(['Level 20: the chain, then a shot on man 2 at his window (failure).'], number)
    aim_at(by, HEADS[2], 'the scope onto man 2')
    by.wait(10)
    by.tap(440, 280, 'fire')
    miss = chain(['Level 20: the chain, then a miss while man 1 talks: he runs (failure).'], number)
    aim_at(miss, (HEADS[1][0], HEADS[1][1] + 45), 'the scope onto man 1\'s legs')
    miss.wait(24 * 6 + 60)
    miss.tap(440, 280, 'fire')
    timeout = chain(['Level 20: the chain and the rifle, then no shot until man 1 has left (failure).'], number)
    timeout.wait(24)
    return {'level20-win.txt': win, 'level20-bystander.txt': by, 'level20-miss.txt': miss,
            'level20-timeout.txt': timeout}


def generate(root):
    number = note_numbers(root)[NOTE_PAGE - 1]
    return {INPUTS + '/' + name: script.text() for name, script in scripts(number).items()}
