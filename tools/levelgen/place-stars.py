#!/usr/bin/env python3
"""Proposes star positions for a level from its fastest route (a starting point for a person).

    place-stars.py SOLVER LEVEL.json "TAPS"   (STARS_ON_RESTS=1: the route's stars where it rests)

Prints JSON {"on": [[x, y], [x, y]], "off": [{x, y, taps, ...}, ...]}: two stars on the route (the
tops of plain jumps at about a third and two thirds of the way), and candidates for a third, off
the route, on other moves from the route's landings that come to rest somewhere (plain jumps
first: their arcs do not depend on the moment of the tap). Put the chosen ones into the level's
definition, then `solve-levels.sh` proves them: the all-stars route must be fair and the fastest
route must miss one.
"""
import csv, json, subprocess, sys, math, os, tempfile
from concurrent.futures import ThreadPoolExecutor

SOLVER, level, taps_text = sys.argv[1], sys.argv[2], sys.argv[3]
taps = []
for item in taps_text.split(','):
    side, rest = item.split('@')
    t = float(rest.split('[')[0])
    taps.append((side, t))


def fmt(ts):
    return ','.join('%s@%.2f' % (s, t) for s, t in ts)


def run(ts, tag):
    fd, tr = tempfile.mkstemp(suffix='.csv')
    os.close(fd)
    out = subprocess.run([SOLVER, level, '--replay', fmt(ts), '--trace', tr, '--limit', '30'],
                         capture_output=True, text=True).stdout
    try:
        res = json.loads(out)
    except Exception:
        return None
    pts = []
    with open(tr) as f:
        for row in csv.DictReader(f):
            pts.append((float(row['seconds']), float(row['x']), float(row['y'])))
    os.unlink(tr)
    return res, pts


res, route = run(taps, 'route')
# moves: a jump tap starts one when it is at least 0.25 s after the previous tap
moves = []
for i, (s, t) in enumerate(taps):
    if i == 0:
        continue
    if moves and t - taps[moves[-1][-1]][1] < 0.75 and len(moves[-1]) == 1 and t - taps[moves[-1][0]][1] < 0.7:
        moves[-1].append(i)
    else:
        moves.append([i])


def segment(pts, t0, t1):
    return [p for p in pts if t0 <= p[0] <= t1]


def apex(pts):
    return max(pts, key=lambda p: p[2]) if pts else None


# route apexes per move
apexes = []
plain = []
for k, m in enumerate(moves):
    t0 = taps[m[0]][1]
    t1 = taps[moves[k + 1][0]][1] if k + 1 < len(moves) else route[-1][0]
    a = apex(segment(route, t0 + 0.1, t1))
    if a:
        apexes.append(a)
        if len(m) == 1:
            plain.append(a)
if len(plain) >= 2:
    apexes = plain
# resting spots of the route: a star where the player sits is taken whatever the timing
rests = []
for i in range(1, len(route)):
    if abs(route[i][1] - route[i - 1][1]) < 1e-3 and abs(route[i][2] - route[i - 1][2]) < 1e-3:
        p = route[i]
        if not rests or math.hypot(p[1] - rests[-1][1], p[2] - rests[-1][2]) > 1.0:
            rests.append(p)
rests = rests[1:]  # not the start
if len(rests) >= 3 and os.environ.get('STARS_ON_RESTS'):
    apexes = [(t, x, y + 0.4) for t, x, y in rests[:-1]]
on = []
if len(apexes) >= 2:
    i1 = max(0, len(apexes) // 3)
    i2 = min(len(apexes) - 1, max(i1 + 1, (2 * len(apexes)) // 3))
    on = [apexes[i1], apexes[i2]]
elif apexes:
    on = [apexes[0]]


def far_from_route(x, y):
    return min(math.hypot(x - p[1], y - p[2]) for p in route)


# alternatives from each move's start
alts = []
for k, m in enumerate(moves):
    t0 = taps[m[0]][1]
    prefix = taps[:m[0]]
    for side in 'RL':
        for air in [None, 0.4, 0.5, 0.6]:
            for side2 in ('RL' if air else [None]):
                ts = prefix + [(side, t0)] + ([(side2, t0 + air)] if air else [])
                if ts == taps[:m[0]] + [taps[j] for j in m]:
                    continue
                alts.append((k, ts))
with ThreadPoolExecutor(5) as ex:
    results = list(ex.map(lambda a: (a, run(a[1], 'alt')), alts))
off = []
for (k, ts), r in results:
    if not r:
        continue
    res, pts = r
    if res['failed']:
        continue
    seg = segment(pts, ts[-1][1] + 0.05, 100)
    a = apex(segment(pts, ts[len(taps[:moves[k][0]])][1] + 0.1, 100))
    if not a:
        continue
    d = far_from_route(a[1], a[2])
    end = pts[-1]
    if d < 2.0:
        continue
    # where it rests: near one of the route's resting points?
    rest_d = min(math.hypot(end[1] - p[1], end[2] - p[2]) for p in route)
    off.append({'x': round(a[1], 2), 'y': round(a[2], 2), 'dist': round(d, 2), 'from': k,
                'air': len(ts) - len(taps[:moves[k][0]]) > 1,
                'rest': [round(end[1], 2), round(end[2], 2)], 'restDist': round(rest_d, 2), 'taps': fmt(ts),
                'lit': res['lit']})
# a plain jump's arc is the same whenever the tap comes: a star on it survives a person's timing
off.sort(key=lambda o: (o['air'], o['restDist'] > 1.0, -o['lit'], o['dist']))
print(json.dumps({'on': [[round(p[1], 2), round(p[2], 2)] for p in on], 'off': off[:8]}, indent=1))
