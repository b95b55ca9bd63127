"""Writes the extra campaign's content (map world 29, missions 30 to 34) into content/levels/extra.json.

Every target animation is built from key tracks (frame, x, y, rotation); the censored twins are
built from the same tracks moved into the level's coordinates, so a twin shows the same moment
as its target on every frame.
"""

import math

from ..art import figures
from ..art.sniper_hud import gun_controls, gust_icon_with_number
from ..shared import FAILURE_CAPTION_AT, INK, art, facts, place, still_layer


def rifle_art():
    """A hunting rifle held at the shoulder and aimed to the right, inside the rifle's hit area
    (x -8..74, y -101..-89): a wooden stock and fore-end, the steel action with its bolt, trigger
    guard and magazine, the barrel with its sight, and a scope on top."""
    wood, steel = '#7a4f2a', '#2d2f33'
    line = {'width': 0.8, 'color': INK}
    return [{'polygon': [-8, -97, 10, -96, 16, -94, 16, -91, 8, -91, -2, -89, -8, -89], 'fill': wood, 'stroke': line},
            {'polygon': [30, -95, 50, -95, 50, -92, 32, -92], 'fill': wood, 'stroke': line},
            {'rect': [14, -97, 18, 5], 'fill': steel, 'stroke': line},
            {'path': 'M 22 -92 Q 22 -88 26 -89', 'stroke': {'width': 1, 'color': steel}},
            {'rect': [24, -92, 5, 4], 'fill': steel},
            {'rect': [32, -96, 42, 2.5], 'fill': steel, 'stroke': {'width': 0.6, 'color': INK}},
            {'rect': [70, -98, 2, 2], 'fill': steel},
            {'roundRect': [14, -101, 20, 3.5, 1.5], 'fill': '#1b1c1f', 'stroke': line},
            {'rect': [19, -98, 2, 1.5], 'fill': steel}, {'rect': [28, -98, 2, 1.5], 'fill': steel},
            {'path': 'M 16 -96 L 12 -99', 'stroke': {'width': 1.2, 'color': '#9aa0a6'}}]


def pistol_art():
    """A pistol held out to the left at the end of the arm (x -47..-32, y -96..-84): the slide with
    its muzzle, the grip going down into the hand and the trigger guard."""
    steel = '#2d2d2d'
    line = {'width': 0.7, 'color': INK}
    return [{'polygon': [-38, -91, -33, -91, -32, -84, -36, -84], 'fill': '#3a3a3a', 'stroke': line},
            {'rect': [-47, -96, 15, 5], 'fill': steel, 'stroke': line},
            {'rect': [-47, -95, 1.5, 2], 'fill': '#111111'},
            {'rect': [-44, -95.5, 9, 1], 'fill': '#6b6f76'},
            {'path': 'M -38 -91 Q -41 -87 -37 -87', 'stroke': {'width': 0.8, 'color': steel}}]


# The poses of the extra campaign's people, as `figures.posed` takes them; a dead man's pose
# depends on the side he falls to (`fall`: -1 left, 1 right), whose "up" (after the clip turns
# him about his feet) is the local -fall side.
def _pose(pose, arm, fall):
    d = fall
    if pose == 'stand':
        if arm == 'pistol':   # the left hand closes on the pistol's grip, the right hangs
            return dict(hands=((-35, -88.5), None), elbows=(1, -1), grips=(80, None), arms=((100, 0), (82, 12)))
        if arm == 'rifle':    # the left hand on the grip, the right on the fore-end
            return dict(hands=((21, -89), (41, -92.5)), elbows=(1, 1), grips=(100, 0))
        if arm == 'hands up':
            return dict(hands=((-22, -128), (22, -128)), elbows=(1, -1))
        return dict(arms=((100, -14), (80, 14)))
    if pose == 'duck':        # the gunman shot beside her: she ducks, her hands to her head
        return dict(lean=-6, hands=((-10, -103), (10, -103)), elbows=(1, -1), legs=((104, -16), (76, 16)))
    if pose in ('run1', 'run2'):   # running away to the left, leaning into it, arms pumping
        # the stride (a thigh reaching forward, one trailing) and the passing step (a knee
        # raised forward over the leg she stands on)
        legs = ((118, -22), (62, -48)) if pose == 'run1' else ((140, -50), (88, 10))
        arms = ((118, 78), (62, -40)) if pose == 'run1' else ((104, 40), (52, -80))
        return dict(lean=-12, arms=arms, legs=legs, toes=(-1, -1))
    if pose == 'freed':       # safe, standing still, her arms down
        return dict(arms=((96, -6), (84, 6)), toes=(-1, -1))
    if pose == 'hit':         # the shot: the arms fly out, the knees give, the head goes back
        return dict(lean=12 * d, arms=((150, -30), (30, 30)), legs=((95 - 10 * d, 20 * d), (85 - 10 * d, 20 * d)))
    if pose == 'buckle':      # half way down: bent at the hips and the knees
        return dict(lean=22 * d, arms=((-120 if d < 0 else 200, 20 * d), (-20 if d > 0 else 40, 20 * d)),
                    legs=((90 + 28 * d, -50 * d), (90 + 18 * d, -40 * d)))
    # 'dead': lying, the arm on the ground's side flung past the head, the other over the body,
    # the knees bent up off the ground
    ground_arm = (-90 - 6 * d, -35 * d)
    top_arm = (90 - 20 * d, -20 * d)
    arms = (ground_arm, top_arm) if d < 0 else (top_arm, ground_arm)
    return dict(arms=arms, legs=((90 + 25 * d, -50 * d), (90 + 15 * d, -35 * d)), eyes='dead')


# The poses of the living (the rest are a shot man's on his way down).
LIVING_POSES = ('stand', 'duck', 'run1', 'run2', 'freed')


def person_art(shirt, pants, skin='#e0b18f', hair='#3b2a1e', arm=None, cut='short', pose='stand', fall=-1, mouth=None):
    """A person drawn with the figure kit, head centre at (0, -110): standing (feet at (0, 0)),
    or at the shot (`pose` 'hit'), half way down ('buckle') or lying dead ('dead'), falling to
    the `fall` side. A held pistol or rifle is in his hands, which close on it. `mouth` is the
    standing face's ("shut": a gunman at work, "open": a man held at gunpoint; None: a smile);
    the shot and the dead keep the kit's own."""
    person = figures.Person(skin=skin, hair=hair, cut=cut)
    kw = _pose(pose, arm, fall)
    alive = pose in LIVING_POSES
    eyes = kw.pop('eyes', None if alive else 'dead')
    body = figures.posed(person, shirt, pants, eyes=eyes, mouth=mouth if alive else None, **kw)
    # Every pose keeps the head where the clip's head areas and censor bars expect it.
    hx, hy = body.points['head']
    dx, dy = -hx, -110 - hy
    held = []
    if arm == 'rifle' and pose == 'stand':
        held = rifle_art()
    elif arm == 'pistol':
        grip = (-35, -88.5)
        hand = body.points['handL']
        if pose == 'stand':
            held = pistol_art()
        else:   # still in the limp hand, pointing along the forearm
            elbow = body.points['elbowL']
            import math
            along = math.degrees(math.atan2(hand[1] - elbow[1], hand[0] - elbow[0])) - 180
            held = figures.turned(figures.shifted(pistol_art(), hand[0] - grip[0], hand[1] - grip[1]), along, hand)
    return figures.shifted(body.back + held + body.hands, dx, dy)


