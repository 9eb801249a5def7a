#!/usr/bin/env python3
"""Cuts the web build's fonts down to the characters the game can show (web/HostContent.cmake
runs it on the web build's copy of the content; the desktop keeps the whole fonts).

Kept: every character of every text in the content's JSON files, and the ranges a text made at
run time may use (Latin, general punctuation, arrows, mathematical operators, geometric shapes,
miscellaneous symbols). Hinting and layout tables stay, so the glyphs draw as on the desktop.
Fails (exit 1) if a character the content uses, and the whole font has, is missing from the cut.

    subset_fonts.py CONTENT_FOLDER
"""
import glob
import json
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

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


def main():
    root = sys.argv[1]
    used = content_characters(root)
    wanted = set(used)
    for lo, hi in RANGES:
        wanted.update(range(lo, hi + 1))
    fonts = sorted(glob.glob(os.path.join(root, 'Fonts', '*.ttf')))
    if not fonts:
        sys.exit('subset_fonts: no fonts in %s/Fonts' % root)
    for path in fonts:
        whole = set(TTFont(path).getBestCmap())
        options = subset.Options()
        options.layout_features = ['*']
        options.name_IDs = ['*']
        options.notdef_outline = True
        font = subset.load_font(path, options)
        cutter = subset.Subsetter(options)
        cutter.populate(unicodes=sorted(wanted & whole))
        cutter.subset(font)
        subset.save_font(font, path + '.cut', options)
        kept = set(TTFont(path + '.cut').getBestCmap())
        missing = sorted((used & whole) - kept)
        if missing:
            os.remove(path + '.cut')
            sys.exit('subset_fonts: %s: the cut lost characters the content uses: %s'
                     % (path, ' '.join('U+%04X' % c for c in missing)))
        before = os.path.getsize(path)
        os.replace(path + '.cut', path)
        print('subset_fonts: %s: %d of %d characters, %d -> %d bytes'
              % (os.path.basename(path), len(kept), len(whole), before, os.path.getsize(path)))


if __name__ == '__main__':
    main()
