#!/usr/bin/env python3
"""Fills the difficulty curve with generated levels, chapter by chapter.

    curve.py propose --build BUILD --work WORK [--seeds 1-300] [--families hop,climb]
    curve.py route   --build BUILD --work WORK [--jobs 4]
    curve.py measure --solver SOLVER --work WORK [--jobs 6] [--chapters a,b]
    curve.py select  --work WORK [--chapters a,b] [--apply]
    curve.py measure-shipped --solver SOLVER --work WORK [--jobs 6] [--names a,b]

propose: every family of `levelgen --candidates` over a range of seeds (deterministic), with the
routes each level was planned with. route: plays both planned routes (`curve route`) and keeps the
levels whose fastest route wins and whose star route takes every star. measure: the fair solver's
report of each kept level, on the planned scripts (windows, jitter trial, random tapper). select:
per chapter of tools/levelgen/curve-plan.json, fills the chapter's slots after its hand-made levels
with the fair levels whose measured difficulty is nearest the slot's target (a sawtooth:
introduction, practice, a combination, a breather, ..., a test); with --apply it writes the manifest,
the scripts (tests/levels/NAME.taps, NAME.stars.taps) and docs/levels.json, then runs levelgen.
measure-shipped: the report of the hand-made levels on their committed scripts, into docs/levels.json.
Solver runs are CPU-heavy: --jobs is the number of solver processes at a time (each with --jobs 1).
"""
import argparse
import concurrent.futures as cf
import json
import os
import subprocess
import sys
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
MANIFEST = os.path.join(ROOT, 'resources', 'GameLevels', 'manifest.json')
PLAN = os.path.join(ROOT, 'tools', 'levelgen', 'curve-plan.json')
SCRIPTS = os.path.join(ROOT, 'tests', 'levels')
METRICS = os.path.join(ROOT, 'docs', 'levels.json')

# Fairness rule (the same as the solver's).
MIN_WINDOW = 0.15
MIN_JITTER = 9


def load_jsonl(path):
    if not os.path.exists(path):
        return []
    with open(path) as f:
        return [json.loads(line) for line in f if line.strip()]


def parse_seeds(text):
    a, b = text.split('-')
    return int(a), int(b)


def propose(args):
    families = args.families.split(',') if args.families else [
        'hop', 'climb', 'leap', 'cluster', 'decoy', 'lift', 'facets', 'thorns', 'fuse', 'haven', 'bomb-lift',
        'mixed', 'havoc']
    out = []
    for fam in families:
        cand = os.path.join(args.work, 'cand', fam)
        lines = subprocess.run([os.path.join(args.build, 'levelgen'), '--candidates', fam, '--seeds', args.seeds,
                                '--out', cand], capture_output=True, text=True, check=True).stdout.split('\n')
        for line in lines:
            parts = line.split()
            if len(parts) != 5:
                continue
            name, chapter, mechanic, route, stars = parts
            out.append({'name': name, 'family': fam, 'chapter': chapter, 'mechanic': mechanic,
                        'file': os.path.join(cand, name + '.json'), 'route': route, 'starsRoute': stars})
        print(f'{fam}: {sum(1 for c in out if c["family"] == fam)} candidates', file=sys.stderr)
    # Other families' candidates from earlier runs stay.
    kept = [c for c in load_jsonl(os.path.join(args.work, 'candidates.jsonl')) if c['family'] not in families]
    with open(os.path.join(args.work, 'candidates.jsonl'), 'w') as f:
        for c in kept + out:
            f.write(json.dumps(c) + '\n')


def play_route(build, c):
    def one(route):
        r = subprocess.run([os.path.join(build, 'curve'), 'route', c['file'], route], capture_output=True, text=True)
        try:
            return json.loads(r.stdout)
        except json.JSONDecodeError:
            return {'won': False}
    fast, stars = one(c['route']), one(c['starsRoute'])
    starsInLevel = len(json.load(open(c['file'])).get('starData') or [])
    ok = fast.get('won') and stars.get('won') and stars.get('stars') == starsInLevel and fast.get('stars', 0) < starsInLevel
    return dict(c, fast=fast, stars=stars, routed=bool(ok))


def route(args):
    cands = load_jsonl(os.path.join(args.work, 'candidates.jsonl'))
    done = {c['name'] for c in load_jsonl(os.path.join(args.work, 'routed.jsonl'))}
    todo = [c for c in cands if c['name'] not in done]
    with open(os.path.join(args.work, 'routed.jsonl'), 'a') as f, cf.ThreadPoolExecutor(args.jobs) as pool:
        for r in pool.map(lambda c: play_route(args.build, c), todo):
            f.write(json.dumps(r) + '\n')
            f.flush()
    kept = [c for c in load_jsonl(os.path.join(args.work, 'routed.jsonl')) if c['routed']]
    print(f'{len(kept)} of {len(cands)} candidates win along their routes', file=sys.stderr)