def _at(keys, frame):
    """The transform of a track at `frame` on its tween (keys as `track_keyframes` takes them)."""
    for (f0, x0, y0, r0, tw), (f1, x1, y1, r1, _) in zip(keys, keys[1:]):
        if f0 <= frame < f1:
            t = (frame - f0) / (f1 - f0) if tw else 0
            return (frame, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, r0 + (r1 - r0) * t)
    raise ValueError('frame %d is past the track' % frame)


def posed_layers(layer, name, keys, poses):
    """The layers of a person whose drawing changes on the way: `poses` maps a frame to the
    symbol shown from it on (the first, his standing self, from frame 1). The person moves as
    `keys` move him. Instance `name` keeps his standing symbol on every frame (the level's code
    follows it: the blood on his head, where he comes to rest) and is drawn only while he stands;
    a second layer draws his other poses on the same track. Where a pose starts inside a tween,
    a key on the tween starts it and the old pose holds the frame before, so the motion and its
    timing stay those of `keys`."""
    starts = sorted(poses)
    standing = poses[starts[0]]
    symbol_at = lambda frame: poses[max(f for f in starts if f <= frame)]
    full = {k[0]: k for k in keys}
    for f in starts[1:]:
        if f not in full:
            _, x, y, r = _at(keys, f)
            full[f] = (f, x, y, r, True)
        if f - 1 not in full:
            _, x, y, r = _at(keys, f - 1)
            full[f - 1] = (f - 1, x, y, r, False)
    ordered = [full[f] for f in sorted(full)]
    follow, drawn = [], []
    for i, (f, x, y, r, tw) in enumerate(ordered):
        symbol = symbol_at(f)
        nxt = ordered[i + 1] if i + 1 < len(ordered) else None
        e = place(standing, name, round(x, 2), round(y, 2))
        if r:
            e['rotation'] = round(r, 2)
        if tw and nxt:
            e['tween'] = True
        if symbol != standing:
            e['alpha'] = 0
        follow.append({'frame': f, 'elements': [e]})
        if symbol == standing:
            drawn.append({'frame': f, 'elements': []})
            continue
        pose = dict(e, symbol=symbol, name='%s_%s' % (name, symbol))
        pose.pop('alpha')
        if not (tw and nxt and symbol_at(nxt[0]) == symbol):
            pose.pop('tween', None)
        drawn.append({'frame': f, 'elements': [pose]})
    # Consecutive empty keys say nothing new.
    drawn = [k for i, k in enumerate(drawn) if k['elements'] or i == 0 or drawn[i - 1]['elements']]
    return [{'name': layer, 'keyframes': follow}, {'name': layer + 'Pose', 'keyframes': drawn}]


def dying(prefix, shots, stand_again=None):
    """The poses of a person shot at each frame of `shots`: hit, buckling from 5 frames on, dead
    from 10 on; standing again from `stand_again` (a later part of his clip that starts alive)."""
    poses = {1: prefix}
    for shot in shots:
        poses.update({shot: prefix + 'Hit', shot + 5: prefix + 'Buckle', shot + 10: prefix + 'Dead'})
    if stand_again:
        poses[stand_again] = prefix
    return poses


def person_symbols(prefix, fall, poses=('hit', 'buckle', 'dead'), **look):
    """A person's symbols by pose: `prefix` standing, `prefix`Hit, `prefix`Buckle, `prefix`Dead
    (and `prefix`Duck, ... for the living poses `poses` names besides)."""
    out = {prefix: {'elements': [art(*person_art(**look))]}}
    for pose in poses:
        out[prefix + pose.capitalize()] = {'elements': [art(*person_art(pose=pose, fall=fall, **look))]}
    return out


def fleeing(prefix, start, end, stride=4):
    """The poses of a person set free at frame `start` who runs until the clip stops at `end`:
    she ducks for a few frames, runs in strides of `stride` frames, and stands freed on `end`."""
    poses = {start: prefix + 'Duck'}
    for k, frame in enumerate(range(start + 5, end, stride)):
        poses[frame] = prefix + ('Run1' if k % 2 == 0 else 'Run2')
    poses[end] = prefix + 'Freed'
    return poses


def track_keyframes(name, symbol, keys, frames_end=None):
    """keys: list of (frame, x, y, rotation, tweenToNext)."""
    out = []
    for f, x, y, r, tw in keys:
        e = place(symbol, name, x, y)
        if r:
            e['rotation'] = r
        if tw:
            e['tween'] = True
        out.append({'frame': f, 'elements': [e]})
    return out


def moved(keys, dx, dy):
    return [(f, x + dx, y + dy, r, tw) for f, x, y, r, tw in keys]


def head_offset(keys, hx=0, hy=-110):
    """The head centre of a person on each key (rotation about the feet)."""
    import math
    out = []
    for f, x, y, r, tw in keys:
        a = math.radians(r)
        out.append((f, x + hx * math.cos(a) - hy * math.sin(a), y + hx * math.sin(a) + hy * math.cos(a), r, tw))
    return out


def twin(frames, labels, layers):
    return {'frames': frames, 'labels': labels, 'layers': layers}


def blood_splash():
    """A puff that grows and fades out by its last frame, where the clip stops."""
    drop = [{'circle': [0, 0, 7], 'fill': '#9b0d0d'}, {'circle': [6, -4, 3.5], 'fill': '#c21b1b'},
            {'circle': [-5, 3, 3], 'fill': '#7d0a0a'}]
    return {'frames': 20, 'layers': [{'name': 'splash', 'keyframes': [
        {'frame': 1, 'elements': [art(*drop, name='drop', scaleX=0.2, scaleY=0.2, tween=True)]},
        {'frame': 8, 'elements': [art(*drop, name='drop', scaleX=1.6, scaleY=1.4, tween=True)]},
        {'frame': 20, 'elements': [art(*drop, name='drop', scaleX=2, scaleY=1.8, y=16, alpha=0)]}]}]}


def sky(top, low):
    return [{'rect': [-60, 0, 600, 320], 'fill': top}, {'rect': [-60, 140, 600, 180], 'fill': low}]


def pavement(ground, kerb='#707070'):
    return [{'rect': [-60, 270, 600, 60], 'fill': ground}, {'rect': [-60, 270, 600, 4], 'fill': kerb}]


# How far the police car stands in from where it was drawn (its tail at x -20): its tail 8 px
# inside the picture's left edge.
L30_CAR_DX = 28


