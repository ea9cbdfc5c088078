#!/usr/bin/python3
"""Walks one of Tolvane's windows by keyboard and measures the focus ring at every stop on the X
server's own pictures.

  ring_walk.py WINDOW [KEY [PICTURES]]
                              presses KEY (Tab by default) until the focus comes back to the first
                              stop it reached; prints "contrast|role|name" for each stop and exits
                              with 1 when a stop's ring stands out less than 3:1, or when the
                              focus rests on no control (a window or a pane says it is focused);
                              with PICTURES, the window as it showed each stop's ring is written
                              to PICTURES-01.png, PICTURES-02.png and so on

The window is pictured before each key and again once the focus has moved. At the new stop, the
pixels that changed are compared with what lay there before (WCAG's contrast ratio). The ring may
be drawn inside the stop's rectangle (a text view rings its text area, a sidebar title its label),
but it surrounds most of it, and it is as strong as the weakest of its four sides: a caret or a
label changed on one side never passes for a ring. Pixels of the stop the focus left are not
counted: its ring went.
"""
import subprocess
import sys
import tempfile
import time

import atspi
from atspi import Atspi

MINIMUM = 3.0
OUTSIDE = 2  # how far past the stop's rectangle a ring may reach
SIDE = 4  # how thick a side of the ring is looked for
LEFT_BEHIND = 1  # the margin around the stop left, whose pixels are not counted
TIMEOUT = 10  # seconds; a waited-for change that never comes ends the wait
# Roles of what holds controls, never a control itself: a screen reader that finds one of them
# focused reads the window, not what the user moved to.
CONTAINERS = {"dialog", "frame", "window", "filler", "panel"}


