#!/usr/bin/env python3
"""Writes the platforms under content/levels/ and the catalogue from a few structure families.

Every family is one group id: its variants are one structure at different sizes, counts and
floors, so a level never draws two of them. The output is committed content: designers edit the
JSON by hand afterwards, so a new run writes only the platforms whose file does not exist yet (and
those named by --overwrite) and always the catalogue. Each platform draws from a generator seeded by
its name, so adding a family or a variant changes no other platform.

    python3 tools/gen-platforms/gen_platforms.py [--seed S] [--out content/levels] [--overwrite NAME...]
"""

import argparse
import json
import math
import os
import random

# ---- Floors --------------------------------------------------------------------------------------


def rectangle(w, l):
    return [[-w / 2, 0, -l / 2], [w / 2, 0, -l / 2], [w / 2, 0, l / 2], [-w / 2, 0, l / 2]]


def notched(w, l, notch_w, notch_d):
    """A rectangle with a notch cut into each long side, halfway along."""
    hw, hl, nw = w / 2, l / 2, notch_w / 2
    return [[-hw, 0, -hl], [hw, 0, -hl], [hw, 0, -nw], [hw - notch_d, 0, -nw], [hw - notch_d, 0, nw],
            [hw, 0, nw], [hw, 0, hl], [-hw, 0, hl], [-hw, 0, nw], [-hw + notch_d, 0, nw],
            [-hw + notch_d, 0, -nw], [-hw, 0, -nw]]


def polygon(rx, rz, sides, turn=0.0):
    pts = []
    for i in range(sides):
        a = turn + 2 * math.pi * i / sides
        pts.append([rx * math.cos(a), 0, rz * math.sin(a)])
    return pts


def trapezoid(w_back, w_front, l):
    return [[-w_back / 2, 0, -l / 2], [w_back / 2, 0, -l / 2], [w_front / 2, 0, l / 2], [-w_front / 2, 0, l / 2]]


def cross(w, l, arm):
    """A plus-shaped floor: a long lane crossed by a wide band in front of the structure."""
    hw, hl, ha = w / 2, l / 2, arm / 2
    lane = 3.5
    return [[-lane, 0, -hl], [lane, 0, -hl], [lane, 0, 2 - ha], [hw, 0, 2 - ha], [hw, 0, 2 + ha],
            [lane, 0, 2 + ha], [lane, 0, hl], [-lane, 0, hl], [-lane, 0, 2 + ha], [-hw, 0, 2 + ha],
            [-hw, 0, 2 - ha], [-lane, 0, 2 - ha]]


def floor(kind, w, l, rng):
    if kind == "rect":
        return rectangle(w, l)
    if kind == "notched":
        return notched(w, l, 3.0, round(rng.uniform(1.0, 1.6), 1))
    if kind == "hex":
        return polygon(w / 2, l / 2, 6, math.pi / 6)
    if kind == "oct":
        return polygon(w / 2, l / 2, 8, math.pi / 8)
    if kind == "trapezoid":
        return trapezoid(w * 0.7, w * 1.1, l)
    if kind == "cross":
        return cross(w + 4, l, 5.0)
    raise ValueError(kind)


# ---- Pieces --------------------------------------------------------------------------------------

GAP = 0.01  # between stacked pieces, so nothing starts inside another


def r(v):
    return round(v, 3)


def obj(template, x, y, z, rot=None, scale=None):
    o = {"template": template, "position": [r(x), r(y), r(z)]}
    if rot:
        o["rotation"] = [r(a) for a in rot]
    if scale:
        o["scale"] = [r(s) for s in scale]
    return o


def tower(x, z, height, template="Box"):
    return [obj(template, x, 0.5 + i * (1 + GAP), z) for i in range(height)]


def box_row(x, z, count, rows, template="Box"):
    out = []
    for row in range(rows):
        for i in range(count):
            out.append(obj(template, x + (i - (count - 1) / 2) * (1 + GAP), 0.5 + row * (1 + GAP), z))
    return out


def pyramid(x, z, base, template="Box"):
    out = []
    for row in range(base):
        n = base - row
        for i in range(n):
            out.append(obj(template, x + (i - (n - 1) / 2) * (1 + GAP), 0.5 + row * (1 + GAP), z))
    return out


def lintel(x, z, floors):
    """Columns under planks, a few storeys high."""
    out = []
    y = 0.0
    for _ in range(floors):
        out.append(obj("Column", x - 1.1, y + 1.0, z))
        out.append(obj("Column", x + 1.1, y + 1.0, z))
        if y == 0.0:
            out.append(obj("Box", x, 0.5, z))  # fills the gate: a shot through it still touches
        out.append(obj("Plank", x, y + 2.0 + 0.15 + GAP, z))
        y += 2.3 + 2 * GAP
    out.append(obj("LightBox", x, y + 0.5, z))
    return out


def barrel_cluster(x, z, count, template="Barrel"):
    out = []
    ring = max(1, count - 1)
    out.append(obj(template, x, 0.5, z))
    for i in range(count - 1):
        a = 2 * math.pi * i / ring
        out.append(obj(template, x + 0.85 * math.cos(a), 0.5, z + 0.85 * math.sin(a)))
    return out


def straight_wall(x, z, length, yaw=0.0, template="StraightWall", height=1.2):
    # One segment over half a turn is a straight wall through the piece's origin.
    return {"template": template, "position": [r(x), 0, r(z)], "rotation": [0, r(yaw), 0],
            "meshData": [{"segments": 1, "position": [r(length / 2), 0, 0], "angle": 180,
                          "thickness": 0.3, "height": height, "drawStart": True, "drawEnd": True}]}