def bank_front():
    """Case 1, the hostage: the front of a bank in daylight, its doors behind the gunman, a police
    car pulled up on the left."""
    stone, shade = '#d8cfbd', '#b9ae98'
    prims = sky('#7fa7c9', '#b9cde0')
    prims += [{'rect': [-60, 150, 130, 120], 'fill': '#8a96a6'}, {'rect': [410, 130, 130, 140], 'fill': '#7e8a9a'},
              {'rect': [60, 40, 360, 230], 'fill': stone, 'stroke': INK},
              {'polygon': [50, 44, 240, 6, 430, 44], 'fill': shade, 'stroke': INK},
              {'rect': [50, 44, 380, 12], 'fill': '#c9bfa9', 'stroke': INK},
              {'rect': [190, 62, 100, 20], 'fill': '#2f3b4f', 'stroke': '#d4af37'},
              {'rect': [200, 70, 80, 4], 'fill': '#d4af37'}]
    for x in (80, 140, 330, 390):
        prims += [{'rect': [x, 90, 14, 170], 'fill': '#e8e1d2', 'stroke': INK},
                  {'rect': [x - 4, 86, 22, 6], 'fill': shade}, {'rect': [x - 4, 258, 22, 6], 'fill': shade}]
    for x in (104, 354):
        prims += [{'rect': [x, 110, 26, 60], 'fill': '#5d7590', 'stroke': INK},
                  {'rect': [x + 12, 110, 2, 60], 'fill': INK}]
    prims += [{'rect': [250, 140, 100, 124], 'fill': '#3a2a20', 'stroke': INK},
              {'rect': [299, 140, 2, 124], 'fill': INK},
              {'rect': [240, 262, 120, 8], 'fill': shade, 'stroke': INK}]
    prims += pavement('#5a5a5a')
    # the police car at the kerb, its lights on, whole inside the picture's left edge
    car = [{'roundRect': [-20, 238, 120, 26, 6], 'fill': '#f4f4f4', 'stroke': INK},
           {'polygon': [10, 238, 24, 220, 70, 220, 84, 238], 'fill': '#1f2a44', 'stroke': INK},
           {'rect': [-20, 248, 120, 6], 'fill': '#1f4fa8'},
           {'rect': [36, 214, 10, 6], 'fill': '#d62828'}, {'rect': [46, 214, 10, 6], 'fill': '#2a6fd6'},
           {'circle': [10, 266, 9], 'fill': '#1d1d22', 'stroke': INK}, {'circle': [76, 266, 9], 'fill': '#1d1d22', 'stroke': INK}]
    # its windows either side of the door pillar, the door's seam and handle, the lamps and the hubs
    glass = '#9ec9e8'
    car += [{'polygon': [17, 236, 27, 223, 45, 223, 45, 236], 'fill': glass, 'stroke': INK},
            {'polygon': [49, 223, 68, 223, 78, 236, 49, 236], 'fill': glass, 'stroke': INK},
            {'rect': [47, 238, 1.2, 24], 'fill': INK}, {'rect': [51, 242, 6, 1.8], 'fill': '#7f8c8d'},
            {'rect': [94, 240, 6, 5], 'fill': '#fff3b0', 'stroke': INK},
            {'rect': [-20, 240, 4, 5], 'fill': '#d62828', 'stroke': INK}]
    car += [{'circle': [x, 266, 4], 'fill': '#bdc3c7', 'stroke': INK} for x in (10, 76)]
    prims += figures.shifted(car, L30_CAR_DX, 0)
    return prims


def warehouse():
    """Case 2, the hook: inside a warehouse at night, a brick wall, the roof's steel trusses, a
    crane rail carrying the hook, crates and hanging chains."""
    prims = [{'rect': [-60, 0, 600, 320], 'fill': '#4a302b'}]
    for row, y in enumerate(range(20, 270, 12)):
        prims.append({'rect': [-60, y, 600, 1.5], 'fill': '#3a2420'})
        for x in range(-60 + (row % 2) * 14, 540, 28):
            prims.append({'rect': [x, y, 1.5, 12], 'fill': '#3a2420'})
    prims += [{'rect': [-60, 0, 600, 22], 'fill': '#2a2c33'}]
    for x in range(-40, 540, 80):
        prims += [{'polygon': [x, 22, x + 40, 0, x + 44, 0, x + 4, 22], 'fill': '#555a63'},
                  {'polygon': [x + 40, 0, x + 80, 22, x + 76, 22, x + 36, 0], 'fill': '#555a63'}]
    prims += [{'rect': [-60, 20, 600, 5], 'fill': '#6b717c', 'stroke': INK},
              {'rect': [60, 60, 90, 50], 'fill': '#27324a', 'stroke': '#6b717c'},
              {'rect': [104, 60, 2, 50], 'fill': '#6b717c'}, {'rect': [60, 84, 90, 2], 'fill': '#6b717c'},
              {'polygon': [330, 22, 316, 40, 344, 40], 'fill': '#6b717c'},
              {'polygon': [316, 40, 344, 40, 380, 120, 280, 120], 'fill': {'color': '#ffe9a0', 'alpha': 0.12}},
              {'circle': [330, 40, 5], 'fill': '#ffe9a0'}]
    for x, length in ((40, 90), (400, 130), (430, 70)):
        for y in range(25, 25 + length, 8):
            prims.append({'ellipse': [x - 2, y, 4, 8], 'stroke': {'width': 1.2, 'color': '#8f8f8f'}})
    for x, y, w, h in ((10, 214, 56, 56), (66, 230, 40, 40), (30, 176, 40, 38), (390, 220, 70, 50), (420, 184, 40, 36)):
        prims += [{'rect': [x, y, w, h], 'fill': '#9a6b3f', 'stroke': INK},
                  {'polygon': [x, y, x + 6, y, x + w, y + h - 6, x + w, y + h, x + w - 6, y + h, x, y + 6], 'fill': '#7a5230'}]
    prims += [{'rect': [-60, 270, 600, 60], 'fill': '#3b3b3e'}, {'rect': [-60, 270, 600, 3], 'fill': '#d8b43a'},
              {'rect': [150, 0, 200, 14], 'fill': '#5b4a3a', 'stroke': INK}]
    return prims


# The club's name in neon tubes, letter by letter (x 205..308, y 99..122).
NEON_LETTERS = ['M 225 102 Q 205 97 205 111 Q 205 125 225 120',
                'M 234 99 L 234 122 L 250 122',
                'M 258 99 L 258 114 Q 258 122 267 122 Q 276 122 276 114 L 276 99',
                'M 286 99 L 286 122 L 298 122 Q 308 122 308 116 Q 308 110 298 110 L 286 110 '
                'M 286 99 L 297 99 Q 305 99 305 104.5 Q 305 110 297 110']


def neon_word():
    """The sign's word in neon: each tube a soft glow, the lit glass and its white-hot core."""
    prims = []
    for width, colour, alpha in ((7, '#5ef2ff', 0.25), (3, '#5ef2ff', 1), (1, '#e8feff', 1)):
        prims += [{'path': letter, 'stroke': {'width': width, 'color': colour, 'alpha': alpha}} for letter in NEON_LETTERS]
    return prims