def report(solver, c):
    start = time.time()
    cmd = [solver, c['file'], '--report', '--jobs', '1', '--script', c['fast']['taps']]
    if c['stars']['taps']:
        cmd += ['--stars-script', c['stars']['taps']]
    r = subprocess.run(cmd, capture_output=True, text=True)
    try:
        rep = json.loads(r.stdout)
    except json.JSONDecodeError:
        rep = {'fair': False, 'problem': (r.stderr or 'no report')[-300:]}
    rep['wallSeconds'] = round(time.time() - start, 2)
    return dict(name=c['name'], report=rep)


def measure(args):
    chapters = set(args.chapters.split(',')) if args.chapters else None
    routed = [c for c in load_jsonl(os.path.join(args.work, 'routed.jsonl')) if c['routed']]
    if chapters:
        routed = [c for c in routed if c['chapter'] in chapters]
    done = {r['name'] for r in load_jsonl(os.path.join(args.work, 'reports.jsonl'))}
    if args.limit:
        # At most N a family, counting those measured before; families taken in turn, so that every
        # chapter has levels early.
        limits = dict(x.split('=') for x in args.limit.split(',')) if '=' in args.limit else {}
        def limit(fam):
            return int(limits.get(fam, limits.get('*', 0))) if limits else int(args.limit)
        byFamily = {}
        for c in routed:
            byFamily.setdefault(c['family'], []).append(c)
        queues = {}
        for fam, cs in byFamily.items():
            measured = sum(1 for c in cs if c['name'] in done)
            queues[fam] = [c for c in cs if c['name'] not in done][:max(0, limit(fam) - measured)]
        routed = []
        while any(queues.values()):
            for fam in list(queues):
                if queues[fam]:
                    routed.append(queues[fam].pop(0))
    path = os.path.join(args.work, 'reports.jsonl')
    done = {r['name'] for r in load_jsonl(path)}
    todo = [c for c in routed if c['name'] not in done]
    print(f'measuring {len(todo)} levels with {args.jobs} solver processes', file=sys.stderr)
    with open(path, 'a') as f, cf.ThreadPoolExecutor(args.jobs) as pool:
        for r in pool.map(lambda c: report(args.solver, c), todo):
            f.write(json.dumps(r) + '\n')
            f.flush()


def measure_shipped(args):
    manifest = json.load(open(MANIFEST))
    names = set(args.names.split(',')) if args.names else None
    jobs = []
    for i, l in enumerate(manifest['levels']):
        if names and l['name'] not in names:
            continue
        if not names and not is_handmade(l['name']):
            continue
        fast = os.path.join(SCRIPTS, l['name'] + '.taps')
        stars = os.path.join(SCRIPTS, l['name'] + '.stars.taps')
        if not os.path.exists(fast):
            continue
        c = {'name': l['name'], 'file': os.path.join(ROOT, 'resources', 'GameLevels', 'Level_%03d.json' % (i + 1)),
             'fast': {'taps': open(fast).read().strip()},
             'stars': {'taps': open(stars).read().strip() if os.path.exists(stars) else ''}}
        jobs.append((l, c))
    path = os.path.join(args.work, 'shipped-reports.jsonl')
    with cf.ThreadPoolExecutor(args.jobs) as pool:
        results = list(pool.map(lambda lc: report(args.solver, lc[1]), jobs))
    with open(path, 'a') as f:
        for r in results:
            f.write(json.dumps(r) + '\n')
    old = json.load(open(METRICS))['levels'] if os.path.exists(METRICS) else []
    byName = {m['name']: m for m in old}
    for (l, _), r in zip(jobs, results):
        m = byName.setdefault(l['name'], {'name': l['name']})
        m.update(metrics_of(l['name'], r['report'], l['chapter'], l['mechanic'], 'hand-made'))
        rep = r['report']
        # The solver's verdict on the committed scripts (a level without stars has no all-stars script).
        m['fair'] = bool((rep.get('route') or {}).get('fair')) and (
            not rep.get('starsInLevel') or bool((rep.get('allStars') or {}).get('fair')))
    order = {l['name']: i for i, l in enumerate(manifest['levels'])}
    levels = sorted((m for m in byName.values() if m['name'] in order), key=lambda m: order[m['name']])
    with open(METRICS, 'w') as f:
        json.dump({'levels': levels}, f, indent=1)
        f.write('\n')


def is_handmade(name):
    return not ('-' in name and name.rsplit('-', 1)[1].isdigit())