def window_rectangle(window):
    # xwininfo's absolute corner: xdotool counts a window manager's title bar in twice, so a
    # decorated window's pictures lost their top rows.
    info = subprocess.run(["xwininfo", "-id", window], check=True, capture_output=True, text=True).stdout
    values = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
    return tuple(int(values[name]) for name in
                 ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


class Picture:
    """The screen inside one rectangle, as 8-bit RGB."""

    def __init__(self, rectangle):
        self.x, self.y, self.width, self.height = rectangle
        self.pixels = b""
        with tempfile.NamedTemporaryFile(suffix=".ppm") as file:
            shot = subprocess.run(["scrot", "-o", "-a", f"{self.x},{self.y},{self.width},{self.height}",
                                   file.name], capture_output=True)
            if shot.returncode == 0:
                self.pixels = self.read_ppm(file.read())

    @staticmethod
    def read_ppm(data):
        """The pixels of a binary 8-bit PPM; nothing when the file is cut short."""
        fields, at = [], 0
        while len(fields) < 4 and at < len(data):
            if data[at:at + 1] == b"#":
                at = data.find(b"\n", at) + 1 or len(data)
            elif data[at:at + 1].isspace():
                at += 1
            else:
                end = at
                while end < len(data) and not data[end:end + 1].isspace():
                    end += 1
                fields.append(data[at:end])
                at = end
        if fields[:1] != [b"P6"] or len(fields) < 4:
            return b""
        return data[at + 1:]

    def save(self, path):
        header = f"P6\n{self.width} {self.height}\n255\n".encode()
        subprocess.run(["convert", "ppm:-", path], input=header + self.pixels, check=True)

    def complete(self):
        return len(self.pixels) == self.width * self.height * 3

    def row(self, y, first, last):
        """The bytes of the pixels from column first to last on screen row y, or None outside."""
        row = y - self.y
        if not (0 <= row < self.height):
            return None
        start = max(first - self.x, 0)
        end = min(last - self.x, self.width - 1)
        return self.pixels[(row * self.width + start) * 3:(row * self.width + end + 1) * 3]

    def at(self, x, y):
        """The pixel at screen point (x, y), or None outside the picture."""
        column, row = x - self.x, y - self.y
        if not (0 <= column < self.width and 0 <= row < self.height):
            return None
        index = (row * self.width + column) * 3
        return self.pixels[index:index + 3]


def luminance(rgb):
    def channel(value):
        c = value / 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = rgb
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def inside(rectangle, x, y, margin):
    if rectangle is None:
        return False
    rx, ry, rw, rh = rectangle
    return rx - margin <= x < rx + rw + margin and ry - margin <= y < ry + rh + margin


def changes(before, after, stop, left):
    """The contrast of each pixel in and just around the stop that changed, by its position."""
    x, y, w, h = stop
    changed = {}
    for row in range(y - OUTSIDE, y + h + OUTSIDE):
        # Most rows are the same in both pictures: those are compared at once.
        if before.row(row, x - OUTSIDE, x + w + OUTSIDE) == after.row(row, x - OUTSIDE, x + w + OUTSIDE):
            continue
        for column in range(x - OUTSIDE, x + w + OUTSIDE):
            if inside(left, column, row, LEFT_BEHIND):
                continue
            old, new = before.at(column, row), after.at(column, row)
            if old is not None and new is not None and old != new:
                changed[column, row] = contrast(old, new)
    return changed


def ring_contrast(before, after, stop, left):
    changed = changes(before, after, stop, left)
    if not changed:
        return 1.0
    columns = [column for column, _ in changed]
    rows = [row for _, row in changed]
    first_column, last_column, top, bottom = min(columns), max(columns), min(rows), max(rows)
    _, _, w, h = stop
    if last_column - first_column + 1 < w / 2 or bottom - top + 1 < h / 2:
        return 1.0
    sides = (
        lambda column, row: row < top + SIDE,
        lambda column, row: row > bottom - SIDE,
        lambda column, row: column < first_column + SIDE,
        lambda column, row: column > last_column - SIDE,
    )
    return min(max((c for (column, row), c in changed.items() if side(column, row)), default=1.0)
               for side in sides)


def focused_stop():
    """(role|name|description, rectangle on the screen) of Tolvane's focused object, or None."""
    node = atspi.focused_node()
    try:
        extents = node.get_extents(Atspi.CoordType.SCREEN)
        return atspi.describe(node), (extents.x, extents.y, extents.width, extents.height)
    except Exception:
        return None


def wait_for(condition):
    deadline = time.monotonic() + TIMEOUT
    while True:
        result = condition()
        if result or time.monotonic() >= deadline:
            return result
        time.sleep(0.05)


def main(argv):
    if len(argv) not in (2, 3, 4):
        print(__doc__, file=sys.stderr)
        return 2
    window = argv[1]
    key = argv[2] if len(argv) >= 3 else "Tab"
    pictures = argv[3] if len(argv) == 4 else None
    area = window_rectangle(window)
    start = None
    failures = 0
    stops = 0
    # What the screen showed once the ring of the last stop was there is what it shows before the
    # next key.
    shown = [None]
    for _ in range(60):
        here = focused_stop()
        before = shown[0] or wait_for(lambda: (p := Picture(area)).complete() and p)
        subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)
        now = wait_for(lambda: (s := focused_stop()) and s != here and s)
        if not now:
            print(f"the focus did not move from {here and here[0]}", file=sys.stderr)
            return 1
        if now == start:
            return 1 if failures else 0
        start = start or now
        description, stop = now
        left = here[1] if here else None
        # The ring is drawn on the next paint after the focus moved: wait for it to be there.
        measured = [1.0]

        def ringed():
            after = Picture(area)
            if not after.complete():
                return False
            shown[0] = after
            measured[0] = ring_contrast(before, after, stop, left)
            return measured[0] >= MINIMUM

        wait_for(ringed)
        role, name = description.split("|")[:2]
        print(f"{measured[0]:.2f}|{role}|{name}", flush=True)
        if pictures and shown[0]:
            stops += 1
            shown[0].save(f"{pictures}-{stops:02}.png")
        if measured[0] < MINIMUM:
            failures += 1
        if role in CONTAINERS:
            print(f"the focus rests on no control: {role} {name}", file=sys.stderr)
            failures += 1
    print("the walk never came back to its first stop", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