def poster(x, y, colour, picture):
    """A 30 x 42 poster pasted on the wall: a title band, its picture, lines of small print and
    two strips of tape."""
    ink = '#2b1f33'
    prims = [{'rect': [x, y, 30, 42], 'fill': colour, 'stroke': INK},
             {'rect': [x + 3, y + 3, 24, 5], 'fill': ink}]
    if picture == 'singer':      # a singer at the microphone
        prims += [{'circle': [x + 15, y + 15, 3.5], 'fill': ink},
                  {'polygon': [x + 9, y + 31, x + 11, y + 20, x + 19, y + 20, x + 21, y + 31], 'fill': ink},
                  {'path': 'M %g %g L %g %g' % (x + 22, y + 31, x + 22, y + 17), 'stroke': {'width': 1, 'color': ink}},
                  {'circle': [x + 22, y + 16, 1.5], 'fill': ink}]
    elif picture == 'disco':     # a mirror ball on its chain
        prims += [{'path': 'M %g %g L %g %g' % (x + 15, y + 9, x + 15, y + 13), 'stroke': {'width': 1, 'color': ink}},
                  {'circle': [x + 15, y + 21, 8], 'fill': ink},
                  {'path': 'M %g %g L %g %g M %g %g L %g %g M %g %g Q %g %g %g %g' % (
                      x + 7, y + 21, x + 23, y + 21, x + 15, y + 13, x + 15, y + 29, x + 9, y + 16, x + 15, y + 19, x + 21, y + 16),
                   'stroke': {'width': 0.8, 'color': colour}}]
    else:                        # two dancers, arms raised
        for cx, lean in ((x + 10, -1), (x + 20, 1)):
            prims += [{'circle': [cx, y + 13, 3], 'fill': ink},
                      {'path': 'M %g %g L %g %g M %g %g L %g %g L %g %g' % (
                          cx, y + 16, cx + lean, y + 25, cx - 5 * lean, y + 11, cx, y + 19, cx + 5 * lean, y + 14),
                       'stroke': {'width': 2, 'color': ink}},
                      {'path': 'M %g %g L %g %g M %g %g L %g %g' % (cx + lean, y + 25, cx - 3, y + 32, cx + lean, y + 25, cx + 3, y + 32),
                       'stroke': {'width': 2, 'color': ink}}]
    prims += [{'rect': [x + 4, y + 34, 22, 1.5], 'fill': ink}, {'rect': [x + 7, y + 37, 16, 1.5], 'fill': ink},
              {'rect': [x - 2, y - 2, 9, 4], 'fill': {'color': '#f4efe0', 'alpha': 0.7}},
              {'rect': [x + 23, y - 2, 9, 4], 'fill': {'color': '#f4efe0', 'alpha': 0.7}}]
    return prims


def club_front():
    """Case 3, the club: a night club's front at dusk, its neon sign, the door behind a red rope,
    posters on the wall."""
    prims = sky('#c98f5a', '#e3b985')
    prims += [{'rect': [-60, 120, 110, 150], 'fill': '#6b4f4a'}, {'rect': [430, 100, 110, 170], 'fill': '#5e4a52'},
              {'rect': [40, 60, 400, 210], 'fill': '#2b1f33', 'stroke': INK},
              {'rect': [40, 60, 400, 10], 'fill': '#3d2d48'}]
    # the sign: a neon star and bars in a glowing frame
    prims += [{'roundRect': [150, 86, 180, 50, 10], 'fill': {'color': '#ff4fa3', 'alpha': 0.18},
               'stroke': {'width': 4, 'color': '#ff4fa3'}},
              {'polygon': [178, 98, 182, 108, 193, 108, 184, 115, 188, 126, 178, 119, 168, 126, 172, 115, 163, 108, 174, 108],
               'fill': '#ffe066'}]
    prims += neon_word()
    prims += [{'rect': [200, 160, 80, 110], 'fill': '#140e18', 'stroke': '#ff4fa3'},
              {'rect': [239, 160, 2, 110], 'fill': '#3d2d48'},
              {'rect': [160, 228, 6, 42], 'fill': '#d4af37'}, {'rect': [314, 228, 6, 42], 'fill': '#d4af37'},
              {'path': 'M 163 232 Q 200 250 240 236', 'stroke': {'width': 3, 'color': '#b0172a'}}]
    for x, colour, picture in ((70, '#f2c14e', 'singer'), (110, '#5ef2ff', 'disco'), (380, '#ff4fa3', 'dancers')):
        prims += poster(x, 170, colour, picture)
    prims += pavement('#6b5d4f', '#8a7a68')
    return prims


def park():
    """Case 4, the contact: a meeting in a park at noon, trees, a fountain, a bench and a lamp."""
    prims = sky('#8fc3e0', '#cfe6c2')
    prims += [{'rect': [-60, 200, 600, 70], 'fill': '#7fae5c'}]
    for x, r in ((-20, 46), (60, 38), (180, 52), (330, 44), (450, 50), (520, 40)):
        prims += [{'rect': [x - 5, 160, 10, 80], 'fill': '#6b4a2b'},
                  {'circle': [x, 150, r], 'fill': '#4f8a3c', 'stroke': '#3b6a2c'},
                  {'circle': [x - r * 0.4, 140, r * 0.55], 'fill': '#5f9c48'}]
    prims += [{'ellipse': [190, 220, 100, 24], 'fill': '#b9b2a4', 'stroke': INK},
              {'ellipse': [200, 222, 80, 14], 'fill': '#7fc0e6'},
              {'rect': [234, 196, 12, 30], 'fill': '#b9b2a4', 'stroke': INK},
              {'path': 'M 240 196 Q 228 186 222 222', 'stroke': {'width': 2, 'color': '#cfefff'}},
              {'path': 'M 240 196 Q 252 186 258 222', 'stroke': {'width': 2, 'color': '#cfefff'}}]
    prims += [{'rect': [300, 236, 60, 6], 'fill': '#8a5a34', 'stroke': INK},
              {'rect': [300, 224, 60, 5], 'fill': '#8a5a34', 'stroke': INK},
              {'rect': [304, 242, 4, 14], 'fill': '#3b3b3b'}, {'rect': [352, 242, 4, 14], 'fill': '#3b3b3b'},
              {'rect': [438, 150, 4, 120], 'fill': '#2f3b33'}, {'roundRect': [432, 140, 16, 14, 4], 'fill': '#f6efc8', 'stroke': INK}]
    prims += [{'rect': [-60, 256, 600, 14], 'fill': '#5a8f3f'},
              {'rect': [-60, 270, 600, 60], 'fill': '#c9b48a'}, {'rect': [-60, 270, 600, 3], 'fill': '#a8946c'}]
    return prims


def controls(level=None):
    """The rifle's controls; a level with a wind (`level` its number) adds its wind read-out."""
    els = gun_controls()
    if level:
        els.append(place('extraWindIcon%d' % level, 'windIc', 384, 24))
    return els


def wind_icons():
    """Levels 31 to 34 keep one wind each: the gusts that claim no direction, and its number."""
    return {'extraWindIcon%d' % n: gust_icon_with_number(facts('wind')['level%d' % n]) for n in (31, 32, 33, 34)}


def story_buttons(n):
    return [place('StoryButton', 'shootBut%d' % i, 50 + 66 * (i - 1), 24, visible=False) for i in range(1, n + 1)]


HEAD = {'base': 'Sprite', 'elements': [art({'circle': [0, 0, 11], 'fill': {'color': '#ff0000', 'alpha': 0.3}})]}
HOLE = {'base': 'Sprite', 'elements': [art({'circle': [0, 0, 1.5], 'fill': '#111111'})]}


def text_panel(lines):
    els = [art({'roundRect': [-120, -22, 240, 44, 8], 'fill': {'color': '#101418', 'alpha': 0.85},
                'stroke': {'width': 2, 'color': '#d94141'}})]
    for i, line in enumerate(lines):
        els.append({'text': line, 'x': -112, 'y': -19 + 18 * i, 'width': 224, 'height': 16, 'size': 11,
                    'color': '#ffffff', 'align': 'center', 'bold': i == 0})
    return {'base': 'Sprite', 'elements': els}