def taps_inside_windows(line):
    """Every tap carries its window, at least MIN_WINDOW wide, with the tap 0.05 s or more inside it."""
    import re
    taps = line.split(',')
    for t in taps:
        m = re.fullmatch(r'[LR]@([0-9.]+)\[([0-9.]+)\.\.([0-9.]+)\]', t)
        if not m:
            return False
        at, lo, hi = map(float, m.groups())
        if hi - lo < MIN_WINDOW - 1e-9 or at - lo < 0.05 - 1e-9 or hi - at < 0.05 - 1e-9:
            return False
    return True


def is_fair(rep):
    if not rep.get('fair'):
        return False
    for key in ('route', 'allStars'):
        if not taps_inside_windows((rep.get(key) or {}).get('taps', '')):
            return False
    for key in ('route', 'allStars'):
        p = rep.get(key) or {}
        if not p.get('won') or p.get('narrowestWindow', 0) < MIN_WINDOW or p.get('jitter', {}).get('wins', 0) < MIN_JITTER:
            return False
    return rep.get('starsOnFastest', 3) < rep.get('starsInLevel', 0) == 3


def difficulty_scores(levels):
    """Percentile ranks of the measures, averaged: 0 = the easiest of the pool, 1 = the hardest."""
    keys = [('decisions', 1), ('narrowestWindow', -1), ('randomTapper', -1), ('length', 1), ('starsExtra', 1)]
    def value(m, k):
        return m.get(k, 0)
    n = len(levels)
    score = {m['name']: 0.0 for m in levels}
    for k, sign in keys:
        ordered = sorted(levels, key=lambda m: sign * value(m, k))
        for i, m in enumerate(ordered):
            score[m['name']] += (i / max(1, n - 1)) / len(keys)
    return score


def metrics_of(name, rep, chapter, mechanic, family):
    return {'name': name, 'chapter': chapter, 'mechanic': mechanic, 'family': family,
            'decisions': rep.get('decisions'), 'narrowestWindow': rep.get('narrowestWindow'),
            'randomTapper': (rep.get('randomTapper') or {}).get('rate'), 'length': rep.get('length'),
            'starsExtra': (rep.get('allStarsExtra') or {}).get('seconds', 0),
            'starsExtraTaps': (rep.get('allStarsExtra') or {}).get('taps', 0),
            'starsOnFastest': rep.get('starsOnFastest'),
            'jitter': [(rep.get('route') or {}).get('jitter', {}).get('wins'),
                       (rep.get('allStars') or {}).get('jitter', {}).get('wins')],
            'solverSeconds': rep.get('runSeconds'), 'fair': bool(rep.get('fair'))}


# Role and target difficulty of each slot of a chapter of n levels: a sawtooth that rises.
def targets(n):
    pattern = ['practice', 'practice', 'combination', 'breather']
    out = []
    for k in range(n):
        phase = k / max(1, n - 1)
        role = 'introduction' if k == 0 else 'test' if k == n - 1 else pattern[(k - 1) % 4]
        base = 0.15 + 0.7 * phase
        t = {'introduction': 0.05, 'practice': base, 'combination': base + 0.12, 'breather': base - 0.25,
             'test': 0.95}[role]
        out.append((role, max(0.0, min(1.0, t))))
    return out


