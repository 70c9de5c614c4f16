#!/usr/bin/env python3
"""Draws the game's logo plate into content/ui/panels.png and names it "logo" in panels.json.

The plate is a pill-shaped badge: a tumbling stack of blocks on its left, a ball on its
right, and room in the middle for the title, which the home screen writes over it
in the display font. The panel sprites already in the atlas keep their place: the logo goes
above them (sprite rectangles count rows from the bottom) and the page widens to fit it. Only
the standard library; the same bytes on every run.
"""
import json
import os

from pngpixels import read_png, supersample, write_rgba

HERE = os.path.dirname(os.path.abspath(__file__))
UI = os.path.join(HERE, "..", "content", "ui")

PANELS_HEIGHT = 64  # rows of the panel sprites at the bottom of the page
LOGO_W, LOGO_H, GAP = 512, 128, 2
SS = 4  # samples per pixel side


def read_rgba(path):
    return read_png(path, alpha=True)


def hex_rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def in_round_rect(x, y, x0, y0, x1, y1, r):
    cx, cy = min(max(x, x0 + r), x1 - r), min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def in_rotated_box(x, y, cx, cy, half, turn):
    import math
    c, s = math.cos(turn), math.sin(turn)
    u, v = (x - cx) * c + (y - cy) * s, -(x - cx) * s + (y - cy) * c
    return in_round_rect(u, v, -half, -half, half, half, half * 0.22)


def logo_sample(x, y):
    """Colour (r, g, b, a) at a point of the logo, in pixels from its top-left corner."""
    h = LOGO_H
    if not in_round_rect(x, y, 2, 6, LOGO_W - 2, h - 6, (h - 12) / 2):
        return None
    # The tumbling stack on the left, the top block knocked askew.
    for cx, cy, half, turn, colour in ((50, 90, 15, 0.0, "#2EC4B6"), (82, 90, 15, 0.0, "#FF9F1C"),
                                       (66, 59, 15, 0.0, "#F25F5C"), (80, 30, 11, 0.45, "#FFD23F")):
        if in_rotated_box(x, y, cx, cy, half, turn):
            shade = 1.12 if y < cy - half * 0.5 else 1.0
            return tuple(min(255, int(v * shade)) for v in hex_rgb(colour)) + (255,)
    # The ball on the right, lit from the top left.
    bx, by, br = 462, 64, 24
    d2 = (x - bx) ** 2 + (y - by) ** 2
    if d2 <= br * br:
        hl = ((x - bx + 9) ** 2 + (y - by + 9) ** 2) ** 0.5 / br
        base = hex_rgb("#F25F5C")
        return tuple(min(255, int(v + (255 - v) * max(0.0, 0.55 - hl) * 1.2)) for v in base) + (255,)
    # The plate: deep blue, a light rim, a soft shine on its upper half.
    rim = not in_round_rect(x, y, 7, 11, LOGO_W - 7, h - 11, (h - 22) / 2)
    if rim:
        return hex_rgb("#FFD23F") + (255,)
    top = 0.12 if y < h * 0.45 else 0.0
    base = hex_rgb("#1E2A4A")
    return tuple(int(v + (255 - v) * top) for v in base) + (235,)


def draw_logo():
    return supersample(LOGO_W, LOGO_H, logo_sample, SS)


def main():
    atlas_path = os.path.join(UI, "panels.json")
    with open(atlas_path) as f:
        atlas = json.load(f)
    old = read_rgba(os.path.join(UI, atlas["image"]))
    panels = old[len(old) - PANELS_HEIGHT:]
    width = max(LOGO_W, len(panels[0]))
    height = LOGO_H + GAP + PANELS_HEIGHT
    page = [[(0, 0, 0, 0)] * width for _ in range(height)]
    for y, row in enumerate(draw_logo()):
        page[y][:LOGO_W] = row
    for y, row in enumerate(panels):
        page[LOGO_H + GAP + y][:len(row)] = row
    write_rgba(os.path.join(UI, atlas["image"]), page)
    atlas["width"], atlas["height"] = width, height
    atlas["sprites"] = [s for s in atlas["sprites"] if s["name"] != "logo"]
    atlas["sprites"].append({"name": "logo", "rect": [0, PANELS_HEIGHT + GAP, LOGO_W, LOGO_H]})
    with open(atlas_path, "w") as f:
        json.dump(atlas, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
