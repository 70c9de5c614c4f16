#!/usr/bin/env python3
"""Draws the coaching hand into content/ui/icons.png and names it "hand" in icons.json.

The hand is the familiar pointer: the index finger extended, the other three curled into the
fist beside it, the thumb out to the side and a cuff at the wrist, in a light skin tone with a
darker outline and a soft shadow, tilted so that the finger points up and to the left. The
sprite's pivot is the fingertip's pad, so that placing the pivot on a point touches it.

The icon sprites already in the atlas keep their place: the hand goes above them (sprite
rectangles count rows from the bottom) and the page grows to fit it. Run it again after
tools/gen-icons, which writes the icon atlas afresh. Only the standard library; the same
bytes on every run.
"""
import json
import math
import os

from pngpixels import read_png, supersample, write_rgba

HERE = os.path.dirname(os.path.abspath(__file__))
UI = os.path.join(HERE, "..", "content", "ui")

ICONS_HEIGHT = 256  # rows of the icon sprites at the bottom of the page
HAND, GAP = 256, 2  # the hand's square sprite, and the empty rows between it and the icons
SS = 4  # samples per pixel side
TILT = math.radians(18.0)  # the finger leans this far to the left of upright
CENTRE = (128.0, 132.0)  # the hand turns about this point
SHIFT = (-11.0, -15.0)  # then moves by this, to sit in the middle of its sprite

SKIN = (249, 205, 166)
SKIN_LIT = (255, 226, 196)
OUTLINE = (122, 62, 34)
CUFF = (236, 244, 252)
LINE = 6.0  # outline width, pixels
TIP = (94.0, 34.0)  # the fingertip's pad, upright: what the pivot marks


def capsule(x, y, ax, ay, bx, by, r):
    """Signed distance to a capsule from (ax, ay) to (bx, by): negative inside."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - dx * t, y - ay - dy * t) - r


def round_box(x, y, x0, y0, x1, y1, r):
    """Signed distance to a box with rounded corners: negative inside."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    qx, qy = abs(x - cx) - (x1 - x0) / 2 + r, abs(y - cy) - (y1 - y0) / 2 + r
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r


# Back to front, upright (y downwards): each part is filled and outlined over what lies behind it,
# so the curled fingers and the thumb leave their creases on the palm.
PARTS = (
    ("palm", lambda x, y: round_box(x, y, 74, 126, 206, 214, 30), SKIN),
    ("little", lambda x, y: capsule(x, y, 190, 134, 190, 150, 15), SKIN),
    ("ring", lambda x, y: capsule(x, y, 162, 122, 162, 142, 17), SKIN),
    ("middle", lambda x, y: capsule(x, y, 130, 114, 130, 138, 18), SKIN),
    ("thumb", lambda x, y: capsule(x, y, 92, 182, 50, 146, 18), SKIN),
    ("index", lambda x, y: capsule(x, y, 94, 40, 94, 146, 21), SKIN),
    ("cuff", lambda x, y: round_box(x, y, 86, 206, 196, 240, 8), CUFF),
)


def upright(x, y):
    """The upright hand's point under a point of the sprite."""
    c, s = math.cos(TILT), math.sin(TILT)
    u, v = x - SHIFT[0] - CENTRE[0], y - SHIFT[1] - CENTRE[1]
    return CENTRE[0] + u * c - v * s, CENTRE[1] + u * s + v * c


def tilted(x, y):
    """The sprite's point of a point of the upright hand."""
    c, s = math.cos(TILT), math.sin(TILT)
    u, v = x - CENTRE[0], y - CENTRE[1]
    return CENTRE[0] + SHIFT[0] + u * c + v * s, CENTRE[1] + SHIFT[1] - u * s + v * c


def hand_sample(x, y):
    """Colour (r, g, b, a) at a point of the sprite, in pixels from its top-left corner."""
    hx, hy = upright(x, y)
    colour = None
    for name, distance, fill in PARTS:
        d = distance(hx, hy)
        if d > 0.0:
            continue
        if d > -LINE:
            colour = OUTLINE
        elif name == "index" and hx < 88.0:
            colour = SKIN_LIT  # light from the upper left along the finger
        else:
            colour = fill
    if colour is not None:
        return colour + (255,)
    # A soft shadow below and to the right, so the hand stands off any board.
    sx, sy = upright(x - 7.0, y - 9.0)
    d = min(distance(sx, sy) for _, distance, _ in PARTS)
    if d < 6.0:
        return (30, 20, 20, int(70 * min(1.0, (6.0 - d) / 8.0)))
    return None


def draw_hand():
    rows = supersample(HAND, HAND, hand_sample, SS)
    edges = [x for x in (0, HAND - 1) for y in range(HAND) if rows[y][x][3]] + \
            [y for y in (0, HAND - 1) for x in range(HAND) if rows[y][x][3]]
    assert not edges, "the hand is cut by the sprite's edge"
    return rows


def main():
    atlas_path = os.path.join(UI, "icons.json")
    with open(atlas_path) as f:
        atlas = json.load(f)
    old = read_png(os.path.join(UI, atlas["image"]), alpha=True)
    icons = old[len(old) - ICONS_HEIGHT:]
    width = max(HAND, len(icons[0]))
    height = HAND + GAP + ICONS_HEIGHT
    page = [[(0, 0, 0, 0)] * width for _ in range(height)]
    for y, row in enumerate(draw_hand()):
        page[y][:HAND] = row
    for y, row in enumerate(icons):
        page[HAND + GAP + y][:len(row)] = row
    write_rgba(os.path.join(UI, atlas["image"]), page)
    atlas["width"], atlas["height"] = width, height
    tip_x, tip_y = tilted(*TIP)
    atlas["sprites"] = [s for s in atlas["sprites"] if s["name"] != "hand"]
    atlas["sprites"].append({"name": "hand", "rect": [0, ICONS_HEIGHT + GAP, HAND, HAND],
                             "pivot": [round(tip_x, 1), round(HAND - tip_y, 1)]})
    with open(atlas_path, "w") as f:
        json.dump(atlas, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