def select(args):
    plan = json.load(open(PLAN))
    manifest = json.load(open(MANIFEST))
    cands = {c['name']: c for c in load_jsonl(os.path.join(args.work, 'routed.jsonl'))}
    reports = {r['name']: r['report'] for r in load_jsonl(os.path.join(args.work, 'reports.jsonl'))}
    fair = [n for n, r in reports.items() if n in cands and is_fair(r)]
    pool = [metrics_of(n, reports[n], cands[n]['chapter'], cands[n]['mechanic'], cands[n]['family']) for n in fair]
    old = {m['name']: m for m in (json.load(open(METRICS))['levels'] if os.path.exists(METRICS) else [])}
    handmade = [l for l in manifest['levels'] if is_handmade(l['name'])]
    chapters = args.chapters.split(',') if args.chapters else [c['id'] for c in manifest['chapters']]
    levels, chosenMetrics = [], []
    for ch in manifest['chapters']:
        cid = ch['id']
        own = [l for l in handmade if l['chapter'] == cid]
        want = plan['chapters'].get(cid, {})
        size = want.get('size', len(own))
        current = [l for l in manifest['levels'] if l['chapter'] == cid]
        if cid not in chapters:
            levels += current
            chosenMetrics += [old[l['name']] for l in current if l['name'] in old]
            continue
        fams = want.get('families', {})
        chapterPool = [m for m in pool if m['family'] in sum(fams.values(), [])]
        score = difficulty_scores(chapterPool + [old[l['name']] for l in own if l['name'] in old]) if chapterPool else {}
        slots = targets(size)
        used = set()
        picked = []
        # Hand-made levels open the chapter (the first is its introduction) in their order.
        for k, (role, target) in enumerate(slots):
            if k < len(own):
                picked.append((own[k], role, target))
                continue
            roleFams = fams.get(role) or fams.get('practice') or []
            options = [m for m in chapterPool if m['name'] not in used and m['family'] in roleFams]
            if not options:
                options = [m for m in chapterPool if m['name'] not in used]
            if not options:
                break
            best = min(options, key=lambda m: abs(score[m['name']] - target))
            used.add(best['name'])
            entry = {'name': best['name'], 'uid': None, 'chapter': cid, 'mechanic': best['mechanic']}
            picked.append((entry, role, target))
        complete = len(picked) == size
        print(f'{cid}: {len(picked)} of {size} levels ({len(own)} by hand, {len(chapterPool)} fair candidates)'
              + ('' if complete else '  INCOMPLETE'), file=sys.stderr)
        for entry, role, target in picked:
            print(f'  {entry["name"]:<22} {role:<13} target {target:.2f} measured {score.get(entry["name"], float("nan")):.2f}',
                  file=sys.stderr)
            levels.append(entry)
            m = dict(old.get(entry['name'], {}))
            if entry['name'] in reports:
                m.update(metrics_of(entry['name'], reports[entry['name']], cid, entry['mechanic'],
                                    cands.get(entry['name'], {}).get('family', 'hand-made')))
            m.update({'name': entry['name'], 'chapter': cid, 'mechanic': entry['mechanic'], 'role': role,
                      'target': round(target, 2), 'difficulty': round(score.get(entry['name'], target), 3)})
            chosenMetrics.append(m)
    if not args.apply:
        return
    uids = {l['name']: l['uid'] for l in manifest['levels']}
    out = ['{', '  "chapters": [']
    out.append(',\n'.join('    ' + json.dumps(c, ensure_ascii=False) for c in manifest['chapters']))
    out += ['  ],', '  "levels": [']
    rows = []
    for l in levels:
        uid = uids.get(l['name']) or l.get('uid') or uid_for(l['name'])
        rows.append('    ' + json.dumps({'name': l['name'], 'uid': uid, 'chapter': l['chapter'], 'mechanic': l['mechanic']}))
    out.append(',\n'.join(rows))
    out += ['  ]', '}']
    with open(MANIFEST, 'w') as f:
        f.write('\n'.join(out) + '\n')
    # Scripts of the generated levels: the measured ones, with their windows.
    shipped = {l['name'] for l in levels}
    for name in shipped:
        rep = reports.get(name)
        if not rep or name not in cands:
            continue
        for key, suffix in (('route', '.taps'), ('allStars', '.stars.taps')):
            with open(os.path.join(SCRIPTS, name + suffix), 'w') as f:
                f.write(rep[key]['taps'] + '\n')
    for f in os.listdir(SCRIPTS):
        if f.endswith('.taps') and f.split('.')[0] not in shipped:
            os.remove(os.path.join(SCRIPTS, f))
    with open(METRICS, 'w') as f:
        json.dump({'levels': chosenMetrics}, f, indent=1)
        f.write('\n')
    subprocess.run([os.path.join(args.build, 'levelgen')], check=True)


def uid_for(name):
    h = 2166136261
    for c in name.encode():
        h = ((h ^ c) * 16777619) & 0xffffffff
    return format(h, 'x')


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('step', choices=['propose', 'route', 'measure', 'select', 'measure-shipped'])
    ap.add_argument('--names')
    ap.add_argument('--build', default=os.path.join(ROOT, 'build', 'test'))
    ap.add_argument('--solver')
    ap.add_argument('--work', required=True)
    ap.add_argument('--seeds', default='1-300')
    ap.add_argument('--families')
    ap.add_argument('--chapters')
    ap.add_argument('--jobs', type=int, default=4)
    ap.add_argument('--limit', default='', help='measure at most N levels a family, or FAMILY=N,...,*=N')
    ap.add_argument('--apply', action='store_true')
    args = ap.parse_args()
    os.makedirs(args.work, exist_ok=True)
    if args.jobs > 6:
        sys.exit('curve.py: at most 6 solver processes at a time (the machine is shared)')
    if args.step in ('measure', 'measure-shipped') and not args.solver:
        args.solver = os.path.join(args.build, 'solver')
    {'propose': propose, 'route': route, 'measure': measure, 'select': select,
     'measure-shipped': measure_shipped}[args.step](args)


if __name__ == '__main__':
    main()