def curved_wall(x, z, radius, sweep, start_deg, segments=10, height=1.2):
    a = math.radians(start_deg)
    # Positive angles turn +X towards -Z; a start of 0 degrees is +X.
    return {"template": "CurvedWall", "position": [r(x), 0, r(z)],
            "meshData": [{"segments": segments, "position": [r(radius * math.cos(a)), 0, r(-radius * math.sin(a))],
                          "angle": r(sweep), "thickness": 0.3, "height": height, "drawStart": True,
                          "drawEnd": True}]}


def linear_curve():
    return {"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]}


def smooth_curve():
    return {"keys": [[0, 0, 0, 0], [1, 1, 0, 0]]}


def slider(x, z, dx, period, delay=0):
    return {"template": "Slider", "position": [r(x - dx), 0, r(z)],
            "movingDatas": [{"initialDelay": delay, "isInOut": True, "inDelay": 10, "timingIn": period,
                             "inCurve": smooth_curve(), "middleDelay": 10, "timingOut": period,
                             "outCurve": smooth_curve(), "outDelay": 0,
                             "initialValue": [r(x - dx), 0, r(z)], "targetValue": [r(x + dx), 0, r(z)],
                             "type": "Position"}]}


def swinger(x, z, sweep, period):
    return {"template": "Swinger", "position": [r(x), 0, r(z)],
            "movingDatas": [{"isInOut": True, "inDelay": 15, "timingIn": period, "inCurve": smooth_curve(),
                             "middleDelay": 15, "timingOut": period, "outCurve": smooth_curve(),
                             "initialValue": [0, 0, 0], "targetValue": [0, r(sweep), 0], "type": "Rotation"}]}


def spinner(x, z, speed):
    return {"template": "Spinner", "position": [r(x), 0, r(z)],
            "movingDatas": [{"initialDelay": 0, "isInOut": False, "targetValue": [0, r(speed), 0],
                             "type": "Rotation"}]}


def pendulum(x, z, pivot_height, swing, period, delay=0):
    """An arm hung from a pivot above the lane, swinging in the plane across it."""
    return {"template": "Swinger", "position": [r(x), r(pivot_height), r(z)],
            "movingDatas": [{"initialDelay": delay, "isInOut": True, "inDelay": 0, "timingIn": period,
                             "inCurve": smooth_curve(), "middleDelay": 0, "timingOut": period,
                             "outCurve": smooth_curve(), "outDelay": 0,
                             "initialValue": [0, 0, r(-90 - swing)], "targetValue": [0, 0, r(-90 + swing)],
                             "type": "Rotation"}]}


def carrier(x, z, dx, period, length=1.6):
    """A flat mover sliding across the lane: a moving floor under what stands on it."""
    part = slider(x, z, dx, period)
    part["scale"] = [r(length), 0.3, 2.0]
    return part


def ramp(x, z, tilt=12.0, yaw=0.0):
    """A slab rising away from the ball, its near edge flush with the floor: a jump."""
    # The slab is 3 long and 0.2 thick; lifted so the top of its near edge is at the floor.
    t = math.radians(tilt)
    lift = 1.5 * math.sin(t) - 0.1 * math.cos(t)
    return {"template": "Ramp", "position": [r(x), r(lift), r(z)], "rotation": [r(-tilt), r(yaw), 0]}


def low_wall(x, z, length, yaw=0.0):
    return straight_wall(x, z, length, yaw, height=0.6)


def wall_with_gaps(z, width, gaps, gap_width, height=1.2):
    """Straight walls across the lane from -width/2 to width/2, open around each x of `gaps`."""
    edges = [-width / 2]
    for g in sorted(gaps):
        edges += [g - gap_width / 2, g + gap_width / 2]
    edges.append(width / 2)
    out = []
    for a, b in zip(edges[0::2], edges[1::2]):
        if b - a > 0.4:
            out.append(straight_wall((a + b) / 2, z, b - a, 0, height=height))
    return out


def in_line(x_at, z_at, z, spawn_z):
    """The x at depth z on the line from the spawn through (x_at, z_at)."""
    return x_at * (z - spawn_z) / (z_at - spawn_z)


def coin_line(x0, z0, x1, z1, count):
    return [obj("Coin", x0 + (x1 - x0) * i / max(1, count - 1), 0.4, z0 + (z1 - z0) * i / max(1, count - 1))
            for i in range(count)]


# ---- Families ------------------------------------------------------------------------------------
# Each takes (variant index, rng) and returns (objects, parts, floor kind, width, length).


def fam_tower(v, rng):
    h = 3 + v
    objs = tower(-0.55, 3, h) + tower(0.55, 3, h - 1)
    return objs, [], ["rect", "hex", "notched", "oct"][v % 4], 9, 18


def fam_row(v, rng):
    objs = box_row(0, 3 + v * 0.5, 3 + v, 2)
    return objs, [], ["rect", "trapezoid", "notched", "oct"][v % 4], 10 + v, 18


def fam_pyramid(v, rng):
    objs = pyramid(0, 3.5, 3 + v, "Box" if v < 2 else "LightBox")
    return objs, [], ["hex", "rect", "oct", "notched"][v % 4], 10 + v, 19


def fam_lintel(v, rng):
    if v >= 4:  # two gates side by side rather than a fifth storey
        objs = lintel(-1.7, 3.5, 2) + lintel(1.7, 5.0, 1)
        return objs, [], ["rect", "notched", "trapezoid", "oct"][v % 4], 12, 19
    objs = lintel(0, 3.5, 1 + v)
    if v >= 1:
        objs += tower(-2.8, 4.5, 2 + v // 2)
    return objs, [], ["rect", "notched", "trapezoid", "oct"][v % 4], 11, 19


def fam_barrels(v, rng):
    objs = barrel_cluster(0, 3.5, 4 + v) + [obj("Cylinder", 0, 1.5 + GAP, 3.5)]
    if v >= 2:
        objs += barrel_cluster(-2.5, 5.5, 3)
    return objs, [], ["oct", "rect", "hex", "notched"][v % 4], 11, 19


def fam_spheres(v, rng):
    if v >= 3:  # two short rows inside the ring
        objs = [obj("Sphere", (i - 1.5) * 1.05, 0.5, 3.6) for i in range(4)]
        objs += [obj("Sphere", (i - (v - 2) / 2) * 1.05, 0.5, 4.8) for i in range(v - 1)]
        return objs, [curved_wall(0, 4.5, 3.2, -180, 0)], ["hex", "oct", "rect", "notched"][v % 4], 11, 19
    objs = [obj("Sphere", (i - 1.5) * 1.05, 0.5, 4 + (i % 2) * 0.6) for i in range(4 + v)]
    parts = [curved_wall(0, 4.5, 3.2, -180, 0)]
    return objs, parts, ["hex", "oct", "rect", "notched"][v % 4], 11, 19


def fam_explosive(v, rng):
    objs = box_row(-2.2, 4, 2, 2) + box_row(2.2, 4, 2, 2) + [obj("ExplosiveBarrel", 0, 0.5, 3.5)]
    for i in range(v):
        objs.append(obj("ExplosiveBarrel", (-1) ** i * (1.2 + 0.5 * i), 0.5, 5.2 + 0.8 * i))
        objs += tower((-1) ** i * (1.2 + 0.5 * i), 6.3 + 0.8 * i, 2)
    return objs, [], ["rect", "notched", "oct", "cross"][v % 4], 12, 20


def fam_chain(v, rng):
    """An explosive chain: each barrel sets off the next one, along a line of towers."""
    objs = []
    n = 3 + v
    for i in range(n):
        x = (i - (n - 1) / 2) * 1.6
        objs.append(obj("ExplosiveBarrel", x, 0.5, 3.5))
        objs += tower(x, 5.0, 2 + (i % 2))
    return objs, [], ["cross", "rect", "trapezoid", "notched", "rect"][v % 5], 10 + 1.6 * n, 20


def fam_mines(v, rng):
    objs = [obj("Mine", (i - 1) * 1.8, 0.15, 2) for i in range(3)]
    objs += pyramid(0, 5, 3 + v // 2, "HeavyBox" if v >= 2 else "Box")
    return objs, [], ["rect", "hex", "notched", "oct"][v % 4], 11, 20


def fam_sleepers(v, rng):
    objs = tower(0, 4, 3 + v, "SleepingBox") + tower(-1.6, 4.5, 2 + v // 2, "SleepingBox")
    objs += tower(1.6, 4.5, 2, "Box")
    objs += [obj("Decoration", -3.0, 0.3, 6.0), obj("Decoration", 3.0, 0.3, 6.0)]
    return objs, [], ["notched", "rect", "oct", "trapezoid"][v % 4], 11, 19


def fam_ring(v, rng):
    objs = tower(-0.55, 5, 2 + v) + tower(0.55, 5, 2 + v) + [obj("Cylinder", 0, 0.5, 6.2)]
    parts = [curved_wall(0, 5, 3.0 + 0.3 * v, -200 + 20 * v, -10 + 10 * v, 12)]
    return objs, parts, ["oct", "hex", "rect", "notched"][v % 4], 12, 20


def fam_channel(v, rng):
    objs = box_row(0, 6, 3, 2 + v // 2) + [obj("Column", -1.6, 1.0, 7.5), obj("Column", 1.6, 1.0, 7.5)]
    parts = [straight_wall(-2.6 - 0.2 * v, 2, 7, 90), straight_wall(2.6 + 0.2 * v, 2, 7, 90)]
    return objs, parts, ["rect", "notched", "trapezoid", "hex"][v % 4], 11, 21


def fam_bounce(v, rng):
    """Bounce walls at the sides send a wide shot back into the tower: bank shots."""
    objs = tower(-0.55, 5.5, 3 + v // 2) + tower(0.55, 5.5, 3) + box_row(0, 7.5, 3, 1, "HeavyBox")
    parts = [{"template": "BounceWall", "position": [-4.0, 0.6, 3.5], "rotation": [0, 70 - 5 * v, 0]},
             {"template": "BounceWall", "position": [4.0, 0.6, 3.5], "rotation": [0, -70 + 5 * v, 0]}]
    if v >= 2:
        parts.append({"template": "BouncePost", "position": [0, 0.6, 1.5]})
        objs = tower(-1.6, 5.5, 3) + tower(1.6, 5.5, 3) + box_row(0, 7.5, 3, 1, "HeavyBox")
    return objs, parts, ["hex", "oct", "rect", "notched"][v % 4], 12, 20


def fam_accel(v, rng):
    objs = pyramid(0, 7 + v, 3 + v // 2) + [obj("Barrel", -2.5, 0.5, 8), obj("Barrel", 2.5, 0.5, 8)]
    parts = [{"template": "AccelerationZone", "position": [0, 0, 1.0]},
             {"template": "AccelerationZone", "position": [0, 0, 4.0]}]
    return objs, parts, ["rect", "trapezoid", "notched", "oct"][v % 4], 11, 24 + 2 * v


def fam_booster(v, rng):
    objs = box_row(0, 8 + v, 4, 2) + tower(-2.5, 9 + v, 2) + tower(2.5, 9 + v, 2)
    parts = [{"template": "BoosterZone", "position": [0, 0, 2.0]}]
    if v >= 1:
        parts.append({"template": "BoosterZone", "position": [0, 0, 5.5]})
    return objs, parts, ["notched", "rect", "hex", "trapezoid"][v % 4], 12, 26 + 2 * v


def fam_slider(v, rng):
    """A mover sweeping in front of the tower: time the shot."""
    objs = tower(-0.55, 6, 3 + v // 2) + tower(0.55, 6, 3) + [obj("Cylinder", 0, 0.5, 7.3)]
    parts = [slider(0, 3.5, 2.5, 50 - 5 * v, 0)]
    if v >= 2:
        parts.append(slider(0, 1.5, 2.0, 40, 20))
    return objs, parts, ["rect", "oct", "notched", "hex"][v % 4], 11, 21


def fam_swinger(v, rng):
    objs = pyramid(0, 6, 3 + v // 2, "Box") + [obj("ExplosiveBarrel", 0, 0.5, 7.6)]
    parts = [swinger(-2.8, 3.5, 120, 45 - 5 * v)]
    if v >= 1:
        parts.append(swinger(2.8, 2.0, -120, 50))
    return objs, parts, ["hex", "rect", "notched", "oct"][v % 4], 12, 21


def fam_spinner(v, rng):
    objs = tower(0, 6.5, 4 + v // 2) + box_row(0, 8, 3, 1) + [obj("Barrel", -2, 0.5, 7), obj("Barrel", 2, 0.5, 7)]
    # Off the centre line: it guards one side of the tower, so a shot may wait or go round it.
    parts = [spinner(2.1 if v == 0 else 1.8 - 0.3 * v, 3.5, 1.5 + 0.5 * v)]
    if v >= 3:  # slower, further out: the far side of the lane is open
        parts = [spinner((1 if v == 3 else -1) * 2.7, 3.5, 1.2 + 0.6 * (v - 3))]
    return objs, parts, ["oct", "notched", "rect", "hex", "rect"][v % 5], 12, 21


def fam_fortress(v, rng):
    """Later pools: heavy walls, a guarded tower, spread clusters and zones together."""
    if v >= 3:  # lighter walls in front, an explosive at the heart
        objs = box_row(0, 5, 3, 1, "HeavyBox") + tower(0, 7.2, 3) + tower(-3.2, 8, 2) + tower(3.2, 8, 2)
        objs += [obj("ExplosiveBarrel", 0, 0.5, 6.1), obj("Mine", -2.2, 0.15, 3.0)]
        if v >= 4:
            objs += [obj("ExplosiveBarrel", -1.8, 0.5, 7.4), obj("SleepingBox", 1.8, 0.5, 7.4)]
        parts = [slider(0, 3, 2.4, 50 - 5 * v, 0), straight_wall(-4.8, 6, 6, 90), straight_wall(4.8, 6, 6, 90),
                 {"template": "AccelerationZone", "position": [0, 0, 0.5]}]
        return objs, parts, ["cross", "notched", "oct", "rect", "hex"][v % 5], 12, 24
    # The second and third keep one course of heavy boxes: with two, its taller towers were rarely all reached.
    objs = box_row(0, 5, 4, 1 if v in (1, 2) else 2, "HeavyBox") + tower(0, 7, 3 + v) + tower(-3.2, 8, 2 + v)
    objs += tower(3.2, 8, 2 + v)
    objs += [obj("ExplosiveBarrel", -1.6, 0.5, 6.2), obj("Mine", 2.2, 0.15, 3.0), obj("SleepingBox", 0, 0.5, 9)]
    parts = [slider(0, 3, 2.6, 45, 0), straight_wall(-4.8, 6, 6, 90), straight_wall(4.8, 6, 6, 90),
             {"template": "AccelerationZone", "position": [0, 0, 0.5]}]
    return objs, parts, ["cross", "notched", "oct", "rect"][v % 4], 12, 24


def fam_scatter(v, rng):
    """Several small clusters across a wide floor: one shot rarely clears them all."""
    objs = []
    spots = [(-4, 3), (4, 3), (0, 6), (-3, 9), (3, 9), (0, 11)][: 3 + v]
    if v >= 4:  # fewer clusters, closer together, between two posts
        spots = [(-2.5, 4), (2.5, 4), (0, 7), (0, 10)]
    for i, (x, z) in enumerate(spots):
        template = ["Box", "Barrel", "Column", "LightBox", "HeavyBox", "Cylinder"][i % 6]
        if template == "Column":
            objs += [obj("Column", x - 0.35, 1.0, z), obj("Column", x + 0.35, 1.0, z)]
        else:
            objs += tower(x, z, 2, template) if template != "Barrel" else barrel_cluster(x, z, 3)
    parts = [spinner(0, 8.5, 1.5)] if v >= 2 else []
    parts += [{"template": "BouncePost", "position": [-2, 0.6, 6]}] if v >= 1 else []
    if v >= 4:
        parts = [{"template": "BouncePost", "position": [-2, 0.6, 8.5]}, {"template": "BouncePost", "position": [2, 0.6, 8.5]}]
    return objs, parts, ["oct", "hex", "rect", "notched"][v % 4], 14, 28


def fam_bridge(v, rng):
    """Planks laid from pier to pier across the lane: knock out a pier and the deck comes down."""
    spans = 1 + v // 2
    height = 2 + v % 2
    objs = []
    for i in range(spans + 1):
        objs += tower((i - spans / 2) * 3.1, 4.5, height, "HeavyBox" if v >= 3 and i % 2 else "Box")
    deck = height * (1 + GAP) + 0.15 + GAP
    for i in range(spans):
        x = (i - (spans - 1) / 2) * 3.1
        objs.append(obj("Plank", x, deck, 4.5))
        objs.append(obj("LightBox", x, deck + 0.65 + GAP, 4.5))
    return objs, [], ["rect", "hex", "trapezoid", "oct", "notched"][v % 5], 9 + 3.1 * spans, 19


def fam_pendulum(v, rng):
    """Arms swinging across the lane in front of the structure: a gate that opens and shuts."""
    objs = pyramid(0, 6.5, 3 + v // 2) + [obj("Barrel", -2.4, 0.5, 7.5), obj("Barrel", 2.4, 0.5, 7.5)]
    parts = [pendulum(-0.5, 3.0, 3.3, 40 + 3 * v, 40 - 2 * v)]
    if v >= 2:
        parts.append(pendulum(-0.5, 0.5, 3.3, 45, 46, 20))
    if v >= 4:
        objs += [obj("ExplosiveBarrel", 0, 0.5, 8.6)]
    return objs, parts, ["oct", "rect", "notched", "hex", "rect"][v % 5], 11, 21


def fam_carrier(v, rng):
    """Towers standing on flat movers that slide across the lane: moving floors."""
    objs = []
    parts = []
    # Two movers one behind the other proved too much for one level's balls: one mover, with more
    # around it as the variants go.
    lanes = [(0.0, 4.5 + 0.5 * (v % 2))]
    for i, (x, z) in enumerate(lanes):
        dx = 1.2 + 0.1 * v
        period = 90 - 3 * v + 15 * i
        parts.append(carrier(x, z, dx if i % 2 == 0 else -dx, period))
        base = x - dx if i % 2 == 0 else x + dx
        objs += tower(base - 0.5, z, 2, "LightBox") + tower(base + 0.5, z, 1 + (v + i) % 2, "LightBox")
    # The movers are 0.3 high: what stands on them starts above their top.
    for o in objs:
        o["position"][1] = r(o["position"][1] + 0.3 + GAP)
    objs += tower(-3.6, 8.5, 2) + tower(3.6, 8.5, 2)
    if v >= 2:
        objs += [obj("ExplosiveBarrel", -2.0, 0.5, 2.0)]
    if v >= 3:
        objs += [obj("Barrel", -3.6, 0.5, 6.0), obj("Barrel", 3.6, 0.5, 6.0)]
    if v >= 4:
        objs += [obj("Mine", 2.2, 0.15, 2.0)]
    return objs, parts, ["rect", "notched", "trapezoid", "rect", "notched"][v % 5], 12, 21


def fam_fuse(v, rng):
    """A fuse of explosives laid towards the towers at the back: light its near end."""
    n = 3 + v
    objs = []
    side = 1 if v % 2 == 0 else -1
    for i in range(n):
        t = i / max(1, n - 1)
        x = side * (2.6 - 5.2 * t) * 0.6
        z = 2.0 + 1.7 * i
        objs.append(obj("ExplosiveBox" if i % 2 == 0 else "ExplosiveBarrel", x, 0.5, z))
    end_z = 2.0 + 1.7 * (n - 1)
    objs += tower(-1.4, end_z + 1.6, 2 + v // 2) + tower(1.4, end_z + 1.6, 2 + v // 2)
    objs += box_row(0, end_z + 3.0, 3, 1, "LightBox")
    if v >= 2:  # a cluster beside the ball's start, out of the fuse's reach
        objs += tower(-side * 3.6, 1.0, 1 + v // 3) + [obj("Barrel", -side * 3.6, 0.5, 2.4)]
    return objs, [], ["notched", "rect", "oct", "hex", "trapezoid"][v % 5], 11, 2 * (end_z + 4.5) + 1


def fam_gate(v, rng):
    """A wall across the lane with gaps, and the towers behind it standing in line with them."""
    spawn_z, wall_z, back_z = -7.5, 3.5, 6.5
    gaps = [[0.0], [-2.0, 2.0], [-1.6, 1.6], [0.0, 3.2], [-3.0, 0.0, 3.0]][v]
    parts = wall_with_gaps(wall_z, 11.4, gaps, 2.7 if v < 3 else 2.5)
    objs = []
    for g in gaps:
        objs += tower(in_line(g, wall_z, back_z, spawn_z), back_z, 2 + v // 2)
    objs += [obj("Box", -2.6, 0.5, 1.0), obj("Box", 2.6, 0.5, 1.0)][: 1 + v // 2]
    return objs, parts, ["rect", "notched", "oct", "rect", "trapezoid"][v % 5], 12, 20


def fam_ramp(v, rng):
    """A ramp in front of a low wall: the ball jumps it into the towers behind."""
    objs = tower(-0.55, 5.5, 2 + v // 2) + tower(0.55, 5.5, 2 + (v + 1) // 2) + [obj("LightBox", 0, 0.5, 7.2)]
    parts = [ramp(0, 0.5, 10 + 2 * (v % 3)), low_wall(0, 3.2, 6 + v * 0.5)]
    if v >= 3:  # towers at the sides, in the open, beside the wall
        objs += tower(-4.0, 5.0, 2) + tower(4.0, 5.0, 1 + v - 3)
        parts[1] = low_wall(0, 3.2, 5.6)
    return objs, parts, ["rect", "oct", "trapezoid", "notched", "hex"][v % 5], 11, 20


def fam_bank(v, rng):
    """Bounce walls behind and beside the clusters send the ball back into what it missed."""
    objs = tower(-2.2, 5.0, 2 + v // 2) + tower(2.2, 5.0, 2 + (v + 1) // 2) + box_row(0, 6.5, 2, 1, "LightBox")
    parts = [{"template": "BounceWall", "position": [0, 0.6, 9.0], "rotation": [0, 0, 0]},
             {"template": "BounceWall", "position": [-4.3, 0.6, 6.5], "rotation": [0, 60 + 4 * v, 0]},
             {"template": "BounceWall", "position": [4.3, 0.6, 6.5], "rotation": [0, -60 - 4 * v, 0]}]
    if v >= 2:
        parts.append({"template": "BouncePost", "position": [0, 0.6, 3.5]})
    if v >= 4:
        objs += [obj("Sphere", -1.0, 0.5, 8.0), obj("Sphere", 1.0, 0.5, 8.0)]
    return objs, parts, ["rect", "trapezoid", "notched", "rect", "trapezoid"][v % 5], 12, 22


def fam_curve(v, rng):
    """Boosters laid at an angle: a ball run through them swings towards the side clusters."""
    side = 1 if v % 2 == 0 else -1
    objs = tower(side * 3.0, 8.0, 2 + v // 2) + box_row(side * 3.0, 9.5, 2, 1) + tower(0, 6.5, 2)
    parts = [{"template": "BoosterZone", "position": [0, 0, 1.0], "rotation": [0, r(side * (12 + 3 * v)), 0]}]
    if v >= 2:
        parts.append({"template": "AccelerationZone", "position": [side * 1.5, 0, 4.5]})
    if v >= 3:
        objs += tower(-side * 3.0, 8.5, 2)
    return objs, parts, ["trapezoid", "rect", "notched", "rect", "trapezoid"][v % 5], 13, 24


def fam_stairs(v, rng):
    """Steps of boxes rising away from the ball."""
    steps = 3 + v // 3
    width = 2 + v % 2
    # From the second variant on, two flights apart, climbing towards each other: one shot rarely
    # takes both; heavy bottom steps later still.
    flights = [(0.0, 1)] if v == 0 else [(-2.6, 1), (2.6, 1)]
    objs = []
    for x, _ in flights:
        for s in range(steps):
            template = "HeavyBox" if v >= 3 and s == 0 else "Box" if s < 2 else "LightBox"
            objs += box_row(x, 4.0 + s * (1 + GAP) + (0.0 if x < 0 else 1.5 if v % 2 else 3.0), 2 if v else width, s + 1, template)
    return objs, [], ["rect", "notched", "trapezoid", "rect", "notched"][v % 5], 10 if v == 0 else 13, 21


def fam_domino(v, rng):
    """Columns standing in a line: the first one down takes the next."""
    # One line, slanting more with the variant, then two lines side by side.
    lines = [(0.0, 0.3 + 0.15 * v)] if v < 3 else [(-1.6, 0.1), (1.6, -0.1)]
    n = 5 + v if v < 3 else 3 + v
    objs = []
    for x0, slope in lines:
        for i in range(n):
            # Close enough that each column meets the next early in its fall.
            objs.append(obj("Column", x0 + (i - (n - 1) / 2) * slope * 0.7, 1.0, 2.0 + 0.9 * i))
        objs += [obj("Box", objs[-1]["position"][0], 0.5, objs[-1]["position"][2] + 1.6)]
    return objs, [], ["rect", "oct", "notched", "rect", "trapezoid"][v % 5], 12, 21


def fam_keep(v, rng):
    """A ring of boxes around a tower: the ball breaks in to reach it."""
    ring = 6 + v
    radius = 1.6 + 0.15 * v
    objs = []
    for i in range(ring):
        a = 2 * math.pi * i / ring + math.pi / 2
        objs.append(obj("LightBox" if v < 2 else "Box", radius * math.cos(a), 0.5, 5.0 + radius * math.sin(a),
                        rot=[0, r(-math.degrees(a)), 0]))
    objs += tower(0, 5.0, 2 + v // 2, "Cylinder" if v % 2 else "Box")
    return objs, [], ["oct", "hex", "rect", "notched", "oct"][v % 5], 11, 20


def fam_pinball(v, rng):
    """Bounce posts scattered among small targets: the ball rattles between them."""
    # Around the targets, never on a line from the ball to one of them.
    posts = [(-3.0, 2.5), (3.0, 2.5), (0, 9.6), (-3.4, 8.0), (3.4, 8.0)][: 2 + v // 2 + 1]
    parts = [{"template": "BouncePost", "position": [x, 0.6, z]} for x, z in posts]
    spots = [(0, 3.5), (-1.6, 5.5), (1.6, 5.5), (0, 8.0), (-3.2, 5.0), (3.2, 5.0)][: 3 + v // 2 + v % 2]
    objs = []
    for i, (x, z) in enumerate(spots):
        objs += tower(x, z, 1 + i % 2, ["Box", "Barrel", "LightBox"][i % 3])
    return objs, parts, ["rect", "trapezoid", "notched", "rect", "trapezoid"][v % 5], 12, 22


FAMILIES = [
    # name, group id, variants, generator
    ("towers", 1, 5, fam_tower),
    ("rows", 2, 5, fam_row),
    ("pyramids", 3, 5, fam_pyramid),
    ("lintels", 4, 5, fam_lintel),
    ("barrels", 5, 5, fam_barrels),
    ("spheres", 6, 5, fam_spheres),
    ("explosives", 7, 5, fam_explosive),
    ("chains", 8, 5, fam_chain),
    ("mines", 9, 5, fam_mines),
    ("sleepers", 10, 5, fam_sleepers),
    ("rings", 11, 5, fam_ring),
    ("channels", 12, 5, fam_channel),
    ("bounces", 13, 5, fam_bounce),
    ("zones", 14, 5, fam_accel),
    ("boosters", 15, 5, fam_booster),
    ("sliders", 16, 5, fam_slider),
    ("swingers", 17, 5, fam_swinger),
    ("spinners", 18, 5, fam_spinner),
    ("fortresses", 19, 5, fam_fortress),
    ("scatters", 20, 5, fam_scatter),
    ("bridges", 21, 5, fam_bridge),
    ("pendulums", 22, 5, fam_pendulum),
    ("carriers", 23, 5, fam_carrier),
    ("fuses", 24, 5, fam_fuse),
    ("gates", 25, 5, fam_gate),
    ("ramps", 26, 5, fam_ramp),
    ("banks", 27, 5, fam_bank),
    ("curves", 28, 5, fam_curve),
    ("stairs", 29, 5, fam_stairs),
    ("dominoes", 30, 5, fam_domino),
    ("keeps", 31, 5, fam_keep),
    ("pinballs", 32, 5, fam_pinball),
]

# Pools: level bounds and the family variants they draw (family, first variant, last variant).
POOLS = [
    # The first pool alone serves levels 1 and 2, the second level a player meets: keep it as it is.
    ([1, 5], [("towers", 1, 1), ("rows", 1, 1), ("pyramids", 1, 1), ("barrels", 0, 0), ("explosives", 0, 0),
              ("chains", 0, 0), ("rings", 0, 0), ("mines", 0, 0)]),
    # The rest by the bot's measured effort (balls used, then clear rate), easiest first; the last two
    # pools have no end, so later levels draw from both and from the one before them.
    ([3, 12], [("barrels", 1, 1), ("boosters", 0, 0), ("bridges", 3, 3), ("chains", 1, 4), ("explosives", 1, 4),
               ("fuses", 0, 4), ("mines", 3, 4), ("pyramids", 2, 4), ("rings", 1, 2), ("rows", 2, 2),
               ("stairs", 0, 0), ("stairs", 2, 4), ("towers", 2, 3)]),
    ([9, 22], [("barrels", 3, 3), ("boosters", 1, 4), ("bounces", 0, 1), ("bridges", 2, 2), ("dominoes", 0, 0),
               ("fortresses", 4, 4), ("gates", 0, 0), ("keeps", 1, 1), ("mines", 1, 2), ("ramps", 0, 2),
               ("rings", 3, 4), ("rows", 3, 4), ("sliders", 0, 1), ("spheres", 0, 0), ("spheres", 3, 3),
               ("stairs", 1, 1), ("swingers", 1, 3), ("towers", 4, 4)]),
    ([18, 36], [("banks", 0, 1), ("barrels", 2, 2), ("barrels", 4, 4), ("bounces", 4, 4), ("bridges", 1, 1),
                ("channels", 1, 2), ("channels", 4, 4), ("curves", 0, 0), ("dominoes", 1, 2), ("gates", 1, 1),
                ("keeps", 0, 0), ("keeps", 2, 3), ("lintels", 4, 4), ("pinballs", 0, 2), ("sleepers", 1, 1),
                ("sliders", 3, 3), ("spheres", 1, 2), ("spheres", 4, 4), ("spinners", 1, 1), ("swingers", 0, 0),
                ("swingers", 4, 4), ("zones", 2, 2), ("zones", 4, 4)]),
    ([28, -1], [("banks", 2, 4), ("bounces", 2, 2), ("bridges", 0, 0), ("bridges", 4, 4), ("carriers", 1, 1),
                ("channels", 0, 0), ("channels", 3, 3), ("curves", 1, 2), ("gates", 2, 3), ("keeps", 4, 4),
                ("lintels", 0, 3), ("pendulums", 0, 0), ("ramps", 3, 4), ("scatters", 0, 0), ("sleepers", 0, 0),
                ("sleepers", 2, 3), ("sliders", 4, 4), ("spinners", 3, 3), ("zones", 0, 1), ("zones", 3, 3)]),
    ([46, -1], [("bounces", 3, 3), ("carriers", 0, 0), ("carriers", 2, 4), ("curves", 3, 4), ("dominoes", 3, 4),
                ("fortresses", 0, 3), ("gates", 4, 4), ("pendulums", 1, 4), ("pinballs", 3, 4), ("scatters", 1, 4),
                ("sleepers", 4, 4), ("sliders", 2, 2), ("spinners", 0, 0), ("spinners", 2, 2), ("spinners", 4, 4)]),
]

# The families whose every variant is easy come back in the endless pools through their last
# variant, so that a long evening still meets every structure.
POOLS[-2][1].extend((f, 4, 4) for f in ["towers", "rows", "mines", "barrels", "spheres", "swingers", "boosters"])
POOLS[-1][1].extend((f, 4, 4) for f in ["pyramids", "explosives", "chains", "rings", "stairs", "fuses"])

FIRST_LEVEL = ["towers/towers-1", "rows/rows-1", "pyramids/pyramids-1"]


def bonus_platforms():
    out = {}
    out["bonus/coin-lane"] = ({"groupId": 101}, coin_line(0, -2, 0, 8, 6), "rect", 8, 20)
    # A shallow bow: a straight shot through its ends passes within reach of every coin.
    out["bonus/coin-arc"] = ({"groupId": 102},
                             [obj("Coin", 0.4 * math.sin(math.pi * i / 5), 0.4, -1.5 + 1.6 * i) for i in range(6)],
                             "oct", 12, 18)
    out["bonus/coin-zigzag"] = ({"groupId": 103},
                                [obj("Coin", (-1) ** i * 0.35, 0.4, -2 + 1.8 * i) for i in range(6)], "notched", 10, 20)
    out["bonus/coin-boost"] = ({"groupId": 104},
                               coin_line(0, 0, 0, 12, 7), "rect", 8, 26)
    # A line slanting from the ball's start: the shot is aimed off the lane's axis.
    out["bonus/coin-diagonal"] = ({"groupId": 105}, [obj("Coin", 0.26 * t, 0.4, -7.5 + 0.966 * t)
                                                     for t in range(4, 14, 2)], "rect", 10, 20)
    out["bonus/coin-gate"] = ({"groupId": 106},
                              wall_with_gaps(3.0, 9, [0.0], 2.6) + coin_line(0, -2, 0, 8, 6), "rect", 10, 20)
    out["bonus/coin-posts"] = ({"groupId": 107},
                               [{"template": "BouncePost", "position": [s * 1.5, 0.6, z]} for z in (0.5, 4.5)
                                for s in (-1, 1)] + coin_line(0, -2, 0, 9, 7), "notched", 10, 22)
    out["bonus/coin-booster"] = ({"groupId": 108},
                                 [{"template": "BoosterZone", "position": [0, 0, -4.0]}] + coin_line(0, 0, 0, 14, 8),
                                 "rect", 8, 32)
    out["bonus/coin-slider"] = ({"groupId": 109},
                                [slider(0, 3.5, 2.2, 45)] + coin_line(0, -2, 0, 8, 6), "rect", 10, 20)
    return out


def platform_json(name, group, objects, parts, kind, w, l, rng):
    path = floor(kind, w, l, rng)
    span_x = max(abs(p[0]) for p in path) * 2
    span_z = max(abs(p[2]) for p in path) * 2
    return {
        "name": name,
        "spawnPosition": [0, 0, r(-l / 2 + 2.5)],
        "cameraCenter": [0, 0, r(min(3.0, l / 6))],
        "physicAreaSize": [r(span_x + 6), 14, r(span_z + 6)],
        "groupId": group,
        "levelPath": [[r(p[0]), 0, r(p[2])] for p in path],
        "objects": objects,
        "parts": parts,
    }


def dump_platform(doc):
    """One member per line and one piece per line: short enough to read and edit by hand."""
    lines = ["{"]
    keys = list(doc.keys())
    for i, key in enumerate(keys):
        comma = "," if i + 1 < len(keys) else ""
        value = doc[key]
        if key in ("objects", "parts") and value:
            lines.append(f'  "{key}": [')
            for j, item in enumerate(value):
                sep = "," if j + 1 < len(value) else ""
                lines.append("    " + json.dumps(item, separators=(", ", ": ")) + sep)
            lines.append("  ]" + comma)
        else:
            lines.append(f'  "{key}": ' + json.dumps(value, separators=(", ", ": ")) + comma)
    lines.append("}")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--overwrite", nargs="*", default=[], metavar="NAME",
                        help="platforms to write again although their file exists (e.g. bonus/coin-arc)")
    parser.add_argument("--overwrite-all", action="store_true", help="write every platform again")
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "..", "content", "levels"))
    args = parser.parse_args()
    written = []
    for family, group, variants, make in FAMILIES:
        for v in range(variants):
            name = f"{family}/{family}-{v + 1}"
            # One generator per platform: a new family or variant leaves every other file as it was.
            rng = random.Random(f"{args.seed}/{name}")
            objects, parts, kind, w, l = make(v, rng)
            doc = platform_json(name, group, objects, parts, kind, w, l, rng)
            written.append((name, doc))
    for name, (extra, parts, kind, w, l) in bonus_platforms().items():
        rng = random.Random(f"{args.seed}/{name}")
        doc = platform_json(name, extra["groupId"], [], parts, kind, w, l, rng)
        doc.update({k: v for k, v in extra.items() if k != "groupId"})
        written.append((name, doc))
    kept = 0
    for name, doc in written:
        file = os.path.join(args.out, name + ".json")
        if os.path.exists(file) and name not in args.overwrite and not args.overwrite_all:
            kept += 1  # hand edits win: only new platforms, or the ones asked for, are written
            continue
        os.makedirs(os.path.dirname(file), exist_ok=True)
        with open(file, "w", encoding="utf-8") as f:
            f.write(dump_platform(doc))

    pools = []
    for bounds, entries in POOLS:
        levels = [f"{fam}/{fam}-{v + 1}" for fam, first, last in entries for v in range(first, last + 1)]
        pools.append({"levelBounds": bounds, "levels": levels})
    catalogue = {"firstLevel": FIRST_LEVEL, "pools": pools,
                 "bonus": [n for n in bonus_platforms()], "testAll": False}
    with open(os.path.join(args.out, "catalogue.json"), "w", encoding="utf-8") as f:
        f.write("{\n")
        f.write('  "firstLevel": ' + json.dumps(catalogue["firstLevel"]) + ",\n")
        f.write('  "pools": [\n')
        for i, pool in enumerate(pools):
            sep = "," if i + 1 < len(pools) else ""
            f.write('    {"levelBounds": ' + json.dumps(pool["levelBounds"]) + ', "levels": [\n')
            for j, level in enumerate(pool["levels"]):
                f.write("      " + json.dumps(level) + ("," if j + 1 < len(pool["levels"]) else "") + "\n")
            f.write("    ]}" + sep + "\n")
        f.write("  ],\n")
        f.write('  "bonus": ' + json.dumps(catalogue["bonus"]) + ",\n")
        f.write('  "testAll": false\n}\n')
    regular = sum(1 for n, _ in written if not n.startswith("bonus/"))
    families = len({n.split("/")[0] for n, _ in written if not n.startswith("bonus/")})
    print(f"{regular} regular platforms in {families} families, {len(written) - regular} bonus platforms, "
          f"{len(pools)} pools; {kept} existing files kept")


if __name__ == "__main__":
    main()
