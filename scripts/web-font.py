#!/usr/bin/env python3
"""web-font.py FONT SOURCE_ROOT OUT.ttf: FONT cut down to the characters the game can show.

Those are printable ASCII and every other character in the resources' JSON and the C++ sources
(texts are written in the screens too), so the browser build loads a small face instead of 5 MB.
"""
import pathlib
import sys

from fontTools import subset


def characters(root):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    chars |= set("?\u00b7\u2026\u201c\u201d\u2018\u2019\uff1f\uff01\uff0c\u3002\uff1a")
    for pattern in ("resources/**/*.json", "game/**/*.cpp", "game/**/*.h", "engine/**/*.cpp", "engine/**/*.h",
                    "app/*.cpp"):
        for path in pathlib.Path(root).glob(pattern):
            chars |= {c for c in path.read_text(encoding="utf-8", errors="ignore") if ord(c) >= 0x80}
    return "".join(sorted(chars))


def main():
    font, root, out = sys.argv[1:4]
    pathlib.Path(out).parent.mkdir(parents=True, exist_ok=True)
    options = subset.Options()
    options.font_number = 0
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    face = subset.load_font(font, options)
    sub = subset.Subsetter(options)
    sub.populate(text=characters(root))
    sub.subset(face)
    subset.save_font(face, out, options)


if __name__ == "__main__":
    main()