# ---------------------------------------------------------------- level 29: the map
def level29():
    prims = [{'rect': [-60, 0, 600, 320], 'fill': '#20303f'}]
    for i in range(12):
        prims.append({'rect': [-60 + 52 * i, 0, 2, 320], 'fill': '#2c4156'})
        prims.append({'rect': [-60, 28 * i, 600, 2], 'fill': '#2c4156'})
    prims += [{'path': 'M 40 250 Q 120 120 200 200 Q 280 280 330 140 Q 370 40 440 90', 'stroke': {'width': 4, 'color': '#e8c36a'}}]
    buttons = []
    spots = [(40, 250), (150, 170), (250, 230), (330, 140), (440, 90)]
    for i, (x, y) in enumerate(spots):
        buttons.append(place('shootButton', 'lev%d' % (30 + i), x, y))
        buttons.append({'text': str(i + 1), 'x': x - 20, 'y': y + 26, 'width': 40, 'height': 16, 'size': 11,
                        'color': '#ffffff', 'align': 'center', 'bold': True})
    return {'Level29': {'layers': [
        still_layer('map', [art(*prims)]),
        still_layer('title', [
            {'text': 'EXTRA OPERATIONS', 'x': 120, 'y': 12, 'width': 240, 'height': 24, 'size': 16,
             'color': '#e8c36a', 'align': 'center', 'bold': True}]),
        still_layer('buttons', buttons)]}}


# ---------------------------------------------------------------- level 30: gunman and hostage
L30_AT = (300, 262)
# A shot gunman falls to the left, onto the steps: to the right he would come to rest under the
# fire and reload buttons with his head past the stage's edge. Set free, the hostage runs left
# towards the police car, out of his way.
L30_GUNMAN = [(1, 12, 0, 0, True), (80, 34, 0, 0, True), (161, 12, 0, 0, False),
              (162, 34, 0, 0, True), (205, 30, 0, -80, False),
              (206, 12, 0, 0, True), (233, 40, 0, -85, False),
              (234, 34, 0, 0, False), (262, 34, 0, 0, False)]
L30_HOSTAGE = [(1, 0, 0, 0, False), (161, 0, 0, 0, False), (162, 0, 0, 0, True), (205, -150, 0, 0, False),
               (206, 0, 0, 0, True), (233, -20, 0, -85, False),
               (234, 0, 0, 0, True), (262, -10, 0, -85, False)]


def level30():
    g = L30_GUNMAN
    h = L30_HOSTAGE
    target = {'frames': 262, 'labels': {'killer': 162, 'both': 206, 'miss': 234}, 'layers': [
        *posed_layers('gunman', 'gunman', g, dying('extraGunman', (162, 206), stand_again=234)),
        # Freed by the gunman's death (killer, to the clip's stop at 205) she ducks and runs off.
        *posed_layers('hostage', 'hostage', h, {**dying('extraHostage', (206, 234)), **fleeing('extraHostage', 162, 205)}),
        {'name': 'area1', 'keyframes': track_keyframes('headArea1', 'extraHeadArea', head_offset(g))},
        {'name': 'area2', 'keyframes': track_keyframes('headArea2', 'extraHeadArea', head_offset(h))},
        still_layer('hole', [place('extraHole', 'holeHB', 0, -300)]),
    ]}
    dx, dy = L30_AT
    cens = twin(262, {'killer': 162, 'both': 206, 'miss': 234}, [
        {'name': 'bar1', 'keyframes': track_keyframes('bar1', 'extraCensorBar', head_offset(moved(g, dx, dy)))},
        {'name': 'bar2', 'keyframes': track_keyframes('bar2', 'extraCensorBar', head_offset(moved(h, dx, dy)))}])
    scene = {'layers': [
        still_layer('back', [art(*bank_front())]),
        still_layer('target', [place('Tamsel2CS6_fla::mainAnim1Lev30_1084', 'animManL30', *L30_AT)]),
        still_layer('blood', [place('Tamsel2CS6_fla::bloodExtraSplash_1086', 'bloodL30MC', 326, 148)]),
        still_layer('controls', story_buttons(3) + controls() +
                                            [place('aimMCAnim', 'aimL1', 150, 150)]),
        # Over the scope: the failure text shows with the result screen.
        still_layer('text', [place('extraTextL30', 'txtL30', *FAILURE_CAPTION_AT)]),
    ]}
    return {'Level30': scene, 'Tamsel2CS6_fla::mainAnim1Lev30_1084': target, 'censAnimLev30': cens,
            **person_symbols('extraGunman', -1, shirt='#2d2d2d', pants='#1f1f1f', hair='#111111', arm='pistol', cut='crew',
                             mouth='shut'),
            **person_symbols('extraHostage', -1, shirt='#e6c84f', pants='#3c5a99', hair='#8a5a2b', arm='hands up', mouth='open',
                             cut='parted', poses=('hit', 'buckle', 'dead', 'duck', 'run1', 'run2', 'freed')),
            'extraTextL30': text_panel(['THE HOSTAGE IS DEAD', 'Shoot only the gunman.'])}


# ---------------------------------------------------------------- level 31: the man on the hook
L31_HOOK = (250, 40)
L31_MAN = [(1, 0, 0, -4, True), (18, 0, 0, 4, True), (35, 0, 0, -4, False),
           (36, 0, 0, 0, True), (60, 0, 150, 0, True), (110, 0, 150, 0, False),
           (111, 0, 0, 0, True), (145, 0, 0, 12, False),
           (146, 0, 0, -8, True), (164, 0, 0, 6, False)]


L31_MAN_LOOK = dict(shirt='#c8c8c8', pants='#4b4b6b', person=figures.Person(skin='#e0b18f', hair='#5a4632', cut='short'))


def hanging_man(pose='hang'):
    """The man on the hook, his head's centre at (0, 50) below the hook: hanging by his hands from
    the rope ('hang', or 'dead' shot), letting go in the fall ('fall'), or lying on the floor he
    fell to ('down': the clip has dropped him 150, so the floor is at y 70)."""
    look = L31_MAN_LOOK
    person = look['person']
    rope = [{'rect': [-1, -20, 2, 60], 'fill': '#8c7a5b', 'stroke': {'width': 0.5, 'color': INK}}]
    if pose in ('hang', 'dead'):
        # Both fists on the rope's end just over his head, one above the other; the arms come up
        # from his shoulders beside his head, the elbows bent out past its sides.
        body = figures.posed(person, look['shirt'], look['pants'], at=(0, 108), hands=((-1.5, 36), (1.5, 40)),
                             elbows=(1, -1), grips=(90, 90), under_head=('armL', 'armR'), legs=((93, 4), (86, -6)) if pose == 'hang' else
                             ((96, 8), (88, 2)), eyes='dead' if pose == 'dead' else None,
                             head_turn=14 if pose == 'dead' else 0)
    elif pose == 'fall':
        body = figures.posed(person, look['shirt'], look['pants'], at=(0, 108), arms=((-120, -20), (-60, 20)),
                             legs=((100, -10), (80, 10)), mouth='open')
        rope = []
    else:
        body = landed(person, look, int(pose[4:]))
        rope = []
    hx, hy = body.points['head']
    return rope + figures.shifted(body.back, -hx, 50 - hy) + figures.shifted(body.hands, -hx, 50 - hy)


