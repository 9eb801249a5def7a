#!/usr/bin/env python3
"""The web build's budgets, measured in headless Chromium against a local server
(scripts/bench --web runs it after building the site):

- total download: every file the service worker keeps for offline play, each compressed as a
  server would send it (gzip -9), added up;
- first frame: navigation start to the first frame the game presented (the page's
  xe.firstFrameMs), on a fresh profile each run, plainly and with the CPU slowed 4x
  (Emulation.setCPUThrottlingRate, about a mid-range phone);
- room move c1_Wall -> c2_Wall: the extra wall time of the game's passes for the move (each pass's
  time over the idle view's median pass, from two frames before the move's longest pass to 55
  after it: the tap, the new view's first drawing, the 0.4 s of the move and more), on a canvas of
  the desktop benchmark's 1080x1920 pixels (540x960 CSS pixels at 2 device pixels each, as a
  phone's), plainly and throttled, beside the desktop's own room move figure when one is given
  (--desktop MS). Wall time, not CPU time: the page gives no CPU clock; the game's passes are all
  on the page's one thread.

Each figure is the median of XE_BENCH_RUNS runs (default 5). Prints a table, or with --tsv rows of
"figure value target met".

    web_bench.py SITE [--tsv] [--desktop MS]
"""
import argparse
import gzip
import os
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'tests', 'web'))
from webpage import Page, Site  # noqa: E402
from test_page import TO_FIRST_ROOM  # noqa: E402

RUNS = int(os.environ.get('XE_BENCH_RUNS', '5'))
THROTTLE = 4


def download_mb(site):
    names = open(os.path.join(site, 'offline-files.txt')).read().split() + ['sw.js']
    total = 0
    for name in names:
        with open(os.path.join(site, name), 'rb') as f:
            total += len(gzip.compress(f.read(), 9))
    return total / 1e6


def first_frame_ms(site, throttle):
    with Page() as page:
        if throttle > 1:
            page.cdp('Emulation.setCPUThrottlingRate', {'rate': throttle})
        page.open(site.url)
        return page.wait_first_frame(timeout=60)


def room_move_ms(site, throttle):
    with Page(scale=2) as page:
        page.open(site.url)
        page.wait_first_frame(timeout=60)
        code, out = page.run_script(TO_FIRST_ROOM + 'wait 1', timeout=300)
        if code != 0:
            raise RuntimeError('could not reach the first room: ' + '\n'.join(out))
        if throttle > 1:
            page.cdp('Emulation.setCPUThrottlingRate', {'rate': throttle})
        page.js('xe.recordPasses(true);')
        code, out = page.run_script('frames 60\ntap-move right\nexpect-view c2_Wall\nframes 30', timeout=300,
                                    relaunch=False)
        passes = page.js('var p = xe.passes; xe.recordPasses(false); return p;')
        if code != 0:
            raise RuntimeError('the move failed: ' + '\n'.join(out))
    # 60 idle frames, the press and the release, the move's 24 frames and 30 more; the passes
    # before and after the script are idle too.
    ms = [p['ms'] for p in passes]
    peak = max(range(len(ms)), key=ms.__getitem__)
    if peak < 40:
        raise RuntimeError('the move\'s pass came too early to tell the idle cost: %r' % ms[:peak + 1])
    idle = statistics.median(ms[:peak - 2])
    return sum(max(0.0, m - idle) for m in ms[peak - 2:peak + 56])


def median(fn, *args):
    return statistics.median(fn(*args) for _ in range(RUNS))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('site')
    parser.add_argument('--tsv', action='store_true')
    parser.add_argument('--desktop', type=float, help="the desktop's room move figure (ms), for the table")
    args = parser.parse_args()
    rows = []
    with Site(args.site) as site:
        rows.append(('web: total download for offline play, gzip (MB)', download_mb(args.site), '<= 4', 4.0))
        rows.append(('web: first frame, local server (ms)', median(first_frame_ms, site, 1), '<= 1000', 1000))
        rows.append(('web: first frame, CPU throttled 4x (ms)', median(first_frame_ms, site, THROTTLE),
                     '<= 2000', 2000))
        if args.desktop is not None:
            rows.append(('desktop: room move c1_Wall -> c2_Wall, CPU (ms)', args.desktop, '-', None))
        rows.append(('web: room move c1_Wall -> c2_Wall, extra pass time (ms)', median(room_move_ms, site, 1),
                     '-', None))
        rows.append(('web: room move c1_Wall -> c2_Wall, CPU throttled 4x, extra pass time (ms)',
                     median(room_move_ms, site, THROTTLE), '-', None))
    width = max(len(r[0]) for r in rows)
    if not args.tsv:
        print('| %-*s | %8s | %8s | %3s |' % (width, 'figure', 'value', 'target', 'met'))
        print('|%s|%s|%s|%s|' % ('-' * (width + 2), '-' * 10, '-' * 10, '-' * 5))
    for name, value, target, limit in rows:
        met = '-' if limit is None else ('yes' if value <= limit else 'no')
        text = '%.2f' % value if value < 10 else '%.0f' % value
        if args.tsv:
            print('\t'.join([name, text, target, met]))
        else:
            print('| %-*s | %8s | %8s | %3s |' % (width, name, text, target, met))


if __name__ == '__main__':
    main()
