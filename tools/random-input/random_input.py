#!/usr/bin/env python3
"""Random input scripts for headless runs (docs/headless.md, "Input scripts"), the same script for
the same seed on every machine: taps (now and then two in one frame), drags, several fingers at
once, keys and a lost focus.

    tools/random-input/random_input.py [--long] SEED FRAMES [OUT]    (OUT default: standard output)

The points favour the stage's edges, where the controls stand, and go back to points already
used, as a player taps a button again; a finger that went down always comes up again.

A long script (--long) is a rougher player's: up to five fingers, keys mashed (several held at
once, pressed and let go in quick turns) and bursts of taps, one a frame on and around one point
for up to a second, so that the taps after the one that changes the scene land on the next.
"""
import sys

WIDTH, HEIGHT = 480, 320
MASK = (1 << 64) - 1
# Arrows, space, enter, escape, a few letters and digits, and F1.
KEYS = (37, 38, 39, 40, 32, 13, 27, 65, 68, 83, 87, 49, 50, 112)
FINGERS = (1, 2, 3, 4)
LONG_FINGERS = (1, 2, 3, 4, 5)


class SplitMix64:
    """A small generator of its own, so a seed means one script whatever Python runs it."""

    def __init__(self, seed):
        self.state = seed & MASK

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
        return z ^ (z >> 31)

    def below(self, n):
        return self.next() % n

    def chance(self, percent):
        return self.below(100) < percent

    def between(self, low, high):
        return low + self.next() / 2**64 * (high - low)


class Script:
    def __init__(self, rng, frames, long=False):
        self.rng = rng
        self.frames = frames
        self.fingers = LONG_FINGERS if long else FINGERS
        self.drag_steps = 40 if long else 12  # a long script's fingers rest longer, so five come down
        self.events = []  # (frame, order, text)
        self.points = []  # points used so far
        self.busy = {}    # finger -> last frame it is held down
        self.keys = {}    # key -> frame it comes up

    def add(self, frame, text):
        self.events.append((frame, len(self.events), text))

    def point(self):
        rng = self.rng
        if self.points and rng.chance(30):
            x, y = self.points[rng.below(len(self.points))]
            x, y = x + rng.between(-4, 4), y + rng.between(-4, 4)
        elif rng.chance(50):
            # A band along one edge: the top row, the right column, the bottom row or the left one.
            band = rng.below(4)
            x, y = rng.between(0, WIDTH), rng.between(0, HEIGHT)
            if band == 0:
                y = rng.between(0, 60)
            elif band == 1:
                x = rng.between(WIDTH - 80, WIDTH)
            elif band == 2:
                y = rng.between(HEIGHT - 70, HEIGHT)
            else:
                x = rng.between(0, 110)
        else:
            x, y = rng.between(0, WIDTH), rng.between(0, HEIGHT)
        x, y = min(max(x, 0), WIDTH - 0.5), min(max(y, 0), HEIGHT - 0.5)
        self.points.append((x, y))
        return x, y

    def free_finger(self, frame):
        free = [f for f in self.fingers if self.busy.get(f, 0) < frame]
        return free[self.rng.below(len(free))] if free else None

    def tap(self, frame):
        finger = self.free_finger(frame)
        if finger is None:
            return
        x, y = self.point()
        self.add(frame, f"tap {x:.1f} {y:.1f}" + ("" if finger == 1 else f" {finger}"))

    def drag(self, frame):
        finger = self.free_finger(frame)
        if finger is None:
            return
        (x, y), (tx, ty) = self.point(), self.point()
        # Every finger comes up by the last frame.
        steps = min(1 + self.rng.below(self.drag_steps), self.frames - frame)
        hold = min(self.rng.below(4), self.frames - frame - steps)  # frames it rests before lifting
        last = frame + steps + hold
        self.busy[finger] = last
        suffix = "" if finger == 1 else f" {finger}"
        self.add(frame, f"down {x:.1f} {y:.1f}{suffix}")
        for step in range(1, steps + 1):
            t = step / steps
            self.add(frame + step, f"move {x + (tx - x) * t:.1f} {y + (ty - y) * t:.1f}{suffix}")
        self.add(last, f"up {tx:.1f} {ty:.1f}{suffix}")

    def key(self, frame):
        code = KEYS[self.rng.below(len(KEYS))]
        if self.keys.get(code, 0) >= frame:
            return
        up = min(frame + self.rng.below(30), self.frames)
        self.keys[code] = up
        self.add(frame, f"key down {code}")
        self.add(up, f"key up {code}")

    def mash(self, frame):
        """Keys mashed: a few presses a frame over a few frames, each held up to a few frames,
        several down at once."""
        for step in range(4 + self.rng.below(20)):
            at = frame + step // 2
            if at > self.frames:
                break
            code = KEYS[self.rng.below(len(KEYS))]
            if self.keys.get(code, 0) >= at:
                continue
            up = min(at + self.rng.below(4), self.frames)
            self.keys[code] = up
            self.add(at, f"key down {code}")
            self.add(up, f"key up {code}")
        return frame + 2 + self.rng.below(10)

    def burst(self, frame):
        """Taps on every frame for up to a second on one point, as a player does on a button
        whose answer is slow, now and then with a second finger: they go on across the change of
        scene that the first one may start. The frame after the burst."""
        x, y = self.point()
        length = 6 + self.rng.below(55)
        for at in range(frame, min(frame + length, self.frames + 1)):
            finger = self.free_finger(at)
            if finger is None:
                continue
            jx, jy = min(max(x + self.rng.between(-3, 3), 0), WIDTH - 0.5), min(max(y + self.rng.between(-3, 3), 0), HEIGHT - 0.5)
            self.add(at, f"tap {jx:.1f} {jy:.1f}" + ("" if finger == 1 else f" {finger}"))
        return frame + length

    def text(self):
        lines = [f"# random input, {self.frames} frames"]
        for frame, _, text in sorted(self.events):
            if frame <= self.frames:
                lines.append(f"{frame} {text}")
        return "\n".join(lines) + "\n"