def landed(person, look, h):
    """The fallen man `h` above the floor from his head's centre (the clip drops him on, so the
    floor rises towards his head): crouching on his feet, then sat down leaning back on his hands,
    then lying on his back."""
    shirt, pants = look['shirt'], look['pants']
    floor = 50 + h
    if h >= 64:   # on his feet, the knees giving as the floor comes up
        lean = 8 + (108 - h) * 0.5
        hips = (math.sin(math.radians(lean)) * 58, 50 + math.cos(math.radians(lean)) * 58)
        return figures.posed(person, shirt, pants, at=hips, lean=-lean, feet=((hips[0] - 12, floor - 2),
                             (hips[0] + 10, floor - 2)), knees=(-1, -1), arms=((-150, -30), (-30, 30)), mouth='open')
    # sat, then lying: the hips on the floor, the torso leaning back until it lies along it
    rise = max(0.0, min(1.0, (h - 20) / 44))
    lean = -90 + 80 * rise                       # -90: lying with the head to the left
    a = math.radians(lean)
    hips = (-math.sin(a) * 58, 50 + math.cos(a) * 58)
    hips = (hips[0], min(hips[1], floor - 8))
    return figures.posed(person, shirt, pants, at=hips, lean=lean,
                         feet=((hips[0] + 44, floor - 3), (hips[0] + 50, floor - 9)), knees=(1, 1), toes=(1, 1),
                         hands=((hips[0] - 14, floor - 7), (hips[0] + 6, floor - 7)), elbows=(1, 1))


# The clip's fall: frames 36 to 60 drop the man 150 down, his feet meet the floor at frame 46.
L31_LANDING = {f: 'extraHangingManLand%d' % round(220 - 150 * (f - 36) / 24 - 50) for f in range(46, 61, 2)}


def level31():
    hx, hy = L31_HOOK
    man = {'frames': 164, 'labels': {'hook': 36, 'shoot': 111, 'miss': 146}, 'layers': [
        *posed_layers('man', 'man', L31_MAN, {
            1: 'extraHangingMan', 40: 'extraHangingManFall', **L31_LANDING, 111: 'extraHangingManDead',
            146: 'extraHangingMan'}),
        still_layer('hole', [place('extraHole', 'holeHB', 0, -300)])]}
    cens = twin(164, {'hook': 36, 'shoot': 111, 'miss': 146}, [
        {'name': 'bar', 'keyframes': track_keyframes('bar', 'extraCensorBar', head_offset(moved(L31_MAN, hx, hy + 10), 0, 50))}])
    hook_art = [{'rect': [-3, -40, 6, 30], 'fill': '#6d6d6d', 'stroke': INK},
                {'path': 'M 0 -12 Q 14 -4 8 10 Q 0 18 -6 8', 'stroke': {'width': 4, 'color': '#8f8f8f'}}]
    hook_break = {'frames': 6, 'layers': [
        {'name': 'left', 'keyframes': [{'frame': 1, 'elements': [art(*hook_art[:1], name='p1', tween=True)]},
                                       {'frame': 6, 'elements': [art(*hook_art[:1], name='p1', x=-18, y=-6, rotation=-40)]}]},
        {'name': 'right', 'keyframes': [{'frame': 1, 'elements': [art(*hook_art[1:], name='p2', tween=True)]},
                                        {'frame': 6, 'elements': [art(*hook_art[1:], name='p2', x=22, y=30, rotation=70)]}]}]}
    scene = {'layers': [
        still_layer('back', [art(*warehouse())]),
        still_layer('man', [place('Tamsel2CS6_fla::mainAnimLev31_1088', 'animManL31', hx, hy + 10)]),
        still_layer('hook', [
            place('Tamsel2CS6_fla::mainAnimHookHoldLev31_1093', 'hookDestrL31', hx, hy),
            place('extraHookStatic', 'hookStat', hx, hy)]),
        still_layer('areas', [
            place('extraHeadArea', 'headArea1', hx, hy + 60),
            place('extraHookArea', 'headArea2', hx, hy)]),
        still_layer('fx', [
            place('Tamsel2CS6_fla::sparksAnMC_31', 'sparkL31', hx, hy),
            place('Tamsel2CS6_fla::bloodExtraSplash_1086', 'bloodL31MC', hx, hy + 60)]),
        still_layer('readOut', [place('aimInfoAnimMC', 'aimInfoAnimL31', hx, hy + 26)]),
        still_layer('controls', story_buttons(3) + controls(31) +
                                            [place('aimMCAnim', 'aimL1', 150, 200)]),
        # Over the scope: the failure text shows with the result screen.
        still_layer('text', [place('extraTextL31', 'txtL31', *FAILURE_CAPTION_AT)]),
    ]}
    return {'Level31': scene, 'Tamsel2CS6_fla::mainAnimLev31_1088': man, 'censAnimLev31': cens,
            'Tamsel2CS6_fla::mainAnimHookHoldLev31_1093': hook_break,
            'extraHangingMan': {'elements': [art(*hanging_man())]},
            **{'extraHangingMan' + pose.capitalize(): {'elements': [art(*hanging_man(pose))]}
               for pose in ['fall', 'dead'] + [name[len('extraHangingMan'):].lower() for name in L31_LANDING.values()]},
            'extraHookStatic': {'base': 'Sprite', 'elements': [art(*hook_art)]},
            'extraHookArea': {'base': 'Sprite', 'elements': [art({'rect': [-10, -24, 20, 76], 'fill': {'color': '#00ff00', 'alpha': 0.3}})]},
            'extraTextL31': text_panel(['YOU SHOT THE HOSTAGE', 'Break the hook to free him.'])}


# ---------------------------------------------------------------- level 32: the gunman
L32_AT = (330, 262)
L32_MAN = [(1, 0, 0, 0, True), (40, -6, 0, 0, True), (58, -6, 0, 0, False),
           (59, -6, 0, 0, True), (115, 30, 0, 85, False)]


def level32():
    man_layers = [*posed_layers('man', 'man', L32_MAN, dying('extraShooter', (59,))),
                  {'name': 'flash', 'keyframes': [
                      {'frame': 1, 'elements': []},
                      {'frame': 55, 'elements': [art({'polygon': [-60, -97, -48, -104, -52, -93, -40, -95, -50, -88], 'fill': '#ffd23f'})]},
                      {'frame': 59, 'elements': []}]},
                  still_layer('hole', [place('extraHole', 'holeHB', 0, -300)])]
    man = {'frames': 115, 'labels': {'shoot': 59}, 'layers': man_layers}
    dx, dy = L32_AT
    cens = twin(115, {'shoot': 59}, [
        {'name': 'bar', 'keyframes': track_keyframes('bar', 'extraCensorBar', head_offset(moved(L32_MAN, dx, dy)))}])
    scene = {'layers': [
        still_layer('back', [art(*club_front())]),
        still_layer('man', [place('Tamsel2CS6_fla::mainAnimLev32_1098', 'animManL32', *L32_AT)]),
        still_layer('areas', [place('extraHeadArea', 'headArea1', dx, dy - 110)]),
        still_layer('blood', [place('Tamsel2CS6_fla::bloodExtraSplash_1086', 'bloodL32MC', dx, dy - 110)]),
        still_layer('readOut', [place('aimInfoAnimMC', 'aimInfoAnimL32', dx, dy - 110)]),
        still_layer('controls', story_buttons(2) + controls(32) +
                                            [place('aimMCAnim', 'aimL1', 150, 150)]),
    ]}
    veil = [{'rect': [-60, 0, 600, 320], 'fill': {'color': '#8a0000', 'alpha': 0.35}},
            {'circle': [240, 160, 90], 'fill': {'color': '#6d0000', 'alpha': 0.5}}]
    hero = {'frames': 6, 'layers': [{'name': 'blood', 'keyframes': [
        {'frame': 1, 'elements': [art(*veil, name='veil', alpha=0.2, tween=True)]},
        {'frame': 4, 'elements': [art(*veil, name='veil')]}]}]}
    glass = {'elements': [art({'circle': [-8, -6, 14], 'fill': {'color': '#9b0d0d', 'alpha': 0.7}},
                              {'circle': [10, 8, 8], 'fill': {'color': '#b01515', 'alpha': 0.7}},
                              {'rect': [-3, 4, 4, 22], 'fill': {'color': '#9b0d0d', 'alpha': 0.7}})]}
    # Scraps of the burst head: a library picture that no scene places.
    brain = {'elements': [art({'ellipse': [-14, -6, 10, 7], 'fill': '#d98c8c', 'stroke': '#7a2e2e'},
                              {'ellipse': [4, -10, 8, 6], 'fill': '#e0a0a0', 'stroke': '#7a2e2e'},
                              {'ellipse': [-2, 4, 9, 6], 'fill': '#c97878', 'stroke': '#7a2e2e'},
                              {'circle': [12, 6, 3], 'fill': '#9b0d0d'})]}
    return {'Level32': scene, 'Tamsel2CS6_fla::mainAnimLev32_1098': man, 'censAnimLev32': cens,
            'bloodAnimHero': hero, 'bloodAnimHeroGlass': glass, 'brainPieces': brain,
            **person_symbols('extraShooter', 1, shirt='#5a3d2b', pants='#2b2b2b', arm='pistol', cut='bald', mouth='shut')}


