#!/usr/bin/env python3
"""Writes docs/levels.md and docs/levels-curve.svg: every shipped level's measured figures and the
difficulty curve, chapter by chapter, from resources/GameLevels/manifest.json and docs/levels.json
(the figures `curve.py select` and `curve.py measure-shipped` keep there).

    levels-report.py [--check]

--check: exit 1 when the two files are not what this tool would write (the levels changed).
"""
import argparse
import json
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
MANIFEST = os.path.join(ROOT, 'resources', 'GameLevels', 'manifest.json')
METRICS = os.path.join(ROOT, 'docs', 'levels.json')
PLAN = os.path.join(ROOT, 'tools', 'levelgen', 'curve-plan.json')
MD = os.path.join(ROOT, 'docs', 'levels.md')
SVG = os.path.join(ROOT, 'docs', 'levels-curve.svg')

# The measures of difficulty, and which way is harder.
MEASURES = [('decisions', 1), ('narrowestWindow', -1), ('randomTapper', -1), ('length', 1), ('starsExtra', 1)]
ROLE_COLOURS = {'introduction': '#4caf50', 'practice': '#2196f3', 'combination': '#9c27b0', 'breather': '#8bc34a',
                'test': '#f44336', None: '#9e9e9e'}


def difficulty(levels):
    """Each measure's percentile among the levels that have it, averaged: 0 easiest, 1 hardest."""
    score = {l['name']: [] for l in levels}
    for key, sign in MEASURES:
        have = [l for l in levels if l.get(key) is not None]
        have.sort(key=lambda l: sign * l[key])
        for i, l in enumerate(have):
            score[l['name']].append(i / max(1, len(have) - 1))
    return {n: (sum(v) / len(v) if v else None) for n, v in score.items()}


def fmt(v, digits=2, suffix=''):
    if v is None:
        return '—'
    if isinstance(v, float):
        return f'{v:.{digits}f}{suffix}'
    return f'{v}{suffix}'


def svg(rows, chapters):
    w, h, left, right, top, bottom = 1200, 360, 50, 20, 30, 60
    n = len(rows)
    def x(i):
        return left + (w - left - right) * (i + 0.5) / max(1, n)
    def y(d):
        return top + (h - top - bottom) * (1 - d)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}" '
           'font-family="sans-serif" font-size="11">',
           f'<rect width="{w}" height="{h}" fill="#ffffff"/>']
    start = 0
    for k, (cid, title, count) in enumerate(chapters):
        if count == 0:
            continue
        x0, x1 = x(start) - (x(1) - x(0)) / 2, x(start + count - 1) + (x(1) - x(0)) / 2
        out.append(f'<rect x="{x0:.1f}" y="{top}" width="{x1 - x0:.1f}" height="{h - top - bottom}" '
                   f'fill="{"#f3f6fa" if k % 2 == 0 else "#e6ecf3"}"/>')
        out.append(f'<text x="{(x0 + x1) / 2:.1f}" y="{h - bottom + 16}" text-anchor="middle" '
                   f'transform="rotate(30 {(x0 + x1) / 2:.1f} {h - bottom + 16})">{title}</text>')
        start += count
    for d in (0, 0.25, 0.5, 0.75, 1):
        out.append(f'<line x1="{left}" x2="{w - right}" y1="{y(d):.1f}" y2="{y(d):.1f}" stroke="#ccc"/>')
        out.append(f'<text x="{left - 6}" y="{y(d) + 4:.1f}" text-anchor="end">{d:.2f}</text>')
    out.append(f'<text x="{left}" y="{top - 10}">difficulty (0 = easiest shipped level, 1 = hardest), by level number</text>')
    # One line a chapter: the sawtooth of each, not a line across chapters without figures.
    for cid, _, _ in chapters:
        pts = [(x(i), y(r['difficulty'])) for i, r in enumerate(rows)
               if r['chapter'] == cid and r['difficulty'] is not None]
        if len(pts) > 1:
            out.append('<polyline fill="none" stroke="#607d8b" stroke-width="1.2" points="' +
                       ' '.join(f'{a:.1f},{b:.1f}' for a, b in pts) + '"/>')
    for i, r in enumerate(rows):
        if r['difficulty'] is None:
            continue
        out.append(f'<circle cx="{x(i):.1f}" cy="{y(r["difficulty"]):.1f}" r="3" fill="{ROLE_COLOURS.get(r.get("role"), "#9e9e9e")}">'
                   f'<title>{i + 1} {r["name"]}: {r["difficulty"]:.2f}</title></circle>')
    lx = w - right - 520
    for k, (role, colour) in enumerate(list(ROLE_COLOURS.items())[:5]):
        out.append(f'<circle cx="{lx + k * 100}" cy="{top - 14}" r="4" fill="{colour}"/>'
                   f'<text x="{lx + k * 100 + 8}" y="{top - 10}">{role}</text>')
    out.append('</svg>')
    return '\n'.join(out) + '\n'


