#!/usr/bin/env python3
"""Draws the game's icon: a ball flying into a stack of three boxes on a floor, in the sunset
theme's colours. Writes the scalable SVG and the PNGs of every hicolor size from one list of
shapes, so that they are the same picture. Run it again after changing a shape:
    packaging/make-icons.py packaging/icons
"""
import os
import struct
import sys
import zlib

SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
BACKGROUND = "#5B4B8A"

# Shapes on a 256 x 256 canvas, drawn in order: (kind, colour, geometry).
SHAPES = [
    ("rect", "#7A3E65", (24, 200, 208, 20, 6)),   # floor
    ("rect", "#FF9E7A", (118, 140, 60, 60, 8)),   # bottom box
    ("rect", "#FFC3A0", (182, 140, 50, 60, 8)),   # bottom box, right
    ("rect", "#F25F5C", (140, 80, 60, 58, 8)),    # top box, knocked askew by the ball
    ("circle", "#FFFFFF", (74, 108, 12)),         # trail
    ("circle", "#FFE5CC", (56, 120, 8)),
    ("circle", "#FFD23F", (100, 96, 30)),         # the ball
]


def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))


def inside(shape, x, y):
    kind, _, g = shape
    if kind == "circle":
        cx, cy, r = g
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    left, top, width, height, radius = g
    if not (left <= x <= left + width and top <= y <= top + height):
        return False
    # Rounded corners.
    nx = min(max(x, left + radius), left + width - radius)
    ny = min(max(y, top + radius), top + height - radius)
    return (x - nx) ** 2 + (y - ny) ** 2 <= radius * radius


def background_inside(x, y):
    return inside(("rect", BACKGROUND, (8, 8, 240, 240, 48)), x, y)


def pixel(x, y):
    """RGBA of one canvas point."""
    if not background_inside(x, y):
        return (0, 0, 0, 0)
    colour = rgb(BACKGROUND)
    for shape in SHAPES:
        if inside(shape, x, y):
            colour = rgb(shape[1])
    return colour + (255,)


def png(size):
    samples = 4  # per axis, for smooth edges
    rows = bytearray()
    for py in range(size):
        rows.append(0)
        for px in range(size):
            total = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) * 256 / size
                    y = (py + (sy + 0.5) / samples) * 256 / size
                    r, g, b, a = pixel(x, y)
                    total[0] += r * a
                    total[1] += g * a
                    total[2] += b * a
                    total[3] += a
            n = samples * samples
            alpha = total[3] / n
            if total[3]:
                rows += bytes(round(c / total[3]) for c in total[:3])
            else:
                rows += b"\0\0\0"
            rows.append(round(alpha))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
            + chunk(b"IEND", b""))


def svg():
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
             f'<rect x="8" y="8" width="240" height="240" rx="48" fill="{BACKGROUND}"/>']
    for kind, colour, g in SHAPES:
        if kind == "circle":
            parts.append(f'<circle cx="{g[0]}" cy="{g[1]}" r="{g[2]}" fill="{colour}"/>')
        else:
            parts.append(f'<rect x="{g[0]}" y="{g[1]}" width="{g[2]}" height="{g[3]}" rx="{g[4]}" '
                         f'fill="{colour}"/>')
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "icons")
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "varnel.svg"), "w") as f:
        f.write(svg())
    for size in SIZES:
        with open(os.path.join(out, f"varnel-{size}.png"), "wb") as f:
            f.write(png(size))


if __name__ == "__main__":
    main()
