#!/usr/bin/env python3
"""Draws the interface's icon and panel atlases (content/ui/*.png + *.json).

Every picture is a few signed-distance shapes rendered with 4 x 4 supersampling, so the atlases
are reproducible from this file alone: run it again after changing a shape and commit the output.

    python3 tools/gen-icons/gen_icons.py [--out content/ui]

Sprite order is part of the content: texts show icons by index ("<sprite index=1>" is the coin).
"""

import argparse
import json
import math
import os
import struct
import zlib

CELL = 64
SAMPLES = 4


# ---- shapes: signed distance in pixels, negative inside ----

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def rounded_rect(x0, y0, x1, y1, radius):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

    def sdf(x, y):
        dx, dy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(dx, 0.0), max(dy, 0.0))
        return outside + min(max(dx, dy), 0.0) - radius
    return sdf


def segment(ax, ay, bx, by, width):
    def sdf(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - width / 2
    return sdf


def polyline(points, width):
    parts = [segment(*points[i], *points[i + 1], width) for i in range(len(points) - 1)]
    return lambda x, y: min(p(x, y) for p in parts)


def polygon(points):
    n = len(points)

    def sdf(x, y):
        d = float("inf")
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            vx, vy = bx - ax, by - ay
            px, py = x - ax, y - ay
            t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
            d = min(d, math.hypot(px - vx * t, py - vy * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * vx / vy:
                inside = not inside
        return -d if inside else d
    return sdf


def star(cx, cy, outer, inner, points=5):
    verts = []
    for i in range(points * 2):
        a = math.pi / 2 + i * math.pi / points
        r = outer if i % 2 == 0 else inner
        verts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(verts)


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


# ---- icons: lists of (shape, colour) painted in order; coordinates y up, cell 64 x 64 ----

GOLD, GOLD_DARK, GOLD_LIGHT = (245, 197, 66), (200, 144, 30), (255, 232, 150)
WHITE, DARK = (255, 255, 255), (40, 44, 52)
GREEN, RED, BLUE, YELLOW, GREY = (76, 190, 96), (225, 72, 72), (66, 135, 245), (255, 214, 64), (150, 156, 168)


def gear(cx, cy):
    teeth = [segment(cx + 16 * math.cos(a), cy + 16 * math.sin(a), cx + 25 * math.cos(a), cy + 25 * math.sin(a), 9)
             for a in (i * math.pi / 4 for i in range(8))]
    return subtract(union(circle(cx, cy, 18), *teeth), circle(cx, cy, 7))


ICONS = [
    ("hint", [(circle(32, 38, 17), YELLOW), (rounded_rect(24, 10, 40, 22, 3), GREY),
              (segment(27, 16, 37, 16, 2), DARK), (polyline([(28, 30), (32, 36), (36, 30)], 3), WHITE)]),
    ("coin", [(circle(32, 32, 28), GOLD_DARK), (circle(32, 32, 24), GOLD), (ring(32, 32, 18, 3), GOLD_DARK),
              (circle(24, 41, 5), GOLD_LIGHT)]),
    ("video", [(rounded_rect(6, 14, 46, 50, 6), BLUE), (polygon([(46, 32), (60, 20), (60, 44)]), BLUE),
               (polygon([(20, 22), (20, 42), (35, 32)]), WHITE)]),
    ("star", [(star(32, 31, 29, 12), YELLOW)]),
    ("check", [(circle(32, 32, 28), GREEN), (polyline([(18, 32), (28, 22), (46, 42)], 7), WHITE)]),
    ("close", [(circle(32, 32, 28), RED), (segment(21, 21, 43, 43, 7), WHITE), (segment(21, 43, 43, 21, 7), WHITE)]),
    ("sound_on", [(polygon([(8, 24), (20, 24), (34, 10), (34, 54), (20, 40), (8, 40)]), WHITE),
                  (subtract(ring(34, 32, 12, 4), rounded_rect(0, 0, 36, 64, 0)), WHITE),
                  (subtract(ring(34, 32, 21, 4), rounded_rect(0, 0, 36, 64, 0)), WHITE)]),
    ("sound_off", [(polygon([(8, 24), (20, 24), (34, 10), (34, 54), (20, 40), (8, 40)]), WHITE),
                   (segment(42, 22, 58, 42, 5), RED), (segment(42, 42, 58, 22, 5), RED)]),
    ("vibration", [(rounded_rect(22, 8, 42, 56, 5), WHITE), (rounded_rect(26, 16, 38, 48, 2), DARK),
                   (polyline([(14, 20), (10, 26), (14, 32), (10, 38), (14, 44)], 3), WHITE),
                   (polyline([(50, 20), (54, 26), (50, 32), (54, 38), (50, 44)], 3), WHITE)]),
    ("settings", [(gear(32, 32), WHITE)]),
    ("ball", [(circle(32, 32, 26), RED), (circle(24, 40, 8), (245, 140, 140))]),
    ("arrow", [(polygon([(8, 26), (36, 26), (36, 14), (58, 32), (36, 50), (36, 38), (8, 38)]), WHITE)]),
    ("heart", [(union(circle(23, 38, 13), circle(41, 38, 13), polygon([(11, 33), (53, 33), (32, 8)])), RED)]),
    ("trophy", [(rounded_rect(18, 30, 46, 56, 8), GOLD), (ring(16, 44, 7, 4), GOLD), (ring(48, 44, 7, 4), GOLD),
                (rounded_rect(29, 16, 35, 32, 1), GOLD_DARK), (rounded_rect(20, 8, 44, 16, 2), GOLD_DARK)]),
    # The phone at rest: no waves, crossed out like sound_off.
    ("vibration_off", [(rounded_rect(22, 8, 42, 56, 5), WHITE), (rounded_rect(26, 16, 38, 48, 2), DARK),
                       (segment(12, 12, 52, 52, 5), RED)]),
]

# Nine-sliced pictures: (name, size, border, shapes)
PANELS = [
    ("white", (8, 8), 0, [(rounded_rect(-1, -1, 9, 9, 0), WHITE)]),
    ("panel", (64, 64), 24, [(rounded_rect(1, 1, 63, 63, 20), WHITE)]),
    ("button", (64, 64), 28, [(rounded_rect(1, 1, 63, 63, 26), WHITE)]),
    ("bar", (64, 32), 15, [(rounded_rect(1, 1, 63, 31, 14), WHITE)]),
    ("circle", (64, 64), 0, [(circle(32, 32, 31), WHITE)]),
    ("outline", (64, 64), 24, [(subtract(rounded_rect(1, 1, 63, 63, 20), rounded_rect(6, 6, 58, 58, 15)), WHITE)]),
]


def paint(pixels, width, ox, oy, w, h, layers):
    """Paints layers over the cell at (ox, oy), size w x h; pixels rows bottom-up, RGBA floats."""
    step = 1.0 / SAMPLES
    for py in range(h):
        for px in range(w):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) * step
                    y = py + (sy + 0.5) * step
                    cr = cg = cb = ca = 0.0
                    for shape, colour in layers:
                        if shape(x, y) <= 0.0:
                            cr, cg, cb, ca = colour[0], colour[1], colour[2], 1.0
                    r += cr * ca
                    g += cg * ca
                    b += cb * ca
                    a += ca
            i = ((oy + py) * width + (ox + px)) * 4
            n = SAMPLES * SAMPLES
            if a > 0:
                pixels[i:i + 4] = [r / a, g / a, b / a, a / n * 255.0]


def write_png(path, width, height, bottom_up_rgba):
    rows = []
    for y in reversed(range(height)):  # PNG stores the top row first
        row = bytearray([0])
        for x in range(width):
            i = (y * width + x) * 4
            row += bytes(max(0, min(255, int(round(v)))) for v in bottom_up_rgba[i:i + 4])
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def build_icons(out):
    columns = 4
    rows = (len(ICONS) + columns - 1) // columns
    width, height = columns * CELL, rows * CELL
    pixels = [0.0] * (width * height * 4)
    sprites = []
    for index, (name, layers) in enumerate(ICONS):
        # Cells fill from the top-left, so the image reads in sprite order.
        col, row = index % columns, index // columns
        ox, oy = col * CELL, height - (row + 1) * CELL
        paint(pixels, width, ox, oy, CELL, CELL, layers)
        sprites.append({"name": name, "rect": [ox, oy, CELL, CELL], "pivot": [CELL / 2, CELL / 2]})
    write_png(os.path.join(out, "icons.png"), width, height, pixels)
    atlas = {"name": "icons", "image": "icons.png", "width": width, "height": height, "pixelsPerUnit": 100,
             "sprites": sprites}
    with open(os.path.join(out, "icons.json"), "w") as f:
        json.dump(atlas, f, indent=2)
        f.write("\n")


def build_panels(out):
    width = sum(w + 2 for _, (w, _h), _b, _l in PANELS)
    height = max(h for _, (_w, h), _b, _l in PANELS)
    pixels = [0.0] * (width * height * 4)
    sprites = []
    x = 0
    for name, (w, h), border, layers in PANELS:
        paint(pixels, width, x, 0, w, h, layers)
        sprite = {"name": name, "rect": [x, 0, w, h]}
        if border:
            sprite["border"] = [border, min(border, h // 2 - 1), border, min(border, h // 2 - 1)]
        sprites.append(sprite)
        x += w + 2  # a gap keeps linear filtering from bleeding between pictures
    write_png(os.path.join(out, "panels.png"), width, height, pixels)
    atlas = {"name": "panels", "image": "panels.png", "width": width, "height": height, "pixelsPerUnit": 100,
             "sprites": sprites}
    with open(os.path.join(out, "panels.json"), "w") as f:
        json.dump(atlas, f, indent=2)
        f.write("\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--out", default=os.path.join(root, "content", "ui"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    build_icons(args.out)
    build_panels(args.out)


if __name__ == "__main__":
    main()