# ---------------------------------------------------------------- level 33: three persons
L33 = [(120, 262), (260, 262), (380, 262)]
L33_P1 = [(1, 0, 0, 0, True), (28, 0, -3, 0, True), (56, 0, 0, 0, False),
          (57, 0, 0, 0, True), (73, -10, 0, 85, False),      # shoot: he falls back to the right, inside the picture
          (74, 0, 0, 0, True), (103, -10, 0, -10, False),     # rifle: the rifle is knocked
          (104, 0, 0, 0, True), (129, 0, 0, 5, False)]        # bobShoot
L33_P2 = [(1, 0, 0, 0, True), (18, 4, 0, 0, True), (37, 0, 0, 0, False),
          (38, 0, 0, 0, True), (49, -16, 0, 0, True), (60, 0, 0, 0, False),  # panic
          (61, 0, 0, 0, True), (72, 20, 0, 85, False)]                        # shoot
L33_P3 = [(1, 0, 0, 0, True), (12, 0, -4, 0, True), (23, 0, 0, 0, False),
          (24, 0, 0, 0, True), (36, 10, 0, -85, False),        # shoot: he falls back to the left, clear of the buttons
          (37, 0, 0, 0, True), (51, 30, 0, 0, False)]          # panic


def level33():
    def person(sym, keys, frames, labels, twin_at):
        layers = [*posed_layers('p', 'p', keys, dying(sym, (labels['shoot'],), stand_again=labels.get('rifle'))),
                  still_layer('hole', [place('extraHole', 'holeHB', 0, -300)])]
        clip = {'frames': frames, 'labels': labels, 'layers': layers}
        cens = twin(frames, labels, [{'name': 'bar', 'keyframes': track_keyframes('bar', 'extraCensorBar', head_offset(moved(keys, *twin_at)))}])
        return clip, cens
    p1, c1 = person('extraRifleman', L33_P1, 129, {'shoot': 57, 'rifle': 74, 'bobShoot': 104}, L33[0])
    p2, c2 = person('extraBystander', L33_P2, 72, {'panic': 38, 'shoot': 61}, L33[1])
    p3, c3 = person('extraVictim', L33_P3, 51, {'shoot': 24, 'panic': 37}, L33[2])
    areas = [place('extraHeadArea', 'headArea%d' % (i + 1), x, y - 110) for i, (x, y) in enumerate(L33)]
    areas.append(place('extraRifleArea', 'rifleArea', L33[0][0], L33[0][1] - 95))
    scene = {'layers': [
        still_layer('back', [art(*park())]),
        still_layer('persons', [
            place('Tamsel2CS6_fla::mainAnim1Lev33_1104', 'animMan1L33', *L33[0]),
            place('Tamsel2CS6_fla::mainAnim2Lev33_1105', 'animMan2L33', *L33[1]),
            place('Tamsel2CS6_fla::mainAnim3Lev33_1106', 'animMan3L33', *L33[2])]),
        still_layer('areas', areas),
        still_layer('fx', [
            place('Tamsel2CS6_fla::sparksAnMC_31', 'sparkL33', L33[0][0] + 40, L33[0][1] - 95),
            place('Tamsel2CS6_fla::bloodExtraSplash_1086', 'bloodL33MC', L33[0][0], L33[0][1] - 110)]),
        still_layer('readOut', [place('aimInfoAnimMC', 'aimInfoAnimL33', 240, 150)]),
        still_layer('controls', story_buttons(5) + controls(33) +
                                            [place('aimMCAnim', 'aimL1', 240, 200)]),
        # Over the scope: the failure text shows with the result screen.
        still_layer('text', [place('extraTextL33', 'txtL33', *FAILURE_CAPTION_AT)]),
    ]}
    return {'Level33': scene,
            'Tamsel2CS6_fla::mainAnim1Lev33_1104': p1, 'censAnimLev33_pers1': c1,
            'Tamsel2CS6_fla::mainAnim2Lev33_1105': p2, 'censAnimLev33_pers2': c2,
            'Tamsel2CS6_fla::mainAnim3Lev33_1106': p3, 'censAnimLev33_pers3': c3,
            **person_symbols('extraRifleman', 1, shirt='#4e5d3a', pants='#2e3324', arm='rifle', cut='crew', mouth='shut'),
            **person_symbols('extraBystander', 1, shirt='#3d6fa8', pants='#2b2b3b', hair='#c9a227', cut='long'),
            **person_symbols('extraVictim', -1, shirt='#a83d3d', pants='#333333'),
            'extraRifleArea': {'base': 'Sprite', 'elements': [art({'rect': [-8, -6, 82, 12], 'fill': {'color': '#0000ff', 'alpha': 0.3}})]},
            'extraTextL33': text_panel(['YOU SHOT THE WRONG MAN', 'Disarm him: hit the rifle.'])}


# ---------------------------------------------------------------- level 34: the container
L34_CONTAINER = (230, 100)
L34_CAR = (370, 247)
# The road where the car drives: the asphalt from the far kerb (y 250) down, so the car's wheels
# (y 252..280, on the ground's top at y 280) stand wholly on it; the far pavement above it.
L34_ROAD_Y = 250
L34_PAVEMENT_Y = 232
L34_MAN = (60, 243)   # his feet on the far pavement (y 232..250), behind the car's lane
L34_SENSOR_X = -420   # beyond the reach of any wreck from the crush window (see docs/levels.md)


# The dock crane: its jib runs in from the picture's top edge over the container, its mast stands
# on the far pavement on a footing, braced in a lattice.
L34_MAST = (290, 12)


# The slings' ring, in the container's frame: in the hook's bowl while it hangs (the hook clip
# stands 22 px above the container's centre, its bowl 14 px above its own origin).
L34_SLING_RING = (2, -37)


