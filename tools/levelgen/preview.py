#!/usr/bin/env python3
"""Draws a level document (and optionally a player path from `solver --trace`) into a PNG.

    preview.py LEVEL.json OUT.png [--trace PATH.csv] [--scale PX_PER_UNIT]

A quick look at the layout while authoring: blocks in their palette colour (dim), walls grey,
spikes red, stars white, revive zones outlined, the player start and path in cyan. The dashed
frame is 20 x 36 units around the layout's centre, the widest portrait framing levels should fit.
"""
import argparse
import csv
import json
import math
import struct
import zlib

PALETTE = [(240, 200, 60), (80, 170, 240), (230, 80, 80), (120, 210, 110), (190, 120, 230)]


class Canvas:
    def __init__(self, w, h, bg=(18, 18, 28)):
        self.w, self.h = w, h
        self.px = bytearray(bytes(bg) * (w * h))

    def dot(self, x, y, c):
        x, y = int(x), int(y)
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 3
            self.px[i:i + 3] = bytes(c)

    def polygon(self, pts, c):
        ys = [p[1] for p in pts]
        for y in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            xs = []
            for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
                if (y0 <= y + 0.5 < y1) or (y1 <= y + 0.5 < y0):
                    xs.append(x0 + (y + 0.5 - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(max(0, int(a + 0.5)), min(self.w, int(b + 0.5))):
                    self.dot(x, y, c)

    def line(self, a, b, c, dash=0):
        n = int(max(abs(b[0] - a[0]), abs(b[1] - a[1]))) + 1
        for i in range(n + 1):
            if dash and (i // dash) % 2:
                continue
            t = i / n
            self.dot(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, c)

    def save(self, path):
        raw = b"".join(b"\0" + bytes(self.px[y * self.w * 3:(y + 1) * self.w * 3]) for y in range(self.h))

        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)) +
                    chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def angle(q):
    return 2 * math.atan2(q.get("z", 0), q.get("w", 1)) if q else 0.0


def outline(b):
    a = angle(b.get("rotation"))
    ca, sa = math.cos(a), math.sin(a)
    px, py = b["position"]["x"], b["position"]["y"]
    if b["shape"] == 1:
        r = b["circleRadius"]
        local = [(r * math.sin(i * math.pi / 16), r * math.cos(i * math.pi / 16)) for i in range(32)]
    elif b["shape"] == 2:
        local = [(p["x"], p["y"]) for p in b["polygonPoints"]]
    else:
        w, h = b["boxSize"]["x"] / 2, b["boxSize"]["y"] / 2
        local = [(-w, -h), (w, -h), (w, h), (-w, h)]
    return [(px + x * ca - y * sa, py + x * sa + y * ca) for x, y in local]


def spike_segments(b):
    """Spiked stretches of a box's sides as world segments (grace margins ignored)."""
    if b["shape"] != 0:
        return []
    c = outline(b)  # lower left, lower right, upper right, upper left
    sides = {"botSpikes": (c[0], c[1]), "rightSpikes": (c[1], c[2]), "topSpikes": (c[3], c[2]),
             "leftSpikes": (c[0], c[3])}
    out = []
    for key, (p, q) in sides.items():
        s = b[key]
        if s.get("useSpikes"):
            lo, hi = s.get("minRange", 0), s.get("maxRange", 1)
            out.append(((p[0] + (q[0] - p[0]) * lo, p[1] + (q[1] - p[1]) * lo),
                        (p[0] + (q[0] - p[0]) * hi, p[1] + (q[1] - p[1]) * hi)))
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("level")
    ap.add_argument("out")
    ap.add_argument("--trace")
    ap.add_argument("--scale", type=float, default=20)
    args = ap.parse_args()
    doc = json.load(open(args.level))
    shapes = [outline(b) for b in doc["blockData"]]
    walls = []
    for w in doc["wallData"]:
        a = angle(w.get("rotation"))
        ca, sa = math.cos(a), math.sin(a)
        hx, hy = w["size"]["x"] / 2, w["size"]["y"] / 2
        walls.append([(w["position"]["x"] + x * ca - y * sa, w["position"]["y"] + x * sa + y * ca)
                      for x, y in [(-hx, -hy), (hx, -hy), (hx, hy), (-hx, hy)]])
    pts = [p for s in shapes + walls for p in s] + [(doc["player"]["x"], doc["player"]["y"])]
    cx = (min(p[0] for p in pts) + max(p[0] for p in pts)) / 2
    cy = (min(p[1] for p in pts) + max(p[1] for p in pts)) / 2
    half_w, half_h = max(11, max(abs(p[0] - cx) for p in pts) + 1), max(19, max(abs(p[1] - cy) for p in pts) + 1)
    k = args.scale
    cv = Canvas(int(2 * half_w * k), int(2 * half_h * k))

    def to_px(p):
        return ((p[0] - cx + half_w) * k, (half_h - (p[1] - cy)) * k)

    for z in doc.get("noReviveZonesData") or []:
        poly = [to_px((p["x"], p["y"])) for p in z.get("positions") or []]
        col = (60, 160, 80) if z.get("mode", 0) == 0 else (160, 60, 60)
        for a, b in zip(poly, poly[1:] + poly[:1]):
            cv.line(a, b, col, dash=4)
    for s in walls:
        cv.polygon([to_px(p) for p in s], (110, 110, 120))
    for b, s in zip(doc["blockData"], shapes):
        c = PALETTE[min(max(b["colorIdx"], 0), 4)]
        if not b.get("mustBeListToWin", True):
            c = tuple(v // 3 for v in c)
        cv.polygon([to_px(p) for p in s], c)
        for a, e in spike_segments(b):
            for d in (-1, 0, 1):
                cv.line((to_px(a)[0] + d, to_px(a)[1] + d), (to_px(e)[0] + d, to_px(e)[1] + d), (255, 40, 40))
        if b.get("usePivotRotation"):
            a = angle(b.get("rotation"))
            pp = b["pivotPos"]
            piv = (b["position"]["x"] + pp["x"] * math.cos(a) - pp["y"] * math.sin(a),
                   b["position"]["y"] + pp["x"] * math.sin(a) + pp["y"] * math.cos(a))
            cv.line(to_px(piv), to_px((b["position"]["x"], b["position"]["y"])), (200, 200, 200), dash=3)
    for s in doc.get("starData") or []:
        x, y = to_px((s["x"], s["y"]))
        for d in range(-6, 7):
            cv.dot(x + d, y, (255, 255, 255))
            cv.dot(x, y + d, (255, 255, 255))
    frame = [(cx - 10, cy - 18), (cx + 10, cy - 18), (cx + 10, cy + 18), (cx - 10, cy + 18)]
    for a, b in zip(frame, frame[1:] + frame[:1]):
        cv.line(to_px(a), to_px(b), (90, 90, 90), dash=6)
    sx, sy = to_px((doc["player"]["x"], doc["player"]["y"]))
    for dx in range(-5, 6):
        for dy in range(-5, 6):
            if dx * dx + dy * dy <= 25:
                cv.dot(sx + dx, sy + dy, (80, 230, 230))
    if args.trace:
        rows = list(csv.DictReader(open(args.trace)))
        path = [to_px((float(r["x"]), float(r["y"]))) for r in rows]
        for a, b in zip(path, path[1:]):
            cv.line(a, b, (80, 230, 230))
    cv.save(args.out)


if __name__ == "__main__":
    main()
