"""Reads and writes the pixels of 8-bit PNGs, and draws shapes into them, with the standard library only."""
import struct
import zlib


def read_png(path, alpha=False):
    """Rows of pixel tuples, top row first: (r, g, b), or (r, g, b, a) with `alpha` (opaque for RGB)."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width, height, channels = 8, b"", 0, 0, 3
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height = int.from_bytes(body[0:4], "big"), int.from_bytes(body[4:8], "big")
            channels = {2: 3, 6: 4}[body[9]]
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), width * channels, [], bytearray(width * channels)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        pixels = [tuple(line[x * channels:x * channels + channels]) for x in range(width)]
        if alpha:
            rows.append([px if channels == 4 else px + (255,) for px in pixels])
        else:
            rows.append([px[:3] for px in pixels])
    return rows


def write_rgba(path, rows):
    """Writes rows of (r, g, b, a) tuples, top row first, as an RGBA PNG."""
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def supersample(width, height, sample, samples_per_side):
    """Rows of (r, g, b, a) pixels, each the coverage-weighted mean of samples_per_side squared
    samples of sample(x, y), which answers an (r, g, b, a) colour or None where nothing is drawn."""
    rows, ss = [], samples_per_side
    for py in range(height):
        row = []
        for px in range(width):
            acc, cover = [0.0, 0.0, 0.0], 0.0
            for sy in range(ss):
                for sx in range(ss):
                    c = sample(px + (sx + 0.5) / ss, py + (sy + 0.5) / ss)
                    if c is not None:
                        a = c[3] / 255.0
                        for i in range(3):
                            acc[i] += c[i] * a
                        cover += a
            n = ss * ss
            row.append((0, 0, 0, 0) if cover == 0 else
                       tuple(int(round(acc[i] / cover)) for i in range(3)) + (int(round(255 * cover / n)),))
        rows.append(row)
    return rows
