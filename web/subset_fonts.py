#!/usr/bin/env python3
"""Cuts the web build's fonts down to the characters the game can show (web/HostContent.cmake
runs it on the web build's copy of the content; the desktop keeps the whole fonts). The cutting
is HarfBuzz's hb-subset (Debian's libharfbuzz-bin), which keeps the hinting and layout tables, so
the glyphs draw as on the desktop.

Kept: every character of every text in the content's JSON files, and the ranges a text made at
run time may use (Latin, general punctuation, arrows, mathematical operators, geometric shapes,
miscellaneous symbols). Fails (exit 1) if a character the content uses, and the whole font has,
is missing from the cut.

    subset_fonts.py CONTENT_FOLDER
"""
import glob
import json
import os
import shutil
import struct
import subprocess
import sys

RANGES = [(0x20, 0x7E), (0xA0, 0x17F), (0x2000, 0x206F), (0x20A0, 0x20BF), (0x2190, 0x21FF),
          (0x2200, 0x22FF), (0x25A0, 0x25FF), (0x2600, 0x26FF)]


def content_characters(root):
    chars = set()

    def walk(value):
        if isinstance(value, str):
            chars.update(value)
        elif isinstance(value, dict):
            for v in value.values():
                walk(v)
        elif isinstance(value, list):
            for v in value:
                walk(v)

    for path in glob.glob(os.path.join(root, '**', '*.json'), recursive=True):
        with open(path, encoding='utf-8') as f:
            walk(json.load(f))
    return {ord(c) for c in chars if ord(c) >= 0x20}


def mapped_characters(path):
    """The characters a TrueType font maps to a glyph: its Unicode cmap (format 12 or 4)."""
    data = open(path, 'rb').read()
    count = struct.unpack('>H', data[4:6])[0]
    tables = {data[12 + 16 * i:16 + 16 * i]: struct.unpack('>II', data[20 + 16 * i:28 + 16 * i])
              for i in range(count)}
    cmap = tables[b'cmap'][0]
    subtables = {}
    for i in range(struct.unpack('>H', data[cmap + 2:cmap + 4])[0]):
        platform, encoding, offset = struct.unpack('>HHI', data[cmap + 4 + 8 * i:cmap + 12 + 8 * i])
        subtables[(platform, encoding)] = cmap + offset
    chars = set()
    if (3, 10) in subtables:
        at = subtables[(3, 10)]
        groups = struct.unpack('>I', data[at + 12:at + 16])[0]
        for g in range(groups):
            start, end, glyph = struct.unpack('>III', data[at + 16 + 12 * g:at + 28 + 12 * g])
            chars.update(c for c in range(start, end + 1) if glyph + c - start)
    else:
        at = subtables[(3, 1)]
        segments = struct.unpack('>H', data[at + 6:at + 8])[0] // 2
        ends = struct.unpack('>%dH' % segments, data[at + 14:at + 14 + 2 * segments])
        base = at + 16 + 2 * segments
        starts = struct.unpack('>%dH' % segments, data[base:base + 2 * segments])
        deltas = struct.unpack('>%dh' % segments, data[base + 2 * segments:base + 4 * segments])
        ranges_at = base + 4 * segments
        offsets = struct.unpack('>%dH' % segments, data[ranges_at:ranges_at + 2 * segments])
        for s in range(segments):
            for c in range(starts[s], ends[s] + 1):
                if c == 0xFFFF:
                    continue
                if offsets[s] == 0:
                    glyph = (c + deltas[s]) & 0xFFFF
                else:
                    where = ranges_at + 2 * s + offsets[s] + 2 * (c - starts[s])
                    glyph = struct.unpack('>H', data[where:where + 2])[0]
                    glyph = (glyph + deltas[s]) & 0xFFFF if glyph else 0
                if glyph:
                    chars.add(c)
    return chars


def main():
    root = sys.argv[1]
    tool = shutil.which('hb-subset')
    if not tool:
        sys.exit('subset_fonts: hb-subset is missing: scripts/setup --web installs libharfbuzz-bin')
    used = content_characters(root)
    wanted = set(used)
    for lo, hi in RANGES:
        wanted.update(range(lo, hi + 1))
    fonts = sorted(glob.glob(os.path.join(root, 'Fonts', '*.ttf')))
    if not fonts:
        sys.exit('subset_fonts: no fonts in %s/Fonts' % root)
    for path in fonts:
        whole = mapped_characters(path)
        unicodes = ','.join('%X' % c for c in sorted(wanted & whole))
        cut = path + '.cut'
        subprocess.run([tool, '--unicodes=' + unicodes, '--layout-features=*', '--output-file=' + cut, path],
                       check=True)
        kept = mapped_characters(cut)
        missing = sorted((used & whole) - kept)
        if missing:
            os.remove(cut)
            sys.exit('subset_fonts: %s: the cut lost characters the content uses: %s'
                     % (path, ' '.join('U+%04X' % c for c in missing)))
        before = os.path.getsize(path)
        os.replace(cut, path)
        print('subset_fonts: %s: %d of %d characters, %d -> %d bytes'
              % (os.path.basename(path), len(kept), len(whole), before, os.path.getsize(path)))


if __name__ == '__main__':
    main()