def generate(seed, frames, long=False):
    """The script of `seed` for a run of `frames` frames, as text; `long`: a long script's kinds of
    input (the module's text)."""
    rng = SplitMix64(seed)
    script = Script(rng, frames, long)
    frame = 2
    while frame <= frames:
        if long:
            roll = rng.below(100)
            if roll < 6:
                frame = script.burst(frame)
                continue
            if roll < 12:
                frame = script.mash(frame)
                continue
            if roll < 20:  # a drag held while other fingers tap and drag
                script.drag(frame)
        roll = rng.below(100)
        if roll < 45:
            script.tap(frame)
            if rng.chance(15):  # a second tap in the same frame: two fingers, or a quick double
                script.tap(frame)
        elif roll < 75:
            script.drag(frame)
        elif roll < 92:
            script.key(frame)
        elif roll < 94:
            script.add(frame, "deactivate")
            script.add(min(frame + 1 + rng.below(20), frames), "activate")
        # Otherwise a frame without input. Then a pause: a player waits for what a tap did.
        frame += 1 + rng.below(12)
    return script.text()


def main(argv):
    long = "--long" in argv[1:2]
    if long:
        argv = argv[:1] + argv[2:]
    if len(argv) not in (3, 4):
        sys.exit("usage: random_input.py [--long] SEED FRAMES [OUT]")
    try:
        seed, frames = int(argv[1]), int(argv[2])
    except ValueError:
        sys.exit("random_input.py: SEED and FRAMES are whole numbers")
    if not (0 <= seed < 2**64) or not (1 <= frames <= 1000000):
        sys.exit("random_input.py: SEED is 0 .. 2^64-1 and FRAMES 1 .. 1000000")
    text = generate(seed, frames, long)
    if len(argv) == 4:
        with open(argv[3], "w") as out:
            out.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main(sys.argv)
