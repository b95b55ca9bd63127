"""What the sniper levels show around the scope: the rifle's controls, the wind read-out and the
blood splash of a hit."""

from ..shared import art, place

BLOOD = art({'circle': [0, 0, 7], 'fill': '#9b0d0d'}, {'circle': [-6, 3, 4], 'fill': '#c21b1b'},
            {'circle': [6, -3, 3], 'fill': '#7d0a0a'})


def gun_controls(shoot_name='killBut', ammo_name='ammIc'):
    """The rifle's ammunition read-out, reload button and fire button at their places on every
    sniper level."""
    return [place('Tamsel2CS6_fla::ammIcon_687', ammo_name, 392, 284),
            place('ReloadButton', 'reloadBut', 440, 222),
            place('shootButton', shoot_name, 440, 280)]


def wind_icon(speed):
    """The wind read-out: a plate with an arrow and "WIND <speed>"."""
    return {'frames': 1, 'layers': [{'name': 'icon', 'keyframes': [{'frame': 1, 'elements': [
        art({'roundRect': [-26, -14, 52, 28, 6], 'fill': {'color': '#10141c', 'alpha': 0.7}, 'stroke': '#9fd4ff'},
            {'polygon': [-16, -2, 8, -2, 8, -7, 18, 0, 8, 7, 8, 2, -16, 2], 'fill': '#9fd4ff'}),
        {'text': 'WIND %d' % speed, 'x': -24, 'y': -14, 'width': 48, 'height': 10, 'size': 6, 'color': '#d6ecff',
         'align': 'center'}]}]}]}


def blood_splash(frames, blood=BLOOD, fall=12):
    """A blood splash (the drops `blood`) that grows and fades while sinking by `fall`, resting on
    its last frame."""
    return {'frames': frames, 'layers': [{'name': 'splash', 'keyframes': [
        {'frame': 1, 'elements': [dict(blood, name='drop', scaleX=0.3, scaleY=0.3, tween=True)]},
        {'frame': frames // 2, 'elements': [dict(blood, name='drop', scaleX=1.8, scaleY=1.5, alpha=0.95, tween=True)]},
        {'frame': frames, 'elements': [dict(blood, name='drop', scaleX=2.2, scaleY=1.8, y=fall, alpha=0)]}]}]}