def build():
    manifest = json.load(open(MANIFEST))
    metrics = {m['name']: m for m in json.load(open(METRICS))['levels']} if os.path.exists(METRICS) else {}
    plan = json.load(open(PLAN))['chapters'] if os.path.exists(PLAN) else {}
    rows = []
    for i, l in enumerate(manifest['levels']):
        m = dict(metrics.get(l['name'], {}))
        m.update({'number': i + 1, 'name': l['name'], 'chapter': l['chapter'], 'mechanic': l['mechanic']})
        rows.append(m)
    scores = difficulty([r for r in rows if any(r.get(k) is not None for k, _ in MEASURES)])
    for r in rows:
        r['difficulty'] = scores.get(r['name'])
    chapters = [(c['id'], c['title'], sum(1 for r in rows if r['chapter'] == c['id'])) for c in manifest['chapters']]
    md = ['# Levels', '',
          'Written by `tools/levelgen/levels-report.py` from the manifest and docs/levels.json; do not edit by hand',
          '(docs/level-format.md says how a level is added; tools/levelgen/README.md how a family makes levels and',
          '`tools/levelgen/curve.py` fills a chapter with them).', '',
          f'{len(rows)} levels ship in {sum(1 for c in chapters if c[2])} chapters. Difficulty is measured, not guessed: '
          'for each level the number of decisions (taps after the entrance), the narrowest tap window of its fair '
          'routes (s), the win rate of a random tapper (100 tries), the length of the fastest fair route (s of level '
          'time) and the extra cost of the all-stars route (s). The difficulty index is the average of the five '
          'percentiles among the shipped levels (0 = easiest, 1 = hardest). Each chapter is planned as a sawtooth: '
          'an introduction, practice, a combination, a breather, ..., a test. "fair": the solver\'s verdict on the '
          'committed scripts (every window at least 0.15 s, jitter trial at least 9 of 10 on both scripts).', '',
          '![difficulty curve](levels-curve.svg)', '',
          '| chapter | levels | planned | mechanics |', '|---|---|---|---|']
    for c in manifest['chapters']:
        count = sum(1 for r in rows if r['chapter'] == c['id'])
        size = plan.get(c['id'], {}).get('size', count)
        md.append(f'| {c["title"]} | {count} | {size}{"" if count >= size else " (incomplete)"} | '
                  f'{", ".join(c["mechanics"])} |')
    for c in manifest['chapters']:
        chapterRows = [r for r in rows if r['chapter'] == c['id']]
        if not chapterRows:
            continue
        md += ['', f'## {c["title"]}', '',
               '| # | name | mechanic | role | decisions | narrowest window (s) | random tapper | length (s) | '
               'all-stars extra (s) | jitter wins | fair | difficulty |',
               '|---|---|---|---|---|---|---|---|---|---|---|---|']
        for r in chapterRows:
            jitter = r.get('jitter') or [None, None]
            md.append(f'| {r["number"]} | {r["name"]} | {r["mechanic"]} | {r.get("role") or "—"} | '
                      f'{fmt(r.get("decisions"))} | {fmt(r.get("narrowestWindow"))} | '
                      f'{fmt(None if r.get("randomTapper") is None else r["randomTapper"] * 100, 0, " %")} | '
                      f'{fmt(r.get("length"), 1)} | {fmt(r.get("starsExtra"), 1)} | '
                      f'{fmt(jitter[0])}/{fmt(jitter[1])} | {"—" if r.get("fair") is None else "yes" if r["fair"] else "**no**"} | '
                      f'{fmt(r["difficulty"])} |')
    return '\n'.join(md) + '\n', svg(rows, chapters)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--check', action='store_true')
    args = ap.parse_args()
    md, image = build()
    if args.check:
        same = all(os.path.exists(p) and open(p).read() == t for p, t in ((MD, md), (SVG, image)))
        print('docs/levels.md is up to date' if same else 'docs/levels.md is out of date: run levels-report.py')
        sys.exit(0 if same else 1)
    open(MD, 'w').write(md)
    open(SVG, 'w').write(image)


if __name__ == '__main__':
    main()
