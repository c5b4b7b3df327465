#!/usr/bin/env python3
"""Writes the built-in "UnicodeTable" resource from the Unicode Character Database of this Python.

The table holds one record per line of UnicodeData.txt whose bidirectional class is L, R or AL (a range
that UnicodeData.txt gives as a First/Last pair has a record for each end, as in that file); every other
code point reads as Undefined. Format, little-endian: int32 version (1), int32 count, then per record the
code point (int32) and the category (1 byte: 1 L, 2 R, 3 AL).

    python3 tools/unicode-table/make_unicode_table.py data/builtin/UnicodeTable.bytes
"""
import struct
import sys
import unicodedata

CATEGORIES = {"L": 1, "R": 2, "AL": 3}

# Ranges UnicodeData.txt lists as First/Last pairs rather than one line per code point.
RANGES = [(0x3400, 0x4DBF), (0x4E00, 0x9FFF), (0xAC00, 0xD7A3), (0xD800, 0xDFFF), (0xE000, 0xF8FF),
          (0x17000, 0x187F7), (0x18D00, 0x18D08), (0x20000, 0x2A6DF), (0x2A700, 0x2B739), (0x2B740, 0x2B81D),
          (0x2B820, 0x2CEA1), (0x2CEB0, 0x2EBE0), (0x30000, 0x3134A), (0xF0000, 0xFFFFD), (0x100000, 0x10FFFD)]


def lines():
    inside = {}
    for first, last in RANGES:
        for cp in range(first, last + 1):
            inside[cp] = (first, last)
    for cp in range(0x110000):
        span = inside.get(cp)
        if span and cp not in span:
            continue
        ch = chr(cp)
        bidi = unicodedata.bidirectional(ch)
        if not bidi:
            continue
        yield cp, bidi


def main(path):
    records = [(cp, CATEGORIES[bidi]) for cp, bidi in lines() if bidi in CATEGORIES]
    with open(path, "wb") as out:
        out.write(struct.pack("<ii", 1, len(records)))
        for cp, category in records:
            out.write(struct.pack("<iB", cp, category))
    print(f"{path}: Unicode {unicodedata.unidata_version}, {len(records)} records")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "UnicodeTable.bytes")
