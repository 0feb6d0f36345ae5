#!/usr/bin/env python3
"""Write web/icon-maskable-512.png: the page's icon for a home screen that
crops icons to its own shape (a circle, a rounded square).

Such a launcher may cut away all but the central circle of 80% of the
width, so the die of tools/make_icon.py is drawn to fit well inside it, on a
square of the page's light background that fills the whole icon. Only the
standard library is used, and running it again writes the same file.

Usage: python3 web/make_maskable_icon.py
"""

import importlib.util
import os

SIZE = 512
DIE = 400                      # the die's drawing; its hexagon reaches 0.47 of it, 188 px
BACKGROUND = (246, 246, 244)   # --bg of style.css, the manifest's background_color

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location("make_icon", os.path.join(HERE, "..", "tools", "make_icon.py"))
make_icon = importlib.util.module_from_spec(spec)
spec.loader.exec_module(make_icon)


def main():
    die = make_icon.render_rgba(DIE, samples=4)
    offset = (SIZE - DIE) // 2
    pixels = [BACKGROUND + (255,)] * (SIZE * SIZE)
    for y in range(DIE):
        for x in range(DIE):
            r, g, b, a = die[y * DIE + x]
            if a == 0:
                continue
            k = a / 255.0
            pixels[(y + offset) * SIZE + x + offset] = tuple(
                int(round(c * k + bg * (1 - k))) for c, bg in zip((r, g, b), BACKGROUND)) + (255,)
    with open(os.path.join(HERE, "icon-maskable-512.png"), "wb") as f:
        f.write(make_icon.png_bytes(SIZE, pixels))


if __name__ == "__main__":
    main()
