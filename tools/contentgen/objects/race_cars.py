"""The paint of the four opponents' race cars, car 1 first: (body, shade, light). The cars in the
race wear it (their livery clip shows car k's paint on frame k) and the bet cards are tinted to
each car's body colour, so both read this one table."""

RACE_CAR_PAINT = [
    ("#c0392b", "#922b21", "#e6735f"),  # 1 red
    ("#2e86c1", "#1f618d", "#7fb3d5"),  # 2 blue
    ("#d4ac0d", "#9a7d0a", "#f7dc6f"),  # 3 yellow
    ("#229954", "#196f3d", "#7dcea0"),  # 4 green
]


def body_colour(car):
    """Car `car`'s (1 to 4) body colour."""
    return RACE_CAR_PAINT[car - 1][0]


def tint_to(colour, drawn="#ffffff"):
    """The colour transform (multipliers only) that turns art drawn in `drawn` into `colour`."""
    def channels(hex_colour):
        return [int(hex_colour[i:i + 2], 16) for i in (1, 3, 5)]
    want, have = channels(colour), channels(drawn)
    names = ("redMultiplier", "greenMultiplier", "blueMultiplier")
    return {name: round(w / h, 4) for name, w, h in zip(names, want, have)}
