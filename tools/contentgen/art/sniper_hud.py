"""What the sniper levels show around the scope: the rifle's controls, the wind read-out and the
blood splash of a hit."""

from ..shared import INK, art, place, still_layer

# The drops of a splash.
BLOOD = art({'circle': [0, 0, 7], 'fill': '#9b0d0d'}, {'circle': [-6, 3, 4], 'fill': '#c21b1b'},
            {'circle': [6, -3, 3], 'fill': '#7d0a0a'})
SPRAY = art({'circle': [0, 0, 7], 'fill': '#9b0d0d'}, {'circle': [6, -5, 3.5], 'fill': '#c21b1b'},
            {'circle': [-6, 3, 3], 'fill': '#c21b1b'})
# How a splash grows: its scale (x, y) on the first frame, its scale and alpha at its peak, and
# its scale on the last frame, where it has faded out.
BURST = ((0.3, 0.3), (1.8, 1.5, 0.95), (2.2, 1.8))
SPREAD = ((0.2, 0.2), (1.5, 1.3, 0.9), (1.8, 1.5))


def gun_controls(shoot_name='killBut', ammo_name='ammIc'):
    """The rifle's ammunition read-out, reload button and fire button at their places on every
    sniper level."""
    return [place('Tamsel2CS6_fla::ammIcon_687', ammo_name, 392, 284),
            place('ReloadButton', 'reloadBut', 440, 222),
            place('shootButton', shoot_name, 440, 280)]


def wind_icon(speed, facing=1):
    """The wind read-out: a plate with an arrow along the wind (+x, or -x for `facing` -1) and
    "WIND <speed>"."""
    arrow = [-16, -2, 8, -2, 8, -7, 18, 0, 8, 7, 8, 2, -16, 2]
    arrow[::2] = [x * facing for x in arrow[::2]]
    return {'frames': 1, 'layers': [still_layer('icon', [
        art({'roundRect': [-26, -14, 52, 28, 6], 'fill': {'color': '#10141c', 'alpha': 0.7}, 'stroke': '#9fd4ff'},
            {'polygon': arrow, 'fill': '#9fd4ff'}),
        {'text': 'WIND %d' % speed, 'x': -24, 'y': -14, 'width': 48, 'height': 10, 'size': 6, 'color': '#d6ecff',
         'align': 'center'}])]}


def gust_icon(width=80):
    """The wind read-out that claims no direction: three wavy gusts on a light plate `width` wide,
    its number (the wind's side and strength) in a text beside the gusts."""
    return art(
        {'roundRect': [-22, -12, width, 24, 6], 'fill': {'color': '#ffffff', 'alpha': 0.75}, 'stroke': INK},
        {'path': 'M -16 -5 Q -11 -9 -6 -5 Q -1 -1 4 -5 Q 9 -9 14 -5', 'stroke': {'width': 2, 'color': '#3a6ea5'}},
        {'path': 'M -12 1 Q -7 -3 -2 1 Q 3 5 8 1 Q 11 -1 12 0', 'stroke': {'width': 2, 'color': '#3a6ea5'}},
        {'path': 'M -16 7 Q -11 3 -6 7 Q -1 11 4 7 Q 9 3 14 7', 'stroke': {'width': 2, 'color': '#3a6ea5'}})


def signed(wind):
    """A wind as the read-outs write it: "+20", "-60", "0"."""
    return '%+d' % wind if wind else '0'


def gust_icon_with_number(wind):
    """The gusts with the wind's number on the plate (for a level whose wind never changes)."""
    return {'elements': [gust_icon(68),
                         {'text': signed(wind), 'x': 13, 'y': -8, 'width': 32, 'height': 16, 'size': 12,
                          'color': '#10141c', 'bold': True, 'align': 'center'}]}


def blood_splash(frames, blood=BLOOD, fall=12, growth=BURST, peak=None):
    """A blood splash (the drops `blood`) that grows as `growth` says, at its fullest on frame
    `peak` (the middle one by default), and fades while it moves down by `fall`, resting on its
    last frame."""
    (start_x, start_y), (peak_x, peak_y, peak_alpha), (end_x, end_y) = growth
    return {'frames': frames, 'layers': [{'name': 'splash', 'keyframes': [
        {'frame': 1, 'elements': [dict(blood, name='drop', scaleX=start_x, scaleY=start_y, tween=True)]},
        {'frame': peak or frames // 2, 'elements': [dict(blood, name='drop', scaleX=peak_x, scaleY=peak_y,
                                                         alpha=peak_alpha, tween=True)]},
        {'frame': frames, 'elements': [dict(blood, name='drop', scaleX=end_x, scaleY=end_y, y=fall, alpha=0)]}]}]}
