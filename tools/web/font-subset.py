#!/usr/bin/python3
"""Cuts the page's font down to the characters the game can show.

  font-subset.py FULL.ttf OUT.ttf FAMILY ASSETS_DIR SRC_DIR

Keeps every character of the assets' texts (content documents, settings, scenes,
prefabs: every .json below ASSETS_DIR), of the string literals below SRC_DIR, plus
ASCII, kana, full-width punctuation and forms, the JIS X 0208 symbols and its
level-1 kanji, so new content from the server rarely misses a glyph. Needs Debian's
python3-fonttools.

The cut font is a derived font under the IPA Font License: it must not carry the
original's name, so its names become FAMILY (the copyright and licence entries stay).
"""
import pathlib
import re
import sys

from fontTools import subset

LITERAL = re.compile(r'(?:u8)?"((?:[^"\\\n]|\\.)*)"')


def jis_rows(first, last):
    """The characters of JIS X 0208 rows first..last (EUC-JP bytes 0xA1+row-1)."""
    out = set()
    for row in range(first, last + 1):
        for cell in range(1, 95):
            try:
                out.add(bytes([0xA0 + row, 0xA0 + cell]).decode('euc_jp'))
            except UnicodeDecodeError:
                pass
    return out


def fixed_ranges():
    chars = {chr(c) for c in range(0x20, 0x7F)}
    chars |= {chr(c) for c in range(0x3000, 0x3100)}  # CJK punctuation, hiragana, katakana
    chars |= {chr(c) for c in range(0x31F0, 0x3200)}  # small katakana
    chars |= {chr(c) for c in range(0xFF00, 0xFFF0)}  # full-width and half-width forms
    # Latin-1, general punctuation, arrows and shapes: the engine's own labels (the ad
    # stand-ins' "·") and what a server's document may use besides Japanese.
    for first, last in ((0xA0, 0x100), (0x2000, 0x2070), (0x2190, 0x2200), (0x25A0, 0x2600)):
        chars |= {chr(c) for c in range(first, last)}
    chars |= set('\u00a0\u00a9\u00ae\u00b0\u00b1\u00d7\u00f7\u2010\u2013\u2014\u2015\u2018\u2019\u201c\u201d'
                 '\u2025\u2026\u2030\u203b\u2190\u2191\u2192\u2193\u2605\u2606\u25cb\u25cf\u25ce\u25a1\u25a0'
                 '\u25b3\u25b2\u25bd\u25bc\u266a\u2661\u2665')
    chars |= jis_rows(1, 8)    # symbols, Latin, Greek, Cyrillic, box drawing
    chars |= jis_rows(16, 47)  # level-1 kanji
    return chars


def text_chars(assets, src):
    chars = set()
    for path in pathlib.Path(assets).rglob('*.json'):
        chars |= set(path.read_text(encoding='utf-8', errors='replace'))
    for path in pathlib.Path(src).rglob('*'):
        if path.suffix in ('.cpp', '.h'):
            for literal in LITERAL.findall(path.read_text(encoding='utf-8', errors='replace')):
                chars |= set(literal)
    return {c for c in chars if c >= ' '}


def rename(font, family):
    """Family, full, unique and PostScript names (and their typographic twins)."""
    names = font['name']
    for record in list(names.names):
        if record.nameID in (1, 4, 6, 16, 18, 21):
            names.setName(family, record.nameID, record.platformID, record.platEncID, record.langID)
        elif record.nameID == 3:
            names.setName(family + '-subset', 3, record.platformID, record.platEncID, record.langID)


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    full, out, family, assets, src = sys.argv[1:]
    chars = fixed_ranges() | text_chars(assets, src)
    options = subset.Options()
    options.layout_features = ['*']
    options.name_IDs = ['*']  # the copyright and licence entries stay
    options.name_languages = ['*']
    options.notdef_outline = True
    options.hinting = False  # half the size; FreeType's own hinting draws it
    font = subset.load_font(full, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(font)
    rename(font, family)
    subset.save_font(font, out, options)
    print(f'font-subset: {len(chars)} characters, {pathlib.Path(full).stat().st_size} -> '
          f'{pathlib.Path(out).stat().st_size} bytes')


if __name__ == '__main__':
    main()