def slings():
    """The two slings from the lugs at the container's top corners up to the ring the hook holds:
    drawn with the container, they fall with it when the hook breaks."""
    rx, ry = L34_SLING_RING
    cable = {'width': 1.6, 'color': '#3a3a3a'}
    prims = []
    for lug in (-46, 46):
        prims += [{'path': 'M %d -22 L %d %d' % (lug, rx, ry), 'stroke': cable},
                  {'rect': [lug - 2.5, -25, 5, 3], 'fill': '#5a5a5a', 'stroke': INK}]
    prims.append({'circle': [rx, ry, 2.5], 'stroke': {'width': 1.4, 'color': '#2a2a2a'}})
    return prims


def crane():
    x, w = L34_MAST
    foot = L34_PAVEMENT_Y
    yellow, dark = '#e3a21a', '#a8760f'
    prims = [{'rect': [150, 0, 160, 10], 'fill': yellow, 'stroke': INK},
             {'rect': [x, 0, w, foot - 6], 'fill': yellow, 'stroke': INK}]
    for y in range(14, foot - 20, 20):
        prims.append({'path': 'M %d %d L %d %d' % (x + 1, y, x + w - 1, y + 18), 'stroke': {'width': 1.2, 'color': dark}})
        prims.append({'rect': [x + 1, y + 18, w - 2, 1.2], 'fill': dark})
    prims.append({'rect': [x - 8, foot - 8, w + 16, 8], 'fill': '#6d6d6d', 'stroke': INK})
    return prims


def level34():
    cx, cy = L34_CONTAINER
    container = {'base': 'MovieClip', 'elements': [
        art({'rect': [-55, -22, 110, 44], 'fill': '#c0392b', 'stroke': {'width': 2, 'color': INK}},
            *[{'rect': [-50 + 10 * i, -18, 4, 36], 'fill': '#a93226'} for i in range(10)],
            {'rect': [-55, -22, 110, 4], 'fill': '#922b21'},
            *slings()),
        place('boxDyn', '__id18_', scaleX=5.5, scaleY=2.2)]}
    hook_art = [{'rect': [-2, -80, 4, 44], 'fill': '#6d6d6d'},
                {'path': 'M 0 -38 Q 14 -30 8 -18 Q 0 -12 -6 -20', 'stroke': {'width': 4, 'color': '#8f8f8f'}}]
    hook = {'frames': 22, 'layers': [
        still_layer('cable', [art(*hook_art[:1], name='c')]),
        {'name': 'hook', 'keyframes': [{'frame': 1, 'elements': [art(*hook_art[1:], name='h', tween=True)]},
                                       {'frame': 22, 'elements': [art(*hook_art[1:], name='h', x=30, y=-10, rotation=120, alpha=0.4)]}]}]}
    person_keys = [(1, 0, 0, 0, True), (37, 3, 0, 0, True), (74, 0, 0, 0, False), (75, 0, 0, 0, True), (86, -20, 0, -85, False)]
    person = {'frames': 86, 'labels': {'shoot': 75}, 'layers': [
        *posed_layers('p', 'p', person_keys, dying('extraDockWorker', (75,)))]}
    road = [{'rect': [-60, 0, 600, 320], 'fill': '#1f2d44'}, {'rect': [-60, 150, 600, 130], 'fill': '#2c3e57'},
            {'rect': [-60, L34_ROAD_Y, 600, 320 - L34_ROAD_Y], 'fill': '#3b3b3b'}]
    # The pavement along the far side of the road, where the man stands behind the car's lane, its
    # kerb's edge on the road.
    road += [{'rect': [-60, L34_PAVEMENT_Y, 600, L34_ROAD_Y - L34_PAVEMENT_Y], 'fill': '#555a62'},
             {'rect': [-60, L34_ROAD_Y - 2, 600, 2], 'fill': '#8a8f96'}]
    for i in range(8):
        road.append({'rect': [-40 + 80 * i, 296, 40, 4], 'fill': '#e6d36b'})
    road += crane()
    man_x, man_y = L34_MAN
    scene = {'layers': [
        still_layer('back', [art(*road)]),
        # The man stands on the pavement, so the car on the road drives past in front of him.
        still_layer('person', [place('Tamsel2CS6_fla::mainAnimLev35_1110', 'animManL34', man_x, man_y)]),
        still_layer('bodies', [
            place('boxStatic', '__id31_', 120, 290, scaleX=60, scaleY=1),
            place('boxSens1', '__id32_', L34_SENSOR_X, 250, scaleX=1, scaleY=6),
            place('containerPort', 'contPort', cx, cy),
            place('carBMWSideScrollChild', 'carBMWSideSC', *L34_CAR)]),
        still_layer('hook', [place('Tamsel2CS6_fla::mainAnimHookLev35_1111', 'hookDestrL34', cx, cy - 22)]),
        still_layer('areas', [
            place('extraHookArea', 'headArea1', cx, cy - 50),
            place('extraHeadArea', 'headArea2', man_x, man_y - 110)]),
        still_layer('fx', [
            place('Tamsel2CS6_fla::sparksAnMC_31', 'sparkL34', cx, cy - 40),
            place('Tamsel2CS6_fla::bloodExtraSplash_1086', 'bloodL34MC', man_x, man_y - 110),
            place('censMC', 'censMC', 0, 0, scaleX=5, scaleY=1.6)]),
        still_layer('readOut', [place('aimInfoAnimMC', 'aimInfoAnimL34', cx, cy - 34)]),
        still_layer('controls', story_buttons(2) + controls(34) +
                                            [place('aimMCAnim', 'aimL1', 240, 200)]),
    ]}
    return {'Level34': scene, 'containerPort': container, 'Tamsel2CS6_fla::mainAnimHookLev35_1111': hook,
            'Tamsel2CS6_fla::mainAnimLev35_1110': person,
            **person_symbols('extraDockWorker', -1, shirt='#e67e22', pants='#34495e', hair='#222222', cut='parted')}


def shared():
    # The sparks of a hit: eight streaks fly out and fade over 17 frames, then rest unseen.
    sparks = {'frames': 17, 'layers': [{'name': 's%d' % i, 'keyframes': [
        {'frame': 1, 'elements': [art({'rect': [-1, -1, 6, 2], 'fill': '#ffe066'}, name='s%d' % i, rotation=45 * i, tween=True)]},
        {'frame': 8, 'elements': [art({'rect': [-1, -1, 8, 2], 'fill': '#fff3b0'}, name='s%d' % i, rotation=45 * i,
                                      x=[14, 10, 0, -10, -14, -10, 0, 10][i], y=[0, 10, 14, 10, 0, -10, -14, -10][i], tween=True)]},
        {'frame': 17, 'elements': [art({'rect': [-1, -1, 6, 2], 'fill': '#ffe066'}, name='s%d' % i, rotation=45 * i,
                                       x=[24, 17, 0, -17, -24, -17, 0, 17][i], y=[0, 17, 24, 17, 0, -17, -24, -17][i], alpha=0)]}]}
        for i in range(8)]}
    return {'Tamsel2CS6_fla::sparksAnMC_31': sparks,
            'Tamsel2CS6_fla::bloodExtraSplash_1086': blood_splash(),
            'extraHeadArea': HEAD, 'extraHole': HOLE, **wind_icons(),
            'extraCensorBar': {'elements': [art({'rect': [-15, -8, 30, 16], 'fill': '#000000'})]}}


def generate(root):
    symbols = {}
    for part in (shared(), level29(), level30(), level31(), level32(), level33(), level34()):
        symbols.update(part)
    return {'content/levels/extra.json': {'symbols': symbols}}
